// The declaration of every window of the program (WindowRegistry.hpp), in creation order. The
// language walk goes by the places given to Language, which follow the program's walk order.

#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/ArrivedDataDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/PuzzleMergeDialog.hpp"
#include "datamgmt/QuestionnaireDialog.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/SortDialog.hpp"
#include "datamgmt/SplitDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "frame/AboutBox.hpp"
#include "frame/BrowserWindow.hpp"
#include "frame/CellCheckWindow.hpp"
#include "frame/CellEditor.hpp"
#include "frame/ClipboardAnalyser.hpp"
#include "frame/ErrorListWindow.hpp"
#include "frame/DuplicateNamesWindow.hpp"
#include "frame/HelpFileEditor.hpp"
#include "frame/HelpNotesWindow.hpp"
#include "frame/HintEditor.hpp"
#include "frame/ListEditor.hpp"
#include "frame/MainWindow.hpp"
#include "frame/MissingValueTestWindow.hpp"
#include "frame/Notepad.hpp"
#include "frame/OutputFormatWindow.hpp"
#include "frame/PleaseWaitWindows.hpp"
#include "frame/ReportViewer.hpp"
#include "frame/TextFileEditor.hpp"
#include "frame/VariableHelpWindow.hpp"
#include "frame/WindowRegistry.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "rbridge/RRunWindow.hpp"
#include "relations/RelationshipDialog.hpp"
#include "tablewindows/CurrentCaseWindow.hpp"
#include "tablewindows/DataFileCommands.hpp"
#include "tablewindows/DefaultVariableDialog.hpp"
#include "tablewindows/DeleteCasesDialog.hpp"
#include "tablewindows/DeleteVariablesDialog.hpp"
#include "tablewindows/EntryCheckWindow.hpp"
#include "tablewindows/FindWindow.hpp"
#include "tablewindows/GroupKindDialog.hpp"
#include "tablewindows/HelpTextEditor.hpp"
#include "tablewindows/InsertCasesDialog.hpp"
#include "tablewindows/InsertVariablesDialog.hpp"
#include "tablewindows/MissingValuesDialog.hpp"
#include "tablewindows/NewTableDialog.hpp"
#include "tablewindows/PasteBeyondDialog.hpp"
#include "tablewindows/RecentFiles.hpp"
#include "tablewindows/RenameDialog.hpp"
#include "tablewindows/StringListDialog.hpp"
#include "tablewindows/TextImportDialog.hpp"
#include "tablewindows/ValueLabelsDialog.hpp"
#include "tablewindows/VariableTypeDialog.hpp"

namespace tesmora::frame {

namespace {

using comparisons::ComparisonDialog;
using datamgmt::BivariateFunctionDialog;
using datamgmt::CountValuesDialog;
using datamgmt::OldAndNewValuesDialog;
using datamgmt::RandomVariableDialog;
using datamgmt::RecodeDialog;
using datamgmt::StatisticalFunctionDialog;
using datamgmt::UnivariateFunctionDialog;
using pattern::PatternDialog;
using rbridge::RAnalysisDialog;
using relations::RelationshipDialog;
using descriptives::DescriptivesDialog;
using descriptives::HypotheticalValuesDialog;

}  // namespace

// Returns the same list on every call, built on the first call: one WindowDeclaration per window,
// each started by Declare<T> with the window's class name and extended by chained calls. The chain
// carries per-window settings: a Language place, right-click hints (given the member that switches
// hint editing, or none for THypValForm), a Reset button with its ResetGroup,
// ReactivatedWhenVisible, translated lists and a status bar. A window with no Language call, such
// as TTextEd2Form or TBongeszoForm, is given no place.
const std::vector<WindowDeclaration>& ProgramWindows() {
    // A function-local static, so it is initialized once, thread-safely under C++11, and later
    // calls skip the initializer. Language places do not rise with list order: TOutputForm's 22
    // follows TFindCellForm's 52, and TTextEdForm's 10 follows TUnivarForm's 51. TConfirmForm and
    // TGenForm share 42, and TR_rutForm and TUnivar_2Form pass HintEditToggle::NotToggled.
    // TranslatedList takes an english-named list, a hungarian-named list (nullptr for
    // TUnivar_2Form) and one or more target members; PatternDialog's distance types feed four.
    static const std::vector<WindowDeclaration> windows = {
        Declare<MainWindow>("TMainForm").Language(1).StatusBar(&MainWindow::statusBar),
        Declare<AboutBox>("TAboutForm").Language(2).ReactivatedWhenVisible(),
        Declare<tablewindows::VariableListWindow>("TVarDefForm").Language(3),
        Declare<VariableHelpWindow>("TSugoForm").Language(4),
        Declare<HelpNotesWindow>("THelpForm").Language(5),
        Declare<tablewindows::NewTableDialog>("TUjFileForm").Language(7),
        Declare<Notepad>("TNoteszForm").Language(9),
        Declare<DescriptivesDialog>("TKijelolForm")
            .Language(21)
            .RightClickHints(&DescriptivesDialog::hintEditSwitch)
            .Reset(&DescriptivesDialog::resetButton, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&DescriptivesDialog::englishAnalyses, &DescriptivesDialog::hungarianAnalyses,
                            &DescriptivesDialog::analysis)
            .StatusBar(&DescriptivesDialog::statusBar),
        Declare<HypotheticalValuesDialog>("THypValForm").Language(29).RightClickHints(),
        Declare<HintEditor>("THintEdForm").Language(32),
        Declare<ListEditor>("TListEdForm").Language(38),
        Declare<HelpFileEditor>("THelpEdForm").Language(43),
        Declare<tablewindows::FindWindow>("TFindCellForm").Language(52),
        Declare<OutputFormatWindow>("TOutputForm").Language(22).RightClickHints(&OutputFormatWindow::hintEditSwitch),
        Declare<PatternDialog>("TTyrnaDesForm")
            .Language(36)
            .RightClickHints(&PatternDialog::hintEditSwitch)
            .Reset(&PatternDialog::resetButton, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&PatternDialog::englishImputationMethods, &PatternDialog::hungarianImputationMethods,
                            &PatternDialog::imputationMethod)
            .TranslatedList(&PatternDialog::englishDistanceTypes, &PatternDialog::hungarianDistanceTypes,
                            &PatternDialog::imputationDistance, &PatternDialog::residueDistance,
                            &PatternDialog::clusterDistance, &PatternDialog::densePointDistance)
            .TranslatedList(&PatternDialog::englishFusionMethods, &PatternDialog::hungarianFusionMethods,
                            &PatternDialog::fusionMethod)
            .StatusBar(&PatternDialog::statusBar),
        Declare<pattern::WeightsWindow>("TWeightForm").Language(37).RightClickHints(&pattern::WeightsWindow::hintEditSwitch),
        Declare<datamgmt::RandomNameDialog>("TConfirmForm").Language(42),
        Declare<RandomVariableDialog>("TGenForm")
            .Language(42)
            .RightClickHints(&RandomVariableDialog::hintEditSwitch)
            .ReactivatedWhenVisible()
            .TranslatedList(&RandomVariableDialog::englishDistributions, &RandomVariableDialog::hungarianDistributions,
                            &RandomVariableDialog::distributions),
        Declare<ComparisonDialog>("TK20Form")
            .Language(47)
            .RightClickHints(&ComparisonDialog::hintEditSwitch)
            .Reset(&ComparisonDialog::resetButton, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&ComparisonDialog::englishAnalyses, &ComparisonDialog::hungarianAnalyses,
                            &ComparisonDialog::analysis)
            .StatusBar(&ComparisonDialog::statusBar),
        Declare<RecodeDialog>("TSameForm")
            .Language(48)
            .RightClickHints(&RecodeDialog::hintEditSwitch)
            .Reset(&RecodeDialog::resetButton, ResetGroup::Other),
        Declare<OldAndNewValuesDialog>("TOldandNewForm")
            .Language(49)
            .RightClickHints(&OldAndNewValuesDialog::hintEditSwitch),
        Declare<CountValuesDialog>("TCountForm")
            .Language(50)
            .RightClickHints(&CountValuesDialog::hintEditSwitch)
            .Reset(&CountValuesDialog::resetButton, ResetGroup::Other),
        Declare<UnivariateFunctionDialog>("TUnivarForm")
            .Language(51)
            .RightClickHints(&UnivariateFunctionDialog::hintEditSwitch)
            .Reset(&UnivariateFunctionDialog::resetButton, ResetGroup::Other)
            .TranslatedList(&UnivariateFunctionDialog::englishFunctions, &UnivariateFunctionDialog::hungarianFunctions,
                            &UnivariateFunctionDialog::usedFunction),
        Declare<ReportViewer>("TTextEdForm").Language(10),
        Declare<TextFileEditor>("TTextEd2Form"),
        Declare<RelationshipDialog>("TK31Form")
            .Language(31)
            .RightClickHints(&RelationshipDialog::hintEditSwitch)
            .Reset(&RelationshipDialog::resetButton, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&RelationshipDialog::englishAnalyses, &RelationshipDialog::hungarianAnalyses,
                            &RelationshipDialog::analysis)
            .StatusBar(&RelationshipDialog::statusBar),
        Declare<StatisticalFunctionDialog>("TStatFuncForm")
            .Language(30)
            .RightClickHints(&StatisticalFunctionDialog::hintEditSwitch)
            .Reset(&StatisticalFunctionDialog::resetButton, ResetGroup::Other)
            .ReactivatedWhenVisible()
            .TranslatedList(&StatisticalFunctionDialog::englishStatistics,
                            &StatisticalFunctionDialog::hungarianStatistics, &StatisticalFunctionDialog::statistic),
        Declare<tablewindows::RecentFilesWindow>("TLastEdForm").Language(19),
        Declare<datamgmt::MergeWindow>("TMergeCForm")
            .Language(66)
            .RightClickHints(&datamgmt::MergeWindow::hintEditSwitch),
        Declare<datamgmt::SortDialog>("TSortForm")
            .Language(64)
            .RightClickHints(&datamgmt::SortDialog::hintEditSwitch),
        Declare<datamgmt::SplitDialog>("TSplitForm")
            .Language(65)
            .RightClickHints(&datamgmt::SplitDialog::hintEditSwitch),
        Declare<rbridge::RRunWindow>("TRprogForm").Language(60),
        Declare<rbridge::RInstallWindow>("TRtelepForm"),
        Declare<RAnalysisDialog>("TR_rutForm")
            .Language(63, HintEditToggle::NotToggled)
            .Reset(&RAnalysisDialog::resetButton, ResetGroup::Other)
            .ReactivatedWhenVisible()
            .TranslatedList(&RAnalysisDialog::englishDistanceTypes, &RAnalysisDialog::hungarianDistanceTypes,
                            &RAnalysisDialog::agglomerativeDistance, &RAnalysisDialog::divisiveDistance)
            .TranslatedList(&RAnalysisDialog::englishLinkageMethods, &RAnalysisDialog::hungarianLinkageMethods,
                            &RAnalysisDialog::linkageMethod)
            .ListsTranslatedLast()
            .StatusBar(&RAnalysisDialog::statusBar),
        Declare<BivariateFunctionDialog>("TUnivar_2Form")
            .Language(62, HintEditToggle::NotToggled)
            .RightClickHints(&BivariateFunctionDialog::hintEditSwitch)
            .Reset(&BivariateFunctionDialog::resetButton, ResetGroup::Other)
            .TranslatedList(&BivariateFunctionDialog::englishFunctions, nullptr,
                            &BivariateFunctionDialog::usedFunction),
        Declare<frame::DuplicateNamesWindow>("TDuplValtForm")
            .Language(55)
            .RightClickHints(&frame::DuplicateNamesWindow::hintEditButton),
        Declare<tablewindows::TextImportDialog>("TNyitForm").Language(6),
        Declare<tablewindows::InsertCasesDialog>("TBeszurEForm")
            .Language(12)
            .RightClickHints(&tablewindows::InsertCasesDialog::hintEditButton),
        Declare<tablewindows::DeleteCasesDialog>("TEsetTorolForm")
            .Language(20)
            .RightClickHints(&tablewindows::DeleteCasesDialog::hintEditButton),
        Declare<tablewindows::DeleteVariablesDialog>("TValtTorolForm")
            .Language(18)
            .RightClickHints(&tablewindows::DeleteVariablesDialog::hintEditButton),
        Declare<tablewindows::InsertVariablesDialog>("TBeszurVForm")
            .Language(13)
            .RightClickHints(&tablewindows::InsertVariablesDialog::hintEditButton),
        Declare<tablewindows::DefaultVariableDialog>("TDefaultForm")
            .Language(59)
            .RightClickHints(&tablewindows::DefaultVariableDialog::hintEditButton),
        Declare<tablewindows::VariableTypeDialog>("TTipusokForm")
            .Language(27)
            .RightClickHints(&tablewindows::VariableTypeDialog::hintEditButton),
        Declare<tablewindows::MissingValuesDialog>("TMissingForm")
            .Language(61)
            .RightClickHints(&tablewindows::MissingValuesDialog::hintEditButton),
        Declare<tablewindows::ValueLabelsDialog>("TCimkekForm")
            .Language(26)
            .RightClickHints(&tablewindows::ValueLabelsDialog::hintEditButton),
        Declare<tablewindows::GroupKindDialog>("TGDvalForm")
            .Language(58)
            .RightClickHints(&tablewindows::GroupKindDialog::hintEditButton),
        Declare<tablewindows::CurrentCaseWindow>("TAktEsetForm").Language(16),
        Declare<tablewindows::EntryCheckWindow>("TEllenor2Form").Language(8),
        Declare<frame::ErrorListWindow>("THibakForm").Language(41),
        Declare<tablewindows::RenameDialog>("TsNevForm").Language(35),
        Declare<tablewindows::StringListDialog>("TStrListForm").Language(46),
        Declare<tablewindows::HelpTextEditor>("TSugoEdForm").Language(28),
        Declare<tablewindows::PasteBeyondDialog>("TPasteForm").Language(23),
        Declare<BrowserWindow>("TBongeszoForm"),
        Declare<RunWaitWindow>("TWaitForm").Language(56),
        Declare<ClipboardAnalyser>("TVagolapAnalForm"),
        Declare<LoadingWaitWindow>("TTurelemForm").Language(11),
        Declare<MissingValueTestWindow>("TMissProbaForm"),
        Declare<CellEditor>("TCellaEditForm"),
        Declare<CellCheckWindow>("TCellContForm"),
        Declare<datamgmt::QuestionnaireDialog>("TNevForm")
            .Language(67)
            .RightClickHints(&datamgmt::QuestionnaireDialog::hintEditSwitch),
        Declare<datamgmt::ArrivedDataDialog>("TElemezForm").Language(68),
        Declare<datamgmt::PuzzleMergeDialog>("TAmoebaForm").Language(69),
    };
    // The static lives until the program ends, so the returned reference stays valid for the whole
    // run. Every caller sees the same entries, and a change to one entry's chain changes it for
    // all of them.
    return windows;
}

}  // namespace tesmora::frame
