# GTFS: the feed fixtures and what each must give, the bad-feed table, the CSV reader, and the
# built-in network written as a feed and read back.
# input_bounds_test builds its damaged archives by hand, with zlib's CRC.
find_package(ZLIB REQUIRED)
add_executable(velquon_gtfs_tests network/gtfs/gtfs_import_test.cpp network/gtfs/gtfs_bad_feed_test.cpp
                                  network/gtfs/gtfs_round_trip_test.cpp network/gtfs/gtfs_csv_table_test.cpp
                                  network/gtfs/gtfs_stop_times_order_test.cpp network/input_bounds_test.cpp
                                  network/gtfs/gtfs_feed_cache_test.cpp network/loading/network_loader_test.cpp)
target_link_libraries(velquon_gtfs_tests PRIVATE velquon_gtfs velquon_loading velquon_engine GTest::gtest_main ZLIB::ZLIB)
# Complexes read from a feed, and found by name as velquon-route finds them.
if(TARGET velquon_cli)
  target_sources(velquon_gtfs_tests PRIVATE network/gtfs/gtfs_station_complex_test.cpp
                                            network/gtfs/gtfs_journey_rules_test.cpp)
  target_link_libraries(velquon_gtfs_tests PRIVATE velquon_cli)
endif()
target_include_directories(velquon_gtfs_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(velquon_gtfs_tests DISCOVERY_TIMEOUT 60)

# velquon-route reading, converting and writing feeds.
if(TARGET velquon-route)
  add_executable(velquon_cli_gtfs_tests cli/cli_gtfs_test.cpp)
  target_link_libraries(velquon_cli_gtfs_tests PRIVATE velquon_cli GTest::gtest_main)
  target_include_directories(velquon_cli_gtfs_tests PRIVATE ${PROJECT_SOURCE_DIR})
  # Its feeds are converted through a cache of the tests' own, never the user's.
  gtest_discover_tests(velquon_cli_gtfs_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache")
endif()

# The window reads a feed given with --network as velquon-route does; a bad one is said once, on
# standard error where nobody sees a box, and nothing is shown.
if(TARGET velquon)
  add_test(NAME window.bad_gtfs_feed
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime
                   sh -c "\"$0\" \"$@\" 2>&1 || echo \"exit status $?\"" $<TARGET_FILE:velquon>
                   --network ${CMAKE_CURRENT_SOURCE_DIR}/data/gtfs-unknown-trip)
  set_tests_properties(window.bad_gtfs_feed PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*gtfs-unknown-trip/stop_times.txt:3: trip \"t2\" is not in trips.txt\nexit status 1\n$"
    LABELS window TIMEOUT 30)
  # A named pipe given as the network is refused at once, not waited on for a writer.
  add_test(NAME window.network_is_a_pipe
           COMMAND sh -c "d=$(mktemp -d) && mkfifo \"$d/network.toml\" && env -u DISPLAY -u WAYLAND_DISPLAY \"$0\" --network \"$d/network.toml\" 2>&1; echo \"exit status $?\"; rm -r \"$d\""
                   $<TARGET_FILE:velquon>)
  set_tests_properties(window.network_is_a_pipe PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*/network.toml: cannot be read: it is a named pipe, not a file\nexit status 1\n$"
    LABELS window TIMEOUT 10)
  # --route-types as velquon-route takes it: for a feed only, a list of numbers, refused before
  # anything is read or shown.
  set(velquon_with sh -c "\"$0\" \"$@\" 2>&1 || echo \"exit status $?\"" $<TARGET_FILE:velquon>)
  add_test(NAME window.route_types_without_feed
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with} --route-types 1)
  set_tests_properties(window.route_types_without_feed PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: --route-types chooses the modes of a GTFS feed given with --network \\(see --help\\)\nexit status 2\n$")
  add_test(NAME window.route_types_not_numbers
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with}
                   --network ${CMAKE_CURRENT_SOURCE_DIR}/data/gtfs-unknown-trip --route-types 1,x)
  set_tests_properties(window.route_types_not_numbers PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: --route-types takes route_type numbers between commas, such as 1,2 \\(got \"1,x\"\\) \\(see --help\\)\nexit status 2\n$")
  set_tests_properties(window.route_types_without_feed window.route_types_not_numbers PROPERTIES
    LABELS window TIMEOUT 30)
endif()
