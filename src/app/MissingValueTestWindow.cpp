/*
 * Lets a user type a variable number and a value and reports whether that value counts as a
 * user-missing code of that column. Each time the window is activated it reloads the missing-value
 * codes through LoadMissingSpecs, so the check always uses the current table. The Check button
 * tidies the typed value, reads it and the variable number, and shows either a "not a number"
 * error or the verdict of IsUserMissing.
 */
#include "app/MissingValueTestWindow.hpp"

#include <charconv>

#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::app {

MissingValueTestWindow::MissingValueTestWindow(run::Program& program) : ui::Form("TMissProbaForm"), program_(program) {
    Tag = 3100;
    Caption = "Hiányzó értékek tesztelése";
    variableNumberLabel.Caption = "Változó sorszáma:";
    testedValueLabel.Caption = "Változó értéke:";
    checkButton.Caption = "Check it";
    checkButton.OnClick = [this] { CheckValue(); };
    // Activation, not construction, reloads the codes, so codes changed while the window was
    // closed are picked up on the next showing.
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{ui::Labelled{variableNumberLabel, ui::Chars{6, variableNumber}},
                        ui::Labelled{testedValueLabel, ui::Chars{12, testedValue}}, ui::Buttons{checkButton}};
}

void MissingValueTestWindow::FormActivate() { table::LoadMissingSpecs(program_); }

// A variable number or value that cannot be read is said so instead of the platform's error.
void MissingValueTestWindow::CheckValue() {
    const char separator = program_.Frame.DecimalSep;
    // The tidied text is written back into the edit box, so the user sees the number in the form
    // that is actually tested.
    testedValue.Text = table::CleanNumberText(testedValue.Text, separator);
    const std::optional<double> value = table::ReadFourDecimalNumber(testedValue.Text, separator);
    // from_chars leaves column untouched on failure, so the zero only fills it until the parse
    // succeeds.
    int column = 0;
    const std::string& number = variableNumber.Text;
    // from_chars accepts no leading spaces or '+', and it stops at the first non-digit. For "12a"
    // end points at 'a', and the next line rejects it. An empty text gives an invalid_argument
    // error.
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), column);
    if (!value || error != std::errc() || end != number.data() + number.size()) {
        // When the value was read, the bad text must be the variable number, so that is shown.
        // Otherwise the value text is shown, even if the number is bad as well.
        program_.Host().ShowMessage("Nem szám: " + (value ? number : testedValue.Text), ui::MessageKind::Error);
        return;
    }
    // The column goes to IsUserMissing exactly as typed; nothing here checks it against the number
    // of variables.
    program_.Host().ShowMessage(table::IsUserMissing(program_.Table, column, *value) ? "Hiányzó adat"
                                                                                      : "Ez nem hiányzó adat");
}

}  // namespace tesmora::app
