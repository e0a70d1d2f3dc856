/*
 * Stands in for a desktop host by answering each question from a first-in, first-out script of
 * expected questions and recording what the program shows. NextAnswer matches the script's front
 * entry by kind, by text that contains the expected text, and optionally by the question's default
 * answer, and throws UnexpectedQuestion on any mismatch. The typed wrappers turn the scripted text
 * into an Answer, a path or an input string. Modal forms run a behaviour registered under their
 * name, and width measurement counts UTF-8 characters.
 */
#include "ui/HeadlessHost.hpp"

#include <algorithm>

namespace tesmora::ui {

namespace {

// Used only to build error texts; the final return covers values outside the enum.
const char* KindName(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::YesNo: return "Yes/No question";
        case QuestionKind::YesNoCancel: return "Yes/No/Cancel question";
        case QuestionKind::Input: return "input box";
        case QuestionKind::OpenFile: return "open dialog";
        case QuestionKind::SaveFile: return "save dialog";
        case QuestionKind::Folder: return "folder dialog";
    }
    return "question";
}

// Inverse of ParseAnswer, so scripted Yes/No answers round-trip through the text that NextAnswer
// returns.
std::string AnswerText(Answer answer) {
    switch (answer) {
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
        case Answer::Cancel: return "Cancel";
    }
    return "Cancel";
}

// Any text other than "Yes" or "No" reads as Cancel.
Answer ParseAnswer(const std::string& text) {
    if (text == "Yes") return Answer::Yes;
    if (text == "No") return Answer::No;
    return Answer::Cancel;
}

}  // namespace

void HeadlessHost::ExpectQuestion(QuestionKind kind, std::string expectedText, std::string answer) {
    expected_.push_back({kind, std::move(expectedText), std::move(answer), std::nullopt});
}

void HeadlessHost::ExpectYesNo(std::string expectedText, ui::Answer answer) {
    ExpectQuestion(QuestionKind::YesNo, std::move(expectedText), AnswerText(answer));
}

// Requiring No as the default makes NextAnswer reject the question when it is asked with Yes as
// its default or with none.
void HeadlessHost::ExpectRiskyYesNo(std::string expectedText, ui::Answer answer) {
    expected_.push_back({QuestionKind::YesNo, std::move(expectedText), AnswerText(answer), Answer::No});
}

void HeadlessHost::ExpectYesNoCancel(std::string expectedText, ui::Answer answer) {
    ExpectQuestion(QuestionKind::YesNoCancel, std::move(expectedText), AnswerText(answer));
}

std::optional<std::string> HeadlessHost::NextAnswer(QuestionKind kind, const std::string& text,
                                                    std::optional<ui::Answer> defaultAnswer) {
    // An unscripted question fails at once, naming its kind and text.
    if (expected_.empty()) {
        throw UnexpectedQuestion(std::string("unexpected ") + KindName(kind) + ": " + text);
    }
    Expected next = expected_.front();
    // The check is a substring search, so an empty expected text matches any question of the right
    // kind; on failure the entry stays queued.
    if (next.Kind != kind || text.find(next.Text) == std::string::npos) {
        throw UnexpectedQuestion(std::string("expected a ") + KindName(next.Kind) + " containing \"" + next.Text +
                                 "\", got a " + KindName(kind) + ": " + text);
    }
    // The default is checked only when the script set one.
    if (next.Default && next.Default != defaultAnswer) {
        throw UnexpectedQuestion(std::string("expected a ") + KindName(next.Kind) + " with " +
                                 AnswerText(*next.Default) + " as its default answer, got one with " +
                                 (defaultAnswer ? AnswerText(*defaultAnswer) : "none") + ": " + text);
    }
    expected_.pop_front();
    // Answered questions are recorded as Information messages, so MessageShown finds their text
    // too.
    messages_.push_back({MessageKind::Information, text});
    // The cancel marker is compared by content, so an answer with the same text also counts as a
    // cancelled dialog.
    if (next.Answer == kCancelled) return std::nullopt;
    return next.Answer;
}

bool HeadlessHost::MessageShown(const std::string& text) const {
    for (const RecordedMessage& message : messages_) {
        if (message.Text.find(text) != std::string::npos) return true;
    }
    return false;
}

void HeadlessHost::ShowMessage(const std::string& text, MessageKind kind) { messages_.push_back({kind, text}); }

Answer HeadlessHost::AskYesNo(const std::string& text, YesRisk risk) {
    // A cancelled Yes/No question reads as No.
    return ParseAnswer(NextAnswer(QuestionKind::YesNo, text, DefaultAnswer(risk)).value_or("No"));
}

Answer HeadlessHost::AskYesNoCancel(const std::string& text) {
    // These questions are always offered with Yes as their default; a cancelled one reads as
    // Cancel.
    return ParseAnswer(NextAnswer(QuestionKind::YesNoCancel, text, Answer::Yes).value_or("Cancel"));
}

std::optional<std::string> HeadlessHost::InputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
    // Caption and prompt are joined by a newline, so the expected text may match either one.
    std::optional<std::string> answer = NextAnswer(QuestionKind::Input, caption + "\n" + prompt);
    // kOffered stands for accepting the box's initial text unchanged.
    if (answer == kOffered) return initial;
    return answer;
}

std::optional<std::filesystem::path> HeadlessHost::OpenFileDialog(const FileDialogRequest& request) {
    // File dialogs are matched on their title only; the scripted text becomes the path.
    return NextAnswer(QuestionKind::OpenFile, request.Title);
}

std::optional<std::filesystem::path> HeadlessHost::SaveFileDialog(const FileDialogRequest& request) {
    return NextAnswer(QuestionKind::SaveFile, request.Title);
}

std::optional<std::filesystem::path> HeadlessHost::FolderDialog(const std::string& title,
                                                                const std::filesystem::path&) {
    return NextAnswer(QuestionKind::Folder, title);
}

void HeadlessHost::OnShowModal(const std::string& formName, std::function<ModalResult(Form&)> behaviour) {
    modalBehaviours_[formName] = std::move(behaviour);
}

ModalResult HeadlessHost::ShowModal(Form& form) {
    shownForms_.push_back(form.Name());
    // Result is reset first, so a behaviour that sets form.Result takes precedence over its return
    // value; a form with no registered behaviour closes with Cancel.
    form.Result = ModalResult::None;
    form.Visible = true;
    Fire(form.OnShow);
    Fire(form.OnActivate);
    auto behaviour = modalBehaviours_.find(form.Name());
    ModalResult result = behaviour != modalBehaviours_.end() ? behaviour->second(form) : ModalResult::Cancel;
    if (form.Result == ModalResult::None) form.Result = result;
    form.Visible = false;
    return form.Result;
}

void HeadlessHost::Show(Form& form) {
    shownForms_.push_back(form.Name());
    shownModeless_.push_back(form.Name());
    // Showing a form that is already visible fires only OnActivate, but every call is still
    // recorded.
    if (!form.Visible) {
        form.Result = ModalResult::None;
        form.Visible = true;
        Fire(form.OnShow);
    }
    Fire(form.OnActivate);
}

int HeadlessHost::TextWidth(const std::string& text, int pointSize) const {
    if (measure_) return measure_(text, pointSize);
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, so each character counts once. For
    // example, "héllo" is 6 bytes but 5 characters; at point size 10 each is (70+5)/10 = 7 wide,
    // giving 35.
    auto characters = std::count_if(text.begin(), text.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<int>(characters) * ((pointSize * 7 + 5) / 10);
}

// Only records the path and reports success.
bool HeadlessHost::OpenDocument(const std::filesystem::path& path) {
    openedDocuments_.push_back(path);
    return true;
}

}  // namespace tesmora::ui
