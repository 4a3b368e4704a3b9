# The map window's start-up, controls and station hover, in-process with Qt Test on the offscreen
# platform. Each program gets a screen of its own size from a platform configuration file.
if(TARGET velquon_window)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

  function(velquon_offscreen_screen out width height)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/offscreen_${width}x${height}.json)
    file(WRITE ${file}
         "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, "
         "\"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96, "
         "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
    set(${out} ${file} PARENT_SCOPE)
  endfunction()

  velquon_offscreen_screen(screen_1024x768 1024 768)
  velquon_offscreen_screen(screen_800x600 800 600)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)
  file(CHMOD ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
       OWNER_EXECUTE)

  set(window_test_env XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)

  foreach(unit screen_fit start_up hover refusal click_decision map_scale)
    set(target velquon_window_${unit}_test)
    add_executable(${target} window_${unit}_test.cpp window_test_access.h)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE velquon_window Qt6::Test)
  endforeach()

  add_test(NAME window.screen_fit COMMAND velquon_window_screen_fit_test)
  add_test(NAME window.start_up COMMAND velquon_window_start_up_test)
  add_test(NAME window.hover COMMAND velquon_window_hover_test)
  add_test(NAME window.refusal COMMAND velquon_window_refusal_test)
  add_test(NAME window.click_decision COMMAND velquon_window_click_decision_test)
  add_test(NAME window.map_scale COMMAND velquon_window_map_scale_test)
  foreach(unit start_up hover map_scale)
    set_tests_properties(window.${unit} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${screen_1024x768};${window_test_env}")
  endforeach()
  set_tests_properties(window.refusal PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${screen_800x600};${window_test_env}")
  set_tests_properties(window.screen_fit PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(window.screen_fit window.start_up window.hover window.refusal
    window.click_decision window.map_scale PROPERTIES LABELS window TIMEOUT 120)
endif()

# Without a display, or with one that names no running server, the program says so in one line
# instead of the toolkit's abort; where nobody could see the message box of a small screen (the
# offscreen platform's default screen is 800 x 800), the message goes to standard error. Each exits
# with status 1 at once.
if(TARGET velquon)
  set(velquon_status sh -c "\"$0\" 2>&1 || echo \"exit status $?\"" $<TARGET_FILE:velquon>)
  add_test(NAME window.no_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM ${velquon_status})
  add_test(NAME window.unreachable_display
           COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:65535 --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM ${velquon_status})
  add_test(NAME window.offscreen_refusal
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
                   XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime ${velquon_status})
  set_tests_properties(window.no_display window.unreachable_display PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: no display found [^\n]*xvfb-run -a [^\n]*\nexit status 1\n$")
  set_tests_properties(window.offscreen_refusal PROPERTIES
    PASS_REGULAR_EXPRESSION "^velquon: [^\n]*1024 x 768 [^\n]*\nexit status 1\n$")
  set_tests_properties(window.no_display window.unreachable_display window.offscreen_refusal PROPERTIES
    LABELS window TIMEOUT 30)
endif()
