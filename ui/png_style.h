#pragma once

#include <QProxyStyle>

namespace ostrevo::ui {

// The platform's style, with the few pictures of Qt's own that it reads at
// start-up (the menu bar's overflow arrow, the group box's frame) read as the
// PNGs they are. The style itself reads them by asking every image-format
// plugin (gif, ico, jpeg, ...) about each file, and loading those plugins
// only to be told no was a share of the program's start.
class PngIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    PngIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace ostrevo::ui
