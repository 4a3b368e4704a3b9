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

  foreach(unit screen_fit start_up hover refusal)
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
  foreach(unit start_up hover)
    set_tests_properties(window.${unit} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${screen_1024x768};${window_test_env}")
  endforeach()
  set_tests_properties(window.refusal PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${screen_800x600};${window_test_env}")
  set_tests_properties(window.screen_fit PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(window.screen_fit window.start_up window.hover window.refusal PROPERTIES
    LABELS window TIMEOUT 120)
endif()

# Without a display the program says so in one line, instead of the toolkit's abort.
if(TARGET velquon)
  add_test(NAME window.no_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM $<TARGET_FILE:velquon>)
  set_tests_properties(window.no_display PROPERTIES LABELS window TIMEOUT 30
    PASS_REGULAR_EXPRESSION "^velquon: no display found[^\n]*xvfb-run -a [^\n]*\n$")
endif()
