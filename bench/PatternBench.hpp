#pragma once
// What the benchmarks of the pattern-oriented analyses share: their arguments, a generated table
// in the grids and in a TAB file for R, every variable moved into the pattern dialog's analysed
// list, Run clicked and timed, and the report's TAB-separated lines taken apart.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "pattern/PatternDialog.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::bench {

// build-dir tab-file [cases variables]
struct PatternBenchArgs {
    const char* BuildDir;
    const char* TabFile;
    int Cases;
    int Variables;
};

// The arguments, with the benchmark's own table size when none is given; a wrong count prints
// the usage line and gives nothing.
inline std::optional<PatternBenchArgs> ReadPatternBenchArgs(int argc, char** argv, const char* name, int cases,
                                                            int variables) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s build-dir tab-file [cases variables]\n", name);
        return std::nullopt;
    }
    if (argc == 5) {
        cases = std::atoi(argv[3]);
        variables = std::atoi(argv[4]);
    }
    return PatternBenchArgs{argv[1], argv[2], cases, variables};
}

// Puts `cases` cases of the numeric variables v1..v`variables` in the grids, each case's cells
// made by `makeCase` from one seeded generator (an empty cell is missing), and writes the same
// values to `tabFile` with a header line, "NA" for missing, for R to read.
inline void FillGeneratedTable(run::Program& program, int cases, int variables, const char* tabFile,
                               const std::function<void(std::mt19937_64&, std::vector<std::string>&)>& makeCase) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    data.SetSize(variables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, variables + 1);
    std::ofstream tab(tabFile);
    for (int v = 1; v <= variables; ++v) {
        const std::string name = "v" + std::to_string(v);
        data.SetCell(v, 0, name);
        vars.SetCell(table::VarNumber, v, std::to_string(v));
        vars.SetCell(table::VarShortName, v, name);
        vars.SetCell(table::VarType, v, "num=0_0;");
        vars.SetCell(table::VarGroupKind, v, "none");
        tab << name << (v < variables ? '\t' : '\n');
    }
    std::mt19937_64 random(20261212);
    std::vector<std::string> cells(static_cast<std::size_t>(variables));
    for (int row = 1; row <= cases; ++row) {
        data.SetCell(0, row, std::to_string(row));
        makeCase(random, cells);
        for (int v = 1; v <= variables; ++v) {
            const std::string& cell = cells[static_cast<std::size_t>(v - 1)];
            data.SetCell(v, row, cell);
            tab << (cell.empty() ? "NA" : cell) << (v < variables ? '\t' : '\n');
        }
    }
    table::LoadMissingSpecs(program);
}

// FillGeneratedTable with standard normal values of three decimals in every cell.
inline void FillStandardNormalTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        char text[32];
        for (std::string& cell : cells) {
            std::snprintf(text, sizeof text, "%.3f", normal(random));
            cell = text;
        }
    };
    FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// FillGeneratedTable with discrete values 0..4 that follow a common factor: each variable takes
// the factor's value in a share of the cases that grows with its number, a random value otherwise.
inline void FillDiscreteFactorTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::uniform_int_distribution<int> value(0, 4);
    std::uniform_real_distribution<double> uniform;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int factor = value(random);
        for (std::size_t v = 1; v <= cells.size(); ++v)
            cells[v - 1] = std::to_string(uniform(random) < 0.02 * static_cast<double>(v % 9) ? factor : value(random));
    };
    FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The pattern dialog opened for analysis `code` with every variable of the table analysed. The
// report is written in English, the language the record readers look for.
inline pattern::PatternDialog& AnalyseEveryVariable(run::Program& program, int code) {
    program.Window<app::MainWindow>().englishButton.Click();
    pattern::PatternDialog& dialog = program.Window<pattern::PatternDialog>();
    tablewindows::ResetAnalysisDialogs(program);
    program.Frame.AnalysisCode = code;
    ui::Fire(dialog.OnActivate);
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    dialog.offeredVariables.ItemIndex = 0;
    ui::Fire(dialog.offeredVariables.OnClick);
    dialog.analysedArrow.Click();
    return dialog;
}

// Clicks Run and records its seconds, its CPU seconds and the process's peak memory.
inline void RecordTimedRun(pattern::PatternDialog& dialog) {
    const StepTimer timer;
    dialog.runButton.Click();
    timer.Record();
    Record("peak_mb", ProcessMemoryMb("VmHWM:"));
}

}  // namespace tesmora::bench
