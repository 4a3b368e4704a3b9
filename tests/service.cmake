# The service layer on its own, as a front end other than velquon-route uses it: the tests link
# velquon_service and nothing of cli/.
find_package(nlohmann_json 3.10 REQUIRED)
add_executable(velquon_service_tests service/route_service_test.cpp service/table_blocks_test.cpp)
target_link_libraries(velquon_service_tests PRIVATE velquon_service nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(velquon_service_tests PRIVATE VELQUON_JSON_DOC="${PROJECT_SOURCE_DIR}/docs/json.md"
                                                         VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
# Feeds are converted through a cache of the tests' own, never the user's.
gtest_discover_tests(velquon_service_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache")
