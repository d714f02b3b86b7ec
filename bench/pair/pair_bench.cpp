// The resistor pair search: in process for each series, and as a whole
// ostrevo-calc process, which is what a script waits for. The goal for the
// largest search (E192, R1 over 1 ohm .. 10 Mohm) is well under 10 ms of
// process time.
#include "design/pair_design.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::PairQuery;

PairQuery Query(ESeries series, DecimalValue low, DecimalValue high, DecimalValue iadj) {
    PairQuery q;
    q.vout = {5, 0};
    q.series = series;
    q.r1Low = low;
    q.r1High = high;
    q.iadj = iadj;
    return q;
}

void Pair(benchmark::State& state, PairQuery query) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ostrevo::FindPairs(query));
    }
}

// The defaults: E24, R1 100..360 ohm.
BENCHMARK_CAPTURE(Pair, E24_default, Query(ESeries::E24, {1, 2}, {36, 1}, {}));
BENCHMARK_CAPTURE(Pair, E96_default_iadj, Query(ESeries::E96, {1, 2}, {36, 1}, {50, -6}));
// Every R1 of E192 from 1 ohm to 10 Mohm: 1345 R1s against 1345 R2s.
BENCHMARK_CAPTURE(Pair, E192_full_r1_range, Query(ESeries::E192, {1, 0}, {1, 7}, {}));
BENCHMARK_CAPTURE(Pair, E192_full_r1_range_iadj, Query(ESeries::E192, {1, 0}, {1, 7}, {50, -6}));

// The same search through the design library, as every face asks it: the
// rows with their exact figures and corners. A thousand rows, as the
// command line's largest --count, show what the figures cost.
void Design(benchmark::State& state, PairQuery query, std::size_t count) {
    query.count = count;
    const ostrevo::design::PairDesignQuery design{query};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ostrevo::design::DesignPairs(design));
    }
}

BENCHMARK_CAPTURE(Design, E192_full_r1_range, Query(ESeries::E192, {1, 0}, {1, 7}, {}), 5);
BENCHMARK_CAPTURE(Design, E192_full_r1_range_1000_rows, Query(ESeries::E192, {1, 0}, {1, 7}, {}),
                  1000);

void Nearest(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ostrevo::FindSeriesNeighbours(ESeries::E192, {47, 2}));
    }
}
BENCHMARK(Nearest);

// Starts ostrevo-calc with stdout on /dev/null and waits for it. Reports
// wall time per run as the benchmark's time, and the child's CPU time (user
// plus system, from getrusage) as cpu_ms.
void Process(benchmark::State& state, std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>(OSTREVO_CALC_PATH)};
    for (const char* arg : args) {
        argv.push_back(const_cast<char*>(arg));
    }
    argv.push_back(nullptr);
    char env0[] = "LC_ALL=C";
    char* envp[] = {env0, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto childCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    const double cpuBefore = childCpu();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ostrevo-calc did not run cleanly");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["cpu_ms"] =
        benchmark::Counter((childCpu() - cpuBefore) / static_cast<double>(state.iterations()));
    // The largest resident size of any child so far, in MB: run a heavy
    // query alone (--benchmark_filter) to read its own peak.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_mb"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss) / 1024);
}

BENCHMARK_CAPTURE(Process, version, std::vector<const char*>{"--version"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_E24_default, std::vector<const char*>{"pair", "5"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_E192_full_r1_range,
                  std::vector<const char*>{"pair", "5", "--series", "E192", "--r1-range", "1..10M"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Legs of two resistors: their budgets are 100 ms for three parts over
// E96, and 1 s and 200 MB for four over E192, each the whole process.
BENCHMARK_CAPTURE(Process, pair_E96_parts3,
                  std::vector<const char*>{"pair", "5", "--series", "E96", "--parts", "3",
                                           "--r1-range", "100..100k"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_E192_parts4,
                  std::vector<const char*>{"pair", "5", "--series", "E192", "--parts", "4",
                                           "--r1-range", "1..10M"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// No exact pair to stop behind: every doubled R1 is swept.
BENCHMARK_CAPTURE(Process, pair_E192_parts4_inexact,
                  std::vector<const char*>{"pair", "4.987", "--series", "E192", "--parts", "4",
                                           "--r1-range", "1..10M"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The values already on a board: the rows within the bound go by their new
// values, so the sweep offers every divider there; against `pair 5`.
BENCHMARK_CAPTURE(Process, pair_prefer,
                  std::vector<const char*>{"pair", "5", "--prefer", OSTREVO_BOARD_SCHEMATIC})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_prefer_fb_parts3,
                  std::vector<const char*>{"pair", "3.3", "--regulator", "fb-0v8", "--prefer",
                                           OSTREVO_BOARD_SCHEMATIC, "--parts", "3", "--max-error",
                                           "1%"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_prefer_E96_parts3,
                  std::vector<const char*>{"pair", "5", "--series", "E96", "--parts", "3",
                                           "--r1-range", "100..100k", "--prefer",
                                           OSTREVO_BOARD_SCHEMATIC})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Four parts over E192 with no exact divider of the board's values alone:
// every doubled R1 whose own fresh values do not already rank it behind
// the rows kept is swept.
BENCHMARK_CAPTURE(Process, pair_prefer_E192_parts4,
                  std::vector<const char*>{"pair", "5", "--series", "E192", "--parts", "4",
                                           "--r1-range", "1..10M", "--prefer",
                                           OSTREVO_BOARD_SCHEMATIC})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The nearest combination of three, budget 50 ms: values no one or two
// parts of E192 make exactly, so that the three-part search runs whole.
BENCHMARK_CAPTURE(Process, nearest_E192_parts3,
                  std::vector<const char*>{"nearest", "7k7123", "--series", "E192", "--parts", "3"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, nearest_E192_parts3_parallel,
                  std::vector<const char*>{"nearest", "1234.5678", "--series", "E192", "--parts",
                                           "3"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
