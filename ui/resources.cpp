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
    return QIcon(QStringLiteral(":/images/circuit.png"));
#else
    return {};
#endif
}

} // namespace ostrevo::ui
