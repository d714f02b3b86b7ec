# The build's check of the translations, run on broken copies of po/en.po:
# each CASE breaks the file one way and expects the generator (or, for a
# msgid that no longer matches the Russian text, the compiler) to refuse it
# with a message that names the problem. CASE=intact expects both to pass.
# Variables: SOURCE_DIR, WORK_DIR, CASE, CXX.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE_DIR}/po/en.po" po)

# Replaces exactly one occurrence of `from`, so a case cannot silently miss.
function(edit from to)
    string(FIND "${po}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${CASE}: po/en.po no longer holds: ${from}")
    endif()
    string(REPLACE "${from}" "${to}" changed "${po}")
    set(po "${changed}" PARENT_SCOPE)
endfunction()

set(credit "msgctxt \"tkCredit\"\nmsgid \"© Разработчики Ostrevo\"\nmsgstr \"© Ostrevo developers\"\n")
set(stage generator)
if(CASE STREQUAL "intact")
    set(expected "")
elseif(CASE STREQUAL "missing_entry")
    edit("${credit}" "")
    set(expected "po/en.po: tkCredit has no translation")
elseif(CASE STREQUAL "empty_msgstr")
    edit("msgstr \"© Ostrevo developers\"" "msgstr \"\"")
    set(expected "tkCredit has no translation \\(its msgstr is empty\\)")
elseif(CASE STREQUAL "fuzzy")
    edit("${credit}" "#, fuzzy\n${credit}")
    set(expected "tkCredit has no translation \\(it is marked fuzzy\\)")
elseif(CASE STREQUAL "unknown_key")
    edit("msgctxt \"tkCredit\"" "msgctxt \"tkCredits\"")
    set(expected "msgctxt \"tkCredits\" is no key of calc/texts.h")
elseif(CASE STREQUAL "twice")
    edit("${credit}" "${credit}\n${credit}")
    set(expected "tkCredit is translated twice")
elseif(CASE STREQUAL "placeholder_renamed")
    edit("msgstr \"{product} version of \"" "msgstr \"{name} version of \"")
    set(expected "tkVersionLine: the translation's placeholders \\({name}\\) differ from its msgid's \\({product}\\)")
elseif(CASE STREQUAL "placeholder_dropped")
    edit("msgstr \"Developer's site: {site}\"" "msgstr \"Developer's site\"")
    set(expected "tkSiteLink: the translation's placeholders \\(none\\) differ from its msgid's \\({site}\\)")
elseif(CASE STREQUAL "placeholder_added")
    edit("msgstr \"Calculate\"" "msgstr \"Calculate {site}\"")
    set(expected "tkCalcButton: the translation's placeholders \\({site}\\) differ from its msgid's \\(none\\)")
elseif(CASE STREQUAL "stale_msgid")
    edit("msgid \"Рассчитать\"" "msgid \"Вычислить\"")
    set(stage compiler)
    set(expected "the msgid of tkCalcButton is not its")
elseif(CASE STREQUAL "stale_command_line_msgid")
    # The command line's own texts have a catalog of their own, held alike.
    edit("msgid \"Примеры:\"" "msgid \"Образцы:\"")
    set(stage compiler)
    set(expected "the msgid of tkHelpExamplesHeading is not its")
elseif(CASE STREQUAL "command_line_missing_entry")
    edit("msgctxt \"tkHelpExamplesHeading\"\nmsgid \"Примеры:\"\nmsgstr \"Examples:\"\n" "")
    set(expected "po/en.po: tkHelpExamplesHeading has no translation")
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()

set(dir "${WORK_DIR}/${CASE}")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}/po")
file(WRITE "${dir}/po/en.po" "${po}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${SOURCE_DIR}" "-DPO_DIR=${dir}/po" -DLANGUAGES=en
        "-DOUTPUT=${dir}/texts_translations.cpp" -P "${SOURCE_DIR}/cmake/TextCatalogs.cmake"
    RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(stage STREQUAL "generator" AND expected)
    if(status EQUAL 0)
        message(FATAL_ERROR "${CASE}: the generator accepted the broken file")
    endif()
    if(NOT output MATCHES "${expected}")
        message(FATAL_ERROR "${CASE}: the generator refused, but not with '${expected}':\n${output}")
    endif()
    return()
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CASE}: the generator refused the file:\n${output}")
endif()

# The generated catalogs must compile against the Russian source, or not.
execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only "-I${SOURCE_DIR}" "${dir}/texts_translations.cpp"
    RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_VARIABLE output)
execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only "-I${SOURCE_DIR}" "${dir}/command_line_translations.cpp"
    RESULT_VARIABLE command_line_status ERROR_VARIABLE command_line_output
    OUTPUT_VARIABLE command_line_output)
if(status EQUAL 0 AND NOT command_line_status EQUAL 0)
    set(status ${command_line_status})
    set(output "${command_line_output}")
endif()
if(NOT expected)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CASE}: the generated catalog does not compile:\n${output}")
    endif()
elseif(status EQUAL 0)
    message(FATAL_ERROR "${CASE}: the compiler accepted a translation of another Russian text")
elseif(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${CASE}: the compiler refused, but not with '${expected}':\n${output}")
endif()
