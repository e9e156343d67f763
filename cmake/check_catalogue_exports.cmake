cmake_minimum_required(VERSION 3.16)
# Script mode: fails when the effects of CATALOGUE are not exactly the
# functions that LIBRARY exports, leaving out those whose names begin with
# one of NOT_EFFECTS (a comma-separated list: entry points, resource
# producers).
#   cmake -DNM=... -DLIBRARY=... -DCATALOGUE=... -DNOT_EFFECTS=... -P check_catalogue_exports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/read_effect_catalogue.cmake)
morvex_read_effect_catalogue(${CATALOGUE} effects counts)
string(REPLACE "," ";" not_effects "${NOT_EFFECTS}")

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not list the exports of ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
    # "ADDRESS T NAME": only functions (T) count, and no name that begins
    # with "_", which the toolchain keeps for itself.
    if(line MATCHES "^[0-9a-fA-F]+ T ([A-Za-z][A-Za-z0-9_]*)$")
        set(name ${CMAKE_MATCH_1})
        set(effect TRUE)
        foreach(prefix IN LISTS not_effects)
            string(FIND "${name}" "${prefix}" at)
            if(at EQUAL 0)
                set(effect FALSE)
            endif()
        endforeach()
        if(effect)
            list(APPEND exported ${name})
        endif()
    endif()
endforeach()

get_filename_component(catalogue_file ${CATALOGUE} NAME)
get_filename_component(library_file ${LIBRARY} NAME)
set(problems)
foreach(name IN LISTS exported)
    if(NOT name IN_LIST effects)
        string(APPEND problems "\n  ${library_file} exports ${name}, which ${catalogue_file} does not list")
    endif()
endforeach()
foreach(name IN LISTS effects)
    if(NOT name IN_LIST exported)
        string(APPEND problems "\n  ${catalogue_file} lists ${name}, which ${library_file} does not export")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "The effect catalogue does not match the library:${problems}")
endif()
