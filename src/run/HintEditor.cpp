/*
 * Edits the caption (.cap) and hint (.hnt) files of three languages side by side, one entry per
 * control Tag. The lists are read from ProgDir/language once. HintEditorSync shows entry index_ in
 * every column's fields, and an edit marks its column. A column's Save writes its fields back into
 * its lists at index_. SaveAndExit writes each non-empty list to its file and applies the language
 * again. A hint line is "short|long", with '*' standing for a line break.
 */
#include "run/HintEditor.hpp"

#include "run/Program.hpp"
#include "run/ShellPort.hpp"
#include "run/UserCopies.hpp"

namespace tesmora::run {

// "a*b" becomes "a\r\nb".
std::string HintStarToNewLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        if (character == '*')
            result += "\r\n";
        else
            result += character;
    }
    return result;
}

// The text before the first '|', or the whole line when it has none.
std::string ShortHintOf(const std::string& line) { return line.substr(0, line.find('|')); }

std::string LongHintOf(const std::string& line) {
    const std::size_t bar = line.find('|');
    // A line without '|' is its own long hint as well.
    return HintStarToNewLine(bar == std::string::npos ? line : line.substr(bar + 1));
}

// The reverse of the two readers: short "Save" with long lines {"a","b"} gives "Save|a*b". A '*'
// typed inside a line reads back as a line break.
std::string HintLine(const std::string& shortHint, const io::TextLines& longLines) {
    std::string line = shortHint + "|";
    for (std::size_t i = 0; i < longLines.size(); ++i) {
        if (i > 0) line += '*';
        line += longLines[i];
    }
    return line;
}

HintEditor::FieldCaptions::FieldCaptions(ui::GroupBox& box)
    : Captions(box, "CaptionListCaption", 3046),
      Hints(box, "HintListCaption", 3047),
      Caption(box, "CaptionFieldCaption", 3048),
      ShortHint(box, "ShortHintCaption", 3049),
      LongHint(box, "LongHintCaption", 3050) {
    Captions.Caption = "Captions";
    Hints.Caption = "Hints";
    Caption.Caption = "Caption:";
    ShortHint.Caption = "Short hint:";
    LongHint.Caption = "Long hint";
}

HintEditor::HintEditor(Program& program)
    : ui::Form("THintEdForm"),
      program_(program),
      columns_{Column{englishHints, englishCaptions, englishCaption, englishShortHint, englishLongHint, englishChanged,
                      "angol"},
               Column{hungarianHints, hungarianCaptions, hungarianCaption, hungarianShortHint, hungarianLongHint,
                      hungarianChanged, "magyar"},
               Column{swedishHints, swedishCaptions, swedishCaption, swedishShortHint, swedishLongHint, swedishChanged,
                      "swedish"}} {
    Tag = 3255;
    Caption = "Hint editor";
    currentHints.Visible = false;
    currentCaptions.Visible = false;
    englishBox.Caption = "English";
    hungarianBox.Caption = "Magyar";
    swedishBox.Caption = "Svenska";
    anyChanged.Caption = "*";
    anyChanged.Visible = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        column.Changed.Caption = "*";
        column.Changed.Visible = false;
        // i is captured by value, so each column's three fields mark that column only.
        column.Caption.OnChange = column.Short.OnChange = column.Long.OnChange = [this, i] { MarkChanged(i); };
    }
    englishSaveButton.Caption = hungarianSaveButton.Caption = swedishSaveButton.Caption = "Save";
    englishSaveButton.OnClick = [this] { SaveEnglish(); };
    hungarianSaveButton.OnClick = [this] { SaveHungarian(); };
    swedishSaveButton.OnClick = [this] { SaveSwedish(); };
    englishHints.OnClick = [this] { EnglishHintChosen(); };
    hungarianHints.OnClick = [this] { HungarianHintChosen(); };
    swedishHints.OnClick = [this] { SwedishHintChosen(); };
    englishCaptions.OnClick = [this] { EnglishCaptionChosen(); };
    hungarianCaptions.OnClick = [this] { HungarianCaptionChosen(); };
    swedishCaptions.OnClick = [this] { SwedishCaptionChosen(); };
    saveAndExitButton.Caption = "Save and exit";
    saveAndExitButton.OnClick = [this] { SaveAndExit(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    OnShow = [this] { LoadLanguageFiles(); };

    const auto languageColumn = [](ui::GroupBox& box, const Column& column, FieldCaptions& captions,
                                   ui::Button& save) {
        return ui::Group{box, ui::Column{ui::Row{ui::Labelled{captions.Captions, column.Captions},
                                                 ui::Labelled{captions.Hints, column.Hints}},
                                         ui::Labelled{captions.Caption, column.Caption},
                                         ui::Labelled{captions.ShortHint, column.Short},
                                         ui::Labelled{captions.LongHint, ui::Lines{3, column.Long}},
                                         ui::Row{column.Changed, save}}};
    };
    Layout = ui::Column{ui::Row{languageColumn(englishBox, columns_[0], englishFieldCaptions, englishSaveButton),
                                languageColumn(hungarianBox, columns_[1], hungarianFieldCaptions, hungarianSaveButton),
                                languageColumn(swedishBox, columns_[2], swedishFieldCaptions, swedishSaveButton)},
                        ui::Buttons{anyChanged, saveAndExitButton, cancelButton}};
}

std::filesystem::path HintEditor::LanguageFile(const Column& column, const char* extension) const {
    // For the English hints this gives ProgDir/language/angol.hnt.
    return program_.Frame.ProgDir / "language" / (std::string(column.FileStem) + extension);
}

// A language without its files (Swedish is not shipped) simply starts with empty lists.
void HintEditor::LoadLanguageFiles() {
    // The files are read only once, so later calls keep the edits held in the lists.
    if (loaded_) return;
    loaded_ = true;
    for (Column& column : columns_) {
        column.Hints.Items = ReadUserCopy(program_.Frame, LanguageFile(column, ".hnt")).value_or(std::vector<std::string>{});
        column.Captions.Items = ReadUserCopy(program_.Frame, LanguageFile(column, ".cap")).value_or(std::vector<std::string>{});
    }
}

void HintEditor::HintEditorSync(int index) {
    LoadLanguageFiles();
    index_ = index;
    Caption = std::to_string(index);
    // syncing_ makes MarkChanged ignore the OnChange events that SetText fires below.
    syncing_ = true;
    for (Column& column : columns_) {
        // An index outside a column's list gives that column empty fields and no choice.
        const bool hasHint = index >= 0 && index < column.Hints.Count();
        column.Hints.ItemIndex = hasHint ? index : -1;
        const std::string line = hasHint ? column.Hints.Items[static_cast<std::size_t>(index)] : "";
        column.Short.SetText(ShortHintOf(line));
        column.Long.SetText(LongHintOf(line));
        const bool hasCaption = index >= 0 && index < column.Captions.Count();
        column.Captions.ItemIndex = hasCaption ? index : -1;
        column.Caption.SetText(hasCaption ? column.Captions.Items[static_cast<std::size_t>(index)] : "");
    }
    syncing_ = false;
}

void HintEditor::ListClick(const ui::ListBox& clicked) {
    // Clicking where no item is chosen leaves the fields as they are.
    if (clicked.ItemIndex >= 0) HintEditorSync(clicked.ItemIndex);
}

void HintEditor::MarkChanged(std::size_t column) {
    if (syncing_) return;
    columns_[column].Changed.Visible = true;
    anyChanged.Visible = true;
}

// An entry beyond the end of a file (a new Tag, or a language without files) lengthens it.
void HintEditor::SaveColumn(std::size_t index) {
    // Before any entry has been shown there is nothing to save into.
    if (index_ < 0) return;
    Column& column = columns_[index];
    const auto entry = static_cast<std::size_t>(index_);
    for (ui::ListBox* list : {&column.Hints, &column.Captions}) {
        if (list->Items.size() <= entry) list->Items.resize(entry + 1);
        list->ItemIndex = index_;
    }
    column.Captions.Items[entry] = column.Caption.Text;
    column.Hints.Items[entry] = HintLine(column.Short.Text, column.Long.Lines);
    // Only this column's mark is cleared; the window's mark stays until SaveAndExit.
    column.Changed.Visible = false;
}

void HintEditor::SaveAndExit() {
    LoadLanguageFiles();
    for (const Column& column : columns_) {
        for (const auto& [list, extension] : {std::pair{&column.Hints, ".hnt"}, std::pair{&column.Captions, ".cap"}}) {
            // An empty list writes no file, so a language without files stays without them.
            if (list->Items.empty()) continue;
            io::WriteResult written = WriteUserCopy(program_.Frame, LanguageFile(column, extension), list->Items);
            if (!written) {
                program_.Message("The language file could not be saved:\n" + written.Error(true),
                                 "A nyelvi fájl mentése nem sikerült:\n" + written.Error(false),
                                 ui::MessageKind::Error);
                // Stops at the first failure, with earlier files already written and the window
                // left open.
                return;
            }
        }
    }
    anyChanged.Visible = false;
    // Applying the language again lets the running program use the saved captions and hints.
    program_.Shell().ApplyLanguage();
    Close();
}

void HintEditor::OpenAt(int tag) {
    LoadLanguageFiles();
    englishHints.ItemIndex = tag < englishHints.Count() ? tag : -1;
    HintEditorSync(tag);
    // Shown modally after the fields show the entry of the given tag.
    program_.Host().ShowModal(*this);
}

}  // namespace tesmora::run
