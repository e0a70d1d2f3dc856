/*
 * Shared helpers of the factor modules: they write the complete-case note and descriptive tables,
 * format loadings and figures, and read matrices R wrote into TAB-separated files. They also order
 * loading rows for the sorted tables, save score columns as new variables, and write the
 * eigenvalue, explained-variance and reference blocks. The report writers append lines to
 * program.Frame.OutText and pick English or Hungarian text through program.Text or
 * Frame.UiEnglish. The blocks therefore appear in the order the caller invokes them, and no state
 * is kept between calls.
 */
#include "rbridge/factor/FactorRoutines.hpp"

#include <cmath>
#include <limits>

#include "frame/ReportTexts.hpp"
#include "rbridge/ModuleInputs.hpp"
#include "rbridge/ReportCells.hpp"
#include "stats/RandomDraws.hpp"
#include "frame/Program.hpp"
#include "frame/RunFrame.hpp"
#include "frame/ReportWriter.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"
#include "ui/TabBlocks.hpp"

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

std::string FactorTableName(std::string_view shortName) {
    std::string name(shortName);
    // The length is counted in UTF-8 characters, so a five-character name with accented letters
    // stays as given even though it spans more bytes. SCORE stays SCORE, while SCORES becomes
    // Scores.
    if (table::Utf8Length(name) <= 5) return name;
    // Bytes are walked from the second one on. Bytes of multibyte characters lie outside 'A'..'Z'
    // and are left as they are.
    for (std::size_t k = 1; k < name.size(); ++k) {
        if (name[k] >= 'A' && name[k] <= 'Z') name[k] = static_cast<char>(name[k] - 'A' + 'a');
    }
    return name;
}

bool FactorInputDescriptives(frame::Program& program, const std::vector<FactorInput>& inputs, int N) {
    frame::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const std::string n = std::to_string(N);
    // The English and the Hungarian text give the two facts in opposite order. Both print N before
    // the check below, so the count shows even when the run stops.
    if (english) {
        out.Line("Only complete cases are used in the analysis.");
        out.Line("Number of complete cases: N = " + n);
    } else {
        out.Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
        out.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
    }
    // Returning false tells the caller to stop, and the descriptive table is not written then.
    if (N < 3) {
        out.Line(program.Text("Since the number of complete cases is too small (< 3), the program stops",
                              "Mivel N túl kicsi (< 3), a program megáll."));
        return false;
    }
    out.Line();
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES", "ALAPSTATISZTIKÁK a komplett esetekre"));
    out.Line(program.Text("Index\tVariable     \tMean\tSD\tMin\tMax\tLong name (if it exists)",
                          "Index\tVáltozó     \tÁtlag\tSzórás\tMin\tMax\tHosszú név (ha van)"));
    // One row per input, in the order given. The long-name cell is looked up in the table by
    // variable number and ends the row.
    for (const FactorInput& input : inputs) {
        out.Write(frame::RightAligned(input.Variable, 3));
        out.Cell(frame::PadName(input.Name));
        WriteReportCell(out, english, 8, 8, input.Stats.Mean, 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 8, input.Stats.SD(), 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 0, input.Stats.Minimum, 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 0, input.Stats.Maximum, 1, 1, CellVariant::Factor);
        out.Cell(frame::LongNameSuffix(program.Table, input.Variable));
        out.EndLine();
    }
    return true;
}

// The separator is always '.', whatever decimal separator the report uses: Fixed(1.5, 2) gives
// 1.50.
std::string Fixed(double x, int decimals) { return stats::FixedText(x, decimals, '.'); }

std::string Quoted(std::string_view text) { return RString(text).value(); }

void ConfirmatoryInputDescriptives(frame::Program& program, const std::vector<FactorInput>& inputs,
                                   const std::vector<std::string>& rNames) {
    frame::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SELECTED VARIABLES",
                          "ALAPSTATISZTIKÁK A KIVÁLASZTOTT VÁLTOZÓKRA"));
    out.Line(program.Text("Index\tVariable     \tAbbrev.\tMean\tSD\tMin\tMax",
                          "Index\tVáltozó     \tJelzet\tÁtlag\tSzórás\tMin\tMax"));
    bool withoutSpread = false;
    // rNames must hold at least as many names as there are inputs, and rNames[j] belongs to
    // inputs[j].
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        const RunningDescriptives& s = inputs[j].Stats;
        out.Write(frame::RightAligned(inputs[j].Variable, 3));
        out.Cell(frame::PadName(inputs[j].Name));
        out.Cell(rNames[j]);
        WriteReportCell(out, english, 8, 8, s.Mean, 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 8, s.SD(), 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 0, s.Minimum, 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 0, s.Maximum, 1, 1, CellVariant::Confirmatory);
        out.EndLine();
        // An item counts as without spread when it has fewer than two cases, where no variance
        // exists, or when stats::WithoutSpread holds for its variance and mean. One such item is
        // enough for the note.
        withoutSpread = withoutSpread || s.N < 2 || stats::WithoutSpread(s.Variance(), s.Mean);
    }
    // The note is only written; this function itself drops no item.
    if (withoutSpread) {
        out.Line(program.Text("Variables having zero SD will be dropped from the analysis.",
                              "A nulla szórású független változók nem vesznek részt az elemzésben"));
    }
}

std::string LoadingText(double loading) { return SignedFixed(loading, 3); }

void WriteLoadingCells(frame::ReportWriter& out, const std::vector<double>& loadings, double shown) {
    // The test is >=, so a loading equal to `shown` is printed. With shown = 0.3, 0.30 and -0.30
    // appear, while 0.29 leaves an empty cell that still keeps the columns aligned.
    for (const double l : loadings) out.Cell(std::fabs(l) >= shown ? LoadingText(l) : "");
}

std::optional<Matrix> ReadRMatrix(const std::filesystem::path& file, std::size_t rows, std::size_t columns) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    // The file needs a header line plus `rows` lines; further lines are ignored, as are fields
    // beyond `columns` + 1 in a row. An unreadable file also gives nothing.
    if (!lines || lines->size() < rows + 1) return std::nullopt;
    Matrix matrix;
    for (std::size_t r = 1; r <= rows; ++r) {
        // Field 0 is the row's quoted name and is skipped, so values start at field 1.
        const std::vector<std::string_view> fields = ui::TabFields((*lines)[r]);
        if (fields.size() < columns + 1) return std::nullopt;
        std::vector<double> row;
        for (std::size_t c = 1; c <= columns; ++c) {
            // Missing values written as NA become NaN rather than failing the whole read.
            if (fields[c] == "NA") {
                row.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            const std::optional<double> x = table::ParseRealValue(fields[c]);
            // One value that is neither NA nor a number discards the whole matrix.
            if (!x) return std::nullopt;
            row.push_back(*x);
        }
        matrix.push_back(std::move(row));
    }
    return matrix;
}

std::vector<std::size_t> SortedLoadingOrder(const Matrix& loadings) {
    const std::size_t V = loadings.size();
    const std::size_t k = V == 0 ? 0 : loadings.front().size();
    // The component of each row's largest loading above 0.5, the first on ties; k for none.
    std::vector<std::size_t> main(V, k);
    for (std::size_t v = 0; v < V; ++v) {
        // Starting just below 0.5 lets a loading of exactly 0.5 count as a main loading, while 0.4
        // never does.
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
    // This is an exchange sort: each position i takes in turn every later row that `before` puts
    // ahead of it, so after a pass the order follows `before`. Rows that `before` does not
    // separate may change places.
    const auto exchangeWhen = [&](const auto& before) {
        for (std::size_t i = 0; i + 1 < V; ++i) {
            for (std::size_t p = i + 1; p < V; ++p) {
                if (before(order[p], order[i])) std::swap(order[i], order[p]);
            }
        }
    };
    // The first pass sorts by main component, so rows with no main component (value k) come last.
    exchangeWhen([&](std::size_t a, std::size_t b) { return main[a] < main[b]; });
    for (std::size_t j = 0; j < k; ++j) {
        // Then each component's rows are sorted by falling absolute loading. Rows of different
        // components never compare true, so the blocks from the first pass stay put. Example: rows
        // (0.2, 0.8), (0.7, 0.1), (0.3, 0.4), (0.9, 0.6) have main components 1, 0, none, 0 and
        // come out as rows 3, 1, 0, 2.
        exchangeWhen([&](std::size_t a, std::size_t b) {
            return main[a] == j && main[b] == j && std::fabs(loadings[a][j]) > std::fabs(loadings[b][j]);
        });
    }
    return order;
}

void SaveComponentScores(frame::Program& program, const FactorGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum) {
    // The number of score columns comes from the first case, and scores[n] belongs to g.Rows[n].
    const std::size_t k = scores.empty() ? 0 : scores.front().size();
    for (std::size_t c = 0; c < k; ++c) {
        // There is one text per entry of program.Table.Mx, left empty outside the group's cases;
        // g.Rows are 1-based, hence the minus one.
        std::vector<std::string> values(static_cast<std::size_t>(program.Table.Mx));
        for (std::size_t n = 0; n < scores.size(); ++n) {
            values[static_cast<std::size_t>(g.Rows[n] - 1)] =
                stats::RandomValueText(scores[n][c], program.Frame.DecimalSep);
        }
        const std::string number = std::to_string(c + 1);
        std::string shortName = program.Text(names.ShortStem.English, names.ShortStem.Hungarian) + number;
        // With FirstSuffix set, a stem plus number already in use gets _1 before UniqueShortName
        // settles the final name.
        if (names.FirstSuffix && table::ShortNameExists(program, shortName)) shortName += "_1";
        table::ResultVariable variable{table::UniqueShortName(program, shortName),
                                       program.Text(names.LongStem.English, names.LongStem.Hungarian) + number, 0,
                                       typeMaximum};
        // A failed add ends the loop, so later columns are not saved.
        if (!frame::AddRunResultVariable(program, std::move(variable), values)) return;
    }
}

void WriteComponentEigenvalues(frame::Program& program, const std::vector<double>& eigenvalues) {
    frame::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Eigenvalues and explained variances of principal components",
                          "A főkomponensek sajátértékei és megmagyarázott variancia százalékai"));
    out.Line(program.Text("\tEigen-\tExplained", "\tSaját-\tMegmagy."));
    out.Line(program.Text("Index\tvalue\tvar. (%)\tCum%", "Index\térték\tvar. (%)\tKum%"));
    // Percentages divide by the number of eigenvalues, which is their sum for a correlation
    // matrix. Eigenvalues 2.4, 0.4 and 0.2 give 80.00, 13.33 and 6.67 percent, cumulating to
    // 80.00, 93.33 and 100.00.
    const auto V = static_cast<double>(eigenvalues.size());
    double cumulative = 0;
    for (std::size_t k = 0; k < eigenvalues.size(); ++k) {
        const double p = 100 * eigenvalues[k] / V;
        cumulative += p;
        out.Line(frame::RightAligned(static_cast<long long>(k + 1), 3) + "\t" + stats::FixedText(eigenvalues[k], 3, '.') +
                 "\t" + stats::FixedText(p, 2, '.') + "\t" + stats::FixedText(cumulative, 2, '.'));
    }
    out.Line();
}

std::vector<double> ColumnSquares(const Matrix& m) {
    // The width is taken from the first row, and an empty matrix gives an empty vector.
    std::vector<double> ss(m.empty() ? 0 : m.front().size());
    for (const std::vector<double>& row : m) {
        for (std::size_t j = 0; j < row.size(); ++j) ss[j] += row[j] * row[j];
    }
    return ss;
}

void WriteExplainedVariance(frame::Program& program, const std::vector<double>& squares, int V, bool cumulative) {
    // A line of the loadings' table, so that each value stands under its component or factor.
    program.Frame.OutText.Line(program.Text("Explained\t", "Megmagyarázott\t"));
    const auto row = [&](std::string_view english, std::string_view hungarian, const std::vector<double>& values,
                         int decimals) {
        // The label comes first, then an empty cell, then each value after a TAB and a blank, so
        // the first value lands in the third column.
        std::string line = program.Text(english, hungarian) + "\t";
        for (const double x : values) line += "\t " + stats::FixedText(x, decimals, '.');
        program.Frame.OutText.Line(line);
    };
    std::vector<double> percent, running;
    // Each percentage is of V, the loading table's rows. Squares 2.1 and 0.9 with V = 6 give 35.00
    // and 15.00 percent and running sums of 35.00 and 50.00.
    for (const double x : squares) {
        percent.push_back(100 * x / V);
        running.push_back((running.empty() ? 0 : running.back()) + percent.back());
    }
    row(" - variance:      ", " - variancia:       ", squares, 3);
    row(" - variance %:    ", " - variancia %:    ", percent, 2);
    if (cumulative) row(" - cumulative %:   ", " - kumulatív %:    ", running, 2);
}

void WriteFactorReferences(frame::Program& program, const std::vector<std::string_view>& references) {
    frame::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("References", "Hivatkozások"));
    for (const std::string_view line : references) out.Line(line);
    // The Hungarian books follow the module's own references only in the Hungarian report.
    if (program.Frame.UiEnglish) return;
    for (const std::string_view line : kHungarianFactorReferences) out.Line(line);
}

}  // namespace tesmora::rbridge::factor
