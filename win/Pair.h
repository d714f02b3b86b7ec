#pragma once

#include "calc/texts.h"
#include "design/pair_design.h"
#include "design/regulator_model.h"
#include "forms/pair_form.h"
#include "win/circuit_picture.h"
#include "win/form_window.h"
#include "win/handles.h"
#include "win/pair_worker.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pair finder: the wanted voltage and the regulator's figures above, the
// circuit beside them, the best standard pairs below, answered as the user
// types; the operating point of the chosen pair and its verdicts beside them.
// The fields, their reading, the table's texts, its sort keys, the verdicts
// and what is copied are the design library's; this window lays them out,
// keeps typing smooth and hands the clipboard its text.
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
    void OnSize();
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnAnswer();

    void ShowTexts();
    void FieldChanged();
    ostrevo::design::PairFormTexts FieldTexts() const;
    void ShowSentences(const ostrevo::design::PairFormReading& reading);
    void ShowSentence(ostrevo::design::Field field, const std::string& text);
    void FitSentences();
    void ShowOutcome(ostrevo::win::PairWorker::Outcome outcome);
    void FillTable();
    void FitColumns();
    void TblPairsColumnClick(int column);
    void TblPairsKeyDown(WORD key);
    void TblPairsGetDispInfo(LVITEMW& item);
    void Arrange();
    void ShowSortArrow();
    void SelectAllRows();
    void FocusTable();
    void BtnCopyClick();
    void BtnCopyCsvClick();
    void ShowCircuit();
    void ShowVerdicts();
    void FitVerdicts();
    void FillRegulators(const std::string& chosen);
    void CmbRegulatorChange();
    void OpenListFile();
    void ShowRegulatorMessage(const std::string& text);
    // The chosen regulator's share of the window: which fields show, the
    // packages it has, the figures greyed in empty fields, its circuit.
    void ShowRegulator();
    void LoadCircuit();
    std::wstring PackageText() const;

    // The key filter of each field, ahead of the edit control.
    static LRESULT CALLBACK InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form);

    // The rows chosen in the table, in the order shown: the selected ones,
    // or every row when none is.
    std::vector<const ostrevo::design::PairRow*> ChosenRows() const;
    // The pair the picture shows: the first selected, else the first row.
    const ostrevo::design::PairRow* PictureRow() const;
    std::vector<std::size_t> SelectedPairs() const;
    void SelectPairs(const std::vector<std::size_t>& pairs);

    void ApplyDpi(UINT dpi);
    // What grows with the window: the tab control, its panels, the notes,
    // the table and the buttons under it.
    void PlaceGrowing();
    void ShowPage(int page);
    // A control of the window, on the form or on one of its panels.
    HWND Control(int id) const;
    HWND Parent(int id) const;
    std::wstring UiText(ostrevo::TTextKey key) const;

    HWND window_;
    const ostrevo::TLanguage language_;
    UINT dpi_ = 96;
    char separator_ = ',';
    const std::wstring face_; // every font of the window in it
    ostrevo::win::UniqueFont controlFont_;
    ostrevo::win::UniqueFont messageFont_;
    ostrevo::win::UniqueFont pictureFont_;
    ostrevo::win::UniqueFont headingFont_;
    // The circuit as drawn, and the copy with the pair's values on show.
    ostrevo::win::CircuitKind circuitKind_ = ostrevo::win::CircuitKind::Main;
    ostrevo::win::UniqueBitmap circuitBase_;
    ostrevo::win::UniqueBitmap circuit_;
    HWND focus_ = nullptr;
    // Texts set by the window itself, not typed: one search when done.
    bool filling_ = false;
    // Rows chosen by the window itself: the picture and the verdicts follow
    // once, when it is done.
    bool choosing_ = false;

    // The regulator selector's entries and the one chosen; the models of
    // the list file the user opened.
    std::vector<ostrevo::design::RegulatorChoice> choices_;
    int regulatorIndex_ = 0;
    std::vector<ostrevo::design::RegulatorModel> fromFile_;
    std::optional<ostrevo::design::RegulatorModel> regulator_;

    ostrevo::design::PairDesign design_;
    std::vector<std::size_t> order_; // shown row -> index into design_.rows
    int sortColumn_ = -1;            // -1: the engine's rank
    bool descending_ = false;
    std::wstring cell_; // the text a cell of the table was last asked for

    // The last query's cost on the window's thread decides where the next
    // one runs; a newer query makes an older one's answer stale.
    std::uint64_t generation_ = 0;
    std::chrono::nanoseconds lastQueryTime_{0};
    std::unique_ptr<ostrevo::win::PairWorker> worker_;
};
