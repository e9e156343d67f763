# Script mode: builds the tiny effect library against each case's catalogue
# and checks that the build passes or fails as the case says.
#   cmake -DMORVEX_SOURCE=... -DWORK=... -DGENERATOR=... -DCXX=... -P run_catalogue_cases.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
# case; "passes" or the text that the failed build prints
set(cases
    "right|passes"
    "one_word_too_many|one_word_too_many.effects.xml gives Glow 3 words"
    "one_word_too_few|gives Fade 0 words"
    "effect_missing|Tiny.so exports Fade, which effect_missing.effects.xml does not list"
    "effect_not_exported|Spark")
set(failures)
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 expected)
    set(build ${WORK}/${name})
    file(REMOVE_RECURSE ${build})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/tiny -B ${build} -G ${GENERATOR}
                            -DCMAKE_CXX_COMPILER=${CXX} -DMORVEX_SOURCE=${MORVEX_SOURCE}
                            -DCATALOGUE=${here}/cases/${name}.effects.xml
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    endif()
    if(expected STREQUAL "passes")
        if(NOT status EQUAL 0)
            string(APPEND failures "\n${name}: the build failed:\n${output}")
        endif()
    elseif(status EQUAL 0)
        string(APPEND failures "\n${name}: the build passed; it should fail with \"${expected}\"")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            string(APPEND failures "\n${name}: the build failed without \"${expected}\":\n${output}")
        endif()
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
