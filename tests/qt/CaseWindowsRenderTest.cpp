#include <gtest/gtest.h>

#include <QPushButton>

#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::qt {
namespace {

TEST(CaseWindows, TheCaseErrorRenameHelpAndPasteWindowsRender) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    for (const char* name : {"TAktEsetForm", "TEllenor2Form", "THibakForm", "TsNevForm", "TStrListForm",
                             "TSugoEdForm", "TPasteForm"}) {
        ui::Form* form = f.program->FindForm(name);
        ASSERT_NE(form, nullptr) << name;
        QWidget surface;
        FormRenderer renderer(*form, surface);
        EXPECT_FALSE(surface.findChildren<QPushButton*>().isEmpty()) << name;
    }
}

}  // namespace
}  // namespace tesmora::qt
