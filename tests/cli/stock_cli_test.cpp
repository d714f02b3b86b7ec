// `ostrevo-calc nearest --stock FILE` through the real binary: the values
// left out on stderr with the file, line and column, the files refused with
// exit 2 before any search, and a file that is only read.
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

// The arguments go on unchanged, so a case that compares wording has to name --language itself;
// the child sees just the "C" locale that ProcessOptions sets by default.
ProcessResult Calc(const std::vector<std::string>& args) {
    return RunProcess(OSTREVO_CALC_PATH, args);
}

std::string Fixture(const std::string& name) {
    return std::string(OSTREVO_PARTS_BINS) + "/" + name;
}

// Binary mode keeps "\n" one byte, so the lines and columns expected in messages match the text
// given here. The temporary stream is closed at the end of its statement, so the text is on disk
// before a child opens the path. An older file of the same name is overwritten.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(StockCli, NearestUsesOnlyTheFilesValues) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const std::string stock = Fixture("stock.txt");
    const std::string schematic = Fixture("board.kicad_sch");
    const std::string bom = Fixture("board_bom.csv");
    // Worked figures: 4.7 kΩ for 5 kΩ is -300/5000 = -6 %; 2200 + 1000 + 100 hits 3300 exactly;
    // 4700 parallel to 10000 + 1000 is 4700 × 11000 / 15700 = 517000/157 Ω, 0.212 % below 3300.
    // The last case takes 10 kΩ twice, so a value in the file may be used more than once in a
    // combination.
    const Case cases[] = {
        // A single value by default: the nearest of the drawer's.
        {{"--language", "en", "nearest", "5k", "--stock", stock},
         "Nearest to 5 kΩ of the values in " + stock +
             " (10)\n"
             "combination    4.7 kΩ\n"
             "value        4.700 kΩ\n"
             "deviation    -6.000 %\n",
         "ostrevo-calc: " + stock + ":13:1: '4R7-ish' is not a resistance; left out\n"},
        {{"--language", "en", "nearest", "3k3", "--stock", stock, "--parts", "3"},
         "Nearest to 3.3 kΩ of the values in " + stock +
             " (10), up to 3 resistors\n"
             "combination  2.2 kΩ + 1 kΩ + 100 Ω\n"
             "value                     3.300 kΩ\n"
             "deviation                      0 %\n",
         "ostrevo-calc: " + stock + ":13:1: '4R7-ish' is not a resistance; left out\n"},
        // 10k, 4k7 and 1k: the capacitor, the DNP and the in_bom-no
        // resistors are not in the bin.
        {{"nearest", "3k3", "--stock", schematic, "--parts", "3", "--format", "json"},
         "{\"value\": 3300, \"kind\": \"parallel_with_series\", \"parts\": [4700, 10000, "
         "1000], \"exact\": \"517000/157\", \"achieved\": 3292.9936305732485, \"error_pct\": "
         "-0.21231422505307856}\n",
         ""},
        {{"--language", "ru", "--decimal-separator", ",", "nearest", "5k", "--stock", bom,
          "--parts", "2"},
         "Ближайшее к 5 кОм из значений файла " + bom +
             " (4), до 2 резисторов\n"
             "сочетание   10 кОм ∥ 10 кОм\n"
             "значение          5,000 кОм\n"
             "отклонение              0 %\n",
         "ostrevo-calc: " + bom + ":9:7: 'NF' — не сопротивление; пропущено\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Calc(c.args);
        // An entry left out is reported on stderr but does not change the status: the run still
        // succeeds with the remaining values.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(StockCli, AFileWithNothingToSearchWithIsRefused) {
    struct Case {
        std::string file;
        std::string err;
    };
    const std::string bad = WriteFile("bad_stock.txt", "R\n# none\n  0R\n2G\n");
    const std::string headless = WriteFile("headless.csv", "R1,10k\nR2,4k7\n");
    const std::string cut = WriteFile("cut.kicad_sch", "(kicad_sch (version 20231120)\n"
                                                       "  (symbol (lib_id \"Device:R\")\n");
    // This path must not exist: no test here writes a file of that name.
    const std::string missing = testing::TempDir() + "no_such_stock.txt";
    const Case cases[] = {
        {bad, "ostrevo-calc: " + bad + ":1:1: 'R' is not a resistance; left out\n" +
                  "ostrevo-calc: " + bad + ":3:3: '0R' is not above zero; left out\n" +
                  "ostrevo-calc: " + bad + ":4:1: '2G' lies outside 1 mΩ .. 1 GΩ; left out\n" +
                  "ostrevo-calc: " + bad +
                  ": not one value could be read as a resistance; nothing to search\n"},
        {headless,
         "ostrevo-calc: " + headless + ": no header row with a Value or Comment column\n"},
        {cut, "ostrevo-calc: " + cut + ":3:1: expected ')'\n"},
        {missing,
         "ostrevo-calc: " + missing + ": cannot read the file: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult r =
            Calc({"--language", "en", "nearest", "1k", "--stock", c.file, "--parts", "3"});
        EXPECT_EQ(r.exitCode, 2) << c.file;
        // An empty stdout shows that the refusal came before any result was printed.
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(StockCli, RefusesAStockWithASeriesAndValuesOutsideTheParts) {
    const std::string stock = Fixture("stock.txt");
    const ProcessResult both =
        Calc({"--language", "en", "nearest", "1k", "--stock", stock, "--series", "E6"});
    // Options that contradict each other end with 64, the usage status, while a value or file that
    // cannot be used ends with 2. The message is compared by its start, so more text may follow
    // it.
    EXPECT_EQ(both.exitCode, 64);
    EXPECT_TRUE(both.err.starts_with("ostrevo-calc: --stock and --series exclude each other\n"))
        << both.err;
    // 0.5m is half a milliohm, below the 1 mΩ limit.
    const ProcessResult tiny =
        Calc({"--language", "en", "nearest", "0.5m", "--stock", Fixture("board.kicad_sch")});
    EXPECT_EQ(tiny.exitCode, 2);
    EXPECT_EQ(tiny.err, "ostrevo-calc: VALUE must lie within 1 mΩ to 1 GΩ, where the parts of a "
                        "combination lie\n");
}

TEST(StockCli, TheFileIsOnlyRead) {
    const std::string text = "1k\n2k2\n";
    const std::string path = WriteFile("read_only_stock.txt", text);
    namespace fs = std::filesystem;
    // The permissions are replaced, not added to, so the owner loses the right to write as well.
    // Changing them leaves the last write time alone.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = fs::last_write_time(path);
    const ProcessResult r = Calc({"nearest", "3k2", "--stock", path, "--parts", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::last_write_time(path), before);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              text);
    // Write permission comes back so that the next run's WriteFile can overwrite the same path.
    // The checks above are EXPECTs, so a failed one does not skip this line.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

} // namespace

namespace {

// Every resistor of every row of `pair --stock` is one of the file's: the
// parts of each leg as the csv lists them.
TEST(StockCli, PairBuildsEachLegOfTheFilesValues) {
    const std::string stock = Fixture("stock.txt");
    const ProcessResult r =
        Calc({"pair", "5", "--stock", stock, "--parts", "3", "--count", "40", "--format", "csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("'4R7-ish' is not a resistance; left out"), std::string::npos) << r.err;
    // The ten values of stock.txt in plain ohms, spelled as the csv spells them, because parts are
    // compared as text: "4.7k" would not match "4700".
    const std::vector<std::string> values = {"100", "220",  "240",  "330",  "470",
                                             "680", "1000", "2200", "4700", "10000"};
    std::istringstream lines(r.out);
    std::string line;
    // The first line is the heading and must not count as a row.
    std::getline(lines, line);
    int rows = 0;
    bool doubled = false;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) {
            cells.push_back(cell);
        }
        // This has to be an ASSERT: the loop below indexes cells 9 and 12.
        ASSERT_EQ(cells.size(), 14U) << line;
        for (const std::size_t column : {9U, 12U}) { // r1_parts, r2_parts
            std::istringstream parts(cells[column]);
            int count = 0;
            // The count goes up after each part, so it ends as the number of parts in the leg:
            // "100;220" gives 2.
            for (std::string part; std::getline(parts, part, ';'); ++count) {
                EXPECT_NE(std::find(values.begin(), values.end(), part), values.end())
                    << part << " in " << line;
            }
            // Without this the test would also pass if every leg were a single resistor; at least
            // one of the forty rows must have a leg of two.
            doubled = doubled || count == 2;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 40);
    EXPECT_TRUE(doubled);

    // The file in the series' place: naming both is a usage error, and a
    // file with no value at all is refused before any search.
    const ProcessResult both = Calc({"pair", "5", "--stock", stock, "--series", "E96"});
    EXPECT_EQ(both.exitCode, 64);
    EXPECT_EQ(both.out, "");
    const ProcessResult empty =
        Calc({"pair", "5", "--stock", WriteFile("ostrevo-empty-stock.txt", "# none\nabc\n")});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.out, "");
    // The message is searched for, not compared whole, since 'abc' may be reported ahead of it.
    EXPECT_NE(empty.err.find("not one value could be read as a resistance"), std::string::npos)
        << empty.err;
}

} // namespace
