# Installs the build tree into an empty prefix, as `cmake --install` does for
# a user, and checks that the prefix holds the platform's layout and nothing
# else, each file what it should be.
#   BUILD    the build tree
#   SOURCE   the source tree
#   VERSION  the project version
#   READELF  readelf
#   WORK     scratch folder, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
list_tree(${prefix} installed)
expect_same_list("the prefix ${prefix}" "${installed}" "${installed_layout}")

set(doc ${prefix}/share/doc/romtwine)
expect_same_file(${doc}/README.md ${SOURCE}/README.md)
expect_same_file(${doc}/NEWS.md ${SOURCE}/NEWS.md)
expect_same_file(${doc}/copyright ${SOURCE}/LICENSE)
expect_same_file(${doc}/examples/easy.crt ${SOURCE}/examples/easy.crt)
expect_version(${prefix}/bin/romtwine ${VERSION})
expect_static_pie(${READELF} ${prefix}/bin/romtwine)

# The page as gzip -9n makes it: no file name, no time stamp, best compression.
set(page ${prefix}/share/man/man1/romtwine.1.gz)
file(READ ${page} header LIMIT 10 HEX)
if(NOT header STREQUAL "1f8b0800000000000203")
    message(FATAL_ERROR "${page} does not start as gzip -9n output: ${header}")
endif()
find_program(GZIP gzip REQUIRED)
run("gzip -d" ${GZIP} -dc ${page} OUTPUT_FILE ${WORK}/romtwine.1)
expect_same_file(${WORK}/romtwine.1 ${BUILD}/romtwine.1)
