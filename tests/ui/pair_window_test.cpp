// The menu bar and the pair window, driven as a user drives them: keys, the
// mouse, the clipboard. Each row the window shows is checked against the
// command line run as a separate process, so the two faces cannot drift.
#include "app/application.h"
#include "calc/texts.h"
#include "design/pair_design.h"
#include "tests/ui/gui_test_support.h"
#include "ui/About.h"
#include "ui/Main.h"
#include "ui/MainWindow.h"
#include "ui/Pair.h"
#include "ui/pair_table_model.h"
#include "ui/qt_text.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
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

// ostrevo-calc's standard output for the arguments, in the run's language
// and separator.
QString Calc(QStringList arguments) {
    arguments.prepend(Separator());
    arguments.prepend(QStringLiteral("--decimal-separator"));
    arguments.prepend(TestLanguage() == ostrevo::lgEnglish ? QStringLiteral("en")
                                                           : QStringLiteral("ru"));
    arguments.prepend(QStringLiteral("--language"));
    QProcess calc;
    calc.start(QStringLiteral(OSTREVO_CALC), arguments);
    if (!calc.waitForFinished(30000) || calc.exitCode() != 0) {
        qWarning("ostrevo-calc %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 calc.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(calc.readAllStandardOutput());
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

// One row of the window's table, its cells joined by tabs.
QString ShownRow(const QTableView& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        cells.append(table.model()->index(row, column).data().toString());
    }
    return cells.join(QLatin1Char('\t'));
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
    void keyboardAloneWalksTheWindowAndEscapeClosesIt();
    void aboutOpensFromTheMenu();
    void layoutHoldsAtTheScreensScale();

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
    QTest::keyClicks(vout, QStringLiteral("x"));
    const QString expected =
        TestLanguage() == ostrevo::lgEnglish
            ? QStringLiteral("Vout: '5x' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u")
            : QStringLiteral("Vout: '5x' не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u");
    QTRY_COMPARE(Control<QLabel>(*pair, "MsgVout")->text(), expected);
    QCOMPARE(table()->model()->rowCount(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(QApplication::focusWidget(), vout);
    // Mended, the refusal goes and the rows come back.
    QTest::keyClick(vout, Qt::Key_Backspace);
    QTRY_VERIFY(Control<QLabel>(*pair, "MsgVout")->text().isEmpty());
    answered();
}

void PairWindowTest::keyboardAloneWalksTheWindowAndEscapeClosesIt() {
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    TPairForm* pair = window->PairForm();
    QVERIFY(pair != nullptr);
    QVERIFY(Activated(*pair));
    // The voltage first, then down the fields, the table and the buttons.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditVout"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    const QStringList order{"CmbSeries",      "EditR1",    "EditR1Range",   "EditVref",
                            "EditVrefRange",  "EditIadj",  "EditIadjRange", "EditTolerance",
                            "EditMinCurrent", "EditCount", "TblPairs",      "BtnCopy",
                            "BtnCopyCsv",     "EditVout"};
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
    // Every label says all it has to say, at any scale.
    for (QLabel* label : pair->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Lbl")))) {
        QVERIFY2(CaptionOverflow(*label).isEmpty(), qPrintable(CaptionOverflow(*label)));
    }
    for (const char* button : {"BtnCopy", "BtnCopyCsv"}) {
        auto* control = Control<QPushButton>(*pair, button);
        QVERIFY2(CaptionOverflow(*control).isEmpty(), qPrintable(CaptionOverflow(*control)));
    }
    // The table fills the lower part, below the fields and the picture.
    auto* picture = Control<QLabel>(*pair, "ImgCircuit");
    QVERIFY(table()->geometry().top() >= picture->geometry().bottom());
    QVERIFY(table()->geometry().top() >=
            Control<QLineEdit>(*pair, "EditCount")->geometry().bottom());
    QVERIFY(table()->height() >= 150);
    // The picture is drawn for the screen, with the chosen pair's values.
    QCOMPARE(picture->pixmap().devicePixelRatio(), pair->devicePixelRatioF() >= 1.5 ? 2.0 : 1.0);
}

int main(int argc, char** argv) {
    ostrevo::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrevo"));
    PairWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pair_window_test.moc"
