# The map window's start-up, controls and station hover, in-process with Qt Test on the offscreen
# platform. Each program gets a screen of its own size from a platform configuration file.
if(TARGET velquon_window)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

  # Fitting the window to a screen is arithmetic on sizes: the platform's default screen will do.
  velquon_add_window_test(NAME window.screen_fit SOURCES window/platform/screen_fit_test.cpp window/metro_window_test_access.h)
  velquon_add_window_test(NAME window.early_start SOURCES window/platform/early_start_test.cpp)
  target_compile_definitions(velquon_window_early_start_test PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_link_libraries(velquon_window_early_start_test PRIVATE velquon_cli)
  velquon_add_window_test(NAME window.start_up SOURCES window/platform/start_up_test.cpp window/metro_window_test_access.h
                          SCREEN 1024x768)
  velquon_add_window_test(NAME window.hover SOURCES window/canvas/station_hover_test.cpp window/metro_window_test_access.h
                          SCREEN 1024x768)
  velquon_add_window_test(NAME window.refusal SOURCES window/platform/start_up_refusal_test.cpp window/metro_window_test_access.h
                          SCREEN 640x480)
  velquon_add_window_test(NAME window.accessibility SOURCES window/canvas/map_accessibility_test.cpp
                          window/metro_window_test_access.h SCREEN 1024x768)
  velquon_add_window_test(NAME window.scaled_start_up SOURCES window/platform/scaled_start_up_test.cpp
                          window/metro_window_test_access.h SCREEN 1280x720)
  velquon_add_window_test(NAME window.click_decision SOURCES window/flow/click_decision_test.cpp
                          window/metro_window_test_access.h)
  velquon_add_window_test(NAME window.command_decision SOURCES window/flow/command_decision_test.cpp)
  # The query flow alone: no window, no screen.
  velquon_add_window_test(NAME window.query_flow SOURCES window/flow/query_flow_test.cpp)
  velquon_add_window_test(NAME window.map_scale SOURCES window/canvas/map_transform_test.cpp window/metro_window_test_access.h
                          SCREEN 1024x768)
endif()

# A file that cannot be loaded gets the same line from both programs, escaped and cut by one
# function, whatever its name and content hold.
if(TARGET velquon AND TARGET velquon-route)
  add_test(NAME window.load_message_as_velquon_route_says_it
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/one_line_messages_test.sh $<TARGET_FILE:velquon-route>
                   $<TARGET_FILE:velquon>)
  set_tests_properties(window.load_message_as_velquon_route_says_it PROPERTIES LABELS window TIMEOUT 60)
endif()

# Without a display, or with one that names no running server, the program says so in one line
# instead of the toolkit's abort; where nobody could see the message box of a small screen (the
# offscreen platform, here on a 640 x 480 screen), the message goes to standard error. Each exits
# with status 1 at once.
if(TARGET velquon)
  set(velquon_status sh -c "\"$0\" 2>&1 || echo \"exit status $?\"" $<TARGET_FILE:velquon>)
  add_test(NAME window.no_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM ${velquon_status})
  add_test(NAME window.unreachable_display
           COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:65535 --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM ${velquon_status})
  # A Wayland socket that no compositor listens on, and no X server: the same one line, where the
  # toolkit would abort.
  add_test(NAME window.dead_wayland
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY WAYLAND_DISPLAY=velquon-no-compositor
                   --unset=QT_QPA_PLATFORM XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime
                   ${velquon_status})
  add_test(NAME window.offscreen_refusal
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_BINARY_DIR}/offscreen_640x480.json
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime ${velquon_status})
  set_tests_properties(window.no_display window.unreachable_display window.dead_wayland PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: no display found [^\n]*xvfb-run -a [^\n]*\nexit status 1\n$")
  # 1024 x 768 at 150 % is a 683 x 512 screen for the window: refused, and the message names the
  # factor and the screen it needs in its own pixels (the map at 0.75, 741 x 526 window pixels, in
  # the platform's frame, 2 device pixels, one window pixel, a side, and the allowance: 743 x 558).
  add_test(NAME window.scaled_refusal
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_SCALE_FACTOR=1.5
                   QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_BINARY_DIR}/offscreen_1024x768.json
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime ${velquon_status})
  set_tests_properties(window.offscreen_refusal PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*分辨率应不小于 745 x 560 。\nexit status 1\n$")
  set_tests_properties(window.scaled_refusal PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*在 150% 缩放下，分辨率应不小于 1115 x 837 。\nexit status 1\n$")
  set_tests_properties(window.no_display window.unreachable_display window.dead_wayland
                       window.offscreen_refusal window.scaled_refusal PROPERTIES LABELS window TIMEOUT 30)

  # The command line: help and version need no display; a network file that cannot be loaded is
  # said once, on standard error where nobody sees a box, and nothing is shown.
  set(velquon_with sh -c "\"$0\" \"$@\" 2>&1 || echo \"exit status $?\"" $<TARGET_FILE:velquon>)
  add_test(NAME window.help COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with} --help)
  set_tests_properties(window.help PROPERTIES PASS_REGULAR_EXPRESSION "Usage: velquon .*--network FILE.*--version")
  add_test(NAME window.version COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with} --version)
  set_tests_properties(window.version PROPERTIES PASS_REGULAR_EXPRESSION "^velquon ${PROJECT_VERSION}\n$")
  add_test(NAME window.bad_network_file
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime
                   ${velquon_with} --network ${CMAKE_CURRENT_SOURCE_DIR}/data/unknown-station.toml)
  set_tests_properties(window.bad_network_file PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*unknown-station.toml:44:27: line \"green\" calls at unknown station \"x\"\nexit status 1\n$")
  add_test(NAME window.wrong_command_line COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with} --bogus)
  set_tests_properties(window.wrong_command_line PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: unknown argument --bogus \\(see --help\\)\nexit status 2\n$")
  add_test(NAME window.unknown_language COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${velquon_with} --lang fr)
  set_tests_properties(window.unknown_language PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: unknown language \"fr\" for --lang \\(use zh or en\\)\nexit status 2\n$")
  # The screen's refusal comes before the window, in the language chosen.
  add_test(NAME window.english_refusal
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_BINARY_DIR}/offscreen_640x480.json
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime ${velquon_with} --lang en)
  set_tests_properties(window.english_refusal PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: The screen resolution is too low[^\n]*: it must be at least 745 x 560\.\nexit status 1\n$")
  set_tests_properties(window.help window.version window.bad_network_file window.wrong_command_line
                       window.unknown_language window.english_refusal PROPERTIES LABELS window TIMEOUT 30)
endif()

# Finding a station by name, the itinerary and copy, with real keys in-process.
if(TARGET velquon_window)
  velquon_add_window_test(NAME window.rider_panels SOURCES window/panels/rider_panels_test.cpp window/metro_window_test_access.h
                          SCREEN 1024x768 TIMEOUT 180 LSAN_SUPPRESSIONS lsan.supp)
endif()

# The leaving time and the timed journeys on a feed with a timetable, the clock given.
if(TARGET velquon_window)
  velquon_add_window_test(NAME window.leave_time SOURCES window/panels/leave_time_control_test.cpp
                          window/metro_window_test_access.h SCREEN 1024x768 LSAN_SUPPRESSIONS lsan.supp)
  target_link_libraries(velquon_window_leave_time_test PRIVATE velquon_gtfs velquon_loading)
  target_compile_definitions(velquon_window_leave_time_test PRIVATE VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
endif()

# The map draws the timed journey the result shows: the rides and walks, drawn again for another.
if(TARGET velquon_window)
  velquon_add_window_test(NAME window.timed_route_drawing SOURCES window/canvas/timed_route_drawing_test.cpp
                          window/metro_window_test_access.h SCREEN 1024x768 LSAN_SUPPRESSIONS lsan.supp)
  target_link_libraries(velquon_window_timed_route_drawing_test PRIVATE velquon_gtfs velquon_loading)
  target_compile_definitions(velquon_window_timed_route_drawing_test PRIVATE
                             VELQUON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
endif()
