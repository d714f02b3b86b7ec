#pragma once

#include "calc/texts.h"
#include "forms/pair_controller.h"
#include "win/circuit_picture.h"
#include "win/form_window.h"
#include "win/handles.h"
#include "win/pair_worker.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

// The pair finder: the wanted voltage and the regulator's figures, the best
// standard pairs below them, answered as the user types; the operating point
// of the chosen pair, its verdicts, the circuit and the statistics of the
// boards built with it on panels beside them.
// A view over the pair controller (forms/pair_controller.h), which decides
// everything: the fields and their order, what a regulator leaves to type,
// where a search runs and which answer is stale, the rows' order, the row
// chosen and what is copied. This window builds its controls, hands the
// controller what the user does, draws what it answers, and keeps its
// layout (win/pair_layout.h).
class TPairForm {
public:
    static bool Register(HINSTANCE instance);
    // Creates the window hidden on the main window's monitor, laid out for
    // its DPI, every text of it in the language. The main window destroys it.
    static HWND Create(HWND mainWindow, ostrevo::TLanguage language);
    static TPairForm* FromWindow(HWND window);

    // Opens the window with the main window's voltage and R1 where it holds
    // them (either may be empty), with the separator the main window types.
    // An open window keeps what the user typed and only comes to the front.
    void Open(const std::string& vout, const std::string& r1, char separator);

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up turn the
    // panels' pages, wherever the keyboard is in the window; true when the
    // message was one of them.
    bool TranslatePageKey(const MSG& message);

private:
    template <class Form>
    friend LRESULT CALLBACK ostrevo::win::FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    // createParams: the TLanguage that Create passes to CreateWindowExW.
    TPairForm(HWND window, const void* createParams);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnActivate(WORD state);
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnCtlColorStatic(HDC dc);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnAnswer();
    void OnDrawItem(const DRAWITEMSTRUCT& item);

    // What the user does, handed to the controller.
    void FieldEdited(ostrevo::design::Field field);
    void StatisticsEdited(ostrevo::design::StatisticsField field);
    void CmbRegulatorChange();
    void OpenListFile();
    void CmbPartsChange();
    void OpenPartsBin(ostrevo::design::PartsBinUse use);
    void BtnDropPartsBinClick();
    void TblPairsColumnClick(int column);
    void TblPairsKeyDown(WORD key);
    void TblPairsGetDispInfo(LVITEMW& item);
    void RowsChosen();
    void BtnCopyClick();
    void BtnCopyCsvClick();
    void FocusTable();

    // What the controller answers, drawn.
    void Ask();
    void ShowTexts();
    void FillSelectors();
    void ShowFields();
    void ShowPartsBin();
    void ShowPartsBinLine();
    void ShowSentences();
    void FillTable();
    void ShowPoint();
    void ShowCircuit();
    void ShowVerdicts();
    void AskStatistics();
    void ShowStatistics();
    void LoadCircuit();

    void ApplyDpi(UINT dpi);
    HWND Control(int id) const;
    std::wstring UiText(ostrevo::TTextKey key) const;

    // The key filter of each field, ahead of the edit control.
    static LRESULT CALLBACK InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form);

    HWND window_;
    const ostrevo::TLanguage language_;
    const std::wstring face_; // every font of the window in it
    ostrevo::design::PairController controller_;
    UINT dpi_ = 96;
    ostrevo::win::UniqueFont controlFont_;
    ostrevo::win::UniqueFont messageFont_;
    ostrevo::win::UniqueFont pictureFont_;
    ostrevo::win::UniqueFont headingFont_;
    // The circuit as drawn, and the copy with the pair's values on show.
    ostrevo::win::CircuitKind circuitKind_ = ostrevo::win::CircuitKind::Main;
    ostrevo::win::UniqueBitmap circuitBase_;
    ostrevo::win::UniqueBitmap circuit_;
    HWND focus_ = nullptr;
    // Texts and rows set by the window itself, not by the user: nothing is
    // handed to the controller for them.
    bool filling_ = false;
    std::wstring cell_; // the text a cell of the table was last asked for
    std::unique_ptr<ostrevo::win::PairWorker> worker_;
    // The parts bin's notes (the texts it left out) on hovering its line.
    HWND partsBinTip_ = nullptr;
    std::wstring partsBinNotes_;
};
