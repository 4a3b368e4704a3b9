# Acceptance of the real program on a private X server (Xvfb with jwm; the start-up also with
# openbox and with no window manager), driven with xdotool and judged by screenshots; and on a
# Wayland desktop (weston's headless backend). Needs the
# window and the command-line front end, which supplies the routes the window should draw.
if(TARGET velquon AND TARGET velquon-route)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  add_executable(velquon_e2e_message_box e2e/message_box_reference.cpp)
  target_link_libraries(velquon_e2e_message_box PRIVATE velquon_look Qt6::Widgets)

  set(e2e_cases startup startup_without_wm startup_openbox small_screen hover query markers_flash
                criterion clearing close_while_busy cpu_while_drawing fonts accessibility
                return_trip reroute escape escape_while_drawing context_menu scaled_screen search
                itinerary keys_without_wm wayland_fit wayland_dead_socket close_under_load close_after_menu
                close_to_client_leader close_to_first_found zoom_and_pan timed_journey timed_arrive_by
                timed_route_drawn memory_complexes)
  foreach(e2e_case IN LISTS e2e_cases)
    add_test(NAME e2e.${e2e_case}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/e2e/velquon_e2e.py
                     --velquon $<TARGET_FILE:velquon>
                     --route-cli $<TARGET_FILE:velquon-route>
                     --message-box $<TARGET_FILE:velquon_e2e_message_box>
                     --source-dir ${PROJECT_SOURCE_DIR}
                     --artifacts ${CMAKE_BINARY_DIR}/e2e-screenshots
                     ${e2e_case})
    # Alone on the machine: the cases time the drawing and the flashing and measure CPU.
    set_tests_properties(e2e.${e2e_case} PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL ON)
  endforeach()
endif()
