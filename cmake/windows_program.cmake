# The Windows program: wide-character platform layer, icon, version resource
# and manifest, and a static link so that only system DLLs are imported.
enable_language(RC)
set(ROMTWINE_ICON "${PROJECT_SOURCE_DIR}/win/romtwine.ico")
set(ROMTWINE_MANIFEST "${PROJECT_BINARY_DIR}/romtwine.manifest")
configure_file(win/romtwine.manifest.in "${ROMTWINE_MANIFEST}" @ONLY)
configure_file(win/romtwine.rc.in "${PROJECT_BINARY_DIR}/romtwine.rc" @ONLY)
target_sources(romtwine PRIVATE "${PROJECT_BINARY_DIR}/romtwine.rc")
set_source_files_properties("${PROJECT_BINARY_DIR}/romtwine.rc" PROPERTIES
    OBJECT_DEPENDS "${ROMTWINE_ICON};${ROMTWINE_MANIFEST}")
target_link_options(romtwine PRIVATE -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
target_link_libraries(romtwine_core PUBLIC shell32)
