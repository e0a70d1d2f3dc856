/*
 * Keeps the frame's report format in step with two radio buttons. The constructor calls
 * FormCreate, which resets the format to text, so every program start begins with text reports.
 * Each activation checks the button that matches the stored format, and OK writes the checked
 * button back through ApplyFormat.
 */
#include "app/OutputFormatWindow.hpp"

#include "run/HelpTopic.hpp"

namespace tesmora::app {

OutputFormatWindow::OutputFormatWindow(run::Program& program) : ui::Form("TOutputForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    formatBox.Caption = " az output fájl formátuma ";
    textFormat.Caption = "TEXT";
    htmlFormat.Caption = "HTML";
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    // The button both ends the modal showing with Ok and runs ApplyFormat, so only OK stores a
    // choice; closing the window otherwise keeps the old format.
    okButton.OnClick = [this] { ApplyFormat(); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    hintEditSwitch.Caption = "Hint edit";
    // A speed button alone in group 1 with AllowAllUp set can be pressed down and released again
    // like a toggle; nothing here reacts to it.
    hintEditSwitch.GroupIndex = 1;
    hintEditSwitch.AllowAllUp = true;
    // FormCreate runs last in the constructor, after the captions and handlers are set.
    FormCreate();

    Layout = ui::Column{formatBox, ui::Buttons{hintEditSwitch, okButton, helpButton}};
}

void OutputFormatWindow::FormCreate() { program_.Frame.OutputFormat = run::ReportFormat::Text; }

void OutputFormatWindow::FormActivate() {
    // Any format other than Text is shown as HTML.
    const bool html = program_.Frame.OutputFormat != run::ReportFormat::Text;
    (html ? htmlFormat : textFormat).SetChecked(true);
}

void OutputFormatWindow::ApplyFormat() {
    // When the text button is not checked, the result is Html, even if neither button is checked.
    program_.Frame.OutputFormat = textFormat.Checked ? run::ReportFormat::Text : run::ReportFormat::Html;
}

void OutputFormatWindow::ShowHelp() { run::ShowHelpTopic(program_, "OutPut.hlp"); }

}  // namespace tesmora::app
