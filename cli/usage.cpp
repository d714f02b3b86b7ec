/*
 * Builds the texts the program prints about itself, from the catalog's entries in the requested
 * language. The functions return strings and leave the printing to their callers. Longer helps are
 * put together from blocks, with PrintedText fixing the line breaks and ExpandText filling in the
 * placeholders.
 */
#include "cli/usage.h"

namespace ostrevo::cli {

namespace {

// Replaces byte for byte, so a "\r\n" in the catalog would come out as two line breaks.
std::string WithTerminalBreaks(std::string_view catalogText) {
    std::string text(catalogText);
    for (char& ch : text) {
        if (ch == '\r') {
            ch = '\n';
        }
    }
    return text;
}

} // namespace

std::string PrintedText(TTextKey key, TLanguage language) {
    return WithTerminalBreaks(Text(key, language));
}

std::string PrintedText(TCommandLineTextKey key, TLanguage language) {
    return WithTerminalBreaks(Text(key, language));
}

std::string UsageSynopsis(TLanguage language) {
    return PrintedText(tkUsageSynopsis, language) + '\n';
}

// Takes the text without converting its breaks, so the catalog's entry has to be a single line.
std::string HelpHint(TLanguage language) {
    return ExpandText(Text(tkHelpHint, language), {{"program", ProgramName}}) + '\n';
}

std::string HelpText(TLanguage language) {
    // Blocks parted by a blank line; a command is one line of the list, so
    // the text stays a screen long however many there are.
    std::string help = UsageSynopsis(language);
    for (const TCommandLineTextKey block : {tkHelpIntro, tkHelpModes}) {
        help += '\n' + PrintedText(block, language) + '\n';
    }
    help += '\n' + PrintedText(tkHelpCommandsHeading, language) + '\n';
    for (const Command& command : Commands) {
        help += "  " + PrintedText(command.summary, language) + '\n';
    }
    help += '\n' + PrintedText(tkHelpOptions, language) + '\n';
    help += '\n' +
            ExpandText(PrintedText(tkHelpCommandHint, language), {{"program", ProgramName}}) + '\n';
    help += '\n' + PrintedText(tkHelpExitStatus, language) + '\n';
    return help;
}

std::string CommandHelpText(const Command& command, TLanguage language) {
    std::string help;
    for (const TCommandLineTextKey block : command.help) {
        // The first block starts the text directly; each later one gets a blank line before it.
        help += (help.empty() ? "" : "\n") + PrintedText(block, language) + '\n';
    }
    help += '\n' + PrintedText(tkHelpExamplesHeading, language) + '\n';
    // Appended as it stands in the command, with no newline added, so the examples must end with
    // their own.
    help += command.examples;
    return help;
}

// No names give an empty text and a single name stands alone. From two on, the catalog's phrase
// joins the last one: for vout, r1, r2 it gets "vout, r1" as list and "r2" as last.
std::string ChoiceList(std::span<const std::string_view> names, TLanguage language) {
    if (names.size() < 2) {
        return names.empty() ? std::string() : std::string(names.front());
    }
    std::string list;
    for (const std::string_view name : names.first(names.size() - 1)) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return ExpandText(Text(tkChoiceList, language), {{"list", list}, {"last", names.back()}});
}

} // namespace ostrevo::cli
