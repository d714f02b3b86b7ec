/*
 * Shows a caught exception to the user as a modal box; exec() runs its own event loop, so
 * ShowGeneralError returns only once the box is closed.
 */
#include "ui/error_box.h"

#include "calc/errors.h"
#include "ostrevo/identity.h"
#include "ui/qt_text.h"

#include <QMessageBox>
#include <QString>

namespace ostrevo::ui {

void ShowGeneralError(const std::exception& error) {
    const std::string text = ErrorBoxText(error.what());
    QMessageBox box(QMessageBox::Critical, FromUtf8(ProductTitle), FromUtf8(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("GeneralErrorBox"));
    box.exec();
}

} // namespace ostrevo::ui
