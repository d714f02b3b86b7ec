// The menu bar and the pair window, driven as a user drives them: keys, the
// mouse, the clipboard. Each row the window shows is checked against the
// command line run as a separate process, so the two faces cannot drift.
#include "app/application.h"
#include "calc/texts.h"
#include "design/pair_design.h"
#include "present/verdict_table.h"
#include "tests/ui/gui_test_support.h"
#include "ui/About.h"
#include "ui/Main.h"
#include "ui/MainWindow.h"
#include "ui/Pair.h"
#include "ui/pair_table_model.h"
#include "ui/qt_text.h"
#include "ui/resources.h"
#include "ui/statistics_plot_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using ostrevo::test::CaptionOverflow;
using ostrevo::test::Control;
using ostrevo::test::ShowActive;

namespace {

// The language of the run (OSTREVO_TEST_LANGUAGE, ru unless en), with the
// separator its users type.
ostrevo::TLanguage TestLanguage() {
    return qEnvironmentVariable("OSTREVO_TEST_LANGUAGE") == QLatin1String("en")
               ? ostrevo::lgEnglish
               : ostrevo::lgRussian;
}

QString Separator() {
    return TestLanguage() == ostrevo::lgEnglish ? QStringLiteral(".") : QStringLiteral(",");
}

// What ostrevo-calc wrote, run in the run's language and separator from a
// folder (the current one when empty).
struct CalcRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CalcRun RunCalc(QStringList arguments, const QString& folder = {}) {
    arguments.prepend(Separator());
    arguments.prepend(QStringLiteral("--decimal-separator"));
    arguments.prepend(TestLanguage() == ostrevo::lgEnglish ? QStringLiteral("en")
                                                           : QStringLiteral("ru"));
    arguments.prepend(QStringLiteral("--language"));
    QProcess calc;
    calc.setWorkingDirectory(folder);
    calc.start(QStringLiteral(OSTREVO_CALC), arguments);
    if (!calc.waitForFinished(30000)) {
        return {};
    }
    return {calc.exitCode(), QString::fromUtf8(calc.readAllStandardOutput()),
            QString::fromUtf8(calc.readAllStandardError())};
}

// ostrevo-calc's standard output for the arguments; exit is the status it
// must end with (3: a check fails).
QString Calc(QStringList arguments, int exit = 0) {
    const CalcRun run = RunCalc(arguments);
    if (run.exitCode != exit) {
        qWarning("ostrevo-calc %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 qPrintable(run.err));
        return {};
    }
    return run.out;
}

// A line of the command line's aligned output as its cells (two blanks or
// more apart) joined by tabs.
QString Cells(const QString& line) {
    return line.trimmed()
        .split(QRegularExpression(QStringLiteral(" {2,}")))
        .join(QLatin1Char('\t'));
}

// The first pair of the command line's table: the line after the headings,
// however many lines the regulator's heading takes above them.
QString FirstRow(const QString& table) {
    const QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(QStringLiteral("R1 "))) {
            return Cells(lines[i + 1]);
        }
    }
    return {};
}

// The command line's table without its two heading lines, each line's
// cells (two blanks or more apart) joined by tabs: what the clipboard holds.
QString TableAsText(const QString& table) {
    QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.remove(0, 2);
    QString text;
    for (const QString& line : lines) {
        text += line.trimmed()
                    .split(QRegularExpression(QStringLiteral(" {2,}")))
                    .join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

// One row of the window's table, its cells joined by tabs; without the
// empty ones when asked, as the command line's aligned text loses them.
QString ShownRow(const QTableView& table, int row, bool skipEmpty = false) {
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        const QString cell = table.model()->index(row, column).data().toString();
        if (!skipEmpty || !cell.isEmpty()) {
            cells.append(cell);
        }
    }
    return cells.join(QLatin1Char('\t'));
}

// The regulator chosen with the keys, as a user does: from the voltage
// back to the selector, then the first letters of its entry.
void ChooseRegulator(TPairForm& pair, const QString& entry) {
    QTest::mouseClick(Control<QLineEdit>(pair, "EditVout"), Qt::LeftButton);
    QTest::keyClick(&pair, Qt::Key_Backtab);
    QTest::keyClicks(Control<QComboBox>(pair, "CmbRegulator"), entry);
}

// The parts chosen with the keys: from the table's buttons on, as Tab
// walks them, then the count typed.
void ChooseParts(TPairForm& pair, const QString& parts) {
    QTest::mouseClick(Control<QTableView>(pair, "TblPairs")->viewport(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&pair, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), Control<QComboBox>(pair, "CmbParts"));
    QTest::keyClicks(QApplication::focusWidget(), parts);
}

// Answers the file dialog the window opens, typing the path into its name
// field and pressing Enter, once it is up.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& path) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                return;
            }
            poll_.stop();
            title_ = dialog->windowTitle();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            // The whole path at once: typed a key at a time, the field
            // follows each folder as it comes, and the list it keeps open
            // takes the keys after it. Enter is the user's.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
            // A dialog that did not take it must not hold the test forever.
            QTimer::singleShot(2000, dialog, &QDialog::reject);
        });
        poll_.start();
    }
    QString title() const { return title_; }

private:
    QTimer poll_;
    QString title_;
};

// Opens the selector's last entry, "Open list file…", with the keys.
void OpenListFile(TPairForm& pair) {
    QTest::mouseClick(Control<QLineEdit>(pair, "EditVout"), Qt::LeftButton);
    QTest::keyClick(&pair, Qt::Key_Backtab);
    QTest::keyClick(Control<QComboBox>(pair, "CmbRegulator"), Qt::Key_End);
}

// Waits until the window is the application's active one: the platform may
// report it active before the application has taken the news.
bool Activated(QWidget& window) {
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); });
}

} // namespace

class PairWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formKeepsItsSizeUnderTheMenuBar();
    void menuNamesItsItemsInTheLanguage();
    void ctrlPOpensThePairWindowPrefilledAsTheCommandLine();
    void menuOpensTheSameWindowAndRaisesIt();
    void seriesUpdatesTheTableAsTyped();
    void slowSearchesAnswerOffTheWindowsThreadLatestFirst();
    void sortingByWorstCaseOrdersByTheExactExtremes();
    void clipboardHoldsTheTableAndTheCommandLinesCsv();
    void refusalStandsBesideTheFieldWithoutABox();
    void regulatorsAnswerAsTheCommandLine_data();
    void regulatorsAnswerAsTheCommandLine();
    void listFileOpensThroughTheDialog();
    void partsAndAStockFileAnswerAsTheCommandLine();
    void refusedStockFileEmptiesTheTableUntilCleared();
    void preferredFileAddsTheBoundAndTheNewValues();
    void pictureDrawsTheChosenRowsLegs();
    void verdictsAreTheCommandLinesCheck();
    void statisticsAreTheCommandLinesYieldForTheRowChosen();
    void statisticsFieldRefusesBesideItselfAndTheFiguresGo();
    void fieldsTakeTheKeysTheyRead();
    void keyboardAloneWalksTheWindowAndEscapeClosesIt();
    void aboutOpensFromTheMenu();
    void layoutHoldsAtTheScreensScale();
    void opensWithinTheScreenAndTheTableTakesWhatItGains();

private:
    // Fills the main form's voltage and R1 (the R2 mode has both) and opens
    // the pair window with Ctrl+P.
    TPairForm* openWithVoltageAndR1(const QString& vout, const QString& r1);
    QTableView* table() const { return Control<QTableView>(*window->PairForm(), "TblPairs"); }
    void answered() const;

    std::unique_ptr<TMainWindow> window;
};

void PairWindowTest::init() {
    window = std::make_unique<TMainWindow>(TestLanguage());
    const QString separator = Separator();
    window->Form().SetDecimalPointSource([separator] { return separator; });
    QVERIFY(ShowActive(*window));
}

void PairWindowTest::cleanup() {
    window.reset();
    QApplication::clipboard()->clear();
}

TPairForm* PairWindowTest::openWithVoltageAndR1(const QString& vout, const QString& r1) {
    QTest::mouseClick(Control<QRadioButton>(window->Form(), "RdGrpCalcTypeItem2"), Qt::LeftButton);
    ostrevo::test::TypeInto(window->Form(), "EditOutputVoltage", vout);
    ostrevo::test::TypeInto(window->Form(), "EditR1Res", r1);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    TPairForm* pair = window->PairForm();
    // The caller finds a window that did not come up by its fields.
    return pair && Activated(*pair) ? pair : nullptr;
}

void PairWindowTest::answered() const {
    QTRY_VERIFY(table()->model()->rowCount() > 0);
}

void PairWindowTest::formKeepsItsSizeUnderTheMenuBar() {
    // Nothing of the pair window exists before it is asked for.
    QVERIFY(window->PairForm() == nullptr);
    QVERIFY(window->findChild<QTableView*>() == nullptr);
    const TMainForm& form = window->Form();
    QCOMPARE(form.size(), QSize(708, 360));
    const int menuHeight = window->menuBar()->height();
    QVERIFY(menuHeight > 0);
    QCOMPARE(form.mapTo(window.get(), QPoint(0, 0)), QPoint(0, menuHeight));
    QCOMPARE(window->size(), QSize(708, 360 + menuHeight));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void PairWindowTest::menuNamesItsItemsInTheLanguage() {
    const bool english = TestLanguage() == ostrevo::lgEnglish;
    auto* calculation = Control<QMenu>(*window, "MnuCalculation");
    auto* help = Control<QMenu>(*window, "MnuHelp");
    QCOMPARE(calculation->title(),
             english ? QStringLiteral("&Calculation") : QStringLiteral("&Расчет"));
    QCOMPARE(help->title(), english ? QStringLiteral("&Help") : QStringLiteral("&Справка"));
    const QList<QAction*> items = calculation->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(),
             english ? QStringLiteral("&Find pairs…") : QStringLiteral("&Подбор пар…"));
    QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), english ? QStringLiteral("&Exit") : QStringLiteral("&Выход"));
    QCOMPARE(help->actions().size(), 1);
    QCOMPARE(help->actions()[0]->text(),
             english ? QStringLiteral("&About") : QStringLiteral("&О программе"));
}

void PairWindowTest::ctrlPOpensThePairWindowPrefilledAsTheCommandLine() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    QVERIFY(pair->isVisible());
    QCOMPARE(Control<QLineEdit>(*pair, "EditVout")->text(), QStringLiteral("5"));
    QCOMPARE(Control<QLineEdit>(*pair, "EditR1")->text(), QStringLiteral("240"));
    QCOMPARE(Control<QComboBox>(*pair, "CmbSeries")->currentText(), QStringLiteral("E24"));
    answered();
    const QString first = TableAsText(Calc({"pair", "5", "--r1", "240", "--count", "1"}));
    QVERIFY(!first.isEmpty());
    QCOMPARE(ShownRow(*table(), 0) + QLatin1Char('\n'),
             first.section(QLatin1Char('\n'), 1, 1) + QLatin1Char('\n'));
    // The headings are the command line's too.
    QStringList headings;
    for (int column = 0; column < table()->model()->columnCount(); ++column) {
        headings.append(table()->model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headings.join(QLatin1Char('\t')), first.section(QLatin1Char('\n'), 0, 0));
}

void PairWindowTest::menuOpensTheSameWindowAndRaisesIt() {
    // Through the menu with the mouse: the bar's title, then the item.
    QMenuBar* bar = window->menuBar();
    auto* calculation = Control<QMenu>(*window, "MnuCalculation");
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(calculation->menuAction()).center());
    QTRY_VERIFY(calculation->isVisible());
    QAction* findPairs = calculation->actions()[0];
    QTest::mouseClick(calculation, Qt::LeftButton, {},
                      calculation->actionGeometry(findPairs).center());
    QTRY_VERIFY(window->PairForm() != nullptr && window->PairForm()->isVisible());
    TPairForm* first = window->PairForm();
    // A second request brings the same window to the front.
    QVERIFY(Activated(*first));
    QVERIFY(ShowActive(*window));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window->PairForm(), first);
    QCOMPARE(window->findChildren<TPairForm*>().size(), 1);
    QTRY_VERIFY(first->isActiveWindow());
}

void PairWindowTest::seriesUpdatesTheTableAsTyped() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    auto* series = Control<QComboBox>(*pair, "CmbSeries");
    QTest::mouseClick(Control<QLineEdit>(*pair, "EditR1"), Qt::LeftButton);
    QTest::keyClick(pair, Qt::Key_Tab); // to the R1 range, then back to the series
    QTest::keyClick(pair, Qt::Key_Backtab);
    QTest::keyClick(pair, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), series);
    QTest::keyClicks(series, QStringLiteral("E9"));
    QCOMPARE(series->currentText(), QStringLiteral("E96"));
    const QString expected =
        TableAsText(Calc({"pair", "5", "--r1", "240", "--series", "E96", "--count", "5"}));
    QTRY_COMPARE(pair->TableText(), expected);
}

void PairWindowTest::slowSearchesAnswerOffTheWindowsThreadLatestFirst() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    // As if every search were slow: each goes to the worker, and only the
    // answer to the fields as they stand last is shown.
    pair->SetGuiThreadBudget(std::chrono::nanoseconds(0));
    QSignalSpy answers(pair, &TPairForm::Answered);
    auto* count = Control<QLineEdit>(*pair, "EditCount");
    QTest::mouseClick(count, Qt::LeftButton);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("40"));
    // Typing went on while the searches ran: nothing was answered in between.
    QCOMPARE(answers.size(), 0);
    const QString expected = TableAsText(Calc({"pair", "5", "--r1", "240", "--count", "40"}));
    QTRY_COMPARE(pair->TableText(), expected);
    QTest::qWait(50);
    QCOMPARE(pair->TableText(), expected);
    QVERIFY(answers.size() >= 1);
}

void PairWindowTest::sortingByWorstCaseOrdersByTheExactExtremes() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QString());
    QVERIFY(pair != nullptr);
    auto* count = Control<QLineEdit>(*pair, "EditCount");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("60"));
    auto* range = Control<QLineEdit>(*pair, "EditVrefRange");
    QTest::mouseClick(range, Qt::LeftButton);
    QTest::keyClicks(range, QStringLiteral("1.2..1.3"));
    QTRY_COMPARE(table()->model()->rowCount(), 60);
    auto* model = qobject_cast<ostrevo::ui::PairTableModel*>(table()->model());
    QVERIFY(model != nullptr);
    const QString rankOrder = pair->TableText();

    QHeaderView* header = table()->horizontalHeader();
    const int worstCase = 6;
    const QPoint heading(header->sectionViewportPosition(worstCase) +
                             header->sectionSize(worstCase) / 2,
                         header->height() / 2);
    for (const bool descending : {false, true}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        for (int row = 1; row < model->rowCount(); ++row) {
            const ostrevo::design::PairRow& a = model->rowAt(descending ? row : row - 1);
            const ostrevo::design::PairRow& b = model->rowAt(descending ? row - 1 : row);
            QVERIFY2(a.lowest.vout < b.lowest.vout ||
                         (a.lowest.vout == b.lowest.vout && a.highest.vout <= b.highest.vout),
                     qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }
    // The texts would order "10,0000" before "9,0000"; there is no such pair
    // here, but the order must still be a rearrangement of the same rows.
    QStringList sorted = pair->TableText().split(QLatin1Char('\n'));
    QStringList ranked = rankOrder.split(QLatin1Char('\n'));
    std::sort(sorted.begin(), sorted.end());
    std::sort(ranked.begin(), ranked.end());
    QCOMPARE(sorted, ranked);
}

void PairWindowTest::clipboardHoldsTheTableAndTheCommandLinesCsv() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QString());
    QVERIFY(pair != nullptr);
    answered();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(table()->model()->index(0, 0)).center());
    QTest::keyClick(table(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(table()->selectionModel()->selectedRows().size(), table()->model()->rowCount());
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), TableAsText(Calc({"pair", "5"})));

    // One row chosen: the headings and that row.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(table()->model()->index(1, 2)).center());
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList all = TableAsText(Calc({"pair", "5"})).split(QLatin1Char('\n'));
    QCOMPARE(QApplication::clipboard()->text(),
             all[0] + QLatin1Char('\n') + all[2] + QLatin1Char('\n'));

    QTest::mouseClick(Control<QPushButton>(*pair, "BtnCopyCsv"), Qt::LeftButton);
    const QString csv = Calc({"pair", "5", "--format", "csv"});
    QVERIFY(csv.startsWith(QStringLiteral("r1,r2,")));
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), csv.toUtf8());
}

void PairWindowTest::refusalStandsBesideTheFieldWithoutABox() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QString());
    QVERIFY(pair != nullptr);
    answered();
    auto* vout = Control<QLineEdit>(*pair, "EditVout");
    QTest::keyClick(vout, Qt::Key_End);
    // The key filter keeps what no number has out; two prefixes get through
    // it and are refused by the reader.
    QTest::keyClicks(vout, QStringLiteral("xmm"));
    QCOMPARE(vout->text(), QStringLiteral("5mm"));
    const QString expected =
        TestLanguage() == ostrevo::lgEnglish
            ? QStringLiteral("Vout: '5mm' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u")
            : QStringLiteral("Vout: '5mm' не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u");
    QTRY_COMPARE(Control<QLabel>(*pair, "MsgVout")->text(), expected);
    QCOMPARE(table()->model()->rowCount(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(QApplication::focusWidget(), vout);
    // Mended, the refusal goes and the rows come back.
    QTest::keyClick(vout, Qt::Key_Backspace);
    QTest::keyClick(vout, Qt::Key_Backspace);
    QTRY_VERIFY(Control<QLabel>(*pair, "MsgVout")->text().isEmpty());
    answered();
}

void PairWindowTest::regulatorsAnswerAsTheCommandLine_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("circuit"); // 0 the main one, 1 feedback, 2 negative
    QTest::addColumn<QString>("vrefHint");
    QTest::addRow("adj-1v25 5 V E96 R1 240 -> R2 715")
        << "adj-1v25:"
        << "5"
        << "240"
        << "E96"
        << QStringList{"pair", "5", "--series", "E96", "--r1", "240", "--regulator", "adj-1v25"}
        << 0 << "1" + Separator() + "25";
    QTest::addRow("neg-1v25 -12 V E96 R1 120 -> R2 1.02k")
        << "neg-1v25:"
        << "-12"
        << "120"
        << "E96"
        << QStringList{"pair", "-12", "--series", "E96", "--r1", "120", "--regulator", "neg-1v25"}
        << 2 << "-1" + Separator() + "25";
    QTest::addRow("fb-0v8 3.3 V E24 -> R1 75k R2 24k")
        << "fb-0v8:"
        << "3.3"
        << ""
        << "E24" << QStringList{"pair", "3.3", "--series", "E24", "--regulator", "fb-0v8"} << 1
        << QStringLiteral("800m");
}

void PairWindowTest::regulatorsAnswerAsTheCommandLine() {
    QFETCH(QString, entry);
    QFETCH(QString, vout);
    QFETCH(QString, r1);
    QFETCH(QString, series);
    QFETCH(QStringList, command);
    QFETCH(int, circuit);
    QFETCH(QString, vrefHint);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    TPairForm* pair = window->PairForm();
    QVERIFY(pair != nullptr && Activated(*pair));
    ChooseRegulator(*pair, entry);
    QVERIFY(Control<QComboBox>(*pair, "CmbRegulator")->currentText().startsWith(entry));
    // The model's figures stand greyed in the fields it fills.
    QCOMPARE(Control<QLineEdit>(*pair, "EditVref")->placeholderText(), vrefHint);
    QCOMPARE(Control<QLineEdit>(*pair, "EditDividerRatio")->isVisible(), circuit == 1);
    // Then the fields with the keys: the voltage (negative too), the
    // series, R1.
    QTest::keyClick(pair, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), vout);
    QCOMPARE(Control<QLineEdit>(*pair, "EditVout")->text(),
             QString(vout).replace('.', Separator()));
    QTest::keyClick(pair, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), series);
    QCOMPARE(Control<QComboBox>(*pair, "CmbSeries")->currentText(), series);
    QTest::keyClick(pair, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), r1);
    const QString first = FirstRow(Calc(command + QStringList{"--count", "1"}));
    QVERIFY(!first.isEmpty());
    QTRY_COMPARE(ShownRow(*table(), 0), first);

    // The topology's picture, the values aside: right of the resistors it
    // is the resource's own.
    const qreal scale = pair->devicePixelRatioF();
    const QPixmap expected =
        circuit == 0
            ? ostrevo::ui::CircuitPicture(scale)
            : ostrevo::ui::CircuitPicture(circuit == 1 ? ostrevo::ui::CircuitKind::Feedback
                                                       : ostrevo::ui::CircuitKind::Negative,
                                          scale);
    const QImage shown = Control<QLabel>(*pair, "ImgCircuit")
                             ->pixmap()
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = expected.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), wanted.size());
    const QRect right(int(250 * expected.devicePixelRatio()), 0,
                      wanted.width() - int(250 * expected.devicePixelRatio()), wanted.height());
    QVERIFY(shown.copy(right) == wanted.copy(right));
}

void PairWindowTest::listFileOpensThroughTheDialog() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&folder](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write(QStringLiteral("mine.pcbcalc"),
                  "(datafile (version 2) (date \"2026-12-16\") (tool \"test\")\n"
                  "  (regulators\n"
                  "    (regulator \"MyAdj\" (reg_vref 1.24) (reg_iadj 40) (reg_type 3terminal))\n"
                  "    (regulator \"MyFb\" (reg_vref_min 0.59) (reg_vref_typ 0.6)"
                  " (reg_vref_max 0.61) (reg_iadj_typ 0.01) (reg_iadj_max 0.1)"
                  " (reg_type normal))))\n"));
    QVERIFY(write(QStringLiteral("bad.pcbcalc"),
                  "(datafile (version 2)\n"
                  "  (regulators\n"
                  "    (regulator \"X\" (reg_vref 1,25) (reg_type normal))))\n"));
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QString());
    QVERIFY(pair != nullptr);
    auto* selector = Control<QComboBox>(*pair, "CmbRegulator");
    {
        const FileDialogAnswer answer(folder.filePath(QStringLiteral("mine.pcbcalc")));
        OpenListFile(*pair);
        QVERIFY(!answer.title().isEmpty());
    }
    // The file's first regulator is chosen, and the table is the command
    // line's with the same file.
    QTRY_VERIFY(selector->currentText().startsWith(QStringLiteral("MyAdj (")));
    QCOMPARE(pair->ListFileRegulators().size(), std::size_t(2));
    // No sentence, and no empty line where one would stand.
    QVERIFY(!Control<QLabel>(*pair, "MsgRegulator")->isVisible());
    const QString first =
        FirstRow(Calc({"pair", "5", "--regulators", folder.filePath(QStringLiteral("mine.pcbcalc")),
                       "--regulator", "MyAdj", "--count", "1"}));
    QVERIFY(!first.isEmpty());
    QTRY_COMPARE(ShownRow(*table(), 0), first);

    // A malformed file: where and why beside the selector, as the command
    // line says it, no box, and the regulator chosen before stays.
    {
        const FileDialogAnswer answer(folder.filePath(QStringLiteral("bad.pcbcalc")));
        OpenListFile(*pair);
    }
    const CalcRun refused =
        RunCalc({"pair", "5", "--regulators", "bad.pcbcalc", "--regulator", "X"}, folder.path());
    QCOMPARE(refused.exitCode, 2);
    const QString sentence = refused.err.trimmed().section(QStringLiteral(": "), 1);
    QVERIFY(sentence.startsWith(QStringLiteral("bad.pcbcalc:3:")));
    QTRY_COMPARE(Control<QLabel>(*pair, "MsgRegulator")->text(), sentence);
    QVERIFY(Control<QLabel>(*pair, "MsgRegulator")->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(selector->currentText().startsWith(QStringLiteral("MyAdj (")));
    QCOMPARE(pair->ListFileRegulators().size(), std::size_t(2));
}

// The parts chosen with the keys, a stock file opened with the mouse
// through the dialog: each time the first row is the command line's with
// the same options; the file's name and count beside the buttons, the
// value it left out on hovering them, the series unused while it stands.
void PairWindowTest::partsAndAStockFileAnswerAsTheCommandLine() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    auto* parts = Control<QComboBox>(*pair, "CmbParts");
    QCOMPARE(parts->currentText(), QStringLiteral("2"));
    ChooseParts(*pair, QStringLiteral("3"));
    QCOMPARE(parts->currentText(), QStringLiteral("3"));
    const QString three = FirstRow(Calc({"pair", "5", "--r1", "240", "--parts", "3"}));
    QVERIFY(three.contains(QStringLiteral(" + ")));
    QTRY_COMPARE(ShownRow(*table(), 0), three);

    const QString stock = QString::fromUtf8(OSTREVO_PARTS_BINS "/stock.txt");
    auto* status = Control<QLabel>(*pair, "LblPartsBin");
    auto* clear = Control<QPushButton>(*pair, "BtnClearPartsBin");
    QVERIFY(status->text().isEmpty());
    QVERIFY(!clear->isEnabled());
    {
        const FileDialogAnswer answer(stock);
        QTest::mouseClick(Control<QPushButton>(*pair, "BtnStockFile"), Qt::LeftButton);
        QCOMPARE(answer.title(),
                 Control<QPushButton>(*pair, "BtnStockFile")->text().remove(QChar(0x2026)));
    }
    const bool english = TestLanguage() == ostrevo::lgEnglish;
    QTRY_COMPARE(status->text(), english ? QStringLiteral("stock.txt: 10 values, only these")
                                         : QStringLiteral("stock.txt: значений — 10, только они"));
    QVERIFY(status->toolTip().startsWith(QStringLiteral("stock.txt:13:1: ")));
    QVERIFY(status->toolTip().contains(QStringLiteral("4R7-ish")));
    QVERIFY(clear->isEnabled());
    QVERIFY(!Control<QComboBox>(*pair, "CmbSeries")->isEnabled());
    const CalcRun stocked = RunCalc({"pair", "5", "--r1", "240", "--parts", "3", "--stock", stock});
    QCOMPARE(stocked.exitCode, 0);
    QVERIFY(!FirstRow(stocked.out).isEmpty());
    QTRY_COMPARE(ShownRow(*table(), 0), FirstRow(stocked.out));
    // The window's note is the command line's, without its program's name.
    QCOMPARE(status->toolTip(), stocked.err.trimmed()
                                    .section(QStringLiteral(": "), 1)
                                    .replace(stock, QStringLiteral("stock.txt")));

    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_COMPARE(ShownRow(*table(), 0), three);
    QVERIFY(status->text().isEmpty());
    QVERIFY(!clear->isEnabled());
    QVERIFY(Control<QComboBox>(*pair, "CmbSeries")->isEnabled());
}

// A file without a value: its refusal beside the buttons, no rows (the
// series' would pass for the file's), and rows again once it is cleared.
void PairWindowTest::refusedStockFileEmptiesTheTableUntilCleared() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("empty.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("# the drawer is empty\n") > 0);
    }
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    {
        const FileDialogAnswer answer(path);
        QTest::mouseClick(Control<QPushButton>(*pair, "BtnStockFile"), Qt::LeftButton);
    }
    const CalcRun refused =
        RunCalc({"pair", "5", "--r1", "240", "--stock", "empty.txt"}, folder.path());
    QCOMPARE(refused.exitCode, 2);
    auto* status = Control<QLabel>(*pair, "LblPartsBin");
    QTRY_COMPARE(status->text(), refused.err.trimmed().section(QStringLiteral(": "), 1));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(table()->model()->rowCount(), 0);
    QTest::mouseClick(Control<QPushButton>(*pair, "BtnClearPartsBin"), Qt::LeftButton);
    answered();
    QVERIFY(status->text().isEmpty());
}

// Values preferred from a schematic: the bound beside the file, the rows
// built of the file's values first, the values the others add in a column
// of their own; a refused bound beside its field; cleared, all of it goes.
void PairWindowTest::preferredFileAddsTheBoundAndTheNewValues() {
    TPairForm* pair =
        openWithVoltageAndR1(QStringLiteral("3") + Separator() + QStringLiteral("3"), QString());
    QVERIFY(pair != nullptr);
    ChooseRegulator(*pair, QStringLiteral("fb-0v8:"));
    answered();
    ChooseParts(*pair, QStringLiteral("3"));
    auto* bound = Control<QLineEdit>(*pair, "EditMaxError");
    QVERIFY(!bound->isVisible());
    QCOMPARE(table()->model()->columnCount(), 7);
    {
        const FileDialogAnswer answer(QString::fromUtf8(OSTREVO_PARTS_BINS "/board.kicad_sch"));
        QTest::mouseClick(Control<QPushButton>(*pair, "BtnPreferFile"), Qt::LeftButton);
    }
    const bool english = TestLanguage() == ostrevo::lgEnglish;
    auto* status = Control<QLabel>(*pair, "LblPartsBin");
    QTRY_COMPARE(status->text(),
                 english ? QStringLiteral("board.kicad_sch: 3 values, preferred first")
                         : QStringLiteral("board.kicad_sch: значений — 3, в первую очередь"));
    QVERIFY(bound->isVisible());
    QVERIFY(Control<QComboBox>(*pair, "CmbSeries")->isEnabled());
    QCOMPARE(bound->placeholderText(), QStringLiteral("1"));
    ostrevo::test::TypeInto(*pair, "EditMaxError", QStringLiteral("1"));
    QTRY_COMPARE(table()->model()->columnCount(), 8);
    QCOMPARE(table()->model()->headerData(7, Qt::Horizontal).toString(),
             english ? QStringLiteral("New values") : QStringLiteral("Новые номиналы"));
    answered();
    QVERIFY(table()->model()->index(0, 2).data().toString().startsWith(
        QStringLiteral("3") + Separator() + QStringLiteral("302")));
    QCOMPARE(table()->model()->index(0, 7).data().toString(), QString());
    const int last = table()->model()->rowCount() - 1;
    QVERIFY(table()->model()->index(last, 7).data().toString().contains(QStringLiteral("Ω")) ||
            table()->model()->index(last, 7).data().toString().contains(QStringLiteral("Ом")));

    QTest::mouseClick(bound, Qt::LeftButton);
    QTest::keyClick(bound, Qt::Key_End);
    QTest::keyClick(bound, Qt::Key_Backspace);
    QTest::keyClicks(bound, QStringLiteral("0"));
    QCOMPARE(bound->text(), QStringLiteral("0"));
    auto* sentence = Control<QLabel>(*pair, "MsgMaxError");
    QTRY_VERIFY(sentence->isVisible());
    QVERIFY(!sentence->text().isEmpty());
    QCOMPARE(table()->model()->rowCount(), 0);

    QTest::mouseClick(Control<QPushButton>(*pair, "BtnClearPartsBin"), Qt::LeftButton);
    answered();
    QCOMPARE(table()->model()->columnCount(), 7);
    QVERIFY(!bound->isVisible());
    QVERIFY(!sentence->isVisible());
    QVERIFY(status->text().isEmpty());
}

// A doubled leg is drawn as two resistors over the picture's one: a
// series leg's wire runs straight between its two zigzags where the
// picture's own zigzag was, a parallel leg's two branches stand beside the
// wire, which is gone between them.
void PairWindowTest::pictureDrawsTheChosenRowsLegs() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    auto* picture = Control<QLabel>(*pair, "ImgCircuit");
    // A point of the picture at 100 %: whether it is inked (dark and opaque).
    const auto inked = [picture](double x, double y) {
        const QImage image = picture->pixmap().toImage();
        const qreal scale = image.devicePixelRatio();
        const QColor colour = image.pixelColor(int(x * scale), int(y * scale));
        return colour.alpha() > 128 && colour.lightness() < 128;
    };
    const auto choose = [this](const QString& sign) {
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            if (table()->model()->index(row, 1).data().toString().contains(sign)) {
                QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                                  table()->visualRect(table()->model()->index(row, 2)).center());
                return true;
            }
        }
        return false;
    };
    // The picture's own R2 for a pair of two.
    QVERIFY(inked(268, 177.5));
    ChooseParts(*pair, QStringLiteral("3"));
    QTRY_VERIFY(table()->model()->index(0, 1).data().toString().contains(QStringLiteral(" + ")));
    QVERIFY(choose(QStringLiteral(" + ")));
    QTRY_VERIFY(!inked(268, 177.5));
    QVERIFY(inked(262, 177.5));
    QVERIFY(choose(QStringLiteral(" \u2225 ")));
    QTRY_VERIFY(!inked(262, 177.5));
    QVERIFY(inked(254, 152));
    QVERIFY(inked(270, 152));
    // R1 stays the picture's own.
    QVERIFY(inked(268, 73.5));
}

void PairWindowTest::verdictsAreTheCommandLinesCheck() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    ChooseRegulator(*pair, QStringLiteral("adj-1v25:"));
    answered();
    // A pair of the user's own: R2 720, which no series row has.
    ostrevo::test::TypeInto(*pair, "EditR2", QStringLiteral("720"));
    ostrevo::test::TypeInto(*pair, "EditVin", QStringLiteral("12"));
    ostrevo::test::TypeInto(*pair, "EditLoad", QStringLiteral("1"));
    QTest::mouseClick(Control<QLineEdit>(*pair, "EditAmbient"), Qt::LeftButton);
    QTest::keyClick(pair, Qt::Key_Tab);
    QTest::keyClicks(Control<QComboBox>(*pair, "CmbPackage"), QStringLiteral("TO"));
    QCOMPARE(Control<QComboBox>(*pair, "CmbPackage")->currentText(), QStringLiteral("TO-220"));
    auto* verdicts = Control<QTableView>(*pair, "TblVerdicts");
    QTRY_COMPARE(verdicts->model()->rowCount(), 7);

    const QStringList check{"check",       "--r1",      "240",   "--r2", "720",
                            "--regulator", "adj-1v25",  "--vin", "12",   "--load",
                            "1",           "--package", "TO-220"};
    // Each verdict is the json's.
    const QJsonObject json =
        QJsonDocument::fromJson(Calc(check + QStringList{"--format", "json"}, 3).toUtf8()).object();
    QVERIFY(!json.isEmpty());
    const auto word = [](const QString& key) {
        for (const auto verdict : {ostrevo::design::Verdict::Ok, ostrevo::design::Verdict::Warning,
                                   ostrevo::design::Verdict::Fails}) {
            if (key == ostrevo::ui::FromUtf8(ostrevo::design::VerdictKey(verdict))) {
                return ostrevo::ui::FromUtf8(ostrevo::design::VerdictWord(verdict, TestLanguage()));
            }
        }
        return QString();
    };
    const struct {
        int row;
        const char* check;
    } rows[] = {{1, "thermal"},
                {2, "headroom"},
                {3, "minimum_load"},
                {4, "resistor_power"},
                {6, "adjust_capacitor"}};
    for (const auto& row : rows) {
        const QString expected =
            word(json[QLatin1String(row.check)].toObject()["verdict"].toString());
        QVERIFY2(!expected.isEmpty(), row.check);
        QCOMPARE(verdicts->model()->index(row.row, 4).data().toString(), expected);
    }
    QCOMPARE(json["verdict"].toString(), QStringLiteral("fails"));
    // And the figures and notes are the table's.
    const QStringList lines = Calc(check, 3).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 9);
    QStringList headings;
    for (int column = 0; column < verdicts->model()->columnCount(); ++column) {
        headings.append(verdicts->model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headings.join(QLatin1Char('\t')), Cells(lines[1]));
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(ShownRow(*verdicts, row, true), Cells(lines[2 + row]));
    }
    auto* notes = Control<QLabel>(*pair, "LblVerdictNotes");
    QCOMPARE(notes->text(), lines.mid(9).join(QLatin1Char('\n')));
    // Under the page's fields, the picture and the verdicts.
    QVERIFY(notes->isVisible());
    const auto top = [pair](const char* name) {
        return Control<QWidget>(*pair, name)->mapTo(pair, QPoint(0, 0)).y();
    };
    QVERIFY(top("LblVerdictNotes") > top("EditResistorRating"));
    QVERIFY(top("LblVerdictNotes") > top("TblVerdicts") + verdicts->height());

    // A refused input stands beside its field, and the verdicts go.
    ostrevo::test::TypeInto(*pair, "EditVin", QStringLiteral("..5"));
    QTRY_VERIFY(!Control<QLabel>(*pair, "MsgVin")->text().isEmpty());
    QCOMPARE(verdicts->model()->rowCount(), 0);
}

// The statistics page of a window for 5 V with adj-1v25 and R1 = 240 Ω,
// chosen with the mouse, once its first figures are on show.
QWidget* OpenStatistics(TPairForm& pair) {
    ChooseRegulator(pair, QStringLiteral("adj-1v25:"));
    auto* pages = Control<QTabWidget>(pair, "TabPanels");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    auto* figures = Control<QLabel>(pair, "LblStatFigures");
    if (!QTest::qWaitFor([figures] { return !figures->text().isEmpty(); }, 10000)) {
        return nullptr;
    }
    return pages->currentWidget();
}

// The figures the window holds (the figures' tooltip) as the command line's
// rows, each label and value joined by a tab.
QStringList ShownStatistics(const TPairForm& pair) {
    QStringList rows;
    const QStringList lines =
        Control<QLabel>(pair, "LblStatFigures")->toolTip().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString value = line.mid(colon + 2);
        if (!value.isEmpty()) {
            rows.append(line.left(colon).trimmed() + QLatin1Char('\t') + value);
        }
    }
    return rows;
}

void PairWindowTest::statisticsAreTheCommandLinesYieldForTheRowChosen() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    QWidget* page = OpenStatistics(*pair);
    QVERIFY(page != nullptr);
    QCOMPARE(page->objectName(), QStringLiteral("TabStatistics"));
    auto* figures = Control<QLabel>(*pair, "LblStatFigures");
    auto* plot = Control<ostrevo::ui::StatisticsPlotView>(*pair, "PlotStatistics");
    // Each figure is the command line's for the first pair, 240 Ω and 680 Ω.
    const auto yield = [](const QString& r2) {
        const QStringList lines = Calc({"yield", "--r1", "240", "--r2", r2, "--regulator",
                                        "adj-1v25", "--vout", "5", "--spec", "5%"})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList rows;
        for (const QString& line : lines.mid(2)) {
            rows.append(Cells(line));
        }
        return rows;
    };
    const QStringList first = yield(QStringLiteral("680"));
    QVERIFY(first.size() > 10);
    const QStringList shown = ShownStatistics(*pair);
    QVERIFY(shown.size() > 10);
    for (const QString& row : shown) {
        QVERIFY2(first.contains(row), qPrintable(row));
    }
    QVERIFY(Control<QLabel>(*pair, "LblStatStatus")->text().contains(QStringLiteral("680")));
    QVERIFY(plot->plot().has_value());
    const QString firstFigures = figures->text();
    // The second row clicked: its pair's boards, redrawn.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(table()->model()->index(1, 0)).center());
    QTRY_VERIFY(figures->text() != firstFigures);
    QTRY_VERIFY(Control<QLabel>(*pair, "LblStatStatus")->text().contains(QStringLiteral("750")));
    const QStringList second = yield(QStringLiteral("750"));
    for (const QString& row : ShownStatistics(*pair)) {
        QVERIFY2(second.contains(row), qPrintable(row));
    }
}

void PairWindowTest::statisticsFieldRefusesBesideItselfAndTheFiguresGo() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    QVERIFY(OpenStatistics(*pair) != nullptr);
    auto* figures = Control<QLabel>(*pair, "LblStatFigures");
    auto* sentence = Control<QLabel>(*pair, "MsgSpec");
    auto* plot = Control<ostrevo::ui::StatisticsPlotView>(*pair, "PlotStatistics");
    QVERIFY(sentence->text().isEmpty());
    QCOMPARE(Control<QLineEdit>(*pair, "EditSpec")->placeholderText(), QStringLiteral("5%"));

    // A window upside down: refused beside the field, in its name.
    ostrevo::test::TypeInto(*pair, "EditSpec", QStringLiteral("5.25..4.75"));
    QTRY_VERIFY(!sentence->text().isEmpty());
    QVERIFY(sentence->text().startsWith(
        ostrevo::ui::UiText(ostrevo::tkStatWindowName, TestLanguage()) + QLatin1Char(':')));
    QVERIFY(sentence->text().contains(QStringLiteral("5.25..4.75")));
    QVERIFY(figures->text().isEmpty());
    QVERIFY(!plot->plot());

    // Typed again the right way round: taken, the window's marks where typed.
    auto* edit = Control<QLineEdit>(*pair, "EditSpec");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(edit, QStringLiteral("4.9..5.1"));
    QTRY_VERIFY2(!figures->text().isEmpty(), qPrintable(edit->text() + sentence->text()));
    QVERIFY(sentence->text().isEmpty());
    QVERIFY(plot->plot().has_value());
    QCOMPARE(plot->plot()->ranges.front().mark, ostrevo::design::PlotMark::Window);
    QCOMPARE(plot->plot()->ranges.front().low, 4.9);
    QCOMPARE(plot->plot()->ranges.front().high, 5.1);

    // A key the field does not read is not typed at all.
    auto* tcr = Control<QLineEdit>(*pair, "EditTcr");
    QTest::mouseClick(tcr, Qt::LeftButton);
    QTest::keyClicks(tcr, QStringLiteral("-1x00"));
    QCOMPARE(tcr->text(), QStringLiteral("100"));
    QTRY_VERIFY(Control<QLabel>(*pair, "LblStatStatus")->text().contains(QStringLiteral("680")));
}

void PairWindowTest::fieldsTakeTheKeysTheyRead() {
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    TPairForm* pair = window->PairForm();
    QVERIFY(pair != nullptr && Activated(*pair));
    const QString separator = Separator();
    const struct {
        const char* field;
        const char* keys;
        QString shown;
    } cases[] = {
        {"EditR1", "4k7 x", QStringLiteral("4k7")},
        {"EditVref", "1.25", "1" + separator + "25"},
        {"EditVrefRange", "1.2..1.3", QStringLiteral("1.2..1.3")},
        {"EditIadj", "50u", QStringLiteral("50u")},
        {"EditCount", "1k5", QStringLiteral("515")}, // after the 5 it holds
        {"EditAmbient", "-40", QStringLiteral("-40")},
        {"EditLoad", "-1", QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        ostrevo::test::TypeInto(*pair, c.field, QString::fromLatin1(c.keys));
        QCOMPARE(Control<QLineEdit>(*pair, c.field)->text(), c.shown);
    }
    // The window's own keys still reach it from a filtered field.
    QTest::keyClick(Control<QLineEdit>(*pair, "EditCount"), Qt::Key_Escape);
    QTRY_VERIFY(!pair->isVisible());
}

void PairWindowTest::keyboardAloneWalksTheWindowAndEscapeClosesIt() {
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    TPairForm* pair = window->PairForm();
    QVERIFY(pair != nullptr);
    QVERIFY(Activated(*pair));
    // The voltage first, then down the fields, the table and the buttons.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditVout"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    // The divider ratio is hidden for custom, so Tab passes it by.
    const QStringList order{
        "CmbSeries",
        "EditR1",
        "EditR1Range",
        "EditVref",
        "EditVrefRange",
        "EditIadj",
        "EditIadjRange",
        "EditTolerance",
        "EditMinCurrent",
        "EditCount",
        "qt_tabwidget_tabbar",
        "EditR2",
        "EditVin",
        "EditLoad",
        "EditAmbient",
        "CmbPackage",
        "EditThetaJA",
        "EditThetaJC",
        "EditHeatsink",
        "EditRippleHz",
        "EditResistorRating",
        "TblVerdicts",
        "TblPairs",
        "BtnCopy",
        "BtnCopyCsv",
        "CmbParts",
        "BtnStockFile",
        "BtnPreferFile",
        "CmbRegulator",
        "EditVout",
    };
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // Enter in a field takes the user to the first pair.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), table());
    answered();
    QCOMPARE(table()->currentIndex().row(), 0);
    QTest::keyClick(table(), Qt::Key_Down);
    QCOMPARE(table()->currentIndex().row(), 1);
    QTest::keyClick(table(), Qt::Key_Escape);
    QTRY_VERIFY(!pair->isVisible());
    // Ctrl+P brings it back as it was left.
    QVERIFY(ShowActive(*window));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(pair->isVisible());
    QCOMPARE(Control<QLineEdit>(*pair, "EditVout")->text(), QStringLiteral("12"));
}

void PairWindowTest::aboutOpensFromTheMenu() {
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = about->windowTitle();
            QTest::keyClick(about, Qt::Key_Escape);
        }
    });
    poll.start();
    // The menu opened with the mouse, its item chosen with the keys.
    auto* help = Control<QMenu>(*window, "MnuHelp");
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_Down);
    QTest::keyClick(help, Qt::Key_Return);
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen, ostrevo::ui::UiText(ostrevo::tkAboutTitle, TestLanguage()));
}

void PairWindowTest::layoutHoldsAtTheScreensScale() {
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    // Every label on show says all it has to say, at any scale: a caption
    // on its line, a sentence on the lines it wraps to.
    const auto labelsFit = [pair] {
        for (QLabel* label :
             pair->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Lbl")))) {
            if (!label->isVisible()) {
                continue;
            }
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->objectName()));
            } else {
                QVERIFY2(CaptionOverflow(*label).isEmpty(), qPrintable(CaptionOverflow(*label)));
            }
        }
    };
    labelsFit();
    auto* pages = Control<QTabWidget>(*pair, "TabPanels");
    for (int page = 0; page < pages->count(); ++page) {
        const QString title = pages->tabText(page);
        QVERIFY2(ostrevo::test::TextWidth(pages->tabBar()->font(), title) <=
                     pages->tabBar()->tabRect(page).width(),
                 qPrintable(title));
    }
    for (const char* button : {"BtnCopy", "BtnCopyCsv"}) {
        auto* control = Control<QPushButton>(*pair, button);
        QVERIFY2(CaptionOverflow(*control).isEmpty(), qPrintable(CaptionOverflow(*control)));
    }
    // The table fills the lower part, below the fields and the picture.
    const auto at = [pair](const char* name) {
        QWidget* control = Control<QWidget>(*pair, name);
        return QRect(control->mapTo(pair, QPoint(0, 0)), control->size());
    };
    auto* picture = Control<QLabel>(*pair, "ImgCircuit");
    QVERIFY(at("TblPairs").top() >= at("ImgCircuit").bottom());
    QVERIFY(at("TblPairs").top() >= at("EditCount").bottom());
    QVERIFY(table()->height() >= 150);
    // The operating point's page beside the pair's fields: its fields, then
    // the picture and the verdicts, the notes under its fields, the pairs
    // below all.
    QVERIFY(at("TabPanels").left() > at("EditCount").right());
    QVERIFY(at("TblVerdicts").left() > at("EditResistorRating").right());
    QVERIFY(at("TblVerdicts").top() >= at("ImgCircuit").bottom());
    QVERIFY(at("TblPairs").top() > at("TblVerdicts").bottom());
    // No checks asked, no notes: they take no room.
    QVERIFY(!Control<QLabel>(*pair, "LblVerdictNotes")->isVisible());
    QVERIFY(at("TabPanels").bottom() < at("TblPairs").top());
    // The picture is drawn for the screen, with the chosen pair's values.
    QCOMPARE(picture->pixmap().devicePixelRatio(), pair->devicePixelRatioF() >= 1.5 ? 2.0 : 1.0);

    // The statistics' page, chosen with the mouse: its fields, the figures
    // and the shares under them, the histogram beside, all within the page.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QTRY_VERIFY(Control<QWidget>(*pair, "PlotStatistics")->isVisible());
    QTRY_VERIFY(!Control<QLabel>(*pair, "LblStatFigures")->text().isEmpty());
    labelsFit();
    const QRect page = at("TabStatistics");
    for (const char* name : {"EditSpec", "EditDrift", "LblStatStatus", "LblStatFigures",
                             "PlotShares", "PlotStatistics"}) {
        QVERIFY2(page.contains(at(name)), name);
    }
    // Whole on the screen: no part of the page scrolled out of sight.
    auto* fields = Control<QScrollArea>(*pair, "ScrFields");
    const QRect sight(fields->viewport()->mapTo(pair, QPoint(0, 0)), fields->viewport()->size());
    for (const char* name : {"EditSpec", "EditDrift", "PlotShares", "PlotStatistics"}) {
        QVERIFY2(sight.contains(at(name)), name);
    }
    QVERIFY(at("PlotStatistics").left() > at("EditDrift").right());
    QVERIFY(at("LblStatFigures").top() > at("EditDrift").bottom());
    QVERIFY(at("PlotShares").top() >= at("LblStatFigures").bottom());
    auto* plot = Control<QWidget>(*pair, "PlotStatistics");
    QVERIFY(plot->width() >= plot->minimumSizeHint().width());
    QVERIFY(plot->height() >= plot->minimumSizeHint().height());
    auto* shares = Control<QWidget>(*pair, "PlotShares");
    QVERIFY(shares->height() >= shares->sizeHint().height());
}

void PairWindowTest::opensWithinTheScreenAndTheTableTakesWhatItGains() {
    // The screen the run asked for, so that a size not taken is not missed.
    const QString asked = qEnvironmentVariable("OSTREVO_TEST_SCREEN");
    if (!asked.isEmpty()) {
        const QSize physical = window->screen()->geometry().size() * window->devicePixelRatioF();
        QCOMPARE(QStringLiteral("%1x%2").arg(physical.width()).arg(physical.height()), asked);
    }
    TPairForm* pair = openWithVoltageAndR1(QStringLiteral("5"), QStringLiteral("240"));
    QVERIFY(pair != nullptr);
    answered();
    const QRect available = pair->screen()->availableGeometry();
    const auto whole = [&](QWidget& widget) {
        const QRect place(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        return widget.isVisible() && available.contains(place) &&
               QRect(QPoint(0, 0), pair->size())
                   .contains(QRect(widget.mapTo(pair, QPoint(0, 0)), widget.size()));
    };
    const auto visible = [&] {
        QVERIFY2(available.contains(pair->frameGeometry()),
                 qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                .arg(pair->frameGeometry().x())
                                .arg(pair->frameGeometry().y())
                                .arg(pair->frameGeometry().width())
                                .arg(pair->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        for (const char* name : {"BtnCopy", "BtnCopyCsv", "TblPairs", "EditVout"}) {
            QVERIFY2(whole(*Control<QWidget>(*pair, name)), name);
        }
    };
    visible();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(table()->height() >= 150);

    // What the window gains, the table takes; the fields keep their size.
    const QSize tableSize = table()->size();
    const int fields = Control<QWidget>(*pair, "ScrFields")->height();
    pair->resize(pair->size() + QSize(40, 60));
    QTRY_COMPARE(table()->height(), tableSize.height() + 60);
    QCOMPARE(table()->width(), tableSize.width() + 40);
    QCOMPARE(Control<QWidget>(*pair, "ScrFields")->height(), fields);

    // Down to its least the window keeps its buttons; the fields scroll.
    pair->resize(pair->minimumSizeHint());
    QVERIFY(pair->width() <= available.width() && pair->height() <= available.height());
    for (const char* name : {"BtnCopy", "BtnCopyCsv"}) {
        QWidget* button = Control<QWidget>(*pair, name);
        QVERIFY2(QRect(QPoint(0, 0), pair->size())
                     .contains(QRect(button->mapTo(pair, QPoint(0, 0)), button->size())),
                 name);
    }
}

int main(int argc, char** argv) {
    ostrevo::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrevo"));
    PairWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pair_window_test.moc"
