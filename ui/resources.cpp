#include "ui/resources.h"

#include <QImageReader>
#include <QString>

#ifdef OSTREVO_HAVE_RESOURCES
// Outside any namespace, as Q_INIT_RESOURCE requires. Naming the registration
// function also makes the linker keep the resource object from the archive.
static void InitOstrevoResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(ostrevo);
        return true;
    }();
    (void)done;
}
#endif

namespace ostrevo::ui {

QPixmap ReadPng(const QString& path) {
    // Named as a PNG, with the guessing off, the reader does not load the
    // image-format plugins (gif, ico, jpeg, ...) to ask each about the file.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon ApplicationIcon() {
    QIcon icon;
#ifdef OSTREVO_HAVE_RESOURCES
    InitOstrevoResources();
    // Title bars, taskbars and switchers take these from the window; the large
    // sizes come from the installed hicolor icons through the desktop entry,
    // and decoding them here would only add to every start.
    for (int size : {16, 32, 48, 64}) {
        icon.addPixmap(ReadPng(QStringLiteral(":/icons/ostrevo-%1.png").arg(size)));
    }
#endif
    return icon;
}

namespace {

// :/images/NAME.png, or NAME@2x.png from 150 % up.
QPixmap ScaledPicture(const QString& name, qreal devicePixelRatio) {
#ifdef OSTREVO_HAVE_RESOURCES
    InitOstrevoResources();
    // Only the file the screen needs is decoded: a QIcon holding both would
    // read both at once, and the 2x one alone is a quarter of the start-up.
    const bool sharp = devicePixelRatio >= 1.5;
    QPixmap picture = ReadPng(QStringLiteral(":/images/") + name +
                              (sharp ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    picture.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return picture;
#else
    Q_UNUSED(name);
    Q_UNUSED(devicePixelRatio);
    return {};
#endif
}

} // namespace

QPixmap CircuitPicture(qreal devicePixelRatio) {
    return ScaledPicture(QStringLiteral("circuit"), devicePixelRatio);
}

QPixmap CircuitPicture(CircuitKind kind, qreal devicePixelRatio) {
    return ScaledPicture(kind == CircuitKind::Feedback ? QStringLiteral("circuit_feedback")
                                                       : QStringLiteral("circuit_negative"),
                         devicePixelRatio);
}

} // namespace ostrevo::ui
