#pragma once
// A host without a display, for tests and batch use: questions are answered from a script of
// expected questions, and every message shown is recorded.

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>

#include "ui/Host.hpp"

namespace tesmora::ui {

// Thrown when the program asks something the test did not expect; it fails the test.
class UnexpectedQuestion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class QuestionKind { YesNo, YesNoCancel, Input, OpenFile, SaveFile, Folder };

struct RecordedMessage {
    MessageKind Kind;
    std::string Text;
};

class HeadlessHost : public Host {
public:
    // Queues the answer to the next question of that kind; the question's text must contain
    // `expectedText` (an empty text accepts any). An input box may be answered with kOffered.
    void ExpectQuestion(QuestionKind kind, std::string expectedText, std::string answer);
    void ExpectYesNo(std::string expectedText, Answer answer);
    // A question whose Yes overwrites, deletes or discards the user's work: asked with any default
    // answer (the one Enter gives) but No, it fails the test.
    void ExpectRiskyYesNo(std::string expectedText, Answer answer);
    void ExpectYesNoCancel(std::string expectedText, Answer answer);
    bool AllQuestionsAsked() const { return expected_.empty(); }

    // What a modal window does when shown: by default it closes with Cancel.
    void OnShowModal(const std::string& formName, std::function<ModalResult(Form&)> behaviour);
    // Every window shown, modally or not, in order; and those shown beside the others.
    const std::vector<std::string>& ShownForms() const { return shownForms_; }
    const std::vector<std::string>& ShownModeless() const { return shownModeless_; }
    // The language last asked for the desktop's own texts; nothing before the first ask.
    std::optional<bool> DesktopEnglish() const { return desktopEnglish_; }

    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    // True when a message shown so far contains the text.
    bool MessageShown(const std::string& text) const;
    void ClearMessages() { messages_.clear(); }
    const std::vector<std::filesystem::path>& OpenedDocuments() const { return openedDocuments_; }

    void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
    void SetUserDataDir(std::filesystem::path dir) { userDataDir_ = std::move(dir); }
    void SetTempDir(std::filesystem::path dir) { tempDir_ = std::move(dir); }
    bool Busy() const { return busy_; }
    // What the user does between the steps of a process wait, such as pressing its Cancel button.
    void WhileWaiting(std::function<void()> step) { whileWaiting_ = std::move(step); }

    void ShowMessage(const std::string& text, MessageKind kind) override;
    Answer AskYesNo(const std::string& text, YesRisk risk) override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    std::optional<std::filesystem::path> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> FolderDialog(const std::string& title,
                                                      const std::filesystem::path& initial) override;
    ModalResult ShowModal(Form& form) override;
    void Show(Form& form) override;
    void UseLanguage(bool english) override { desktopEnglish_ = english; }
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    bool OpenDocument(const std::filesystem::path& path) override;
    bool OpenExternalLink(const std::string& address) override {
        openedLinks_.push_back(address);
        return true;
    }
    const std::vector<std::string>& OpenedLinks() const { return openedLinks_; }
    void SetBusy(bool busy) override { busy_ = busy; }
    void PaintProgress() override { ++progressPaints_; }
    int ProgressPaints() const { return progressPaints_; }
    void ShowWaitWindow(Form& form) override {
        form.Visible = true;
        waitWindowsShown_.push_back(form.Name());
    }
    const std::vector<std::string>& WaitWindowsShown() const { return waitWindowsShown_; }
    void Beep() override { ++beeps_; }
    int Beeps() const { return beeps_; }
    char DecimalSeparator() const override { return decimalSeparator_; }
    std::filesystem::path UserDataDir() const override { return userDataDir_; }
    std::filesystem::path TempDir() const override { return tempDir_; }
    // Every character is seven tenths of the point size wide, so tests can tell widths apart;
    // unless a test that draws the windows measures with the desktop's fonts.
    int TextWidth(const std::string& text, int pointSize) const override;
    void MeasureTextsWith(std::function<int(const std::string&, int)> measure) { measure_ = std::move(measure); }

protected:
    void ProcessEvents(const Button*) override { Fire(whileWaiting_); }

private:
    struct Expected {
        QuestionKind Kind;
        std::string Text;
        std::string Answer;
        std::optional<ui::Answer> Default;  // the default answer the question must have, where it matters
    };
    // Takes the next scripted answer; an empty optional stands for a cancelled dialog. A question
    // box gives its default answer, which the script may require.
    std::optional<std::string> NextAnswer(QuestionKind kind, const std::string& text,
                                          std::optional<ui::Answer> defaultAnswer = std::nullopt);

    std::deque<Expected> expected_;
    std::map<std::string, std::function<ModalResult(Form&)>> modalBehaviours_;
    std::vector<std::string> shownForms_;
    std::vector<std::string> shownModeless_;
    std::optional<bool> desktopEnglish_;
    std::vector<RecordedMessage> messages_;
    std::vector<std::filesystem::path> openedDocuments_;
    std::vector<std::string> openedLinks_;
    std::string clipboard_;
    char decimalSeparator_ = '.';
    std::filesystem::path userDataDir_ = std::filesystem::temp_directory_path() / "tesmora-user";
    std::filesystem::path tempDir_ = std::filesystem::temp_directory_path();
    bool busy_ = false;
    int beeps_ = 0;
    int progressPaints_ = 0;
    std::vector<std::string> waitWindowsShown_;
    Event whileWaiting_;
    std::function<int(const std::string&, int)> measure_;
};

// The text a scripted answer uses for a cancelled dialog.
inline constexpr const char* kCancelled = "\x18" "cancel";
// The text a scripted answer to an input box uses for taking the text the box offers.
inline constexpr const char* kOffered = "\x18" "offered";

}  // namespace tesmora::ui
