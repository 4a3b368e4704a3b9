# GTFS: the feed fixtures and what each must give, the bad-feed table, the CSV reader, and the
# built-in network written as a feed and read back.
add_executable(velquon_gtfs_tests gtfs_import_test.cpp gtfs_bad_feed_test.cpp gtfs_round_trip_test.cpp
                                  gtfs_csv_table_test.cpp)
target_link_libraries(velquon_gtfs_tests PRIVATE velquon_gtfs velquon_engine GTest::gtest_main)
target_include_directories(velquon_gtfs_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(velquon_gtfs_tests DISCOVERY_TIMEOUT 60)

# velquon-route reading, converting and writing feeds.
if(TARGET velquon-route)
  add_executable(velquon_cli_gtfs_tests cli_gtfs_test.cpp)
  target_link_libraries(velquon_cli_gtfs_tests PRIVATE velquon_cli GTest::gtest_main)
  target_include_directories(velquon_cli_gtfs_tests PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(velquon_cli_gtfs_tests DISCOVERY_TIMEOUT 60)
endif()
