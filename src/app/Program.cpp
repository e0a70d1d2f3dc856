#include "run/Program.hpp"

#include <stdexcept>

#include "app/MainWindow.hpp"
#include "app/ProgramAssembly.hpp"
#include "app/RightClickHint.hpp"
#include "app/WindowShell.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "run/ProgramDeclarations.hpp"
#include "stats/KernelState.hpp"

// The program is assembled in the shell, from the shell's windows and rows.
namespace tesmora::run {

Program::Program(ui::Host& host, std::filesystem::path progDir)
    : Program(host, std::move(progDir), ProgramDeclarations{}) {}

// The analyses are known before the windows are made, since the main window's menu reads them;
// the windows are made in their declaration order, the main window first.
Program::Program(ui::Host& host, std::filesystem::path progDir, const ProgramDeclarations& added)
    : host_(host),
      shell_(std::make_unique<app::WindowShell>(*this)),
      analyses_(app::ProgramAnalyses()),
      declarations_(app::ProgramWindows()) {
    Frame.ProgDir = std::move(progDir);
    documents_ = std::make_unique<tablewindows::ShellDocuments>(*this);
    // The kernel's last-p-value state is process-wide; a new program starts it afresh.
    stats::ResetKernelState();
    analyses_.insert(analyses_.end(), added.Analyses.begin(), added.Analyses.end());
    declarations_.insert(declarations_.end(), added.Windows.begin(), added.Windows.end());
    for (const WindowDeclaration& declaration : declarations_) {
        std::unique_ptr<ui::Form> form = declaration.Create(*this);
        if (form->Name() != declaration.Name) {
            throw std::logic_error("the window declared as " + std::string(declaration.Name) + " is named " +
                                   form->Name());
        }
        if (!byType_.emplace(declaration.Type, form.get()).second) {
            throw std::logic_error("the class of " + form->Name() + " is declared twice");
        }
        windows_.push_back({declaration, *form});
        forms_.push_back(form.get());
        owned_.push_back(std::move(form));
    }
    app::BindRightClickHints(*this);
}

// Later windows go first, as they were made after the earlier ones.
Program::~Program() {
    while (!owned_.empty()) owned_.pop_back();
}

bool Program::Start(const std::vector<std::string>& args) {
    Frame.CommandLine = args;
    Window<app::MainWindow>().FormCreate();
    return !Frame.Terminating;
}

std::string Program::Text(std::string_view english, std::string_view hungarian) const {
    return std::string(Frame.UiEnglish ? english : hungarian);
}

void Program::Message(std::string_view english, std::string_view hungarian, ui::MessageKind kind) {
    host_.ShowMessage(Text(english, hungarian), kind);
}

void Program::NotAvailableYet() {
    Message("This command is not available yet.", "Ez a parancs még nem érhető el.");
}

void Program::PaintProgress() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint_ < std::chrono::milliseconds(100)) return;
    lastPaint_ = now;
    host_.PaintProgress();
}

ui::Form& Program::Window(std::type_index type) const {
    auto found = byType_.find(type);
    if (found == byType_.end()) throw std::out_of_range(std::string("no window of class ") + type.name());
    return *found->second;
}

// The last analysis of the code, so that an added one replaces the program's.
const AnalysisDeclaration* Program::AnalysisOf(int code) const {
    for (auto analysis = analyses_.rbegin(); analysis != analyses_.rend(); ++analysis) {
        if (analysis->Code == code) return &*analysis;
    }
    return nullptr;
}

ui::Form& Program::FormNamed(std::string_view name) const {
    for (ui::Form* form : forms_) {
        if (form->Name() == name) return *form;
    }
    throw std::out_of_range("no window is named " + std::string(name));
}

}  // namespace tesmora::run
