/*
 * Runs searches and statistics on one background thread and hands the results back through
 * one-place slots. ask and askStatistics fill a waiting slot; run empties it, computes with the
 * mutex released, stores the answer and posts the window message; take and takeStatistics then
 * empty the ready slots. One mutex guards the slots and the stop flag. Both kinds of answer post
 * the same message, so the receiver has to look in both slots.
 */
#include "win/pair_worker.h"

namespace ostrevo::win {

PairWorker::PairWorker(HWND window, UINT message)
    : window_(window)
    , message_(message) {}

PairWorker::~PairWorker() {
    {
        // Set under the lock, so that the worker cannot check its condition, miss the flag and
        // then sleep through the notification.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void PairWorker::ask(std::uint64_t generation, design::PairDesignQuery query) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace(generation, std::move(query));
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void PairWorker::askStatistics(design::StatisticsQuestion question) {
    {
        const std::lock_guard lock(mutex_);
        statisticsWaiting_ = std::move(question);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

// A search under way goes on and still delivers; its generation lets the window tell that answer
// from a current one.
void PairWorker::drop() {
    const std::lock_guard lock(mutex_);
    waiting_.reset();
    ready_.reset();
    statisticsWaiting_.reset();
    statisticsReady_.reset();
}

std::optional<PairWorker::Answer> PairWorker::take() {
    const std::lock_guard lock(mutex_);
    std::optional<Answer> answer = std::move(ready_);
    // A moved-from optional still holds a value; without the reset the next take() would return an
    // emptied answer.
    ready_.reset();
    return answer;
}

std::optional<design::StatisticsAnswer> PairWorker::takeStatistics() {
    const std::lock_guard lock(mutex_);
    std::optional<design::StatisticsAnswer> answer = std::move(statisticsReady_);
    statisticsReady_.reset();
    return answer;
}

void PairWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] {
            return stopping_ || waiting_.has_value() || statisticsWaiting_.has_value();
        });
        if (stopping_) {
            return;
        }
        if (!waiting_) {
            const design::StatisticsQuestion question = std::move(*statisticsWaiting_);
            statisticsWaiting_.reset();
            if (question.stale()) {
                continue;
            }
            // Released while computing, so the window's thread can ask, take or drop without
            // waiting for the result.
            lock.unlock();
            design::StatisticsAnswer answer = design::AnswerStatisticsQuestion(question);
            lock.lock();
            statisticsReady_ = std::move(answer);
            PostMessageW(window_, message_, 0, 0);
            continue;
        }
        auto [generation, query] = std::move(*waiting_);
        waiting_.reset();
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        Outcome outcome = design::DesignPairs(query);
        const auto took = std::chrono::steady_clock::now() - start;
        lock.lock();
        ready_ = Answer{generation, std::move(outcome),
                        std::chrono::duration_cast<std::chrono::nanoseconds>(took)};
        // The window takes the answer on its own thread; a window already
        // gone drops the message, and this object goes with it.
        PostMessageW(window_, message_, 0, 0);
    }
}

} // namespace ostrevo::win
