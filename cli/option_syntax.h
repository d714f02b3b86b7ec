#pragma once

#include "calc/texts.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::cli {

// An argument is an option when it starts with "--" and is longer than that,
// so "-5" stays a value; a lone "--" ends the options.
bool IsOption(std::string_view arg);

// The wrong usage of the command line; the reason is one line, no newline.
struct UsageError {
    std::string reason;
};

// The value of the option at args[index], written as "--name=VALUE" or as
// "--name VALUE"; index is left on the last argument consumed. The error
// speaks the language.
std::variant<std::string_view, UsageError> TakeOptionValue(std::span<const std::string_view> args,
                                                           std::size_t& index, TLanguage language);

// "--name" of "--name=VALUE".
std::string_view OptionName(std::string_view arg);

// Quotes an argument for a message as every face quotes what a user typed
// (present/quoted_text.h).
std::string Quoted(std::string_view arg);

// The value of --decimal-separator, which every subcommand takes alike: ','
// or '.', anything else a usage error in the language.
std::variant<char, UsageError> ReadDecimalSeparator(std::string_view value, TLanguage language);

} // namespace ostrevo::cli
