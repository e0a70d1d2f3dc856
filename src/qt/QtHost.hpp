#pragma once
// The host on the desktop: Qt's message boxes and dialogs, modal forms through the form renderer,
// the clipboard, the desktop's default programs, the busy cursor and the user's settings.

#include <QObject>
#include <QTranslator>
#include <functional>
#include <map>
#include <memory>

class QFileDialog;

#include "ui/Host.hpp"

class QDialog;

namespace tesmora::qt {

class FormDialog;

class QtHost : public QObject, public ui::Host {
    Q_OBJECT
public:
    // Needs the QApplication. Reads the user's decimal separator once, then puts the C library
    // back to the neutral number notation, so that no number the program writes or reads
    // depends on the desktop's locale by accident.
    QtHost();
    ~QtHost() override;

    void ShowMessage(const std::string& text, ui::MessageKind kind = ui::MessageKind::Information) override;
    ui::Answer AskYesNo(const std::string& text, ui::YesRisk risk) override;
    ui::Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    std::optional<std::filesystem::path> OpenFileDialog(const ui::FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFileDialog(const ui::FileDialogRequest& request) override;
    std::optional<std::filesystem::path> FolderDialog(const std::string& title,
                                                      const std::filesystem::path& initial) override;
    // Renders the form as a dialog; it ends when a handler gives the form a result or when the
    // user closes it and the form's close query agrees.
    ui::ModalResult ShowModal(ui::Form& form) override;
    // The window is made once and kept while the host lives; it does not keep the program running
    // once the main window is closed.
    void Show(ui::Form& form) override;
    // Qt's own Hungarian texts are loaded for Hungarian and dropped for English.
    void UseLanguage(bool english) override;

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    // An opener that ends with an error after the program went on is told by a message of the host's.
    bool OpenDocument(const std::filesystem::path& path) override;
    bool OpenExternalLink(const std::string& address) override;

    void SetBusy(bool busy) override;
    void PaintProgress() override;
    void ShowWaitWindow(ui::Form& form) override;
    void HideWaitWindow(ui::Form& form) override;
    void Beep() override;
    char DecimalSeparator() const override { return decimalSeparator_; }
    std::filesystem::path UserDataDir() const override;
    std::filesystem::path TempDir() const override;
    int TextWidth(const std::string& text, int pointSize) const override;

protected:
    void ProcessEvents(const ui::Button* cancelButton) override;
    // True once after the user pressed Escape while the program waited.
    bool CancelRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While a process is waited for: Escape notes the user's Cancel, and the user's input reaches
    // only the cancel button; closing a window is refused.
    bool DroppedWhileWaiting(QObject* watched, QEvent* event);

    char decimalSeparator_;
    std::map<const ui::Form*, std::unique_ptr<FormDialog>> modelessWindows_;
    std::unique_ptr<QTranslator> hungarianTexts_;
    // The language of the messages the host gives of its own.
    bool english_ = true;
    bool busy_ = false;
    bool waiting_ = false;
    QWidget* cancelWidget_ = nullptr;
    bool escapePressed_ = false;
    std::map<const ui::Form*, std::unique_ptr<QDialog>> waitWindows_;
};

// Whether the desktop names a program for the file's type or for a type it derives from; true when
// the desktop cannot be asked, which leaves the decision to its opener.
bool DesktopHasProgramFor(const std::filesystem::path& path);
// Starts the desktop's opener on the file and watches it for a moment: an opener that ends with an
// error opened nothing, one that ends well opened it. One that runs on counts as opening it until it
// ends with an error, however much later; then `failedLater` is called.
bool OpenWithDesktop(const std::filesystem::path& path, const std::function<void()>& failedLater);

// A filter of the "Description|*.kvd;*.txt|All|*.*" form as Qt's "Description (*.kvd *.txt);;All (*)".
QString FileDialogFilter(const std::string& filter);

// Prepares a file dialog for a request: title, filter, folder, name, and a size that shows the
// columns of its file list whole.
void SetUpFileDialog(QFileDialog& dialog, const ui::FileDialogRequest& request, bool forSaving);

// The program's windows use the application font at the size the settings give.
void SetProgramFontSize(int pointSize);

}  // namespace tesmora::qt
