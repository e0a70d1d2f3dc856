#pragma once
// The program: the host it talks through, the shell's port, the program-wide state of every
// subsystem and one instance of every window, created in start-up order. A test makes a fresh
// Program.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "rbridge/RBridgeState.hpp"
#include "run/FrameState.hpp"
#include "run/ShellPort.hpp"
#include "stats/CriticalTables.hpp"
#include "table/TableOwner.hpp"
#include "ui/Host.hpp"

namespace tesmora::run {

class DocumentPort;
struct WindowDeclaration;
struct AnalysisDeclaration;
struct ProgramDeclarations;

// The table it owns is the first thing it constructs and the last it destroys: every window
// views it.
class Program : public table::TableOwner {
public:
    // progDir is the executable's folder, where stattab/ and language/ lie.
    Program(ui::Host& host, std::filesystem::path progDir);
    // With windows and analyses added to the program's own.
    Program(ui::Host& host, std::filesystem::path progDir, const ProgramDeclarations& added);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the main window's creation with the command-line arguments (the program's own name
    // not among them). False: the program cannot run and must end; the reason has been shown.
    // Afterwards the front end shows the main window, whose activation opens the command-line file.
    bool Start(const std::vector<std::string>& args);

    ui::Host& Host() override { return host_; }
    // The door through which the run services reach the shell's windows.
    ShellPort& Shell() const { return *shell_; }
    bool UiEnglish() const override { return Frame.UiEnglish; }
    char DecimalSep() const override { return Frame.DecimalSep; }
    // Paints the windows while a long computation runs, at most ten times a second.
    void PaintProgress();

    FrameState Frame;
    // The critical-value tables an analysis loads at the start of its run.
    stats::CriticalTables StatTables;
    // Where those tables lie and the language of their messages.
    stats::TableSource StatTableSource() const { return {Frame.StatTabDir, Frame.UiEnglish}; }
    // The R runs' shared state.
    rbridge::RBridgeState RBridge;

    // The text of the interface language, and a message box in it.
    std::string Text(std::string_view english, std::string_view hungarian) const override;
    void Message(std::string_view english, std::string_view hungarian,
                 ui::MessageKind kind = ui::MessageKind::Information) override;
    // Tells the user that a command's window or routine is not part of the program yet; the
    // command changes nothing.
    void NotAvailableYet();

    // The shell's side of the table's document, made with the windows.
    DocumentPort& Documents() const { return *documents_; }
    // The window of class T, which ProgramWindows.cpp declares; an undeclared class throws.
    template <typename T>
    T& Window() const {
        return static_cast<T&>(Window(typeid(T)));
    }
    ui::Form& Window(std::type_index type) const;

    // A window with its declaration.
    struct DeclaredWindow {
        const WindowDeclaration& Declaration;
        ui::Form& Form;
    };
    // Every window in creation order.
    const std::vector<DeclaredWindow>& Windows() const { return windows_; }
    const std::vector<ui::Form*>& Forms() const { return forms_; }
    // The window of a designed name ("TK20Form"); a name no window has throws std::out_of_range.
    ui::Form& FormNamed(std::string_view name) const;

    // Every analysis and transformation command, and the analysis of a code (nullptr for none).
    const std::vector<AnalysisDeclaration>& Analyses() const { return analyses_; }
    const AnalysisDeclaration* AnalysisOf(int code) const;

private:
    ui::Host& host_;
    std::unique_ptr<ShellPort> shell_;
    std::chrono::steady_clock::time_point lastPaint_;
    std::vector<AnalysisDeclaration> analyses_;
    std::vector<WindowDeclaration> declarations_;
    std::vector<std::unique_ptr<ui::Form>> owned_;
    std::vector<DeclaredWindow> windows_;
    std::vector<ui::Form*> forms_;
    std::unordered_map<std::type_index, ui::Form*> byType_;
    std::unique_ptr<DocumentPort> documents_;
};

}  // namespace tesmora::run
