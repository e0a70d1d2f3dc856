#pragma once
// The shell's side of ShellPort, on the program's windows: the main window's status bar, the
// report viewer, the please-wait window of the runs and the language walk.

#include <string>

#include "frame/ShellPort.hpp"

namespace tesmora::frame {

class Program;

class WindowShell : public ShellPort {
public:
    explicit WindowShell(Program& program) : program_(program), mainBusyLine_(program) {}

    ui::StatusBar& MainStatusBar() override;
    void ShowTextReport() override;
    BusyLine& MainBusyLine() override { return mainBusyLine_; }
    void ApplyLanguage() override;
    void ShowSelectedVariable() override;
    void OpenGroupKindChoice(int row, bool open) override;
    void CheckRMenuItem(int kind) override;

private:
    // The busy line in the main window's status bar, with the Cancel button of the please-wait
    // window of the runs, which shows meanwhile.
    class MainWindowBusyLine : public BusyLine {
    public:
        explicit MainWindowBusyLine(Program& program) : program_(program) {}
        std::string RestingText() const override;
        void Show(const std::string& text) override;
        void Hide() override;
        ui::Button& CancelButton() override;

    private:
        Program& program_;
        bool shown_ = false;
        std::string statusBefore_;
    };

    Program& program_;
    MainWindowBusyLine mainBusyLine_;
};

}  // namespace tesmora::frame
