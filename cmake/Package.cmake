# `cmake --build build --target package` makes the Debian package in the
# build tree (build/ostrevo_<version>-<release>_<arch>.deb); elsewhere CPack
# falls back to an archive of the installed tree.
set(OSTREVO_MAINTAINER "${OSTREVO_PUBLISHER} <ostrevo@users.noreply.github.com>")

set(CPACK_PACKAGE_NAME ostrevo)
set(CPACK_PACKAGE_VENDOR "${OSTREVO_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${OSTREVO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor calculator for adjustable voltage regulators")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "\\\\.user$")

if(TARGET app)
    set(ostrevo_deb_window_text
        "Ostrevo calculates the two resistors that set the output voltage of an\n"
        "adjustable three-terminal regulator, Vout = 1.25 * (1 + R2/R1). Given R1\n"
        "and R2 it reports the output voltage; given a wanted voltage and one\n"
        "resistor it reports the other, both exact and as the nearest value of the\n"
        "E24 standard series. The window speaks Russian.\n"
        "\n")
else()
    set(ostrevo_deb_window_text "")
endif()
# CPack puts the summary on the Description line; this is the extended part.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    ${ostrevo_deb_window_text}
    "The command ostrevo-calc runs the same calculation from scripts, with\n"
    "exit codes and plain output, and searches the E6 to E192 series for the\n"
    "resistor pair that comes closest to a wanted voltage, including the\n"
    "adjustment-pin current and the worst case from the resistor tolerance.")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

find_program(OSTREVO_DPKG_DEB dpkg-deb)
if(UNIX AND NOT APPLE AND OSTREVO_DPKG_DEB)
    set(CPACK_GENERATOR DEB)

    # The copyright file in Debian's machine-readable form, its licence text
    # taken from LICENSE so the two never drift apart.
    file(READ "${PROJECT_SOURCE_DIR}/LICENSE" ostrevo_license)
    string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" ostrevo_license "${ostrevo_license}")
    string(REGEX REPLACE "\n+$" "" ostrevo_license "${ostrevo_license}")
    string(REPLACE "\n\n" "\n.\n" ostrevo_license "${ostrevo_license}")
    string(REPLACE "\n" "\n " ostrevo_license "${ostrevo_license}")
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/debian/copyright" CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${OSTREVO_MAINTAINER}
Source: ${CPACK_PACKAGE_HOMEPAGE_URL}

Files: *
Copyright: ${OSTREVO_COPYRIGHT_YEAR} ${OSTREVO_PUBLISHER}
License: Expat
 ${ostrevo_license}
")

    # The changelog is a history written by hand, so a new version needs a new
    # entry there: its top entry must name the version set in CMakeLists.txt.
    file(STRINGS "${PROJECT_SOURCE_DIR}/res/debian/changelog" ostrevo_changelog_top LIMIT_COUNT 1)
    string(FIND "${ostrevo_changelog_top}" "${CPACK_PACKAGE_NAME} (${PROJECT_VERSION}-" ostrevo_at)
    if(NOT ostrevo_at EQUAL 0)
        message(FATAL_ERROR "res/debian/changelog: the top entry is not version ${PROJECT_VERSION}; "
                            "add an entry for it")
    endif()

    # Debian wants its changelog gzip-compressed without a time stamp.
    set(ostrevo_changelog "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz")
    add_custom_command(OUTPUT "${ostrevo_changelog}"
        COMMAND "${OSTREVO_GZIP}" -9 -n -c "${PROJECT_SOURCE_DIR}/res/debian/changelog"
                > "${ostrevo_changelog}"
        DEPENDS "${PROJECT_SOURCE_DIR}/res/debian/changelog"
        COMMENT "Compressing the Debian changelog"
        VERBATIM)
    add_custom_target(debian_changelog ALL DEPENDS "${ostrevo_changelog}")

    # Only the package carries these; a plain `cmake --install` leaves them out.
    install(FILES "${PROJECT_BINARY_DIR}/debian/copyright" "${ostrevo_changelog}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}"
        COMPONENT debian EXCLUDE_FROM_ALL)
    # Lintian's overrides, each with the reason it does not apply here.
    install(FILES "${PROJECT_SOURCE_DIR}/res/debian/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME "${CPACK_PACKAGE_NAME}"
        COMPONENT debian EXCLUDE_FROM_ALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
elseif(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()

include(CPack)
