# One scenario: RUNNER --headless over CONTENT with each of SCRIPTS ("|"-separated, in order),
# in a fresh WORK folder (one data folder inside for every run, screenshots written relative to it).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
    file(STRINGS ${script} first LIMIT_COUNT 1)
    set(extra "")
    if(first MATCHES "^#!(.*)$")
        separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    execute_process(COMMAND ${RUNNER} --headless --script ${script} --content ${CONTENT} --data-dir ${WORK}/data ${extra}
                    WORKING_DIRECTORY ${WORK}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${script} exited with ${rc}:\n${out}${err}")
    endif()
endforeach()
