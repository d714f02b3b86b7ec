// Every kept fuzz input, seeds and past findings alike, goes through its
// target's check again; a failure names the file and the broken rule.

#include "fuzz/checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ostrevo::fuzz::InvariantBroken;

// Replays stored inputs through the fuzz checks as ordinary unit tests. A Target pairs a directory
// name with a check function, and the parameterised test runs once for each Target: KeptInputs
// gathers the files, ReadBytes loads them, and the check gets the raw bytes. A check reports a
// broken rule by throwing InvariantBroken, which becomes a non-fatal failure, so the remaining
// files still run.
struct Target {
    const char* name;
    void (*check)(const std::uint8_t*, std::size_t);
};

// GoogleTest finds this by argument lookup and prints the name instead of a dump of the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const Target& target) {
    return out << target.name;
}

std::vector<fs::path> KeptInputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(OSTREVO_FUZZ_DIR) / kind / target;
        // Either directory may be missing; iterating over a missing one would throw.
        if (fs::is_directory(dir)) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        }
    }
    // Directory order is unspecified, so sorting keeps failures in the same order between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptFuzzInputs : public testing::TestWithParam<Target> {};

TEST_P(KeptFuzzInputs, StillKeepEveryRule) {
    const Target target = GetParam();
    const std::vector<fs::path> files = KeptInputs(target.name);
    // Without this, a misspelt target name would find no files and pass unchecked.
    ASSERT_FALSE(files.empty()) << "no seeds for " << target.name;
    for (const fs::path& file : files) {
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        try {
            // An empty file arrives as size 0, possibly with a null pointer.
            target.check(bytes.data(), bytes.size());
        } catch (const InvariantBroken& broken) {
            // Two steps up from corpus/fuzz_calculate/x gives "corpus", which tells a seed from a
            // past finding.
            ADD_FAILURE() << file.parent_path().parent_path().filename().string() << "/"
                          << target.name << "/" << file.filename().string() << ": "
                          << broken.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, KeptFuzzInputs,
    testing::Values(Target{"fuzz_conversion", ostrevo::fuzz::CheckConversion},
                    Target{"fuzz_fixed_format", ostrevo::fuzz::CheckFixedFormat},
                    Target{"fuzz_standard_value", ostrevo::fuzz::CheckStandardValue},
                    Target{"fuzz_key_filter", ostrevo::fuzz::CheckKeyFilter},
                    Target{"fuzz_calculate", ostrevo::fuzz::CheckCalculate},
                    Target{"fuzz_engineering_number", ostrevo::fuzz::CheckEngineeringNumber},
                    Target{"fuzz_pair_search", ostrevo::fuzz::CheckPairSearch},
                    Target{"fuzz_regulator_list", ostrevo::fuzz::CheckRegulatorList},
                    Target{"fuzz_parts_bin", ostrevo::fuzz::CheckPartsBin},
                    Target{"fuzz_operating_point", ostrevo::fuzz::CheckOperatingPoint},
                    Target{"fuzz_board_statistics", ostrevo::fuzz::CheckBoardStatistics}),
    [](const testing::TestParamInfo<Target>& target) { return std::string(target.param.name); });

} // namespace
