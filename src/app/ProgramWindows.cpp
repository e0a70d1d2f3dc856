// The declaration of every window of the program (run/WindowRegistry.hpp), in creation order. The
// language walk goes by the places given to Language, which follow the program's walk order.

#include "app/ProgramAssembly.hpp"

#include "app/AboutBox.hpp"
#include "app/BrowserWindow.hpp"
#include "app/CellCheckWindow.hpp"
#include "app/CellEditor.hpp"
#include "app/ClipboardAnalyser.hpp"
#include "app/HelpFileEditor.hpp"
#include "app/MainWindow.hpp"
#include "app/MissingValueTestWindow.hpp"
#include "app/Notepad.hpp"
#include "app/OutputFormatWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/VariableHelpWindow.hpp"
#include "app/tablewindows/CurrentCaseWindow.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/DeleteCasesDialog.hpp"
#include "app/tablewindows/DeleteVariablesDialog.hpp"
#include "app/tablewindows/EntryCheckWindow.hpp"
#include "app/tablewindows/FindWindow.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/HelpTextEditor.hpp"
#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/PasteBeyondDialog.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "app/tablewindows/RenameDialog.hpp"
#include "app/tablewindows/StringListDialog.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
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
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "rbridge/RRunWindow.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/HelpNotesWindow.hpp"
#include "run/HintEditor.hpp"
#include "run/ListEditor.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "run/TextFileEditor.hpp"
#include "run/WindowRegistry.hpp"

namespace tesmora::app {

namespace {

using comparisons::ComparisonDialog;
using datamgmt::BivariateFunctionDialog;
using datamgmt::CountValuesDialog;
using datamgmt::OldAndNewValuesDialog;
using datamgmt::RandomVariableDialog;
using datamgmt::RecodeDialog;
using datamgmt::StatisticalFunctionDialog;
using datamgmt::UnivariateFunctionDialog;
using descriptives::DescriptivesDialog;
using descriptives::HypotheticalValuesDialog;
using pattern::PatternDialog;
using rbridge::RAnalysisDialog;
using relations::RelationshipDialog;
using run::Declare;
using run::ResetGroup;
using run::WindowDeclaration;

}  // namespace

// The table is built once, on the first call, as a function-local static; every later call returns
// that same vector, and callers hold a const reference that stays valid until the program ends.
// The place of a row in the list and the number given to its Language call are separate: the list
// does not run in Language order (TOutputForm, with 22, comes after TFindCellForm, with 52).
// Moving a row therefore changes only where it stands in creation order, and renumbering changes
// only its Language place.
const std::vector<WindowDeclaration>& ProgramWindows() {
    // Each row starts with Declare and adds settings through chained calls, so a window gets only
    // the settings named in its row. Seven rows call no Language at all, and TConfirmForm and
    // TGenForm both use 42. A single TranslatedList call pairs one English list with one Hungarian
    // list and can feed several members. For example, PatternDialog's distance types fill four of
    // its lists. BivariateFunctionDialog passes nullptr in place of its Hungarian list.
    static const std::vector<WindowDeclaration> windows = {
        Declare<MainWindow>("TMainForm").Language(1).StatusBar(&MainWindow::statusBar),
        Declare<AboutBox>("TAboutForm").Language(2).ReactivatedWhenVisible(),
        Declare<tablewindows::VariableListWindow>("TVarDefForm").Language(3),
        Declare<VariableHelpWindow>("TSugoForm").Language(4),
        Declare<run::HelpNotesWindow>("THelpForm").Language(5),
        Declare<tablewindows::NewTableDialog>("TUjFileForm").Language(7),
        Declare<Notepad>("TNoteszForm").Language(9),
        Declare<DescriptivesDialog>("TKijelolForm")
            .Language(21)
            .RightClickHints(&DescriptivesDialog::hintEditSwitch)
            .Reset(&DescriptivesDialog::resetButton, &DescriptivesDialog::selection, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&DescriptivesDialog::englishAnalyses, &DescriptivesDialog::hungarianAnalyses,
                            &DescriptivesDialog::analysis)
            .StatusBar(&DescriptivesDialog::statusBar),
        Declare<HypotheticalValuesDialog>("THypValForm").Language(29).RightClickHints(),
        Declare<run::HintEditor>("THintEdForm").Language(32),
        Declare<run::ListEditor>("TListEdForm").Language(38),
        Declare<HelpFileEditor>("THelpEdForm").Language(43),
        Declare<tablewindows::FindWindow>("TFindCellForm").Language(52),
        Declare<OutputFormatWindow>("TOutputForm").Language(22).RightClickHints(&OutputFormatWindow::hintEditSwitch),
        Declare<PatternDialog>("TTyrnaDesForm")
            .Language(36)
            .RightClickHints(&PatternDialog::hintEditSwitch)
            .Reset(&PatternDialog::resetButton, &PatternDialog::selection, ResetGroup::Statistical)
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
            .Reset(&ComparisonDialog::resetButton, &ComparisonDialog::selection, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&ComparisonDialog::englishAnalyses, &ComparisonDialog::hungarianAnalyses,
                            &ComparisonDialog::analysis)
            .StatusBar(&ComparisonDialog::statusBar),
        Declare<RecodeDialog>("TSameForm")
            .Language(48)
            .RightClickHints(&RecodeDialog::hintEditSwitch)
            .Reset(&RecodeDialog::resetButton, &RecodeDialog::selection, ResetGroup::Other),
        Declare<OldAndNewValuesDialog>("TOldandNewForm")
            .Language(49)
            .RightClickHints(&OldAndNewValuesDialog::hintEditSwitch),
        Declare<CountValuesDialog>("TCountForm")
            .Language(50)
            .RightClickHints(&CountValuesDialog::hintEditSwitch)
            .Reset(&CountValuesDialog::resetButton, &CountValuesDialog::selection, ResetGroup::Other),
        Declare<UnivariateFunctionDialog>("TUnivarForm")
            .Language(51)
            .RightClickHints(&UnivariateFunctionDialog::hintEditSwitch)
            .Reset(&UnivariateFunctionDialog::resetButton, &UnivariateFunctionDialog::selection, ResetGroup::Other)
            .TranslatedList(&UnivariateFunctionDialog::englishFunctions, &UnivariateFunctionDialog::hungarianFunctions,
                            &UnivariateFunctionDialog::usedFunction),
        Declare<ReportViewer>("TTextEdForm").Language(10),
        Declare<run::TextFileEditor>("TTextEd2Form"),
        Declare<RelationshipDialog>("TK31Form")
            .Language(31)
            .RightClickHints(&RelationshipDialog::hintEditSwitch)
            .Reset(&RelationshipDialog::resetButton, &RelationshipDialog::selection, ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&RelationshipDialog::englishAnalyses, &RelationshipDialog::hungarianAnalyses,
                            &RelationshipDialog::analysis)
            .StatusBar(&RelationshipDialog::statusBar),
        Declare<StatisticalFunctionDialog>("TStatFuncForm")
            .Language(30)
            .RightClickHints(&StatisticalFunctionDialog::hintEditSwitch)
            .Reset(&StatisticalFunctionDialog::resetButton, &StatisticalFunctionDialog::selection,
                   ResetGroup::Other)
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
            .Language(63, run::HintEditToggle::NotToggled)
            .Reset(&RAnalysisDialog::resetButton, &RAnalysisDialog::selection, ResetGroup::Other)
            .ReactivatedWhenVisible()
            .TranslatedList(&RAnalysisDialog::englishDistanceTypes, &RAnalysisDialog::hungarianDistanceTypes,
                            &RAnalysisDialog::agglomerativeDistance, &RAnalysisDialog::divisiveDistance)
            .TranslatedList(&RAnalysisDialog::englishLinkageMethods, &RAnalysisDialog::hungarianLinkageMethods,
                            &RAnalysisDialog::linkageMethod)
            .ListsTranslatedLast()
            .StatusBar(&RAnalysisDialog::statusBar),
        Declare<BivariateFunctionDialog>("TUnivar_2Form")
            .Language(62, run::HintEditToggle::NotToggled)
            .RightClickHints(&BivariateFunctionDialog::hintEditSwitch)
            .Reset(&BivariateFunctionDialog::resetButton, &BivariateFunctionDialog::selection, ResetGroup::Other)
            .TranslatedList(&BivariateFunctionDialog::englishFunctions, nullptr,
                            &BivariateFunctionDialog::usedFunction),
        Declare<run::DuplicateNamesWindow>("TDuplValtForm")
            .Language(55)
            .RightClickHints(&run::DuplicateNamesWindow::hintEditButton),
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
        Declare<run::ErrorListWindow>("THibakForm").Language(41),
        Declare<tablewindows::RenameDialog>("TsNevForm").Language(35),
        Declare<tablewindows::StringListDialog>("TStrListForm").Language(46),
        Declare<tablewindows::HelpTextEditor>("TSugoEdForm").Language(28),
        Declare<tablewindows::PasteBeyondDialog>("TPasteForm").Language(23),
        Declare<BrowserWindow>("TBongeszoForm"),
        Declare<run::RunWaitWindow>("TWaitForm").Language(56),
        Declare<ClipboardAnalyser>("TVagolapAnalForm"),
        Declare<run::LoadingWaitWindow>("TTurelemForm").Language(11),
        Declare<MissingValueTestWindow>("TMissProbaForm"),
        Declare<CellEditor>("TCellaEditForm"),
        Declare<CellCheckWindow>("TCellContForm"),
        Declare<datamgmt::QuestionnaireDialog>("TNevForm")
            .Language(67)
            .RightClickHints(&datamgmt::QuestionnaireDialog::hintEditSwitch),
        Declare<datamgmt::ArrivedDataDialog>("TElemezForm").Language(68),
        Declare<datamgmt::PuzzleMergeDialog>("TAmoebaForm").Language(69),
    };
    // The reference points at the static vector, not at a copy, so no call rebuilds or copies the
    // declarations.
    return windows;
}

}  // namespace tesmora::app
