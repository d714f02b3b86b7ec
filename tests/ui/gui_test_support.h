#pragma once

// Helpers shared by the window tests: finding named controls and dealing with
// message boxes that open modally inside a handler.

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

} // namespace ostrevo::test
