# Runs lintian on the Debian package. Every tag it shows fails the test,
# except the ones the override file holds, word for word, with the reason
# for each; an override that lintian no longer needs fails too.
#   LINTIAN    lintian
#   OVERRIDES  the override file
#   PACKAGES   the folder where cpack made the packages
#   VERSION    the project version
#   ARCH       the Debian architecture
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(deb ${PACKAGES}/romtwine_${VERSION}_${ARCH}.deb)

# The tags of the levels lintian shows by default, whatever the caller's
# setup; with --fail-on none, only a lintian that could not check ends non-zero.
execute_process(COMMAND ${LINTIAN} --no-cfg --fail-on none --display-level ">=warning" ${deb}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian could not check ${deb} (${status}):\n${output}\n${errors}")
endif()
string(REGEX MATCHALL "(^|\n)[A-Z]: [^\n]+" found "${output}")
string(REGEX REPLACE "(^|;)\n?[A-Z]: " "\\1" found "${found}")

file(STRINGS ${OVERRIDES} overrides REGEX "^[^#]")
set(unexpected ${found})
set(unused ${overrides})
list(REMOVE_ITEM unexpected ${overrides})
list(REMOVE_ITEM unused ${found})
if(unexpected OR unused)
    string(REPLACE ";" "\n  " unexpected "${unexpected}")
    string(REPLACE ";" "\n  " unused "${unused}")
    message(FATAL_ERROR "lintian on ${deb}:\nnot overridden:\n  ${unexpected}\n"
        "overridden, but lintian no longer says so:\n  ${unused}\n${errors}")
endif()
