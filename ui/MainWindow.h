#pragma once

#include "calc/texts.h"

#include <QMainWindow>

class TMainForm;
class TPairForm;

// The program's window: the menu bar over the main form, which keeps its own
// 708 x 360 below it. The pair window is made the first time it is asked
// for, so a start that never opens it does not pay for it.
class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainWindow(ostrevo::TLanguage language, QWidget* parent = nullptr);
    ~TMainWindow() override;

    TMainForm& Form() const { return *form_; }
    // The pair window once it has been opened, else null.
    TPairForm* PairForm() const { return pairForm_; }

    // Opens the pair window with the form's voltage and R1, or brings it to
    // the front.
    void ShowPairForm();
    void ShowAbout();
    // Brings a running copy back when a later launch asks for it.
    void RestoreInstance();

private:
    void CreateMenus();

    const ostrevo::TLanguage language_;
    TMainForm* form_ = nullptr;
    TPairForm* pairForm_ = nullptr;
};
