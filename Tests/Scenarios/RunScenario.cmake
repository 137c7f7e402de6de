# One scenario: RUNNER --headless over CONTENT with SCRIPT, in a fresh WORK folder (its data
# folder inside, screenshots written relative to it).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${RUNNER} --headless --script ${SCRIPT} --content ${CONTENT} --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} exited with ${rc}:\n${out}${err}")
endif()
