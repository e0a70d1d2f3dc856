#include <gtest/gtest.h>

#include <set>

#include "descriptives/DescriptivesDialog.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

bool TakesNoPlace(ui::ControlKind kind) {
    return kind == ui::ControlKind::MainMenu || kind == ui::ControlKind::PopupMenu ||
           kind == ui::ControlKind::MenuItem || kind == ui::ControlKind::Timer || kind == ui::ControlKind::Shape;
}

// The controls that can show but that the window's layout leaves out, so that they never show. A
// control hidden now and left out (a work list, a slot no analysis uses) is none of them.
std::vector<std::string> LeftOut(ui::Form& form) {
    std::set<const ui::Control*> placed;
    ui::ForEachPlacedControl(form.Layout, [&placed](ui::Control& control) { placed.insert(&control); });
    std::vector<std::string> leftOut;
    const std::function<void(ui::Control&)> walk = [&](ui::Control& parent) {
        for (ui::Control* control : parent.Children()) {
            if (TakesNoPlace(control->Kind())) continue;
            const bool isPlaced = placed.count(control) != 0;
            if (!control->Visible && !isPlaced) continue;
            if (!isPlaced) leftOut.push_back(control->Name());
            walk(*control);
        }
    };
    walk(form);
    return leftOut;
}

TEST(WindowLayouts, EveryWindowDeclaresALayoutThatPlacesEveryControlThatCanShow) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    for (ui::Form* form : f.program->Forms()) {
        EXPECT_NE(form->Layout.Kind, ui::LayoutKind::Empty) << form->Name() << " declares no layout";
        EXPECT_EQ(LeftOut(*form), std::vector<std::string>{}) << form->Name();
    }
}

}  // namespace
}  // namespace tesmora::run
