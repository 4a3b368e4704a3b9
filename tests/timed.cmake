# The timetable read from a feed and the timed search over it: one small feed per rule, bad rows,
# and generated timetables checked against a connection scan written in the test.
add_executable(velquon_timed_tests network/gtfs/timetable_import_test.cpp network/gtfs/timetable_file_test.cpp
                                   network/gtfs/timetable_export_test.cpp engine/timed/timed_search_test.cpp)
target_link_libraries(velquon_timed_tests PRIVATE velquon_gtfs velquon_engine GTest::gtest_main)
target_include_directories(velquon_timed_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(velquon_timed_tests DISCOVERY_TIMEOUT 60)

# velquon-route --at on a feed with a timetable.
if(TARGET velquon-route)
  add_executable(velquon_cli_timed_tests cli/cli_timed_test.cpp)
  target_link_libraries(velquon_cli_timed_tests PRIVATE velquon_cli GTest::gtest_main)
  target_include_directories(velquon_cli_timed_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velquon_cli_timed_tests PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(velquon_cli_timed_tests DISCOVERY_TIMEOUT 60)
endif()

# velquon-route --write-network keeping a feed's timetable, and the network file read back with it.
if(TARGET velquon-route)
  add_executable(velquon_cli_timetable_form_tests cli/cli_timetable_form_test.cpp)
  target_link_libraries(velquon_cli_timetable_form_tests PRIVATE velquon_cli velquon_gtfs GTest::gtest_main)
  target_include_directories(velquon_cli_timetable_form_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velquon_cli_timetable_form_tests PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(velquon_cli_timetable_form_tests DISCOVERY_TIMEOUT 60)
endif()

# A timetable written by hand in the network file: timed queries, faults, the round trip.
if(TARGET velquon-route)
  add_executable(velquon_cli_written_timetable_tests cli/cli_written_timetable_test.cpp)
  target_link_libraries(velquon_cli_written_timetable_tests PRIVATE velquon_cli velquon_network GTest::gtest_main)
  target_include_directories(velquon_cli_written_timetable_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velquon_cli_written_timetable_tests PRIVATE
                             VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                             VELQUON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(velquon_cli_written_timetable_tests DISCOVERY_TIMEOUT 60)
endif()

# velquon-route --write-gtfs writing the network's own timetable, read back and asked again.
if(TARGET velquon-route)
  add_executable(velquon_cli_write_gtfs_timetable_tests cli/cli_write_gtfs_timetable_test.cpp)
  target_link_libraries(velquon_cli_write_gtfs_timetable_tests PRIVATE velquon_cli velquon_gtfs GTest::gtest_main)
  target_include_directories(velquon_cli_write_gtfs_timetable_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velquon_cli_write_gtfs_timetable_tests PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(velquon_cli_write_gtfs_timetable_tests DISCOVERY_TIMEOUT 60)
endif()
