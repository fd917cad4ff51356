# What a user gets: the installed files, and the packages that cpack makes of them.
#   Windows:   the download zip, everything at its top (romtwine.exe, README.md,
#              NEWS.md, LICENSE.txt, examples/easy.crt); unpack it anywhere.
#   Elsewhere: the layout of the platform's own tools (bin/, share/man/,
#              share/doc/), as a Debian package and a tarball.
include(GNUInstallDirs)

set(CPACK_PACKAGE_VENDOR "the romtwine authors")
set(CPACK_PACKAGE_CONTACT "The romtwine authors <romtwine@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [=[
romtwine turns a Commodore 64 cartridge image (a .crt file) into the two raw
images that a chip programmer burns into the flash chips of an EasyFlash
cartridge: name_U4.bin for chip U4 and name_U3.bin for chip U3. Every byte
that no packet of the file writes is 0xFF, as on an erased chip, and both
images can be padded to the full 512 kB chip.

It stops with a message and a non-zero exit status at the first fault of the
file, so that it never leaves an image behind that looks complete but is not.
It also lists the packets of a cartridge, and builds a .crt file back from
the images of two chips read back with a programmer.]=])
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)  # the build tree keeps its symbols

if(EMSCRIPTEN)
    # The web build: romtwine-<version>-web.zip, the page beside the README,
    # the news and the licence.
    install(FILES "${ROMTWINE_PAGE}" README.md NEWS.md LICENSE DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "romtwine-${PROJECT_VERSION}-web")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
    # Notepad shows a licence with bare line feeds as one line.
    configure_file(LICENSE "${PROJECT_BINARY_DIR}/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS romtwine RUNTIME DESTINATION .)
    install(FILES README.md NEWS.md "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION .)
    install(FILES examples/easy.crt DESTINATION examples)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "romtwine-${PROJECT_VERSION}-win64")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    # The man page, with this version, gzipped at build time as man expects.
    find_program(GZIP_PROGRAM gzip REQUIRED)
    set(man_page "${PROJECT_BINARY_DIR}/romtwine.1")
    configure_file(man/romtwine.1.in "${man_page}" @ONLY)
    add_custom_command(OUTPUT "${man_page}.gz"
        COMMAND "${GZIP_PROGRAM}" -9nkf "${man_page}"
        DEPENDS "${man_page}"
        COMMENT "Compressing the man page"
        VERBATIM)
    add_custom_target(man_page ALL DEPENDS "${man_page}.gz")

    install(TARGETS romtwine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${man_page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES README.md NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
    install(FILES examples/easy.crt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

    # romtwine_<version>_<arch>.deb under /usr, and romtwine-<version>-Linux.tar.gz.
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
    # The program is linked statically (a static PIE): the package depends
    # on nothing.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
