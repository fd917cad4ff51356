# Makes the download zip from the Windows build, unpacks it as a user would
# and runs the romtwine.exe in it, under wine, on the example beside it.
#   CPACK          cpack
#   WINDOWS_BUILD  the build tree of romtwine.exe (holds CPackConfig.cmake)
#   VERSION        the project version
#   WINE           wine
#   LICENSE        the licence, as the source tree holds it
#   WORK           scratch folder, emptied first
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)

include(${CMAKE_CURRENT_LIST_DIR}/packaging/common.cmake)  # run()

run("cpack" ${CPACK} --config ${WINDOWS_BUILD}/CPackConfig.cmake -G ZIP -B ${WORK})
set(zip ${WORK}/romtwine-${VERSION}-win64.zip)
if(NOT EXISTS ${zip})
    file(GLOB made ${WORK}/*.zip)
    message(FATAL_ERROR "cpack made no ${zip} (made: ${made})")
endif()

# Fails unless the file exists and holds something; `where` says whose it is.
function(expect_contents path where)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${where}: ${path} is missing")
    endif()
    file(SIZE ${path} size)
    if(size EQUAL 0)
        message(FATAL_ERROR "${where}: ${path} is empty")
    endif()
endfunction()

run("unpacking ${zip}" ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked)
set(expected LICENSE.txt NEWS.md README.md examples examples/easy.crt romtwine.exe)
file(GLOB_RECURSE unpacked LIST_DIRECTORIES true RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
list(SORT unpacked)
if(NOT unpacked STREQUAL expected)
    message(FATAL_ERROR "${zip} holds ${unpacked}, not exactly ${expected}")
endif()
foreach(file romtwine.exe README.md NEWS.md examples/easy.crt)
    expect_contents(${WORK}/unpacked/${file} "unpacked from ${zip}")
endforeach()

# The licence with CR LF line ends, so that Notepad shows its lines.
file(READ ${LICENSE} licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${WORK}/LICENSE.txt "${licence}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/LICENSE.txt ${WORK}/unpacked/LICENSE.txt
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "LICENSE.txt in ${zip} is not ${LICENSE} with CR LF line ends")
endif()

# Standard input at end of file: the hold at the end returns at once.
run("romtwine.exe from the zip" ${WINE} romtwine.exe examples/easy.crt
    WORKING_DIRECTORY ${WORK}/unpacked INPUT_FILE /dev/null)
foreach(chip easy_U4.bin easy_U3.bin)
    expect_contents(${WORK}/unpacked/examples/${chip} "made by romtwine.exe from the zip")
endforeach()
