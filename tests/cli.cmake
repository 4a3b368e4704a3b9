# velquon-route run as a user runs it, from the program built in this tree.
if(TARGET velquon-route)
  find_package(nlohmann_json 3.10 REQUIRED)
  add_executable(velquon_cli_tests cli_test.cpp)
  target_link_libraries(velquon_cli_tests PRIVATE GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(velquon_cli_tests PRIVATE VELQUON_ROUTE="$<TARGET_FILE:velquon-route>")
  add_dependencies(velquon_cli_tests velquon-route)
  gtest_discover_tests(velquon_cli_tests TEST_FILTER "-CliTable.*" DISCOVERY_TIMEOUT 60)
  # Every pair under every criterion: slow while the search is the unpruned reference one.
  gtest_discover_tests(velquon_cli_tests TEST_FILTER "CliTable.*" DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 600 LABELS slow)

  # The route told station by station, checked over every route the engine chooses.
  add_executable(velquon_cli_route_tests cli_route_legs_test.cpp)
  target_link_libraries(velquon_cli_route_tests PRIVATE velquon_cli GTest::gtest_main)
  target_include_directories(velquon_cli_route_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(velquon_cli_route_tests DISCOVERY_TIMEOUT 60)
endif()
