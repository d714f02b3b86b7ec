# The translations: po/<code>.po, one a language, compiled into the programs
# as C++ constants, so nothing is looked for at run time.
#
#   ostrevo_text_catalogs(<target> <code>...)
#
# adds to <target> two generated sources that hold every listed language
# after the Russian source, in the order given (which is TLanguage's: English
# first): the faces' texts (TTextKey) and, in a file of its own, the command
# line's (TCommandLineTextKey), which only a program that asks for one links.
# Adding a language is its .po file and its code in that list.
#
# The same file runs as a script (cmake -P) at build time; it stops the build
# when a key of calc/texts.h has no translation (no entry, an empty msgstr or
# a fuzzy one), when an entry names no key or a key twice, or when a
# translation's {placeholders} differ from its msgid's. The compiler then
# holds every msgid to its Russian text in calc/texts_ru.h, so a translation
# of an older source text fails too.
#
# Within a .po, "\n" breaks a notice's line; the catalogs hold it as "\r", the
# line break of the program's message boxes.

if(NOT CMAKE_SCRIPT_MODE_FILE)
    function(ostrevo_text_catalogs target)
        set(output "${PROJECT_BINARY_DIR}/generated/calc/texts_translations.cpp")
        set(command_line_output "${PROJECT_BINARY_DIR}/generated/calc/command_line_translations.cpp")
        set(po_files "")
        foreach(code IN LISTS ARGN)
            list(APPEND po_files "${PROJECT_SOURCE_DIR}/po/${code}.po")
        endforeach()
        string(REPLACE ";" "," codes "${ARGN}")
        add_custom_command(OUTPUT "${output}" "${command_line_output}"
            COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                "-DLANGUAGES=${codes}" "-DOUTPUT=${output}"
                "-DCOMMAND_LINE_OUTPUT=${command_line_output}"
                -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
            DEPENDS ${po_files} "${PROJECT_SOURCE_DIR}/calc/texts.h"
                "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
            COMMENT "Compiling the translations (${codes})"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}" "${command_line_output}")
    endfunction()
    return()
endif()

# --- script mode: SOURCE_DIR, LANGUAGES (codes, comma-separated), OUTPUT,
# COMMAND_LINE_OUTPUT (default command_line_translations.cpp beside OUTPUT);
# PO_DIR (default SOURCE_DIR/po) lets a test point at other files.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED PO_DIR)
    set(PO_DIR "${SOURCE_DIR}/po")
endif()
if(NOT DEFINED COMMAND_LINE_OUTPUT)
    get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
    set(COMMAND_LINE_OUTPUT "${output_dir}/command_line_translations.cpp")
endif()
string(REPLACE "," ";" languages "${LANGUAGES}")
list(GET languages 0 first)
if(NOT first STREQUAL "en")
    message(FATAL_ERROR "the first translation must be English (TLanguage's lgEnglish), not '${first}'")
endif()

# The keys, in the order of TTextKey, and the command line's, in the order of
# TCommandLineTextKey; a .po file holds both.
file(READ "${SOURCE_DIR}/calc/texts.h" header)
string(REGEX REPLACE "//[^\n]*" "" header "${header}")
string(REGEX MATCH "enum TTextKey[^{]*{([^}]*)TextKeyCount" enum "${header}")
string(REGEX MATCHALL "tk[A-Za-z0-9_]+" face_keys "${CMAKE_MATCH_1}")
string(REGEX MATCH "enum TCommandLineTextKey[^{]*{([^}]*)CommandLineTextKeyCount" enum "${header}")
string(REGEX MATCHALL "tk[A-Za-z0-9_]+" command_line_keys "${CMAKE_MATCH_1}")
if(NOT face_keys OR NOT command_line_keys)
    message(FATAL_ERROR "calc/texts.h: no TTextKey or no TCommandLineTextKey keys found")
endif()
set(keys ${face_keys} ${command_line_keys})

set(errors "")
macro(po_error line text)
    list(APPEND errors "${po_name}:${line}: ${text}")
endmacro()

# Characters that CMake's lists would take apart stand in as markers while a
# file is read line by line.
macro(po_unmask var)
    string(REPLACE "<po-semicolon>" ";" ${var} "${${var}}")
    string(REPLACE "<po-open>" "[" ${var} "${${var}}")
    string(REPLACE "<po-close>" "]" ${var} "${${var}}")
endmacro()

# Ends the entry being read, if any, and keeps it by its msgctxt; a flag
# read before the entry began stays for it.
macro(po_finish)
    if(DEFINED entry_ctx AND NOT DEFINED entry_id)
        po_error(${entry_line} "msgctxt without a msgid")
    elseif(DEFINED entry_id)
        if(NOT DEFINED entry_ctx)
            if(NOT entry_id STREQUAL "")
                po_error(${entry_line} "an entry without msgctxt (the key in calc/texts.h)")
            endif()
        elseif(NOT entry_ctx IN_LIST keys)
            po_error(${entry_line} "msgctxt \"${entry_ctx}\" is no key of calc/texts.h")
        elseif(DEFINED "po_${entry_ctx}_line")
            po_error(${entry_line} "${entry_ctx} is translated twice (also on line ${po_${entry_ctx}_line})")
        else()
            set("po_${entry_ctx}_line" ${entry_line})
            set("po_${entry_ctx}_id" "${entry_id}")
            set("po_${entry_ctx}_str" "${entry_str}")
            set("po_${entry_ctx}_fuzzy" ${entry_fuzzy})
        endif()
    endif()
    if(DEFINED entry_ctx OR DEFINED entry_id)
        set(entry_fuzzy OFF)
    endif()
    unset(entry_ctx)
    unset(entry_id)
    unset(entry_str)
    unset(entry_field)
endmacro()

# "{name}" placeholders of a text, sorted.
function(po_placeholders text out)
    string(REGEX MATCHALL "{[A-Za-z0-9_]+}" found "${text}")
    list(SORT found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The C++ literal's contents for a .po string (whose escapes are C's).
function(po_to_cxx text out)
    string(REPLACE "\\\\" "<po-backslash>" text "${text}")
    string(REPLACE "\\n" "\\r" text "${text}")
    string(REPLACE "<po-backslash>" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(code_arrays "")
set(table "    {\"ru\", RussianTexts},\n")
set(command_line_arrays "")
set(command_line_table "    RussianCommandLineTexts,\n")
foreach(code IN LISTS languages)
    set(po_file "${PO_DIR}/${code}.po")
    file(RELATIVE_PATH po_name "${SOURCE_DIR}" "${po_file}")
    if(NOT EXISTS "${po_file}")
        list(APPEND errors "${po_name}: no such translation file")
        continue()
    endif()
    foreach(key IN LISTS keys)
        unset("po_${key}_line")
    endforeach()

    file(READ "${po_file}" content)
    string(REPLACE ";" "<po-semicolon>" content "${content}")
    string(REPLACE "[" "<po-open>" content "${content}")
    string(REPLACE "]" "<po-close>" content "${content}")
    string(REPLACE "\r" "" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(line_number 0)
    set(entry_fuzzy OFF)
    foreach(line IN LISTS lines)
        math(EXPR line_number "${line_number} + 1")
        if(line MATCHES "^[ \t]*$")
            po_finish()
        elseif(line MATCHES "^#~")
            po_finish() # an obsolete entry
        elseif(line MATCHES "^#")
            if(DEFINED entry_str)
                po_finish()
            endif()
            if(line MATCHES "^#,.*fuzzy")
                set(entry_fuzzy ON)
            endif()
        elseif(line MATCHES "^msgctxt \"(.*)\"$")
            po_finish()
            set(entry_ctx "${CMAKE_MATCH_1}")
            set(entry_line ${line_number})
            set(entry_field entry_ctx)
        elseif(line MATCHES "^msgid \"(.*)\"$")
            if(DEFINED entry_str OR DEFINED entry_id)
                po_finish()
            endif()
            if(NOT DEFINED entry_ctx)
                set(entry_line ${line_number})
            endif()
            set(entry_id "${CMAKE_MATCH_1}")
            set(entry_field entry_id)
        elseif(line MATCHES "^msgstr \"(.*)\"$")
            set(entry_str "${CMAKE_MATCH_1}")
            set(entry_field entry_str)
        elseif(line MATCHES "^(msgid_plural|msgstr\\[)")
            po_error(${line_number} "plural forms are not used by the program's texts")
        elseif(line MATCHES "^[ \t]*\"(.*)\"[ \t]*$" AND DEFINED entry_field)
            string(APPEND ${entry_field} "${CMAKE_MATCH_1}")
        else()
            po_unmask(line)
            po_error(${line_number} "cannot read this line: ${line}")
        endif()
    endforeach()
    po_finish()

    set(array "// ${po_name}\nconstexpr TTextArray Texts_${code} = [] {\n    TTextArray texts{};\n")
    set(checks "")
    string(CONCAT command_line_array "// ${po_name}\n"
           "constexpr TCommandLineTextArray CommandLineTexts_${code} = [] {\n"
           "    TCommandLineTextArray texts{};\n")
    set(command_line_checks "")
    foreach(key IN LISTS keys)
        if(key IN_LIST command_line_keys)
            set(into command_line_)
            set(russian RussianCommandLineTexts)
            set(russian_file command_line_texts_ru.h)
        else()
            set(into "")
            set(russian RussianTexts)
            set(russian_file texts_ru.h)
        endif()
        if(NOT DEFINED "po_${key}_line")
            list(APPEND errors "${po_name}: ${key} has no translation")
            continue()
        endif()
        set(line ${po_${key}_line})
        set(id "${po_${key}_id}")
        set(str "${po_${key}_str}")
        po_unmask(id)
        po_unmask(str)
        if(str STREQUAL "")
            po_error(${line} "${key} has no translation (its msgstr is empty)")
            continue()
        endif()
        if(po_${key}_fuzzy)
            po_error(${line} "${key} has no translation (it is marked fuzzy)")
            continue()
        endif()
        po_placeholders("${id}" wanted)
        po_placeholders("${str}" given)
        if(NOT wanted STREQUAL given)
            string(REPLACE ";" " " wanted "${wanted}")
            string(REPLACE ";" " " given "${given}")
            if(wanted STREQUAL "")
                set(wanted "none")
            endif()
            if(given STREQUAL "")
                set(given "none")
            endif()
            po_error(${line} "${key}: the translation's placeholders (${given}) differ from its msgid's (${wanted})")
        endif()
        po_to_cxx("${id}" id)
        po_to_cxx("${str}" str)
        string(APPEND ${into}array "    texts[${key}] = \"${str}\";\n")
        string(APPEND ${into}checks "static_assert(${russian}[${key}] == \"${id}\",\n"
                             "              \"${po_name}:${line}: the msgid of ${key} is not its \"\n"
                             "              \"Russian text in calc/${russian_file}: translate the new text\");\n")
    endforeach()
    string(APPEND array "    return texts;\n}();\n${checks}\n")
    string(APPEND code_arrays "${array}")
    string(APPEND table "    {\"${code}\", Texts_${code}},\n")
    string(APPEND command_line_array "    return texts;\n}();\n${command_line_checks}\n")
    string(APPEND command_line_arrays "${command_line_array}")
    string(APPEND command_line_table "    CommandLineTexts_${code},\n")
endforeach()

if(errors)
    list(LENGTH errors count)
    # One line each, as compilers report, so editors can jump to them.
    foreach(error IN LISTS errors)
        message(NOTICE "${error}")
    endforeach()
    message(FATAL_ERROR "${count} problem(s) with the translations")
endif()

list(LENGTH languages count)
math(EXPR count "${count} + 1")
set(text "// Generated by cmake/TextCatalogs.cmake from po/*.po: edit those, not this.
#include \"calc/texts_ru.h\"

namespace ostrevo {

namespace {

${code_arrays}constexpr std::array<TLanguageCatalog, ${count}> Catalogs = {{
${table}}};
static_assert(Catalogs[lgEnglish].code == \"en\");

} // namespace

const std::span<const TLanguageCatalog> LanguageCatalogs = Catalogs;

} // namespace ostrevo
")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

set(text "// Generated by cmake/TextCatalogs.cmake from po/*.po: edit those, not this.
#include \"calc/command_line_texts_ru.h\"

namespace ostrevo {

namespace {

${command_line_arrays}constexpr std::array<TCommandLineTextArray, ${count}> Catalogs = {{
${command_line_table}}};

} // namespace

const std::span<const TCommandLineTextArray> CommandLineCatalogs = Catalogs;

} // namespace ostrevo
")
file(WRITE "${COMMAND_LINE_OUTPUT}.new" "${text}")
file(COPY_FILE "${COMMAND_LINE_OUTPUT}.new" "${COMMAND_LINE_OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${COMMAND_LINE_OUTPUT}.new")
