# The fast answers: edge cases of the summarised search, and the proof over the whole network that
# they are the answers of choosing over every stored route.
add_executable(velquon_fast_engine_tests fast_engine_test.cpp fast_dijkstra_test.cpp)
target_link_libraries(velquon_fast_engine_tests PRIVATE velquon_engine velquon_dijkstra_baseline GTest::gtest_main)
gtest_discover_tests(velquon_fast_engine_tests DISCOVERY_TIMEOUT 60)

# Runs the exhaustive search for every pair: slow (about 25 s optimised, 8 min under AddressSanitizer).
# VELQUON_IDENTITY_STRIDE=n checks every n-th pair only.
add_executable(velquon_fast_identity_test fast_identity_test.cpp)
target_link_libraries(velquon_fast_identity_test PRIVATE velquon_engine GTest::gtest_main)
gtest_discover_tests(velquon_fast_identity_test DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS slow TIMEOUT 1800)
