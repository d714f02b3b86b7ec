// What the exact fallback of calc/float_chars.h costs against the standard
// library, on this machine and on the same inputs: the forms the core reads
// ("digits e exponent") and writes (every decimal of a result for "%f", the
// shortest fixed form for csv and json). The page runs the fallback; the
// native programs run the library.
#include "calc/float_chars.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ostrevo;

// Results as the calculator produces them: a voltage or a resistance with a
// few typed digits, divided and multiplied as the modes do.
std::vector<double> Results() {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> typed(1, 99999);
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i) {
        const double vout = 1.25 + typed(random) / 1000.0;
        const double r1 = typed(random);
        values.push_back((vout / 1.25 - 1) * r1);
    }
    return values;
}

// How the input grammar hands a typed number over: "digits e exponent".
std::vector<std::string> Typed() {
    std::mt19937_64 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        texts.push_back(std::to_string(random() % 100'000'000) + "e-" +
                        std::to_string(random() % 8));
    }
    return texts;
}

// The number of decimals that writes v exactly, as FormatFixed asks for.
int ExactDecimals(double v) {
    int decimals = 0;
    for (double scaled = v < 0 ? -v : v;
         scaled != static_cast<double>(static_cast<std::int64_t>(scaled)) && decimals < 1100;
         scaled *= 2) {
        ++decimals;
    }
    return decimals;
}

template <bool Fallback> void Parse(benchmark::State& state) {
    const std::vector<std::string> texts = Typed();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0;
            if constexpr (Fallback) {
                fallback::ParseDouble(text.data(), text.data() + text.size(), value);
            } else {
                std::from_chars(text.data(), text.data() + text.size(), value);
            }
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

template <bool Fallback> void WriteExact(benchmark::State& state) {
    const std::vector<double> values = Results();
    std::vector<int> decimals;
    for (const double v : values) {
        decimals.push_back(ExactDecimals(v));
    }
    std::array<char, 1500> buffer{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            char* const first = buffer.data();
            char* const last = buffer.data() + buffer.size();
            if constexpr (Fallback) {
                benchmark::DoNotOptimize(fallback::WriteFixed(first, last, values[i], decimals[i]));
            } else {
                benchmark::DoNotOptimize(
                    std::to_chars(first, last, values[i], std::chars_format::fixed, decimals[i]));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// Times one writer over the results.
template <typename Write> void WriteResults(benchmark::State& state, Write write) {
    const std::vector<double> values = Results();
    std::array<char, 400> buffer{};
    for (auto _ : state) {
        for (const double v : values) {
            benchmark::DoNotOptimize(write(buffer.data(), buffer.data() + buffer.size(), v));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

std::to_chars_result LibraryShortestFixed(char* first, char* last, double v) {
    return std::to_chars(first, last, v, std::chars_format::fixed);
}
std::to_chars_result LibraryShortest(char* first, char* last, double v) {
    return std::to_chars(first, last, v);
}

BENCHMARK(Parse<false>)->Name("ParseDouble/library");
BENCHMARK(Parse<true>)->Name("ParseDouble/fallback");
BENCHMARK(WriteExact<false>)->Name("WriteFixed_exact/library");
BENCHMARK(WriteExact<true>)->Name("WriteFixed_exact/fallback");
BENCHMARK_CAPTURE(WriteResults, WriteShortestFixed_library, LibraryShortestFixed);
BENCHMARK_CAPTURE(WriteResults, WriteShortestFixed_fallback, fallback::WriteShortestFixed);
BENCHMARK_CAPTURE(WriteResults, WriteShortest_library, LibraryShortest);
BENCHMARK_CAPTURE(WriteResults, WriteShortest_fallback, fallback::WriteShortest);

} // namespace
