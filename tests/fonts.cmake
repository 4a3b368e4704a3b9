# The program's fonts: the committed character list is the one the sources call for, both faces
# hold every character of it and of every station name, and the window draws its texts in them
# alone (in-process on the offscreen platform).
if(NOT TARGET velquon_window)
  return()
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME fonts.characters_listed
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/font_subset/collect_characters.py
                 --check ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/look/fonts/characters.txt)
set_tests_properties(fonts.characters_listed PROPERTIES LABELS window TIMEOUT 60)

velquon_add_window_test(NAME fonts.window SOURCES look/app_font_test.cpp SCREEN 1024x768)
target_compile_definitions(velquon_fonts_window_test
  PRIVATE VELQUON_FONT_CHARACTERS="${PROJECT_SOURCE_DIR}/look/fonts/characters.txt")
