#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ostrevo::ui {

// Whether a key types a character into a field. Keys that move or delete
// (Tab, Delete) do not, though X11 reports text for them ("\t", "\x7f"), and
// neither do shortcuts: no key filter of the windows is theirs.
bool TypesCharacter(const QKeyEvent& key);

// Keeps from a window's field the keys it does not read, and types the
// separator for '.' and ',': keep (one of forms/field_keys.h's filters for
// the field) answers what a key delivers, or u'\0' to swallow it. Installed
// on the field and owned by it; the separator is asked at each key, as the
// window may take another when it opens again.
class FieldKeyFilter : public QObject {
    Q_OBJECT

public:
    using KeyRule = std::function<char16_t(char16_t ch, char16_t separator)>;

    FieldKeyFilter(QLineEdit& edit, KeyRule keep, std::function<char()> separator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRule keep_;
    std::function<char()> separator_;
};

} // namespace ostrevo::ui
