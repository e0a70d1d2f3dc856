/*
 * Exercises FormRenderer, which builds Qt widgets for the controls of a ui::Form model and keeps
 * both sides in step. Input on a widget goes through the model's own methods and fires the model's
 * handlers, while changes the program makes to the model reach the widgets on Refresh or RunEvent.
 * Each test acts on widgets with QTest clicks, keys or sent events, then reads model fields,
 * handler counters and widget state. Smaller forms cover hints, pop-up menus, pictures, group
 * exits and a dialog without a close box, and PlacedFrame's placement is checked case by case.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "qt/FormDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/GridView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/TestSupport.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::qt {
namespace {

using test::TypeText;
using test::WaitUntil;

// One control of every kind, with handlers that change other controls.
class SampleForm : public ui::Form {
public:
    // The handlers reach other controls, so a test sees input on one widget show up on another: a
    // click on CheckBox1 disables Edit1 and turns Label1 red, and a choice in ComboBox1 writes
    // RichEdit1. The counters record each call, so a test can tell how often a widget event
    // reached the model.
    SampleForm() : Form("TSampleForm") {
        Caption = "Minta";
        Label1.Caption = "&Name:";
        Edit1.OnChange = [this] { ++editChanges; };
        Edit1.OnExit = [this] { ++editExits; };
        Memo1.OnChange = [this] { ++memoChanges; };
        CheckBox1.Caption = "&Weighted";
        CheckBox1.OnClick = [this] {
            Edit1.Enabled = !CheckBox1.Checked;
            Label1.FontColor = ui::clRed;
        };
        RadioButton1.Caption = "Rows";
        RadioButton2.Caption = "Columns";
        RadioButton1.Checked = true;
        RadioGroup1.Caption = "Scale";
        RadioGroup1.Items = {"interval", "ordinal", "nominal"};
        RadioGroup1.ItemIndex = 0;
        ListBox1.MultiSelect = true;
        ListBox1.Items = {"age", "height", "weight"};
        // SelCount() is read at click time, so after a click on age and a Control-click on weight
        // the caption reads "2 selected".
        ListBox1.OnClick = [this] { StaticText1.Caption = std::to_string(ListBox1.SelCount()) + " selected"; };
        ComboBox1.Items = {"mean", "median"};
        ComboBox1.ItemIndex = 0;
        ComboBox1.Text = "mean";
        ComboBox1.OnChange = [this] { RichEdit1.SetText("chosen: " + ComboBox1.Text); };
        TabSheet1.Caption = "&Data";
        TabSheet2.Caption = "&Options";
        TabSheet3.Caption = "Hidden";
        // The hidden sheet still takes index 2 in the QTabWidget, with its tab not visible.
        TabSheet3.TabVisible = false;
        PageControl1.OnChange = [this] { ++pageChanges; };
        StringGrid1.SetSize(3, 4);
        SpeedButton1.Caption = "&Select";
        SpeedButton2.Caption = "&Edit";
        // A shared GroupIndex makes the two speed buttons exclusive: with SpeedButton2 down, a
        // click on SpeedButton1 puts it down and releases SpeedButton2, both in the model and in
        // the QToolButton.
        SpeedButton1.GroupIndex = SpeedButton2.GroupIndex = 1;
        SpeedButton2.Down = true;
        Button1.Caption = "&Count";
        // One click changes four other controls and starts Timer1, so the click test checks that a
        // handler's changes reach the widgets without any Refresh call.
        Button1.OnClick = [this] {
            ++clicks;
            Label1.Caption = "Clicks: " + std::to_string(clicks);
            Edit1.Text = "clicked";
            StatusBar1.SimpleText = "counted";
            Timer1.Enabled = true;
        };
        Button1.OnRightClick = [this] { ++rightClicks; };
        BitBtn1.Caption = "OK";
        BitBtn1.ModalResultValue = ui::ModalResult::Ok;
        File1.Caption = "&File";
        Exit1.Caption = "E&xit";
        Copy1.Caption = "Copy";
        // With a 5 ms interval and the handler disabling the timer on its first tick, ticks stays
        // at 1 however long the test waits afterwards.
        Timer1.Interval = 5;
        Timer1.OnTimer = [this] {
            ++ticks;
            Timer1.Enabled = false;
        };
    }

    // Members are built in declaration order, so each control's parent is declared above it, for
    // example GroupBox1 before RadioButton1 and PageControl1 before its sheets.
    ui::Label Label1{*this, "Label1"};
    ui::Edit Edit1{*this, "Edit1"};
    ui::Memo Memo1{*this, "Memo1"};
    ui::RichEdit RichEdit1{*this, "RichEdit1"};
    ui::CheckBox CheckBox1{*this, "CheckBox1"};
    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    // Both radio buttons sit in GroupBox1, so checking one unchecks the other on screen and in the
    // model.
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};
    ui::RadioGroup RadioGroup1{*this, "RadioGroup1"};
    ui::ListBox ListBox1{*this, "ListBox1"};
    ui::ComboBox ComboBox1{*this, "ComboBox1"};
    ui::PageControl PageControl1{*this, "PageControl1"};
    ui::TabSheet TabSheet1{PageControl1, "TabSheet1"};
    ui::StringGrid StringGrid1{TabSheet1, "StringGrid1"};
    ui::TabSheet TabSheet2{PageControl1, "TabSheet2"};
    ui::StaticText StaticText1{TabSheet2, "StaticText1"};
    ui::TabSheet TabSheet3{PageControl1, "TabSheet3"};
    ui::Panel Panel1{*this, "Panel1"};
    ui::SpeedButton SpeedButton1{Panel1, "SpeedButton1"};
    ui::SpeedButton SpeedButton2{Panel1, "SpeedButton2"};
    ui::Button Button1{*this, "Button1"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};
    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem File1{MainMenu1, "File1"};
    ui::MenuItem Exit1{File1, "Exit1"};
    ui::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    ui::MenuItem Copy1{PopupMenu1, "Copy1"};
    ui::Timer Timer1{*this, "Timer1"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    int clicks = 0, rightClicks = 0, editChanges = 0, editExits = 0, memoChanges = 0, pageChanges = 0, ticks = 0;
};

// Shows and activates the surface before each test so that focus changes and key clicks reach the
// widgets. The renderer is declared after form and surface, so it is built once both exist and
// destroyed before them.
class FormRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.resize(640, 900);
        surface.show();
        surface.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&surface));
    }
    template <typename W>
    W* Widget(const ui::Control& control) {
        // qobject_cast returns nullptr when the rendered widget is not a W, so a wrong kind shows
        // up as a null pointer rather than a bad cast.
        return qobject_cast<W*>(renderer.WidgetOf(control));
    }
    // Clicks a check box or radio button on its indicator, which lies at its left.
    static void ClickIndicator(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    SampleForm form;
    QWidget surface;
    FormRenderer renderer{form, surface};
};

TEST_F(FormRendererTest, RendersEveryKindAsItsQtWidget) {
    const std::vector<std::pair<const ui::Control*, const char*>> expected = {
        {&form.Label1, "QLabel"},
        {&form.Edit1, "QLineEdit"},
        {&form.Memo1, "QPlainTextEdit"},
        {&form.RichEdit1, "QPlainTextEdit"},
        {&form.CheckBox1, "QCheckBox"},
        {&form.GroupBox1, "QGroupBox"},
        {&form.RadioButton1, "QRadioButton"},
        {&form.RadioGroup1, "QGroupBox"},
        {&form.ListBox1, "QListWidget"},
        {&form.ComboBox1, "QComboBox"},
        {&form.PageControl1, "QTabWidget"},
        {&form.StringGrid1, "tesmora::qt::GridView"},
        {&form.StaticText1, "QLabel"},
        {&form.Panel1, "QFrame"},
        {&form.SpeedButton1, "QToolButton"},
        {&form.Button1, "QPushButton"},
        {&form.BitBtn1, "QPushButton"},
        {&form.MainMenu1, "QMenuBar"},
        {&form.StatusBar1, "QStatusBar"},
    };
    // A control with no widget is reported and skipped, so one missing widget does not stop the
    // class checks for the rest.
    for (const auto& [control, className] : expected) {
        QWidget* widget = renderer.WidgetOf(*control);
        if (widget == nullptr) {
            ADD_FAILURE() << "expected widget != nullptr" << "; " << control->Name();
            continue;
        }
        EXPECT_STREQ(widget->metaObject()->className(), className) << control->Name();
    }
    EXPECT_EQ(surface.windowTitle(), "Minta");
    // The & of an accelerator is dropped from a label's text but kept in a button's, where Qt
    // itself treats it as the mnemonic mark.
    EXPECT_EQ(Widget<QLabel>(form.Label1)->text(), "Name:");
    EXPECT_EQ(Widget<QPushButton>(form.Button1)->text(), "&Count");
    EXPECT_EQ(Widget<QGroupBox>(form.RadioGroup1)->findChildren<QRadioButton*>().size(), 3);
    EXPECT_TRUE(Widget<QRadioButton>(form.RadioButton1)->isChecked());
    EXPECT_TRUE(Widget<QToolButton>(form.SpeedButton2)->isChecked());
    auto* tabs = Widget<QTabWidget>(form.PageControl1);
    EXPECT_EQ(tabs->tabText(1), "&Options");
    EXPECT_FALSE(tabs->isTabVisible(2));
    // The pop-up menu has a QMenu but no widget on the window. A main-menu item is reached as a
    // QAction whose submenu holds its children.
    ASSERT_NE(renderer.MenuOf(form.PopupMenu1), nullptr);
    EXPECT_EQ(renderer.MenuOf(form.PopupMenu1)->actions().at(0)->text(), "Copy");
    EXPECT_EQ(renderer.ActionOf(form.File1)->menu()->actions().at(0)->text(), "E&xit");
    // The components themselves take no place on the window.
    EXPECT_EQ(renderer.WidgetOf(form.Timer1), nullptr);
    EXPECT_EQ(renderer.WidgetOf(form.PopupMenu1), nullptr);
}

TEST_F(FormRendererTest, LabelsShowTextsThatLookLikeMarkupAsTheyAre) {
    form.Label1.Caption = "<b>age</b>";
    form.StaticText1.Caption = "<i>height</i>";
    form.Panel1.Caption = "<u>weight</u>";
    form.StatusBar1.SimpleText = "<s>done</s>";
    renderer.Refresh();
    // Label1, StaticText1, Panel1 and StatusBar1 each show their text in a QLabel, and these four
    // are the labels whose text starts with '<'. Each must be plain text, so the tags appear
    // literally.
    const QList<QLabel*> labels = surface.findChildren<QLabel*>();
    int shown = 0;
    for (QLabel* label : labels) {
        if (!label->text().startsWith('<')) continue;
        ++shown;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_EQ(shown, 4);
}

TEST_F(FormRendererTest, ClickingAButtonRunsItsHandlerAndTheFormFollowsTheModel) {
    QTest::mouseClick(Widget<QPushButton>(form.Button1), Qt::LeftButton);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(Widget<QLabel>(form.Label1)->text(), "Clicks: 1");
    EXPECT_EQ(Widget<QLineEdit>(form.Edit1)->text(), "clicked");
    EXPECT_EQ(Widget<QStatusBar>(form.StatusBar1)->findChild<QLabel*>()->text(), "counted");
    // The handler started the timer; its own handler stops it after one tick.
    EXPECT_TRUE(WaitUntil([&] { return form.ticks == 1; }));
    QTest::qWait(30);
    EXPECT_EQ(form.ticks, 1);

    // The right click is sent as a Mouse context-menu event, which the rendered button passes to
    // OnRightClick.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(3, 3));
    QCoreApplication::sendEvent(renderer.WidgetOf(form.Button1), &rightClick);
    EXPECT_EQ(form.rightClicks, 1);

    // A disabled button no longer reaches its handler.
    form.Button1.Enabled = false;
    // The Refresh carries Enabled = false to the widget, so the click after it must leave clicks
    // at 1.
    renderer.Refresh();
    QTest::mouseClick(Widget<QPushButton>(form.Button1), Qt::LeftButton);
    EXPECT_EQ(form.clicks, 1);
}

TEST_F(FormRendererTest, TypingWritesTheModelTextAndFiresOnChange) {
    auto* edit = Widget<QLineEdit>(form.Edit1);
    edit->setFocus();
    // Each of the five typed characters, the space included, fires OnChange once, giving 5;
    // Edit1.Text holds the typed text as UTF-8.
    TypeText(edit, QStringLiteral("Kő őű"));
    EXPECT_EQ(form.Edit1.Text, "Kő őű");
    EXPECT_EQ(form.editChanges, 5);

    // A line break typed at the end of a memo stays on screen although the model keeps no empty last line.
    auto* memo = Widget<QPlainTextEdit>(form.Memo1);
    // Focus leaving Edit1 for the memo fires Edit1's OnExit once.
    memo->setFocus();
    EXPECT_EQ(form.editExits, 1);
    TypeText(memo, QStringLiteral("ár"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "ár\n");
    TypeText(memo, QStringLiteral("vő"));
    EXPECT_EQ(form.Memo1.Lines, (std::vector<std::string>{"ár", "vő"}));
    // Five changes: the two letters of "ár", the Return and the two letters of "vő" each fire
    // OnChange once.
    EXPECT_EQ(form.memoChanges, 5);
}

TEST_F(FormRendererTest, ChoicesGoThroughTheModelsOwnMethods) {
    auto* combo = Widget<QComboBox>(form.ComboBox1);
    combo->setFocus();
    // Down in a closed combo box moves from item 0 to item 1, so ItemIndex and Text follow, and
    // OnChange writes RichEdit1.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form.ComboBox1.ItemIndex, 1);
    EXPECT_EQ(form.ComboBox1.Text, "median");
    EXPECT_EQ(Widget<QPlainTextEdit>(form.RichEdit1)->toPlainText(), "chosen: median");

    // The check box handler runs on the click: Edit1's widget is disabled, and Label1's WindowText
    // palette colour becomes clRed as ToQColor maps it.
    ClickIndicator(Widget<QCheckBox>(form.CheckBox1));
    EXPECT_TRUE(form.CheckBox1.Checked);
    EXPECT_FALSE(Widget<QLineEdit>(form.Edit1)->isEnabled());
    EXPECT_EQ(Widget<QLabel>(form.Label1)->palette().color(QPalette::WindowText), ToQColor(ui::clRed));

    ClickIndicator(Widget<QRadioButton>(form.RadioButton2));
    EXPECT_TRUE(form.RadioButton2.Checked);
    EXPECT_FALSE(form.RadioButton1.Checked);
    EXPECT_FALSE(Widget<QRadioButton>(form.RadioButton1)->isChecked());
    // Clicking the checked one again leaves it checked, as the model says.
    ClickIndicator(Widget<QRadioButton>(form.RadioButton2));
    EXPECT_TRUE(Widget<QRadioButton>(form.RadioButton2)->isChecked());

    const auto groupButtons = Widget<QGroupBox>(form.RadioGroup1)->findChildren<QRadioButton*>();
    // The radio group's third button sets ItemIndex to 2 and unchecks the first button, which
    // ItemIndex 0 had checked.
    ClickIndicator(groupButtons.at(2));
    EXPECT_EQ(form.RadioGroup1.ItemIndex, 2);
    EXPECT_FALSE(groupButtons.at(0)->isChecked());

    QTest::mouseClick(Widget<QToolButton>(form.SpeedButton1), Qt::LeftButton);
    EXPECT_TRUE(form.SpeedButton1.Down);
    EXPECT_FALSE(form.SpeedButton2.Down);
    EXPECT_FALSE(Widget<QToolButton>(form.SpeedButton2)->isChecked());
}

TEST_F(FormRendererTest, TabsAndListSelectionsReachTheModel) {
    auto* tabs = Widget<QTabWidget>(form.PageControl1);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(form.PageControl1.ActivePageIndex, 1);
    EXPECT_EQ(form.pageChanges, 1);

    auto* list = Widget<QListWidget>(form.ListBox1);
    // A plain click on item 0 and then a Control-click on item 2 leave both selected. ItemIndex
    // follows the last click, and OnClick writes the count.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(form.ListBox1.SelectedItems(), (std::vector<std::string>{"age", "weight"}));
    EXPECT_EQ(form.ListBox1.ItemIndex, 2);
    EXPECT_EQ(Widget<QLabel>(form.StaticText1)->text(), "2 selected");

    // The program changes the list; the widget follows without firing the list's events.
    form.ListBox1.Delete(0);
    form.ListBox1.Add("bmi");
    form.PageControl1.ActivePageIndex = 0;
    renderer.Refresh();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "bmi");
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(form.pageChanges, 1);
}

TEST_F(FormRendererTest, ARightClickOnAListNamesTheItemUnderTheMouse) {
    std::vector<int> clicked;
    form.ListBox1.OnItemRightClick = [&](int item) { clicked.push_back(item); };
    auto* list = Widget<QListWidget>(form.ListBox1);
    // The second point lies near the bottom left of the viewport, below the three items, so the
    // handler gets -1 for it and 1 for the first point.
    for (const QPoint at : {list->visualItemRect(list->item(1)).center(), QPoint(2, list->viewport()->height() - 2)}) {
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &rightClick);
    }
    EXPECT_EQ(clicked, (std::vector<int>{1, -1}));
}

TEST_F(FormRendererTest, AMemosSelectionIsTheSameInTheModelAndOnScreen) {
    int moves = 0;
    form.Memo1.OnSelectionChange = [&] { ++moves; };
    form.Memo1.SetText("Kő\nőszi ár");
    renderer.Refresh();
    auto* memo = Widget<QPlainTextEdit>(form.Memo1);

    // The program selects "őszi": bytes 4 to 8 of the UTF-8 text, characters 3 to 6 on screen.
    form.Memo1.Select(4, 5);
    renderer.Refresh();
    EXPECT_EQ(memo->textCursor().selectedText(), "őszi");

    // The user selects "ár" backwards with the keyboard.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(form.Memo1.SelText(), "ár");
    // SelStart is the byte offset where "ár" begins: "Kő\nőszi " is 1+2+1+2+3+1 = 10 bytes. The
    // selection was made backwards, yet SelStart gives its lower end.
    EXPECT_EQ(form.Memo1.SelStart, 10u);
    const int movesBefore = moves;

    // Typing over the selection keeps text and caret where the user put them.
    TypeText(memo, QStringLiteral("ősz"));
    EXPECT_EQ(form.Memo1.Lines, (std::vector<std::string>{"Kő", "őszi ősz"}));
    EXPECT_EQ(memo->toPlainText(), "Kő\nőszi ősz");
    // SelStart counts UTF-8 bytes and the cursor position counts characters, so each is compared
    // with the length of its own text.
    EXPECT_EQ(form.Memo1.SelStart, form.Memo1.Text().size());
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
    EXPECT_GT(moves, movesBefore);

    // A line break typed at the end starts a line the model does not keep: the caret on it is at
    // the end of the model's text, and the program's refresh leaves it there.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(form.Memo1.Lines, (std::vector<std::string>{"Kő", "őszi ősz"}));
    EXPECT_EQ(form.Memo1.SelStart, form.Memo1.Text().size());
    // The Refresh leaves the trailing line break on screen, with the caret after it at the
    // widget's last position.
    renderer.Refresh();
    EXPECT_EQ(memo->toPlainText(), "Kő\nőszi ősz\n");
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
}

// A long text reaches the widget a part at a time: the widget shows every line as the model holds
// it, the caret at the start, with nothing to undo.
TEST_F(FormRendererTest, AMemosLongTextIsShownWholeWithNothingToUndo) {
    // Five lines of 300000 copies each, the third one empty. Since ő and ű take two bytes each,
    // the line contents come to 1.8 million bytes.
    std::vector<std::string> lines;
    for (const char* letter : {"a", "ő", "", "b", "ű"}) {
        std::string line;
        for (int i = 0; i < 300000; ++i) line += letter;
        lines.push_back(line);
    }
    form.Memo1.SetLines(io::TextLines(lines));
    renderer.Refresh();
    auto* memo = Widget<QPlainTextEdit>(form.Memo1);
    EXPECT_EQ(memo->document()->blockCount(), 5);
    // The texts are compared inside EXPECT_TRUE, so a failure does not print both very long
    // strings.
    EXPECT_TRUE(memo->toPlainText() == ToQString(form.Memo1.Text()));
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_FALSE(memo->document()->isUndoAvailable());
    EXPECT_FALSE(memo->document()->isModified());
}

TEST_F(FormRendererTest, AControlsContextMenuOpensOnARightClickAndTheFormGivesTheFocus) {
    // Setting ContextMenu is enough for a right click on the memo's viewport to pop up
    // PopupMenu1's QMenu.
    form.Memo1.ContextMenu = &form.PopupMenu1;
    auto* memo = Widget<QPlainTextEdit>(form.Memo1);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), memo->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(memo->viewport(), &rightClick);
    QMenu* menu = renderer.MenuOf(form.PopupMenu1);
    EXPECT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
    menu->close();

    // The Refresh acts on FocusRequest: focus goes to Edit1's widget and the request is cleared to
    // nullptr.
    form.FocusRequest = &form.Edit1;
    renderer.Refresh();
    EXPECT_TRUE(WaitUntil([&] { return Widget<QLineEdit>(form.Edit1)->hasFocus(); }));
    EXPECT_EQ(form.FocusRequest, nullptr);
}

}  // namespace
}  // namespace tesmora::qt

namespace tesmora::qt {
namespace {

// The events the model learnt from the desktop: hints of list items, a control's balloon, menus
// popped up by a handler or by a right click, menu items made at run time, clicks into a field and
// pictures from files.
class HintsAndMenusForm : public ui::Form {
public:
    // Sets up a hint for list item 0 only, a field whose click asks for the labels menu through
    // PopupRequest, and a grid that uses the same menu as its context menu.
    HintsAndMenusForm() : Form("THintsForm") {
        Caption = "Hints";
        names.Items = {"age", "height"};
        // An empty string counts as no hint, so resting on item 1 shows no tooltip.
        names.ItemHint = [this](int item) { return item == 0 ? names.Items[0] + " in years" : std::string(); };
        field.OnClick = [this] {
            ++fieldClicks;
            PopupRequest = &labels;
        };
        labels.ListedItems = {"1=male;", "2=female;"};
        // The index is cast to size_t to index ListedItems, so triggering the second action gives
        // "2=female;".
        labels.OnListedItemClick = [this](int index) { chosen = labels.ListedItems[static_cast<std::size_t>(index)]; };
        grid.SetSize(3, 3);
        grid.ContextMenu = &labels;
        Layout = ui::Column{names, field, grid, picture};
    }
    ui::ListBox names{*this, "ListBox1"};
    ui::Edit field{*this, "Edit1"};
    ui::StringGrid grid{*this, "StringGrid1"};
    ui::Image picture{*this, "Image1"};
    ui::PopupMenu labels{*this, "PopupMenu1"};
    int fieldClicks = 0;
    std::string chosen;
};

TEST(FormRendererEvents, ListItemHintsBalloonsPopUpMenusFieldClicksAndPictures) {
    HintsAndMenusForm form;
    QWidget surface;
    FormRenderer renderer(form, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

    auto* list = static_cast<QListWidget*>(renderer.WidgetOf(form.names));
    // restOn sends the ToolTip help event that Qt raises when the mouse rests, at the centre of
    // the given row.
    const auto restOn = [list](int row) {
        const QPoint point = list->visualItemRect(list->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, point, list->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(list->viewport(), &help);
    };
    restOn(0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "age in years");
    restOn(1);
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); })) << "an item without a hint shows none";

    // RunEvent runs the model change, after which the balloon is shown with the request's text and
    // BalloonRequest.At is reset to nullptr.
    renderer.RunEvent([&] { form.BalloonRequest = {&form.field, "The long hint"}; });
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "The long hint");
    EXPECT_EQ(form.BalloonRequest.At, nullptr);

    QMenu* menu = renderer.MenuOf(form.labels);
    ASSERT_NE(menu, nullptr);
    // The click runs field's OnClick, whose PopupRequest makes the renderer pop up the labels
    // menu.
    QTest::mouseClick(renderer.WidgetOf(form.field), Qt::LeftButton);
    EXPECT_EQ(form.fieldClicks, 1);
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); })) << "the handler's menu pops up";
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(form.chosen, "2=female;");
    menu->hide();

    renderer.RunEvent([&] { form.labels.ListedItems = {"0_5=low;"}; });
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "0_5=low;");
    auto* grid = static_cast<GridView*>(renderer.WidgetOf(form.grid));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), grid->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(grid->viewport(), &rightClick);
    EXPECT_TRUE(WaitUntil([menu] { return menu->isVisible(); })) << "the grid's own pop-up menu";
    menu->hide();

    test::TempDir folder;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A 4 by 3 picture is written to a temporary folder, so the label's pixmap size shows that the
    // file was loaded.
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "eredeti.bmp").string())));
    auto* picture = static_cast<QLabel*>(renderer.WidgetOf(form.picture));
    renderer.RunEvent([&] { form.picture.Picture = folder / "eredeti.bmp"; });
    EXPECT_EQ(picture->pixmap().size(), QSize(4, 3));
    renderer.RunEvent([&] { form.picture.Picture = folder / "missing.bmp"; });
    EXPECT_TRUE(picture->pixmap().isNull()) << "a missing picture shows nothing";
}

// A group whose leaving counts, and a window left by its button only.
class GroupExitForm : public ui::Form {
public:
    // CloseBox = false drops the window's close button. Layout draws drawnBelow outside box's
    // group, although box is its parent.
    GroupExitForm() : Form("TGroupExitForm") {
        Caption = "Group";
        CloseBox = false;
        box.Caption = "Output";
        box.OnExit = [this] { ++boxExits; };
        leave.Caption = "Leave";
        leave.ModalResultValue = ui::ModalResult::Ok;
        Layout = ui::Column{ui::Group{box, ui::Column{first, ui::Group{inner, second}}}, drawnBelow, outside, leave};
    }
    ui::GroupBox box{*this, "GroupBox1"};
    ui::Edit first{box, "Edit1"};
    ui::Panel inner{box, "Panel1"};
    ui::Edit second{inner, "Edit2"};
    ui::Edit drawnBelow{box, "Edit4"};  // the group's, drawn outside its box
    ui::Edit outside{*this, "Edit3"};
    ui::Button leave{*this, "Button1"};
    int boxExits = 0;
};

// Each focus move uses TabFocusReason and then processes events, so the focus change reaches the
// model before the next count is checked.
TEST(FormRendererEvents, AGroupIsLeftWhenTheFocusMovesOutOfIt) {
    GroupExitForm form;
    QWidget surface;
    FormRenderer renderer(form, surface);
    surface.show();
    surface.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&surface));
    const auto focus = [&](const ui::Control& control) {
        renderer.WidgetOf(control)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    focus(form.first);
    focus(form.second);
    EXPECT_EQ(form.boxExits, 0) << "a move inside the group, into a panel of it";
    focus(form.first);
    focus(form.drawnBelow);
    EXPECT_EQ(form.boxExits, 0) << "a control of the group drawn below its box";
    // Moving from drawnBelow to outside is the first move out of the group, raising boxExits to 1.
    focus(form.outside);
    EXPECT_EQ(form.boxExits, 1);
    focus(form.second);
    focus(form.outside);
    EXPECT_EQ(form.boxExits, 2) << "from the panel inside the group";
}

TEST(FormDialogWindow, AWindowWithoutACloseBoxIsLeftByItsButtonsOnly) {
    GroupExitForm form;
    // With no parent given, the dialog is a window of its own; its flags lack the close button
    // hint while the form's CloseBox is false.
    FormDialog dialog(form, nullptr);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // reject(), close() and Escape are all refused here. close() returns false because the close
    // was not accepted.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "the close button's and Escape's way out";
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The Leave button's ModalResultValue of Ok closes the dialog and sets form.Result.
    QTest::mouseClick(dialog.Renderer().WidgetOf(form.leave), Qt::LeftButton);
    EXPECT_TRUE(test::WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(form.Result, ui::ModalResult::Ok);
}

TEST(WindowPlacement, AWindowOpensCentredOnItsOpenerWhereItFitsAndWhollyOnTheScreenOtherwise) {
    // The screen is the area that every placed frame must lie wholly inside, with its size kept.
    const QRect screen(0, 0, 1366, 738);
    struct Case {
        const char* What;
        QSize Frame;
        QRect Around;
        bool AtTop;
        QPoint TopLeft;
    };
    // Centring 400×300 on the opener's centre as QRect gives it, (682, 368) with its inclusive
    // right edge 1365, yields (482, 218). Centring 600×300 on (1282, 349) gives a left edge of 982
    // and a right edge of 1582, past 1366, so the left edge becomes 1366-600 = 766. With AtTop the
    // top is 0 whatever the opener.
    for (const Case& c : {
             Case{"centred on a large opener", {400, 300}, {0, 0, 1366, 738}, false, {482, 218}},
             Case{"a tall window over an opener near the top", {500, 736}, {100, 0, 300, 200}, false, {0, 0}},
             Case{"a tall window over an opener near the bottom", {500, 700}, {800, 600, 400, 138}, false, {749, 38}},
             Case{"pushed in at the right edge", {600, 300}, {1200, 300, 166, 100}, false, {766, 199}},
             Case{"at the top of the screen", {400, 600}, {0, 400, 1366, 338}, true, {482, 0}},
         }) {
        const QRect placed = PlacedFrame(c.Frame, c.Around, screen, c.AtTop);
        EXPECT_EQ(placed.topLeft(), c.TopLeft) << c.What;
        EXPECT_EQ(placed.size(), c.Frame) << c.What;
        EXPECT_TRUE(screen.contains(placed)) << c.What;
    }
}

}  // namespace
}  // namespace tesmora::qt
