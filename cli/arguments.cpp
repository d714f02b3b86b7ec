#include "cli/arguments.h"

#include "calc/language.h"

#include <optional>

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

} // namespace

Request ParseArguments(std::span<const std::string_view> args, char defaultSeparator,
                       TLanguage defaultLanguage) {
    char separator = defaultSeparator;
    TLanguage language = defaultLanguage;
    std::size_t index = 0;
    for (; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--") {
            ++index;
            break;
        }
        if (!IsOption(arg)) {
            break;
        }
        const std::string_view name = OptionName(arg);
        if (arg == "--help") {
            return HelpRequest{};
        }
        if (arg == "--version") {
            return VersionRequest{};
        }
        if (name != "--decimal-separator" && name != "--language") {
            return UsageError{"unknown option " + Quoted(arg)};
        }
        const auto value = TakeOptionValue(args, index);
        if (const auto* error = std::get_if<UsageError>(&value)) {
            return *error;
        }
        if (name == "--language") {
            const std::string_view code = std::get<std::string_view>(value);
            const std::optional<TLanguage> chosen = LanguageByCode(code);
            if (!chosen) {
                return UsageError{"--language takes " + LanguageChoices() + ", not " +
                                  Quoted(code)};
            }
            language = *chosen;
            continue;
        }
        const auto read = ReadDecimalSeparator(std::get<std::string_view>(value));
        if (const auto* error = std::get_if<UsageError>(&read)) {
            return *error;
        }
        separator = std::get<char>(read);
    }

    if (index == args.size()) {
        return UsageError{"no mode given"};
    }
    const std::string_view modeName = args[index];
    if (modeName == "pair" || modeName == "nearest") {
        const std::span<const std::string_view> rest = args.subspan(index + 1);
        for (const std::string_view arg : rest) {
            if (arg == "--") {
                break;
            }
            if (arg == "--help") {
                return HelpRequest{};
            }
        }
        if (modeName == "pair") {
            return std::visit([](auto&& r) -> Request { return std::move(r); },
                              ParsePairArguments(rest, separator, language));
        }
        return std::visit([](auto&& r) -> Request { return std::move(r); },
                          ParseNearestArguments(rest, separator, language));
    }
    const std::optional<TCalcType> mode = ModeByName(modeName);
    if (!mode) {
        return UsageError{"unknown mode " + Quoted(modeName) + " (vout, r1, r2, pair or nearest)"};
    }
    const std::span<const std::string_view> texts = args.subspan(index + 1);
    if (texts.size() != 2) {
        return UsageError{"mode " + std::string(modeName) + " takes two texts, " +
                          std::to_string(texts.size()) + " given"};
    }
    return CalcRequest{*mode, texts[0], texts[1], separator, language};
}

} // namespace ostrevo::cli
