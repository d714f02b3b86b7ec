/*
 * Rewrites typed keys before the field sees them. The eventFilter method puts each character of a
 * key press through the rule, then lets the event pass, swallows it or sends a replacement. Being
 * the field's child, the filter is destroyed with it.
 */
#include "ui/field_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace ostrevo::ui {

bool TypesCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    // Backspace and Enter carry text as well, so they count as typing and reach the rule, which
    // has to keep them.
    default:
        return !key.text().isEmpty();
    }
}

FieldKeyFilter::FieldKeyFilter(QLineEdit& edit, KeyRule keep, std::function<char()> separator)
    : QObject(&edit)
    , keep_(std::move(keep))
    , separator_(std::move(separator)) {
    edit.installEventFilter(this);
}

bool FieldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!TypesCharacter(*key)) {
        return false;
    }
    QString delivered;
    for (const QChar ch : key->text()) {
        const char16_t kept = keep_(ch.unicode(), char16_t(separator_()));
        if (kept != u'\0') {
            delivered.append(QChar(kept));
        }
    }
    // The replacement sent below comes back through here, so the rule must keep its own output:
    // '.' turned into ',' has to stay ',' or the sending would repeat.
    if (delivered == key->text()) {
        return false;
    }
    if (!delivered.isEmpty()) {
        // The field inserts a key event's text; a fresh event carries the
        // replaced character. It passes this filter unchanged the second time.
        const int code =
            delivered.size() == 1 ? int(delivered.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent replaced(QEvent::KeyPress, code, key->modifiers(), delivered, key->isAutoRepeat(),
                           quint16(key->count()));
        QCoreApplication::sendEvent(watched, &replaced);
    }
    return true;
}

} // namespace ostrevo::ui
