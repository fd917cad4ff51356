# Runs cpack on the native build tree as a packager would, with the
# generators it chooses, and checks that it makes exactly the Debian package
# and the tarball, named as Debian and the tarball's users expect.
#   CPACK    cpack
#   BUILD    the build tree (holds CPackConfig.cmake)
#   VERSION  the project version
#   ARCH     the Debian architecture (dpkg --print-architecture)
#   PACKAGES folder for the packages, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${PACKAGES})
file(MAKE_DIRECTORY ${PACKAGES})

run("cpack" ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${PACKAGES})
file(GLOB made RELATIVE ${PACKAGES} LIST_DIRECTORIES false ${PACKAGES}/*)
expect_same_list("the packages made in ${PACKAGES}" "${made}"
    "romtwine_${VERSION}_${ARCH}.deb;romtwine-${VERSION}-Linux.tar.gz")
