# The committed pictures of the window under window/assets, read with QImage (no application
# object, no display). Built with the window, since only the window uses them.
if(VELQUON_BUILD_WINDOW)
  find_package(Qt6 COMPONENTS Gui QUIET)
  if(Qt6Gui_FOUND)
    add_executable(velquon_assets_test window/assets_test.cpp)
    target_compile_definitions(velquon_assets_test
      PRIVATE VELQUON_ASSETS_DIR="${PROJECT_SOURCE_DIR}/window/assets")
    target_link_libraries(velquon_assets_test PRIVATE velquon_network Qt6::Gui GTest::gtest_main)
    gtest_discover_tests(velquon_assets_test DISCOVERY_TIMEOUT 60)
  endif()
endif()
