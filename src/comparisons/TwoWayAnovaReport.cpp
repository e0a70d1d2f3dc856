/*
 * Writes the two-way comparison's tables to the filtered report, choosing English or Hungarian
 * texts through the program. WriteCellTable splits the analysed columns into blocks of 11 and
 * writes each block with WriteCellTableBlock. A block has a factor title line, a label line, one
 * line per analysed row, and, when averages are given, a line of column averages.
 * WriteTwoWayAnovaTable writes the headings, the rows of A and B (each followed by handing its
 * mark to the report's filter), the interaction row when it is tested, and the error row. It
 * closes with either the untestable-interaction note or the effect-size notes.
 */
#include "comparisons/TwoWayAnovaReport.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "comparisons/ComparisonFrame.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "stats/NumberCell.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// Column widths for cell values and for the row averages, and the decimal count passed to
// ComparisonCellText for every cell value.
constexpr std::size_t kColumnsPerBlock = 11;
constexpr int kCellWidth = 9;
constexpr int kAverageWidth = 8;
constexpr int kDecimalsBySize = 8;

// The long double is narrowed to double for formatting, and the program frame supplies the
// language and decimal separator.
std::string CellText(const run::Program& program, int width, long double x) {
    return ComparisonCellText(width, kDecimalsBySize, static_cast<double>(x), 1.0, 1.0, program.Frame.UiEnglish,
                              program.Frame.DecimalSep);
}

// The columns first..last - 1 of a table of cell values; the last block also gets the rows'
// averages.
void WriteCellTableBlock(const TwoWayNames& names, const TwoWayCellStatistics& cells,
                         std::span<const long double> values, const CellTableAverages* averages, std::size_t first,
                         std::size_t last, run::FilteredReport& out) {
    const run::Program& program = names.Program;
    // Only the final block, whose end reaches the number of analysed columns, gets the column of
    // row averages. With 25 columns, the blocks cover 0-10, 11-21 and 22-24, and only the third
    // gets it.
    const bool averageColumn = averages != nullptr && last == cells.Columns.size();
    const std::string average = program.Text("AVERAGE", "ÁTLAG");
    out.Line(std::string(20, ' ') + "\t\t" + names.ColumnFactorTitle());
    out.Write("Index\t" + PaddedToDoubleWidth(names.A(), 24));
    for (std::size_t c = first; c < last; ++c) out.Cell(names.Factors.ColumnLabel(cells.Columns[c]));
    if (averageColumn) out.Cell(average);
    out.EndLine();
    for (std::size_t r = 0; r < cells.Rows.size(); ++r) {
        const int row = cells.Rows[r];
        out.Write(run::RightAligned(row, 5));
        out.Cell(PaddedToDoubleWidth(names.Factors.RowLabel(row), 24));
        for (std::size_t c = first; c < last; ++c)
            out.Cell(CellText(program, kCellWidth, values[r * cells.Columns.size() + c]));
        if (averageColumn) out.Cell(CellText(program, kAverageWidth, averages->Rows[r]));
        out.EndLine();
    }
    if (averages == nullptr) return;
    out.Write("\t" + average + ":         ");
    // The column averages under each block cover only that block's columns.
    for (std::size_t c = first; c < last; ++c) out.Cell(CellText(program, kCellWidth, averages->Columns[c]));
    out.EndLine();
}

// The label of the interaction row: the first five letters of each factor's name, a part of four
// or five letters in lower case after its first.
std::string InteractionLabel(const std::string& a, const std::string& b) {
    // Names are cut to 5 UTF-8 characters. A part of 3 letters is kept as it is.
    const auto part = [](const std::string& name) {
        const std::string cut = table::Utf8Prefix(name, 5);
        const auto length = table::Utf8Length(cut);
        return length >= 4 ? table::LowerCaseFrom(cut, 2) : cut;
    };
    const std::string label = part(a) + " x " + part(b);
    const auto length = static_cast<int>(table::Utf8Length(label));
    // Lengths count UTF-8 characters, and the label is padded to 20. For the names "AGE" and
    // "DOSE", the parts make a label of 10 characters, which gets 10 blanks.
    return length < 20 ? label + std::string(static_cast<std::size_t>(20 - length), ' ') : label;
}

// The blanks after an effect's mean square that line up the column after it: 14 minus the digits
// of MS x 10000 rounded to an integer, while those are fewer than 10.
std::string MeanSquareAlignment(double meanSquare) {
    const double scaled = std::round(meanSquare * 10000);
    // A negative, NaN or too-large value gets no padding at all. For an MS of 2.5, the scaled
    // value is 25000, which has 5 digits, so 9 blanks follow.
    if (!(scaled >= 0 && scaled < 1e9)) return {};
    return std::string(14 - std::to_string(static_cast<long>(scaled)).size(), ' ');
}

void WriteEffectRow(const run::Program& program, const std::string& label, const TwoWayEffect& effect,
                    bool effectSizes, run::FilteredReport& out) {
    const char sep = program.Frame.DecimalSep;
    out.Write(label);
    out.Cell(std::to_string(effect.Df));
    out.Cell(stats::FixedText(effect.MeanSquare, MeanSquareDecimals(effect.MeanSquare), sep) +
             MeanSquareAlignment(effect.MeanSquare));
    out.Cell(stats::FixedText(effect.F, 3, sep));
    // The p-value takes 3 decimals when the effect-size columns follow and 4 when they do not; the
    // mark is appended directly after it.
    out.Cell(stats::FixedText(effect.P, effectSizes ? 3 : 4, sep) + effect.Mark);
    if (effectSizes) {
        out.Cell(" " + stats::FixedText(effect.Omega2, 3, sep));
        out.Cell(" " + stats::FixedText(effect.Eta2Partial, 3, sep));
    }
    out.EndLine();
}

void WriteTwoWayAnovaHeader(const TwoWayNames& names, int variable, bool effectSizes, run::FilteredReport& out) {
    const run::Program& program = names.Program;
    // Only the English title names the variable, from the table's variable names.
    out.Line(program.Text("TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"" +
                              program.Table.vnam[static_cast<std::size_t>(variable)] + "\"",
                          "Varianciaanalízis összefoglaló táblázata (súlyozatlan átlagok módszere)"));
    out.Line(program.Text("Source of variation\tdf\tMean square\t    F\tp-value",
                          "Szóródás oka\tf\tSzórásnégyzet\t    F\tp-érték") +
             (effectSizes ? program.Text("\tOmega2\tEta2_partial", "\tOmega2\tEta2_parc") : std::string()));
}

}  // namespace

void WriteCellTable(const TwoWayNames& names, const TwoWayCellStatistics& cells, std::span<const long double> values,
                    const CellTableAverages* averages, run::FilteredReport& out) {
    // A blank line separates the blocks, and another follows the table when averages were written.
    // With no analysed columns, nothing but that final blank line can appear.
    for (std::size_t first = 0; first < cells.Columns.size(); first += kColumnsPerBlock) {
        if (first > 0) out.Line();
        WriteCellTableBlock(names, cells, values, averages, first,
                            std::min(cells.Columns.size(), first + kColumnsPerBlock), out);
    }
    if (averages != nullptr) out.Line();
}

void WriteTwoWayAnovaTable(const TwoWayNames& names, int variable, const TwoWayAnovaResult& anova,
                           run::FilteredReport& out) {
    const run::Program& program = names.Program;
    // Effect sizes are printed only when the interaction has its own test, that is, when a
    // within-cell error term exists.
    const bool effectSizes = !anova.InteractionIsError;
    WriteTwoWayAnovaHeader(names, variable, effectSizes, out);
    WriteEffectRow(program, PaddedToDoubleWidth(names.A(), 28), anova.A, effectSizes, out);
    out.Mark(anova.A.Mark);
    WriteEffectRow(program, PaddedToDoubleWidth(names.B(), 28), anova.B, effectSizes, out);
    out.Mark(anova.B.Mark);
    // The interaction does not count for the filter.
    if (!anova.InteractionIsError) WriteEffectRow(program, InteractionLabel(names.A(), names.B()), anova.AB, true, out);
    out.Write(program.Text("Error term ", "Hibatag     "));
    out.Cell(std::to_string(anova.DfError));
    out.Cell(
        stats::FixedText(anova.MeanSquareError, MeanSquareDecimals(anova.MeanSquareError), program.Frame.DecimalSep));
    out.EndLine();
    // When the interaction is the error term, the note replaces both the interaction row and the
    // effect-size notes.
    if (anova.InteractionIsError) {
        out.Line(program.Text("Note. The interaction term is untestable due to the small sample sizes.",
                              "Megjegyzés: A kis mintaelemszámok miatt az interakció nem tesztelhető."));
        return;
    }
    out.Line("--------------------");
    out.Line(program.Text(
        "Omega2 is the adjusted R square if the between-subjects factor of the ANOVA is measured "
        "(that is not manipulated).",
        "Omega2 lényegében korrigált R-négyzet, ha a VA mindkét szempontja mért (vagyis nem manipulált)."));
    out.Line(program.Text(
        "Eta2_partial = partial eta squared, is the explained variance proportion (that is R square)",
        "Eta2_parc = parciális eta-négyzet, mely megegyezik a hatás által megmagyarázott varianciaaránnyal"));
    out.Line(program.Text("belonging to the effect if both factors of the 2-way ANOVA are manipulated/extrinsic.",
                          "(azaz R-négyzettel), ha a VA mindkét szempontja manipulált (extrinzik)."));
}

}  // namespace tesmora::comparisons
