#pragma once
// The program's only door to the desktop: message boxes, questions, file dialogs, modal windows,
// the clipboard, opening documents, running processes and the system's settings.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/Form.hpp"

namespace tesmora::ui {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };
// What a Yes/No question's Yes does to the user's work. A Yes that overwrites, deletes or discards
// it (a file, variables, labels, entries, reports) makes No the default answer, the one Enter
// gives; any other question defaults to Yes.
enum class YesRisk { Safe, LosesWork };

// The answer Enter gives to a Yes/No question.
constexpr Answer DefaultAnswer(YesRisk risk) { return risk == YesRisk::LosesWork ? Answer::No : Answer::Yes; }

struct FileDialogRequest {
    std::string Title;
    std::filesystem::path InitialDir;
    std::string FileName;
    // Filter in the "Description|*.kvd;*.txt|All|*.*" form the windows use.
    std::string Filter;
    std::string DefaultExt;
};

class Button;

struct ProcessRequest {
    std::filesystem::path Program;
    std::vector<std::string> Arguments;
    std::filesystem::path WorkingDir;
    std::chrono::milliseconds Timeout{0};  // 0: wait as long as it takes
    std::chrono::milliseconds Step{100};
    // "NAME=value" settings that the program gets on top of the program's own environment.
    std::vector<std::string> Environment;
    // When given, the file (made anew) that takes what the program writes on its error output, in
    // place of this program's error output.
    std::filesystem::path ErrorOutput;
    // Shown by the caller while the program runs: its click ends the wait as the Escape key does.
    // It is the only control that takes the user's input meanwhile.
    Button* CancelButton = nullptr;
    // Called between the steps of the wait, before the windows paint, such as to bring a busy
    // line up to date.
    std::function<void()> OnStep;
    // Called once the program has started, before the wait, with the number of its process group
    // (its process id): such as to note the group where another program can find it, should this
    // program be ended (killed) before the group.
    std::function<void(pid_t group)> OnStart;
    // Asked at each step of the wait while the program runs: once it gives true, the wait ends the
    // program's whole group as the time-out does, with the outcome Stopped, such as when what the
    // program works on is no longer this program's.
    std::function<bool()> StopWhen;
};

enum class ProcessOutcome { Finished, FailedToStart, TimedOut, Cancelled, Stopped };

struct ProcessResult {
    ProcessOutcome Outcome = ProcessOutcome::FailedToStart;
    int ExitCode = -1;
    std::string Error;     // why it did not start, in the system's words
    int ErrorNumber = 0;   // the system's error number of that, where it is known
};

class Host {
public:
    virtual ~Host() = default;

    virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Information) = 0;
    virtual Answer AskYesNo(const std::string& text, YesRisk risk) = 0;
    // Yes is the default; Escape and the close box answer Cancel.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // The typed text, or nothing when the box was cancelled.
    virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) = 0;
    virtual std::optional<std::filesystem::path> OpenFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> SaveFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> FolderDialog(const std::string& title,
                                                              const std::filesystem::path& initial) = 0;
    // Shows the window until a button or handler ends its showing; returns the result.
    virtual ModalResult ShowModal(Form& form) = 0;
    // Shows the window beside the others and returns at once; it stays open until the user or a
    // handler closes it. A window open already comes to the front and is activated again.
    virtual void Show(Form& form) = 0;
    // The language of the desktop's own texts in the program's dialogs (the buttons of message
    // boxes, the file dialogs): English, or Hungarian.
    virtual void UseLanguage(bool english) = 0;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Opens a document or folder with the desktop's default program; does not wait.
    virtual bool OpenDocument(const std::filesystem::path& path) = 0;
    // Opens a web or mail address in the desktop's browser or mail program; does not wait.
    virtual bool OpenExternalLink(const std::string& address) = 0;

    virtual void SetBusy(bool busy) = 0;
    // While a computation runs inside a handler: brings the windows on screen up to date with the
    // model and paints them; the user's input waits and no handler runs meanwhile.
    virtual void PaintProgress() {}
    // A small window that stays on top, without taking input, until it is hidden again.
    virtual void ShowWaitWindow(Form& form) { form.Visible = true; }
    virtual void HideWaitWindow(Form& form) { form.Visible = false; }
    // The system's default beep.
    virtual void Beep() = 0;
    virtual char DecimalSeparator() const = 0;
    virtual std::filesystem::path UserDataDir() const = 0;
    virtual std::filesystem::path TempDir() const = 0;

    // The width in pixels of a text in the program's font at the given point size.
    virtual int TextWidth(const std::string& text, int pointSize) const = 0;

    // Starts a program without a shell, its input empty and no other open file of this program
    // given to it, in a process group of its own, and waits
    // for it in steps, letting the windows paint between them; the wait ends as soon as it exits,
    // at the time-out, when the user cancels or when the request's StopWhen gives true. The time-out,
    // Cancel and StopWhen end the program's whole group, and so does the end of this program during
    // the wait (by exit() or by a signal that ends it: SIGTERM, SIGINT or SIGHUP, which then ends
    // this program as it would have).
    ProcessResult RunProcess(const ProcessRequest& request);
    // Starts the programs of the requests together, each as RunProcess starts it, and waits until
    // every one has ended; one result per request, in their order. The wait takes the shortest
    // step of the requests and the first Cancel button they name. The first time-out reached, Cancel,
    // the StopWhen of a request whose program still runs and the end of this program end every
    // group still running (as TimedOut, Cancelled or Stopped); a program that does not start leaves
    // the others running.
    std::vector<ProcessResult> RunTogether(std::span<const ProcessRequest> requests);
    // Waits in steps until `done` gives true, as RunProcess waits: `onStep` (when given) and the
    // windows' painting between the steps, the cancel button (nullptr for none) and the Escape key
    // ending the wait. True when done, false when the user cancelled.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds step, Button* cancelButton,
                   const std::function<void()>& onStep = {});

protected:
    // Called between the steps of a wait: the windows paint, and the user's input is dropped
    // except for the cancel button (nullptr for none) and the Escape key.
    virtual void ProcessEvents(const Button* /*cancelButton*/) {}
    // True once after the user pressed Escape during the wait.
    virtual bool CancelRequested() { return false; }
};

}  // namespace tesmora::ui
