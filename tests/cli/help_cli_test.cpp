// The help as a user meets it: a screen for the program, a page for each
// command, in either language, on stdout with status 0. The commands and the
// options each accepts come from the parsers' own lists (cli/commands.h), so
// a command or an option added without its help fails here.
#include "cli/commands.h"
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ostrevo::cli::Command;
using ostrevo::cli::Commands;
using ostrevo::test::ProcessOptions;
using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

// A user of each language, as the environment says it; the locale need not be installed.
const ProcessOptions EnglishUser{{"LC_ALL=C"}, {}};
const ProcessOptions RussianUser{{"LANG=C", "LC_MESSAGES=ru_RU.UTF-8"}, {}};

struct Language {
    std::string code;
    const ProcessOptions& user;
    const ProcessOptions& otherUser;
};
const Language Languages[] = {{"en", EnglishUser, RussianUser}, {"ru", RussianUser, EnglishUser}};

ProcessResult Calc(const std::vector<std::string>& args, const ProcessOptions& options) {
    return RunProcess(OSTREVO_CALC_PATH, args, options);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Characters, not bytes: UTF-8 continuation bytes are 10xxxxxx.
std::ptrdiff_t Columns(std::string_view line) {
    return std::count_if(line.begin(), line.end(),
                         [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U; });
}

// Every option the text names, "--name" as a whole word: "--r1" is not named
// by "--r1-range", and a lone "--" is no option.
std::set<std::string> NamedOptions(std::string_view text) {
    constexpr std::string_view NameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-";
    std::set<std::string> names;
    for (std::size_t at = text.find("--"); at != std::string_view::npos;
         at = text.find("--", at + 2)) {
        if (at > 0 && NameCharacters.find(text[at - 1]) != std::string_view::npos) {
            continue;
        }
        const std::size_t end = std::min(text.find_first_not_of(NameCharacters, at), text.size());
        if (end - at > 2) {
            names.emplace(text.substr(at, end - at));
        }
        at = end - 2;
    }
    return names;
}

// What every help shares: stdout only, status 0, lines that fit an
// 80-column terminal, a line break at the end.
void ExpectHelp(const ProcessResult& r, const std::string& what) {
    EXPECT_EQ(r.exitCode, 0) << what;
    EXPECT_EQ(r.err, "") << what;
    ASSERT_TRUE(r.out.ends_with('\n')) << what;
    for (const std::string& line : Lines(r.out)) {
        EXPECT_LE(Columns(line), 80) << what << ": " << line;
    }
}

TEST(TopHelp, FitsAScreenAndListsEveryCommandOnALineOfItsOwn) {
    std::set<std::string> englishOptions;
    for (const Language& language : Languages) {
        const ProcessResult r = Calc({"--help"}, language.user);
        ExpectHelp(r, "--help in " + language.code);
        const std::vector<std::string> lines = Lines(r.out);
        EXPECT_LE(lines.size(), 40U) << r.out;
        for (const Command& command : Commands) {
            const std::string start = "  " + std::string(command.name) + ' ';
            EXPECT_EQ(
                std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& line) { return line.starts_with(start); }),
                1)
                << command.name << " in " << language.code;
        }
        // How to reach a command's help, and the program's own options.
        EXPECT_NE(r.out.find("'ostrevo-calc help "), std::string::npos) << language.code;
        const std::set<std::string> named = NamedOptions(r.out);
        for (const char* option : {"--decimal-separator", "--language", "--help", "--version"}) {
            EXPECT_TRUE(named.contains(option)) << option << " in " << language.code;
        }
        if (language.code == "en") {
            englishOptions = named;
        } else {
            EXPECT_EQ(named, englishOptions) << "the languages name the same options";
        }

        // The language follows --language wherever it stands among the
        // options, and `help` alone is --help.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--language", language.code, "--help"},
              std::vector<std::string>{"--help", "--language=" + language.code},
              std::vector<std::string>{"--language", language.code, "help"}}) {
            EXPECT_EQ(Calc(args, language.otherUser).out, r.out) << testing::PrintToString(args);
        }
    }
}

TEST(CommandHelp, NamesEveryOptionTheCommandAccepts) {
    const ProcessResult top = Calc({"--help"}, EnglishUser);
    for (const Command& command : Commands) {
        std::set<std::string> englishOptions;
        for (const Language& language : Languages) {
            const std::string what = std::string(command.name) + " --help in " + language.code;
            const ProcessResult r = Calc({std::string(command.name), "--help"}, language.user);
            ExpectHelp(r, what);
            EXPECT_NE(r.out, top.out) << what;
            EXPECT_NE(r.out.find("ostrevo-calc " + std::string(command.name)), std::string::npos)
                << what;
            const std::set<std::string> named = NamedOptions(r.out);
            for (const std::string_view option : command.options) {
                EXPECT_TRUE(named.contains(std::string(option))) << what << " lacks " << option;
            }
            if (language.code == "en") {
                englishOptions = named;
            } else {
                EXPECT_EQ(named, englishOptions) << what << ": the languages name the same options";
            }
        }
    }
}

// --help anywhere among a command's arguments, help COMMAND and --language
// before either all give the one page; a lone "--" makes "--help" a value.
TEST(CommandHelp, EveryWayOfAskingGivesTheSamePage) {
    for (const Command& command : Commands) {
        const std::string name(command.name);
        for (const Language& language : Languages) {
            const std::string page = Calc({name, "--help"}, language.user).out;
            for (const std::vector<std::string>& args : {
                     std::vector<std::string>{"help", name},
                     std::vector<std::string>{name, "5", "--format", "json", "--help"},
                     std::vector<std::string>{name, "--help", "--no-such-option"},
                     std::vector<std::string>{"--decimal-separator", ",", name, "--help"},
                 }) {
                const ProcessResult r = Calc(args, language.user);
                EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(args);
                EXPECT_EQ(r.out, page) << testing::PrintToString(args);
            }
            for (const std::vector<std::string>& args : {
                     std::vector<std::string>{"--language", language.code, name, "--help"},
                     std::vector<std::string>{"--language", language.code, "help", name},
                 }) {
                EXPECT_EQ(Calc(args, language.otherUser).out, page) << testing::PrintToString(args);
            }
        }
        const ProcessResult ended = Calc({name, "--", "--help"}, EnglishUser);
        EXPECT_NE(ended.exitCode, 0) << name;
        EXPECT_EQ(ended.out, "") << name;
    }
}

std::string CommandList(std::string_view lastJoin) {
    std::string list;
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        list += i == 0 ? "" : (i + 1 == Commands.size() ? lastJoin : ", ");
        list += Commands[i].name;
    }
    return list;
}

// help takes one command; anything else is a usage error that lists them.
TEST(CommandHelp, HelpOfWhatIsNoCommandIsAUsageError) {
    const struct {
        std::vector<std::string> args;
        const ProcessOptions& user;
        std::string reason;
    } cases[] = {
        {{"help", "nosuch"}, EnglishUser, "no command 'nosuch' (" + CommandList(" or ") + ")"},
        // The modes are described by --help itself.
        {{"help", "vout"}, EnglishUser, "no command 'vout' (" + CommandList(" or ") + ")"},
        {{"help", "--help"}, EnglishUser, "no command '--help' (" + CommandList(" or ") + ")"},
        {{"help", "pair", "check"}, EnglishUser, "help takes one command, 2 given"},
        {{"help", "nosuch"}, RussianUser, "нет команды 'nosuch' (" + CommandList(" или ") + ")"},
        {{"--language", "ru", "help", "pair", "5"},
         EnglishUser,
         "help принимает одну команду, задано: 2"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Calc(c.args, c.user);
        EXPECT_EQ(r.exitCode, 64) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("ostrevo-calc: " + c.reason + "\n")) << r.err;
    }
}

// A help that cannot be written is no success either, and says so in the
// run's language.
TEST(CommandHelp, AHelpThatCannotBeWrittenFails) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const ProcessResult top = Calc({"--help"}, {{"LC_ALL=C"}, "/dev/full"});
    EXPECT_EQ(top.exitCode, 74);
    EXPECT_EQ(top.err, "ostrevo-calc: cannot write the output\n");
    const ProcessResult page =
        Calc({"--language", "ru", "help", "pair"}, {{"LC_ALL=C"}, "/dev/full"});
    EXPECT_EQ(page.exitCode, 74);
    EXPECT_EQ(page.err, "ostrevo-calc: не удалось записать вывод\n");
}

} // namespace
