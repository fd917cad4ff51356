# Checks the configured man page: groff formats it without a single warning,
# man-db finds its NAME line for whatis and apropos, it is this version's
# page, and it names every form of the command line, every switch the help
# screen names, and every exit status.
#   GROFF    groff
#   LEXGROG  lexgrog of man-db
#   PAGE     the configured page (romtwine.1)
#   PROGRAM  the program, for its help screen
#   VERSION  the project version
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT "${output}${warnings}" STREQUAL "")
    message(FATAL_ERROR "groff -man -ww finds faults in ${PAGE} (${status}):\n${output}${warnings}")
endif()

run("lexgrog" ${LEXGROG} ${PAGE})
if(NOT run_output MATCHES ": \"romtwine - [^\n\"]+\"\n$")
    message(FATAL_ERROR "whatis would not find the page by its NAME line: ${run_output}")
endif()

file(READ ${PAGE} source)
if(NOT source MATCHES "\n\\.TH ROMTWINE 1 [0-9]+-[0-9]+-[0-9]+ \"romtwine ${VERSION}\"")
    message(FATAL_ERROR "${PAGE} has no .TH line with the version ${VERSION}")
endif()

# The page as a reader sees it, without bold or underline.
run("groff -Tascii" ${GROFF} -man -Tascii -P-cbou ${PAGE})
set(text "${run_output}")
function(expect_in_page what piece)
    string(FIND "${text}" "${piece}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the page does not name ${what}: \"${piece}\"")
    endif()
endfunction()

foreach(form "romtwine\n" "romtwine file\n" "romtwine file -p\n" "romtwine file -l\n"
        "romtwine file -j\n" "romtwine file -s\n" "romtwine file -p -s\n" "romtwine file file ... [-l | -p | -s | -p -s]\n"
        "romtwine file ... -m [name] [-p]\n"
        "romtwine -h\n" "romtwine --help\n" "romtwine --version\n")
    expect_in_page("the command line form" "       ${form}")
endforeach()
foreach(spellings "-p, /p, -P, /P, --pad" "-l, /l, -L, /L, --list" "-j, /j, -J, /J, --join" "-s, /s, -S, /S, --start" "-m, /m, -M, /M, --menu"
        "-h, /h, -?, /?, --help"
        "--version")
    expect_in_page("the switch" "\n       ${spellings}\n")
endforeach()

# Every switch of the help screen ("Using -x after filename ...").
run("${PROGRAM} --help" ${PROGRAM} --help INPUT_FILE /dev/null)
string(REGEX MATCHALL "Using -[a-zA-Z?]" used "${run_output}")
if(NOT used)
    message(FATAL_ERROR "the help screen names no switch:\n${run_output}")
endif()
foreach(use ${used})
    string(SUBSTRING "${use}" 6 2 switch)
    expect_in_page("the help screen's switch" "\n       ${switch}, ")
endforeach()

# One tagged paragraph per exit status, and no other.
string(REGEX MATCH "\n\\.SH EXIT STATUS\n(.*)" statuses "${source}")
string(REGEX REPLACE "\n\\.SH .*" "" statuses "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "(^|\n)\\.TP\n\\.B [^\n]+" tags "${statuses}")
string(REGEX REPLACE "(^|\n)\\.TP\n\\.B " "" tags "${tags}")
expect_same_list("EXIT STATUS" "${tags}" "0;1;2;4;8;16;32")
