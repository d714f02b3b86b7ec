/*
 * Puts off decoding PNG files until an icon is asked for pixels or sizes. LazyPngIcon checks the
 * first path and wraps the list in an engine; the engine's drawing and size calls go through
 * Loaded(), which builds an ordinary QIcon once and answers from it.
 */
#include "ui/lazy_png_icon.h"

#include "ui/resources.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace ostrevo::ui {

namespace {

class LazyPngIconEngine final : public QIconEngine {
public:
    explicit LazyPngIconEngine(QStringList paths)
        : paths_(std::move(paths)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }

    // A copy taken before the first use decodes the files again for itself; a later one shares the
    // pixmaps already loaded.
    QIconEngine* clone() const override { return new LazyPngIconEngine(*this); }

    QString key() const override { return QStringLiteral("OstrevoLazyPng"); }

private:
    // Filling icon_ before reading makes this a single attempt: files that give a null pixmap are
    // skipped and not retried, even if the icon stays empty.
    const QIcon& Loaded() {
        if (!icon_) {
            icon_.emplace();
            for (const QString& path : paths_) {
                const QPixmap pixmap = ReadPng(path);
                if (!pixmap.isNull()) {
                    icon_->addPixmap(pixmap);
                }
            }
        }
        return *icon_;
    }

    QStringList paths_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon LazyPngIcon(const QStringList& paths) {
    if (paths.isEmpty() || !QFile::exists(paths.front())) {
        return {};
    }
    // The QIcon takes ownership of the engine.
    return QIcon(new LazyPngIconEngine(paths));
}

} // namespace ostrevo::ui
