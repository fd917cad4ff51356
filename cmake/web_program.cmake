# The offline page, target romtwine_page: the same program compiled to
# WebAssembly and written into one self-contained romtwine.html. In place of
# main the module exports the program's run function (src/entry/web_entry.cpp):
# the page makes one instance when it loads and calls the run for every choice
# of files, with standard input at its end and standard output taken byte for
# byte.
#
# The link makes romtwine.js (the module's factory, createRomtwine) and
# romtwine.wasm; then cmake/web_page.cmake writes our shell page with that
# script inline and the WebAssembly as base64 text, which the page hands to the
# factory as its wasmBinary, so the module fetches nothing.
set(ROMTWINE_SHELL_PAGE "${PROJECT_SOURCE_DIR}/web/shell.html")
set(ROMTWINE_PAGE "${PROJECT_BINARY_DIR}/romtwine.html")

add_executable(romtwine_module src/entry/web_entry.cpp)
target_link_libraries(romtwine_module PRIVATE romtwine_report romtwine_warnings)
set_target_properties(romtwine_module PROPERTIES OUTPUT_NAME romtwine SUFFIX ".js")
target_link_options(romtwine_module PRIVATE
    -sENVIRONMENT=web
    -sMODULARIZE
    -sEXPORT_NAME=createRomtwine
    -sFORCE_FILESYSTEM
    -sEXPORTED_FUNCTIONS=_romtwine_run,_romtwine_report,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)

# Emscripten's JavaScript tools find Debian's node modules only through
# NODE_PATH; the link runs them.
set_property(TARGET romtwine_module PROPERTY CXX_LINKER_LAUNCHER
    ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

find_program(ROMTWINE_BASE64 base64 REQUIRED)
add_custom_command(OUTPUT "${ROMTWINE_PAGE}"
    COMMAND ${CMAKE_COMMAND}
        -DSHELL=${ROMTWINE_SHELL_PAGE}
        -DMODULE=$<TARGET_FILE:romtwine_module>
        -DWASM=$<TARGET_FILE_DIR:romtwine_module>/$<TARGET_FILE_BASE_NAME:romtwine_module>.wasm
        -DBASE64=${ROMTWINE_BASE64}
        -DPAGE=${ROMTWINE_PAGE}
        -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS romtwine_module "${ROMTWINE_SHELL_PAGE}" "${PROJECT_SOURCE_DIR}/cmake/web_page.cmake"
    COMMENT "Writing romtwine.html"
    VERBATIM)
add_custom_target(romtwine_page ALL DEPENDS "${ROMTWINE_PAGE}")
