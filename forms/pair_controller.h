#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/parts_bin.h"
#include "design/regulator_model.h"
#include "forms/circuit_legs.h"
#include "forms/pair_form.h"
#include "forms/point_form.h"
#include "forms/statistics_form.h"
#include "present/pair_table.h"
#include "present/statistics_plot.h"
#include "present/verdict_table.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostrevo::design {

// The pair window's decisions, toolkit-free, so that the Qt and the Win32
// windows are views over one controller: they build their controls from its
// field list, forward what the user does (a text typed, a regulator chosen,
// a heading clicked, rows chosen) and draw what it answers (the rows in
// order, the fields shown, the sentences, the verdicts, the copy texts).
//
// A view's life with it:
//   1. build a label, a control and a sentence for each of PairWindowAll,
//      a selector where IsPairSelector says so, in the panel PairPanelOf
//      names; fill the selectors from seriesChoices(), regulatorChoices()
//      (plus an item of its own to open a list file) and packageChoices();
//   2. on every change of a field's text call setText(); when it answers
//      PairEffect::Query call ask() (below), when PairEffect::Verdicts
//      redraw the picture and the verdicts;
//   3. on a regulator chosen call chooseRegulator(); on
//      RegulatorPick::OpenListFile put the selector back at
//      regulatorIndex(), show the file dialog and hand the file's bytes to
//      openListFile() (or its failure to listFileUnreadable()); then refill
//      the selectors and redraw every field (fieldShown, placeholder);
//   4. ask(): the controller reads the fields; when it answers a question,
//      run AnswerPairQuestion() on a worker (question.stale() tells the
//      worker the answer is no longer wanted before it starts) and hand the
//      answer back on the window's thread to take(); when it answers
//      nothing, the table is already what it must show (answered on the
//      window's thread within the budget, or emptied);
//   5. on a heading clicked call clickHeading(); on a change of the rows
//      chosen call chooseRows(); then redraw the table from rowCount(),
//      cell(), selectedRows() and currentRow();
//   6. draw sentence(field) beside each field, pointReading() and
//      verdicts() for the picture and the verdict table, copyRowsText() and
//      copyCsvText() on the copy commands;
//   7. the parts: a selector filled from partsChoices() at parts(), on a
//      choice setParts() then ask(); the parts bin's buttons, each enabled
//      where partsBinOffered(), its file dialog, the file's bytes handed to
//      openPartsBin() (or its failure to partsBinUnreadable()), a button to
//      clear it enabled while partsBinUse() is not None (dropPartsBin());
//      after each, ask(), draw partsBinText() beside the buttons with
//      partsBinNotes() on hovering it, and enable each field where
//      fieldEnabled() (a stock leaves the series unused);
//   8. the picture: the regulator's circuit, then DrawCircuitLegs() of
//      pictureLegs() over it (forms/circuit_legs.h);
//   9. the statistics panel: build a label, a field and a sentence for each
//      of StatisticsPanelFields, filled from statisticsText() with
//      statisticsPlaceholder() greyed inside; on a change of one call
//      setStatisticsText(). After each of these, after every answer shown
//      (5 too) and every change of the operating point's fields call
//      askStatistics(): it asks again only when the pair, the regulator's
//      figures or the panel's fields changed. A question it answers runs
//      AnswerStatisticsQuestion() on a worker, its answer handed back on the
//      window's thread to takeStatistics(), as in 4. Then draw
//      statisticsState(), statisticsStatus(), statisticsSentence(field),
//      statisticsPlot() and statisticsRows().

// Where a field stands: the pair's fields, or the operating point's panel.
enum class PairPanel { Pair, Point };

// Every field of the window, in the order Tab walks them: the pair's, then
// the operating point's.
inline constexpr std::array<Field, PairWindowFields.size() + OperatingPointFields.size()>
    PairWindowAll = [] {
        std::array<Field, PairWindowFields.size() + OperatingPointFields.size()> fields{};
        std::size_t i = 0;
        for (const Field field : PairWindowFields) {
            fields[i++] = field;
        }
        for (const Field field : OperatingPointFields) {
            fields[i++] = field;
        }
        return fields;
    }();

constexpr PairPanel PairPanelOf(Field field) {
    return IsOperatingPointField(field) ? PairPanel::Point : PairPanel::Pair;
}

// The fields chosen from a list rather than typed.
constexpr bool IsPairSelector(Field field) {
    return field == Field::Regulator || field == Field::Series || field == Field::Package;
}

// The field's name for a face's own identifiers ("Vout", "R1Range",
// "ThetaJA"): the Qt window names its controls "Edit", "Cmb", "Lbl" and "Msg"
// before it.
std::string_view PairFieldIdentifier(Field field);

// What a change of a field asks of the view.
enum class PairEffect {
    Query,    // a pair's field: ask() again
    Verdicts, // an operating point's field: redraw the picture and verdicts
};

// What a choice in the regulator's selector asks of the view.
enum class RegulatorPick {
    Chosen,       // the regulator changed: redraw the fields, then ask()
    OpenListFile, // the last item: show the file dialog
    Ignored,      // not an item
};

// What a parts bin's values are for: every resistor one of them (a stock),
// or the search's values with those ranked first (preferred).
enum class PartsBinUse { None, Stock, Prefer };

using PairOutcome = std::variant<PairDesign, Refusal>;

// A query to answer off the window's thread. stale() may be called from any
// thread: it turns true once the fields have changed since the question
// was asked.
struct PairQuestion {
    std::uint64_t generation = 0;
    PairDesignQuery query;
    std::shared_ptr<const std::atomic<std::uint64_t>> latest;

    bool stale() const { return latest->load() != generation; }
};

struct PairAnswer {
    std::uint64_t generation = 0;
    PairOutcome outcome;
    std::chrono::nanoseconds took{0};
};

// Answers the question, timing the search; safe on any thread.
PairAnswer AnswerPairQuestion(const PairQuestion& question);

// What the statistics panel shows.
enum class StatisticsState {
    Empty,     // no pair to draw: the table empty and no R2 typed, or the pair's fields refused
    Refused,   // a field of the panel refused: the sentence beside it says why
    Computing, // the boards are drawn on a worker; the last figures stay until they come
    Shown,     // the figures and the plot of the fields and the pair as they stand
};

// The chosen pair's boards to draw off the window's thread; stale() as a
// PairQuestion's.
struct StatisticsQuestion {
    std::uint64_t generation = 0;
    BoardQuery query;
    std::shared_ptr<const std::atomic<std::uint64_t>> latest;

    bool stale() const { return latest->load() != generation; }
};

struct StatisticsAnswer {
    std::uint64_t generation = 0;
    BoardStatistics statistics;
    std::chrono::nanoseconds took{0};
};

// Draws the boards, timing them; safe on any thread.
StatisticsAnswer AnswerStatisticsQuestion(const StatisticsQuestion& question);

class PairController {
public:
    // A query that took longer than this runs off the window's thread: a
    // frame at 60 Hz, so typing never waits for a search.
    static constexpr std::chrono::milliseconds DefaultGuiThreadBudget{16};

    PairController(TLanguage language, char separator);

    TLanguage language() const { return language_; }
    char separator() const { return separator_; }
    // The separator the main window types; the cells and placeholders
    // follow. The fields keep their texts.
    void setSeparator(char separator) { separator_ = separator; }

    // --- The fields.

    // The fields' texts as the window opens (PairFormStart): the view
    // fills its controls from text() after the controller is made.
    const PairFormTexts& texts() const { return texts_; }
    const std::string& text(Field field) const;
    // A field's text changed (trimmed here). The regulator's is the chosen
    // item's name and is set by chooseRegulator(), not here.
    PairEffect setText(Field field, std::string_view text);

    static std::span<const ESeries> seriesChoices();
    // The regulator selector's entries (custom first), the view's own
    // "open a list file" item after them at index regulatorChoices().size().
    const std::vector<RegulatorChoice>& regulatorChoices() const { return choices_; }
    int regulatorIndex() const { return regulatorIndex_; }
    RegulatorPick chooseRegulator(int index);
    // A list file's bytes: its regulators join the selector and its first
    // is chosen; a refused file changes nothing but the regulator's
    // sentence. Returns whether the file was taken.
    bool openListFile(std::string_view bytes, std::string_view fileName);
    void listFileUnreadable(std::string_view fileName, std::string_view reason);
    const std::vector<RegulatorModel>& listFileRegulators() const { return fromFile_; }
    // The model chosen; none for custom.
    const std::optional<RegulatorModel>& regulator() const { return regulator_; }
    PairCircuit circuit() const { return PairCircuitOf(regulator_); }

    // Whether the regulator leaves the field to type: the divider ratio
    // only where its rule applies. A view hides or greys the others.
    // Field::MaxError, outside the window's field list, is shown (beside
    // the parts bin's buttons) while preferred values rank the rows.
    bool fieldShown(Field field) const;
    // What the empty field stands for, greyed inside it.
    std::string placeholder(Field field) const;
    // The package selector's entries for the model: none first.
    std::vector<std::string> packageChoices() const { return PointPackageChoices(regulator_); }

    // Whether the field takes what is typed or chosen in it now; a face
    // greys it otherwise: the series while a stock gives the values.
    bool fieldEnabled(Field field) const;

    // The sentence beside a field: a pair field's refusal or warning (after
    // ask() or take()), an operating point's refusal, the regulator's list
    // file refusal; empty for none.
    std::string sentence(Field field) const;

    // --- The resistors of a divider and the parts bin.

    static std::span<const int> partsChoices() { return PairFormParts; }
    int parts() const { return parts_; }
    // One of partsChoices() (true; ask() again); another changes nothing.
    bool setParts(int parts);

    // Whether the face offers the file's button for that use.
    bool partsBinOffered(PartsBinUse use) const;
    // A parts bin's file for that use, its bytes as the face read them and
    // its name: read as a stock list, a BOM or a KiCad schematic (its name
    // and text tell which), it replaces any file before it. Returns whether
    // a value was read; a file without one is refused (partsBinText() says
    // why) and no search runs until it is cleared or another is opened.
    bool openPartsBin(PartsBinUse use, std::string_view bytes, std::string_view fileName);
    // The file could not be read at all: refused as one without a value.
    void partsBinUnreadable(PartsBinUse use, std::string_view fileName, std::string_view reason);
    // Back to the series alone.
    void dropPartsBin();
    // The use of the file held, refused or not; None without one.
    PartsBinUse partsBinUse() const { return bin_.use; }
    bool partsBinRefused() const { return bin_.use != PartsBinUse::None && !bin_.refusal.empty(); }
    // Beside the buttons: the file's name and how many values it gave
    // ("board.kicad_sch: 3 values, only these", "..., preferred first"), or
    // why it was refused;
    // empty without a file.
    std::string partsBinText() const;
    // Each text the file held that is not a resistance, where it stands and
    // why ("bom.csv:4:7: '2k2x' is not a resistance; left out").
    std::vector<std::string> partsBinNotes() const;
    // The values read, ascending; empty without a file or for a refused one.
    const std::vector<DecimalValue>& partsBinValues() const { return bin_.values; }

    // --- The answer.

    // The query's cost on the window's thread decides where the next one
    // runs; zero sends every query off it.
    void setGuiThreadBudget(std::chrono::nanoseconds budget) { budget_ = budget; }
    // Reads the pair's fields, making every earlier question stale. Answers
    // a question for a worker when the last search took longer than the
    // budget; otherwise the table is done (answered here, or emptied when
    // the fields ask nothing) and nothing is returned.
    std::optional<PairQuestion> ask();
    // A worker's answer: its time decides where the next query runs; shown
    // (true) only when no newer ask() made it stale.
    bool take(PairAnswer answer);
    // Whether an answer to that generation would be shown.
    bool current(std::uint64_t generation) const;

    // --- The table.

    const PairDesign& design() const { return design_; }
    std::size_t rowCount() const { return order_.size(); }
    // The row shown at that place, in the order chosen.
    const PairRow& row(std::size_t shown) const;
    std::string cell(std::size_t shown, std::size_t column) const;
    std::string heading(std::size_t column) const;
    static constexpr std::size_t columnCount() { return PairColumns.size(); }
    // With preferred values the rows carry the values each adds to the bill
    // of materials: a column after the others, not sorted by.
    bool newValuesShown() const { return design_.preferring; }
    std::string newValuesHeading() const;
    std::string newValuesCell(std::size_t shown) const;

    // A click on a heading sorts by its column, ascending; a second click on
    // the same heading turns the order round. Rows equal in the column keep
    // the engine's rank (present/pair_table.h orders them).
    void clickHeading(std::size_t column);
    // The order itself: column -1 is the engine's rank.
    void sortBy(int column, bool descending);
    int sortColumn() const { return sortColumn_; }
    bool descending() const { return descending_; }

    // The rows the user chose, as shown now, and the one the picture is
    // for (the current one; else the first chosen). They follow their pairs
    // through a re-sort; new rows clear them.
    void chooseRows(std::span<const std::size_t> shown, std::optional<std::size_t> current);
    std::vector<std::size_t> selectedRows() const;
    std::optional<std::size_t> currentRow() const;
    // The row the picture and the verdicts are for: the current one, else
    // the first chosen, else the first shown; null when the table is empty.
    const PairRow* pictureRow() const;

    // The rows chosen, or every row when none is, in the order shown, as
    // text with headings (the new values last where they are shown); the
    // command line's csv in the engine's rank.
    std::string copyRowsText() const;
    std::string copyCsvText() const;

    // --- The operating point.

    // The pair checked (typed, else pictureRow()) and the panel's refusals.
    PointFormReading pointReading() const;
    // The pair's values as the picture writes them beside R1 and R2.
    struct PictureValues {
        std::string r1;
        std::string r2;
    };
    std::optional<PictureValues> pictureValues() const;
    // The legs the picture draws: the pair the operating point checks, else
    // the chosen row's (a doubled leg as its two resistors); none when there
    // is neither.
    std::optional<PictureLegs> pictureLegs() const;
    // The checks of the pair, none until the point's fields ask them.
    std::optional<VerdictTable> verdicts() const;

    // --- The statistics panel: the boards built with the pair the
    // operating point checks, judged by the window around the wanted
    // voltage, as `ostrevo-calc yield` draws them (its sample count and
    // seed).

    const std::string& statisticsText(StatisticsField field) const;
    // A field's text changed (trimmed here); askStatistics() reads it.
    void setStatisticsText(StatisticsField field, std::string_view text);
    std::string statisticsPlaceholder(StatisticsField field) const {
        return StatisticsFieldPlaceholder(field, separator_);
    }
    // The field's refusal after askStatistics(); empty for none.
    std::string statisticsSentence(StatisticsField field) const;

    // Reads the panel for the pair, when the pair, the figures of the search
    // its rows answer or the panel's texts changed since the last call,
    // making every earlier question stale. Answers a question for a worker
    // unless the last draw came within the budget (the first always goes:
    // a million boards take longer than a frame); otherwise the panel is
    // done (drawn here, refused or emptied) and nothing is returned.
    std::optional<StatisticsQuestion> askStatistics();
    // A worker's answer: its time decides where the next draw runs; shown
    // (true) only when no newer askStatistics() made it stale.
    bool takeStatistics(StatisticsAnswer answer);
    bool statisticsCurrent(std::uint64_t generation) const;

    StatisticsState statisticsState() const { return statisticsState_; }
    // The line under the panel's fields: what to do to see figures, the
    // boards being drawn, or the pair and the run the figures are for.
    std::string statisticsStatus() const;
    // The figures last drawn (kept while the next are computed), none when
    // the panel is empty or refused: as numbers, as the command line's rows,
    // and as the picture every face draws.
    const std::optional<BoardStatistics>& statistics() const { return statistics_; }
    std::vector<std::pair<std::string, std::string>> statisticsRows() const;
    const std::optional<StatisticsPlot>& statisticsPlot() const { return plot_; }

private:
    struct PartsBinHeld {
        PartsBinUse use = PartsBinUse::None;
        std::string fileName;
        std::vector<DecimalValue> values;
        std::vector<BinDiagnostic> diagnostics;
        std::string refusal; // why the file gave nothing to search with
    };

    void showOutcome(PairOutcome outcome);
    PairFormChoices choices() const;
    void arrange();
    std::uint64_t nextGeneration();

    TLanguage language_;
    char separator_;
    PairFormTexts texts_;
    std::vector<RegulatorModel> fromFile_;
    std::vector<RegulatorChoice> choices_;
    int regulatorIndex_ = 0;
    std::optional<RegulatorModel> regulator_;
    std::string regulatorSentence_;
    std::array<std::string, FieldCount> sentences_; // the pair's fields'
    std::chrono::nanoseconds budget_ = DefaultGuiThreadBudget;
    std::chrono::nanoseconds lastQueryTime_{0};
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    PairDesign design_;
    std::vector<std::size_t> order_;    // shown row -> index into design_.rows
    std::vector<std::size_t> selected_; // indices into design_.rows
    std::optional<std::size_t> current_;
    int sortColumn_ = -1;
    bool descending_ = false;
    int parts_ = PairFormParts.front();
    PartsBinHeld bin_;

    // What the statistics were last asked for: the answer shown in the table
    // (a count of showOutcome()), the pair and the panel's texts.
    struct StatisticsInputs {
        std::uint64_t design = 0;
        std::optional<std::array<std::int64_t, 14>> pair; // R1, R2, then each leg
        StatisticsFormTexts texts;
        char separator = '.';
        bool operator==(const StatisticsInputs&) const = default;
    };
    std::optional<StatisticsSubject> statisticsSubject() const;
    void showStatistics(const BoardQuery& query, BoardStatistics statistics);
    void clearStatistics(StatisticsState state);

    std::optional<PairQuery> askedSearch_; // the search of the latest ask()
    std::optional<PairQuery> shownSearch_; // the search whose rows the table shows
    std::uint64_t designShown_ = 0;
    StatisticsFormTexts statisticsTexts_;
    std::array<std::string, StatisticsFieldCount> statisticsSentences_;
    std::optional<StatisticsInputs> statisticsAsked_;
    std::shared_ptr<std::atomic<std::uint64_t>> statisticsGeneration_;
    std::optional<BoardQuery> statisticsPending_;
    std::optional<std::chrono::nanoseconds> lastStatisticsTime_;
    StatisticsState statisticsState_ = StatisticsState::Empty;
    std::optional<BoardStatistics> statistics_;
    std::optional<BoardQuery> statisticsQuery_;
    std::optional<StatisticsPlot> plot_;
};

} // namespace ostrevo::design
