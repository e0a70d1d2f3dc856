/*
 * Lets the user choose text or HTML reports, held in Frame.OutputFormat: the constructor wires the
 * buttons and sets text as the starting format, activation checks the radio button that matches
 * the stored format, and OK stores the checked one.
 */
#include "frame/OutputFormatWindow.hpp"

#include "frame/HelpTopic.hpp"

namespace tesmora::frame {

OutputFormatWindow::OutputFormatWindow(Program& program) : ui::Form("TOutputForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    GroupBox1.Caption = " az output file formátuma ";
    RadioButton1.Caption = "TEXT";
    RadioButton2.Caption = "HTML";
    BitBtn1.Caption = "OK";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Help";
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    SpeedButton23.Caption = "Hint edit";
    SpeedButton23.GroupIndex = 1;
    SpeedButton23.AllowAllUp = true;
    FormCreate();
}

void OutputFormatWindow::FormCreate() { program_.Frame.OutputFormat = ReportFormat::Text; }

void OutputFormatWindow::FormActivate() {
    // Any format other than Text checks the HTML button.
    const bool html = program_.Frame.OutputFormat != ReportFormat::Text;
    (html ? RadioButton2 : RadioButton1).SetChecked(true);
}

void OutputFormatWindow::BitBtn1Click() {
    // An unchecked TEXT button means HTML.
    program_.Frame.OutputFormat = RadioButton1.Checked ? ReportFormat::Text : ReportFormat::Html;
}

void OutputFormatWindow::BitBtn2Click() { ShowHelpTopic(program_, "OutPut.hlp"); }

}  // namespace tesmora::frame
