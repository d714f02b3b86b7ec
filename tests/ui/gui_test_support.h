#pragma once

// Helpers shared by the window tests: finding named controls and dealing with
// message boxes that open modally inside a handler.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace ostrevo::test {

template <class Widget> Widget* Control(const QWidget& form, const char* name) {
    auto* control = form.findChild<Widget*>(QLatin1String(name));
    if (!control) {
        qFatal("no control %s", name);
    }
    return control;
}

// What a message box showed, read while it was open.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

inline SeenBox Read(const QMessageBox& box) {
    return {true, box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
}

// Runs action, which is expected to open a modal message box and wait in it;
// reads the box and closes it by pressing Return, as a user would.
inline SeenBox ExpectModalBox(const std::function<void()>& action) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            seen = Read(*box);
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// The notice boxes the main window has open; they are not modal, so a test
// finds them among the top-level windows.
inline QList<QMessageBox*> OpenNotices() {
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible() && box->objectName() == QLatin1String("NoticeBox")) {
            boxes.append(box);
        }
    }
    return boxes;
}

// Closes whatever notices a test left open, so the next one starts clean.
inline void CloseNotices() {
    for (QMessageBox* box : OpenNotices()) {
        box->close();
    }
}

// Shows a fresh form and waits until it has the focus, as keys go to it.
inline bool ShowActive(QWidget& form) {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// Clicks into a field of the form and types keys at the end of its text.
inline void TypeInto(const QWidget& form, const char* field, const QString& keys) {
    auto* edit = Control<QWidget>(form, field);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, keys);
}

// The width a line of text takes in a font: its advance or, where a glyph
// reaches past it, its ink.
inline int TextWidth(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

// What is wrong when a control's caption does not fit the room its style
// gives the text (after a radio button's indicator, inside a button's bevel,
// a group box's title beside its frame); empty when it fits.
inline QString CaptionOverflow(QWidget& control) {
    const QFontMetrics metrics(control.font());
    QString text;
    QRect room;
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        text = label->text();
        room = label->contentsRect();
        // The ink below the baseline must stay inside too.
        if (metrics.ascent() + metrics.boundingRect(text).bottom() > room.height()) {
            return QStringLiteral("'%1' is taller than %2 px").arg(text).arg(room.height());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        room = control.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents,
                                               &option, button);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        text = group->title();
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = text;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        room = control.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                               QStyle::SC_GroupBoxLabel, group);
        // The label's rectangle is the text's own; it must lie within the box.
        if (room.right() >= group->width() || room.left() < 0) {
            return QStringLiteral("'%1' runs past the frame").arg(text);
        }
    } else {
        return QStringLiteral("%1 has no caption").arg(control.objectName());
    }
    const int width = TextWidth(control.font(), text);
    if (width > room.width()) {
        return QStringLiteral("'%1' needs %2 px, has %3").arg(text).arg(width).arg(room.width());
    }
    return {};
}

} // namespace ostrevo::test
