# What the packaging checks share: running a command, and the installed layout.
cmake_minimum_required(VERSION 3.25)

# Every file and folder that an install puts under its prefix, and nothing else.
set(installed_layout
    bin/
    bin/romtwine
    share/
    share/doc/
    share/doc/romtwine/
    share/doc/romtwine/NEWS.md
    share/doc/romtwine/README.md
    share/doc/romtwine/copyright
    share/doc/romtwine/examples/
    share/doc/romtwine/examples/easy.crt
    share/man/
    share/man/man1/
    share/man/man1/romtwine.1.gz)

# Runs a command (and execute_process options after it); fails with its
# output. The output is left in `run_output`.
function(run what)
    execute_process(COMMAND ${ARGN}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${output}\n${errors}")
    endif()
    set(run_output "${output}" PARENT_SCOPE)
endfunction()

# Every file and folder under `root`, relative to it, folders ending in '/'.
function(list_tree root result)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
    set(tree)
    foreach(entry ${entries})
        if(IS_DIRECTORY ${root}/${entry})
            string(APPEND entry /)
        endif()
        list(APPEND tree ${entry})
    endforeach()
    list(SORT tree)
    set(${result} ${tree} PARENT_SCOPE)
endfunction()

# Fails unless the two lists hold the same entries.
function(expect_same_list what actual expected)
    list(SORT actual)
    list(SORT expected)
    if(NOT actual STREQUAL expected)
        string(REPLACE ";" "\n  " actual "${actual}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(FATAL_ERROR "${what} holds:\n  ${actual}\nbut should hold exactly:\n  ${expected}")
    endif()
endfunction()

# Fails unless `path` holds the same bytes as `original`.
function(expect_same_file path original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${path} ${original} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${path} is not a copy of ${original}")
    endif()
endfunction()

# Fails unless the program prints "romtwine <version>" for --version.
function(expect_version program version)
    run("${program} --version" ${program} --version INPUT_FILE /dev/null)
    if(NOT run_output STREQUAL "romtwine ${version}\n")
        message(FATAL_ERROR "${program} --version printed \"${run_output}\", not \"romtwine ${version}\"")
    endif()
endfunction()

# Fails unless the ELF program has (`expected` true) or lacks a symbol table.
function(expect_symbols readelf program expected)
    run("readelf of ${program}" ${readelf} -S --wide ${program})
    string(FIND "${run_output}" " .symtab " at)
    if(expected AND at EQUAL -1)
        message(FATAL_ERROR "${program} has no symbol table: it should keep its symbols")
    elseif(NOT expected AND NOT at EQUAL -1)
        message(FATAL_ERROR "${program} still has its symbol table: it should be stripped")
    endif()
endfunction()

# Fails unless the ELF program is a hardened static PIE: position-independent
# (type DYN), with no program interpreter and no shared library, its
# relocations read-only after start (GNU_RELRO) and all resolved at start
# (BIND_NOW). hardening-check misreads a static PIE: readelf says it plainly.
function(expect_static_pie readelf program)
    run("readelf -h of ${program}" ${readelf} -h --wide ${program})
    if(NOT run_output MATCHES "\n +Type: +DYN ")
        message(FATAL_ERROR "${program} is not position-independent (ELF type DYN):\n${run_output}")
    endif()
    run("readelf -l of ${program}" ${readelf} -l --wide ${program})
    if(run_output MATCHES "\n +INTERP ")
        message(FATAL_ERROR "${program} asks for a program interpreter: it should be static:\n${run_output}")
    endif()
    if(NOT run_output MATCHES "\n +GNU_RELRO ")
        message(FATAL_ERROR "${program} has no GNU_RELRO segment:\n${run_output}")
    endif()
    run("readelf -d of ${program}" ${readelf} -d --wide ${program})
    if(run_output MATCHES "\\(NEEDED\\)")
        message(FATAL_ERROR "${program} needs shared libraries: it should be static:\n${run_output}")
    endif()
    if(NOT run_output MATCHES "\\(FLAGS\\)[^\n]* BIND_NOW" AND NOT run_output MATCHES "\\(FLAGS_1\\)[^\n]* NOW")
        message(FATAL_ERROR "${program} does not bind all symbols at start (BIND_NOW):\n${run_output}")
    endif()
endfunction()
