# Makes the download zip from the Windows build, unpacks it as a user would
# and runs the romtwine.exe in it, under wine, on the example beside it.
#   CPACK          cpack
#   WINDOWS_BUILD  the build tree of romtwine.exe (holds CPackConfig.cmake)
#   VERSION        the project version
#   WINE           wine
#   WORK           scratch folder, emptied first
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)

# Runs a command (and execute_process options after it); fails with its output.
function(run what)
    execute_process(COMMAND ${ARGN}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${output}\n${errors}")
    endif()
endfunction()

run("cpack" ${CPACK} --config ${WINDOWS_BUILD}/CPackConfig.cmake -G ZIP -B ${WORK})
set(zip ${WORK}/romtwine-${VERSION}-win64.zip)
if(NOT EXISTS ${zip})
    file(GLOB made ${WORK}/*.zip)
    message(FATAL_ERROR "cpack made no ${zip} (made: ${made})")
endif()

run("unpacking ${zip}" ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked)
foreach(file romtwine.exe README.md examples/easy.crt)
    set(path ${WORK}/unpacked/${file})
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${file} is not in ${zip}")
    endif()
    file(SIZE ${path} size)
    if(size EQUAL 0)
        message(FATAL_ERROR "${file} in ${zip} is empty")
    endif()
endforeach()

# Standard input at end of file: the hold at the end returns at once.
run("romtwine.exe from the zip" ${WINE} romtwine.exe examples/easy.crt
    WORKING_DIRECTORY ${WORK}/unpacked INPUT_FILE /dev/null)
foreach(chip easy_U4.bin easy_U3.bin)
    set(path ${WORK}/unpacked/examples/${chip})
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "romtwine.exe from the zip did not make examples/${chip}")
    endif()
    file(SIZE ${path} size)
    if(size EQUAL 0)
        message(FATAL_ERROR "romtwine.exe from the zip left examples/${chip} empty")
    endif()
endforeach()
