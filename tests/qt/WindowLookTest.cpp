// Every window of the program as a person sees it, in both languages: a screenshot of each in the
// build folder (screenshots/), each fitting a 1366x768 screen, no text cut short, a caption for
// every field and list.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "app/AboutBox.hpp"
#include "app/MainWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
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
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "qt/FormDialog.hpp"
#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/ListEditor.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "run/Program.hpp"
#include "run/SwitchWords.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::qt {
namespace {

// The screen every window must fit. Examine takes kTitleBarHeight off its height, so a window's
// size, or a maximised window's minimum size hint, may be at most 1366 by 736 pixels.
constexpr QSize kScreen(1366, 768);
// The window manager's title bar stands above each window.
constexpr int kTitleBarHeight = 32;

// Runs the text through ToUtf8 and CaptionWithoutAccelerators, so widths are measured and texts
// compared as the window shows them. Captions read from the language files go through the same
// call, so both sides of each comparison are normalised alike.
QString ShownText(const QString& text) { return CaptionWithoutAccelerators(ToUtf8(text)); }

// A label with several lines needs only the width of its longest line. split always yields at
// least one piece, so empty text gives a width of 0, and a text with no newline is measured whole.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Collects every descendant of type T that findChildren finds at any depth and that would be
// visible if the window is shown. isVisibleTo judges this against the window rather than the
// desktop, so a widget on a hidden page or inside a hidden panel is left out, even before the
// window is exposed.
template <typename T>
QList<T*> Visible(QWidget& window) {
    QList<T*> shown;
    for (T* widget : window.findChildren<T*>()) {
        if (widget->isVisibleTo(&window)) shown << widget;
    }
    return shown;
}

// Failure messages need a name for each widget. When no object name is set, the class name stands
// in, so a message can read, for example, "button QPushButton".
QString NameOf(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString(widget.metaObject()->className()) : widget.objectName();
}

// The texts a person reads on the window that their widgets show only in part.
QStringList CutTexts(QWidget& window) {
    // Each entry reads as "kind name "text"", for the message of Examine. An empty result means
    // nothing is cut.
    QStringList cut;
    // TitleBarWidth measures the title as the title bar draws it, which may differ from the
    // program's own font. It is compared with the window's inner width.
    if (TitleBarWidth(window.windowTitle()) > window.width()) cut << "title \"" + window.windowTitle() + "\"";
    // ShownText drops the accelerator markers before measuring, so a caption is not counted wider
    // than it is drawn. Buttons with no text, such as icon-only buttons, are skipped.
    for (QAbstractButton* button : Visible<QAbstractButton>(window)) {
        const QString text = ShownText(button->text());
        if (text.isEmpty()) continue;
        // A push button's style asks for a wide minimum of its own; the text needs its width and margins.
        const int needed = qobject_cast<QPushButton*>(button) != nullptr
                               ? button->fontMetrics().horizontalAdvance(text) + 8
                               : button->sizeHint().width();
        // Check boxes and radio buttons use sizeHint, because their hint includes the indicator
        // beside the text. Only push buttons are measured by their text alone plus an 8-pixel
        // margin.
        if (needed > button->width()) cut << "button " + NameOf(*button) + " \"" + text + "\"";
    }
    // Word-wrapped labels are skipped because they break their lines to fit and never run past
    // their width. Empty labels have nothing to cut.
    for (QLabel* label : Visible<QLabel>(window)) {
        if (label->text().isEmpty() || label->wordWrap()) continue;
        // contentsRect leaves out the label's frame and margins. So a label 100 pixels wide with a
        // 2-pixel frame has 96 pixels for its longest line.
        if (WidestLine(label->fontMetrics(), label->text()) > label->contentsRect().width())
            cut << "label " + NameOf(*label) + " \"" + label->text() + "\"";
    }
    // Only the current entry of a combo box is checked, and it is measured against the edit field
    // that the style draws inside the box, not the whole box with its drop-down arrow.
    for (QComboBox* combo : Visible<QComboBox>(window)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // subControlRect needs a style option filled from the combo box. initFrom copies its
        // state, rectangle and font into the option, so the field's rectangle matches the drawn
        // one.
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (combo->fontMetrics().horizontalAdvance(combo->currentText()) > field.width())
            cut << "list " + NameOf(*combo) + " \"" + combo->currentText() + "\"";
    }
    // The 16 pixels allow for the frame and indent around a group box's title, so a title exactly
    // as wide as the box still counts as cut.
    for (QGroupBox* box : Visible<QGroupBox>(window)) {
        if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width())
            cut << "group " + NameOf(*box) + " \"" + box->title() + "\"";
    }
    // Every kind of widget is checked, and all cut texts are gathered before the caller reports
    // them. A window with several faults names them all in one message.
    return cut;
}

// The texts a person reads on a window: its title, labels, buttons, group and tab titles, the items
// of its menus and the headings of its lists.
QStringList ReadableTexts(QWidget& window) {
    // The title always comes first, even when empty. isOwnText later drops any text without
    // letters, so an empty title does no harm.
    QStringList texts{window.windowTitle()};
    for (QLabel* label : Visible<QLabel>(window)) texts << label->text();
    for (QAbstractButton* button : Visible<QAbstractButton>(window)) texts << ShownText(button->text());
    for (QGroupBox* box : Visible<QGroupBox>(window)) texts << box->title();
    for (QTabWidget* tabs : Visible<QTabWidget>(window)) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // A tab hidden with setTabVisible(false) is still counted by count(), so its text is
            // skipped here rather than reported as shown.
            if (tabs->isTabVisible(tab)) texts << ShownText(tabs->tabText(tab));
        }
    }
    // Menus are gathered without the visibility filter because a drop-down menu is hidden until it
    // opens. What it would show is then judged action by action through isVisible and isSeparator.
    QList<QWidget*> menus;
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) menus << bar;
    for (QMenu* menu : window.findChildren<QMenu*>()) menus << menu;
    for (QWidget* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator()) texts << ShownText(action->text());
        }
    }
    // Header views with no model are skipped. Both horizontal and vertical headers are read, each
    // through its own orientation in headerData.
    for (QHeaderView* header : Visible<QHeaderView>(window)) {
        const QAbstractItemModel* model = header->model();
        if (model == nullptr) continue;
        // Only the first 50 sections are read. A grid with many columns or rows then adds at most
        // 50 headings per header.
        for (int section = 0; section < header->count() && section < 50; ++section) {
            if (!header->isSectionHidden(section))
                texts << model->headerData(section, header->orientation()).toString();
        }
    }
    return texts;
}

// The captions of one language file: line Tag holds the caption of the control with that Tag.
std::set<QString> CaptionsOf(const std::filesystem::path& file) {
    // A file that cannot be read gives an empty set through value_or, rather than failing here.
    // The test that uses this then catches an empty set with its size assertion.
    std::set<QString> captions;
    for (const std::string& line : io::ReadTextFile(file).value_or(std::vector<std::string>{}))
        captions.insert(ShownText(ToQString(line)));
    return captions;
}

// Only texts with at least one letter are compared between languages. Numbers, times and
// punctuation such as "12" or "..." read the same in any language.
bool HasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isLetter(); });
}

// Group boxes and drawn frames that show nothing inside.
QStringList EmptyBoxes(QWidget& window) {
    // Reports by name each group box, or plain drawn frame, whose contents are all hidden.
    QStringList empty;
    for (QWidget* box : Visible<QWidget>(window)) {
        const auto* frame = qobject_cast<QFrame*>(box);
        // Only a widget whose exact class is QFrame counts as a drawn frame. Labels and other
        // QFrame subclasses fail the metaObject comparison, and a QFrame with NoFrame draws
        // nothing, so neither is checked.
        const bool drawnFrame = frame != nullptr && frame->metaObject() == &QFrame::staticMetaObject &&
                                frame->frameShape() != QFrame::NoFrame;
        if (qobject_cast<QGroupBox*>(box) == nullptr && !drawnFrame) continue;
        const QList<QWidget*> inside = box->findChildren<QWidget*>();
        // findChildren searches every depth, so a box counts as filled when any descendant, even
        // one nested in a hidden-free inner layout widget, would be visible with it. A box with no
        // children at all is empty, because none_of is true on an empty list.
        if (std::none_of(inside.begin(), inside.end(), [box](QWidget* child) { return child->isVisibleTo(box); }))
            empty << NameOf(*box);
    }
    return empty;
}

// The line edit inside an editable combo box is not counted as a field of its own; the combo box
// is counted instead.
bool IsField(QWidget& widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr;
    // A read-only plain text edit only shows text, so it needs no caption; an editable one does.
    if (auto* text = qobject_cast<QPlainTextEdit*>(&widget)) return !text->isReadOnly();
    // Combo boxes, list widgets and the program's own GridView are always fields, whether or not
    // anyone can edit them.
    return qobject_cast<QComboBox*>(&widget) != nullptr || qobject_cast<QListWidget*>(&widget) != nullptr ||
           qobject_cast<GridView*>(&widget) != nullptr;
}

// What names a field that has no caption of its own: the titled group box or tab page around it,
// or the window itself, when the field is the only one there.
QWidget* NamingContainer(QWidget& field, QWidget& window) {
    // Walks up from the field's parent and stops before the window itself. The nearest titled
    // group box or titled tab page wins, so a group box inside a tab page names the fields in it
    // before the page does.
    for (QWidget* above = field.parentWidget(); above != nullptr && above != &window; above = above->parentWidget()) {
        // A group box with an empty title names nothing, and the walk goes on past it.
        if (auto* box = qobject_cast<QGroupBox*>(above); box != nullptr && !box->title().isEmpty()) return box;
        // A QTabWidget keeps its pages in a QStackedWidget. So a page is recognised as a widget
        // whose parent is a stacked widget whose own parent is a tab widget. indexOf then finds
        // the page's tab, and that tab's text must not be empty.
        auto* stack = qobject_cast<QStackedWidget*>(above->parentWidget());
        auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs != nullptr && !tabs->tabText(tabs->indexOf(above)).isEmpty()) return above;
    }
    // With no titled container on the way up, the window itself is the container. A field
    // therefore passes only when it is the window's single field.
    return &window;
}

// The visible fields and lists that no caption names: a caption is a visible label whose buddy
// the field is or whose text is the field's name (one caption before a row of fields).
QStringList UncaptionedFields(QWidget& window) {
    // IsField is applied to every visible widget, so fields inside other fields, such as a list
    // inside a panel, are each counted.
    QList<QWidget*> fields;
    for (QWidget* widget : Visible<QWidget>(window)) {
        if (IsField(*widget)) fields << widget;
    }
    QList<const QWidget*> buddies;
    QStringList captions;
    // Labels with only spaces caption nothing. Every other label counts twice over: its buddy is
    // captioned, and its text can caption any field whose accessible name equals it, which lets
    // one label stand before a row of fields.
    for (QLabel* label : Visible<QLabel>(window)) {
        if (label->text().trimmed().isEmpty()) continue;
        if (label->buddy() != nullptr) buddies << label->buddy();
        captions << label->text();
    }
    QStringList missing;
    for (QWidget* field : fields) {
        // A field with a caption is done. Otherwise it may still pass through NamingContainer,
        // when it is the only field that its container names.
        if (buddies.contains(field) || captions.contains(field->accessibleName())) continue;
        QWidget* container = NamingContainer(*field, window);
        // The container is an ancestor of the field itself, so the count is at least 1. For
        // example, two uncaptioned line edits in an untitled part of a window give 2 for the
        // window, and both are reported.
        const auto inside = std::count_if(fields.begin(), fields.end(),
                                          [container](QWidget* other) { return container->isAncestorOf(other); });
        if (inside > 1) missing << NameOf(*field);
    }
    return missing;
}

// Shows a window, saves its picture and checks how it looks; the captions are ours to check in the
// program's own windows only.
void Examine(QWidget& window, const QString& name, bool ownWindow = true) {
    // Each window's name tags all failures that follow, including those raised inside the helper
    // functions.
    SCOPED_TRACE(name.toStdString());
    window.show();
    // An ASSERT inside a void helper returns only from Examine. A window that never appears is
    // then reported, and the caller goes on to the next window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The screenshot is taken before any check, so there is a picture even of a window that fails.
    // It is named by the window, its state and its language.
    EXPECT_TRUE(test::SaveScreenshot(window, name));
    const QRect frame = window.frameGeometry();
    // frameGeometry includes the window manager's frame, so the title bar must also be on the
    // available part of the screen.
    EXPECT_TRUE(window.screen()->availableGeometry().contains(frame))
        << "not wholly on the screen: " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // A maximised window fills the screen by itself; what it needs must fit there all the same.
    const QSize room(kScreen.width(), kScreen.height() - kTitleBarHeight);
    // A maximised window's size is the screen's, so only its minimum size hint shows what it
    // needs. A normal window needs the larger of its size and that hint in each direction. For
    // example, 800x600 with a hint of 900x500 needs 900x600.
    const QSize needed =
        window.isMaximized() ? window.minimumSizeHint() : window.size().expandedTo(window.minimumSizeHint());
    EXPECT_LE(needed.width(), room.width()) << "too wide for the screen";
    EXPECT_LE(needed.height(), room.height()) << "too high for the screen";
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << "texts wider than their widgets: " << cut.join(", ").toStdString();
    const QStringList empty = EmptyBoxes(window);
    EXPECT_TRUE(empty.isEmpty()) << "empty boxes: " << empty.join(", ").toStdString();
    // The captions of windows that are not the program's own, such as Qt's file dialog, are not
    // checked. The size, cut-text and empty-box checks still apply to them.
    if (!ownWindow) return;
    const QStringList uncaptioned = UncaptionedFields(window);
    EXPECT_TRUE(uncaptioned.isEmpty()) << "fields and lists without a caption: "
                                       << uncaptioned.join(", ").toStdString();
}

void ExamineForm(ui::Form& form, const QString& name) {
    // A fresh FormDialog is built around the form for each call and destroyed on return. So every
    // state is drawn anew from the form's current values, with no parent window.
    FormDialog dialog(form, nullptr);
    Examine(dialog, name);
}

// The value-label dialog's opener shows one of its two parts.
void ShowValueLabelPart(tablewindows::ValueLabelsDialog& dialog, bool codes) {
    // Exactly one of the two boxes is visible after either call, whatever state the dialog was
    // left in before.
    dialog.codesBox.Visible = codes;
    dialog.intervalsBox.Visible = !codes;
}

// A recoding or counting dialog opened from its menu item, with its first variable chosen.
void OpenWithFirstVariable(ui::MenuItem& item, ui::ListBox& offered, ui::SpeedButton& arrow) {
    // The menu item opens the dialog and sets it up first. Then the first offered variable is
    // selected, its OnClick handler runs as a user's click on the list would, and only then does
    // the arrow move the selection.
    item.Click();
    offered.SetSelected(0, true);
    ui::Fire(offered.OnClick);
    arrow.Click();
}

// One state per entry of a dialog's analysis list, named by the entry's analysis code.
std::vector<std::pair<QString, std::function<void()>>> AnalysisStates(ui::ComboBox& analysis, int firstCode) {
    // One state per entry, named by firstCode plus its index. With a firstCode of 21, entry 2
    // gives the state "23". Each lambda keeps a reference to the combo box, so it may run only
    // while the dialog lives.
    std::vector<std::pair<QString, std::function<void()>>> states;
    for (int index = 0; index < analysis.Count(); ++index)
        states.emplace_back(QString::number(firstCode + index), [&analysis, index] { analysis.Choose(index); });
    return states;
}

// The states of a window worth a picture of their own, each with its name.
std::vector<std::pair<QString, std::function<void()>>> StatesOf(run::Program& program, ui::Form& form) {
    // Each window is told apart by its address among the program's windows. A window with no
    // branch here falls through to the single do-nothing state at the end.
    if (&form == &program.Window<descriptives::DescriptivesDialog>())
        return AnalysisStates(program.Window<descriptives::DescriptivesDialog>().analysis,
                              descriptives::FirstDescriptiveCode);
    if (&form == &program.Window<comparisons::ComparisonDialog>()) {
        comparisons::ComparisonDialog& dialog = program.Window<comparisons::ComparisonDialog>();
        // The states run in the order they are listed. So "21-switched-off-again" fires the same
        // switch and filter once more, after "21-detailed" has left them on.
        auto states = AnalysisStates(dialog.analysis, comparisons::FirstAnalysisCode);
        // Code 21 with every option open: the cut points and the filter's levels.
        states.emplace_back("21-detailed", [&dialog] {
            // Entry 0 is chosen first, so the switch and the filter act on the first analysis,
            // whatever entry the last state left chosen.
            dialog.analysis.Choose(0);
            ui::Fire(dialog.distributionSwitch.OnClick);
            dialog.significanceFilter.Click();
        });
        states.emplace_back("21-switched-off-again", [&dialog] {
            ui::Fire(dialog.distributionSwitch.OnClick);
            dialog.significanceFilter.Click();
        });
        return states;
    }
    if (&form == &program.Window<relations::RelationshipDialog>()) {
        // Each analysis with every panel its switches can show.
        relations::RelationshipDialog& dialog = program.Window<relations::RelationshipDialog>();
        std::vector<std::pair<QString, std::function<void()>>> states;
        for (int index = 0; index < dialog.analysis.Count(); ++index) {
            // The list entries are named by the codes in AnalysisCodeOfListEntry, not by a first
            // code plus the index, because the entries' codes need not run in a row.
            states.emplace_back(QString::number(relations::AnalysisCodeOfListEntry[index]), [&program, &dialog, index] {
                dialog.analysis.Choose(index);
                for (ui::StaticText* toggle : {&dialog.localCorrelationToggle, &dialog.sortedListToggle}) {
                    // A toggle is clicked only when it is off. Running the states one after
                    // another, or in the next language, then never turns an open panel off again.
                    if (!run::SwitchIsOn(toggle->Caption)) ui::Fire(toggle->OnClick);
                }
                // SetToggle is told the language in force because the words the toggle's caption
                // shows depend on it.
                const bool english = program.Frame.UiEnglish;
                relations::SetToggle(dialog.expectedToggle, run::SwitchState::IfSignificant, english);
                relations::SetToggle(dialog.rowPercentsToggle, run::SwitchState::On, english);
                dialog.significanceFilter.SetChecked(true);
                // The item range box is shown by hand only for the item analysis; for the other
                // entries it stays as choosing the entry left it.
                if (relations::AnalysisCodeOfListEntry[index] == relations::ItemAnalysisCode)
                    dialog.itemRangeBox.Visible = true;
            });
        }
        return states;
    }
    if (&form == &program.Window<pattern::PatternDialog>()) {
        // Each module's page with every panel its switches can show, the time separation with
        // all twelve boxes.
        pattern::PatternDialog& dialog = program.Window<pattern::PatternDialog>();
        std::vector<std::pair<QString, std::function<void()>>> states;
        // Runs through pattern::PatternModuleCount codes from pattern::FirstPatternCode, each
        // named by its code.
        for (int code = pattern::FirstPatternCode; code < pattern::FirstPatternCode + pattern::PatternModuleCount;
             ++code) {
            states.emplace_back(QString::number(code), [&program, &dialog, code] {
                // The analysis code is set before OnActivate because activation builds the
                // dialog's page from the code in force.
                program.Frame.AnalysisCode = code;
                ui::Fire(dialog.OnActivate);
                dialog.imputationMethod.Choose(1);
                dialog.fusionMethod.Choose(6);
                for (ui::CheckBox* box : {&dialog.saveWeightedSum, &dialog.saveImputedFile, &dialog.relocateAfterHierarchy,
                                          &dialog.saveClusterVariable, &dialog.saveClusteringVariable})
                    box->SetChecked(true);
                dialog.referenceGroupPanel.Visible = true;
                // The count and width are set last, after the check boxes and choices, so the
                // boxes they call for are laid out with every other panel already open.
                dialog.timePointCount.SetText("12");
                dialog.variablesPerTimePoint.SetText("2");
            });
        }
        return states;
    }
    if (&form == &program.Window<rbridge::RAnalysisDialog>()) {
        // Each analysis's page with every panel its switches can show.
        rbridge::RAnalysisDialog& dialog = program.Window<rbridge::RAnalysisDialog>();
        std::vector<std::pair<QString, std::function<void()>>> states;
        // Codes from rbridge::FirstRCode to rbridge::ModelClusteringCode, both included;
        // rbridge::StepwiseRegressionCode gets no picture of its own.
        for (int code = rbridge::FirstRCode; code <= rbridge::ModelClusteringCode; ++code) {
            if (code == rbridge::StepwiseRegressionCode) continue;
            states.emplace_back(QString::number(code), [&program, &dialog, code] {
                program.Frame.AnalysisCode = code;
                ui::Fire(dialog.OnActivate);
                dialog.rRunningPanel.Visible = false;  // as the last language's busy state left it
                for (ui::CheckBox* box : {&dialog.influentialCases, &dialog.extremeCases, &dialog.secondOrder,
                                          &dialog.agglomerativeSave, &dialog.divisiveSave, &dialog.optimalCountPlot})
                    box->SetChecked(true);
                dialog.agglomerativeDistance.Choose(5);
                dialog.divisiveDistance.Choose(5);
                dialog.linkageMethod.Choose(6);
                dialog.fewInputsBox.Visible = true;
            });
        }
        // The busy line of a long R run, with its step, conditional group and time elapsed.
        states.emplace_back("running", [&program, &dialog] {
            program.Frame.AnalysisCode = rbridge::ExploratoryFactorCode;
            ui::Fire(dialog.OnActivate);
            dialog.rRunningPanel.Visible = true;
            // program.Text gives the first text in English and the second otherwise, so the busy
            // line speaks the language in force.
            dialog.rRunningText.Caption += "  " + program.Text("factor model, group 2 of 5, 1:05",
                                                               "faktormodell, 2. csoport (összesen 5), 1:05");
        });
        return states;
    }
    if (&form == &program.Window<tablewindows::VariableTypeDialog>()) {
        tablewindows::VariableTypeDialog& dialog = program.Window<tablewindows::VariableTypeDialog>();
        // One state for each type, each entered by clicking its radio button.
        return {{"numeric", [&dialog] { dialog.numericType.Click(); }},
                {"text", [&dialog] { dialog.textType.Click(); }}};
    }
    // The function dialogs writing into the variables themselves, and into new ones named and placed.
    const auto targetStates = [](datamgmt::FunctionTargets& targets) {
        return std::vector<std::pair<QString, std::function<void()>>>{
            {"same", [&targets] { targets.sameVariable.Click(); }},
            {"another", [&targets] { targets.anotherVariable.Click(); }}};
    };
    if (&form == &program.Window<datamgmt::UnivariateFunctionDialog>())
        return targetStates(program.Window<datamgmt::UnivariateFunctionDialog>().targets);
    if (&form == &program.Window<datamgmt::BivariateFunctionDialog>())
        return targetStates(program.Window<datamgmt::BivariateFunctionDialog>().targets);
    // The runs' please-wait window, and as it shows while an R run outside an analysis (a system
    // file's import) waits for another copy of the program: with its Cancel button.
    if (&form == &program.Window<run::RunWaitWindow>()) {
        run::RunWaitWindow& wait = program.Window<run::RunWaitWindow>();
        // Each state sets the Cancel button's visibility outright, so the order of the two states
        // does not matter. The unnamed state keeps the plain window's picture name.
        return {{QString(), [&wait] { wait.cancelButton.Visible = false; }},
                {"waiting-for-R", [&wait] { wait.cancelButton.Visible = true; }}};
    }
    // Windows that write their texts when they open.
    if (&form == &program.Window<app::AboutBox>() || &form == &program.Window<rbridge::RInstallWindow>() ||
        &form == &program.Window<datamgmt::RandomVariableDialog>())
        return {{QString(), [&form] { ui::Fire(form.OnActivate); }}};
    if (&form == &program.Window<tablewindows::MissingValuesDialog>()) {
        tablewindows::MissingValuesDialog& dialog = program.Window<tablewindows::MissingValuesDialog>();
        return {{"discrete", [&dialog] { dialog.discreteMissingValues.Click(); }},
                {"range", [&dialog] { dialog.rangeMissingValues.Click(); }}};
    }
    if (&form == &program.Window<tablewindows::ValueLabelsDialog>()) {
        tablewindows::ValueLabelsDialog& dialog = program.Window<tablewindows::ValueLabelsDialog>();
        return {{"codes", [&dialog] { ShowValueLabelPart(dialog, true); }},
                {"intervals", [&dialog] { ShowValueLabelPart(dialog, false); }}};
    }
    // The main window's menu items open several of the dialogs below, just as a user opens them.
    app::MainWindow& main = program.Window<app::MainWindow>();
    if (&form == &program.Window<datamgmt::RecodeDialog>()) {
        datamgmt::RecodeDialog& dialog = program.Window<datamgmt::RecodeDialog>();
        // Both states open the same dialog through different menu items and move its first
        // variable. The dialog is then set up for recoding into the same variable or into a
        // different one.
        const auto open = [&dialog](ui::MenuItem& item) {
            return [&dialog, &item] { OpenWithFirstVariable(item, dialog.offeredVariables, dialog.recodedArrow); };
        };
        return {{"same", open(main.recodeIntoSameItem)}, {"different", open(main.recodeIntoDifferentItem)}};
    }
    if (&form == &program.Window<datamgmt::SortDialog>()) {
        datamgmt::SortDialog& dialog = program.Window<datamgmt::SortDialog>();
        return {{QString(), [&] {
                     OpenWithFirstVariable(main.sortCasesItem, dialog.offeredVariables, dialog.keyArrow);
                     // The first sort key is checked after the variable arrives in the key list.
                     dialog.sortKeys.SetItemChecked(0, true);
                 }}};
    }
    if (&form == &program.Window<datamgmt::SplitDialog>()) {
        datamgmt::SplitDialog& dialog = program.Window<datamgmt::SplitDialog>();
        return {{"range", [&] {
                     OpenWithFirstVariable(main.splitFileItem, dialog.offeredVariables, dialog.first.arrow);
                     // Both halves of the split are switched to a range of cases, so the picture
                     // shows the range fields of each.
                     dialog.first.rangeOfCases.Click();
                     dialog.second.rangeOfCases.Click();
                 }}};
    }
    if (&form == &program.Window<datamgmt::MergeWindow>()) {
        datamgmt::MergeWindow& window = program.Window<datamgmt::MergeWindow>();
        // Sets the merge kind in mergeButton's Tag before OnActivate, so that activation sets the
        // window up for that kind. After that the first working variable is moved and the
        // indicator is checked, and the page is selected last.
        const auto open = [&window](int tag, int page) {
            return [&window, tag, page] {
                window.mergeButton.Tag = tag;
                ui::Fire(window.OnActivate);
                window.workingVariables.SetSelected(0, true);
                ui::Fire(window.workingVariables.OnClick);
                window.workingArrow.Click();
                window.indicatorBox.SetChecked(true);
                window.pages.SelectPage(page);
            };
        };
        // Variables added from a copy of the working file by its first variable: the merge run, the
        // structure shown again with the key list framed and the merge's bar full.
        const auto merged = [&window, &main] {
            // The added grids' stores are saved first and put back at the end of the lambda, so
            // later states and the next language find the added file as it was.
            ui::GridStore addedDefinitions(window.addedDefinitions.Store());
            ui::GridStore addedData(window.addedData.Store());
            window.addedDefinitions.ReplaceStore(ui::GridStore(main.variableGrid.Store()));
            window.addedData.ReplaceStore(ui::GridStore(main.dataGrid.Store()));
            window.mergeButton.Tag = datamgmt::AddVariablesTag;
            ui::Fire(window.OnActivate);
            window.workingVariables.SetSelected(0, true);
            ui::Fire(window.workingVariables.OnClick);
            // The first working variable goes to the key list by the key arrow; the loop then
            // moves one variable from each side into the merge.
            window.keyArrow.Click();
            for (ui::ListBox* list : {&window.workingVariables, &window.addedVariables}) {
                list->SetSelected(0, true);
                ui::Fire(list->OnClick);
                (list == &window.workingVariables ? window.workingArrow : window.addedArrow).Click();
            }
            // A key is selected before the merge runs, and page 1 is shown afterwards with the
            // merge's results.
            window.keyList.SetSelected(0, true);
            ui::Fire(window.keyList.OnClick);
            window.mergeButton.Click();
            window.pages.SelectPage(1);
            window.addedDefinitions.ReplaceStore(std::move(addedDefinitions));
            window.addedData.ReplaceStore(std::move(addedData));
        };
        // "cases" and "variables" both show page 1, one for each merge kind. "added" and "united"
        // show pages 0 and 2 for added cases.
        return {{"added", open(datamgmt::AddCasesTag, 0)},
                {"cases", open(datamgmt::AddCasesTag, 1)},
                {"variables", open(datamgmt::AddVariablesTag, 1)},
                {"united", open(datamgmt::AddCasesTag, 2)},
                {"key", merged}};
    }
    if (&form == &program.Window<app::ReportViewer>()) {
        // A short report with a table and a figure's path, the find bar open over each page.
        app::ReportViewer& viewer = program.Window<app::ReportViewer>();
        // The viewer reads the report from program.Frame.LastOutputPath when it activates, so the
        // file is written first. A failed write stops the lambda, and the state is still examined.
        const auto withFindBar = [&program, &viewer](bool completeOutput) {
            return [&program, &viewer, completeOutput] {
                const std::vector<std::string> report = {
                    "Descriptive statistics", "", "Variable\tMean\tSD", "age\t34.25\t9.50", "income\t1250.00\t310.75",
                    "", "The plot has been saved to file " + (program.Frame.OutputDir / "plot1.pdf").string()};
                ASSERT_TRUE(io::WriteTextFile(program.Frame.LastOutputPath, report));
                ui::Fire(viewer.OnActivate);
                // "complete-output" differs from "find-bar" only by the append button's click
                // before the find bar is opened.
                if (completeOutput) viewer.appendButton.Click();
                viewer.ShowFindBar();
            };
        };
        return {{"find-bar", withFindBar(false)}, {"complete-output", withFindBar(true)}};
    }
    // A pointer copied into the lambdas keeps them copyable and lets the ListEditor state below
    // reuse the same questionnaire pages.
    datamgmt::QuestionnaireDialog* questionnaire = &program.Window<datamgmt::QuestionnaireDialog>();
    const auto questionnairePage = [questionnaire](int index) {
        return [questionnaire, index] {
            // The collection's name and the website are set before OnActivate, so the activation
            // builds its pages from them. The backlog's name is set after, which the activation
            // would otherwise leave as it found it.
            questionnaire->collection.SetText("survey");
            questionnaire->website.Text = "https://example.org/survey/";
            ui::Fire(questionnaire->OnActivate);
            questionnaire->backlog.SetText("survey_backlog");
            // The third page shows what is generated, so generating comes before the page is
            // selected.
            if (index == 2) questionnaire->generateButton.Click();
            questionnaire->pages.SelectPage(index);
        };
    };
    if (&form == questionnaire)
        return {{"names", questionnairePage(0)}, {"variables", questionnairePage(1)}, {"ready", questionnairePage(2)}};
    // The list editor showing the questionnaire's generated form, opened by a double click on it.
    if (&form == &program.Window<run::ListEditor>()) {
        // The ready page, state "ready", is entered first so that the generated form exists. Then
        // a double click on it opens the list editor with it.
        return {{"generated-form", [questionnaire, ready = questionnairePage(2)] {
                     ready();
                     ui::Fire(questionnaire->htmlText.OnDblClick);
                 }}};
    }
    if (&form == &program.Window<datamgmt::PuzzleMergeDialog>()) {
        datamgmt::PuzzleMergeDialog& dialog = program.Window<datamgmt::PuzzleMergeDialog>();
        return {{QString(), [&dialog] {
                     ui::Fire(dialog.OnActivate);
                     // ItemIndex picks the variable the arrow moves: the first becomes the primary
                     // key. The secondary keys are cleared so the second variable is the only
                     // secondary key, however often the state runs.
                     dialog.allVariables.ItemIndex = 0;
                     dialog.primaryArrow.Click();
                     dialog.allVariables.ItemIndex = 1;
                     dialog.secondaryKeys.Clear();
                     dialog.secondaryArrow.Click();
                 }}};
    }
    if (&form == &program.Window<datamgmt::ArrivedDataDialog>()) {
        datamgmt::ArrivedDataDialog& dialog = program.Window<datamgmt::ArrivedDataDialog>();
        // Six lines are given to the list, and the fourth is both current and selected.
        // CountLinesBelow then works from that line.
        return {{QString(), [&dialog] {
                     dialog.Highlight(datamgmt::Questionnaire::Met);
                     dialog.lines.Items = {"<Tesmora>=;", "<variables>=2;", "<cases>=0;", "<datamatrix>=;", "1\t2",
                                           "3\t4"};
                     dialog.lines.ItemIndex = 3;
                     dialog.lines.SetSelected(3, true);
                     dialog.CountLinesBelow();
                 }}};
    }
    if (&form == &program.Window<datamgmt::CountValuesDialog>()) {
        datamgmt::CountValuesDialog& dialog = program.Window<datamgmt::CountValuesDialog>();
        return {{QString(), [&] { OpenWithFirstVariable(main.countValuesItem, dialog.offeredVariables,
                                                        dialog.countedArrow); }}};
    }
    if (&form == &program.Window<datamgmt::OldAndNewValuesDialog>()) {
        datamgmt::OldAndNewValuesDialog& dialog = program.Window<datamgmt::OldAndNewValuesDialog>();
        // Each state opens the dialog through its menu item and then replaces the rule list, so
        // the picture shows the rules in that dialog's form.
        return {{"different",
                 [&] {
                     main.recodeIntoDifferentItem.Click();
                     dialog.ruleList.Items = {"(a) 1 -> 2", "(c) 0 ... 5 -> 9", "(f) Else -> COPY"};
                 }},
                {"count", [&] {
                     main.countValuesItem.Click();
                     dialog.ruleList.Items = {"(a) 1", "(c) 3 ... 5"};
                 }}};
    }
    // Every other window is examined once, as it stands, under its own name with no state added.
    return {{QString(), [] {}}};
}

class WindowLook : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts at the designed font size. Tests that change it set it back at their
        // end.
        SetProgramFontSize(run::DesignedFontSize);
        // The windows are drawn: their texts are measured as the desktop draws them.
        f.host.MeasureTextsWith([this](const std::string& text, int pointSize) {
            return desktop.TextWidth(text, pointSize);
        });
        const std::filesystem::path file = f.ProgDir() / "dat" / "survey.kvd";
        // The survey file is copied into the program's dat folder and opened at start. The windows
        // then show its variables, and the file dialog test finds a file to list.
        test::ProgramFixture::WriteFile(
            file, test::ProgramFixture::ReadFile(std::filesystem::path(TESMORA_FIXTURES) / "survey.kvd"));
        ASSERT_TRUE(f.Start({file.string()}));
    }

    // Clicks the language button as a user would, then checks that the frame's language flag
    // followed.
    void UseLanguage(bool english) {
        (english ? f.Main().englishButton : f.Main().hungarianButton).Click();
        ASSERT_EQ(f.Frame().UiEnglish, english);
    }

    // desktop is declared before f, so f is destroyed first. The measuring lambda registered in
    // SetUp never outlives the desktop it calls.
    QtHost desktop;
    test::ProgramFixture f;
};

TEST_F(WindowLook, EveryWindowFitsTheScreenShowsItsTextsWholeAndCaptionsEveryField) {
    // Hungarian comes first, then English. Each window is examined in every state in both.
    for (const bool english : {false, true}) {
        UseLanguage(english);
        const QString language = english ? "english" : "magyar";
        for (ui::Form* form : f.program->Forms()) {
            const QString name = ToQString(form->Name());
            // The main window is drawn by MainWindowView instead of a FormDialog, and it has no
            // states.
            if (form == &f.Main()) {
                MainWindowView window(f.Main());
                Examine(window, name + "-" + language);
                continue;
            }
            for (const auto& [state, enter] : StatesOf(*f.program, *form)) {
                enter();
                // For example, a state "range" in Hungarian gives the name plus "-range-magyar",
                // and an unnamed state gives the name plus "-magyar".
                ExamineForm(*form, name + (state.isEmpty() ? "" : "-" + state) + "-" + language);
            }
        }
    }
}

// The desktop draws a window's title in a font of its own, which does not shrink with the program's
// font: every window, the please-wait windows too, stays as wide as its title needs at the designed
// size when the user makes the program's font small.
TEST_F(WindowLook, EveryWindowIsAsWideAsItsTitleWhateverTheProgramsFontSize) {
    const test::ProgramNameInTitles programName;
    // The title's width comes from test::WidthTheTitleNeeds, not from the window's font, so a
    // small program font does not lower the width required.
    const auto examine = [&](QWidget& window, const std::string& name) {
        EXPECT_GE(window.width(), test::WidthTheTitleNeeds(window.windowTitle()))
            << name << ": \"" << window.windowTitle().toStdString() << "\"";
    };
    // The smallest font size the test tries: the windows shrink with it, while their titles do
    // not.
    SetProgramFontSize(6);
    for (const bool english : {false, true}) {
        UseLanguage(english);
        for (ui::Form* form : f.program->Forms()) {
            if (form == &f.Main()) continue;
            // Only the window as it stands after the language switch is checked here; no states
            // are entered.
            FormDialog window(*form, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            examine(window, form->Name());
        }
        // The please-wait windows are shown by the desktop itself rather than through a
        // FormDialog. Each is then found among the top-level widgets by its title and hidden again
        // afterwards.
        for (ui::Form* wait : std::initializer_list<ui::Form*>{&f.program->Window<run::RunWaitWindow>(),
                                                               &f.program->Window<run::LoadingWaitWindow>()}) {
            desktop.ShowWaitWindow(*wait);
            QWidget* window = nullptr;
            // When several visible top-level widgets share the title, the last one found is the
            // one checked.
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible() && shown->windowTitle() == ToQString(wait->Title())) window = shown;
            }
            ASSERT_NE(window, nullptr) << wait->Name();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            examine(*window, wait->Name() + " waiting");
            desktop.HideWaitWindow(*wait);
        }
    }
    SetProgramFontSize(run::DesignedFontSize);
}

// At a large font every window fits the screen in every state worth a picture, so that it opens
// wholly on the screen: what does not fit scrolls inside the window. (Off screen the windows have no
// frame; a frame's room is taken from the screen as the frame of the window they open from shows.)
// A picture of the R dialog shows it.
TEST_F(WindowLook, EveryWindowFitsTheScreenAtALargeFont) {
    // Each size is tried in both languages and in every state of every window except the main one.
    for (const int points : {12, 16, 20}) {
        SetProgramFontSize(points);
        for (const bool english : {false, true}) {
            UseLanguage(english);
            for (ui::Form* form : f.program->Forms()) {
                if (form == &f.Main()) continue;
                for (const auto& [state, enter] : StatesOf(*f.program, *form)) {
                    enter();
                    const QString name = ToQString(form->Name()) + (state.isEmpty() ? "" : "-" + state) + "-" +
                                         QString::number(points) + "pt-" + (english ? "english" : "magyar");
                    SCOPED_TRACE(ToUtf8(name));
                    FormDialog window(*form, nullptr);
                    window.show();
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                    const QRect available = window.screen()->availableGeometry();
                    // The minimum size hint must fit the available screen in each direction.
                    // Whatever does not fit otherwise must scroll inside the window.
                    EXPECT_LE(window.minimumSizeHint().width(), available.width());
                    EXPECT_LE(window.minimumSizeHint().height(), available.height());
                    EXPECT_TRUE(available.contains(window.frameGeometry()));
                    // Only one picture is saved per size and language: the R dialog's state "71".
                    if (form == &f.program->Window<rbridge::RAnalysisDialog>() && state == "71") {
                        EXPECT_TRUE(test::SaveScreenshot(window, name));
                    }
                }
            }
        }
    }
    SetProgramFontSize(run::DesignedFontSize);
}

// Every window in each language shows no text of the other language's captions, and no text that
// stays the same in both languages unless the language table gives it so in both; texts of the
// table's data (names, labels, paths) are not the windows' own.
TEST_F(WindowLook, EveryWindowSpeaksOneLanguage) {
    // The two language files of the program's own folder. Every caption line is normalised by
    // ShownText.
    std::set<QString> english = CaptionsOf(f.ProgDir() / "language" / "angol.cap");
    std::set<QString> hungarian = CaptionsOf(f.ProgDir() / "language" / "magyar.cap");
    // A language file that is missing or empty leaves too few captions, and the test stops before
    // comparing anything.
    ASSERT_GT(english.size(), 100u);
    // The words of the switches, which the windows show in the language in force.
    for (const run::SwitchState state :
         {run::SwitchState::Off, run::SwitchState::IfSignificant, run::SwitchState::On}) {
        // The switch words come from run::SwitchCaption, not from the language files, so each
        // language's words are added to its own set.
        english.insert(ToQString(run::SwitchCaption(state, true)));
        hungarian.insert(ToQString(run::SwitchCaption(state, false)));
    }
    // The variables' names, types and labels, whole and entry by entry ("1=male;/2=female;/").
    std::set<QString> data;
    const auto addData = [&data](std::string_view cell) {
        const QString text = ToQString(std::string(cell));
        data.insert(text);
        // Splits at any run of ';' and '/'. For "1=male;/2=female;/" this adds the whole text and
        // "1=male", "1=male;" and "male", the same for the second entry, and empty strings for the
        // trailing piece and the parts after no '='. Empty strings have no letters and never count
        // anyway.
        for (const QString& entry : text.split(QRegularExpression("[;/]+"))) {
            data.insert(entry);
            data.insert(entry + u';');
            data.insert(entry.section(u'=', 1));
        }
    };
    const ui::StringGrid& variables = f.Main().variableGrid;
    // Row 0 and column 0 are skipped. Every other cell of the variable grid counts as the file's
    // data.
    for (int row = 1; row < variables.RowCount(); ++row) {
        for (int col = 1; col < variables.ColCount(); ++col) addData(variables.CellView(col, row));
    }
    // Any text holding the folder above the program's folder is a path of the user's, not a
    // caption.
    const QString folder = ToQString(f.ProgDir().parent_path().string());
    // Web addresses are left as they are.
    const auto isOwnText = [&](const QString& text) {
        // A text is the window's own when it has a letter, is not the file's data, holds no path
        // under that folder and is no web address. Only these texts are compared.
        return HasLetters(text) && !data.contains(text) && !text.contains(folder) && !text.startsWith("https://");
    };

    // Window (and state) -> the texts it shows, in each language.
    std::map<QString, std::set<QString>> shown[2];
    for (const bool inEnglish : {false, true}) {
        UseLanguage(inEnglish);
        const auto read = [&](QWidget& window, const QString& name) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            for (const QString& text : ReadableTexts(window)) {
                // Texts are gathered per window and state in a set, so a caption that appears
                // twice on one window is counted once.
                if (isOwnText(text)) shown[inEnglish][name].insert(text);
            }
        };
        for (ui::Form* form : f.program->Forms()) {
            const QString name = ToQString(form->Name());
            if (form == &f.Main()) {
                MainWindowView window(f.Main());
                read(window, name);
                continue;
            }
            for (const auto& [state, enter] : StatesOf(*f.program, *form)) {
                enter();
                FormDialog dialog(*form, nullptr);
                read(dialog, name + (state.isEmpty() ? "" : "-" + state));
            }
        }
    }

    for (const auto& [name, englishTexts] : shown[1]) {
        // A window shown only in English finds an empty Hungarian set here, and only the first
        // rule can fault it.
        const std::set<QString>& hungarianTexts = shown[0][name];
        QStringList wrong;
        for (const QString& text : englishTexts) {
            if (hungarian.contains(text) && !english.contains(text)) wrong << "Hungarian in English: " + text;
            // A text shown in both languages is allowed only when both language files hold it. A
            // word the two files share passes; any other repeated text fails.
            if (hungarianTexts.contains(text) && !(english.contains(text) && hungarian.contains(text)))
                wrong << "the same in both: " + text;
        }
        for (const QString& text : hungarianTexts) {
            // An English caption in the Hungarian window fails only when the Hungarian file lacks
            // it, so a word common to both files is never counted as English.
            if (english.contains(text) && !hungarian.contains(text)) wrong << "English in Hungarian: " + text;
        }
        EXPECT_TRUE(wrong.isEmpty()) << name.toStdString() << ": " << wrong.join(" | ").toStdString();
    }
}

// The captions of the descriptive, type and value-label dialogs, named field by field, in each language.
TEST_F(WindowLook, TheDescriptiveTypeAndValueLabelDialogsCaptionEachListAndField) {
    // Links a field to the caption it should show in English and in Hungarian.
    struct Caption {
        const ui::Control* Field;
        const char* English;
        const char* Hungarian;
    };
    // A window, the step that brings it to the wanted state, and the captions that state must
    // show.
    struct Shown {
        ui::Form& Window;
        std::function<void()> Enter;
        std::vector<Caption> Captions;
    };
    descriptives::DescriptivesDialog& descriptives = f.program->Window<descriptives::DescriptivesDialog>();
    tablewindows::VariableTypeDialog& type = f.program->Window<tablewindows::VariableTypeDialog>();
    tablewindows::ValueLabelsDialog& labels = f.program->Window<tablewindows::ValueLabelsDialog>();
    // The captions every descriptive state shows; with() puts them before the state's own ones.
    const std::vector<Caption> picker = {
        {&descriptives.analysis, "Analysis:", "Elemzés:"},
        {&descriptives.description, "Description:", "Leírás:"},
        {&descriptives.offeredVariables, "Variables", "Változók"},
        {&descriptives.analysedVariables, "Analysed variables", "Elemzendő változók"},
        {&descriptives.conditionVariable, "Conditional grouping variable", "Feltételes csoportosító változó"}};
    const auto with = [&picker](std::vector<Caption> more) {
        more.insert(more.begin(), picker.begin(), picker.end());
        return more;
    };
    // Three descriptive analyses, both variable types and both value-label parts. Each state's
    // Enter is run before a new dialog is drawn.
    const std::vector<Shown> windows = {
        {descriptives, [&] { descriptives.analysis.Choose(2); },
         with({{&descriptives.scaleTypes, "Scale type", "Skálatípus"},
               {&descriptives.classMultiplier, "Class-number multiplier", "Osztályszám-szorzó"}})},
        {descriptives, [&] { descriptives.analysis.Choose(3); },
         with({{&descriptives.hypotheticalValues, "Hypothetical value", "Hipotetikus érték"},
               {&descriptives.trimPercent, "Trimming (%)", "Trimmelés (%)"}})},
        {descriptives, [&] { descriptives.analysis.Choose(1); },
         with({{&descriptives.confidenceLevel, "Confidence (%)", "Megbízhatóság (%)"}})},
        {type, [&] { type.numericType.Click(); },
         {{&type.minimumField, "Lower limit:", "Alsó határ:"},
          {&type.maximumField, "Upper limit:", "Felső határ:"},
          {&type.missingValues, "Missing values:", "Hiányzó értékek:"},
          {&type.missingValueParts, "Missing-value codes", "Hiányzó értékek kódjai"}}},
        {type, [&] { type.textType.Click(); }, {{&type.textLength, "Number of characters:", "Karakterek száma:"}}},
        {labels, [&] { ShowValueLabelPart(labels, true); },
         {{&labels.minimumField, "Lower limit:", "Alsó határ:"},
          {&labels.maximumField, "Upper limit:", "Felső határ:"},
          {&labels.codeValue, "Code:", "Kód:"},
          {&labels.codeLabel, "Label:", "Címke:"},
          {&labels.codeEntries, "Codes and labels", "Kódok és címkék"}}},
        {labels, [&] { ShowValueLabelPart(labels, false); },
         {{&labels.decimalPlaces, "Decimals:", "Tizedesjegyek:"},
          {&labels.intervalFrom, "From:", "Ettől:"},
          {&labels.intervalTo, "To:", "Eddig:"},
          {&labels.groupName, "Group name:", "Csoport neve:"},
          {&labels.intervalEntries, "Intervals", "Övezetek"}}}};
    for (const bool english : {false, true}) {
        UseLanguage(english);
        for (const Shown& shown : windows) {
            shown.Enter();
            FormDialog dialog(shown.Window, nullptr);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            for (const Caption& caption : shown.Captions) {
                const QString expected = english ? caption.English : caption.Hungarian;
                QWidget* field = dialog.Renderer().WidgetOf(*caption.Field);
                ASSERT_NE(field, nullptr) << caption.Field->Name();
                // A field must be visible in the state entered, or its caption check means
                // nothing, so the test stops there.
                ASSERT_TRUE(field->isVisibleTo(&dialog)) << caption.Field->Name();
                QStringList shownCaptions;
                // A caption counts when it is a visible label whose buddy is the field, a label
                // whose text equals the field's accessible name, or the title of a visible group
                // box around the field.
                for (QLabel* label : Visible<QLabel>(dialog)) {
                    if (label->buddy() == field || label->text() == field->accessibleName())
                        shownCaptions << label->text();
                }
                for (QGroupBox* box : Visible<QGroupBox>(dialog)) {
                    if (box->isAncestorOf(field)) shownCaptions << box->title();
                }
                EXPECT_TRUE(shownCaptions.contains(expected))
                    << caption.Field->Name() << ": " << shownCaptions.join(" | ").toStdString();
            }
        }
    }
}

// The descriptive dialog's arrows stand between the offered list and the lists they fill, and point
// the way the next press moves variables.
TEST_F(WindowLook, TheDescriptiveDialogsArrowsStandBetweenItsListsAndPointTheWayTheyMove) {
    descriptives::DescriptivesDialog& dialog = f.program->Window<descriptives::DescriptivesDialog>();
    FormDialog window(dialog, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Maps each widget's origin into window coordinates, so the list and arrow rectangles can be
    // compared across different parents.
    const auto rectOf = [&window](const ui::Control& control) {
        QWidget* widget = window.Renderer().WidgetOf(control);
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    const auto arrowText = [&window](const ui::Control& arrow) {
        return static_cast<QAbstractButton*>(window.Renderer().WidgetOf(arrow))->text();
    };
    const QRect offered = rectOf(dialog.offeredVariables);
    using ArrowAndList = std::pair<const ui::Control&, const ui::Control&>;
    // Each arrow must lie wholly between the offered list's right edge and its target list's left
    // edge, and must show the right-pointing arrow while nothing has been moved.
    for (const auto& [arrow, list] : {ArrowAndList{dialog.analysedArrow, dialog.analysedVariables},
                                      ArrowAndList{dialog.conditionArrow, dialog.conditionVariable}}) {
        const QRect button = rectOf(arrow);
        EXPECT_GT(button.left(), offered.right()) << arrow.Name();
        EXPECT_LT(button.right(), rectOf(list).left()) << arrow.Name();
        EXPECT_EQ(arrowText(arrow), QString(u'\u2192')) << arrow.Name();
    }

    auto* offeredList = static_cast<QListWidget*>(window.Renderer().WidgetOf(dialog.offeredVariables));
    ASSERT_GT(offeredList->count(), 0);
    // The item is selected in the drawn widget and the arrow is clicked with the mouse, so the
    // change has to pass from the widgets to the form.
    offeredList->item(0)->setSelected(true);
    QTest::mouseClick(window.Renderer().WidgetOf(dialog.analysedArrow), Qt::LeftButton);
    ASSERT_EQ(dialog.analysedVariables.Count(), 1);
    // Once a variable is in the analysed list, its arrow points left to move it back. The
    // condition arrow, whose list is still empty, keeps pointing right.
    EXPECT_EQ(arrowText(dialog.analysedArrow), QString(u'\u2190')) << "the moved variable can go back";
    EXPECT_EQ(arrowText(dialog.conditionArrow), QString(u'\u2192'));
}

// The relationship dialog's variable lists show a short name of eight wide letters whole in every
// analysis and language: the window takes the width its lists ask where the screen has room.
TEST_F(WindowLook, TheRelationshipDialogsVariableListsShowWholeNames) {
    relations::RelationshipDialog& dialog = f.program->Window<relations::RelationshipDialog>();
    for (const bool english : {false, true}) {
        UseLanguage(english);
        // Every state of the relationship dialog is entered, so each analysis's panels are open
        // while the lists are measured.
        for (const auto& [state, enter] : StatesOf(*f.program, dialog)) {
            enter();
            SCOPED_TRACE(state.toStdString() + (english ? " english" : " magyar"));
            FormDialog window(dialog, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            for (const ui::ListBox* list : {&dialog.offeredVariables, &dialog.xVariables, &dialog.yVariables,
                                            &dialog.conditionVariable, &dialog.partialledVariables}) {
                auto* widget = static_cast<QListWidget*>(window.Renderer().WidgetOf(*list));
                if (!widget->isVisible()) continue;
                // Eight 'M' letters stand for a short name of wide letters. Each visible list's
                // viewport, not counting its frame and scroll bar, must be at least that wide.
                const int nameWidth = widget->fontMetrics().horizontalAdvance(QString(8, u'M'));
                EXPECT_GE(widget->viewport()->width(), nameWidth) << list->Name();
            }
        }
    }
}

// The comparison dialog shows the panels of each analysis, and its switch is orange when off and
// green when on.
TEST_F(WindowLook, TheComparisonDialogShowsThePanelsOfEachAnalysis) {
    comparisons::ComparisonDialog& dialog = f.program->Window<comparisons::ComparisonDialog>();
    // covariate, grouping, trimming, levels, distributions, common scale, trial factor, filter
    const std::vector<const ui::Control*> panels = {
        &dialog.covariate,          &dialog.groupingVariables, &dialog.trimPercent,     &dialog.measurementLevels,
        &dialog.distributionSwitch, &dialog.ordinalScale,      &dialog.trialFactorName, &dialog.significanceFilter};
    // One row per list entry, with codes 21 to 26, and one column per panel in the order of
    // panels. For example, row 1 (code 22) shows only the trimming and the common scale.
    const std::vector<std::vector<bool>> shownByCode = {{1, 1, 1, 1, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1, 0, 0},
                                                        {0, 1, 1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 1, 0},
                                                        {0, 1, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 0}};
    for (const bool english : {false, true}) {
        UseLanguage(english);
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(testing::Message() << "code " << 21 + index << (english ? " english" : " magyar"));
            dialog.analysis.Choose(index);
            FormDialog window(dialog, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            for (std::size_t k = 0; k < panels.size(); ++k) {
                QWidget* widget = window.Renderer().WidgetOf(*panels[k]);
                ASSERT_NE(widget, nullptr) << panels[k]->Name();
                // Each 0 or 1 converts to bool and is compared with the panel's visibility within
                // the window.
                EXPECT_EQ(widget->isVisibleTo(&window), shownByCode[static_cast<std::size_t>(index)][k])
                    << panels[k]->Name();
            }
        }
    }
    dialog.analysis.Choose(0);
    // The first pass expects the switch orange with the cut points hidden. The switch is then
    // fired, so the second pass expects it green with the cut points shown.
    for (const QColor& colour : {QColor(255, 128, 0), QColor(0, 255, 0)}) {
        FormDialog window(dialog, nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QWidget* toggle = window.Renderer().WidgetOf(dialog.distributionSwitch);
        EXPECT_EQ(toggle->palette().color(toggle->backgroundRole()), colour);
        const bool on = colour == QColor(0, 255, 0);
        EXPECT_EQ(window.Renderer().WidgetOf(dialog.cutPoints)->isVisibleTo(&window), on);
        ui::Fire(dialog.distributionSwitch.OnClick);
    }
}

// A file dialog shows the name, size, type and date columns of its file list whole, beside the
// folder list.
TEST_F(WindowLook, FileDialogsAreWideEnoughForTheirColumns) {
    QFileDialog dialog;
    // Qt's own dialog is used rather than the platform's, so its widgets can be found and
    // measured.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Opens the program's data folder with the program's file filters, so the copied survey file
    // is listed.
    const ui::FileDialogRequest request{"Open", f.ProgDir() / "dat", "", "Tesmora data file|*.kvd|All|*.*", ".kvd"};
    SetUpFileDialog(dialog, request, false);
    // Examined as not the program's own window, so the caption check for fields is skipped.
    Examine(dialog, "file-dialog", false);
    // "treeView" and "sidebar" are the object names of the file list and the places list inside
    // Qt's widget-based file dialog.
    auto* list = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible()) << "the detailed list";
    // Qt's file system model fills in a folder asynchronously, so the test waits until a row
    // appears before measuring the columns.
    ASSERT_TRUE(test::WaitUntil([list] { return list->model()->rowCount(list->rootIndex()) > 0; }))
        << "the folder's file is listed";
    const QHeaderView& header = *list->header();
    int columns = 0;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section)) continue;
        columns += header.sectionSize(section);
        const int contents = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(section);
        // Each visible column must be as wide as its widest cell and as its title. Together the
        // columns must fit the viewport, so no column is cut off at the right.
        EXPECT_GE(header.sectionSize(section), contents) << "column " << section;
        EXPECT_GE(header.sectionSize(section), header.sectionSizeHint(section)) << "title of column " << section;
    }
    EXPECT_LE(columns, list->viewport()->width());
    auto* places = dialog.findChild<QListView*>("sidebar");
    ASSERT_NE(places, nullptr);
    // The places list must show its widest entry whole.
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0)) << "the places at the left";
    EXPECT_TRUE(test::SaveScreenshot(dialog, QStringLiteral("file-dialog")));
}

// The "..." of the variable grid stands at the right end of the cell it edits, and the group-kind
// list covers its cell, wherever the cell is.
TEST_F(WindowLook, TheVariableGridsInCellControlsStandOnTheCellTheyEdit) {
    UseLanguage(true);
    app::MainWindow& main = f.Main();
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Page 1 of the main window's grid pages is selected inside RunEvent, the way a user's click
    // would run it.
    window.Renderer().RunEvent([&] { main.gridPages.SelectPage(1); });
    auto* view = qobject_cast<GridView*>(window.Renderer().WidgetOf(main.variableGrid));
    ASSERT_NE(view, nullptr);
    // Maps the grid's column and row through the view's model to a model index. Its rectangle is
    // then moved by the viewport's position into the coordinates of the view, where the in-cell
    // controls are placed.
    const auto cellRect = [view](int col, int row) {
        const QModelIndex index =
            view->model()->index(view->Model().ModelRow(row), view->Model().ModelColumn(col));
        return view->visualRect(index).translated(view->viewport()->pos());
    };
    // The viewport's position is taken off again, because the click goes to the viewport itself.
    const auto click = [view, &cellRect](int col, int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          cellRect(col, row).center() - view->viewport()->pos());
    };

    // Two different rows show that the button follows the clicked cell instead of staying at one
    // place.
    for (const int row : {1, 3}) {
        click(table::VarType, row);
        QWidget* button = window.Renderer().WidgetOf(main.cellDialogButton);
        ASSERT_TRUE(button->isVisible()) << "row " << row;
        const QRect cell = cellRect(table::VarType, row);
        EXPECT_EQ(button->geometry().right(), cell.right()) << "row " << row;
        EXPECT_EQ(button->geometry().top(), cell.top()) << "row " << row;
        // The button is narrower than the cell, so the cell's text beside it stays visible.
        EXPECT_LT(button->width(), cell.width()) << "the cell's text stays in sight";
    }
    EXPECT_TRUE(test::SaveScreenshot(window, QStringLiteral("TMainForm-cell-button-english")));

    // Clicking a group-kind cell hides the "..." button and shows the group-kind list instead. The
    // list must start at the cell's top-left corner and be exactly as wide as the cell.
    click(table::VarGroupKind, 2);
    QWidget* kinds = window.Renderer().WidgetOf(main.groupKindBox);
    ASSERT_TRUE(kinds->isVisible());
    EXPECT_FALSE(window.Renderer().WidgetOf(main.cellDialogButton)->isVisible());
    EXPECT_EQ(kinds->geometry().topLeft(), cellRect(table::VarGroupKind, 2).topLeft());
    EXPECT_EQ(kinds->width(), cellRect(table::VarGroupKind, 2).width());
}

}  // namespace
}  // namespace tesmora::qt
