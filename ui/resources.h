#pragma once

#include <QIcon>
#include <QPixmap>

namespace ostrevo::ui {

// A PNG file or resource, decoded by Qt's own reader; null when it cannot be
// read. Every picture the windows show is a PNG, and Qt's other readers are
// plugins that would otherwise be loaded at start-up only to be asked.
QPixmap ReadPng(const QString& path);

// The window icon, 16 to 64 px; empty when the program was built without
// the resources.
QIcon ApplicationIcon();

// The circuit picture for a screen of the given scale: circuit@2x.png from
// 150 % up, else circuit.png; null when built without the resources.
QPixmap CircuitPicture(qreal devicePixelRatio);

// The pair window's other circuits, read the same way: a feedback pin's
// (the reference across R2) and a negative regulator's.
enum class CircuitKind { Feedback, Negative };
QPixmap CircuitPicture(CircuitKind kind, qreal devicePixelRatio);

} // namespace ostrevo::ui
