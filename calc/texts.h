#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ostrevo {

// Every text the program's own faces show a user, keyed by what it means, so
// the windows and the command line say the same words and a language is one
// more catalog. The platform's error messages (errors.h) are not among them:
// they quote the run-time library's own exceptions, which the program has
// always shown in their English wording whatever the user's language, and
// scripts that read standard error match them.
enum TTextKey : int {
    // The main window's controls.
    tkCalcTypeTitle,     // the mode selector's frame
    tkOutputVoltageMode, // the selector's items, in mode order
    tkR1Mode,
    tkR2Mode,
    tkOutputVoltageLabel, // the captions before the three fields
    tkR1Label,
    tkR2Label,
    tkVoltUnit,          // after the voltage field and in result lines
    tkOhmUnit,           // after the resistance fields and in result lines
    tkOutputVoltageName, // what assistive tools announce for each field
    tkR1Name,
    tkR2Name,
    tkResultsName,
    tkCircuitName,
    tkCalcButton,
    tkAboutButton,
    // The notice boxes' captions, one per TNoticeKind.
    tkErrorCaption,
    tkQuestionCaption,
    tkWarningCaption,
    tkInformationCaption,
    // The notices of the Calculate button; "\r" is a line break.
    tkMissingR1R2,
    tkMissingVoltageR2,
    tkMissingVoltageR1,
    tkVoltageBelowFloor,
    // The results box.
    tkOutputVoltageHeading,
    tkR1Heading,
    tkR2Heading,
    tkExactValue,
    tkStandardValue,
    // The About window.
    tkAboutTitle,
    tkVersionLine, // the memo's first line: "{product}" and the words before the date
    tkCredit,
    tkSiteLink, // the link: the caption around "{site}", the site's name
    // The option --language, which the windows take too.
    tkOptionNeedsValue, // "{option}" as typed
    tkLanguageTakes,    // "{choices}" from tkChoiceList, "{value}" quoted
    tkChoiceList,       // the last two of a list of choices: "{list}" and "{last}"
    // The pair search's: ostrevo-calc pair and nearest, and every face that
    // shows their results (design/).
    tkAmpereUnit, // the units beside tkVoltUnit and tkOhmUnit
    tkPicoPrefix, // the SI prefixes, 10^-12 .. 10^9
    tkNanoPrefix,
    tkMicroPrefix,
    tkMilliPrefix,
    tkKiloPrefix,
    tkMegaPrefix,
    tkGigaPrefix,
    tkPairHeading, // the pair table's heading lines
    tkWorstCaseHeading,
    tkWorstCaseMinCurrentHeading,
    tkSpread,     // a spread in a heading: "1.2 V to 1.3 V"
    tkVoutColumn, // the column titles with words; R1, R2 and I(R1) are symbols
    tkErrorColumn,
    tkErrorPercentColumn,
    tkWorstCaseColumn,
    tkNewValuesColumn, // with preferred values: those a row adds to the bill of materials
    tkNearestHeading,  // nearest's heading and row words
    tkBelowRow,
    tkAboveRow,
    tkNearerRow,
    // Refusals of a field's text: "{field}" as the face names it, "{text}"
    // quoted as typed.
    tkNotANumberRefusal,
    tkTooManyDigitsRefusal,
    tkOutOfRangeRefusal,
    tkNotPositiveTextRefusal,
    tkNegativeTextRefusal,
    tkAboveLimitRefusal,
    tkFinerThanStepRefusal,
    tkNotASeriesRefusal,
    tkNotARangeRefusal,
    tkNotACountRefusal,
    // Refusals of the query as a whole.
    tkNotPositiveRefusal,
    tkNegativeRefusal,
    tkOutsideLimitsRefusal,
    tkRangeOutsideStepsRefusal,
    tkRangeOutsideRefusal,
    tkToleranceOutsideRefusal,
    tkVoutNotAboveVrefRefusal,
    tkRangeReversedRefusal,
    tkEmptyR1RangeRefusal,
    tkCountOutsideRefusal,
    tkTooLargeRefusal,
    tkMinCurrentRangeRefusal,     // no R1 of a range or the fixed one carries the
    tkMinCurrentRangeNoneRefusal, // minimum current; the largest that would, or none
    tkMinCurrentFixedRefusal,
    tkMinCurrentFixedNoneRefusal,
    // Warnings: the word before one, the sentence, what regulators have.
    tkWarningLabel,
    tkFarAboveWarning,
    tkFarAboveSuggestionWarning,
    tkUsualVout,
    tkUsualVref,
    tkUsualIadj,
    // The web page's own: its headings, the pair and nearest panels' fields
    // and buttons. The pair table's columns and the nearest table's rows are
    // the pair search's above.
    tkPageLanguageLabel,
    tkPageCalculatorHeading,
    tkPagePairHeading,
    tkPagePairIntro,
    tkPagePairVoutLabel,
    tkPageSeriesLabel,
    tkPageR1Label,
    tkPageR1RangeLabel,
    tkPageVrefLabel,
    tkPageVrefRangeLabel,
    tkPageIadjLabel,
    tkPageIadjRangeLabel,
    tkPageToleranceLabel,
    tkPageMinCurrentLabel,
    tkPageCountLabel,
    tkPageRangeFromName, // what assistive tools announce for a range's two ends
    tkPageRangeToName,
    tkPageEngineeringHint,
    tkPageFindPairsButton,
    tkPagePairTableCaption,
    tkPageNoPairs,
    tkPageNearestHeading,
    tkPageNearestValueLabel,
    tkPageFindNearestButton,
    tkPageVersionLabel,  // before the version number at the page's foot
    tkPageValueName,     // the fields a refusal or warning beside them names,
    tkPageToleranceName, // where the field has no symbol such as Vout or R1
    tkPageMinCurrentName,
    tkPageCountName,
    tkPageRegulatorLabel, // the regulator model: a preset, a list file's or custom
    tkPageDividerRatioLabel,
    tkPageDividerRatioName,
    // The operating point's fields.
    tkPageR2Label,
    tkPageVinLabel,
    tkPageLoadLabel,
    tkPageAmbientLabel,
    tkPagePackageLabel,
    tkPageThetaJALabel,
    tkPageThetaJCLabel,
    tkPageHeatsinkLabel,
    tkPageRippleLabel,
    tkPageResistorRatingLabel,
    tkPageMaxErrorLabel, // the bound of the rows ranked by the preferred values
    tkPageLoadName,
    tkPageAmbientName,
    tkPageHeatsinkName,
    tkPageRippleName,
    tkPageResistorRatingName,
    tkPageMaxErrorName,
    tkPageCopyTableButton, // the pair table to the clipboard, tab-separated
    tkPageCopyCsvButton,   // the pairs to the clipboard as ostrevo-calc's csv
    tkPageCopyLinkButton,  // the page's address, which holds every panel's inputs
    tkPageCopied,          // said once the clipboard holds the text
    tkPageCopyFailed,      // said when the browser refuses the clipboard
    tkPageCustomRegulator, // the regulator selector's choice without a model
    tkPagePresetRegulators,
    tkPageFileRegulators,
    tkPageRegulatorFileLabel,
    tkPageOpenFileAgain,
    tkPageFixedR1AndRange,
    tkPagePointHeading, // the operating point's panel under the pair table
    tkPagePointIntro,
    tkPageThermalPathLegend,
    tkPageNoPackage,
    tkPageCheckButton,
    tkPageThermalPathRefusal,
    tkPagePointNeeds,
    tkPagePointR1Label,
    // The board statistics' panel under the operating point: its fields,
    // named by their labels in its refusals.
    tkPageStatHeading,
    tkPageStatIntro,
    tkPageStatNeedsPair,
    tkPageStatWindowLabel,
    tkPageStatResistorDistLabel,
    tkPageStatVrefDistLabel,
    tkPageStatTemperatureLabel,
    tkPageStatTcrLabel,
    tkPageStatVrefTcLabel,
    tkPageStatDriftLabel,
    tkPageStatSamplesLabel,
    tkPageStatSeedLabel,
    tkPageStatHint,
    tkPageStatPlotName,
    // The page's parts: how many resistors a divider may have, and a parts
    // bin read in the browser.
    tkPagePartsLabel,
    tkPageStockFileLabel,
    tkPagePreferFileLabel,
    tkPageStockCount,
    tkPageStockClear,
    tkPageSingleLegsOnly,
    tkPageMaxErrorWithoutPrefer,
    // The desktop windows' menu bar; the faces mark their own access keys.
    tkCalculationMenu,
    tkFindPairsItem,
    tkExitItem,
    tkHelpMenu,
    tkAboutItem,
    // The pair window: its title, what copying offers, the table's name for
    // assistive tools. Its fields take the page's labels above.
    tkPairWindowTitle,
    tkCopyRowsItem,
    tkCopyCsvItem,
    tkPairTableName,
    // The pair window's regulator selector: the fields as typed, and a list
    // file to open (with the file dialog's filter); the operating point's
    // panel and its table's name for assistive tools.
    tkCustomRegulatorItem,
    tkOpenListFileItem,
    tkListFileFilter,
    tkOperatingPointPanel,
    tkVerdictTableName,
    tkCaseWithHeatsinkRefusal, // beside the one of θJC and the heatsink left empty
    // The pair window's parts: how many resistors a divider may have, the
    // parts bin's file (its buttons, the file dialog's filter, what was
    // read).
    tkPairPartsLabel,
    tkStockFileButton,
    tkPreferFileButton,
    tkDropPartsBinButton,
    tkPartsBinFilter,
    tkAllFilesFilter,
    tkStockBinStatus,
    tkPreferBinStatus,
    // Regulator models: the presets' descriptions, the pair table's lines
    // for a model, `ostrevo-calc regulators`, their refusals and the list
    // file's errors.
    tkPresetAdjustable,
    tkPresetLowDropout,
    tkPresetNegative,
    tkPresetFeedback,
    tkPresetShunt,
    tkRegulatorHeadingR1,
    tkRegulatorHeadingR2,
    tkRegulatorFromFile,
    tkPairHeadingR2,
    tkWorstCaseHeadingR2,
    tkWorstCaseMinCurrentHeadingR2,
    tkNotNegativeRefusal,
    tkNotARegulatorRefusal,
    tkVoutNotBelowVrefRefusal,
    tkMinCurrentR2Refusal,
    tkCannotReadFile,
    tkListFileError,
    tkListFileNumber,
    tkListFileNonNegative,
    tkListFileName,
    tkListFileText,
    tkListFileReference,
    tkListFileType,
    tkListFileOrdered,
    tkListFileNewName,
    tkListFileEnd,
    // The units of the operating point: W, F, Hz, °C, °C/W.
    tkWattUnit,
    tkFaradUnit,
    tkHertzUnit,
    tkCelsiusUnit,
    tkThetaUnit,
    // `check`: the heading, {pair} the resistors, {point} the input, load and ambient.
    tkCheckHeading,
    tkCheckPoint,
    // The table's columns.
    tkCheckColumn,
    tkTypicalColumn,
    tkWorstColumn,
    tkLimitColumn,
    tkVerdictColumn,
    // The table's rows, one figure each.
    tkDissipationRow,
    tkJunctionRow,
    tkHeadroomRow,
    tkMinimumLoadRow,
    tkDividerRuleRow,
    tkR1PowerRow,
    tkR2PowerRow,
    tkCapacitorRow,
    // The verdicts.
    tkVerdictOk,
    tkVerdictWarning,
    tkVerdictFails,
    tkVerdictNotChecked,
    // The lines under the table: where each check's worst case lies, {corner} a list such as "Vin
    // max, R1 +1 %".
    tkCornerNote,
    tkCornerMin,
    tkCornerMax,
    tkCornerTypical,
    tkLoadName,
    tkAtLimitNote,
    tkThetaNeededNote,
    tkHeatsinkNeededNote,
    tkNoThermalPathNote,
    tkNoThermalPathFieldsNote,
    tkLargestR1Note,
    tkLargestR2Note,
    tkNoResistorNote,
    tkDividerRuleNote,
    tkDiodeNote,
    // What each check leaves out, one line each.
    tkNeglectsNote,
    tkThermalNeglects,
    tkHeadroomNeglects,
    tkResistorNeglects,
    tkCapacitorNeglects,
    // `check`'s refusals and usage errors.
    tkNoSuchPackageRefusal,
    tkNoModelPackageRefusal,
    tkThermalPathUsage,
    tkMinCurrentOptionRule,
    tkDividerRuleShortfall,
    tkMinCurrentMissesRangeRefusal,
    tkMinCurrentMissesRangeNoneRefusal,
    tkMinCurrentMissesFixedRefusal,
    tkMinCurrentMissesFixedNoneRefusal,
    tkPartsValueOutsideRefusal,
    // A parts bin (nearest --stock): each value left out, a file refused, the
    // heading of the nearest of its values.
    tkBinNotAResistance,
    tkBinNotPositive,
    tkBinOutsideLimits,
    tkBinFinerThanStep,
    tkBinNoValue,
    tkBinNoHeader,
    tkStockSeriesName, // a pair table's heading: the stock in the series' place
    tkPreferHeading,   // the pair table's line under the worst case's, with preferred values
    // `yield` and `pair --spec`: the board statistics.
    tkYieldHeading,
    tkYieldSpreadHeading,
    tkYieldNominalRow,
    tkYieldNominalErrorRow,
    tkYieldWorstRow,
    tkYieldRssRow,
    tkYieldMeanRow,
    tkYieldSigmaRow,
    tkYieldQuantileLowRow,
    tkYieldQuantileHighRow,
    tkYieldRow,
    tkYieldPpmRow,
    tkYieldSharesHeading,
    tkYieldPinTerm,
    tkYieldTemperatureTerm,
    tkYieldDriftTerm,
    tkStatDistributionRefusal,
    tkStatNumberRefusal,
    tkStatOutsideRefusal,
    tkStatRangeRefusal,
    tkStatReversedRefusal,
    tkStatWindowEmptyRefusal,
    tkStatCountRefusal,
    tkStatBinnedRefusal,
    tkStatWindowMissesRefusal,
    tkPlotWindowMark, // the picture of the boards: the output window's range
    // The pair windows' statistics panel: its title, its fields' labels
    // and names, the panel's state under them, its pictures' names.
    tkStatisticsPanel,
    tkStatWindowLabel,
    tkStatResistorDistLabel,
    tkStatVrefDistLabel,
    tkStatTemperatureLabel,
    tkStatTcrLabel,
    tkStatVrefTcLabel,
    tkStatDriftLabel,
    tkStatWindowName,
    tkStatTemperatureName,
    tkStatTcrName,
    tkStatVrefTcName,
    tkStatDriftName,
    tkStatEmptyStatus,
    tkStatComputingStatus,
    tkStatShownStatus,
    tkStatPlotName,
    TextKeyCount
};

// The command line's own texts: what ostrevo-calc alone says. A catalog of
// their own beside the faces' (TTextKey), read by Text() alike and built into
// an object of its own, so that a program that never asks for one of them
// (the windows, the page's module) carries none of their bytes.
enum TCommandLineTextKey : int {
    // Its usage, its help and its messages outside the pair search ("\r" breaks
    // the lines here too).
    tkUsageSynopsis, // the usage lines, also after a usage error
    tkHelpHint,      // after a usage error: "{program}"
    tkUnknownOption, // "{option}" quoted
    tkSeparatorTakes,
    tkNoMode,
    tkUnknownMode,       // "{mode}" quoted, "{choices}" the modes and commands
    tkModeTakesTwoTexts, // "{mode}" and the "{count}" of texts given
    tkCannotWriteOutput, // a full disk
    tkHelpIntro,         // --help after the usage lines, one block each
    tkHelpModes,
    tkHelpCommandsHeading, // then one summary line a command (cli/commands.h)
    tkHelpOptions,
    tkHelpCommandHint, // how to get a command's help: "{program}"
    tkHelpExitStatus,
    tkUnknownCommand,      // help COMMAND: "{command}" quoted, "{choices}" the commands
    tkHelpTakesOneCommand, // "{count}" of the arguments after help
    // A command's summary in --help and its own help (COMMAND --help), in blocks.
    tkPairSummary,
    tkHelpPair,
    tkHelpPairPoint,
    tkHelpPairStatistics,
    tkYieldSummary,
    tkNearestSummary,
    tkHelpNearest,
    tkHelpNumbers,         // pair, check and nearest
    tkHelpExamplesHeading, // the examples themselves are commands, the same in every language
    // Usage errors of the pair and nearest options.
    tkNotAFormatRefusal,
    tkNoSuchOptionUsage,
    tkOneTooManyUsage,
    tkOneTooManyOptionHintUsage,
    tkOneTooManyOptionsEndedUsage,
    tkNoValueUsage,
    tkFixedR1AndRangeUsage,
    // `regulators`: its table, and the regulator options' usage and help.
    tkTopologyAcrossR1,
    tkTopologyAcrossR2,
    tkRegulatorsHeading,
    tkNameColumn,
    tkTopologyColumn,
    tkVrefColumn,
    tkPinCurrentColumn,
    tkMinLoadColumn,
    tkDropoutColumn,
    tkJunctionColumn,
    tkThetaColumn,
    tkRegulatorFileUsage,
    tkRegulatorsSummary,
    tkHelpRegulators,
    tkHelpRegulatorModel, // pair and check
    // `check`: its usage error and help.
    tkCheckNeedsUsage,
    tkCheckSummary,
    tkHelpCheck,
    // `pair --vin`: the column of the worst dissipation and junction temperature,
    // and the note of the pairs dropped.
    tkPdTjColumn,
    tkDroppedPairsNote,
    tkDroppedReason,
    tkPointNeedsVinUsage,
    tkResistorPowerReason,
    tkPcbcalcLosesFigures,
    // `--parts` and `--stock`: the combinations' table and their refusals.
    tkPartsRefusal,
    tkCombinationHeading,
    tkCombinationRow,
    tkCombinationValueRow,
    tkCombinationErrorRow,
    tkStockHeading,
    tkStockPartsHeading,
    tkStockSeriesUsage,
    tkPairPartsRefusal,
    tkMaxErrorWithoutPreferRefusal,
    // `yield` and `pair --spec`: the yield column, the usage errors, the help and
    // the histogram's file.
    tkYieldColumn,
    tkRankRefusal,
    tkYieldNeedsUsage,
    tkRankNeedsWindowUsage,
    tkHelpYield,
    tkHistogramFileRefusal,
    tkCannotWriteFile,
    CommandLineTextKeyCount
};

// The languages with a catalog, numbered as the build lists them: Russian is
// the source (its texts are the program's own, byte for byte), English the
// first translation and the language of everyone whose own has no catalog.
// A further language is a translation file and a line of the build, and is
// numbered after these two; LanguageByCode() finds it.
enum TLanguage : int { lgRussian, lgEnglish };

// One language's texts, indexed by TTextKey; UTF-8. A line break inside a
// notice is "\r", as the message boxes have always taken it.
using TTextCatalog = std::span<const std::string_view, TextKeyCount>;

struct TLanguageCatalog {
    std::string_view code; // ISO 639-1, as the user's settings name the language
    TTextCatalog texts;
};

// Every language the programs carry, indexed by TLanguage.
std::span<const TLanguageCatalog> Languages();

// The catalog of a language; Russian, the source, for a value outside Languages().
TTextCatalog Catalog(TLanguage language);
// The language of an ISO 639-1 code ("ru", "en"); none for a code without a catalog.
std::optional<TLanguage> LanguageByCode(std::string_view code);
std::string_view LanguageCode(TLanguage language);

// A text in a language. There is no current language: each face decides it
// once at its edge, as it does the decimal separator, and passes it down.
std::string_view Text(TTextKey key, TLanguage language);
// A command-line text (calc/command_line_texts.cpp); Russian, the source,
// for a language outside Languages(), as Catalog() reads.
std::string_view Text(TCommandLineTextKey key, TLanguage language);

// The text with each "{name}" replaced by its value; the build has checked
// that a translation carries the same placeholders as its Russian source.
std::string ExpandText(std::string_view text,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// The About window's memo: the product title and the version date on two
// lines, then the credit; lines end in "\n".
std::string AboutText(TLanguage language);
// The About window's link: the caption and the site's name.
std::string AboutLinkText(TLanguage language);

} // namespace ostrevo
