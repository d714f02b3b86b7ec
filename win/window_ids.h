#pragma once

// The window classes and control identifiers of the Windows front end. A test
// helper finds the windows by these private class names and reads the
// controls by these numbers, the way a dialog template's numbers are public.
namespace ostrevo::win {

inline constexpr wchar_t MainFormClass[] = L"Ostrevo.TMainForm";
inline constexpr wchar_t AboutFormClass[] = L"Ostrevo.TAboutForm";
inline constexpr wchar_t PairFormClass[] = L"Ostrevo.TPairForm";
// The message-only window through which a later launch reaches a running copy.
inline constexpr wchar_t InstanceChannelClass[] = L"Ostrevo.InstanceChannel";

// The main window's controls.
enum TControlId : int {
    idBtnCalc = 100,
    idEditOutputVoltage,
    idEditR1Res,
    idEditR2Res,
    idMemoResult,
    idRdGrpCalcType,
    idRdGrpCalcTypeItem0,
    idRdGrpCalcTypeItem1,
    idRdGrpCalcTypeItem2,
    idBtnAbout,
    idLblOutputVoltage1,
    idLblOutputVoltage2,
    idLblR1Res1,
    idLblR1Res2,
    idLblR2Res1,
    idLblR2Res2,
    idImgCircuit,
};

// The main window's menu commands.
enum TMenuCommandId : int {
    idMnuFindPairs = 300,
    idMnuExit,
    idMnuAbout,
};

// The About window's controls.
enum TAboutControlId : int {
    idMemoLicense = 200,
    idLblProgSite,
};

// The pair window's controls. Each field's input is numbered in the order of
// the window's fields (the pair's, then the operating point's), its label
// that number plus 30 and the sentence beside it that number plus 60.
enum TPairControlId : int {
    idCmbRegulator = 400,
    idEditVout,
    idCmbSeries,
    idEditR1,
    idEditR1Range,
    idEditVref,
    idEditVrefRange,
    idEditIadj,
    idEditIadjRange,
    idEditTolerance,
    idEditMinCurrent,
    idEditDividerRatio,
    idEditCount,
    idEditR2,
    idEditVin,
    idEditLoad,
    idEditAmbient,
    idCmbPackage,
    idEditThetaJA,
    idEditThetaJC,
    idEditHeatsink,
    idEditRippleHz,
    idEditResistorRating,
    idPairFieldLabels = idCmbRegulator + 30,
    idPairFieldMessages = idCmbRegulator + 60,
    idTblPairs = 500,
    idBtnCopy,
    idBtnCopyCsv,
    idImgPairCircuit,
    // Under the pair's fields: how many resistors a divider may have, and
    // the parts bin, its two buttons, the one that drops it and what was read.
    idLblParts,
    idCmbParts,
    idBtnStockFile,
    idBtnPreferFile,
    idBtnDropPartsBin,
    idLblPartsBin,
    // The verdicts: a heading and a column of lines for each of check,
    // typical, worst, limit and verdict, the notes under them.
    idLblVerdictHeadings = 510,
    idLblVerdictColumns = 520,
    idLblVerdictNotes = 530,
    // The tab control and the panels over its pages.
    idTabPanels = 540,
    idPanelPoint,
    idPanelCircuit,
    idPanelStatistics,
    // Beside the parts selector while preferred values rank the rows: the
    // bound of the rows they rank.
    idLblMaxError = 550,
    idEditMaxError,
    // The statistics panel: each field's input numbered in the panel's
    // order, its label that number plus 10 and its sentence plus 20; under
    // them the panel's state, the plot, its figures, the full figures and
    // the variance shares.
    idEditStatWindow = 600,
    idEditStatResistorDist,
    idEditStatVrefDist,
    idEditStatTemperature,
    idEditStatTcr,
    idEditStatVrefTc,
    idEditStatDrift,
    idStatFieldLabels = idEditStatWindow + 10,
    idStatFieldMessages = idEditStatWindow + 20,
    idLblStatStatus = 630,
    idImgStatPlot,
    idLblStatFigures,
    idLblStatRows,
    idImgStatShares,
};

} // namespace ostrevo::win
