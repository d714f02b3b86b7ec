// The floor of the start-up bench: the least a Qt Widgets program does to show
// a window like Ostrevo's. Same size and caption, and one label, so that
// loading the platform plugin and setting up fonts is paid here as well.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ostrevo"));
    window.setFixedSize(708, 360);
    auto* label = new QLabel(QStringLiteral("Ostrevo"), &window);
    label->move(8, 8);
    window.show();
    return QApplication::exec();
}
