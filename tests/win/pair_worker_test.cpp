// The pair window's worker: what it answers, and that a query overtaken by
// a newer one before it began is never answered. The window it posts to is
// a message-only one; the test takes the answers as the window does, on
// the notice.
#include "forms/pair_controller.h"
#include "forms/pair_form.h"
#include "present/pair_csv.h"
#include "win/pair_worker.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using ostrevo::design::Field;
using ostrevo::win::PairWorker;

constexpr UINT AnswerMessage = WM_APP + 7;

class PairWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }

    // A query as the window reads it from its fields.
    static ostrevo::design::PairDesignQuery Query(const std::string& vout,
                                                  const std::string& series,
                                                  const std::string& range,
                                                  const std::string& count) {
        ostrevo::design::PairFormTexts texts;
        texts[std::size_t(Field::Vout)] = vout;
        texts[std::size_t(Field::Series)] = series;
        texts[std::size_t(Field::R1Range)] = range;
        texts[std::size_t(Field::Count)] = count;
        const auto reading = ostrevo::design::ReadPairForm(texts, ostrevo::lgEnglish, '.');
        EXPECT_TRUE(reading.query.has_value());
        return reading.query.value_or(ostrevo::design::PairDesignQuery{});
    }

    // A search of some milliseconds: every R1 of E192 and a thousand rows.
    static ostrevo::design::PairDesignQuery Slow(const std::string& vout) {
        return Query(vout, "E192", "1..10M", "1000");
    }

    // The answers the window would take until one for `last` arrives (or
    // the time is up), in the order they came.
    std::vector<PairWorker::Answer> AnswersUntil(PairWorker& worker, std::uint64_t last,
                                                 ULONGLONG ms = 5000) {
        std::vector<PairWorker::Answer> answers;
        const ULONGLONG deadline = GetTickCount64() + ms;
        while (GetTickCount64() < deadline) {
            MSG message{};
            if (PeekMessageW(&message, window_, AnswerMessage, AnswerMessage, PM_REMOVE)) {
                if (auto answer = worker.take()) {
                    answers.push_back(std::move(*answer));
                    if (answers.back().generation == last) {
                        break;
                    }
                }
                continue;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return answers;
    }

    static std::string Csv(const PairWorker::Outcome& outcome) {
        const auto* design = std::get_if<ostrevo::design::PairDesign>(&outcome);
        return design != nullptr ? ostrevo::design::PairCsv(*design) : "(refused)";
    }

    HWND window_ = nullptr;
};

TEST_F(PairWorkerTest, AnswersWithTheEnginesRows) {
    PairWorker worker(window_, AnswerMessage);
    const auto query = Query("5", "E96", "", "20");
    worker.ask(1, query);
    const auto answers = AnswersUntil(worker, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].generation, 1u);
    EXPECT_EQ(Csv(answers[0].outcome), Csv(ostrevo::design::DesignPairs(query)));
    EXPECT_GT(answers[0].took.count(), 0);
}

TEST_F(PairWorkerTest, AQueryOvertakenBeforeItBeganIsNeverAnswered) {
    PairWorker worker(window_, AnswerMessage);
    // Typed in quick succession: the first search is under way (or not yet
    // begun) when the second and third come; the third replaces the second.
    worker.ask(1, Slow("5"));
    worker.ask(2, Slow("12"));
    const auto last = Query("3.3", "E24", "", "5");
    worker.ask(3, last);
    const auto answers = AnswersUntil(worker, 3);
    ASSERT_FALSE(answers.empty());
    EXPECT_LE(answers.size(), 2u);
    EXPECT_EQ(answers.back().generation, 3u);
    EXPECT_EQ(Csv(answers.back().outcome), Csv(ostrevo::design::DesignPairs(last)));
    for (std::size_t index = 0; index + 1 < answers.size(); ++index) {
        EXPECT_NE(answers[index].generation, 3u);
    }
}

TEST_F(PairWorkerTest, DropForgetsTheWaitingQuery) {
    PairWorker worker(window_, AnswerMessage);
    worker.ask(1, Slow("5"));
    worker.ask(2, Query("12", "E24", "", "5"));
    worker.drop();
    // What was under way may still answer; the dropped query never does.
    const auto answers = AnswersUntil(worker, 2, 1000);
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.generation, 1u);
    }
    // And the worker takes the next one as before.
    worker.ask(5, Query("12", "E24", "", "5"));
    const auto next = AnswersUntil(worker, 5);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back().generation, 5u);
}

// The boards of the statistics panel go through the same thread. A question
// made stale by a newer one before it began is dropped unanswered; the
// newer one is answered with the figures the engine gives for it, which the
// controller then shows.
TEST_F(PairWorkerTest, DrawsTheBoardsOfTheLatestStatisticsQuestionOnly) {
    using ostrevo::design::StatisticsField;
    ostrevo::design::PairController controller(ostrevo::lgEnglish, '.');
    controller.setGuiThreadBudget(std::chrono::nanoseconds{0});
    controller.setText(Field::Vout, "5");
    controller.setText(Field::R1, "240");
    controller.setText(Field::R2, "715");
    const auto search = controller.ask();
    ASSERT_TRUE(search.has_value());
    ASSERT_TRUE(controller.take(ostrevo::design::AnswerPairQuestion(*search)));
    const auto stale = controller.askStatistics();
    ASSERT_TRUE(stale.has_value());
    controller.setStatisticsText(StatisticsField::Window, "2%");
    const auto latest = controller.askStatistics();
    ASSERT_TRUE(latest.has_value());
    ASSERT_TRUE(stale->stale());

    PairWorker worker(window_, AnswerMessage);
    const auto nextAnswer = [&](ULONGLONG ms) {
        std::optional<ostrevo::design::StatisticsAnswer> answer;
        const ULONGLONG deadline = GetTickCount64() + ms;
        MSG message{};
        while (!answer && GetTickCount64() < deadline) {
            if (PeekMessageW(&message, window_, AnswerMessage, AnswerMessage, PM_REMOVE)) {
                answer = worker.takeStatistics();
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
            }
        }
        return answer;
    };
    worker.askStatistics(*stale);
    EXPECT_FALSE(nextAnswer(500).has_value());
    worker.askStatistics(*latest);
    auto answer = nextAnswer(20000);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->generation, latest->generation);
    const auto direct = ostrevo::design::AnswerStatisticsQuestion(*latest).statistics;
    EXPECT_EQ(answer->statistics.samples, direct.samples);
    EXPECT_EQ(answer->statistics.mean, direct.mean);
    EXPECT_EQ(answer->statistics.yield, direct.yield);
    EXPECT_TRUE(controller.takeStatistics(std::move(*answer)));
    EXPECT_EQ(controller.statisticsState(), ostrevo::design::StatisticsState::Shown);
    EXPECT_TRUE(controller.statisticsPlot().has_value());
}

} // namespace
