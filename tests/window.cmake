# The map window's start-up, controls and station hover, in-process with Qt Test on the offscreen
# platform. Each program gets a screen of its own size from a platform configuration file.
if(TARGET velquon_window)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

  # Fitting the window to a screen is arithmetic on sizes: the platform's default screen will do.
  velquon_add_window_test(NAME window.screen_fit SOURCES window_screen_fit_test.cpp window_test_access.h)
  velquon_add_window_test(NAME window.start_up SOURCES window_start_up_test.cpp window_test_access.h
                          SCREEN 1024x768)
  velquon_add_window_test(NAME window.hover SOURCES window_hover_test.cpp window_test_access.h
                          SCREEN 1024x768)
  velquon_add_window_test(NAME window.refusal SOURCES window_refusal_test.cpp window_test_access.h
                          SCREEN 800x600)
endif()

# Without a display the program says so in one line, instead of the toolkit's abort.
if(TARGET velquon)
  add_test(NAME window.no_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   --unset=QT_QPA_PLATFORM $<TARGET_FILE:velquon>)
  set_tests_properties(window.no_display PROPERTIES LABELS window TIMEOUT 30
    PASS_REGULAR_EXPRESSION "^velquon: no display found[^\n]*xvfb-run -a [^\n]*\n$")
endif()
