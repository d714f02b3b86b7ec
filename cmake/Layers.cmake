# The layers: the core libraries and the identity header are plain C++; the
# front ends (ui, app, cli, and the Windows window) build on them, never the
# other way round. Within the core each library stands on the ones below it:
# exact (the exact integers), calc, series, design (the engine), present
# (how its answers read), forms (the windows' models and controller).
# Between the core and the front ends, Windows builds have winsys: the
# system code both Windows programs use, which may use the core but no
# front end, and which the core may not use.
# Three rules make a crossing a build error:
# - a core library is compiled with an include root of its own that holds
#   only the core folders it may use, so including a front end's header
#   ("ui/...", "cli/...") or a higher core folder's ("forms/..." from design)
#   fails, and with no Qt include path, so including a Qt header fails;
# - at configure time, a core library that links (directly or through another
#   target) a Qt target, a front end or a platform library stops the
#   configuration;
# - so does a platform library that links a Qt target or a front end.

set(OSTREVO_FRONT_ENDS ui app app_core instance cli res ostrevo_win ostrevo_web ostrevo_probe)
set(OSTREVO_PLATFORM_LIBRARIES winsys)

# Declares a core library, after its folder is added, with the core folders
# it may include (its own among them): it is compiled with an include root
# that links those folders and nothing else, while whoever links it includes
# its headers by module path ("calc/errors.h") from the tree; a core library
# that links another keeps its own root, not the tree's, which would let it
# reach the front ends' headers.
function(ostrevo_core_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS")
    set(root "${PROJECT_BINARY_DIR}/core_include/${target}")
    file(MAKE_DIRECTORY "${root}")
    foreach(folder IN LISTS arg_FOLDERS)
        if(NOT EXISTS "${root}/${folder}")
            file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
        endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY OSTREVO_CORE_ROOT "${root}")
    set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES "${root}")
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
        "$<IF:$<BOOL:$<TARGET_PROPERTY:OSTREVO_CORE_ROOT>>,$<TARGET_PROPERTY:OSTREVO_CORE_ROOT>,${PROJECT_SOURCE_DIR}>")
    set_property(GLOBAL APPEND PROPERTY OSTREVO_CORE_TARGETS ${target})
endfunction()

# Every target a target links, through the whole graph.
function(ostrevo_linked_targets target out)
    set(seen "${${out}}")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(TARGET ${link} AND NOT link IN_LIST seen)
                get_target_property(aliased ${link} ALIASED_TARGET)
                if(aliased)
                    set(link ${aliased})
                endif()
                list(APPEND seen ${link})
                ostrevo_linked_targets(${link} seen)
            elseif(NOT TARGET ${link})
                list(APPEND seen ${link})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES seen)
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Called once every folder is added.
function(ostrevo_check_layers)
    get_property(core GLOBAL PROPERTY OSTREVO_CORE_TARGETS)
    foreach(target IN LISTS core)
        set(linked)
        ostrevo_linked_targets(${target} linked)
        foreach(link IN LISTS linked)
            if(link MATCHES "^Qt[0-9]*::" OR link IN_LIST OSTREVO_FRONT_ENDS OR
               link IN_LIST OSTREVO_PLATFORM_LIBRARIES)
                message(FATAL_ERROR "The core library '${target}' links '${link}': the core "
                                    "stays free of Qt, of the front ends and of the platform "
                                    "libraries (cmake/Layers.cmake)")
            endif()
        endforeach()
    endforeach()
    foreach(target IN LISTS OSTREVO_PLATFORM_LIBRARIES)
        if(NOT TARGET ${target})
            continue() # winsys exists in Windows builds only
        endif()
        set(linked)
        ostrevo_linked_targets(${target} linked)
        foreach(link IN LISTS linked)
            if(link MATCHES "^Qt[0-9]*::" OR link IN_LIST OSTREVO_FRONT_ENDS)
                message(FATAL_ERROR "The platform library '${target}' links '${link}': what both "
                                    "Windows programs share belongs to neither (cmake/Layers.cmake)")
            endif()
        endforeach()
    endforeach()
endfunction()
