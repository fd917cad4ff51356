# Checks the Debian package as dpkg sees it: its control fields, its file
# list, and the program in it, unpacked, stripped and running.
#   DPKG_DEB  dpkg-deb
#   READELF   readelf
#   PROGRAM   the program of the build tree
#   PACKAGES  the folder where cpack made the packages
#   VERSION   the project version
#   ARCH      the Debian architecture
#   SUMMARY   the project description, the package's short description
#   WORK      scratch folder, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run)
set(deb ${PACKAGES}/romtwine_${VERSION}_${ARCH}.deb)

# The control fields. The program is static, so nothing is depended on.
function(expect_field name expected)
    run("dpkg-deb -f ${name}" ${DPKG_DEB} -f ${deb} ${name})
    string(STRIP "${run_output}" value)
    if(NOT value MATCHES "${expected}")
        message(FATAL_ERROR "${deb}: field ${name} is \"${value}\", should match \"${expected}\"")
    endif()
endfunction()
string(REPLACE "." "\\." version_pattern ${VERSION})
expect_field(Package "^romtwine$")
expect_field(Version "^${version_pattern}$")
expect_field(Architecture "^${ARCH}$")
expect_field(Section "^otherosfs$")
expect_field(Maintainer "^[^<>]+ <[^@<> ]+@[^@<> ]+>$")
# A short description, then the long one, with a paragraph break.
expect_field(Description "^${SUMMARY}\n .+\n \\.\n .+")
run("dpkg-deb -f" ${DPKG_DEB} -f ${deb})
if(run_output MATCHES "(^|\n)(Pre-Depends|Depends|Recommends):")
    message(FATAL_ERROR "${deb} depends on something:\n${run_output}")
endif()

# The file list: the install layout under /usr, all owned by root.
run("dpkg-deb -c" ${DPKG_DEB} -c ${deb})
string(REGEX REPLACE "\n$" "" lines "${run_output}")
string(REPLACE "\n" ";" lines "${lines}")
set(listed)
foreach(line ${lines})
    if(NOT line MATCHES "^[-d][-rwx]+ root/root +[0-9]+ [-0-9]+ [:0-9]+ (.+)$")
        message(FATAL_ERROR "${deb}: unexpected entry: ${line}")
    endif()
    list(APPEND listed ${CMAKE_MATCH_1})
endforeach()
set(expected ./usr/)
foreach(entry ${installed_layout})
    list(APPEND expected ./usr/${entry})
endforeach()
expect_same_list("${deb}" "${listed}" "${expected}")

# Unpacked: the program is a hardened static PIE, stripped (the build tree's
# is not), it is this version, and it converts the example shipped beside it.
run("dpkg-deb -x" ${DPKG_DEB} -x ${deb} ${WORK}/unpacked)
set(program ${WORK}/unpacked/usr/bin/romtwine)
expect_static_pie(${READELF} ${program})
expect_symbols(${READELF} ${program} FALSE)
expect_symbols(${READELF} ${PROGRAM} TRUE)
expect_version(${program} ${VERSION})
file(COPY ${WORK}/unpacked/usr/share/doc/romtwine/examples/easy.crt DESTINATION ${WORK}/run)
run("${program} easy.crt" ${program} easy.crt WORKING_DIRECTORY ${WORK}/run INPUT_FILE /dev/null)
foreach(chip easy_U4.bin easy_U3.bin)
    file(SIZE ${WORK}/run/${chip} size)
    if(size EQUAL 0)
        message(FATAL_ERROR "the packaged program wrote an empty ${chip}")
    endif()
endforeach()
