# The window's query tests: click flow, route drawing and interchange markers, run in-process on
# the offscreen platform with a screen large enough for the window.
if(NOT TARGET velquon_window)
  return()
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

set(window_query_screen ${CMAKE_CURRENT_BINARY_DIR}/window_query_screen.json)
file(WRITE ${window_query_screen}
  "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, "
  "\"width\": 1280, \"height\": 1024, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
set(window_query_runtime ${CMAKE_CURRENT_BINARY_DIR}/window_query_runtime)
file(MAKE_DIRECTORY ${window_query_runtime})
file(CHMOD ${window_query_runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(window_query_environment
  "QT_QPA_PLATFORM=offscreen:configfile=${window_query_screen}"
  "XDG_RUNTIME_DIR=${window_query_runtime}")
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp)
  list(APPEND window_query_environment "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
endif()

foreach(unit markers drawing click_flow quit)
  set(target velquon_window_query_${unit}_test)
  add_executable(${target} window_query_${unit}_test.cpp window_test_access.h)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE velquon_window Qt6::Test)
  add_test(NAME window_query_${unit} COMMAND ${target})
  set_tests_properties(window_query_${unit} PROPERTIES
    ENVIRONMENT "${window_query_environment}" TIMEOUT 180 LABELS window)
endforeach()
