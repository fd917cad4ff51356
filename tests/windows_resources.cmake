# Checks the resources that Explorer shows for romtwine.exe: the version
# resource (names and the project's version, in text and in numbers), the
# manifest (UTF-8 code page, long paths) and the icon at 16, 32 and 48 pixels.
# windres turns the exe's resources back into resource script text.
#   WINDRES  x86_64-w64-mingw32-windres
#   EXE      romtwine.exe
#   VERSION  the project version, major.minor.patch
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${WINDRES} --input ${EXE} --input-format coff --output-format rc
    OUTPUT_VARIABLE resources ERROR_VARIABLE problem RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${WINDRES} cannot read the resources of ${EXE}: ${problem}")
endif()

set(faults "")
function(expect condition_text fault)
    string(FIND "${resources}" "${condition_text}" at)
    if(at EQUAL -1)
        list(APPEND faults "${fault}")
        set(faults "${faults}" PARENT_SCOPE)
    endif()
endfunction()

# The version resource, read as Explorer's Details tab does.
function(version_value key)
    if(resources MATCHES "VALUE \"${key}\", \"([^\"]*)\"")
        set(${key} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${key} "(missing)" PARENT_SCOPE)
    endif()
endfunction()
foreach(key ProductName FileDescription FileVersion ProductVersion)
    version_value(${key})
    message(STATUS "${key}: ${${key}}")
endforeach()
if(NOT ProductName STREQUAL "romtwine")
    list(APPEND faults "ProductName is \"${ProductName}\", not \"romtwine\"")
endif()
if(FileDescription STREQUAL "" OR FileDescription STREQUAL "(missing)")
    list(APPEND faults "FileDescription is missing or empty")
endif()
foreach(key FileVersion ProductVersion)
    if(NOT "${${key}}" STREQUAL "${VERSION}")
        list(APPEND faults "${key} is \"${${key}}\", not the project version ${VERSION}")
    endif()
endforeach()
string(REPLACE "." ", " numbers "${VERSION}")
expect(" FILEVERSION ${numbers}, 0\n" "FILEVERSION numbers are not ${numbers}, 0")
expect(" PRODUCTVERSION ${numbers}, 0\n" "PRODUCTVERSION numbers are not ${numbers}, 0")

# The manifest, under the resource id that Windows reads for a program.
expect("\n1 24 /* RT_MANIFEST */" "no program manifest (resource 1 of type 24)")
expect(">UTF-8</activeCodePage>" "the manifest does not set the UTF-8 active code page")
expect(">true</longPathAware>" "the manifest does not allow long paths")

# The icon group lists its images as "width height colours pad" in octal.
expect("RT_GROUP_ICON" "no icon group")
expect("\"\\020\\020\\000\\000\"" "the icon group has no 16x16 image")
expect("\"\\040\\040\\000\\000\"" "the icon group has no 32x32 image")
expect("\"\\060\\060\\000\\000\"" "the icon group has no 48x48 image")

if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "romtwine.exe's resources are wrong:\n  ${faults}")
endif()
