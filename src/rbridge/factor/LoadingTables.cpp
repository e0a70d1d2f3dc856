/*
 * Builds the report tables shared by the factor modules: loading texts and cells, the row order of
 * sorted loading tables, the eigenvalue table, the explained-variance block under a loading table,
 * and the closing references. Each writer appends lines to program.Frame.OutText in the language
 * program.Text picks. SortedLoadingOrder and ColumnSquares only compute from a loading matrix and
 * write nothing.
 */
#include "rbridge/factor/LoadingTables.hpp"

#include <cmath>

#include "rbridge/ReportCells.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::factor {

namespace {

// Books in Hungarian on the multivariate methods of the factor modules.
const std::vector<std::string_view> kHungarianFactorReferences = {
    "Füstös László, Kovács Erzsébet (1989). A számítógépes adatelemzés statisztikai módszerei. Budapest: "
    "Tankönyvkiadó.",
    "Füstös László, Meszéna György, Simonné Mosolygó Nóra (1986). A sokváltozós adatelemzés statisztikai módszerei. "
    "Budapest: Akadémiai Kiadó.",
    "Kovács Erzsébet (2014). Többváltozós adatelemzés. Budapest: Typotex.",
    "Hajdu Ottó (2003). Többváltozós statisztikai számítások. Budapest: KSH.",
    "Münnich Ákos, Nagy Ágnes, Abari Kálmán (2006). Többváltozós statisztika pszichológus hallgatók számára. "
    "Debrecen: Bölcsész Konzorcium.",
    "Rózsa Sándor, Nagybányai Nagy Olivér, Oláh Attila (2006). A pszichológiai mérés alapjai. Budapest: Bölcsész "
    "Konzorcium.",
};

}  // namespace

std::string LoadingText(double loading) { return SignedFixed(loading, 3); }

void WriteLoadingCells(run::ReportWriter& out, const std::vector<double>& loadings, double shown) {
    // A cell is written for every loading, empty ones included, so the columns stay aligned. A
    // loading equal to `shown` is printed.
    for (const double l : loadings) out.Cell(std::fabs(l) >= shown ? LoadingText(l) : "");
}

std::vector<std::size_t> SortedLoadingOrder(const Matrix& loadings) {
    const std::size_t V = loadings.size();
    const std::size_t k = V == 0 ? 0 : loadings.front().size();
    // The component of each row's largest loading above 0.5, the first on ties; k for none.
    std::vector<std::size_t> main(V, k);
    for (std::size_t v = 0; v < V; ++v) {
        // The start lies just below 0.5, so an absolute loading of 0.5 qualifies. A row whose
        // loadings all stay under it keeps k and sorts last.
        double largest = 0.49999999;
        for (std::size_t j = 0; j < k; ++j) {
            if (std::fabs(loadings[v][j]) > largest) {
                largest = std::fabs(loadings[v][j]);
                main[v] = j;
            }
        }
    }
    std::vector<std::size_t> order(V);
    for (std::size_t v = 0; v < V; ++v) order[v] = v;
    // For each position, any later row that `before` ranks ahead swaps into it. Rows that `before`
    // treats as equal may change places.
    const auto exchangeWhen = [&](const auto& before) {
        for (std::size_t i = 0; i + 1 < V; ++i) {
            for (std::size_t p = i + 1; p < V; ++p) {
                if (before(order[p], order[i])) std::swap(order[i], order[p]);
            }
        }
    };
    exchangeWhen([&](std::size_t a, std::size_t b) { return main[a] < main[b]; });
    for (std::size_t j = 0; j < k; ++j) {
        // Only rows of the same main component compare, so this reorders each block from the first
        // pass by falling absolute loading without moving blocks. Loadings 0.7 and -0.9 on the
        // same component list -0.9 first.
        exchangeWhen([&](std::size_t a, std::size_t b) {
            return main[a] == j && main[b] == j && std::fabs(loadings[a][j]) > std::fabs(loadings[b][j]);
        });
    }
    return order;
}

void WriteComponentEigenvalues(run::Program& program, const std::vector<double>& eigenvalues) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Eigenvalues and explained variances of principal components",
                          "A főkomponensek sajátértékei és megmagyarázott variancia százalékai"));
    out.Line(program.Text("\tEigen-\tExplained", "\tSaját-\tMegmagy."));
    out.Line(program.Text("Index\tvalue\tvar. (%)\tCum%", "Index\térték\tvar. (%)\tKum%"));
    const auto V = static_cast<double>(eigenvalues.size());
    double cumulative = 0;
    for (std::size_t k = 0; k < eigenvalues.size(); ++k) {
        // Divides by the count of eigenvalues: with five of them, an eigenvalue of 2.0 explains
        // 40.00 percent.
        const double p = 100 * eigenvalues[k] / V;
        cumulative += p;
        out.Line(run::RightAligned(static_cast<long long>(k + 1), 3) + "\t" + stats::FixedText(eigenvalues[k], 3, '.') +
                 "\t" + stats::FixedText(p, 2, '.') + "\t" + stats::FixedText(cumulative, 2, '.'));
    }
    out.Line();
}

std::vector<double> ColumnSquares(const Matrix& m) {
    // Uses the width of the first row; an empty matrix yields no sums.
    std::vector<double> ss(m.empty() ? 0 : m.front().size());
    for (const std::vector<double>& row : m) {
        for (std::size_t j = 0; j < row.size(); ++j) ss[j] += row[j] * row[j];
    }
    return ss;
}

void WriteExplainedVariance(run::Program& program, const std::vector<double>& squares, int V, bool cumulative) {
    // A line of the loadings' table, so that each value stands under its component or factor.
    program.Frame.OutText.Line(program.Text("Explained\t", "Megmagyarázott\t"));
    const auto row = [&](std::string_view english, std::string_view hungarian, const std::vector<double>& values,
                         int decimals) {
        // The label and an empty cell come before the values, and each value follows a TAB and a
        // blank.
        std::string line = program.Text(english, hungarian) + "\t";
        for (const double x : values) line += "\t " + stats::FixedText(x, decimals, '.');
        program.Frame.OutText.Line(line);
    };
    std::vector<double> percent, running;
    for (const double x : squares) {
        // Percentages are of V, the loading table's rows. Squares 3.0 and 1.5 with V = 10 give
        // 30.00 and 15.00, and running sums of 30.00 and 45.00.
        percent.push_back(100 * x / V);
        running.push_back((running.empty() ? 0 : running.back()) + percent.back());
    }
    row(" - variance:      ", " - variancia:       ", squares, 3);
    row(" - variance %:    ", " - variancia %:    ", percent, 2);
    if (cumulative) row(" - cumulative %:   ", " - kumulatív %:    ", running, 2);
}

void WriteFactorReferences(run::Program& program, const std::vector<std::string_view>& references,
                           const std::optional<run::BilingualWord>& programLine) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("References", "Hivatkozások"));
    for (const std::string_view line : references) out.Line(line);
    // The program line, when given, follows the module's references and comes before the Hungarian
    // books.
    if (programLine) out.Line(program.Text(programLine->English, programLine->Hungarian));
    // An English report ends here.
    if (program.Frame.UiEnglish) return;
    for (const std::string_view line : kHungarianFactorReferences) out.Line(line);
}

}  // namespace tesmora::rbridge::factor
