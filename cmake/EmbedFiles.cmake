# Writes OUTPUT, a C++ source that holds every file of FILES (a ;-list) as a byte
# array, looked up by its name without extension. Run with cmake -P.
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME_WE)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND body "static const unsigned char kData${index}[] = {\n    ${bytes}\n};\n")
    string(APPEND table "    {\"${name}\", kData${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from resources/ at build time; do not edit.\n"
"#include \"resources/embedded_resources.h\"\n\n"
"${body}\n"
"const EmbeddedResource kEmbeddedResources[] = {\n${table}    {nullptr, nullptr, 0},\n};\n"
"const size_t kEmbeddedResourceCount = ${index};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
