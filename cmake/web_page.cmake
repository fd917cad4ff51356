# Writes the offline page: the shell page with the module's script inline in
# place of {{{ SCRIPT }}} and the WebAssembly, as base64 text, in place of
# {{{ WASM }}}.
#   SHELL   web/shell.html
#   MODULE  the module's script (romtwine.js)
#   WASM    its WebAssembly (romtwine.wasm)
#   BASE64  coreutils' base64
#   PAGE    the page to write (romtwine.html)
cmake_minimum_required(VERSION 3.25)
file(READ "${SHELL}" page)
file(READ "${MODULE}" script)
execute_process(COMMAND "${BASE64}" -w 0 "${WASM}"
    OUTPUT_VARIABLE wasm RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR wasm STREQUAL "")
    message(FATAL_ERROR "base64 could not read ${WASM} (${status})")
endif()

# Inside a script element the HTML parser ends the script at "</script" and
# treats "<!--" specially; the module's script must hold neither.
foreach(marker "</script" "<!--")
    string(FIND "${script}" "${marker}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${MODULE} holds \"${marker}\" (at ${at}): it cannot stand inline in the page")
    endif()
endforeach()
foreach(placeholder "{{{ SCRIPT }}}" "{{{ WASM }}}")
    string(FIND "${page}" "${placeholder}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SHELL} has no ${placeholder}")
    endif()
endforeach()

string(REPLACE "{{{ WASM }}}" "${wasm}" page "${page}")
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${page}")
file(WRITE "${PAGE}.part" "${page}")
file(RENAME "${PAGE}.part" "${PAGE}")
