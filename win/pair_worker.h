#pragma once

#include "design/pair_design.h"
#include "forms/pair_controller.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

namespace ostrevo::win {

// The pair window's searches that are too slow for its thread: one worker
// thread, started on the first such search, and at most one query waiting
// for it, the newest. Each query carries the window's generation; an answer
// stays until the window takes it, and a newer query makes it stale.
// The statistics panel's boards are drawn on the same thread, after any
// search waiting (the table comes first: the boards follow its rows), with
// at most one question waiting too; a question stale before it begins is
// dropped unanswered.
class PairWorker {
public:
    using Outcome = std::variant<design::PairDesign, design::Refusal>;

    struct Answer {
        std::uint64_t generation = 0;
        Outcome outcome;
        std::chrono::nanoseconds took{0};
    };

    // Posts `message` to `window` whenever an answer is ready.
    PairWorker(HWND window, UINT message);
    // Waits for the search under way, if any; a waiting query is dropped.
    ~PairWorker();
    PairWorker(const PairWorker&) = delete;
    PairWorker& operator=(const PairWorker&) = delete;

    // Replaces any query not yet begun.
    void ask(std::uint64_t generation, design::PairDesignQuery query);
    // Forgets the query not yet begun and any answer not yet taken.
    void drop();
    // The answer ready, if any.
    std::optional<Answer> take();

    // Replaces any statistics question not yet begun.
    void askStatistics(design::StatisticsQuestion question);
    std::optional<design::StatisticsAnswer> takeStatistics();

private:
    void run();

    HWND window_;
    UINT message_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<std::uint64_t, design::PairDesignQuery>> waiting_;
    std::optional<Answer> ready_;
    std::optional<design::StatisticsQuestion> statisticsWaiting_;
    std::optional<design::StatisticsAnswer> statisticsReady_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace ostrevo::win
