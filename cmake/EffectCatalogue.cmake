# Ties an effect library to its catalogue (LIBRARY.effects.xml): the build
# fails when the catalogue's effects are not exactly the library's exported
# effect functions, or when an effect's word count is not its function's;
# the catalogue is copied beside the built library.
set(MORVEX_CATALOGUE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# morvex_check_effect_catalogue(TARGET CATALOGUE file HEADER exports.h
#                               NOT_EFFECTS prefix...)
# HEADER declares the effect functions (without it, only the exports are
# checked); exported functions whose names begin with one of NOT_EFFECTS are
# not effects.
function(morvex_check_effect_catalogue target)
    cmake_parse_arguments(ARG "" "CATALOGUE;HEADER" "NOT_EFFECTS" ${ARGN})
    if(ARG_HEADER)
        set(signatures ${CMAKE_CURRENT_BINARY_DIR}/${target}_catalogue_signatures.cpp)
        add_custom_command(
            OUTPUT ${signatures}
            COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${ARG_CATALOGUE} -DHEADER=${ARG_HEADER}
                    -DOUTPUT=${signatures} -P ${MORVEX_CATALOGUE_SCRIPTS}/write_catalogue_signatures.cmake
            DEPENDS ${ARG_CATALOGUE} ${MORVEX_CATALOGUE_SCRIPTS}/write_catalogue_signatures.cmake
                    ${MORVEX_CATALOGUE_SCRIPTS}/read_effect_catalogue.cmake
            COMMENT "Checking ${target}'s effect signatures against its catalogue"
            VERBATIM)
        # Only static_asserts: it adds nothing to the library.
        target_sources(${target} PRIVATE ${signatures})
    endif()

    # Commas: a list would be split on the command line.
    string(REPLACE ";" "," not_effects "${ARG_NOT_EFFECTS}")
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
                -DCATALOGUE=${ARG_CATALOGUE} "-DNOT_EFFECTS=${not_effects}"
                -P ${MORVEX_CATALOGUE_SCRIPTS}/check_catalogue_exports.cmake
        VERBATIM)
    # The catalogue lies beside the library, where the linter looks for it.
    get_filename_component(catalogue_file ${ARG_CATALOGUE} NAME)
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_CATALOGUE}
                $<TARGET_FILE_DIR:${target}>/${catalogue_file}
        VERBATIM)
    # A changed catalogue (or check) links the library again, and so checks
    # it again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_CATALOGUE}
                 ${MORVEX_CATALOGUE_SCRIPTS}/check_catalogue_exports.cmake
                 ${MORVEX_CATALOGUE_SCRIPTS}/read_effect_catalogue.cmake)
endfunction()
