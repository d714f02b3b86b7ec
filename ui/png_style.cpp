#include "ui/png_style.h"

#include "ui/lazy_png_icon.h"
#include "ui/resources.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QPixmapCache>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

namespace ostrevo::ui {

namespace {

const QString QtImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// Qt's own pictures of an icon, in the sizes it carries, decoded only when
// the icon is drawn.
QIcon QtIcon(const QString& name, std::initializer_list<int> sizes) {
    QStringList paths;
    for (const int size : sizes) {
        paths << QtImages + name + QStringLiteral("-%1.png").arg(size);
    }
    return LazyPngIcon(paths);
}

// A number as QPixmap::load writes it into a cache key: its bytes in memory
// order, each as its low then its high hexadecimal digit.
template <typename Number> QString KeyHex(Number value) {
    static constexpr char Digits[] = "0123456789abcdef";
    QString hex;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        hex += QLatin1Char(Digits[bytes[i] & 0xFU]);
        hex += QLatin1Char(Digits[(bytes[i] & 0xF0U) >> 4]);
    }
    return hex;
}

// Puts a picture in the pixmap cache under the name QPixmap::load looks it up
// by ("qt_pixmap", the path, the time it changed, its size, the pixmap kind
// 0), so a style that loads it by name finds it decoded. Should a Qt name its
// entries otherwise, the picture is only read again the old way.
void SeedPixmapCache(const QString& path) {
    const QPixmap pixmap = ReadPng(path);
    if (pixmap.isNull()) {
        return;
    }
    const QFileInfo info(path);
    QPixmapCache::insert(QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                             KeyHex(uint(info.lastModified().toSecsSinceEpoch())) +
                             KeyHex(quint64(info.size())) + KeyHex(uint(0)),
                         pixmap);
}

} // namespace

PngIconStyle::PngIconStyle() {
    // The frame of the form's mode selector, drawn by the Fusion style.
    SeedPixmapCache(QtImages + QStringLiteral("fusion_groupbox.png"));
}

QIcon PngIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    QIcon read;
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        read = QtIcon(widget && widget->layoutDirection() == Qt::RightToLeft
                          ? QStringLiteral("toolbar-ext-h-rtl")
                          : QStringLiteral("toolbar-ext-h"),
                      {8, 16, 32});
        break;
    case SP_ToolBarVerticalExtensionButton:
        read = QtIcon(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
        break;
    default:
        break;
    }
    // Where this Qt keeps its pictures elsewhere, its style reads them as before.
    return read.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : read;
}

} // namespace ostrevo::ui
