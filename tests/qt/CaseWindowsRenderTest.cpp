/*
 * Starts the program through its fixture, then renders each of the seven named forms onto a fresh
 * bare widget and checks that each rendering yields at least one push button.
 */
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
    for (const char* name :
         {"TAktEsetForm", "TEllenor2Form", "THibakForm", "TsNevForm", "TStrListForm", "TSugoEdForm", "TPasteForm"}) {
        QWidget surface;
        FormRenderer renderer(f.program->FormNamed(name), surface);
        EXPECT_FALSE(surface.findChildren<QPushButton*>().isEmpty()) << name;
    }
}

}  // namespace
}  // namespace tesmora::qt
