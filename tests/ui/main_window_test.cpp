/*
 * Drives the calculator's main form with synthesized mouse clicks and key presses, then checks the
 * fields, the result box, the focus and the message boxes that follow. Qt Test calls init() before
 * a test function or data row and cleanup() after it, so a test starts from a newly built form.
 * The clipboard is not reset in between, so a test that pastes sets its text first. Two kinds of
 * box are told apart: notices that leave the window usable are read with OpenNotices() after the
 * action, while the modal error box is caught by running the action inside ExpectModalBox().
 * main() must create the application object before a form can exist.
 */
#include "app/application.h"
#include "calc/errors.h"
#include "tests/ui/gui_test_support.h"
#include "ui/Main.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <utility>

using ostrevo::test::CloseNotices;
using ostrevo::test::Control;
using ostrevo::test::ExpectModalBox;
using ostrevo::test::OpenNotices;
using ostrevo::test::ShowActive;

namespace {

// An object of the program whose event handler fails, to show that any
// handler's error, not only the Calculate button's, reaches the error box.
class FailingHandler : public QObject {
public:
    // Throws only for QEvent::User, the event the test sends by hand. Other events go to QObject,
    // so ordinary traffic to the object does not raise an error.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw ostrevo::DivisionByZeroError();
        }
        return QObject::event(event);
    }
};

} // namespace

// Qt Test finds the test functions through the meta-object, so they must stay private slots; the
// helpers below them are not slots and are not run as tests. A slot whose name ends in _data fills
// the table for the slot of the same name without the suffix.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInTheFirstModeWithTheButtonFocused();
    void circuitIsSharpAtTheScreensScale();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void windowCannotBeResizedOrMaximized();
    void tabWalksTheControlsInTheirOrder();
    void choosingAModeEmptiesAndDisablesTheWantedField();
    void keyFilterLetsOnlyNumbersThrough_data();
    void keyFilterLetsOnlyNumbersThrough();
    void controlCharactersAreSwallowedEditingKeysPass();
    void separatorComesFromTheSystemAndFollowsLocaleChanges();
    void calculationFillsTheResultsFromTheTop();
    void missingInputWarnsWithoutBlockingTheWindow();
    void lowVoltageShowsTheTwoLineError();
    void badNumberShowsTheGeneralErrorBox();
    void errorOfAnyHandlerReachesTheGeneralErrorBox();
    void restoreInstanceBringsAMinimizedWindowBack();

private:
    void chooseMode(int index);
    // Appends keys to what the field already holds; it does not replace the text.
    void type(const char* edit, const QString& keys);
    void pressCalc();
    QStringList results() const;
    void useSeparator(const QString& separator);

    // Empty between tests: init() fills it and cleanup() resets it, so a pointer to a control must
    // not be kept beyond one test.
    std::unique_ptr<TMainForm> form;
};

// The form must be the active window before a test goes on, because the tests read
// QApplication::focusWidget(). If the check fails here, Qt Test does not run the test function.
void MainWindowTest::init() {
    form = std::make_unique<TMainForm>(ostrevo::lgRussian);
    QVERIFY(ShowActive(*form));
}

void MainWindowTest::cleanup() {
    // Notices do not block, so a test may end with some still open. They are closed here so that
    // the next test's OpenNotices() counts start from zero.
    CloseNotices();
    form.reset();
}

void MainWindowTest::chooseMode(int index) {
    auto* item =
        Control<QRadioButton>(*form, qPrintable(QStringLiteral("RdGrpCalcTypeItem%1").arg(index)));
    // A radio button answers clicks on its indicator and caption, not on the blank space after
    // them. The click therefore lands 8 pixels from the left edge and not at the default centre of
    // a widget 313 pixels wide.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(item->isChecked());
}

void MainWindowTest::type(const char* edit, const QString& keys) {
    auto* field = Control<QLineEdit>(*form, edit);
    QTest::mouseClick(field, Qt::LeftButton);
    // The click may put the cursor in the middle of existing text, so End moves it behind the last
    // character before the keys are sent.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, keys);
}

void MainWindowTest::pressCalc() {
    QTest::mouseClick(Control<QPushButton>(*form, "BtnCalc"), Qt::LeftButton);
}

QStringList MainWindowTest::results() const {
    const QString text = Control<QPlainTextEdit>(*form, "MemoResult")->toPlainText();
    // Splitting an empty string would give a list with one empty string, and the isEmpty() and
    // size() checks of the tests would then count a line that is not there.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void MainWindowTest::useSeparator(const QString& separator) {
    // The separator is captured by value because the form keeps the function after this call, when
    // the reference parameter may no longer be valid.
    form->SetDecimalPointSource([separator] { return separator; });
}

void MainWindowTest::startsInTheFirstModeWithTheButtonFocused() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Ostrevo"));
    QVERIFY(Control<QRadioButton>(*form, "RdGrpCalcTypeItem0")->isChecked());
    QVERIFY(!Control<QLineEdit>(*form, "EditOutputVoltage")->isEnabled());
    QVERIFY(Control<QLineEdit>(*form, "EditR1Res")->isEnabled());
    QVERIFY(Control<QLineEdit>(*form, "EditR2Res")->isEnabled());
    for (const char* name : {"EditOutputVoltage", "EditR1Res", "EditR2Res"}) {
        QVERIFY(Control<QLineEdit>(*form, name)->text().isEmpty());
    }
    QVERIFY(results().isEmpty());
    // The pointers are compared, so a different button that has the focus would fail too.
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(*form, "BtnCalc"));
    // Screen readers announce a field by its caption.
    for (const auto& [label, field] :
         {std::pair{"LblOutputVoltage1", "EditOutputVoltage"}, std::pair{"LblR1Res1", "EditR1Res"},
          std::pair{"LblR2Res1", "EditR2Res"}}) {
        auto* edit = Control<QLineEdit>(*form, field);
        QCOMPARE(Control<QLabel>(*form, label)->buddy(), edit);
        // Only the start has to match: the accessible name may say more than the caption.
        QVERIFY(edit->accessibleName().startsWith(Control<QLabel>(*form, label)->text()));
    }
}

void MainWindowTest::circuitIsSharpAtTheScreensScale() {
    // Run at 100 % and at 200 % (QT_SCALE_FACTOR): the picture keeps its
    // 421 x 237 layout size and, on the doubled screen, its pixels double too.
    const QPixmap picture = Control<QLabel>(*form, "ImgCircuit")->pixmap();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(421, 237));
    QCOMPARE(picture.devicePixelRatio(), form->devicePixelRatioF());
    // With a ratio of 2 the pixmap must be 842 x 474 pixels. A picture merely stretched from 421 x
    // 237 pixels would fail here even though its layout size is right.
    QCOMPARE(picture.size(), QSize(421, 237) * form->devicePixelRatioF());
}

void MainWindowTest::controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // The expected texts contain Cyrillic letters and are read as UTF-8; the object names are
    // plain ASCII.
    auto row = [](const char* name, QRect geometry, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromUtf8(text);
    };
    row("RdGrpCalcType", {8, 8, 329, 105}, "Тип расчета");
    // Rectangles are in the form's coordinates, also for controls nested in the group box. This
    // item at (16, 30) therefore lies 8 to the right of and 22 below the corner of its group at
    // (8, 8).
    row("RdGrpCalcTypeItem0", {16, 30, 313, 24}, "Uout = 1,25*(1+R2/R1)");
    row("RdGrpCalcTypeItem1", {16, 58, 313, 24}, "R1 = R2/(Uout/1,25-1)");
    row("RdGrpCalcTypeItem2", {16, 86, 313, 24}, "R2 = (Uout/1,25-1)*R1");
    row("LblOutputVoltage1", {371, 18, 191, 18}, "Выходное напряжение");
    row("EditOutputVoltage", {582, 21, 80, 26}, "");
    row("LblOutputVoltage2", {673, 22, 11, 18}, "В");
    row("LblR1Res1", {371, 50, 155, 18}, "Сопротивление R1");
    row("EditR1Res", {582, 51, 80, 26}, "");
    row("LblR1Res2", {673, 53, 24, 18}, "Ом");
    row("LblR2Res1", {371, 82, 155, 18}, "Сопротивление R2");
    row("EditR2Res", {582, 81, 80, 26}, "");
    row("LblR2Res2", {673, 85, 24, 18}, "Ом");
    // An empty text stands for a control without a caption: the picture, the edit fields and the
    // result box.
    row("ImgCircuit", {0, 119, 421, 237}, "");
    row("MemoResult", {427, 113, 281, 196}, "");
    row("BtnCalc", {427, 319, 126, 33}, "Рассчитать");
    row("BtnAbout", {568, 319, 132, 33}, "О программе");
}

void MainWindowTest::controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    // A widget's own geometry() is relative to its parent, which for the radio buttons need not be
    // the form. Mapping the top left corner gives one coordinate system for the whole table.
    const QRect inForm(control->mapTo(form.get(), QPoint(0, 0)), control->size());
    QCOMPARE(inForm, geometry);

    // Stays empty for a control that is neither label, button nor group box, which matches the
    // empty text in the rows of the edit fields and the result box.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        shown = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        shown = group->title();
    }
    QCOMPARE(shown, text);
    if (qobject_cast<QLabel*>(control) && !text.isEmpty()) {
        // The fallback fonts must keep every caption inside its rectangle.
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(text) <= control->width(),
                 qPrintable(QStringLiteral("%1 px").arg(metrics.horizontalAdvance(text))));
        // The bounding rectangle is measured from the baseline, so its bottom is how far the ink
        // reaches below it. Added to the ascent, this gives the height the text needs.
        QVERIFY(metrics.ascent() + metrics.boundingRect(text).bottom() <= control->height());
    }
    if (name != QLatin1String("ImgCircuit")) {
        QCOMPARE(control->font().pixelSize(), 16);
    }
}

void MainWindowTest::windowCannotBeResizedOrMaximized() {
    QCOMPARE(form->size(), QSize(708, 360));
    // Equal minimum and maximum sizes are what fixes the window: the resize to 900 x 500 below is
    // clamped back to 708 x 360.
    QCOMPARE(form->minimumSize(), QSize(708, 360));
    QCOMPARE(form->maximumSize(), QSize(708, 360));
    form->resize(900, 500);
    QCOMPARE(form->size(), QSize(708, 360));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
}

void MainWindowTest::tabWalksTheControlsInTheirOrder() {
    // Only the length of expected is used here: n names mean the start plus n - 1 presses of Tab.
    // The names themselves are compared by the caller, so a wrong stop shows up as a difference
    // between two lists.
    auto walk = [this](int mode, const QStringList& expected) {
        chooseMode(mode);
        // Choosing a mode clicks a radio button and so can move the focus; the walk has to begin
        // at a known control.
        Control<QPushButton>(*form, "BtnCalc")->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    };
    // The wanted value's field is disabled, so each mode skips a different one.
    QCOMPARE(walk(0, {"BtnCalc", "EditR1Res", "EditR2Res", "MemoResult", "RdGrpCalcTypeItem0",
                      "BtnAbout", "BtnCalc"}),
             QStringList({"BtnCalc", "EditR1Res", "EditR2Res", "MemoResult", "RdGrpCalcTypeItem0",
                          "BtnAbout", "BtnCalc"}));
    // Tab enters a radio group at its checked button, so the stop is now Item1 where mode 0 had
    // Item0.
    QCOMPARE(walk(1, {"BtnCalc", "EditOutputVoltage", "EditR2Res", "MemoResult",
                      "RdGrpCalcTypeItem1", "BtnAbout"}),
             QStringList({"BtnCalc", "EditOutputVoltage", "EditR2Res", "MemoResult",
                          "RdGrpCalcTypeItem1", "BtnAbout"}));
    // Three presses are enough to show that R2, the wanted value here, is passed over.
    QCOMPARE(walk(2, {"BtnCalc", "EditOutputVoltage", "EditR1Res", "MemoResult"}),
             QStringList({"BtnCalc", "EditOutputVoltage", "EditR1Res", "MemoResult"}));
}

void MainWindowTest::choosingAModeEmptiesAndDisablesTheWantedField() {
    auto* voltage = Control<QLineEdit>(*form, "EditOutputVoltage");
    auto* r1 = Control<QLineEdit>(*form, "EditR1Res");
    auto* r2 = Control<QLineEdit>(*form, "EditR2Res");
    type("EditR1Res", "240");
    type("EditR2Res", "720");

    chooseMode(1);
    QVERIFY(voltage->isEnabled());
    QVERIFY(!r1->isEnabled());
    QVERIFY(r1->text().isEmpty());
    QCOMPARE(r2->text(), QStringLiteral("720"));

    // The voltage can be typed only now: its field was disabled in mode 0. The next switch must
    // keep this 5 and empty R2 alone.
    type("EditOutputVoltage", "5");
    chooseMode(2);
    QCOMPARE(voltage->text(), QStringLiteral("5"));
    QVERIFY(r1->isEnabled());
    QVERIFY(!r2->isEnabled());
    QVERIFY(r2->text().isEmpty());

    chooseMode(0);
    QVERIFY(!voltage->isEnabled());
    QVERIFY(voltage->text().isEmpty());
    QVERIFY(r1->isEnabled() && r2->isEnabled());
}

void MainWindowTest::keyFilterLetsOnlyNumbersThrough_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma locale: 1.5 -> 1,5") << ","
                                              << "1.5"
                                              << "1,5";
    QTest::newRow("comma locale: 1,5 -> 1,5") << ","
                                              << "1,5"
                                              << "1,5";
    QTest::newRow("point locale: 1,5 -> 1.5") << "."
                                              << "1,5"
                                              << "1.5";
    QTest::newRow("point locale: 1.5 -> 1.5") << "."
                                              << "1.5"
                                              << "1.5";
    // A run with no separator in it, to show that the filter drops none of the ten digits.
    QTest::newRow("digits all pass") << ","
                                     << "0123456789"
                                     << "0123456789";
    QTest::newRow("signs, exponent, letters, blank -> nothing") << ","
                                                                << "-+eEx a"
                                                                << "";
    QTest::newRow("mixed: 1e-5 -> 15") << ","
                                       << "1e-5"
                                       << "15";
    // keyClicks() sends the character \b as the Backspace key, so it removes the 2 and is not
    // typed as text.
    QTest::newRow("backspace passes: 12<BS> -> 1") << ","
                                                   << "12\b"
                                                   << "1";
}

void MainWindowTest::keyFilterLetsOnlyNumbersThrough() {
    QFETCH(QString, separator);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    useSeparator(separator);
    // Both resistor fields are enabled in mode 0, where a test starts. The voltage field is not,
    // hence the change to mode 1 before it is tried.
    for (const char* name : {"EditR1Res", "EditR2Res"}) {
        type(name, keys);
        QCOMPARE(Control<QLineEdit>(*form, name)->text(), expected);
    }
    chooseMode(1);
    type("EditOutputVoltage", keys);
    QCOMPARE(Control<QLineEdit>(*form, "EditOutputVoltage")->text(), expected);
}

void MainWindowTest::controlCharactersAreSwallowedEditingKeysPass() {
    auto* r1 = Control<QLineEdit>(*form, "EditR1Res");
    type("EditR1Res", "123");
    // Known text that differs from the field's, so that a paste getting through would be visible.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));

    // Ctrl+V as X11 delivers it: the control character 22. It types nothing
    // and so pastes nothing.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(r1, &ctrlV);
    QCOMPARE(r1->text(), QStringLiteral("123"));
    // The same shortcut as Qt Test builds the event, which need not carry the text set by hand
    // above.
    QTest::keyClick(r1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(r1->text(), QStringLiteral("123"));

    // Keys that type no character keep working.
    QTest::keyClick(r1, Qt::Key_Home);
    // Home has put the cursor before the 1, so Delete turns 123 into 23.
    QTest::keyClick(r1, Qt::Key_Delete);
    QCOMPARE(r1->text(), QStringLiteral("23"));
    // Here Delete carries the control character 127 as its text. It must still delete, although
    // the character 22 above is swallowed; the cursor is at the start, so 23 becomes 3.
    QKeyEvent x11Delete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(r1, &x11Delete);
    QCOMPARE(r1->text(), QStringLiteral("3"));
    // Backspace deletes to the left, so the cursor first has to step over the remaining 3.
    QTest::keyClick(r1, Qt::Key_Right);
    QTest::keyClick(r1, Qt::Key_Backspace);
    QVERIFY(r1->text().isEmpty());

    // Pasting by Shift+Insert is not filtered.
    QTest::keyClick(r1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(r1->text(), QStringLiteral("abc"));
}

void MainWindowTest::separatorComesFromTheSystemAndFollowsLocaleChanges() {
    // This test runs under a comma and under a point locale (LC_ALL).
    const QString system = QLocale::system().decimalPoint();
    // No source has been set yet, so this is the form's default behaviour, compared with what Qt
    // reports for the system.
    QCOMPARE(QString(form->DecimalSeparator()), system);
    type("EditR1Res", "1.5");
    QCOMPARE(Control<QLineEdit>(*form, "EditR1Res")->text(), QStringLiteral("1") + system + "5");

    QString current = QStringLiteral(",");
    // Captured by reference, unlike in useSeparator(), so that assigning to current changes what
    // the source returns without setting a new one.
    form->SetDecimalPointSource([&current] { return current; });
    current = QStringLiteral(".");
    QEvent localeChange(QEvent::LocaleChange);
    // sendEvent() delivers at once and does not take ownership, so an event on the stack is fine
    // and can be sent again below.
    QApplication::sendEvent(form.get(), &localeChange);
    type("EditR2Res", "2,5");
    QCOMPARE(Control<QLineEdit>(*form, "EditR2Res")->text(), QStringLiteral("2.5"));

    // A separator the core cannot take (Arabic) falls back to the point for
    // typing and converting alike.
    current = QStringLiteral("\u066B");
    QApplication::sendEvent(form.get(), &localeChange);
    QCOMPARE(form->DecimalSeparator(), QLatin1Char('.'));
}

void MainWindowTest::calculationFillsTheResultsFromTheTop() {
    useSeparator(QStringLiteral(","));
    chooseMode(2);
    type("EditOutputVoltage", "5");
    type("EditR1Res", "240");
    // By the formula on the mode's button, R2 = (5 / 1.25 - 1) * 240 = 3 * 240 = 720 for the exact
    // value. The list has six lines because the blank one after the heading counts.
    const QStringList expected{"Расчет сопротивления R2 по Vout и R1",
                               "",
                               "Точное значение",
                               "R2 = 720,00 Ом",
                               "Стандартное значение",
                               "R2 = 750 Ом"};
    pressCalc();
    QCOMPARE(results(), expected);
    auto* memo = Control<QPlainTextEdit>(*form, "MemoResult");
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    // The scroll bar alone could read 0 with no room to scroll, so the line actually under the top
    // left corner is checked as well.
    QCOMPARE(memo->cursorForPosition(QPoint(2, 2)).blockNumber(), 0);

    // A second press replaces the results rather than adding to them.
    pressCalc();
    QCOMPARE(results(), expected);

    // The box is read-only, yet takes the focus on a click so its text can be copied.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClicks(memo, "x");
    QCOMPARE(results(), expected);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')), expected);
}

void MainWindowTest::missingInputWarnsWithoutBlockingTheWindow() {
    type("EditR1Res", "240");
    type("EditR2Res", "720");
    pressCalc();
    // Results must be present first; otherwise finding the box empty after the failed press would
    // prove nothing.
    QCOMPARE(results().size(), 3);
    auto* r2 = Control<QLineEdit>(*form, "EditR2Res");
    // One Backspace for each digit of 720. The cursor is still behind the last digit, where typing
    // left it.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(r2, Qt::Key_Backspace);
    }

    pressCalc();
    QVERIFY(results().isEmpty());
    QList<QMessageBox*> notices = OpenNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0]->windowTitle(), QStringLiteral("Внимание"));
    QCOMPARE(notices[0]->text(), QStringLiteral("Введены не все параметры (R1,R2)"));
    QCOMPARE(notices[0]->icon(), QMessageBox::Warning);
    QCOMPARE(notices[0]->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));

    // The window stays usable with the notice open: typing works, and a
    // second press opens a second notice.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Shows that typing works, then is removed again so that R2 is missing for the second press
    // too.
    type("EditR2Res", "7");
    QCOMPARE(r2->text(), QStringLiteral("7"));
    QTest::keyClick(r2, Qt::Key_Backspace);
    pressCalc();
    QCOMPARE(OpenNotices().size(), 2);

    for (QMessageBox* box : OpenNotices()) {
        QTest::keyClick(box, Qt::Key_Escape);
    }
    // Closing may finish only when events are processed, so the count is polled.
    QTRY_COMPARE(OpenNotices().size(), 0);
}

void MainWindowTest::lowVoltageShowsTheTwoLineError() {
    useSeparator(QStringLiteral(","));
    chooseMode(1);
    // Typed with a point, which the filter turns into the comma chosen above. At 1.1 V the mode's
    // formula would divide by 1.1 / 1.25 - 1 = -0.12 and give a negative resistance.
    type("EditOutputVoltage", "1.1");
    type("EditR2Res", "100");
    pressCalc();
    const QList<QMessageBox*> notices = OpenNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0]->windowTitle(), QStringLiteral("Ошибка"));
    QCOMPARE(notices[0]->text().split(QLatin1Char('\n')),
             QStringList({"Выходное напряжение не может", "быть меньше 1.2 В"}));
    QCOMPARE(notices[0]->icon(), QMessageBox::Critical);
    QVERIFY(results().isEmpty());
}

void MainWindowTest::badNumberShowsTheGeneralErrorBox() {
    type("EditR1Res", "240");
    type("EditR2Res", "720");
    pressCalc();
    // As in the missing input test, results are put there first so that their disappearance can be
    // seen.
    QCOMPARE(results().size(), 3);

    // Letters cannot be typed, but a paste by Shift+Insert brings them in.
    auto* r1 = Control<QLineEdit>(*form, "EditR1Res");
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // Home and Shift+End select the whole text, so the paste replaces 240. Pasting at the end
    // would leave 240abc.
    QTest::keyClick(r1, Qt::Key_Home);
    QTest::keyClick(r1, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(r1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(r1->text(), QStringLiteral("abc"));

    // A modal box holds up the call that opened it until it is closed, so the press is handed over
    // as a function and the box's properties are compared afterwards from the returned copy.
    const auto box = ExpectModalBox([this] { pressCalc(); });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Ostrevo"));
    QCOMPARE(box.text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The program carries on; the results stay empty and the inputs as they were.
    QVERIFY(results().isEmpty());
    QCOMPARE(r1->text(), QStringLiteral("abc"));
    QCOMPARE(Control<QLineEdit>(*form, "EditR2Res")->text(), QStringLiteral("720"));
    QVERIFY(form->isVisible());
    // The error must come as the modal box only, not as a notice in addition.
    QVERIFY(OpenNotices().isEmpty());
}

void MainWindowTest::errorOfAnyHandlerReachesTheGeneralErrorBox() {
    // sendEvent() delivers through the application object, so the test first makes sure that this
    // is the program's own class and not a plain QApplication.
    QVERIFY(qobject_cast<ostrevo::Application*>(QCoreApplication::instance()));
    FailingHandler handler;
    const auto box = ExpectModalBox([&handler] {
        QEvent event(QEvent::User);
        // Calling handler.event() directly would bypass the application object, and the exception
        // would go straight into the test.
        QApplication::sendEvent(&handler, &event);
    });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Ostrevo"));
    QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(box.icon, QMessageBox::Critical);

    // Still working afterwards.
    type("EditR1Res", "1");
    QCOMPARE(Control<QLineEdit>(*form, "EditR1Res")->text(), QStringLiteral("1"));
}

void MainWindowTest::restoreInstanceBringsAMinimizedWindowBack() {
    form->showMinimized();
    // Minimizing and activating depend on the window system, which may answer later, so both are
    // polled. The state after RestoreInstance() is checked at once.
    QTRY_VERIFY(form->isMinimized());
    form->RestoreInstance();
    QVERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    QTRY_VERIFY(form->isActiveWindow());
}

int main(int argc, char** argv) {
    // Must come before the test object and its forms, since widgets need an application. Being
    // declared first, it is also destroyed last.
    ostrevo::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrevo"));
    MainWindowTest test;
    // qExec() returns the number of failed tests, so the process ends with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
