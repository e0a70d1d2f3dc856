#pragma once
// The report viewer: the last run's report and the complete output, the user's own collection
// of reports, on two editable pages. From here a report is appended to the complete output, the
// complete output saved, text searched and replaced, and either page handed to a word processor
// (as an HTML copy) or a spreadsheet program (as a workbook).

#include <filesystem>
#include <string>

#include "frame/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::frame {

class ReportViewer : public ui::Form {
public:
    explicit ReportViewer(Program& program);

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem Search1{MainMenu1, "Search1"};
    ui::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    ui::MenuItem SelectAll1{PopupMenu1, "SelectAll1"};
    ui::MenuItem Copy1{PopupMenu1, "Copy1"};
    ui::MenuItem Paste1{PopupMenu1, "Paste1"};

    // The find and replace bar above the pages.
    ui::Panel Panel3{*this, "Panel3"};
    ui::Label Label1{Panel3, "Label1"};
    ui::Edit Edit1{Panel3, "Edit1"};
    ui::Button Button7{Panel3, "Button7"};
    ui::CheckBox CheckBox2{Panel3, "CheckBox2"};
    ui::Label Label2{Panel3, "Label2"};
    ui::Edit Edit2{Panel3, "Edit2"};
    ui::Button Button8{Panel3, "Button8"};
    ui::Button Button9{Panel3, "Button9"};
    ui::BitBtn BitBtn1{Panel3, "BitBtn1"};

    ui::PageControl PageControl1{*this, "PageControl1"};
    ui::TabSheet TabSheet1{PageControl1, "TabSheet1"};
    ui::RichEdit Memo1{TabSheet1, "Memo1"};
    ui::Panel Panel1{TabSheet1, "Panel1"};
    ui::Button Button5{Panel1, "Button5"};
    ui::Button Button6{Panel1, "Button6"};
    ui::Button Button11{Panel1, "Button11"};
    ui::Button Button12{Panel1, "Button12"};
    ui::TabSheet TabSheet2{PageControl1, "TabSheet2"};
    ui::RichEdit Memo2{TabSheet2, "Memo2"};
    ui::Panel Panel2{TabSheet2, "Panel2"};
    ui::Button Button2{Panel2, "Button2"};
    ui::Button Button1{Panel2, "Button1"};
    ui::Button Button4{Panel2, "Button4"};
    ui::Button Button13{Panel2, "Button13"};

    // Loads both pages afresh and shows the last report; runs at every showing.
    void FormActivate();
    // Shows the viewer modally on the complete output, as View > "Current output file" does.
    void ShowCompleteOutput();
    void PageControl1Change();

    // Append to complete output; Save output and exit; Exit without saving; Close.
    void Button5Click();
    void Button1Click();
    void Button4Click();
    void Button6Click();
    // Open with WinWord (both pages): an HTML copy opened with the desktop's program for it.
    void Button2Click();
    // Open with EXCEL, page 1 and page 2: the page saved to its report file and written as a
    // numbered workbook, which is opened with the desktop's program for it.
    void Button12Click();
    void Button13Click();

    // Search (Ctrl+F): shows the find bar.
    void Search1Click();
    // Find next, Replace, Replace all; the find bar's close button.
    void Button7Click();
    void Edit1Change();
    void Button8Click();
    void Button9Click();
    void BitBtn1Click();

    // The pop-up menu on both pages, acting on the active page.
    void SelectAll1Click();
    void Copy1Click();
    void Paste1Click();

private:
    ui::RichEdit& ActiveMemo();
    void ShowPage(int index);
    void ReportNotFound(ui::RichEdit& memo);
    void SendToSpreadsheet(ui::RichEdit& memo, const std::filesystem::path& reportFile, const std::string& stem);

    Program& program_;
    int startPage_ = 0;
    bool searchFailed_ = false;
};

}  // namespace tesmora::frame
