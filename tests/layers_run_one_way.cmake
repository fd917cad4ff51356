# The program's folders run one way: each folder of src/ names the folders
# whose headers it may include besides its own, and a file includes from
# those alone. The names form no circle, so no two folders lean on each
# other, however far apart; and each folder names only what its files
# include, so the list says how narrow each folder is.
# cmake -DSOURCE_DIR=<src> -P layers_run_one_way.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(folders "")
# folder(<name> [USES <folder>...]): a folder and those it may include.
macro(folder name)
    list(APPEND folders ${name})
    set(uses_${name} ${ARGN})
    list(REMOVE_ITEM uses_${name} USES)
endmacro()

folder(core)                                      # the vocabulary: failures, warnings, their facts, statuses
folder(platform)                                  # POSIX and Windows behind one header
folder(texts USES core platform)                  # the console, the failure and warning texts, UTF-8, JSON
folder(cli USES core platform texts)                   # the command line and its jobs
folder(crt USES core platform)                    # the cartridge file and its walk
folder(easyflash USES core crt)                   # the board: geometry, placement, start-up code
folder(output USES core easyflash platform)       # the one place that writes files
folder(menu USES core crt easyflash platform texts)
folder(listing USES crt easyflash menu texts)
folder(join USES core crt easyflash output platform)
folder(run USES cli core crt easyflash join listing menu output platform texts)
folder(entry USES cli core listing menu platform run texts)

set(faults "")

# Every folder that a folder may include is one of the folders.
foreach(name IN LISTS folders)
    foreach(used IN LISTS uses_${name})
        if(NOT used IN_LIST folders)
            string(APPEND faults "${name} uses ${used}, which is no folder of the list\n")
        endif()
    endforeach()
endforeach()

# No circle: a folder whose every use is settled is settled in turn, until
# none is left; what is left leans on itself through others.
set(open ${folders})
set(settled "")
set(progress TRUE)
while(open AND progress)
    set(progress FALSE)
    foreach(name IN LISTS open)
        set(ready TRUE)
        foreach(used IN LISTS uses_${name})
            if(NOT used IN_LIST settled AND used IN_LIST folders)
                set(ready FALSE)
            endif()
        endforeach()
        if(ready)
            list(APPEND settled ${name})
            list(REMOVE_ITEM open ${name})
            set(progress TRUE)
        endif()
    endforeach()
endwhile()
if(open)
    string(APPEND faults "these folders include each other, through the uses of some: ${open}\n")
endif()

# Each include is one that its folder may make, and each use is one that
# some include makes.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(name IN LISTS folders)
    set(included_${name} "")
endforeach()
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" own "${source}")
    if(own STREQUAL source)
        continue()  # a file at the top of src/, such as version.h.in
    endif()
    if(NOT own IN_LIST folders)
        string(APPEND faults "${source}: its folder ${own} is not in the list of folders and their uses\n")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"[^/\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" target "${line}")
        if(target STREQUAL own)
            continue()
        endif()
        if(NOT target IN_LIST uses_${own})
            string(APPEND faults "${source} (${own}) includes from ${target}, which ${own} may not use: ${line}\n")
        else()
            list(APPEND included_${own} ${target})
        endif()
    endforeach()
endforeach()
foreach(name IN LISTS folders)
    foreach(used IN LISTS uses_${name})
        if(NOT used IN_LIST included_${name} AND used IN_LIST folders)
            string(APPEND faults "${name} may use ${used}, but no file of it includes from there: leave it out\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "The folders do not run one way as declared:\n${faults}")
endif()
