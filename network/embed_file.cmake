# Writes a C++ source that holds a file's bytes, so a program carries its data without reading a
# file at run time:   cmake -DINPUT=file -DOUTPUT=source.cpp -DFUNCTION=Name -P embed_file.cmake
# -DHEADER=path/of/its/declaration.h. The source defines `std::string_view velquon::Name()` over the bytes.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Break the array into lines of 16 bytes, so compilers and editors meet no giant line.
string(REPEAT "'\\\\x[0-9a-f][0-9a-f]'," 16 sixteen)
string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
     "// Written at build time from ${FILE_NAME}; do not edit.\n"
     "#include <string_view>\n\n"
     "#include \"${HEADER}\"\n\n"
     "namespace velquon {\n\n"
     "namespace {\n"
     "constexpr char kBytes[${size} + 1] = {\n    ${bytes}'\\0'};\n"
     "}  // namespace\n\n"
     "std::string_view ${FUNCTION}() {\n"
     "  return {kBytes, ${size}};\n"
     "}\n\n"
     "}  // namespace velquon\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
