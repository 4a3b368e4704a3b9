# The Debian package, built from this tree after the build with cpack, checked and unpacked.
# It holds the window, so a build without the window skips it and says why.
if(TARGET velquon AND TARGET velquon-route)
  add_test(NAME package.deb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/check_package.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
else()
  add_test(NAME package.deb
           COMMAND bash -c "echo 'package.deb: skipped, this build has no window (VELQUON_BUILD_WINDOW=OFF) or no velquon-route'; exit 77")
endif()
set_tests_properties(package.deb PROPERTIES LABELS package TIMEOUT 150 SKIP_RETURN_CODE 77)
