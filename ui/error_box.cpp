#include "error_box.h"

#include "calc/calc_types.h"
#include "calc/errors.h"

#include <QMessageBox>
#include <QString>

namespace ostrevo::ui {

void ShowGeneralError(const std::exception& error) {
    const std::string text = ErrorBoxText(error.what());
    QMessageBox box(QMessageBox::Critical,
                    QString::fromUtf8(ProductTitle.data(), qsizetype(ProductTitle.size())),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("GeneralErrorBox"));
    box.exec();
}

} // namespace ostrevo::ui
