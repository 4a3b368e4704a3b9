# The window's query tests: click flow, route drawing and interchange markers, run in-process on
# the offscreen platform with a screen large enough for the window.
if(NOT TARGET velquon_window)
  return()
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

foreach(unit_source markers:canvas/interchange_markers drawing:canvas/route_drawing
                    click_flow:flow/click_flow quit:metro_window_quit close:metro_window_close
                    rider_commands:flow/rider_commands loaded_network:metro_window_loaded_network
                    language:metro_window_language map_zoom:canvas/map_zoom
                    shared_names:metro_window_shared_names two_networks:metro_window_two_networks)
  string(REPLACE ":" ";" unit_source ${unit_source})
  list(GET unit_source 0 unit)
  list(GET unit_source 1 source)
  velquon_add_window_test(NAME window_query_${unit}
                          SOURCES window/${source}_test.cpp window/metro_window_test_access.h
                          SCREEN 1280x1024 TIMEOUT 180 LSAN_SUPPRESSIONS lsan.supp)
endforeach()
# The zoom test reads the drawn map's layout.
target_link_libraries(velquon_window_query_map_zoom_test PRIVATE velquon_art)
