# The program's folders run one way: a file of src/ includes headers of its
# own folder and of the folders below it, never of one above it, so no
# include runs upwards and no two folders include each other.
# cmake -DSOURCE_DIR=<src> -P layers_run_one_way.cmake

# Bottom first: the vocabulary, the platform, the console and the texts,
# the command line, the cartridge file, the board, the output files, the
# menu's code, the listing, the join, the driver, the entry points.
set(layers core platform texts cli crt easyflash output menu listing join run entry)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL source)
        continue()  # a file at the top of src/, such as version.h.in
    endif()
    list(FIND layers ${folder} own)
    if(own EQUAL -1)
        string(APPEND faults "${source}: its folder ${folder} has no place in the order of layers\n")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"[^/\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" target "${line}")
        list(FIND layers ${target} below)
        if(below EQUAL -1 OR below GREATER own)
            string(APPEND faults "${source} (${folder}) includes from ${target}: ${line}\n")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes that run upwards:\n${faults}")
endif()
