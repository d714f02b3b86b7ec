#pragma once

#include <QIcon>
#include <QStringList>

namespace ostrevo::ui {

// An icon made of PNG files that are decoded the first time the icon is
// drawn, not when it is made. A style hands out icons for buttons that most
// runs never show (the menu bar's overflow arrow), and decoding them up front
// is a share of the start for nothing. Null when the first file is missing.
QIcon LazyPngIcon(const QStringList& paths);

} // namespace ostrevo::ui
