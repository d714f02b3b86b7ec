// The board statistics: one pair at the default settings (10^6 boards, the
// quantiles included), whose goal is 50 ms on one core; and `pair --rank
// yield`, a hundred candidates at pair's 10^5 boards each, whose goal is a
// second for the whole process.
#include "design/board_statistics.h"
#include "design/regulator_model.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace ostrevo::design;

// adj-1v25 with 240 Ω and 715 Ω in 4.75 .. 5.25 V.
BoardQuery Reference() {
    BoardQuery q;
    ApplyRegulator(*FindRegulator("adj-1v25", {}), GivenFields{}, DefaultDividerRatio, q.regulator);
    q.r1 = {240, 0};
    q.r2 = {715, 0};
    q.windowLow = 4.75;
    q.windowHigh = 5.25;
    return q;
}

void Statistics(benchmark::State& state, BoardQuery query) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeBoardStatistics(query));
    }
}

BoardQuery Normal() {
    BoardQuery q = Reference();
    q.options.resistors.shape = ResistorShape::Normal;
    q.options.vref.normal = true;
    return q;
}

// Both temperature ends, every tempco and the drift: each board drawn from
// nine numbers and computed twice.
BoardQuery Everything() {
    BoardQuery q = Reference();
    q.options.temperatureLow = -40;
    q.options.temperatureHigh = 85;
    q.options.tcrPpm = 100;
    q.options.vrefTcPpm = 50;
    q.options.driftPercent = 0.5;
    return q;
}

BoardQuery ForRanking() {
    BoardQuery q = Reference();
    q.options.samples = 100'000;
    q.quantiles = false;
    return q;
}

BENCHMARK_CAPTURE(Statistics, default_flat, Reference())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Statistics, default_normal, Normal())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Statistics, default_temperature_drift, Everything())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Statistics, one_ranked_candidate, ForRanking())->Unit(benchmark::kMillisecond);

// Starts ostrevo-calc with stdout on /dev/null and waits for it; wall time
// per run as the benchmark's time, the child's CPU time as cpu_ms.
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
}

BENCHMARK_CAPTURE(Process, yield_reference,
                  std::vector<const char*>{"yield", "--r1", "240", "--r2", "715", "--regulator",
                                           "adj-1v25", "--spec", "4.75..5.25"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, pair_rank_yield_100_candidates,
                  std::vector<const char*>{"pair", "5", "--series", "E96", "--r1-range", "100..1k",
                                           "--regulator", "adj-1v25", "--spec", "2%", "--rank",
                                           "yield", "--count", "5"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
