/*
 * Paints a pair's legs onto a ready-made circuit picture. The circuit picks the base pixmap,
 * design::DrawCircuitLegs turns the legs into areas to clear, strokes and texts, and one painter
 * applies them in that order, so the new lines and values land on emptied ground. Without legs, or
 * when the base picture is null, the base is returned as it is.
 */
#include "ui/pair_picture.h"

#include "ui/form_style.h"
#include "ui/qt_text.h"
#include "ui/resources.h"

#include <QPainter>
#include <QPolygonF>

namespace ostrevo::ui {

namespace {

QPixmap Circuit(design::PairCircuit circuit, qreal devicePixelRatio) {
    switch (circuit) {
    case design::PairCircuit::AcrossR2:
        return CircuitPicture(CircuitKind::Feedback, devicePixelRatio);
    case design::PairCircuit::Negative:
        return CircuitPicture(CircuitKind::Negative, devicePixelRatio);
    // Leaves the switch instead of returning, so a value outside the enumerators gets the plain
    // picture too.
    case design::PairCircuit::AcrossR1:
        break;
    }
    return CircuitPicture(devicePixelRatio);
}

} // namespace

QPixmap PairCircuitPicture(design::PairCircuit circuit,
                           const std::optional<design::PictureLegs>& legs, qreal devicePixelRatio) {
    QPixmap picture = Circuit(circuit, devicePixelRatio);
    if (picture.isNull() || !legs) {
        return picture;
    }
    const design::CircuitLegsDrawing drawing = design::DrawCircuitLegs(*legs);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clear mode empties the pixels it covers; under the usual SourceOver a transparent fill would
    // change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const design::PictureRoom& room : drawing.cleared) {
        // Coordinates are in the picture's logical pixels: on an @2x pixmap, whose ratio is 2, x =
        // 10 starts at device pixel 20, so one drawing serves both sizes.
        painter.fillRect(QRect(room.x, room.y, room.width, room.height), Qt::transparent);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (const std::vector<design::PicturePoint>& stroke : drawing.strokes) {
        QPolygonF line;
        for (const design::PicturePoint& point : stroke) {
            line.append(QPointF(point.x, point.y));
        }
        painter.drawPolyline(line);
    }
    painter.setFont(VerdanaFont(12, true));
    painter.setPen(QColor::fromRgb(design::CircuitValueColour));
    for (const design::PictureText& text : drawing.texts) {
        const design::PictureRoom& room = text.room;
        painter.drawText(QRect(room.x, room.y, room.width, room.height),
                         Qt::AlignRight | Qt::AlignVCenter, FromUtf8(text.text));
    }
    return picture;
}

} // namespace ostrevo::ui
