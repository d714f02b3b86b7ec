// The window in the language the program chooses at start-up. The test
// starts as the program does (the --language option, else the user's
// language from the environment) and is run by CTest under several
// environments; OSTREVO_EXPECTED_LANGUAGE names the language each must give.
#include "app/application.h"
#include "app/qt_language.h"
#include "calc/language.h"
#include "tests/ui/gui_test_support.h"
#include "ui/About.h"
#include "ui/Main.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using ostrevo::test::CaptionOverflow;
using ostrevo::test::CloseNotices;
using ostrevo::test::Control;
using ostrevo::test::OpenNotices;
using ostrevo::test::ShowActive;
using ostrevo::test::TypeInto;

namespace {

// Everything the user reads, in one language.
struct Words {
    const char* groupTitle;
    // The four arrays of three run in one order: output voltage, R1, R2. For modes the index is
    // also the digit at the end of the radio button's object name.
    const char* modes[3];
    const char* labels[3];
    const char* units[3];
    const char* names[3];
    const char* calc;
    const char* about;
    const char* r2Heading;
    const char* exact;
    const char* standard;
    const char* ohm;
    const char* warning;
    const char* missingVoltageR1;
    const char* aboutTitle;
    // The lines of the About window's memo, compared as whole lines, so trailing spaces in a
    // string count too.
    const char* memo[3];
    const char* link;
    const char* qtUndo; // Qt's own menu of a field, from Qt's translations
};

// Filled by position, in the order of the fields of Words: a field added or moved there needs the
// same change in both tables, or the later strings land in the wrong places. The comma in 1,25 is
// part of the caption and does not follow the user's decimal separator.
const Words Russian{
    "Тип расчета",
    {"Uout = 1,25*(1+R2/R1)", "R1 = R2/(Uout/1,25-1)", "R2 = (Uout/1,25-1)*R1"},
    {"Выходное напряжение", "Сопротивление R1", "Сопротивление R2"},
    {"В", "Ом", "Ом"},
    {"Выходное напряжение, В", "Сопротивление R1, Ом", "Сопротивление R2, Ом"},
    "Рассчитать",
    "О программе",
    "Расчет сопротивления R2 по Vout и R1",
    "Точное значение",
    "Стандартное значение",
    "Ом",
    "Внимание",
    "Введены не все параметры (Vout,R1)",
    "О программе",
    {"Ostrevo версия от ", "24.05.2014    ", "© Разработчики Ostrevo"},
    "Сайт разработчика Ostrevo",
    "&Отменить действие",
};

// The unit here is the sign Ω where the Russian table has a word, and it appears three times over:
// beside the fields, in their accessible names and, as ohm, in the results.
const Words English{
    "Calculation type",
    {"Vout = 1.25*(1+R2/R1)", "R1 = R2/(Vout/1.25-1)", "R2 = (Vout/1.25-1)*R1"},
    {"Output voltage", "Resistance R1", "Resistance R2"},
    {"V", "Ω", "Ω"},
    {"Output voltage, V", "Resistance R1, Ω", "Resistance R2, Ω"},
    "Calculate",
    "About",
    "Resistance R2 from Vout and R1",
    "Exact value",
    "Standard value",
    "Ω",
    "Warning",
    "Not all parameters entered (Vout, R1)",
    "About",
    {"Ostrevo version of ", "24.05.2014    ", "© Ostrevo developers"},
    "Developer's site: Ostrevo",
    "&Undo",
};

// The tables hold UTF-8 bytes; read as Latin-1, the Cyrillic letters, Ω and © would come out as
// other characters and no comparison would match.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// QtTest runs the slots on one object, with init and cleanup around each test, so a test gets a
// new form while the language and words stay the same. Q_OBJECT in a .cpp file needs the include
// of the .moc at the end.
class WindowLanguageTest : public QObject {
    Q_OBJECT

public:
    // Keeps a reference to words, not a copy, so the table must outlive this object; the two
    // constants above do.
    WindowLanguageTest(ostrevo::TLanguage language, const Words& words, bool qtTranslated)
        : language_(language)
        , words_(words)
        , qtTranslated_(qtTranslated) {}

private slots:
    void init();
    void cleanup();

    void qtReadsTheSameLanguageFromTheEnvironment();
    void everyControlSpeaksTheLanguage();
    void everyCaptionFitsItsControl();
    void resultsSpeakItAndKeepTheUsersSeparator();
    void noticeSpeaksIt();
    void qtsOwnMenusSpeakIt();
    void aboutWindowSpeaksItAndFits();

private:
    ostrevo::TLanguage language_;
    const Words& words_;
    bool qtTranslated_;
    std::unique_ptr<TMainForm> form;
};

// A form that never becomes active fails here, and QtTest then skips the test itself, whose
// keystrokes would have gone nowhere.
void WindowLanguageTest::init() {
    form = std::make_unique<TMainForm>(language_);
    QVERIFY(ShowActive(*form));
}

// Notices are top-level windows that OpenNotices finds across the whole application. One left open
// would be counted by noticeSpeaksIt, which expects exactly one.
void WindowLanguageTest::cleanup() {
    CloseNotices();
    form.reset();
}

void WindowLanguageTest::qtReadsTheSameLanguageFromTheEnvironment() {
    // Qt's list of the user's languages follows the same variables; read by
    // the same rule as Windows' list, it must give the core's choice. Except
    // where Qt differs from gettext: it reads LANGUAGE in the "C" locale too.
    // The window follows gettext there, as ostrevo-calc does.
    const ostrevo::TLocaleVariables variables = ostrevo::LocaleVariablesFromEnvironment();
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG names the messages' locale. With only
    // LANG=ru_RU.UTF-8 set, the loop passes over the empty LC_MESSAGES and takes that.
    std::string_view messages = variables.lcAll;
    for (const std::string_view value : {variables.lcMessages, variables.lang}) {
        if (messages.empty()) {
            messages = value;
        }
    }
    // With LANGUAGE=ru and LANG=C, or with no locale set at all, the choice must be English. That
    // is checked before the skip, as QSKIP leaves the function.
    if (!variables.language.empty() &&
        (messages.empty() || messages == "C" || messages == "POSIX")) {
        QCOMPARE(int(ostrevo::EnvironmentLanguage()), int(ostrevo::lgEnglish));
        QSKIP("Qt reads LANGUAGE in the C locale, gettext does not; the window follows gettext");
    }
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        tags.push_back(tag.toStdString());
    }
    // Made only once tags is complete: the views point into its strings, and a vector that grows
    // moves them.
    const std::vector<std::string_view> views(tags.begin(), tags.end());
    QCOMPARE(int(ostrevo::LanguageFromPreferredLanguages(views)),
             int(ostrevo::EnvironmentLanguage()));
}

void WindowLanguageTest::everyControlSpeaksTheLanguage() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Ostrevo"));
    QCOMPARE(Control<QGroupBox>(*form, "RdGrpCalcType")->title(), S(words_.groupTitle));
    for (int mode = 0; mode < 3; ++mode) {
        const QByteArray name = "RdGrpCalcTypeItem" + QByteArray::number(mode);
        QCOMPARE(Control<QRadioButton>(*form, name.constData())->text(), S(words_.modes[mode]));
    }
    // These arrays and those in Words share their index, so entry 1 is the R1 row in each of them.
    const char* labels[3] = {"LblOutputVoltage1", "LblR1Res1", "LblR2Res1"};
    const char* units[3] = {"LblOutputVoltage2", "LblR1Res2", "LblR2Res2"};
    const char* fields[3] = {"EditOutputVoltage", "EditR1Res", "EditR2Res"};
    for (int field = 0; field < 3; ++field) {
        QCOMPARE(Control<QLabel>(*form, labels[field])->text(), S(words_.labels[field]));
        QCOMPARE(Control<QLabel>(*form, units[field])->text(), S(words_.units[field]));
        // The accessible name joins label and unit, as in "Resistance R1, Ω", since the field
        // itself shows neither.
        QCOMPARE(Control<QLineEdit>(*form, fields[field])->accessibleName(),
                 S(words_.names[field]));
    }
    QCOMPARE(Control<QPushButton>(*form, "BtnCalc")->text(), S(words_.calc));
    QCOMPARE(Control<QPushButton>(*form, "BtnAbout")->text(), S(words_.about));
}

void WindowLanguageTest::everyCaptionFitsItsControl() {
    // Run at 100 % and at 200 % (QT_SCALE_FACTOR); no control moves for a
    // language, so the layout's rectangles are the ones to fit.
    for (const char* name :
         {"RdGrpCalcType", "RdGrpCalcTypeItem0", "RdGrpCalcTypeItem1", "RdGrpCalcTypeItem2",
          "LblOutputVoltage1", "LblOutputVoltage2", "LblR1Res1", "LblR1Res2", "LblR2Res1",
          "LblR2Res2", "BtnCalc", "BtnAbout"}) {
        // Looked up as a plain QWidget because the list mixes types; CaptionOverflow finds the
        // real type and measures accordingly.
        const QString overflow = CaptionOverflow(*Control<QWidget>(*form, name));
        QVERIFY2(overflow.isEmpty(), qPrintable(QString::fromLatin1(name) + ": " + overflow));
    }
    // The same numbers hold for both languages and both scales, as Qt's geometry is in
    // device-independent pixels. The buttons share one row, with 15 px between them: 427 + 126 =
    // 553, and the next starts at 568.
    QCOMPARE(Control<QLabel>(*form, "LblOutputVoltage1")->geometry(), QRect(371, 18, 191, 18));
    QCOMPARE(Control<QPushButton>(*form, "BtnCalc")->geometry(), QRect(427, 319, 126, 33));
    QCOMPARE(Control<QPushButton>(*form, "BtnAbout")->geometry(), QRect(568, 319, 132, 33));
}

void WindowLanguageTest::resultsSpeakItAndKeepTheUsersSeparator() {
    // The separator is the user's locale's, whatever the language.
    const QString separator = form->DecimalSeparator();
    QCOMPARE(separator, QLocale::system().decimalPoint() == QLatin1String(",")
                            ? QStringLiteral(",")
                            : QStringLiteral("."));
    // Mode 2 computes R2 from the voltage and R1: (5 / 1.25 - 1) * 240 = 720.
    auto* item = Control<QRadioButton>(*form, "RdGrpCalcTypeItem2");
    // Clicks near the left edge, on the indicator: the middle of the widget, the default, may lie
    // beyond the end of a short caption, where a radio button ignores clicks.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    // TypeInto adds to the text already there, so this relies on the fields of a new form being
    // empty. Whole numbers keep the input independent of the separator.
    TypeInto(*form, "EditOutputVoltage", "5");
    TypeInto(*form, "EditR1Res", "240");
    QTest::mouseClick(Control<QPushButton>(*form, "BtnCalc"), Qt::LeftButton);
    const QString ohm = S(words_.ohm);
    // The whole text is compared, so the blank line after the heading is required and an extra
    // line at the end would fail. Only the exact value has decimals and thus shows the separator.
    QCOMPARE(
        Control<QPlainTextEdit>(*form, "MemoResult")->toPlainText().split(QLatin1Char('\n')),
        QStringList({S(words_.r2Heading), QString(), S(words_.exact),
                     "R2 = 720" + separator + "00 " + ohm, S(words_.standard), "R2 = 750 " + ohm}));
}

void WindowLanguageTest::noticeSpeaksIt() {
    auto* item = Control<QRadioButton>(*form, "RdGrpCalcTypeItem2");
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    // The voltage stays empty, which is what the notice must complain about.
    TypeInto(*form, "EditR1Res", "240");
    QTest::mouseClick(Control<QPushButton>(*form, "BtnCalc"), Qt::LeftButton);
    // The notice is not modal, so the click has returned and the box can be read directly, without
    // a timer as in the About test.
    const QList<QMessageBox*> notices = OpenNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0]->windowTitle(), S(words_.warning));
    QCOMPARE(notices[0]->text(), S(words_.missingVoltageR1));
}

void WindowLanguageTest::qtsOwnMenusSpeakIt() {
    // Qt's standard buttons come from Qt's translations, which the tests'
    // set-up installs; a machine without them shows Qt's English.
    if (!qtTranslated_) {
        // OSTREVO_REQUIRE_TOOLS=1 turns the skip into a failure, for machines where the
        // translations have to be present.
        const char* strict = std::getenv("OSTREVO_REQUIRE_TOOLS");
        if (strict != nullptr && std::string_view(strict) == "1") {
            QFAIL("Qt's translations are missing (package qt6-translations-l10n)");
        }
        QSKIP("Qt's translations are missing (package qt6-translations-l10n)");
    }
    // The field's own menu, opened by a right click, is Qt's.
    QStringList entries;
    // Declared after entries, which its handler fills by reference, so that on an early return the
    // timer is destroyed first.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            return;
        }
        poll.stop();
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // A menu text may carry its shortcut after a tab; "&Undo\tCtrl+Z" gives "&Undo".
                entries << action->text().split(QLatin1Char('\t')).first();
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll.start();
    auto* field = Control<QLineEdit>(*form, "EditR1Res");
    // Through the window, as the platform delivers a click: Qt turns the
    // right button into the context-menu event there.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      field->mapTo(form.get(), QPoint(10, 10)));
    // Runs the event loop until the timer has read the menu, or fails after a timeout.
    QTRY_VERIFY(!entries.isEmpty());
    poll.stop();
    QCOMPARE(entries.first(), S(words_.qtUndo));
}

void WindowLanguageTest::aboutWindowSpeaksItAndFits() {
    // Becomes null when the About form is destroyed, which the check after the click relies on. It
    // is also null if the form was never seen, but then the title is empty and its comparison
    // fails.
    QPointer<TAboutForm> seen;
    QString title;
    QStringList memo;
    QString link;
    QString overflow;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
        if (!about || !about->isVisible()) {
            return;
        }
        poll.stop();
        seen = about;
        title = about->windowTitle();
        auto* memoBox = Control<QPlainTextEdit>(*about, "MemoLicense");
        memo = memoBox->toPlainText().split(QLatin1Char('\n'));
        for (const QString& line : memo) {
            // Measured against the viewport, the part of the memo that shows text. Lines that are
            // too wide are collected rather than failed at once, because the window must still be
            // closed below.
            const int width = ostrevo::test::TextWidth(memoBox->font(), line);
            if (width > memoBox->viewport()->width()) {
                overflow += QStringLiteral("memo '%1' needs %2 px; ").arg(line).arg(width);
            }
        }
        auto* linkLabel = Control<QLabel>(*about, "LblProgSite");
        link = linkLabel->text();
        overflow += CaptionOverflow(*linkLabel);
        // The click on BtnAbout waits while the modal window is open, so without this key the test
        // would hang.
        QTest::keyClick(about, Qt::Key_Escape);
    });
    poll.start();
    QTest::mouseClick(Control<QPushButton>(*form, "BtnAbout"), Qt::LeftButton);
    poll.stop();
    QVERIFY(seen.isNull());
    QCOMPARE(title, S(words_.aboutTitle));
    QCOMPARE(memo, QStringList({S(words_.memo[0]), S(words_.memo[1]), S(words_.memo[2])}));
    QCOMPARE(link, S(words_.link));
    QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
}

int main(int argc, char* argv[]) {
    // As the program starts: the option, else the user's language.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Parsed before the application exists, so a bad option is reported without opening a display.
    const ostrevo::TLanguageOption option =
        ostrevo::FindLanguageOption(args, ostrevo::EnvironmentLanguage());
    if (!option.error.empty()) {
        std::fprintf(stderr, "%s\n", option.error.c_str());
        return 64;
    }
    ostrevo::Application app(argc, argv);
    const ostrevo::TLanguage language = option.language.value_or(ostrevo::EnvironmentLanguage());
    // Comes before the first form is made; the result tells qtsOwnMenusSpeakIt whether Qt's own
    // texts can be expected in this language.
    const bool qtTranslated = ostrevo::UseLanguage(language);

    const char* expected = std::getenv("OSTREVO_EXPECTED_LANGUAGE");
    if (expected == nullptr || ostrevo::LanguageByCode(expected) == std::nullopt) {
        std::fprintf(stderr, "set OSTREVO_EXPECTED_LANGUAGE to ru or en\n");
        return 2;
    }
    // The only check that the right language was chosen: the words below are picked by the same
    // choice, so the window tests alone would pass in a wrong but consistent language.
    if (ostrevo::LanguageByCode(expected) != language) {
        std::fprintf(stderr, "the window chose '%s', the environment expects '%s'\n",
                     std::string(ostrevo::LanguageCode(language)).c_str(), expected);
        return 1;
    }
    WindowLanguageTest test(language, language == ostrevo::lgRussian ? Russian : English,
                            qtTranslated);
    // QtTest reads the rest of the arguments and refuses options it does not know.
    QStringList testArgs;
    // Starts at 0 because qExec expects the program's name first. The two-word form drops its
    // value as well: "test --language ru -v2" leaves "test -v2".
    for (int index = 0; index < argc; ++index) {
        const std::string_view arg = argv[index];
        if (arg == "--language") {
            ++index;
        } else if (!arg.starts_with("--language=")) {
            testArgs << QString::fromLocal8Bit(argv[index]);
        }
    }
    return QTest::qExec(&test, testArgs);
}

#include "language_test.moc"
