#pragma once
// The main window: the data grid and the variable-definition grid, which are the table, and the
// program's start-up, first activation and closing.

#include <cstdint>
#include <functional>

#include "frame/Program.hpp"
#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::frame {

class TMainForm : public ui::Form {
public:
    explicit TMainForm(Program& program);

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem File1{MainMenu1, "File1", 129};
    ui::MenuItem Exit1{File1, "Exit1", 12};
    ui::MenuItem Statisticalanalyses1{MainMenu1, "Statisticalanalyses1", 74};
    ui::MenuItem Internet1{MainMenu1, "Internet1"};
    // "Többvált": the R installation notice, shown when R is not found.
    ui::MenuItem Tobbvalt1{MainMenu1, "Tobbvalt1", 1801};
    // "Többváltozós elemzések R segítségével": the R analyses, shown when R is found.
    ui::MenuItem RAnalyses1{MainMenu1, "RAnalyses1", 111};
    ui::MenuItem Settings1{MainMenu1, "Settings1", 123};
    ui::MenuItem Kimenetiformtum1{Settings1, "Kimenetiformtum1", 124};
    ui::MenuItem Rpath1{Settings1, "Rpath1"};
    // Keyboard shortcuts of the whole window; never shown as a menu.
    ui::MenuItem HotKeys1{MainMenu1, "HotKeys1"};
    ui::MenuItem SwitchLanguage1{HotKeys1, "SwitchLanguage1"};
    ui::MenuItem ToggleInternet1{HotKeys1, "ToggleInternet1"};
    ui::MenuItem ToggleInternet2{HotKeys1, "ToggleInternet2"};
    ui::MenuItem ToggleRAnalyses1{HotKeys1, "ToggleRAnalyses1"};
    ui::MenuItem ToggleHintEdit1{HotKeys1, "ToggleHintEdit1"};

    ui::Panel Panel1{*this, "Panel1"};                     // the toolbar
    ui::SpeedButton SpeedButton3{Panel1, "SpeedButton3"};  // Hungarian flag
    ui::SpeedButton SpeedButton1{Panel1, "SpeedButton1"};  // English flag

    ui::PageControl PageControl1{*this, "PageControl1"};
    ui::TabSheet TabSheet1{PageControl1, "TabSheet1"};      // the data page
    ui::StringGrid StringGrid1{TabSheet1, "StringGrid1"};   // the data grid
    ui::TabSheet TabSheet2{PageControl1, "TabSheet2"};      // the variables page
    ui::StringGrid StringGrid2{TabSheet2, "StringGrid2"};   // the variable-definition grid
    // The template row of a new variable (definition columns 0..6); never shown.
    ui::StringGrid StringGrid3{*this, "StringGrid3"};
    // The default variable's type, labels and group kind as default.var holds them; never shown.
    ui::ListBox DefaultVarList{*this, "DefaultVarList"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    ui::FileDialogRequest OpenDialog1;
    ui::FileDialogRequest SaveDialog1;

    // Run once by Program::Start, before any other window is used.
    void FormCreate();
    // Runs on every activation; the first one resets the dialogs, applies the language and
    // opens the command-line file.
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    // Closing needs nothing beyond the close query.
    void FormClose() {}

    // Settings > Font and Settings > R-path.
    void Kimenetiformtum1Click();
    void Rpath1Click();
    // The flag buttons: English and Hungarian.
    void SpeedButton1Click();
    void SpeedButton3Click();

    // The table counts as unchanged from its last load, save or creation until a cell or the
    // shape of either grid changes.
    bool DataUnchanged() const;
    void MarkDataUnchanged();
    // Runs a change of presentation (titles, language words) that is not a change of the data.
    void PreservingDataUnchanged(const std::function<void()>& change);

private:
    std::uint64_t TableRevision() const;
    void LoadDefaultVariable();

    Program& program_;
    std::uint64_t unchangedRevision_ = 0;
};

}  // namespace tesmora::frame
