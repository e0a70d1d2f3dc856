/*
 * Sets the language folder and file paths from UiEnglish. It retitles the main window's tabs and
 * the variable grid's header row, then rewrites both configuration files. It also flips the "Hint
 * edit" switch of each window in the language walk. That switch is found by a depth-first search
 * of the window's controls.
 */
#include "frame/Language.hpp"

#include <array>
#include <iterator>

#include "frame/Config.hpp"
#include "frame/Main.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"

namespace tesmora::frame {

namespace {

// Titles for columns 1 to 7 of the variable grid's header row. Both arrays are std::array<const
// char*, 7>, which lets the ternary in ApplyLanguage pick either one as a single type.
constexpr std::array<const char*, 7> kEnglishTitles = {"Short name", "Long name", "Type",   "Group labels",
                                                      "Group type", "Missing",   "Help"};
constexpr std::array<const char*, 7> kHungarianTitles = {"Rövid név",   "Hosszú név", "Típus", "Csoportnevek",
                                                        "Csop. típus", "Hiányzó",    "Súgó"};

// Depth-first search: each child is tested first and then searched before its next sibling. The
// first "Hint edit" speed button in that order is returned.
ui::SpeedButton* HintEditButton(ui::Control& control) {
    for (ui::Control* child : control.Children()) {
        if (child->Kind() == ui::ControlKind::SpeedButton && static_cast<ui::SpeedButton*>(child)->Caption == "Hint edit") {
            return static_cast<ui::SpeedButton*>(child);
        }
        if (ui::SpeedButton* found = HintEditButton(*child)) return found;
    }
    return nullptr;
}

}  // namespace

void SetLanguagePaths(Program& program) {
    FrameState& frame = program.Frame;
    // The folder and file names come from the language word. For English they are
    // ProgDir/language/angol, angol.hnt and angol.cap.
    const char* language = frame.UiEnglish ? "angol" : "magyar";
    std::filesystem::path folder = frame.ProgDir / "language";
    frame.LangDir = folder / language;
    frame.HintFilePath = folder / (std::string(language) + ".hnt");
    frame.CapFilePath = folder / (std::string(language) + ".cap");
}

void ApplyLanguage(Program& program) {
    bool english = program.Frame.UiEnglish;
    TMainForm& main = program.MainForm();
    // The paths are set first, so that whatever reads the language files afterwards reads the new
    // language.
    SetLanguagePaths(program);
    main.TabSheet1.Caption = program.Text("Data matrix", "Adattáblázat");
    main.TabSheet2.Caption = program.Text("Variables", "Változók deklarációi");
    // Retitling the grid is a change of presentation, so the table still counts as unchanged
    // afterwards.
    main.PreservingDataUnchanged([&] {
        const auto& titles = english ? kEnglishTitles : kHungarianTitles;
        for (std::size_t i = 0; i < titles.size(); ++i) main.StringGrid2.SetCell(static_cast<int>(i) + 1, 0, titles[i]);
        table::TranslateGroupTypes(main.StringGrid2, english);
    });
    io::WriteResult written = WriteTesmoraCfg(program);
    // The second file is written only when the first write succeeded, so at most one failure is
    // reported.
    if (written) written = WriteRPathCfg(program, program.Frame.FontSize);
    if (!written) {
        program.Message("The settings could not be saved:\n" + written.Error,
                        "A beállítások mentése nem sikerült:\n" + written.Error, ui::MessageKind::Warning);
    }
}

void ToggleHintEditButtons(Program& program) {
    // The last two slots are skipped. A window that FindForm cannot find, or that has no switch,
    // is passed over. Each button is flipped on its own, so buttons that were out of step stay out
    // of step.
    for (auto slot = std::begin(LanguageFormSlots); slot != std::end(LanguageFormSlots) - 2; ++slot) {
        ui::Form* form = program.FindForm(*slot);
        ui::SpeedButton* button = form != nullptr ? HintEditButton(*form) : nullptr;
        if (button != nullptr) button->Visible = !button->Visible;
    }
}

}  // namespace tesmora::frame
