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
using pattern::PatternDialog;
using rbridge::RAnalysisDialog;
using relations::RelationshipDialog;
using descriptives::DescriptivesDialog;
using descriptives::HypotheticalValuesDialog;

}  // namespace

const std::vector<run::WindowDeclaration>& ProgramWindows() {
    static const std::vector<run::WindowDeclaration> windows = {
        run::Declare<MainWindow>("TMainForm").Language(1).StatusBar(&MainWindow::statusBar),
        run::Declare<AboutBox>("TAboutForm").Language(2).ReactivatedWhenVisible(),
        run::Declare<tablewindows::VariableListWindow>("TVarDefForm").Language(3),
        run::Declare<VariableHelpWindow>("TSugoForm").Language(4),
        run::Declare<run::HelpNotesWindow>("THelpForm").Language(5),
        run::Declare<tablewindows::NewTableDialog>("TUjFileForm").Language(7),
        run::Declare<Notepad>("TNoteszForm").Language(9),
        run::Declare<DescriptivesDialog>("TKijelolForm")
            .Language(21)
            .RightClickHints(&DescriptivesDialog::hintEditSwitch)
            .Reset(&DescriptivesDialog::resetButton, run::ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&DescriptivesDialog::englishAnalyses, &DescriptivesDialog::hungarianAnalyses,
                            &DescriptivesDialog::analysis)
            .StatusBar(&DescriptivesDialog::statusBar),
        run::Declare<HypotheticalValuesDialog>("THypValForm").Language(29).RightClickHints(),
        run::Declare<run::HintEditor>("THintEdForm").Language(32),
        run::Declare<run::ListEditor>("TListEdForm").Language(38),
        run::Declare<HelpFileEditor>("THelpEdForm").Language(43),
        run::Declare<tablewindows::FindWindow>("TFindCellForm").Language(52),
        run::Declare<OutputFormatWindow>("TOutputForm").Language(22).RightClickHints(&OutputFormatWindow::hintEditSwitch),
        run::Declare<PatternDialog>("TTyrnaDesForm")
            .Language(36)
            .RightClickHints(&PatternDialog::hintEditSwitch)
            .Reset(&PatternDialog::resetButton, run::ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&PatternDialog::englishImputationMethods, &PatternDialog::hungarianImputationMethods,
                            &PatternDialog::imputationMethod)
            .TranslatedList(&PatternDialog::englishDistanceTypes, &PatternDialog::hungarianDistanceTypes,
                            &PatternDialog::imputationDistance, &PatternDialog::residueDistance,
                            &PatternDialog::clusterDistance, &PatternDialog::densePointDistance)
            .TranslatedList(&PatternDialog::englishFusionMethods, &PatternDialog::hungarianFusionMethods,
                            &PatternDialog::fusionMethod)
            .StatusBar(&PatternDialog::statusBar),
        run::Declare<pattern::WeightsWindow>("TWeightForm").Language(37).RightClickHints(&pattern::WeightsWindow::hintEditSwitch),
        run::Declare<datamgmt::RandomNameDialog>("TConfirmForm").Language(42),
        run::Declare<RandomVariableDialog>("TGenForm")
            .Language(42)
            .RightClickHints(&RandomVariableDialog::hintEditSwitch)
            .ReactivatedWhenVisible()
            .TranslatedList(&RandomVariableDialog::englishDistributions, &RandomVariableDialog::hungarianDistributions,
                            &RandomVariableDialog::distributions),
        run::Declare<ComparisonDialog>("TK20Form")
            .Language(47)
            .RightClickHints(&ComparisonDialog::hintEditSwitch)
            .Reset(&ComparisonDialog::resetButton, run::ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&ComparisonDialog::englishAnalyses, &ComparisonDialog::hungarianAnalyses,
                            &ComparisonDialog::analysis)
            .StatusBar(&ComparisonDialog::statusBar),
        run::Declare<RecodeDialog>("TSameForm")
            .Language(48)
            .RightClickHints(&RecodeDialog::hintEditSwitch)
            .Reset(&RecodeDialog::resetButton, run::ResetGroup::Other),
        run::Declare<OldAndNewValuesDialog>("TOldandNewForm")
            .Language(49)
            .RightClickHints(&OldAndNewValuesDialog::hintEditSwitch),
        run::Declare<CountValuesDialog>("TCountForm")
            .Language(50)
            .RightClickHints(&CountValuesDialog::hintEditSwitch)
            .Reset(&CountValuesDialog::resetButton, run::ResetGroup::Other),
        run::Declare<UnivariateFunctionDialog>("TUnivarForm")
            .Language(51)
            .RightClickHints(&UnivariateFunctionDialog::hintEditSwitch)
            .Reset(&UnivariateFunctionDialog::resetButton, run::ResetGroup::Other)
            .TranslatedList(&UnivariateFunctionDialog::englishFunctions, &UnivariateFunctionDialog::hungarianFunctions,
                            &UnivariateFunctionDialog::usedFunction),
        run::Declare<ReportViewer>("TTextEdForm").Language(10),
        run::Declare<run::TextFileEditor>("TTextEd2Form"),
        run::Declare<RelationshipDialog>("TK31Form")
            .Language(31)
            .RightClickHints(&RelationshipDialog::hintEditSwitch)
            .Reset(&RelationshipDialog::resetButton, run::ResetGroup::Statistical)
            .ReactivatedWhenVisible()
            .TranslatedList(&RelationshipDialog::englishAnalyses, &RelationshipDialog::hungarianAnalyses,
                            &RelationshipDialog::analysis)
            .StatusBar(&RelationshipDialog::statusBar),
        run::Declare<StatisticalFunctionDialog>("TStatFuncForm")
            .Language(30)
            .RightClickHints(&StatisticalFunctionDialog::hintEditSwitch)
            .Reset(&StatisticalFunctionDialog::resetButton, run::ResetGroup::Other)
            .ReactivatedWhenVisible()
            .TranslatedList(&StatisticalFunctionDialog::englishStatistics,
                            &StatisticalFunctionDialog::hungarianStatistics, &StatisticalFunctionDialog::statistic),
        run::Declare<tablewindows::RecentFilesWindow>("TLastEdForm").Language(19),
        run::Declare<datamgmt::MergeWindow>("TMergeCForm")
            .Language(66)
            .RightClickHints(&datamgmt::MergeWindow::hintEditSwitch),
        run::Declare<datamgmt::SortDialog>("TSortForm")
            .Language(64)
            .RightClickHints(&datamgmt::SortDialog::hintEditSwitch),
        run::Declare<datamgmt::SplitDialog>("TSplitForm")
            .Language(65)
            .RightClickHints(&datamgmt::SplitDialog::hintEditSwitch),
        run::Declare<rbridge::RRunWindow>("TRprogForm").Language(60),
        run::Declare<rbridge::RInstallWindow>("TRtelepForm"),
        run::Declare<RAnalysisDialog>("TR_rutForm")
            .Language(63, run::HintEditToggle::NotToggled)
            .Reset(&RAnalysisDialog::resetButton, run::ResetGroup::Other)
            .ReactivatedWhenVisible()
            .TranslatedList(&RAnalysisDialog::englishDistanceTypes, &RAnalysisDialog::hungarianDistanceTypes,
                            &RAnalysisDialog::agglomerativeDistance, &RAnalysisDialog::divisiveDistance)
            .TranslatedList(&RAnalysisDialog::englishLinkageMethods, &RAnalysisDialog::hungarianLinkageMethods,
                            &RAnalysisDialog::linkageMethod)
            .ListsTranslatedLast()
            .StatusBar(&RAnalysisDialog::statusBar),
        run::Declare<BivariateFunctionDialog>("TUnivar_2Form")
            .Language(62, run::HintEditToggle::NotToggled)
            .RightClickHints(&BivariateFunctionDialog::hintEditSwitch)
            .Reset(&BivariateFunctionDialog::resetButton, run::ResetGroup::Other)
            .TranslatedList(&BivariateFunctionDialog::englishFunctions, nullptr,
                            &BivariateFunctionDialog::usedFunction),
        run::Declare<run::DuplicateNamesWindow>("TDuplValtForm")
            .Language(55)
            .RightClickHints(&run::DuplicateNamesWindow::hintEditButton),
        run::Declare<tablewindows::TextImportDialog>("TNyitForm").Language(6),
        run::Declare<tablewindows::InsertCasesDialog>("TBeszurEForm")
            .Language(12)
            .RightClickHints(&tablewindows::InsertCasesDialog::hintEditButton),
        run::Declare<tablewindows::DeleteCasesDialog>("TEsetTorolForm")
            .Language(20)
            .RightClickHints(&tablewindows::DeleteCasesDialog::hintEditButton),
        run::Declare<tablewindows::DeleteVariablesDialog>("TValtTorolForm")
            .Language(18)
            .RightClickHints(&tablewindows::DeleteVariablesDialog::hintEditButton),
        run::Declare<tablewindows::InsertVariablesDialog>("TBeszurVForm")
            .Language(13)
            .RightClickHints(&tablewindows::InsertVariablesDialog::hintEditButton),
        run::Declare<tablewindows::DefaultVariableDialog>("TDefaultForm")
            .Language(59)
            .RightClickHints(&tablewindows::DefaultVariableDialog::hintEditButton),
        run::Declare<tablewindows::VariableTypeDialog>("TTipusokForm")
            .Language(27)
            .RightClickHints(&tablewindows::VariableTypeDialog::hintEditButton),
        run::Declare<tablewindows::MissingValuesDialog>("TMissingForm")
            .Language(61)
            .RightClickHints(&tablewindows::MissingValuesDialog::hintEditButton),
        run::Declare<tablewindows::ValueLabelsDialog>("TCimkekForm")
            .Language(26)
            .RightClickHints(&tablewindows::ValueLabelsDialog::hintEditButton),
        run::Declare<tablewindows::GroupKindDialog>("TGDvalForm")
            .Language(58)
            .RightClickHints(&tablewindows::GroupKindDialog::hintEditButton),
        run::Declare<tablewindows::CurrentCaseWindow>("TAktEsetForm").Language(16),
        run::Declare<tablewindows::EntryCheckWindow>("TEllenor2Form").Language(8),
        run::Declare<run::ErrorListWindow>("THibakForm").Language(41),
        run::Declare<tablewindows::RenameDialog>("TsNevForm").Language(35),
        run::Declare<tablewindows::StringListDialog>("TStrListForm").Language(46),
        run::Declare<tablewindows::HelpTextEditor>("TSugoEdForm").Language(28),
        run::Declare<tablewindows::PasteBeyondDialog>("TPasteForm").Language(23),
        run::Declare<BrowserWindow>("TBongeszoForm"),
        run::Declare<run::RunWaitWindow>("TWaitForm").Language(56),
        run::Declare<ClipboardAnalyser>("TVagolapAnalForm"),
        run::Declare<run::LoadingWaitWindow>("TTurelemForm").Language(11),
        run::Declare<MissingValueTestWindow>("TMissProbaForm"),
        run::Declare<CellEditor>("TCellaEditForm"),
        run::Declare<CellCheckWindow>("TCellContForm"),
        run::Declare<datamgmt::QuestionnaireDialog>("TNevForm")
            .Language(67)
            .RightClickHints(&datamgmt::QuestionnaireDialog::hintEditSwitch),
        run::Declare<datamgmt::ArrivedDataDialog>("TElemezForm").Language(68),
        run::Declare<datamgmt::PuzzleMergeDialog>("TAmoebaForm").Language(69),
    };
    return windows;
}

}  // namespace tesmora::app
