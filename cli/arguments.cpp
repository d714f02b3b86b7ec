/*
 * Turns the argument list into one Request, reading the options before MODE in two passes.
 * ArgumentsLanguage scans them for a language and reports no errors; ParseArguments reads them
 * again, words its errors in the language it is given, and stops at the first error, --help or
 * --version. Both passes ask TakesValue which options carry a value, so they skip the same words.
 * The word after the options then selects help, a command whose own parser reads the rest, or a
 * calculation mode with exactly two texts.
 */
#include "cli/arguments.h"

#include "calc/language.h"
#include "cli/usage.h"

#include <optional>
#include <vector>

namespace ostrevo::cli {

namespace {

std::optional<TCalcType> ModeByName(std::string_view name) {
    if (name == "vout") {
        return ctOutputVoltage;
    }
    if (name == "r1") {
        return ctR1Res;
    }
    if (name == "r2") {
        return ctR2Res;
    }
    return std::nullopt;
}

// What may stand where MODE does, for the message that names a wrong one.
std::vector<std::string_view> ModeNames() {
    // Written out a second time: a mode added to ModeByName must be added here too, or the message
    // for a wrong name will not offer it.
    std::vector<std::string_view> names{"vout", "r1", "r2"};
    for (const Command& command : Commands) {
        names.push_back(command.name);
    }
    return names;
}

std::vector<std::string_view> CommandNames() {
    std::vector<std::string_view> names;
    for (const Command& command : Commands) {
        names.push_back(command.name);
    }
    return names;
}

// help [COMMAND], as git and cargo take it.
Request ReadHelp(std::span<const std::string_view> args, TLanguage language) {
    if (args.empty()) {
        return HelpRequest{};
    }
    // The count is tested before the name, so "help foo bar" is answered with the count 2, not
    // with foo being unknown.
    if (args.size() > 1) {
        return UsageError{ExpandText(Text(tkHelpTakesOneCommand, language),
                                     {{"count", std::to_string(args.size())}})};
    }
    const Command* command = FindCommand(args.front());
    if (command == nullptr) {
        return UsageError{ExpandText(Text(tkUnknownCommand, language),
                                     {{"command", Quoted(args.front())},
                                      {"choices", ChoiceList(CommandNames(), language)}})};
    }
    // The pointer leads into the static Commands table, so it stays valid however long the request
    // is kept.
    return HelpRequest{command};
}

// The options before MODE that take a value.
bool TakesValue(std::string_view name) {
    // An option added here also needs its own branch in ParseArguments, where a value that is not
    // --language's is read as the decimal separator.
    return name == "--decimal-separator" || name == "--language";
}

} // namespace

TLanguage ArgumentsLanguage(std::span<const std::string_view> args, TLanguage defaultLanguage) {
    TLanguage language = defaultLanguage;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--" || !IsOption(arg)) {
            break;
        }
        // Neither takes a value, and TakesValue would end the search at them; going on lets a
        // --language after --help still count.
        if (arg == "--help" || arg == "--version") {
            continue;
        }
        const std::string_view name = OptionName(arg);
        if (!TakesValue(name)) {
            break; // an unknown option: what follows is not read either
        }
        std::string_view value;
        // Cut at the first '=', so "--language=L" gives L; in the form "--language L" the index
        // moves on too, so that L is not examined as an option itself.
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (index + 1 < args.size()) {
            value = args[++index];
        } else {
            break;
        }
        if (name == "--language") {
            // An unknown code leaves the language found so far in place; refusing it is left to
            // ParseArguments.
            language = LanguageByCode(value).value_or(language);
        }
    }
    return language;
}

Request ParseArguments(std::span<const std::string_view> args, char defaultSeparator,
                       TLanguage language) {
    char separator = defaultSeparator;
    std::size_t index = 0;
    for (; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--") {
            // Step past "--" so that index stands on MODE, as it does when the loop ends at a
            // plain word.
            ++index;
            break;
        }
        if (!IsOption(arg)) {
            break;
        }
        const std::string_view name = OptionName(arg);
        // Returned at once: "--help --foo" gives the help, while "--foo --help" has already failed
        // at --foo.
        if (arg == "--help") {
            return HelpRequest{};
        }
        if (arg == "--version") {
            return VersionRequest{};
        }
        if (!TakesValue(name)) {
            return UsageError{
                ExpandText(Text(tkUnknownOption, language), {{"option", Quoted(arg)}})};
        }
        const auto value = TakeOptionValue(args, index, language);
        if (const auto* error = std::get_if<UsageError>(&value)) {
            return *error;
        }
        if (name == "--language") {
            // ArgumentsLanguage has taken a known code; an unknown one is refused here.
            const std::string_view code = std::get<std::string_view>(value);
            if (!LanguageByCode(code)) {
                return UsageError{
                    ExpandText(Text(tkLanguageTakes, language),
                               {{"choices", LanguageChoices(language)}, {"value", Quoted(code)}})};
            }
            // The code is only checked; the requests carry the language passed in.
            continue;
        }
        const auto read = ReadDecimalSeparator(std::get<std::string_view>(value), language);
        if (const auto* error = std::get_if<UsageError>(&read)) {
            return *error;
        }
        separator = std::get<char>(read);
    }

    // Must come before args[index] is read. It catches an empty command line, one of options only,
    // and a closing "--", which leaves index at the size.
    if (index == args.size()) {
        return UsageError{std::string(Text(tkNoMode, language))};
    }
    const std::string_view modeName = args[index];
    const std::span<const std::string_view> rest = args.subspan(index + 1);
    if (modeName == "help") {
        return ReadHelp(rest, language);
    }
    if (const Command* command = FindCommand(modeName)) {
        // Looked for before the command's parser runs, so "pair --r1 --help" prints the help
        // rather than taking --help as the value of --r1.
        for (const std::string_view arg : rest) {
            if (arg == "--") {
                break;
            }
            if (arg == "--help") {
                return HelpRequest{command};
            }
        }
        // Each parser returns a variant of its own; whichever alternative it holds is moved into
        // Request, so all of them must be alternatives of Request as well.
        const auto request = [](auto&& parse) {
            return std::visit([](auto&& r) -> Request { return std::move(r); }, std::move(parse));
        };
        if (modeName == "regulators") {
            return request(ParseRegulatorsArguments(rest, separator, language));
        }
        if (modeName == "yield") {
            return request(ParseYieldArguments(rest, separator, language));
        }
        if (modeName == "check") {
            return request(ParseCheckArguments(rest, separator, language));
        }
        if (modeName == "pair") {
            return request(ParsePairArguments(rest, separator, language));
        }
        // Reached by a command that has no branch above, which is nearest alone; a new entry in
        // Commands needs its own branch before this line.
        return request(ParseNearestArguments(rest, separator, language));
    }
    const std::optional<TCalcType> mode = ModeByName(modeName);
    if (!mode) {
        return UsageError{ExpandText(
            Text(tkUnknownMode, language),
            {{"mode", Quoted(modeName)}, {"choices", ChoiceList(ModeNames(), language)}})};
    }
    if (rest.size() != 2) {
        return UsageError{ExpandText(Text(tkModeTakesTwoTexts, language),
                                     {{"mode", modeName}, {"count", std::to_string(rest.size())}})};
    }
    // The texts are views into the caller's arguments, which must outlive the request.
    return CalcRequest{*mode, rest[0], rest[1], separator, language};
}

} // namespace ostrevo::cli
