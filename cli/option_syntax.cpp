/*
 * Takes one command-line argument apart. The caller asks IsOption first, then OptionName, then
 * TakeOptionValue, which may move the caller's index.
 */
#include "cli/option_syntax.h"

#include "present/quoted_text.h"

namespace ostrevo::cli {

bool IsOption(std::string_view arg) {
    return arg.size() > 2 && arg.starts_with("--");
}

std::string_view OptionName(std::string_view arg) {
    // Without '=' find gives npos, and substr then returns the whole argument.
    return arg.substr(0, arg.find('='));
}

std::variant<std::string_view, UsageError> TakeOptionValue(std::span<const std::string_view> args,
                                                           std::size_t& index, TLanguage language) {
    const std::string_view arg = args[index];
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        // An empty value passes: "--name=" gives an empty view, not an error.
        return arg.substr(equals + 1);
    }
    if (index + 1 >= args.size()) {
        return UsageError{ExpandText(Text(tkOptionNeedsValue, language), {{"option", arg}})};
    }
    ++index;
    return args[index];
}

std::string Quoted(std::string_view arg) {
    return design::QuotedText(arg);
}

std::variant<char, UsageError> ReadDecimalSeparator(std::string_view value, TLanguage language) {
    if (value != "," && value != ".") {
        return UsageError{ExpandText(Text(tkSeparatorTakes, language), {{"value", Quoted(value)}})};
    }
    // The test above leaves exactly one character.
    return value.front();
}

} // namespace ostrevo::cli
