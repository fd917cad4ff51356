# The offline page, target romtwine_page: the same program compiled to
# WebAssembly and linked into one self-contained romtwine.html (our shell
# page, its style and script, and the module inline). In place of main the
# module exports the program's run function (src/entry/web_entry.cpp): the
# page makes one instance when it loads and calls the run for every choice of
# files, with standard input at its end and standard output taken byte for
# byte.
set(ROMTWINE_SHELL_PAGE "${PROJECT_SOURCE_DIR}/web/shell.html")
set(ROMTWINE_MODULE_START "${PROJECT_SOURCE_DIR}/web/module_start.js")

add_executable(romtwine_page src/entry/web_entry.cpp src/entry/job_report.cpp)
target_link_libraries(romtwine_page PRIVATE romtwine_core romtwine_warnings)
set_target_properties(romtwine_page PROPERTIES
    OUTPUT_NAME romtwine
    SUFFIX ".html"
    LINK_DEPENDS "${ROMTWINE_SHELL_PAGE};${ROMTWINE_MODULE_START}")
target_link_options(romtwine_page PRIVATE
    -sSINGLE_FILE
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    -sMODULARIZE
    -sEXPORT_NAME=createRomtwine
    -sFORCE_FILESYSTEM
    -sEXPORTED_FUNCTIONS=_romtwine_run,_romtwine_report,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
    "SHELL:--shell-file ${ROMTWINE_SHELL_PAGE}"
    "SHELL:--pre-js ${ROMTWINE_MODULE_START}")

# Emscripten's JavaScript tools find Debian's node modules only through
# NODE_PATH; the link runs them.
set_property(TARGET romtwine_page PROPERTY CXX_LINKER_LAUNCHER
    ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
