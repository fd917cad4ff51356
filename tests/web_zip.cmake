# Makes the web download zip from the web build and checks that it holds
# exactly the page as built, the README, the news and the licence.
#   CPACK      cpack
#   WEB_BUILD  the web build tree (holds romtwine.html and CPackConfig.cmake)
#   VERSION    the project version
#   SOURCE     the source tree (README.md, NEWS.md, LICENSE)
#   WORK       scratch folder, emptied first
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)

execute_process(COMMAND ${CPACK} --config ${WEB_BUILD}/CPackConfig.cmake -G ZIP -B ${WORK}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
set(zip ${WORK}/romtwine-${VERSION}-web.zip)
if(NOT status EQUAL 0 OR NOT EXISTS ${zip})
    message(FATAL_ERROR "cpack made no ${zip} (${status}):\n${output}\n${errors}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(GLOB_RECURSE unpacked LIST_DIRECTORIES true RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
list(SORT unpacked)
set(expected LICENSE NEWS.md README.md romtwine.html)
if(NOT unpacked STREQUAL expected)
    message(FATAL_ERROR "${zip} holds ${unpacked}, not exactly ${expected}")
endif()

foreach(pair "romtwine.html=${WEB_BUILD}/romtwine.html" "README.md=${SOURCE}/README.md" "NEWS.md=${SOURCE}/NEWS.md"
        "LICENSE=${SOURCE}/LICENSE")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/unpacked/${name} ${original}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${name} in ${zip} is not ${original}")
    endif()
endforeach()
