#pragma once

// The window classes and control identifiers of the Windows front end. A test
// helper finds the windows by these private class names and reads the
// controls by these numbers, the way a dialog template's numbers are public.
namespace ostrevo::win {

inline constexpr wchar_t MainFormClass[] = L"Ostrevo.TMainForm";
inline constexpr wchar_t AboutFormClass[] = L"Ostrevo.TAboutForm";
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

// The About window's controls.
enum TAboutControlId : int {
    idMemoLicense = 200,
    idLblProgSite,
};

} // namespace ostrevo::win
