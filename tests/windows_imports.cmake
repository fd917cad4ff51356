# Reads the import table of romtwine.exe and fails on any DLL that not every
# Windows has: the static link must leave only system DLLs.
#   OBJDUMP  x86_64-w64-mingw32-objdump
#   EXE      romtwine.exe
cmake_minimum_required(VERSION 3.25)
set(system_dlls kernel32.dll msvcrt.dll ucrtbase.dll shell32.dll user32.dll advapi32.dll)
set(universal_crt "^api-ms-win-crt-[a-z0-9-]+\\.dll$")

execute_process(COMMAND ${OBJDUMP} -p ${EXE}
    OUTPUT_VARIABLE headers ERROR_VARIABLE problem RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed: ${problem}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" entries "${headers}")
set(imported "")
foreach(entry IN LISTS entries)
    string(REPLACE "DLL Name: " "" dll "${entry}")
    string(STRIP "${dll}" dll)
    list(APPEND imported "${dll}")
endforeach()
if(NOT imported)
    message(FATAL_ERROR "no imported DLL found in ${EXE}: not a PE program, or objdump's output changed")
endif()
list(JOIN imported ", " found)
message(STATUS "romtwine.exe imports: ${found}")

set(foreign "")
foreach(dll IN LISTS imported)
    string(TOLOWER "${dll}" name)
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "${universal_crt}")
        list(APPEND foreign "${dll}")
    endif()
endforeach()
if(foreign)
    list(JOIN foreign ", " foreign)
    message(FATAL_ERROR "romtwine.exe needs DLLs that a plain Windows lacks: ${foreign} (is the link static?)")
endif()
