# The window's query tests: click flow, route drawing and interchange markers, run in-process on
# the offscreen platform with a screen large enough for the window.
if(NOT TARGET velquon_window)
  return()
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

foreach(unit markers drawing click_flow quit rider_commands loaded_network)
  velquon_add_window_test(NAME window_query_${unit}
                          SOURCES window_query_${unit}_test.cpp window_test_access.h
                          SCREEN 1280x1024 TIMEOUT 180 LSAN_SUPPRESSIONS lsan.supp)
endforeach()
