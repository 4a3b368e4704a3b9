# The shipped translations: every word translated, none left over, and up to date with the sources
# (a copy refreshed from them by lupdate has nothing new).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core LinguistTools)
set(velquon_refreshed_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
file(MAKE_DIRECTORY ${velquon_refreshed_dir})
set(velquon_lupdate_sources ${velquon_refreshed_dir}/sources.lst)
list(JOIN velquon_worded_sources "\n" velquon_worded_lines)
file(CONFIGURE OUTPUT ${velquon_lupdate_sources} CONTENT "${velquon_worded_lines}\n")

set(velquon_ts_pairs)
foreach(shipped ${velquon_translations})
  cmake_path(GET shipped FILENAME name)
  set(refreshed ${velquon_refreshed_dir}/${name})
  add_test(NAME translations.refresh.${name}
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSHIPPED=${shipped}
                   -DREFRESHED=${refreshed} -DSOURCES=${velquon_lupdate_sources}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/language/refresh_translations.cmake)
  set_tests_properties(translations.refresh.${name} PROPERTIES FIXTURES_SETUP refreshed_translations)
  list(APPEND velquon_ts_pairs ${shipped} ${refreshed})
endforeach()

add_executable(velquon_translations_test language/translations_test.cpp)
target_link_libraries(velquon_translations_test PRIVATE Qt6::Core GTest::gtest)
add_test(NAME translations COMMAND velquon_translations_test ${velquon_ts_pairs})
set_tests_properties(translations PROPERTIES FIXTURES_REQUIRED refreshed_translations)
