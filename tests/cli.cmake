# velquon-route's command line: most cases in-process through RunCommandLine, the rest as the
# built program run through the shell.
if(TARGET velquon-route)
  find_package(nlohmann_json 3.10 REQUIRED)
  add_executable(velquon_cli_tests cli/cli_test.cpp cli/cli_network_file_test.cpp cli/cli_table_test.cpp
                                   cli/cli_json_answer_test.cpp cli/cli_route_alternatives_test.cpp
                                   cli/cli_bounded_routes_test.cpp network/network_file_example_test.cpp
                                   cli/cli_language_test.cpp network/latin_search_test.cpp
                                   network/station_labels_test.cpp)
  target_link_libraries(velquon_cli_tests PRIVATE velquon_cli nlohmann_json::nlohmann_json GTest::gtest_main)
  target_compile_definitions(velquon_cli_tests
                             PRIVATE VELQUON_JSON_DOC="${PROJECT_SOURCE_DIR}/docs/json.md"
                                     VELQUON_NETWORK_DOC="${PROJECT_SOURCE_DIR}/docs/network-format.md"
                                     VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Feeds are converted through a cache of the tests' own, never the user's.
  gtest_discover_tests(velquon_cli_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache")

  # The bounded fuzz of the formats: a few seconds under ctest, longer when told
  # (VELQUON_FUZZ_SECONDS).
  add_executable(velquon_input_fuzz_tests cli/input_fuzz_test.cpp)
  target_link_libraries(velquon_input_fuzz_tests PRIVATE velquon_cli velquon_gtfs GTest::gtest_main)
  target_include_directories(velquon_input_fuzz_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velquon_input_fuzz_tests PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(velquon_input_fuzz_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)

  add_executable(velquon_cli_process_tests cli/cli_process_test.cpp cli/cli_file_write_test.cpp)
  target_link_libraries(velquon_cli_process_tests PRIVATE GTest::gtest_main)
  target_compile_definitions(velquon_cli_process_tests PRIVATE VELQUON_ROUTE="$<TARGET_FILE:velquon-route>"
                                                                VELQUON_VERSION="${PROJECT_VERSION}")
  add_dependencies(velquon_cli_process_tests velquon-route)
  gtest_discover_tests(velquon_cli_process_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache")
endif()

# The documented JSON Schemas, by a full validator: the schemas themselves, velquon-route --json
# answers, the network files in the tree and the documentation's examples, and broken documents
# refused.
if(TARGET velquon-route)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME cli.json_schemas
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cli/json_schema_test.py
                   --route-cli $<TARGET_FILE:velquon-route> --source-dir ${PROJECT_SOURCE_DIR})
  set_tests_properties(cli.json_schemas PROPERTIES TIMEOUT 180)
endif()

# The manual pages and the bash completion installed with the package.
if(TARGET velquon-route)
  set(velquon_man_pages ${PROJECT_BINARY_DIR}/packaging/man/velquon-route.1)
  if(TARGET velquon)
    list(APPEND velquon_man_pages ${PROJECT_BINARY_DIR}/packaging/man/velquon.1)
  endif()
  add_test(NAME cli.manpages
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/cli_manpage_test.sh $<TARGET_FILE:velquon-route>
                   ${velquon_man_pages})
  set_tests_properties(cli.manpages PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME cli.completion
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/cli_completion_test.sh $<TARGET_FILE_DIR:velquon-route>
                   ${PROJECT_SOURCE_DIR}/packaging/completion/velquon-route)
endif()
