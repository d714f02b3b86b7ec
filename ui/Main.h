#pragma once

#include "calc/calc_types.h"
#include "calc/texts.h"

#include <QChar>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace ostrevo {
struct TNoticeView;
}

namespace Ui {
class TMainForm;
}

// The main window: the mode selector, the three inputs, the circuit picture,
// the results box and the two buttons. It computes nothing itself; it hands
// the texts to Calculate and shows what comes back.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    // Every text of the window, its notices and its About window speaks the
    // language, chosen once by the program at start-up.
    explicit TMainForm(ostrevo::TLanguage language, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Where the window reads the user's decimal separator, at creation and on
    // every locale change; QLocale::system() unless a test points it elsewhere.
    using DecimalPointSource = std::function<QString()>;
    void SetDecimalPointSource(DecimalPointSource source);
    QChar DecimalSeparator() const { return separator_; }

    // A field's text as typed, indexed by TCalcField, for the pair window to
    // start from.
    QString FieldText(int field) const;

    // Brings a running copy back when a later launch asks for it: out of the
    // minimized state, to the front, active.
    void RestoreInstance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void RdGrpCalcTypeClick();
    // The key filter of the three inputs: returns the text to deliver, empty
    // when the keystroke is swallowed.
    QString EditOutputVoltageKeyPress(const QString& typed) const;
    void BtnCalcClick();
    void ShowNotice(const ostrevo::TNoticeView& notice);
    void BtnAboutClick();

    void ShowTexts();
    void ShowFieldStates();
    void ReadDecimalSeparator();
    // The three inputs indexed by TCalcField, the selector's items by TCalcType.
    std::array<QLineEdit*, 3> Fields() const;
    std::array<QRadioButton*, 3> CalcTypeItems() const;
    std::optional<ostrevo::TCalcType> CalcType() const;
    void ShowCircuit();

    std::unique_ptr<Ui::TMainForm> ui;
    const ostrevo::TLanguage language_;
    QButtonGroup* calcTypeGroup_ = nullptr;
    DecimalPointSource decimalPointSource_;
    QChar separator_ = QLatin1Char(',');
};
