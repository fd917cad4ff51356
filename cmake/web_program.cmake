# The offline page: the same program compiled to WebAssembly and linked into
# one self-contained romtwine.html (our shell page, its style and script, and
# the module inline). The page starts a fresh instance of the module for each
# action and calls main itself, with standard input at its end and standard
# output taken byte for byte.
set(ROMTWINE_SHELL_PAGE "${PROJECT_SOURCE_DIR}/web/shell.html")
set(ROMTWINE_MODULE_START "${PROJECT_SOURCE_DIR}/web/module_start.js")

target_sources(romtwine_phases PRIVATE src/platform_posix.cpp)
set_target_properties(romtwine PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${ROMTWINE_SHELL_PAGE};${ROMTWINE_MODULE_START}")
target_link_options(romtwine PRIVATE
    -sSINGLE_FILE
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    -sMODULARIZE
    -sEXPORT_NAME=createRomtwine
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME
    -sFORCE_FILESYSTEM
    -sEXPORTED_RUNTIME_METHODS=callMain,FS
    "SHELL:--shell-file ${ROMTWINE_SHELL_PAGE}"
    "SHELL:--pre-js ${ROMTWINE_MODULE_START}")

# Emscripten's JavaScript tools find Debian's node modules only through
# NODE_PATH; the link runs them.
set_property(TARGET romtwine PROPERTY CXX_LINKER_LAUNCHER
    ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

