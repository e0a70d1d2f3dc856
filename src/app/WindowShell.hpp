#pragma once
// The shell's side of ShellPort, on the program's windows: the main window's status bar, the
// report viewer, the please-wait window of the runs and the language walk.

#include <string>

#include "run/ShellPort.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class WindowShell : public run::ShellPort {
public:
    explicit WindowShell(run::Program& program) : program_(program), mainBusyLine_(program) {}

    ui::StatusBar& MainStatusBar() override;
    void ShowTextReport() override;
    run::BusyLine& MainBusyLine() override { return mainBusyLine_; }
    void ApplyLanguage() override;
    void ShowSelectedVariable() override;
    void OpenGroupKindChoice(int row, bool open) override;
    void CheckRMenuItem(int kind) override;

private:
    // The busy line in the main window's status bar, with the Cancel button of the please-wait
    // window of the runs, which shows meanwhile.
    class MainWindowBusyLine : public run::BusyLine {
    public:
        explicit MainWindowBusyLine(run::Program& program) : program_(program) {}
        std::string RestingText() const override;
        void Show(const std::string& text) override;
        void Hide() override;
        ui::Button& CancelButton() override;

    private:
        run::Program& program_;
        bool shown_ = false;
        std::string statusBefore_;
    };

    run::Program& program_;
    MainWindowBusyLine mainBusyLine_;
};

}  // namespace tesmora::app
