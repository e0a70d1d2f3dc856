// The multiple linear regression (code 33) of a generated table of 1,000,000 cases unless told
// otherwise: y on the 20 independents x1..x20, all entered at once, the estimate and its
// standardized error saved as two new variables. Times File > Open of the .kvd and the dialog's
// Run together, as R's side (bench/vs_r.R regression) times its read, lm() and predict(). Prints
// a result record for bench/vs_r.R: the seconds, peak memory, the complete cases (cases), the
// coefficients as the report prints them (b.0 the constant, b.j of xj) and the mean of the saved
// estimates (mean.estimate).
//   regression_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                        TAB-delimited text with a header
//   regression_bench file.kvd build-dir                  the run
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "io/FileIo.hpp"
#include "relations/MultipleRegression.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"

namespace {

using namespace tesmora;

constexpr std::size_t kIndependents = 20;

// Survey-like independents (codes, counts, scores with two or three decimals, standardised
// values) and a dependent that is a linear function of them plus noise; about 1% of the cells
// are missing.
table::TableModel GenerateTable(std::size_t cases) {
    const std::size_t columns = kIndependents + 1;
    std::vector<std::string> names;
    for (std::size_t col = 1; col <= kIndependents; ++col) names.push_back("x" + std::to_string(col));
    names.push_back("y");
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::uint64_t state = 20261213;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    std::vector<double> x(kIndependents);
    for (std::size_t row = 1; row <= cases; ++row) {
        double y = 10.0;
        for (std::size_t j = 0; j < kIndependents; ++j) {
            const std::uint64_t r = next();
            switch (j % 4) {
                case 0: x[j] = static_cast<double>(1 + r % 5); break;
                case 1: x[j] = static_cast<double>(r % 121); break;
                case 2: x[j] = static_cast<double>(r % 10000) / 100.0; break;
                default: x[j] = (static_cast<double>(r % 2000001) - 1000000.0) / 333.0 / 1000.0; break;
            }
            y += (static_cast<double>(j % 7) - 3.0) * 0.25 * x[j];
            model.Data.Set(j + 1, row, r % 100 == 7 ? std::string() : bench::TenDigitText(x[j]));
        }
        y += (static_cast<double>(next() % 2000001) - 1000000.0) / 100000.0;
        model.Data.Set(columns, row, next() % 100 == 7 ? std::string() : bench::TenDigitText(y));
    }
    return model;
}

// The complete cases and the coefficients of the report.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string casesLine = "Number of listwise complete cases: ";
    bool coefficients = false;
    for (const std::string& line : lines) {
        if (line.starts_with(casesLine)) std::printf("cases %s\n", bench::Trimmed(line.substr(casesLine.size())).c_str());
        if (line.starts_with("Constant")) {
            coefficients = true;
            std::printf("b.0 %s\n", bench::Trimmed(bench::TabCells(line)[1]).c_str());
            continue;
        }
        if (!coefficients) continue;
        // The rows of the independents follow the constant's.
        const std::vector<std::string> cells = bench::TabCells(line);
        const std::string name = cells.empty() ? std::string() : bench::Trimmed(cells[0]);
        coefficients = cells.size() > 1 && name.starts_with('x');
        if (coefficients) std::printf("b.%s %s\n", name.c_str() + 1, bench::Trimmed(cells[1]).c_str());
    }
}

// The mean of the estimates saved in the column; their texts have four decimals.
void RecordEstimateMean(const ui::CellTable& data, int column) {
    double sum = 0.0;
    long long count = 0;
    for (int row = 1; row < data.RowCount(); ++row) {
        const std::string_view text = data.CellView(column, row);
        if (text.empty()) continue;
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        sum += value;
        ++count;
    }
    std::printf("mean.estimate %.4f\n", count > 0 ? sum / static_cast<double>(count) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<std::size_t> cases = bench::MakeCommandCases(argc, argv, 1'000'000))
        return bench::WriteTableFiles(GenerateTable(*cases), argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: regression_bench --make file.kvd file.txt [cases]\n"
                             "       regression_bench file.kvd build-dir\n");
        return 2;
    }
    bench::HeadlessSession session(argv[2]);
    run::Program& program = *session.program;
    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    session.Open(argv[1]);
    ui::CellTable& vars = program.Data.Dictionary;
    for (int row = 1; row < vars.RowCount(); ++row) vars.SetCell(table::VarRole, row, row <= 20 ? "X" : "Y");
    program.Frame.UiEnglish = true;  // the report lines read below
    relations::RelationshipDialog& dialog = program.Window<relations::RelationshipDialog>();
    program.Frame.AnalysisCode = relations::MultipleRegressionCode;
    dialog.FormActivate();
    dialog.stepwiseToggle.Caption = " No ";
    dialog.saveEstimateToggle.Caption = " Yes ";
    dialog.estimateName.Text = "Becsl";
    dialog.listCoefficients.Checked = true;
    dialog.listPartialCorrelations.Checked = false;
    dialog.selection.FillSelectionTables();
    run::SetRunReportPaths(program);
    relations::MultipleRegressionAnalysis(program);
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    RecordReportFigures(program.Frame.ReportPath);
    const ui::CellTable& data = program.Data.Cases;
    RecordEstimateMean(data, data.ColCount() - 2);
    return 0;
}
