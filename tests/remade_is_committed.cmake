# Makes files again with the command MAKE and compares each with its
# committed copy; a maker that exits with 77 lacks a tool, and the test is
# then skipped by its message. MAKE and FILES are lists with | between their
# items; FILES alternates the made file and the committed one.
#   cmake -DMAKE=<tool|arg...> -DFILES=<made|committed|...> -DWORK=<folder> -DWHY=<how to remake> -P remade_is_committed.cmake
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" command "${MAKE}")
execute_process(COMMAND ${command} RESULT_VARIABLE made ERROR_VARIABLE why)
if(made EQUAL 77)
    message("${why}")
    return()
endif()
if(NOT made EQUAL 0)
    message(FATAL_ERROR "${MAKE} failed (${made}): ${why}")
endif()
string(REPLACE "|" ";" files "${FILES}")
while(files)
    list(POP_FRONT files made_file committed_file)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${made_file} ${committed_file} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${committed_file} is not what is made again: ${WHY}")
    endif()
endwhile()
