#pragma once

#include "design/fields.h"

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
// separator for '.' and ',' (forms/field_keys.h decides which). Installed on
// the field and owned by it; the separator is asked at each key, as the
// window may take another when it opens again.
class FieldKeyFilter : public QObject {
    Q_OBJECT

public:
    FieldKeyFilter(QLineEdit& edit, design::Field field, std::function<char()> separator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    design::Field field_;
    std::function<char()> separator_;
};

} // namespace ostrevo::ui
