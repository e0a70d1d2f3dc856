#pragma once
// The program's windows, each declared once: its class, its designed name and what the program-wide
// routines do with it (the language walk, the hint-edit switches, the Reset of the analysis dialogs,
// the re-activation after a language switch, the lists translated in code, the status bar of its
// runs). Program creates the windows in declaration order; everything else reads the declarations.
//
// A window is one entry of ProgramWindows.cpp (there DescriptivesDialog is descriptives::DescriptivesDialog):
//
//     Declare<DescriptivesDialog>("TKijelolForm")         // its class and designed name
//         .Language(21)                                   // the 21st window of the language walk
//         .RightClickHints(&DescriptivesDialog::hintEditSwitch)
//         .Reset(&DescriptivesDialog::resetButton, &DescriptivesDialog::selection, ResetGroup::Statistical)
//         .ReactivatedWhenVisible()
//         .TranslatedList(&DescriptivesDialog::englishAnalyses, &DescriptivesDialog::hungarianAnalyses,
//                         &DescriptivesDialog::analysis)
//         .StatusBar(&DescriptivesDialog::statusBar),    // where its runs show their progress
//
// The windows are then reached as program.Window<DescriptivesDialog>(). Controls are named by
// member pointers, so a declaration that names a control the class lacks does not build; the
// designed name must be the window's name string, or the program does not start.

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

// When ResetAnalysisDialogs presses a window's Reset button: with the statistical dialogs, which
// ResetStatisticalDialogs also presses alone, or after them.
enum class ResetGroup { Statistical, Other };
// Whether the hint-edit hot key shows and hides the window's "Hint edit" switch.
enum class HintEditToggle { Toggled, NotToggled };

struct WindowDeclaration {
    std::type_index Type{typeid(void)};
    std::string_view Name;  // the designed name, which is also the window's name string
    std::function<std::unique_ptr<ui::Form>(Program&)> Create;

    int LanguagePlace = 0;  // its place in the language walk; 0: the walk leaves it alone
    HintEditToggle HintEdit = HintEditToggle::Toggled;
    // Right clicks on its controls show their hints; the switch (may be none) opens the hint editor.
    bool RightClickHints = false;
    std::function<ui::SpeedButton*(ui::Form&)> HintEditSwitch;
    // Its Reset button, pressed when the set of variables changes; empty for windows without one.
    // A window shown at that moment, the dialog in use, keeps what the user has chosen in it.
    std::function<void(ui::Form&)> PressReset;
    ResetGroup Reset = ResetGroup::Other;
    bool ReactivatedWhenVisible = false;
    // Lists whose items come from a hidden list of each language, copied at every language switch;
    // the R dialog's are copied after the re-activation of the dialogs, the others before the walk.
    std::vector<std::function<void(ui::Form&, bool english)>> TranslatedLists;
    bool ListsTranslatedLast = false;
    std::function<ui::StatusBar*(ui::Form&)> StatusBar;
};

// Builds the declaration of window class T (see the top of this file).
template <typename T>
class Declare {
public:
    explicit Declare(std::string_view name) {
        static_assert(std::is_base_of_v<ui::Form, T>);
        declaration_.Type = typeid(T);
        declaration_.Name = name;
        declaration_.Create = [](Program& program) -> std::unique_ptr<ui::Form> {
            if constexpr (std::is_constructible_v<T, Program&>)
                return std::make_unique<T>(program);
            else
                return std::make_unique<T>();
        };
    }

    Declare& Language(int place, HintEditToggle hintEdit = HintEditToggle::Toggled) {
        declaration_.LanguagePlace = place;
        declaration_.HintEdit = hintEdit;
        return *this;
    }
    Declare& RightClickHints() {
        declaration_.RightClickHints = true;
        return *this;
    }
    Declare& RightClickHints(ui::SpeedButton T::*hintEditSwitch) {
        declaration_.RightClickHints = true;
        declaration_.HintEditSwitch = [hintEditSwitch](ui::Form& form) { return &(Of(form).*hintEditSwitch); };
        return *this;
    }
    template <typename Button>
    Declare& Reset(Button T::*button, VariableSelection T::*selection, ResetGroup group) {
        static_assert(std::is_base_of_v<ui::Button, Button>);
        declaration_.PressReset = [button, selection](ui::Form& form) {
            T& window = Of(form);
            const auto press = [&window, button] { ui::Fire((window.*button).OnClick); };
            if (form.Visible)
                (window.*selection).KeepingChoice(press);
            else
                press();
        };
        declaration_.Reset = group;
        return *this;
    }
    Declare& ReactivatedWhenVisible() {
        declaration_.ReactivatedWhenVisible = true;
        return *this;
    }
    // The targets take the items of `english` or `hungarian` by the language and keep their
    // selected index; without a Hungarian list they keep their items in Hungarian.
    template <typename... Targets>
    Declare& TranslatedList(ui::ListBox T::*english, ui::ListBox T::*hungarian, Targets T::*... targets) {
        declaration_.TranslatedLists.push_back([=](ui::Form& form, bool inEnglish) {
            T& window = Of(form);
            ui::ListBox T::*source = inEnglish ? english : hungarian;
            if (source != nullptr) (CopyItems(window.*source, window.*targets), ...);
        });
        return *this;
    }
    Declare& ListsTranslatedLast() {
        declaration_.ListsTranslatedLast = true;
        return *this;
    }
    Declare& StatusBar(ui::StatusBar T::*bar) {
        declaration_.StatusBar = [bar](ui::Form& form) { return &(Of(form).*bar); };
        return *this;
    }

    operator WindowDeclaration() const { return declaration_; }

private:
    static T& Of(ui::Form& form) { return static_cast<T&>(form); }
    // The target takes the source's items and keeps its selected index while it is in range.
    static void CopyItems(const ui::ListBox& source, ui::ListBox& target) {
        const int index = target.ItemIndex;
        target.Items = source.Items;
        target.ItemIndex = index < target.Count() ? index : -1;
    }
    static void CopyItems(const ui::ListBox& source, ui::ComboBox& target) {
        const int index = target.ItemIndex;
        target.Items = source.Items;
        target.SetItemIndex(index);
    }

    WindowDeclaration declaration_;
};

}  // namespace tesmora::run
