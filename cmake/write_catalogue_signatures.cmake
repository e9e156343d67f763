cmake_minimum_required(VERSION 3.16)
# Script mode: writes OUTPUT, a C++ file that holds only static_asserts: each
# effect of CATALOGUE is a function of HEADER that takes the event's state,
# its slot and as many int32_t words as the catalogue lists.
#   cmake -DCATALOGUE=... -DHEADER=... -DOUTPUT=... -P write_catalogue_signatures.cmake
include(${CMAKE_CURRENT_LIST_DIR}/read_effect_catalogue.cmake)
morvex_read_effect_catalogue(${CATALOGUE} names counts)
get_filename_component(catalogue_file ${CATALOGUE} NAME)

set(text "// Made from ${catalogue_file} at build time: do not edit.\n")
string(APPEND text "#include \"${HEADER}\"\n\n#include <cstddef>\n#include <cstdint>\n#include <type_traits>\n\n")
string(APPEND text "namespace {\n\n")
string(APPEND text "// How many words an effect function takes after its state and slot; the\n")
string(APPEND text "// overload for anything else has no definition, so a function of another\n")
string(APPEND text "// shape does not compile.\n")
string(APPEND text "template <typename... Words>\nconstexpr std::size_t EffectWordCount(bool (*)(EventState*, void**, Words...))\n{\n")
string(APPEND text "    static_assert((std::is_same_v<Words, int32_t> && ...), \"every word is an int32_t\");\n")
string(APPEND text "    return sizeof...(Words);\n}\n\n")
foreach(name count IN ZIP_LISTS names counts)
    string(APPEND text "static_assert(EffectWordCount(&${name}) == ${count},\n")
    string(APPEND text "              \"${catalogue_file} gives ${name} ${count} words, but its function takes another number\");\n")
endforeach()
string(APPEND text "\n}  // namespace\n")
file(WRITE ${OUTPUT}.new "${text}")
# Unchanged contents keep their time, so nothing is compiled again for them.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
