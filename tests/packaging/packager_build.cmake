# Builds from source as a packager does on a machine without GoogleTest: a
# plain configure with no build type, build, install. The GoogleTest tests
# are left out with one line saying so, the build type is Release, and the
# install gives the layout.
#   SOURCE     the source tree
#   GENERATOR  the CMake generator
#   COMPILER   the C++ compiler
#   WORK       scratch folder, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${WORK})
set(build ${WORK}/build)
set(prefix ${WORK}/prefix)

# CMAKE_BUILD_TYPE in the environment would be a build type given.
run("configure" ${CMAKE_COMMAND} -E env --unset=CMAKE_BUILD_TYPE
    ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_INSTALL_PREFIX=${prefix})
set(configure_output "${run_output}")
string(REGEX MATCHALL "[^\n]*GoogleTest[^\n]*" lines "${configure_output}")
if(NOT lines STREQUAL "-- GoogleTest not found: the tests that need it are left out")
    message(FATAL_ERROR "configure without GoogleTest should say so in one line; it said:\n${configure_output}")
endif()

file(STRINGS ${build}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES ":[A-Z]+=Release$")
    message(FATAL_ERROR "with no build type given the build type should be Release: ${build_type}")
endif()

run("ctest -N" ${CMAKE_CTEST_COMMAND} -N --test-dir ${build})
if(run_output MATCHES ": (blackbox|unit|hold|corpus|damaged|example_is_current)\n")
    message(FATAL_ERROR "a GoogleTest test is registered without GoogleTest:\n${run_output}")
endif()

run("build" ${CMAKE_COMMAND} --build ${build} --parallel 2)
run("install" ${CMAKE_COMMAND} --install ${build})
list_tree(${prefix} installed)
expect_same_list("the prefix ${prefix}" "${installed}" "${installed_layout}")
