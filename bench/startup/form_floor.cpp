// A second floor for the start-up bench: the least Qt Widgets does to show
// Ostrevo's window without any of Ostrevo. The same classes (a main window,
// its menu bar with two menus, and the form's controls built from Main.ui),
// the same fonts and size, but no catalog, no picture, no single-instance
// guard and no number rules. What the program costs above this floor is its
// own; what this floor costs above the one-label floor is the price of the
// form's controls themselves.
#include "ui_Main.h"

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ostrevo"));

    auto* form = new QWidget;
    Ui::TMainForm ui;
    ui.setupUi(form);
    QFont controls;
    controls.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    controls.setPixelSize(16);
    controls.setStyleStrategy(QFont::NoFontMerging);
    controls.setStretch(97);
    form->setFont(controls);
    form->setFixedSize(708, 360);
    ui.RdGrpCalcType->setTitle(QStringLiteral("Calculation"));
    window.setCentralWidget(form);

    QMenu* calculation = window.menuBar()->addMenu(QStringLiteral("&Calculation"));
    calculation->addAction(QStringLiteral("&Find pairs..."));
    calculation->addSeparator();
    calculation->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    window.show();
    return QApplication::exec();
}
