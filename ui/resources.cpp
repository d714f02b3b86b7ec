#include "resources.h"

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

QIcon ApplicationIcon() {
    QIcon icon;
#ifdef OSTREVO_HAVE_RESOURCES
    InitOstrevoResources();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/ostrevo-%1.png").arg(size), QSize(size, size));
    }
#endif
    return icon;
}

QIcon CircuitPicture() {
#ifdef OSTREVO_HAVE_RESOURCES
    InitOstrevoResources();
    // Both files named: QIcon looks for an @2x file by itself only when the
    // application's own scale is 2 at the time, which a mixed-scale desktop
    // need not tell it.
    QIcon picture;
    picture.addFile(QStringLiteral(":/images/circuit.png"), QSize(421, 237));
    picture.addFile(QStringLiteral(":/images/circuit@2x.png"), QSize(842, 474));
    return picture;
#else
    return {};
#endif
}

} // namespace ostrevo::ui
