# The Windows packages, made in the cross build's folder by one target:
#   cmake --build build-mingw --target windows-packages
#   → ostrevo-<version>-x64.msi              the installer (wixl, res/windows/ostrevo.wxs)
#   → ostrevo-<version>-windows-x64.zip      the portable zip
# Both ship the same stripped programs with the licence; the zip adds a short
# readme. Names and numbers come from the identity in the top-level
# CMakeLists.txt.
if(NOT WIN32 OR NOT TARGET cli)
    return()
endif()

# The window program exists once win/ is built; until then the packages hold
# ostrevo-calc alone.
set(ostrevo_package_targets cli)
if(TARGET ostrevo_win)
    list(PREPEND ostrevo_package_targets ostrevo_win)
endif()

set(OSTREVO_PACKAGE_BASENAME "ostrevo-${PROJECT_VERSION}-windows-x64")
set(OSTREVO_PACKAGE_STAGE "${PROJECT_BINARY_DIR}/packages/${OSTREVO_PACKAGE_BASENAME}")
set(OSTREVO_MSI "${PROJECT_BINARY_DIR}/ostrevo-${PROJECT_VERSION}-x64.msi")
set(OSTREVO_ZIP "${PROJECT_BINARY_DIR}/${OSTREVO_PACKAGE_BASENAME}.zip")

# The upgrade code names the product for good: a later MSI with the same code
# replaces this one. Never change it.
set(OSTREVO_MSI_UPGRADE_CODE "4BDF6850-9606-444E-804D-23658DEB1E0B")
# Each version is a product of its own (a major upgrade); deriving its code
# from the version keeps a rebuild of one version the same product.
string(UUID OSTREVO_MSI_PRODUCT_CODE NAMESPACE "${OSTREVO_MSI_UPGRADE_CODE}"
    NAME "${PROJECT_NAME} ${PROJECT_VERSION}" TYPE SHA1 UPPER)
if(TARGET ostrevo_win)
    set(OSTREVO_MSI_WINDOW_PROGRAM yes)
else()
    set(OSTREVO_MSI_WINDOW_PROGRAM no)
endif()
set(OSTREVO_MSI_INCLUDE_DIR "${PROJECT_BINARY_DIR}/packages/wxi")
configure_file("${PROJECT_SOURCE_DIR}/res/windows/package.wxi.in"
    "${OSTREVO_MSI_INCLUDE_DIR}/package.wxi" @ONLY)

# Text files with Windows line ends, for Notepad.
set(ostrevo_package_files "${OSTREVO_PACKAGE_STAGE}/LICENSE.txt" "${OSTREVO_PACKAGE_STAGE}/README.txt")
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${OSTREVO_PACKAGE_STAGE}/LICENSE.txt"
    @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/res/windows/README.txt.in" "${OSTREVO_PACKAGE_STAGE}/README.txt"
    @ONLY NEWLINE_STYLE CRLF)

# The programs without their symbol tables (the version record and the
# manifest are resources and stay).
set(ostrevo_package_programs)
foreach(target IN LISTS ostrevo_package_targets)
    get_target_property(name ${target} OUTPUT_NAME)
    set(staged "${OSTREVO_PACKAGE_STAGE}/${name}.exe")
    add_custom_command(OUTPUT "${staged}"
        COMMAND "${CMAKE_STRIP}" -o "${staged}" "$<TARGET_FILE:${target}>"
        DEPENDS ${target}
        COMMENT "Stripping ${name}.exe for the packages"
        VERBATIM)
    list(APPEND ostrevo_package_programs "${staged}")
endforeach()

find_program(OSTREVO_WIXL wixl)
set(ostrevo_packages "${OSTREVO_ZIP}")
if(OSTREVO_WIXL)
    add_custom_command(OUTPUT "${OSTREVO_MSI}"
        COMMAND "${CMAKE_COMMAND}" -E chdir "${PROJECT_BINARY_DIR}/packages"
                "${OSTREVO_WIXL}" --arch x64 --includedir "${OSTREVO_MSI_INCLUDE_DIR}"
                        --output "${OSTREVO_MSI}" "${PROJECT_SOURCE_DIR}/res/windows/ostrevo.wxs"
        DEPENDS "${PROJECT_SOURCE_DIR}/res/windows/ostrevo.wxs"
                "${OSTREVO_MSI_INCLUDE_DIR}/package.wxi" "${PROJECT_SOURCE_DIR}/res/ostrevo.ico"
                ${ostrevo_package_programs} ${ostrevo_package_files}
        COMMENT "Building the installer ostrevo-${PROJECT_VERSION}-x64.msi"
        VERBATIM)
    list(PREPEND ostrevo_packages "${OSTREVO_MSI}")
else()
    message(WARNING "wixl (Debian package wixl) is missing: windows-packages makes the zip only")
endif()

# One folder inside the zip, so unpacking it never scatters files; the time
# stamps are the release date, so the same sources give the same zip.
set(ostrevo_zip_members)
foreach(file IN LISTS ostrevo_package_programs ostrevo_package_files)
    get_filename_component(name "${file}" NAME)
    list(APPEND ostrevo_zip_members "${OSTREVO_PACKAGE_BASENAME}/${name}")
endforeach()
add_custom_command(OUTPUT "${OSTREVO_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${OSTREVO_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${PROJECT_BINARY_DIR}/packages"
            "${CMAKE_COMMAND}" -E tar cf "${OSTREVO_ZIP}" --format=zip
            "--mtime=${OSTREVO_RELEASE_DATE} 00:00:00 UTC" -- ${ostrevo_zip_members}
    DEPENDS ${ostrevo_package_programs} ${ostrevo_package_files}
    COMMENT "Building the portable ${OSTREVO_PACKAGE_BASENAME}.zip"
    VERBATIM)

add_custom_target(windows-packages DEPENDS ${ostrevo_packages})

if(BUILD_TESTING)
    add_subdirectory("${PROJECT_SOURCE_DIR}/tests/winpackaging"
        "${PROJECT_BINARY_DIR}/tests/winpackaging")
endif()
