# Checks that the tarball holds the install layout in one top folder, named
# as the tarball is, with the program a hardened static PIE and stripped, as
# in the Debian package.
#   READELF   readelf
#   PACKAGES  the folder where cpack made the packages
#   VERSION   the project version
#   WORK      scratch folder, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(top romtwine-${VERSION}-Linux)
set(tarball ${PACKAGES}/${top}.tar.gz)

run("unpacking ${tarball}" ${CMAKE_COMMAND} -E tar xzf ${tarball} WORKING_DIRECTORY ${WORK})
list_tree(${WORK} unpacked)
set(expected ${top}/)
foreach(entry ${installed_layout})
    list(APPEND expected ${top}/${entry})
endforeach()
expect_same_list("${tarball}" "${unpacked}" "${expected}")
expect_static_pie(${READELF} ${WORK}/${top}/bin/romtwine)
expect_symbols(${READELF} ${WORK}/${top}/bin/romtwine FALSE)
expect_version(${WORK}/${top}/bin/romtwine ${VERSION})
