# The round engine: edge cases, property tests over generated small networks against the full
# search, and the proof over the whole built-in network that its answers are the seed's.
add_executable(velquon_round_engine_tests engine/rounds/round_engine_test.cpp engine/shortest_metres_test.cpp
                                          engine/rounds/many_lines_test.cpp)
target_link_libraries(velquon_round_engine_tests PRIVATE velquon_engine velquon_engine_reference velquon_dijkstra_baseline GTest::gtest_main)
gtest_discover_tests(velquon_round_engine_tests DISCOVERY_TIMEOUT 60)

# Runs both full searches for every pair: slow (about 80 s optimised, far more under AddressSanitizer).
# VELQUON_IDENTITY_STRIDE=n checks every n-th pair only.
add_executable(velquon_builtin_identity_test engine/builtin_identity_test.cpp)
target_link_libraries(velquon_builtin_identity_test PRIVATE velquon_engine velquon_engine_reference GTest::gtest_main)
gtest_discover_tests(velquon_builtin_identity_test DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS slow TIMEOUT 1800)
