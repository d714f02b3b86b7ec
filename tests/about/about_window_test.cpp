/*
 * Drives the About window through real widgets and checks its contents, its hover and click
 * behaviour, its closing and its placement. Before each test a fresh main form is shown and a
 * recording URL opener installed. A test then either builds the window itself and keeps it, to act
 * on it step by step, or presses the main form's button, where a timer has to read and close the
 * window from inside the modal loop. The override cursor belongs to the whole application, so it
 * is checked again after each test.
 */
#include "app/application.h"
#include "tests/ui/gui_test_support.h"
#include "ui/About.h"
#include "ui/Main.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using ostrevo::test::Control;

namespace {

// The memo's text split at its line breaks. The trailing blanks count, since the comparison is
// exact.
const QStringList MemoLines{QStringLiteral("Ostrevo версия от "), QStringLiteral("24.05.2014    "),
                            QStringLiteral("© Разработчики Ostrevo")};

QColor LinkColour(const TAboutForm& about) {
    return Control<QLabel>(about, "LblProgSite")->palette().color(QPalette::WindowText);
}

// An arrow here can mean no override at all or an override with an arrow. Tests that must prove
// the override is gone therefore compare overrideCursor() with null.
Qt::CursorShape ApplicationCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The pointer crossing a control's edge, as Qt reports it. (The offscreen
// platform does not turn injected pointer moves into enter and leave events.)
void PointerEnters(QWidget* control, QPoint pos) {
    // The event carries the same point in control, window and screen coordinates. sendEvent
    // delivers it before returning, so a test can check the effect at once.
    QEnterEvent enter(pos, control->mapTo(control->window(), pos), control->mapToGlobal(pos));
    QApplication::sendEvent(control, &enter);
}

void PointerLeaves(QWidget* control) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
}

// What one showing of the About window looked like.
struct Showing {
    // Turns null when the window is destroyed, so a test can tell destroyed from merely hidden.
    // The other fields are copies taken while it was open and outlive it.
    QPointer<TAboutForm> window;
    QStringList memo;
    QString link;
    QString title;
    QPoint position;
};

} // namespace

// QTest runs each private slot as a test, except init and cleanup, which it calls before and after
// every one. The two helpers are outside the slots section so that they are not taken for tests.
class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheVersionAndTheLink();
    void escapeClosesItWhileTheMemoHasTheFocus();
    void hoverShowsTheHandAndBlueAndLeavingRestoresThem();
    void closingWhileHoveringGivesTheCursorBack();
    void clickAsksToOpenExactlyTheSiteAndStaysOpen();
    void eachPressBuildsAFreshWindow();
    void sitsOverTheMainWindowButNeverOffTheDesktop();

private:
    std::unique_ptr<TAboutForm> showAbout();
    Showing pressAbout(const std::function<void(TAboutForm&)>& whileOpen = {});

    std::unique_ptr<TMainForm> mainForm;
    // What the opener installed by init was asked to open, in order.
    QList<QUrl> opened;
};

void AboutWindowTest::init() {
    opened.clear();
    // The opener only records the address, so no browser starts. It captures this, and cleanup
    // replaces it before the test object goes away.
    TAboutForm::SetUrlOpener([this](const QUrl& url) { opened.append(url); });
    mainForm = std::make_unique<TMainForm>(ostrevo::lgRussian);
    mainForm->move(50, 40);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm.get()));
}

void AboutWindowTest::cleanup() {
    mainForm.reset();
    TAboutForm::SetUrlOpener({});
    // An override left behind would carry over into the next test; checking here pins it on the
    // test that caused it.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

std::unique_ptr<TAboutForm> AboutWindowTest::showAbout() {
    // The caller owns the window. Held in a local variable, it is destroyed when the test function
    // returns, before cleanup destroys the main form it was given.
    auto about = std::make_unique<TAboutForm>(ostrevo::lgRussian, mainForm.get());
    about->show();
    if (!QTest::qWaitForWindowExposed(about.get())) {
        // Only a warning, because QVERIFY returns without a value and cannot be used in a function
        // that has to return one.
        qWarning("About window not exposed");
    }
    return about;
}

// Presses the About button and, once the modal window is up, reads it, runs
// whileOpen and closes it with Escape if it is still open.
Showing AboutWindowTest::pressAbout(const std::function<void(TAboutForm&)>& whileOpen) {
    Showing showing;
    // The click below does not return while the modal window is open, so the reading has to happen
    // in a timer callback run by that window's event loop.
    QTimer poll;
    poll.setInterval(10);
    // Counted from here, not from the window's appearance. After 5 seconds a visible window is
    // accepted even if it never became active.
    QDeadlineTimer activation(5000);
    connect(&poll, &QTimer::timeout, [&] {
        auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
        // Up and, unless the platform is slow to say so, active.
        if (!about || !about->isVisible() ||
            (!about->isActiveWindow() && !activation.hasExpired())) {
            return;
        }
        // Stopped before anything else, since whileOpen and the key click may process events, and
        // another tick would enter this callback again.
        poll.stop();
        showing.window = about;
        showing.memo =
            Control<QPlainTextEdit>(*about, "MemoLicense")->toPlainText().split(QLatin1Char('\n'));
        showing.link = Control<QLabel>(*about, "LblProgSite")->text();
        showing.title = about->windowTitle();
        showing.position = about->pos();
        if (whileOpen) {
            whileOpen(*about);
        }
        // whileOpen may have closed or even destroyed the window. The guarded pointer is asked
        // first, because about would then dangle.
        if (showing.window && showing.window->isVisible()) {
            QTest::keyClick(about, Qt::Key_Escape);
        }
    });
    poll.start();
    QTest::mouseClick(Control<QPushButton>(*mainForm, "BtnAbout"), Qt::LeftButton);
    // For a click that brought up no window: the timer is still running then, and showing is
    // returned with its fields empty.
    poll.stop();
    return showing;
}

void AboutWindowTest::showsTheVersionAndTheLink() {
    const auto about = showAbout();
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about->size(), QSize(437, 112));
    // Equal limits mean the user cannot resize the window.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* memo = Control<QPlainTextEdit>(*about, "MemoLicense");
    QCOMPARE(memo->geometry(), QRect(8, 8, 417, 49));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), MemoLines);

    auto* link = Control<QLabel>(*about, "LblProgSite");
    QCOMPARE(link->geometry(), QRect(8, 76, 348, 23));
    QCOMPARE(link->text(), QStringLiteral("Сайт разработчика Ostrevo"));
    QVERIFY(link->font().bold());
    QCOMPARE(link->font().pixelSize(), 19);
    QCOMPARE(LinkColour(*about), QColor(Qt::black));
    // The display name is ours to choose; it has to fit the label.
    QVERIFY2(
        QFontMetrics(link->font()).horizontalAdvance(link->text()) <= link->width(),
        qPrintable(QString::number(QFontMetrics(link->font()).horizontalAdvance(link->text()))));
}

void AboutWindowTest::escapeClosesItWhileTheMemoHasTheFocus() {
    // Recorded in the callback and verified afterwards, since a QVERIFY inside the lambda would
    // leave only the lambda.
    bool memoFocused = false;
    const Showing showing = pressAbout([&memoFocused](TAboutForm& about) {
        auto* memo = Control<QPlainTextEdit>(about, "MemoLicense");
        // The click goes to the viewport, the child that receives a text editor's mouse events.
        // Escape is then sent to the memo, not to the window, so the window closes only if the key
        // gets past the editor.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        memoFocused = about.focusWidget() == memo;
        QTest::keyClick(memo, Qt::Key_Escape);
    });
    QVERIFY(memoFocused);
    // The modal loop ended and the window is gone.
    QVERIFY(showing.title == QStringLiteral("О программе"));
    // Proves something only together with the title check: without a window ever shown, the
    // pointer would be null as well.
    QCOMPARE(showing.window.data(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void AboutWindowTest::hoverShowsTheHandAndBlueAndLeavingRestoresThem() {
    const auto about = showAbout();
    auto* link = Control<QLabel>(*about, "LblProgSite");
    QCOMPARE(ApplicationCursor(), Qt::ArrowCursor);

    for (int round = 0; round < 2; ++round) { // the second shows the first left nothing behind
        PointerEnters(link, QPoint(20, 10));
        QCOMPARE(ApplicationCursor(), Qt::PointingHandCursor);
        QCOMPARE(LinkColour(*about), QColor(Qt::blue));

        PointerLeaves(link);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(LinkColour(*about), QColor(Qt::black));
    }
}

void AboutWindowTest::closingWhileHoveringGivesTheCursorBack() {
    const auto about = showAbout();
    PointerEnters(Control<QLabel>(*about, "LblProgSite"), QPoint(20, 10));
    QCOMPARE(ApplicationCursor(), Qt::PointingHandCursor);
    // Escape closes the window under the pointer; the label sees no leave.
    QTest::keyClick(about.get(), Qt::Key_Escape);
    QVERIFY(!about->isVisible());
    // The window object still exists here, so closing has to restore the cursor; the destructor
    // cannot have done it.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void AboutWindowTest::clickAsksToOpenExactlyTheSiteAndStaysOpen() {
    const auto about = showAbout();
    QTest::mouseClick(Control<QLabel>(*about, "LblProgSite"), Qt::LeftButton, {}, QPoint(20, 10));
    // Comparing the whole list also catches an address opened twice.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://ostrevo.github.io/"))});
    QVERIFY(about->isVisible());
    // A click elsewhere opens nothing.
    QTest::mouseClick(Control<QPlainTextEdit>(*about, "MemoLicense")->viewport(), Qt::LeftButton);
    // Still the one entry from the link.
    QCOMPARE(opened.size(), 1);
}

void AboutWindowTest::eachPressBuildsAFreshWindow() {
    const Showing first = pressAbout();
    // An empty memo would mean that no window was ever read.
    QVERIFY(!first.memo.isEmpty());
    // The first window is destroyed by now, so the second press cannot show it again.
    QCOMPARE(first.window.data(), nullptr);
    const Showing second = pressAbout();
    QCOMPARE(second.window.data(), nullptr);
    QCOMPARE(second.memo, MemoLines);
    QCOMPARE(second.memo, first.memo);
    QCOMPARE(second.link, first.link);
    QCOMPARE(second.title, first.title);
}

void AboutWindowTest::sitsOverTheMainWindowButNeverOffTheDesktop() {
    const Showing centred = pressAbout();
    // Half of 437 by 112 in whole pixels is (218, 56); added to the window's top-left corner it
    // gives its centre.
    QCOMPARE(centred.position + QPoint(437 / 2, 112 / 2), mainForm->frameGeometry().center());

    // Main window pushed past the desktop's top-left corner.
    const QPoint corner = mainForm->screen()->virtualGeometry().topLeft();
    // Measured from the desktop's own corner, which need not be (0, 0) with several screens.
    mainForm->move(corner - QPoint(600, 340));
    const Showing clamped = pressAbout();
    QCOMPARE(clamped.position, corner);
}

int main(int argc, char** argv) {
    // Takes the place of QTEST_MAIN so that the tests run under ostrevo::Application. The number
    // of failures becomes the exit code.
    ostrevo::Application app(argc, argv);
    AboutWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "about_window_test.moc"
