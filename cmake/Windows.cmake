# Windows resources: the icon, the version record and the manifest, compiled
# into both executables (the window from res/ostrevo.rc, ostrevo-calc from
# res/ostrevo-calc.rc, which names its own file). The scripts include the
# generated identity header and find the icon and manifest beside themselves.
if(WIN32)
    enable_language(RC)
    foreach(target app cli)
        if(NOT TARGET ${target})
            continue()
        endif()
        if(target STREQUAL "cli")
            set(script "${PROJECT_SOURCE_DIR}/res/ostrevo-calc.rc")
        else()
            set(script "${PROJECT_SOURCE_DIR}/res/ostrevo.rc")
        endif()
        target_sources(${target} PRIVATE "${script}")
        target_include_directories(${target} PRIVATE
            "${PROJECT_SOURCE_DIR}/res" "${PROJECT_BINARY_DIR}/generated")
        if(MSVC)
            # The linker writes the manifest and merges this file into it.
            target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/res/ostrevo.manifest")
            target_compile_definitions(${target} PRIVATE OSTREVO_RC_NO_MANIFEST)
        endif()
    endforeach()
endif()

# The size of the Windows programs, each one self-contained .exe: every
# function and datum in a section of its own, so that the linker drops what
# nothing calls; what runs once per key press or per answer (the windows,
# the texts, the formats) compiled for size, the engine's search for speed.
if(MINGW)
    foreach(target float_chars calc series design present forms winsys)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
        endif()
    endforeach()
    foreach(target calc present forms winsys)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
        endif()
    endforeach()
    foreach(target series design)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O2>)
    endforeach()
    # The engine's readers of what is typed and of the files a user opens
    # (a regulator list, a parts bin) run once per key press or per file:
    # for size too, the search and the statistics staying fast.
    if(TARGET design)
        set(readers field_reader statistics_reader regulator_list_file s_expression
                    parts_bin bom_table kicad_schematic bin_value)
        list(TRANSFORM readers PREPEND "${PROJECT_SOURCE_DIR}/design/")
        list(TRANSFORM readers APPEND ".cpp")
        set_source_files_properties(${readers} TARGET_DIRECTORY design
            PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release>:-Os>)
    endif()
    # The core's own double <-> text conversions instead of libstdc++'s,
    # whose object brings some 200 KB of tables and variants along; they
    # give the same bytes (tests/calc/float_chars_test.cpp holds them to the
    # library's on Linux).
    target_compile_definitions(float_chars PUBLIC OSTREVO_FALLBACK_FLOAT_CHARS)
endif()
