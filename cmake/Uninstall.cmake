# Removes what `cmake --install` put under a prefix. Run by the `uninstall`
# target, or by hand:
#   cmake -DBUILD_DIR=build -DPREFIX=/usr/local -P cmake/Uninstall.cmake
# (DESTDIR in the environment is honoured, as by the install.)
#
# The list of files comes from installing the build tree into a scratch root
# right now, not from install_manifest.txt: CPack rewrites that manifest with
# the package's /usr paths, and trusting it after `--target package` would
# remove files a system package owns.
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR OR NOT PREFIX)
    message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build> -DPREFIX=<prefix> -P Uninstall.cmake")
endif()
get_filename_component(BUILD_DIR "${BUILD_DIR}" ABSOLUTE)

set(scratch "${BUILD_DIR}/uninstall-scratch")
file(REMOVE_RECURSE "${scratch}")
set(destdir "$ENV{DESTDIR}")
set(ENV{DESTDIR} "${scratch}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET RESULT_VARIABLE failed)
set(ENV{DESTDIR} "${destdir}")
if(failed)
    message(FATAL_ERROR "could not list the installed files of ${BUILD_DIR}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${scratch}" "${scratch}/*")
file(REMOVE_RECURSE "${scratch}")
foreach(file IN LISTS installed)
    set(path "${destdir}/${file}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()
