// The parts bin's readers: how one value is written, and the three kinds of
// file (a list, a table, a schematic) as designers' tools write them; the
// fixtures in parts_bins/ are written by hand in those tools' shapes.
#include "design/combination.h"
#include "design/parts_bin.h"
#include "present/parts_bin_sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace {

using ostrevo::Compare;
using ostrevo::DecimalValue;
using ostrevo::design::BinDiagnostic;
using ostrevo::design::BinValueFault;
using ostrevo::design::PartsBin;
using ostrevo::design::PartsBinFormat;
using ostrevo::design::PartsBinFormatOf;
using ostrevo::design::PartsBinRefusal;
using ostrevo::design::PartsBinRefusalKind;
using ostrevo::design::ReadBinValue;
using ostrevo::design::ReadPartsBin;

std::string Fixture(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(OSTREVO_PARTS_BINS) / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The values as text, "1000 4700": a failure shows the whole list.
std::string Listed(const std::vector<DecimalValue>& values) {
    std::string text;
    for (const DecimalValue& v : values) {
        text += (text.empty() ? "" : " ") + std::to_string(v.significand) + "e" +
                std::to_string(v.exponent);
    }
    return text;
}

std::string Listed(const std::vector<BinDiagnostic>& diagnostics) {
    std::string text;
    for (const BinDiagnostic& d : diagnostics) {
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + " '" + d.text + "' " +
                std::to_string(static_cast<int>(d.fault)) + "\n";
    }
    return text;
}

PartsBin Read(std::string_view text, PartsBinFormat format) {
    auto read = ReadPartsBin(text, format);
    if (const auto* refusal = std::get_if<PartsBinRefusal>(&read)) {
        ADD_FAILURE() << "refused: " << static_cast<int>(refusal->kind) << " at "
                      << refusal->where.line << ":" << refusal->where.column;
        return {};
    }
    return std::get<PartsBin>(std::move(read));
}

PartsBinRefusal Refused(std::string_view text, PartsBinFormat format) {
    auto read = ReadPartsBin(text, format);
    if (const auto* bin = std::get_if<PartsBin>(&read)) {
        ADD_FAILURE() << "read: " << Listed(bin->values);
        return {};
    }
    return std::get<PartsBinRefusal>(std::move(read));
}

struct Spelling {
    std::string_view text;
    DecimalValue value;
};

TEST(PartsBin, ReadsEveryUsualSpellingOfAValue) {
    const Spelling spellings[] = {
        {"4k7", {47, 2}},
        {"4.7k", {47, 2}},
        {"4K7", {47, 2}},
        {"4,7k", {47, 2}},
        {"10K", {1, 4}},
        {"1M", {1, 6}},
        {"2M2", {22, 5}},
        {"0R1", {1, -1}},
        {"R47", {47, -2}},
        {"100R", {1, 2}},
        {"4700", {47, 2}},
        {"2.2k\xCE\xA9", {22, 2}},     // Greek capital omega
        {"2.2k\xE2\x84\xA6", {22, 2}}, // the ohm sign
        {"2.2 k\xCE\xA9", {22, 2}},    // a blank before the prefix
        {"10 kOhm", {1, 4}},
        {"10kohms", {1, 4}},
        {"680 Ohm", {68, 1}},
        {"1MEG", {1, 6}},                          // SPICE
        {"4,7 \xD0\xBA\xD0\x9E\xD0\xBC", {47, 2}}, // 4,7 кОм
        {"1 \xD0\x9C\xD0\x9E\xD0\xBC", {1, 6}},    // 1 МОм
        {"10k 1%", {1, 4}},
        {"10k \xC2\xB1"
         "0.5 %",
         {1, 4}},
        {"10k +/-5%", {1, 4}},
        {"10k/0603", {1, 4}},
        {"10k 1%/0603 thick film", {1, 4}},
        {"1m", {1, -3}}, // the smallest: 1 mOhm
        {"1G", {1, 9}},  // the largest
    };
    for (const Spelling& s : spellings) {
        const auto read = ReadBinValue(s.text);
        ASSERT_TRUE(std::holds_alternative<DecimalValue>(read)) << s.text;
        EXPECT_EQ(Compare(std::get<DecimalValue>(read), s.value), 0) << s.text;
    }
}

struct Unread {
    std::string_view text;
    BinValueFault fault;
};

TEST(PartsBin, RefusesWhatIsNoResistanceAndSaysWhy) {
    using enum BinValueFault;
    const Unread cases[] = {
        {"", NotAResistance},         {"R", NotAResistance}, // a library symbol's value never set
        {"DNP", NotAResistance},      {"4 7k", NotAResistance}, // not 4 Ohm with a note
        {"10k 0603", NotAResistance}, {"10k 1% 5%", NotAResistance},
        {"1%", NotAResistance},       {"10 uF", NotAResistance},
        {"0", NotPositive}, // a jumper
        {"0R", NotPositive},          {"-10k", NotPositive},
        {"1.5G", OutsideLimits},      {"100u", OutsideLimits},
        {"1e3", NotAResistance},      {"1.0005", FinerThanStep},
    };
    for (const Unread& c : cases) {
        const auto read = ReadBinValue(c.text);
        ASSERT_TRUE(std::holds_alternative<BinValueFault>(read)) << c.text;
        EXPECT_EQ(std::get<BinValueFault>(read), c.fault) << c.text;
    }
}

TEST(PartsBin, AStockListGivesItsDistinctValuesInOrder) {
    const PartsBin bin = Read(Fixture("stock.txt"), PartsBinFormat::List);
    EXPECT_EQ(Listed(bin.values), "1e2 22e1 24e1 33e1 47e1 68e1 1e3 22e2 47e2 1e4");
    // Comments and blank lines are no values; the one unreadable line is
    // named where its text starts.
    EXPECT_EQ(Listed(bin.diagnostics), "13:1 '4R7-ish' 0\n");

    const PartsBin twice = Read("1k\n  1000 # the same\r\n\n\t0R47\n1.0k\n", PartsBinFormat::List);
    EXPECT_EQ(Listed(twice.values), "47e-2 1e3");
    EXPECT_TRUE(twice.diagnostics.empty());
    const PartsBin indented = Read("# header\n   2k2x  # typo\n4k7", PartsBinFormat::List);
    EXPECT_EQ(Listed(indented.diagnostics), "2:4 '2k2x' 0\n");
}

TEST(PartsBin, AKiCadBomTakesTheResistorsRowsOnly) {
    const PartsBin bin = Read(Fixture("board_bom.csv"), PartsBinFormat::Table);
    // R1,R4 10k, R2 4k7, R3 1k, R7-R9 2.2k 1%; not the capacitors, the DNP
    // R5, the trimmer RV1 or U1, whose row follows a quoted line break.
    EXPECT_EQ(Listed(bin.values), "1e3 22e2 47e2 1e4");
    EXPECT_EQ(Listed(bin.diagnostics), "9:7 'NF' 0\n");
}

TEST(PartsBin, AnAssemblyHousesTsvWithAByteOrderMark) {
    const std::string text = Fixture("assembly.tsv");
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(PartsBinFormatOf("assembly.tsv", text), PartsBinFormat::TabTable);
    const PartsBin bin = Read(text, PartsBinFormat::TabTable);
    EXPECT_EQ(Listed(bin.values), "22e2 47e2 1e4 1e6");
    // Columns count the bytes after the mark; CR LF ends a line.
    EXPECT_EQ(Listed(bin.diagnostics), "8:1 '?' 0\n");
}

TEST(PartsBin, TablesSniffTheirSeparatorAndFindTheirHeader) {
    // A European spreadsheet: semicolons, decimal commas, a title above.
    const PartsBin semicolons = Read("Parts for rev B;;\n"
                                     "Designator;Comment;Footprint\n"
                                     "R1;\"4,7k\";0603\n"
                                     "C1;100n;0603\n",
                                     PartsBinFormat::Table);
    EXPECT_EQ(Listed(semicolons.values), "47e2");
    // No reference column: a stock kept as a spreadsheet, every row counts;
    // a quoted field keeps its separators and doubled quotes.
    const PartsBin stock =
        Read("Value,Qty,Note\n\"1k\",100,\"reel, \"\"cut\"\"\"\n22k,5,\n", PartsBinFormat::Table);
    EXPECT_EQ(Listed(stock.values), "1e3 22e3");
    // Only a tab separates a TSV's cells: the comma stays in the value.
    const PartsBin tabs = Read("Ref\tValue\nR1\t4,7k\n", PartsBinFormat::TabTable);
    EXPECT_EQ(Listed(tabs.values), "47e2");
    // Case does not matter; "R?" is a resistor not yet numbered.
    const PartsBin lower = Read("reference,COMMENT\nR?,330\nr2,470\n", PartsBinFormat::Table);
    EXPECT_EQ(Listed(lower.values), "33e1 47e1");
}

TEST(PartsBin, ASchematicGivesItsFittedResistorsValues) {
    const std::string text = Fixture("board.kicad_sch");
    EXPECT_EQ(PartsBinFormatOf("board.kicad_sch", text), PartsBinFormat::Schematic);
    const PartsBin bin = Read(text, PartsBinFormat::Schematic);
    // R1 and R4 10k, R2 4k7, R3 1k; not C1, the DNP R5 (22k), R6 out of the
    // BOM (33k), the power symbol, nor the library's own "R".
    EXPECT_EQ(Listed(bin.values), "1e3 47e2 1e4");
    EXPECT_TRUE(bin.diagnostics.empty()) << Listed(bin.diagnostics);
}

// A placed symbol in KiCad's own layout, with its reference and value.
std::string Symbol(std::string_view reference, std::string_view value,
                   std::string_view flags = "(in_bom yes) (on_board yes) (dnp no)") {
    return "  (symbol (lib_id \"Device:R\") (at 10 20 0) (unit 1) " + std::string(flags) +
           "\n    (property \"Reference\" \"" + std::string(reference) +
           "\" (at 12 19 0) (effects (font (size 1.27 1.27))))\n    (property \"Value\" \"" +
           std::string(value) + "\" (at 12 21 0))\n  )\n";
}

TEST(PartsBin, ASchematicsUnreadableValuesAreNamedWhereTheyStand) {
    const std::string text =
        "(kicad_sch (version 20231120) (generator \"eeschema\")\n" + Symbol("R1", "4k7") +
        Symbol("R2", "R") + Symbol("RV1", "10k") + Symbol("R3", "0R", "(in_bom yes) (dnp)") +
        "  (symbol (lib_id \"Device:R\") (property \"Reference\" \"R4\"))\n)\n";
    const PartsBin bin = Read(text, PartsBinFormat::Schematic);
    EXPECT_EQ(Listed(bin.values), "47e2");
    // R2's value where its string starts; R4 has none, named where it
    // starts; the trimmer and the DNP jumper are no resistors of the bin.
    EXPECT_EQ(Listed(bin.diagnostics), "8:23 'R' 0\n18:3 '' 0\n");
}

struct BrokenSchematic {
    std::string_view text;
    int line;
    int column;
    std::string message;
};

TEST(PartsBin, ABrokenSchematicIsRefusedWhereItBreaks) {
    const BrokenSchematic cases[] = {
        {"EESchema Schematic File Version 4\n", 1, 1, "s.kicad_sch:1:1: expected '('"},
        {"(kicad_pcb (version 20231014))", 1, 2, "s.kicad_sch:1:2: expected 'kicad_sch'"},
        {"(kicad_sch (symbol (property \"Value\" \"10k\")", 1, 44,
         "s.kicad_sch:1:44: expected ')'"},
        {"(kicad_sch (symbol (property \"Value\" \"10k)))", 1, 38,
         "s.kicad_sch:1:38: expected a quoted text"},
        {"(kicad_sch (symbol (property Value 10k)))", 1, 30,
         "s.kicad_sch:1:30: expected a quoted text"},
        {"(kicad_sch)\n)", 2, 1, "s.kicad_sch:2:1: expected the end of the file"},
    };
    for (const BrokenSchematic& c : cases) {
        const PartsBinRefusal refusal = Refused(c.text, PartsBinFormat::Schematic);
        EXPECT_EQ(refusal.kind, PartsBinRefusalKind::NotASchematic) << c.text;
        EXPECT_EQ(refusal.where.line, c.line) << c.text;
        EXPECT_EQ(refusal.where.column, c.column) << c.text;
        EXPECT_EQ(ostrevo::design::PartsBinRefusalText(refusal, "s.kicad_sch", ostrevo::lgEnglish),
                  c.message);
    }
}

TEST(PartsBin, AFileWithoutOneValueIsRefused) {
    const PartsBinRefusal empty = Refused("# nothing yet\n\n", PartsBinFormat::List);
    EXPECT_EQ(empty.kind, PartsBinRefusalKind::NoValue);
    EXPECT_TRUE(empty.diagnostics.empty());
    // The refusal keeps the texts it could not read, for the face to list.
    const PartsBinRefusal unreadable = Refused("R\n0\n", PartsBinFormat::List);
    EXPECT_EQ(unreadable.kind, PartsBinRefusalKind::NoValue);
    EXPECT_EQ(Listed(unreadable.diagnostics), "1:1 'R' 0\n2:1 '0' 1\n");
    const PartsBinRefusal capacitors =
        Refused("Reference,Value\nC1,100n\nC2,10u\n", PartsBinFormat::Table);
    EXPECT_EQ(capacitors.kind, PartsBinRefusalKind::NoValue);
    EXPECT_EQ(Refused("R1,10k\nR2,4k7\n", PartsBinFormat::Table).kind,
              PartsBinRefusalKind::NoHeader);
    EXPECT_EQ(Refused("(kicad_sch (lib_symbols (symbol \"Device:R\" (property \"Reference\" "
                      "\"R\") (property \"Value\" \"10k\"))))",
                      PartsBinFormat::Schematic)
                  .kind,
              PartsBinRefusalKind::NoValue);
}

TEST(PartsBin, TheFormatComesFromTheNameThenFromAnUnambiguousText) {
    struct Case {
        std::string_view name;
        std::string_view text;
        PartsBinFormat format;
    };
    const Case cases[] = {
        {"board.kicad_sch", "", PartsBinFormat::Schematic},
        {"BOM.CSV", "10k\n", PartsBinFormat::Table},
        {"parts.tsv", "", PartsBinFormat::TabTable},
        {"stock.txt", "10k\n4k7\n", PartsBinFormat::List},
        {"stock", "\xEF\xBB\xBF  (kicad_sch (version 20231120)", PartsBinFormat::Schematic},
        {"export.txt", "\n\"Refs\",\"Value\",\"Qty\"\n", PartsBinFormat::Table},
        {"export.txt", "Designator\tComment\n", PartsBinFormat::Table},
        // One column named Value could be a list's first line: a list.
        {"stock", "Value\n10k\n", PartsBinFormat::List},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartsBinFormatOf(c.name, c.text), c.format) << c.name << ": " << c.text;
    }
}

TEST(PartsBin, DiagnosticsReadInBothLanguages) {
    const BinDiagnostic outside{4, 2, BinValueFault::OutsideLimits, "2G"};
    EXPECT_EQ(ostrevo::design::BinDiagnosticText(outside, "bin.txt", ostrevo::lgEnglish, '.'),
              "bin.txt:4:2: '2G' lies outside 1 mΩ .. 1 GΩ; left out");
    EXPECT_EQ(ostrevo::design::BinDiagnosticText(outside, "bin.txt", ostrevo::lgRussian, ','),
              "bin.txt:4:2: '2G' — вне пределов от 1 мОм до 1 ГОм; пропущено");
    const BinDiagnostic finer{1, 1, BinValueFault::FinerThanStep, "1.0005"};
    EXPECT_EQ(ostrevo::design::BinDiagnosticText(finer, "bin.txt", ostrevo::lgEnglish, '.'),
              "bin.txt:1:1: '1.0005' is finer than 1 mΩ; left out");
}

// The nearest combination of a bin's values is made of them alone and
// is as near as the best of every combination of them, tried one by one.
TEST(PartsBin, TheNearestCombinationUsesOnlyTheBinsValues) {
    using ostrevo::design::Combination;
    using ostrevo::design::Rational;
    using K = ostrevo::design::CombinationKind;
    const PartsBin bin = Read(Fixture("stock.txt"), PartsBinFormat::List);
    const std::vector<DecimalValue>& v = bin.values;
    for (const DecimalValue wanted :
         {DecimalValue{777, 1}, DecimalValue{3, 0}, DecimalValue{5, 5}}) {
        const Rational value = Rational::Of(wanted);
        const auto error = [&](const Combination& c) {
            const Rational e = c.exact() - value;
            return e.sign() < 0 ? -e : e;
        };
        const auto best = ostrevo::design::NearestCombination(v, wanted, 3);
        ASSERT_TRUE(best.has_value());
        for (const DecimalValue& part : best->parts) {
            EXPECT_TRUE(std::any_of(v.begin(), v.end(),
                                    [&](DecimalValue p) { return Compare(p, part) == 0; }));
        }
        Rational least = error(*best);
        for (const DecimalValue& a : v) {
            least = std::min(least, error({K::Single, {a}}));
            for (const DecimalValue& b : v) {
                least = std::min(least, error({K::Series, {a, b}}));
                least = std::min(least, error({K::Parallel, {a, b}}));
                for (const DecimalValue& c : v) {
                    for (const K kind :
                         {K::Series, K::Parallel, K::SeriesWithParallel, K::ParallelWithSeries}) {
                        least = std::min(least, error({kind, {a, b, c}}));
                    }
                }
            }
        }
        EXPECT_TRUE(error(*best) == least) << wanted.significand << "e" << wanted.exponent;
    }
}

} // namespace
