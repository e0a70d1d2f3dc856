/*
 * Applies every kind of user action to every control of every window, with a data file open and
 * without one, and expects no exception. CancellingHost turns down every question and dialog, so a
 * handler that asks something goes on to its end at once. UserActions is a table of actions that
 * each probe a control's type and fire only the events that type has. The test puts the main
 * window last, shows each window again for each action, runs the action on every control, presses
 * Enter and Escape, and closes the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/ProgramFixture.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::run {
namespace {

// A user who cancels every question and every file dialog, so that whatever a control does runs
// to its end without a script.
class CancellingHost : public ui::HeadlessHost {
public:
    // A yes/no question is answered No whatever its risk. A question that also offers cancel is
    // cancelled.
    ui::Answer AskYesNo(const std::string&, ui::YesRisk) override { return ui::Answer::No; }
    ui::Answer AskYesNoCancel(const std::string&) override { return ui::Answer::Cancel; }
    // No text comes back, as when the input box is cancelled.
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> OpenFileDialog(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> SaveFileDialog(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> FolderDialog(const std::string&, const std::filesystem::path&) override {
        return std::nullopt;
    }
};

template <typename T>
T* As(ui::Control& control) {
    // Null when the control is not a T. Each cast in an action is tried on its own, so a control
    // matching several kinds gets each event.
    return dynamic_cast<T*>(&control);
}

// Each item of a list of items chosen in turn.
void EachItem(int count, const std::function<void(int)>& choose) {
    // A count of zero or less calls nothing.
    for (int i = 0; i < count; ++i) choose(i);
}

// One kind of thing a user does to a control, done as the front end passes it on: where the
// control has no handler for it, nothing happens.
struct UserAction {
    const char* Name;
    std::function<void(ui::Control&)> Do;
};

const std::vector<UserAction>& UserActions() {
    using ui::Fire;
    // Built once, on the first call, and shared by every window and both passes.
    static const std::vector<UserAction> actions = {
        {"focus enters and leaves",
         [](ui::Control& control) {
             Fire(control.OnEnter);
             Fire(control.OnExit);
         }},
        {"mouse press and release",
         [](ui::Control& control) {
             // Both buttons, each pressed then released, with no shift keys held.
             for (const ui::MouseButton button : {ui::MouseButton::Left, ui::MouseButton::Right}) {
                 Fire(control.OnMouseDown, button, ui::ShiftState{});
                 Fire(control.OnMouseUp, button, ui::ShiftState{});
             }
             if (auto* grid = As<ui::StringGrid>(control)) {
                 // A grid has its own mouse events that take a cell, here column 1, row 1.
                 Fire(grid->OnMouseDown, 1, 1);
                 Fire(grid->OnMouseUp, 1, 1);
             }
         }},
        {"right click",
         [](ui::Control& control) {
             Fire(control.OnRightClick);
             if (auto* list = As<ui::ListBox>(control)) {
                 // -1 stands for a click off any item, before each real item is clicked.
                 Fire(list->OnItemRightClick, -1);
                 EachItem(list->Count(), [list](int i) { Fire(list->OnItemRightClick, i); });
             }
         }},
        {"click",
         [](ui::Control& control) {
             if (auto* button = As<ui::Button>(control)) button->Click();
             if (auto* button = As<ui::SpeedButton>(control)) button->Click();
             if (auto* label = As<ui::Label>(control)) Fire(label->OnClick);
             if (auto* edit = As<ui::Edit>(control)) Fire(edit->OnClick);
             if (auto* box = As<ui::CheckBox>(control)) box->Click();
             if (auto* button = As<ui::RadioButton>(control)) button->Click();
             if (auto* item = As<ui::MenuItem>(control)) item->Click();
             if (auto* grid = As<ui::StringGrid>(control)) Fire(grid->OnClick);
             if (auto* list = As<ui::ListBox>(control)) {
                 // Items are selected one after another without clearing the earlier ones, and the
                 // click handler fires after each.
                 EachItem(list->Count(), [list](int i) {
                     list->SetSelected(i, true);
                     Fire(list->OnClick);
                 });
             }
         }},
        {"double click",
         [](ui::Control& control) {
             if (auto* memo = As<ui::Memo>(control)) Fire(memo->OnDblClick);
             if (auto* grid = As<ui::StringGrid>(control)) Fire(grid->OnDblClick);
             if (auto* list = As<ui::ListBox>(control)) {
                 // Fired once with whatever selection the earlier actions left, then again with
                 // item 0 selected if the list has one.
                 Fire(list->OnDblClick);
                 if (list->Count() > 0) list->SetSelected(0, true);
                 Fire(list->OnDblClick);
             }
         }},
        {"choose each item",
         [](ui::Control& control) {
             if (auto* group = As<ui::RadioGroup>(control))
                 EachItem(group->Count(), [group](int i) { group->SetItemIndex(i); });
             if (auto* combo = As<ui::ComboBox>(control)) EachItem(combo->Count(), [combo](int i) { combo->Choose(i); });
             if (auto* pages = As<ui::PageControl>(control))
                 EachItem(static_cast<int>(pages->Pages().size()), [pages](int i) { pages->SelectPage(i); });
             if (auto* menu = As<ui::PopupMenu>(control))
                 EachItem(static_cast<int>(menu->ListedItems.size()), [menu](int i) { menu->ChooseListedItem(i); });
             // Only lists that show check boxes get each item's check flipped.
             if (auto* list = As<ui::ListBox>(control); list != nullptr && list->CheckBoxes)
                 EachItem(list->Count(), [list](int i) { list->SetItemChecked(i, !list->ItemChecked(i)); });
         }},
        {"type",
         [](ui::Control& control) {
             // Read-only edits and drop-down-list combos, which take no typed text, are skipped;
             // the others get "1" appended.
             if (auto* edit = As<ui::Edit>(control); edit != nullptr && !edit->ReadOnly) edit->SetText(edit->Text + "1");
             if (auto* combo = As<ui::ComboBox>(control); combo != nullptr && !combo->DropDownList) {
                 combo->Text += "1";
                 Fire(combo->OnChange);
             }
             if (auto* memo = As<ui::Memo>(control)) {
                 memo->SelectAll();
                 // Selecting all and then nothing fires the memo's selection changes.
                 memo->Select(0, 0);
             }
             if (auto* grid = As<ui::StringGrid>(control)) {
                 // The key is passed as a variable, so a handler may change it. A typed digit
                 // comes first, then Enter.
                 char key = '1';
                 Fire(grid->OnKeyPress, key);
                 key = '\r';
                 Fire(grid->OnKeyPress, key);
                 Fire(grid->OnKeyDown, ui::KeyTab);
                 Fire(grid->OnKeyUp, ui::KeyDelete);
                 grid->SelectCell(1, 1);
             }
         }},
        {"timer", [](ui::Control& control) {
             // Only an enabled timer is ticked.
             if (auto* timer = As<ui::Timer>(control); timer != nullptr && timer->Enabled) timer->Tick();
         }},
        {"link", [](ui::Control& control) {
             // A link to an anchor within the page.
             if (auto* view = As<ui::HtmlView>(control)) Fire(view->OnLinkClicked, std::string("#top"));
         }},
    };
    return actions;
}

// Every kind of event on every control of every window, with the survey open and without data:
// none ends the program, whether the control has a handler for it or not.
TEST(WindowEvents, NoEventOnAnyControlOfAnyWindowThrows) {
    for (const bool withData : {true, false}) {
        // A fresh program for each pass, with the cancelling host answering every dialog.
        test::ProgramFixture f(ProgramDeclarations{}, true, std::make_unique<CancellingHost>());
        std::vector<std::string> args;
        if (withData) {
            // The survey fixture is copied into the program's dat folder and its path passed to
            // Start.
            const std::filesystem::path file = f.ProgDir() / "dat" / "survey.kvd";
            test::ProgramFixture::WriteFile(
                file, test::ProgramFixture::ReadFile(test::FixturePath("survey.kvd")));
            args.push_back(file.string());
        }
        ASSERT_TRUE(f.Start(args));
        // The main window last, as its commands may close the table the other windows work on.
        std::vector<ui::Form*> forms = f.program->Forms();
        // stable_partition moves only the main window to the end and keeps the other windows in
        // their order.
        std::stable_partition(forms.begin(), forms.end(), [&](ui::Form* form) { return form != &f.Main(); });
        for (ui::Form* form : forms) {
            for (const UserAction& action : UserActions()) {
                // The window is shown again before each action, because the previous action's
                // round closed it.
                f.host.Show(*form);
                test::ForEachControl(*form, [&](ui::Control& control) {
                    EXPECT_NO_THROW(action.Do(control))
                        << form->Name() << "." << control.Name() << ": " << action.Name << (withData ? "" : ", no data");
                });
                for (const ui::Key key : {ui::Key::Enter, ui::Key::Escape}) EXPECT_NO_THROW(ui::PressKey(*form, key));
                form->Close();
            }
        }
    }
}

}  // namespace
}  // namespace tesmora::run
