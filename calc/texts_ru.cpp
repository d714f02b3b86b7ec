// The Russian texts, the program's own: the source every other catalog
// translates. One entry a key, in the order of TTextKey.
#include "calc/texts_catalogs.h"

namespace ostrevo {

const std::array<std::string_view, TextKeyCount> RussianTexts = {
    "Тип расчета",                                     // tkCalcTypeTitle
    "Uout = 1,25*(1+R2/R1)",                           // tkOutputVoltageMode
    "R1 = R2/(Uout/1,25-1)",                           // tkR1Mode
    "R2 = (Uout/1,25-1)*R1",                           // tkR2Mode
    "Выходное напряжение",                             // tkOutputVoltageLabel
    "Сопротивление R1",                                // tkR1Label
    "Сопротивление R2",                                // tkR2Label
    "В",                                               // tkVoltUnit
    "Ом",                                              // tkOhmUnit
    "Выходное напряжение, В",                          // tkOutputVoltageName
    "Сопротивление R1, Ом",                            // tkR1Name
    "Сопротивление R2, Ом",                            // tkR2Name
    "Результаты расчета",                              // tkResultsName
    "Схема включения стабилизатора",                   // tkCircuitName
    "Рассчитать",                                      // tkCalcButton
    "О программе",                                     // tkAboutButton
    "Ошибка",                                          // tkErrorCaption
    "Вопрос",                                          // tkQuestionCaption
    "Внимание",                                        // tkWarningCaption
    "Информация",                                      // tkInformationCaption
    "Введены не все параметры (R1,R2)",                // tkMissingR1R2
    "Введены не все параметры (Vout,R2)",              // tkMissingVoltageR2
    "Введены не все параметры (Vout,R1)",              // tkMissingVoltageR1
    "Выходное напряжение не может\rбыть меньше 1.2 В", // tkVoltageBelowFloor
    "Расчет выходного напряжения Vout по R1 и R2",     // tkOutputVoltageHeading
    "Расчет сопротивления R1 по Vout и R2",            // tkR1Heading
    "Расчет сопротивления R2 по Vout и R1",            // tkR2Heading
    "Точное значение",                                 // tkExactValue
    "Стандартное значение",                            // tkStandardValue
    "О программе",                                     // tkAboutTitle
    " версия от ",                                     // tkVersionFrom
    "© Разработчики Ostrevo",                          // tkCredit
    "Сайт разработчика",                               // tkSiteCaption
};

} // namespace ostrevo
