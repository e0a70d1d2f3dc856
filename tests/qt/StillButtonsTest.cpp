// A dialog's buttons stay where they are when an option shows or hides a row of the dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <map>
#include <string>

#include "app/MainWindow.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
#include "qt/FormDialog.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::qt {
namespace {

// Where the window's buttons stand on the screen, by their texts.
std::string ButtonPlaces(FormDialog& window) {
    QCoreApplication::processEvents();
    std::map<QString, QRect> places;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isVisibleTo(&window) && !button->text().isEmpty())
            places[button->text()] = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    std::string text;
    for (const auto& [name, place] : places)
        text += name.toStdString() + " at " + std::to_string(place.x()) + "," + std::to_string(place.y()) + " " +
                std::to_string(place.width()) + "x" + std::to_string(place.height()) + "; ";
    return text;
}

// Clicks the control's widget, as the user does.
void Click(FormDialog& window, ui::Control& control) {
    auto* button = qobject_cast<QAbstractButton*>(window.Renderer().WidgetOf(control));
    ASSERT_NE(button, nullptr) << control.Name();
    QTest::mouseClick(button, Qt::LeftButton);
}

class StillButtons : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.Start()); }
    void UseLanguage(bool english) { (english ? f.Main().englishButton : f.Main().hungarianButton).Click(); }
    test::ProgramFixture f;
};

// Each choice shows its row of fields (or none) in a room kept for them all.
TEST_F(StillButtons, TheMissingValueChoicesMoveNoButton) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        UseLanguage(english);
        tablewindows::MissingValuesDialog& dialog = f.program->Window<tablewindows::MissingValuesDialog>();
        FormDialog window(dialog, nullptr);
        window.ShowModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const std::string before = ButtonPlaces(window);
        ASSERT_FALSE(before.empty());
        for (ui::RadioButton* choice :
             {&dialog.discreteMissingValues, &dialog.rangeMissingValues, &dialog.noMissingValues}) {
            SCOPED_TRACE(choice->Name());
            Click(window, *choice);
            EXPECT_EQ(ButtonPlaces(window), before);
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
