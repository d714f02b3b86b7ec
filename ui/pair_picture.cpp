#include "ui/pair_picture.h"

#include "ui/form_style.h"
#include "ui/qt_text.h"
#include "ui/resources.h"

#include <QPainter>

namespace ostrevo::ui {

namespace {

QPixmap Circuit(design::PairCircuit circuit, qreal devicePixelRatio) {
    switch (circuit) {
    case design::PairCircuit::AcrossR2:
        return CircuitPicture(CircuitKind::Feedback, devicePixelRatio);
    case design::PairCircuit::Negative:
        return CircuitPicture(CircuitKind::Negative, devicePixelRatio);
    case design::PairCircuit::AcrossR1:
        break;
    }
    return CircuitPicture(devicePixelRatio);
}

} // namespace

QPixmap PairCircuitPicture(design::PairCircuit circuit,
                           const std::optional<design::PairController::PictureValues>& values,
                           qreal devicePixelRatio) {
    QPixmap picture = Circuit(circuit, devicePixelRatio);
    if (picture.isNull() || !values) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setFont(VerdanaFont(12, true));
    painter.setPen(QColor(0x00, 0x55, 0xAA));
    for (const auto& [room, text] : {std::pair{design::CircuitR1Room, &values->r1},
                                     std::pair{design::CircuitR2Room, &values->r2}}) {
        painter.drawText(QRect(room.x, room.y, room.width, room.height),
                         Qt::AlignRight | Qt::AlignVCenter, FromUtf8(*text));
    }
    return picture;
}

} // namespace ostrevo::ui
