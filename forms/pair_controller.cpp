/*
 * Keeps the state behind the pair form and turns edits into searches, rows, pictures, verdicts and
 * board statistics. Edits land in the field texts; ask() reads them and either answers at once or
 * hands out a question, whose answer comes back through take(). showOutcome() then installs the
 * rows, and the row chosen among them feeds the operating point, the pictures and askStatistics(),
 * which has the same ask-and-take shape. Each kind of question has its own generation counter, so
 * that an answer overtaken by a newer question is dropped. Rows are remembered by their index in
 * the design and shown through order_.
 */
#include "forms/pair_controller.h"

#include "design/regulator_list_file.h"
#include "present/composition.h"
#include "present/pair_csv.h"
#include "present/parts_bin_sentences.h"
#include "present/quantity_format.h"
#include "present/sentences.h"
#include "present/statistics_table.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ostrevo::design {

namespace {

// The enumerator's value is the field's slot in texts_ and sentences_, so those arrays need a
// place for each Field.
std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

// Strips blanks at both ends and keeps those inside: " 4k7 " has its first other character at 1
// and its last at 3, so 3 characters are copied. Text of nothing but blanks becomes empty, which
// the rest of the form treats as not typed.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(Space) - first + 1));
}

// A leg as a schematic note gives it: its resistor, or "1 kΩ + 47 Ω".
std::string LegNote(const Leg& leg, const DecimalValue& single, TLanguage language,
                    char separator) {
    if (leg.kind == LegKind::Single) {
        return FormatEngineering(single, Unit::Ohm, language, separator);
    }
    return CompositionText(CombinationOf(leg), language, separator);
}

} // namespace

// Fixed names, the same in every language. The views point to string literals and so stay valid; a
// value outside the enumeration gives an empty view.
std::string_view PairFieldIdentifier(Field field) {
    switch (field) {
    case Field::Vout:
        return "Vout";
    case Field::Value:
        return "Value";
    case Field::Series:
        return "Series";
    case Field::R1:
        return "R1";
    case Field::R1Range:
        return "R1Range";
    case Field::Vref:
        return "Vref";
    case Field::VrefRange:
        return "VrefRange";
    case Field::Iadj:
        return "Iadj";
    case Field::IadjRange:
        return "IadjRange";
    case Field::Tolerance:
        return "Tolerance";
    case Field::MinCurrent:
        return "MinCurrent";
    case Field::Regulator:
        return "Regulator";
    case Field::DividerRatio:
        return "DividerRatio";
    case Field::R2:
        return "R2";
    case Field::Vin:
        return "Vin";
    case Field::Load:
        return "Load";
    case Field::Ambient:
        return "Ambient";
    case Field::Package:
        return "Package";
    case Field::ThetaJA:
        return "ThetaJA";
    case Field::ThetaJC:
        return "ThetaJC";
    case Field::Heatsink:
        return "Heatsink";
    case Field::RippleHz:
        return "RippleHz";
    case Field::ResistorRating:
        return "ResistorRating";
    case Field::MaxError:
        return "MaxError";
    case Field::Count:
        return "Count";
    }
    return {};
}

// Works from the question alone and touches no controller, so it can run away from the one that
// asked. The generation is passed through unchecked; take() compares it. The time measured covers
// the search itself and steers where the next one runs.
PairAnswer AnswerPairQuestion(const PairQuestion& question) {
    const auto start = std::chrono::steady_clock::now();
    PairOutcome outcome = DesignPairs(question.query);
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - start);
    return {question.generation, std::move(outcome), took};
}

// The statistics' counterpart of AnswerPairQuestion: again no controller state is used, and
// takeStatistics() does the checking.
StatisticsAnswer AnswerStatisticsQuestion(const StatisticsQuestion& question) {
    const auto start = std::chrono::steady_clock::now();
    BoardStatistics statistics = ComputeBoardStatistics(question.query);
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - start);
    return {question.generation, std::move(statistics), took};
}

// The form starts with its default texts and the regulators known without a list file. The
// counters are shared atomics because each question takes its counter along, where it can be read
// while this controller raises it. They start at 0 and the first question is number 1, so 0
// belongs to no question.
PairController::PairController(TLanguage language, char separator)
    : language_(language)
    , separator_(separator)
    , texts_(PairFormStart({}, {}))
    , choices_(PairRegulatorChoices({}, language))
    , generation_(std::make_shared<std::atomic<std::uint64_t>>(0))
    , statisticsGeneration_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

const std::string& PairController::text(Field field) const {
    return texts_[Index(field)];
}

PairEffect PairController::setText(Field field, std::string_view text) {
    // The regulator's text is written by chooseRegulator() alone, together with the model and the
    // package that depend on it; typed text is ignored here to keep the three in step.
    if (field != Field::Regulator) {
        texts_[Index(field)] = Trimmed(text);
    }
    // An operating point field changes the verdicts but not the search, so the caller can spare
    // itself a new ask().
    return IsOperatingPointField(field) ? PairEffect::Verdicts : PairEffect::Query;
}

std::span<const ESeries> PairController::seriesChoices() {
    return PairFormSeries;
}

RegulatorPick PairController::chooseRegulator(int index) {
    // The entry just past the last regulator stands for opening a list file: with 12 choices,
    // indices 0 to 11 are regulators and 12 opens the file. Nothing in the form changes yet.
    if (index == int(choices_.size())) {
        return RegulatorPick::OpenListFile;
    }
    if (index < 0 || index > int(choices_.size())) {
        return RegulatorPick::Ignored;
    }
    regulatorIndex_ = index;
    regulatorSentence_.clear();
    // The name has to be in texts_ before the next line, since PairFormRegulator finds the model
    // from the texts.
    texts_[Index(Field::Regulator)] = choices_[std::size_t(index)].name;
    regulator_ = PairFormRegulator(texts_, fromFile_);
    // The package chosen stays where the new model has it.
    std::string& package = texts_[Index(Field::Package)];
    // Asked after regulator_ is replaced, so that the old package is compared with the new model's
    // list. `package` refers into texts_, so clearing it empties the field itself.
    const std::vector<std::string> packages = packageChoices();
    if (std::none_of(packages.begin(), packages.end(),
                     [&](const std::string& p) { return SameRegulatorName(p, package); })) {
        package.clear();
    }
    return RegulatorPick::Chosen;
}

// Replaces the regulators of an earlier file with those of this one. When the bytes can't be read
// as a list, only the sentence changes: the earlier list and the chosen regulator stay as they
// were.
bool PairController::openListFile(std::string_view bytes, std::string_view fileName) {
    auto read = ReadRegulatorList(bytes);
    if (const auto* error = std::get_if<ListFileError>(&read)) {
        regulatorSentence_ = ListFileErrorText(*error, fileName, language_);
        return false;
    }
    fromFile_ = std::get<std::vector<RegulatorModel>>(std::move(read));
    choices_ = PairRegulatorChoices(fromFile_, language_);
    // The file's first regulator is what the user opened it for.
    int chosen = 0;
    if (!fromFile_.empty()) {
        // The loop runs to the end, so of several choices with that name the last one wins. With
        // an empty file list the first choice is taken.
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            if (SameRegulatorName(choices_[i].name, fromFile_.front().name)) {
                chosen = int(i);
            }
        }
    }
    // This also clears any sentence left by an earlier failed file.
    chooseRegulator(chosen);
    return true;
}

void PairController::listFileUnreadable(std::string_view fileName, std::string_view reason) {
    regulatorSentence_ =
        ExpandText(Text(tkCannotReadFile, language_), {{"file", fileName}, {"reason", reason}});
}

bool PairController::fieldEnabled(Field field) const {
    // A stock bin supplies the values in place of a series, so the series can't be edited then. A
    // refused bin doesn't count, and the field stays enabled.
    return !(field == Field::Series && bin_.use == PartsBinUse::Stock && !partsBinRefused());
}

bool PairController::setParts(int parts) {
    // A number not among PairFormParts leaves the earlier setting in place, so parts_ holds an
    // offered value after each successful call.
    if (std::find(PairFormParts.begin(), PairFormParts.end(), parts) == PairFormParts.end()) {
        return false;
    }
    parts_ = parts;
    return true;
}

bool PairController::fieldShown(Field field) const {
    // The error bound belongs to preferring a bin's values, so it appears with a usable bin of
    // that kind and hides otherwise.
    if (field == Field::MaxError) {
        return bin_.use == PartsBinUse::Prefer && !partsBinRefused();
    }
    return PairFieldShown(field, regulator_);
}

bool PairController::partsBinOffered(PartsBinUse use) const {
    return use != PartsBinUse::None;
}

// Reads a bin from bytes the caller has loaded. The previous bin is dropped before reading, so
// after a failure bin_ holds the new file's name, use and refusal, never the old values under a
// new name.
bool PairController::openPartsBin(PartsBinUse use, std::string_view bytes,
                                  std::string_view fileName) {
    if (!partsBinOffered(use)) {
        return false;
    }
    bin_ = {use, std::string(fileName), {}, {}, {}};
    auto read = ReadPartsBin(bytes, PartsBinFormatOf(fileName, bytes));
    if (auto* refusal = std::get_if<PartsBinRefusal>(&read)) {
        // The diagnostics are kept for a refused file as well, so that partsBinNotes() can tell
        // what was found in it.
        bin_.diagnostics = std::move(refusal->diagnostics);
        bin_.refusal = PartsBinRefusalText(*refusal, fileName, language_);
        return false;
    }
    PartsBin& bin = std::get<PartsBin>(read);
    bin_.values = std::move(bin.values);
    bin_.diagnostics = std::move(bin.diagnostics);
    return true;
}

// For a file whose bytes never arrived. It leaves the same kind of state as a refused bin: the use
// is set, there are no values, and the refusal holds the reason.
void PairController::partsBinUnreadable(PartsBinUse use, std::string_view fileName,
                                        std::string_view reason) {
    if (!partsBinOffered(use)) {
        return;
    }
    bin_ = {use, std::string(fileName), {}, {}, {}};
    bin_.refusal =
        ExpandText(Text(tkCannotReadFile, language_), {{"file", fileName}, {"reason", reason}});
}

void PairController::dropPartsBin() {
    bin_ = {};
}

std::string PairController::partsBinText() const {
    if (bin_.use == PartsBinUse::None) {
        return {};
    }
    // The refusal comes first, since a refused bin keeps its use and would otherwise be reported
    // as a bin with 0 values.
    if (!bin_.refusal.empty()) {
        return bin_.refusal;
    }
    return ExpandText(
        Text(bin_.use == PartsBinUse::Stock ? tkStockBinStatus : tkPreferBinStatus, language_),
        {{"file", bin_.fileName}, {"count", std::to_string(bin_.values.size())}});
}

std::vector<std::string> PairController::partsBinNotes() const {
    std::vector<std::string> notes;
    for (const BinDiagnostic& diagnostic : bin_.diagnostics) {
        notes.push_back(BinDiagnosticText(diagnostic, bin_.fileName, language_, separator_));
    }
    return notes;
}

// What the search may draw on beyond the field texts. At most one of stock and prefer is filled,
// by the bin's use; a refused bin fills neither, and ask() stops such a search altogether.
PairFormChoices PairController::choices() const {
    PairFormChoices choices;
    choices.parts = parts_;
    if (partsBinRefused()) {
        return choices;
    }
    if (bin_.use == PartsBinUse::Stock) {
        choices.stock = bin_.values;
    } else if (bin_.use == PartsBinUse::Prefer) {
        choices.prefer = bin_.values;
    }
    return choices;
}

std::string PairController::placeholder(Field field) const {
    // The bound is the resistors' tolerance unless typed.
    if (field == Field::MaxError) {
        // A typed tolerance is shown as the bound; with none typed, the tolerance's own
        // placeholder is, so both fields suggest the same figure.
        return text(Field::Tolerance).empty() ? placeholder(Field::Tolerance)
                                              : text(Field::Tolerance);
    }
    if (IsOperatingPointField(field)) {
        return PointFieldPlaceholder(field, separator_, regulator_, text(Field::Package));
    }
    return PairFieldPlaceholder(field, separator_, regulator_);
}

// The sentence comes from one of three places: the regulator's is set by the file and choice
// methods, an operating point field's is read afresh at each call, and the others were stored by
// the last ask() or showOutcome().
std::string PairController::sentence(Field field) const {
    if (field == Field::Regulator) {
        return regulatorSentence_;
    }
    if (IsOperatingPointField(field)) {
        for (const FieldSentence& refusal : pointReading().refusals) {
            if (refusal.field == field) {
                return refusal.text;
            }
        }
        return {};
    }
    return sentences_[Index(field)];
}

std::uint64_t PairController::nextGeneration() {
    // fetch_add returns the value before the addition, so the 1 is added again to get the new
    // number. Raising the counter is what makes every earlier pair question stale.
    return generation_->fetch_add(1) + 1;
}

bool PairController::current(std::uint64_t generation) const {
    return generation_->load() == generation;
}

// Returns a question when the caller has to have it answered and pass the result to take(). An
// empty result means that the work is done: the answer is already shown, or the form gave nothing
// to search. The generation rises first in either case, so a late answer can't replace rows newer
// than itself.
std::optional<PairQuestion> PairController::ask() {
    const std::uint64_t generation = nextGeneration();
    const PairFormReading reading =
        ReadPairForm(texts_, fromFile_, choices(), language_, separator_);
    // Sentences of the previous reading go first; a field that is now in order would otherwise
    // keep its old complaint.
    for (std::string& sentence : sentences_) {
        sentence.clear();
    }
    const std::string warning = std::string(Text(tkWarningLabel, language_)) + ": ";
    for (const FieldSentence& sentence : reading.warnings) {
        sentences_[Index(sentence.field)] = warning + sentence.text;
    }
    // A refusal outweighs a warning of the same field.
    for (const FieldSentence& sentence : reading.refusals) {
        sentences_[Index(sentence.field)] = sentence.text;
    }
    // Kept apart from shownSearch_ until the outcome arrives: while a question is out, the rows on
    // show still belong to the earlier search.
    askedSearch_ = reading.query ? std::optional(reading.query->search) : std::nullopt;
    // A refused parts bin searches nothing: the rows would be the series'
    // ones, which the user asked not to have.
    if (!reading.query || partsBinRefused()) {
        askedSearch_.reset();
        // An empty design clears the rows, and with askedSearch_ just reset there is no search
        // left for the statistics to use.
        showOutcome(PairDesign{});
        return std::nullopt;
    }
    PairQuestion question{generation, *reading.query, generation_};
    // The last search's time is the forecast for this one: if it reached the budget, the question
    // is handed out; if it stayed below, the search runs here and the caller waits for it.
    if (lastQueryTime_ >= budget_) {
        return question;
    }
    PairAnswer answer = AnswerPairQuestion(question);
    lastQueryTime_ = answer.took;
    showOutcome(std::move(answer.outcome));
    return std::nullopt;
}

bool PairController::take(PairAnswer answer) {
    // The time counts even for a stale answer, since it still tells how long a search takes now.
    lastQueryTime_ = answer.took;
    if (!current(answer.generation)) {
        return false;
    }
    showOutcome(std::move(answer.outcome));
    return true;
}

// Installs a design or a refusal, and is the one way in for both the direct and the handed-out
// answers. A refusal puts its sentence at the field concerned and empties the rows, so no rows of
// an earlier query remain beside it.
void PairController::showOutcome(PairOutcome outcome) {
    if (auto* refusal = std::get_if<Refusal>(&outcome)) {
        FieldSentence sentence = RefusalSentence(*refusal, language_, separator_);
        sentences_[Index(sentence.field)] = std::move(sentence.text);
        design_ = {};
        shownSearch_.reset();
    } else {
        design_ = std::move(std::get<PairDesign>(outcome));
        shownSearch_ = askedSearch_;
    }
    // Lets askStatistics() see a new design even when the pair and the texts are the same as
    // before.
    ++designShown_;
    // New rows, in the order chosen last; none of them is chosen yet.
    selected_.clear();
    // selected_ and current_ are indices into design_.rows, which has just been replaced, so the
    // old ones would point at unrelated rows.
    current_.reset();
    arrange();
}

// Rebuilds order_, where order_[shown] is the design's index of the row shown at that place. The
// rows themselves don't move, so a selection survives a new sort. Without a sort column the order
// is 0, 1, 2 and so on, as the search gave it.
void PairController::arrange() {
    if (sortColumn_ < 0) {
        order_.resize(design_.rows.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        return;
    }
    // The library's one order, which the page asks its module for too.
    order_ = PairRowOrder(design_.rows, PairColumns[std::size_t(sortColumn_)], descending_);
}

const PairRow& PairController::row(std::size_t shown) const {
    // Both lookups use at(), so a position past the end throws std::out_of_range instead of
    // reading beyond the rows.
    return design_.rows.at(order_.at(shown));
}

std::string PairController::cell(std::size_t shown, std::size_t column) const {
    return PairCell(row(shown), PairColumns.at(column), language_, separator_);
}

std::string PairController::heading(std::size_t column) const {
    return PairHeading(PairColumns.at(column), language_);
}

std::string PairController::newValuesHeading() const {
    return std::string(Text(tkNewValuesColumn, language_));
}

std::string PairController::newValuesCell(std::size_t shown) const {
    std::string cell;
    for (const DecimalValue& value : row(shown).newValues) {
        cell +=
            (cell.empty() ? "" : ", ") + FormatEngineering(value, Unit::Ohm, language_, separator_);
    }
    return cell;
}

void PairController::clickHeading(std::size_t column) {
    if (column >= PairColumns.size()) {
        return;
    }
    // A new column starts ascending, and further clicks on it alternate: column 2 goes ascending,
    // descending, ascending.
    sortBy(int(column), int(column) == sortColumn_ && !descending_);
}

void PairController::sortBy(int column, bool descending) {
    // A column out of range means no sorting and is stored as -1, with descending_ switched off
    // too, so the search's own order is never reversed.
    sortColumn_ = column >= 0 && column < int(PairColumns.size()) ? column : -1;
    descending_ = sortColumn_ >= 0 && descending;
    arrange();
}

// Turns positions on the screen into design indices, using the order in force now. Positions past
// the end are skipped, and the previous choice is replaced even when none of the new ones is
// valid.
void PairController::chooseRows(std::span<const std::size_t> shown,
                                std::optional<std::size_t> current) {
    selected_.clear();
    for (const std::size_t row : shown) {
        if (row < order_.size()) {
            selected_.push_back(order_[row]);
        }
    }
    current_.reset();
    if (current && *current < order_.size()) {
        current_ = order_[*current];
    }
}

// Walks the rows as shown, so the result is in screen order whatever the order of choosing. With
// order_ {2, 0, 1} and selected_ {1, 2}, the positions are 0 and 2.
std::vector<std::size_t> PairController::selectedRows() const {
    std::vector<std::size_t> rows;
    for (std::size_t shown = 0; shown < order_.size(); ++shown) {
        if (std::find(selected_.begin(), selected_.end(), order_[shown]) != selected_.end()) {
            rows.push_back(shown);
        }
    }
    return rows;
}

std::optional<std::size_t> PairController::currentRow() const {
    if (!current_) {
        return std::nullopt;
    }
    // The way back from a design index to its present position, which changes with each sort.
    const auto at = std::find(order_.begin(), order_.end(), *current_);
    return at == order_.end() ? std::nullopt : std::optional(std::size_t(at - order_.begin()));
}

// The row that the picture, the verdicts and the statistics speak of: the current one, else the
// topmost selected one, else the first shown, or null without rows. The pointer leads into
// design_.rows and holds until the next outcome is installed.
const PairRow* PairController::pictureRow() const {
    if (const std::optional<std::size_t> shown = currentRow()) {
        return &row(*shown);
    }
    const std::vector<std::size_t> rows = selectedRows();
    if (!rows.empty()) {
        return &row(rows.front());
    }
    return order_.empty() ? nullptr : &row(0);
}

std::string PairController::copyRowsText() const {
    std::vector<std::size_t> shown = selectedRows();
    // With nothing selected, the whole table is copied, in the order shown.
    if (shown.empty()) {
        shown.resize(order_.size());
        std::iota(shown.begin(), shown.end(), std::size_t{0});
    }
    std::vector<const PairRow*> rows;
    rows.reserve(shown.size());
    for (const std::size_t s : shown) {
        rows.push_back(&row(s));
    }
    const std::string text = PairTableText(rows, language_, separator_);
    if (!newValuesShown()) {
        return text;
    }
    // Each line with its new values after its cells, the heading's first.
    std::string joined;
    std::size_t line = 0;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        joined += text.substr(start, end - start) + '\t' +
                  (line == 0 ? newValuesHeading() : newValuesCell(shown[line - 1])) + '\n';
        start = end + 1;
    }
    return joined;
}

std::string PairController::copyCsvText() const {
    // Takes the design itself, so neither the selection nor the sort on screen affects this text.
    return PairCsv(design_);
}

PointFormReading PairController::pointReading() const {
    // Read afresh at each call, so an edit or another chosen row shows at once without anything to
    // invalidate. The row may be null when there are none.
    return ReadPointForm(texts_, fromFile_, pictureRow(), language_, separator_);
}

std::optional<PairController::PictureValues> PairController::pictureValues() const {
    const PointFormReading reading = pointReading();
    if (!reading.pair) {
        return std::nullopt;
    }
    return PictureValues{FormatEngineering(reading.pair->r1, Unit::Ohm, language_, separator_),
                         FormatEngineering(reading.pair->r2, Unit::Ohm, language_, separator_)};
}

std::optional<PictureLegs> PairController::pictureLegs() const {
    const auto single = [&](const DecimalValue& value) {
        return PictureLeg{LegKind::Single,
                          {FormatEngineering(value, Unit::Ohm, language_, separator_)}};
    };
    const PointFormReading reading = pointReading();
    // A pair from the reading comes first and is drawn as single resistors. Failing that, the
    // chosen row may still have doubled legs, which the reading gives no pair for but the picture
    // can draw.
    if (reading.pair) {
        return PictureLegs{single(reading.pair->r1), single(reading.pair->r2)};
    }
    const PairRow* row = pictureRow();
    // Text in the R2 field takes precedence over the rows, so the row isn't drawn in its place
    // even when that text gave no pair.
    if (!row || !text(Field::R2).empty()) {
        return std::nullopt;
    }
    const auto drawn = [&](const Leg& leg, const DecimalValue& value) {
        if (leg.kind == LegKind::Single) {
            return single(value);
        }
        return PictureLeg{leg.kind,
                          {FormatEngineering(leg.first, Unit::Ohm, language_, separator_),
                           FormatEngineering(leg.second, Unit::Ohm, language_, separator_)}};
    };
    return PictureLegs{drawn(row->r1Leg, row->r1), drawn(row->r2Leg, row->r2)};
}

// Empty when the form can't be read as an operating point or when the evaluation gives no point;
// sentence() has the reasons for refused fields.
std::optional<VerdictTable> PairController::verdicts() const {
    const PointFormReading reading = pointReading();
    if (!reading.query) {
        return std::nullopt;
    }
    const auto outcome = EvaluateOperatingPoint(*reading.query);
    const auto* point = std::get_if<OperatingPoint>(&outcome);
    if (!point) {
        return std::nullopt;
    }
    return OperatingPointTable(*reading.query, *point, language_, separator_, InputNames::Fields);
}

const std::string& PairController::statisticsText(StatisticsField field) const {
    return statisticsTexts_[static_cast<std::size_t>(field)];
}

void PairController::setStatisticsText(StatisticsField field, std::string_view text) {
    statisticsTexts_[static_cast<std::size_t>(field)] = Trimmed(text);
}

std::string PairController::statisticsSentence(StatisticsField field) const {
    return statisticsSentences_[static_cast<std::size_t>(field)];
}

std::optional<StatisticsSubject> PairController::statisticsSubject() const {
    // Set by a successful search and reset by a refusal or an empty form, so the boards are
    // computed for the search whose rows are on show.
    if (!shownSearch_) {
        return std::nullopt;
    }
    const PointFormReading reading = pointReading();
    if (reading.pair) {
        return StatisticsSubject{*shownSearch_, reading.pair->r1, reading.pair->r2, {}, {}};
    }
    // A row of doubled legs, which the boards draw resistor by resistor
    // though the operating point does not check it.
    const PairRow* row = pictureRow();
    if (!row || !text(Field::R2).empty()) {
        return std::nullopt;
    }
    return StatisticsSubject{*shownSearch_, row->r1, row->r2, row->r1Leg, row->r2Leg};
}

// May be called after any change: it compares everything the statistics depend on with the last
// call and does nothing when all is equal. Otherwise it clears, computes here, or returns a
// question for takeStatistics(). An empty result therefore doesn't tell which of these happened;
// the state and statisticsStatus() do.
std::optional<StatisticsQuestion> PairController::askStatistics() {
    const std::optional<StatisticsSubject> subject = statisticsSubject();
    StatisticsInputs inputs{designShown_, std::nullopt, statisticsTexts_, separator_};
    if (subject) {
        // Both legs whole: rows that share their first parts differ here.
        const auto key = [](const Leg& leg) {
            return std::array<std::int64_t, 5>{std::int64_t(leg.kind), leg.first.significand,
                                               leg.first.exponent, leg.second.significand,
                                               leg.second.exponent};
        };
        const auto r1 = key(subject->r1Leg);
        const auto r2 = key(subject->r2Leg);
        inputs.pair = {subject->r1.significand,
                       subject->r1.exponent,
                       subject->r2.significand,
                       subject->r2.exponent,
                       r1[0],
                       r1[1],
                       r1[2],
                       r1[3],
                       r1[4],
                       r2[0],
                       r2[1],
                       r2[2],
                       r2[3],
                       r2[4]};
    }
    if (statisticsAsked_ == inputs) {
        return std::nullopt;
    }
    // Stored before the form is read, so a refused form isn't read again either until something in
    // it changes.
    statisticsAsked_ = inputs;
    // Raised even when no question follows, so an answer still being computed for the former
    // inputs is dropped on arrival.
    const std::uint64_t generation = statisticsGeneration_->fetch_add(1) + 1;
    for (std::string& sentence : statisticsSentences_) {
        sentence.clear();
    }
    if (!subject) {
        clearStatistics(StatisticsState::Empty);
        return std::nullopt;
    }
    StatisticsFormReading reading =
        ReadStatisticsForm(statisticsTexts_, *subject, language_, separator_);
    for (StatisticsSentence& sentence : reading.refusals) {
        statisticsSentences_[static_cast<std::size_t>(sentence.field)] = std::move(sentence.text);
    }
    if (!reading.query) {
        clearStatistics(reading.refusals.empty() ? StatisticsState::Empty
                                                 : StatisticsState::Refused);
        return std::nullopt;
    }
    StatisticsQuestion question{generation, std::move(*reading.query), statisticsGeneration_};
    // Without an earlier time there is no forecast, so the first computation is handed out rather
    // than risked here.
    if (!lastStatisticsTime_ || *lastStatisticsTime_ >= budget_) {
        // The answer carries no query, so it is kept here for the plot. Earlier statistics stay on
        // show while the new ones are computed.
        statisticsPending_ = question.query;
        statisticsState_ = StatisticsState::Computing;
        return question;
    }
    StatisticsAnswer answer = AnswerStatisticsQuestion(question);
    lastStatisticsTime_ = answer.took;
    showStatistics(question.query, std::move(answer.statistics));
    return std::nullopt;
}

bool PairController::takeStatistics(StatisticsAnswer answer) {
    lastStatisticsTime_ = answer.took;
    // Besides the generation, a query must be pending: clearStatistics() and showStatistics() both
    // remove it, so an answer is taken once at most.
    if (!statisticsCurrent(answer.generation) || !statisticsPending_) {
        return false;
    }
    showStatistics(*statisticsPending_, std::move(answer.statistics));
    return true;
}

bool PairController::statisticsCurrent(std::uint64_t generation) const {
    return statisticsGeneration_->load() == generation;
}

void PairController::showStatistics(const BoardQuery& query, BoardStatistics statistics) {
    // The plot is made before the statistics are moved from on the next line.
    plot_ = MakeStatisticsPlot(query, statistics, language_, separator_);
    statistics_ = std::move(statistics);
    statisticsQuery_ = query;
    // This must follow the copy above: from takeStatistics(), `query` refers to the very object
    // that is destroyed here.
    statisticsPending_.reset();
    statisticsState_ = StatisticsState::Shown;
}

// Drops results, plot and pending query together, so that none of them outlives the inputs it came
// from; the state tells whether the cause was a refusal or nothing to compute.
void PairController::clearStatistics(StatisticsState state) {
    statistics_.reset();
    statisticsQuery_.reset();
    plot_.reset();
    statisticsPending_.reset();
    statisticsState_ = state;
}

std::string PairController::statisticsStatus() const {
    switch (statisticsState_) {
    case StatisticsState::Empty:
        return std::string(Text(tkStatEmptyStatus, language_));
    case StatisticsState::Refused:
        // No text here, as the refused fields have their own sentences.
        return {};
    case StatisticsState::Computing:
        // Computing is set together with statisticsPending_, which is why it can be read
        // unchecked; Shown vouches in the same way for statisticsQuery_ and statistics_ below. A
        // change to one has to keep the other in step.
        return ExpandText(Text(tkStatComputingStatus, language_),
                          {{"samples", std::to_string(statisticsPending_->options.samples)}});
    case StatisticsState::Shown:
        break;
    }
    return ExpandText(
        Text(tkStatShownStatus, language_),
        {{"r1", LegNote(statisticsQuery_->r1Leg, statisticsQuery_->r1, language_, separator_)},
         {"r2", LegNote(statisticsQuery_->r2Leg, statisticsQuery_->r2, language_, separator_)},
         {"samples", std::to_string(statistics_->samples)},
         {"seed", std::to_string(statistics_->seed)}});
}

std::vector<std::pair<std::string, std::string>> PairController::statisticsRows() const {
    // Tests the results and not the state, so the previous rows remain available while new ones
    // are computed.
    if (!statistics_) {
        return {};
    }
    return StatisticsRows(*statistics_, language_, separator_);
}

} // namespace ostrevo::design
