# velquon-route's command line: most cases in-process through RunCommandLine, the rest as the
# built program run through the shell.
if(TARGET velquon-route)
  find_package(nlohmann_json 3.10 REQUIRED)
  add_executable(velquon_cli_tests cli_test.cpp cli_table_test.cpp cli_json_schema_test.cpp
                                   cli_route_alternatives_test.cpp)
  target_link_libraries(velquon_cli_tests PRIVATE velquon_cli nlohmann_json::nlohmann_json GTest::gtest_main)
  target_include_directories(velquon_cli_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(velquon_cli_tests
                             PRIVATE VELQUON_JSON_SCHEMA="${PROJECT_SOURCE_DIR}/docs/velquon-route.schema.json")
  gtest_discover_tests(velquon_cli_tests DISCOVERY_TIMEOUT 60)

  add_executable(velquon_cli_process_tests cli_process_test.cpp)
  target_link_libraries(velquon_cli_process_tests PRIVATE GTest::gtest_main)
  target_compile_definitions(velquon_cli_process_tests PRIVATE VELQUON_ROUTE="$<TARGET_FILE:velquon-route>"
                                                                VELQUON_VERSION="${PROJECT_VERSION}")
  add_dependencies(velquon_cli_process_tests velquon-route)
  gtest_discover_tests(velquon_cli_process_tests DISCOVERY_TIMEOUT 60)

  # The route told station by station, checked over every route the engine chooses.
  add_executable(velquon_cli_route_tests cli_route_legs_test.cpp)
  target_link_libraries(velquon_cli_route_tests PRIVATE velquon_cli GTest::gtest_main)
  target_include_directories(velquon_cli_route_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(velquon_cli_route_tests DISCOVERY_TIMEOUT 60)
endif()
