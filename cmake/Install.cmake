# Where `cmake --install` puts Ostrevo: the programs, and on Linux the desktop
# entry, the icons, the AppStream record and the manual pages, laid out as the
# freedesktop.org and Debian conventions expect. Packaging lives beside it.
include(GNUInstallDirs)

set(OSTREVO_ICON_SIZES 16 32 48 64 128 256)


# Installed directories get 0755 whatever the umask of whoever builds, so a
# package built on a strict machine still installs readable folders.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# The core is a static library and Qt comes from the system, so the installed
# programs need no RPATH; CMake drops the build tree's RPATH on install.
if(TARGET app)
    install(TARGETS app RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(TARGET cli)
    install(TARGETS cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

if(UNIX AND NOT APPLE)
    # Manual pages are installed gzip-compressed (-n: no name or time stamp,
    # so the package is reproducible), as Debian policy asks.
    find_program(OSTREVO_GZIP gzip)
    set(ostrevo_man_pages)
    if(TARGET cli)
        list(APPEND ostrevo_man_pages ostrevo-calc.1)
    endif()
    if(TARGET app)
        list(APPEND ostrevo_man_pages ostrevo.1)
    endif()
    set(ostrevo_man_outputs)
    foreach(page IN LISTS ostrevo_man_pages)
        if(OSTREVO_GZIP)
            # The page as configured with the version (top-level CMakeLists.txt).
            set(out "${OSTREVO_MAN_DIR}/${page}.gz")
            add_custom_command(OUTPUT "${out}"
                COMMAND "${OSTREVO_GZIP}" -9 -n -c "${OSTREVO_MAN_DIR}/${page}" > "${out}"
                DEPENDS "${OSTREVO_MAN_DIR}/${page}" "${PROJECT_SOURCE_DIR}/res/${page}"
                COMMENT "Compressing the manual page ${page}"
                VERBATIM)
        else()
            set(out "${OSTREVO_MAN_DIR}/${page}")
        endif()
        list(APPEND ostrevo_man_outputs "${out}")
    endforeach()

    add_custom_target(man_pages ALL DEPENDS ${ostrevo_man_outputs})
    install(FILES ${ostrevo_man_outputs} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

    if(TARGET app)
        install(FILES "${OSTREVO_DESKTOP_ENTRY}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
        install(FILES "${OSTREVO_METAINFO}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
        foreach(size IN LISTS OSTREVO_ICON_SIZES)
            install(FILES "${PROJECT_SOURCE_DIR}/res/icons/ostrevo-${size}.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
                RENAME "${OSTREVO_APP_ID}.png")
        endforeach()
        install(FILES "${PROJECT_SOURCE_DIR}/res/icon.svg"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
            RENAME "${OSTREVO_APP_ID}.svg")
    endif()
endif()

# CMake has no uninstall of its own; this one removes exactly what the
# install rules above lay out under CMAKE_INSTALL_PREFIX (and DESTDIR).
add_custom_target(uninstall
    COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_INSTALL_PREFIX}
            -P "${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake"
    COMMENT "Removing the installed files of Ostrevo"
    VERBATIM)

include(Package)
