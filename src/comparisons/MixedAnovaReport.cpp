/*
 * Writes the report of a two-way mixed analysis of variance from a finished MixedAnova and its
 * labels. WriteMixedAnovaReport builds a temporary MixedReportWriter whose Write emits four
 * sections in a fixed order: the tables of cell means and standard deviations, the analysis of
 * variance table with its notes, the robust section and the pairwise comparisons. Every line goes
 * to the program's output text writer, and each line's English or Hungarian text is chosen through
 * Program::Text. Columns are aligned with blank padding worked out from UTF-8 letter counts, so
 * accented names pad by letters rather than bytes.
 */
#include "comparisons/MixedAnovaReport.hpp"

#include <algorithm>

#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/MixedAnova.hpp"
#include "comparisons/PostHoc.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// The means and standard deviation tables show at most this many levels side by side; more levels
// are split into further tables.
constexpr int kLevelsPerBlock = 8;

// Negative counts give an empty string, so callers may pass widths that have already run out, as
// RowLabel does for labels of 15 letters or more.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

// Counts UTF-8 characters, not bytes, so an accented letter counts once when widths are worked
// out.
int LetterCount(const std::string& text) { return static_cast<int>(table::Utf8Length(text)); }

// A name followed by 24 - 2 x its length blanks, at least one.
std::string NamePadded(const std::string& name) { return name + Blanks(std::max(24 - 2 * LetterCount(name), 1)); }

// A row label followed by 30 - 2 x its length blanks.
std::string RowLabel(const std::string& label) { return label + Blanks(30 - 2 * LetterCount(label)); }

// 1-based copies for the pairwise printers.
template <typename T>
std::vector<T> OneBased(const std::vector<T>& values) {
    // Element 0 is a value-initialised T, so index i of the result is group or level i: {4.5, 6.0}
    // becomes {0, 4.5, 6.0}.
    std::vector<T> shifted{T{}};
    shifted.insert(shifted.end(), values.begin(), values.end());
    return shifted;
}

// Holds references to the program, its output writer, the analysis and the labels for one Write
// call and owns none of them, so the MixedAnova and the labels must outlive it.
class MixedReportWriter {
public:
    // byCodes_ is true for Codes and Intervals codings, whose group labels are padded and followed
    // by an extra tab. trialLabel_ is worked out once for the ANOVA rows and for the interaction
    // names of the robust section.
    MixedReportWriter(run::Program& program, const MixedAnova& anova, const MixedAnovaLabels& labels)
        : program_(program), out_(program.Frame.OutText), a_(anova), labels_(labels),
          byCodes_(labels.Kind == table::CodingKind::Codes || labels.Kind == table::CodingKind::Intervals),
          trialLabel_(TrialRowLabel(labels.TrialFactorName)) {}

    // Each section reads only the finished MixedAnova and the labels, not the other sections; the
    // order here is the order in which they appear in the report.
    void Write() {
        WriteCellTables();
        WriteAnovaTable();
        WriteRobustSection();
        WritePairwise();
    }

private:
    // Uses the program's decimal separator, unlike ShortestLength, which always measures with '.'.
    std::string Fixed(double x, int decimals) const { return stats::FixedText(x, decimals, program_.Frame.DecimalSep); }
    std::string Text(std::string_view english, std::string_view hungarian) const { return program_.Text(english, hungarian); }

    // The means tables come first, then the warning about dropped groups, then the standard
    // deviation tables, which never have the Average column.
    void WriteCellTables() {
        const int blocks = a_.Levels / kLevelsPerBlock;
        const int rest = a_.Levels % kLevelsPerBlock;
        out_.Line();
        out_.Line(Text("TABLE OF MEANS", "MINTAÁTLAGOK táblázata"));
        // When the levels divide evenly, the last full block is held back for the final call,
        // which adds the Average column. For example, 16 levels give plainBlocks 1 and a final
        // table of levels 9 to 16, while 10 levels give one plain table of levels 1 to 8 and a
        // final one of levels 9 and 10.
        const int plainBlocks = rest == 0 ? blocks - 1 : blocks;
        for (int b = 0; b < plainBlocks; ++b) WriteRepeatedMeansTable(false, true, kLevelsPerBlock, b * kLevelsPerBlock);
        WriteRepeatedMeansTable(true, true, rest == 0 ? kLevelsPerBlock : rest, plainBlocks * kLevelsPerBlock);
        // Groups counts every group of the coding and UsedCount only those analysed, so a larger
        // Groups means some groups were left out.
        if (a_.Groups > a_.UsedCount()) {
            out_.Line(Text("Warning! Groups of size less than 2 have been dropped from the statistical analysis.",
                           "Figyelem! A 2-nél kevesebb érvényes esetet tartalmazó csoportokat kihagytuk az elemzésből!"));
            out_.Line();
        }
        out_.Line(Text("TABLE OF STANDARD DEVIATIONS", "MINTASZÓRÁSOK táblázata"));
        // The standard deviation tables are split the same way but without holding a block back,
        // since none of them carries an Average column.
        for (int b = 0; b < blocks; ++b) WriteRepeatedMeansTable(false, false, kLevelsPerBlock, b * kLevelsPerBlock);
        if (rest > 0) WriteRepeatedMeansTable(false, false, rest, blocks * kLevelsPerBlock);
    }

    // Levels start+1..start+count of the means (or the standard deviations), with the groups'
    // averages of their case means when withAverage.
    void WriteRepeatedMeansTable(bool withAverage, bool means, int count, int start) {
        const std::string factor = labels_.TrialFactorName;
        const std::string averageLabel =
            byCodes_ ? Text("AVERAGE", "ÁTLAG") : Text("Average", "ÁTLAG");
        // The header and the group column are laid out by coding kind: coded groups get padded
        // labels and two tabs, observed values a single tab.
        out_.Line(NamePadded(labels_.GroupingName) + (byCodes_ ? "\t\t" : "\t") +
                  Text("Repeated measures (", "Függő változók (") + factor + ")");
        out_.Write(byCodes_ ? Text("group", "csoport") + Blanks(14) + "\t" + Text("Size", "n")
                            : Text("value\tSize", "érték\tn"));
        for (int i = start; i < start + count; ++i) out_.Cell(labels_.LevelNames[static_cast<std::size_t>(i)]);
        if (withAverage) out_.Cell(averageLabel);
        out_.EndLine();
        // Rows run over the used groups only; GroupLabels, Sizes, CellMeans, CellSds and
        // GroupMeans are all indexed by the same used-group position.
        for (int u = 0; u < a_.UsedCount(); ++u) {
            const auto at = static_cast<std::size_t>(u);
            const std::string& label = labels_.GroupLabels[at];
            out_.Write((byCodes_ ? NamePadded(label) : label) + "\t" + std::to_string(a_.Sizes[at]));
            const std::vector<double>& cells = means ? a_.CellMeans[at] : a_.CellSds[at];
            // start is 0-based while the levels shown are start+1 onward, so cells[i] is level
            // i+1.
            for (int i = start; i < start + count; ++i) FormatComparisonCell(program_, 9, 8, cells[static_cast<std::size_t>(i)], 1, 1);
            if (withAverage) FormatComparisonCell(program_, 8, 8, a_.GroupMeans[at], 1, 1);
            out_.EndLine();
        }
        // The Average row of level means is written under every means block. The Average column is
        // separate and comes only with withAverage.
        if (means) {
            out_.Write(averageLabel + (byCodes_ ? ":       " : ":") + "\t");
            for (int i = start; i < start + count; ++i) FormatComparisonCell(program_, 9, 8, a_.LevelMeans[static_cast<std::size_t>(i)], 1, 1);
            out_.EndLine();
        }
        out_.Line();
    }

    // F rounded to four decimals in its shortest form: the width the F column is padded by.
    int ShortestLength(double f) const {
        // Measured with '.' and four decimals whatever the report's separator: F = 3.5 gives
        // "3.5000", which is trimmed to "3.5", length 3.
        std::string text = stats::FixedText(f, 4, '.');
        while (text.back() == '0') text.pop_back();
        // The point is removed only after all trailing zeros, so 12.0000 becomes 12 and 0.0000
        // becomes 0, because the zero loop stops at the point.
        if (text.back() == '.') text.pop_back();
        return LetterCount(text);
    }

    void WriteEffect(const std::string& label, const MixedAnovaTerm& row) {
        // The mean square is followed by 14 - f blanks when f is under 10, so F = 3.5 (f = 3) adds
        // 11 blanks; an F of ten or more characters gets none.
        const int f = ShortestLength(row.F);
        out_.Line(label + "\t" + std::to_string(row.Df) + "\t" + Fixed(row.Ms, MeanSquareDecimals(row.Ms)) +
                  (f < 10 ? Blanks(14 - f) : "") + "\t" + Fixed(row.F, 3) + "\t" + Fixed(row.P, 3) + row.Mark + "\t " +
                  Fixed(row.Omega2, 3) + "\t " + Fixed(row.Eta2, 3));
    }

    void WriteError(const std::string& label, const MixedAnovaTerm& row) {
        // Error rows show only df and mean square; F, p and the effect sizes belong to the effect
        // rows.
        out_.Line(RowLabel(label) + "\t" + std::to_string(row.Df) + "\t" + Fixed(row.Ms, MeanSquareDecimals(row.Ms)));
    }

    void WriteAnovaTable() {
        out_.Line(Text("TABLE OF TWO-WAY MIXED ANOVA", "VARIANCIAANALÍZIS összefoglaló táblázata"));
        out_.Line(Text("(For testing the trial factor an unweighted means analysis is performed with a Type III sum of "
                       "squares)",
                       "(Az összetartozó mintás szempont elemzését a súlyozatlan átlagok módszerével végezzük)"));
        out_.Line(Text("Source of variation\tdf\tMean square\t    F\tp-value\tOmega2\tEta2_partial",
                       "Szóródás oka  \tf\tSzórásnégyzet\t    F\tp-érték\tOmega2\tEta2_parc"));
        const std::string& name = labels_.GroupingName;
        // The between-groups row uses the grouping name passed through LowerCaseFrom(name, 2) when
        // the name is longer than two letters, padded by RowLabel.
        WriteEffect(RowLabel(LetterCount(name) > 2 ? table::LowerCaseFrom(name, 2) : name), a_.Between);
        WriteError(Text("Error term 1", "Hibatag-1  "), a_.Error1);
        out_.Line(std::string(17, '-'));
        WriteEffect(RowLabel(trialLabel_), a_.Trial);
        // The interaction label joins the first five letters of each name with " x " and is padded
        // to 20 letters with at least one blank. For example, "Group" and "Trial factor" give
        // "Group x Trial" followed by 7 blanks.
        const std::string interaction =
            table::Utf8Prefix(name, 5) + " x " + table::Utf8Prefix(labels_.TrialFactorName, 5);
        WriteEffect(interaction + Blanks(std::max(20 - LetterCount(interaction), 1)), a_.Interaction);
        WriteError(Text("Error term 2", "Hibatag-2  "), a_.Error2);
        out_.Line(std::string(20, '-'));
        out_.Line(Text("Omega2 is the adjusted R square if the between-subjects factor of the ANOVA is measured (that "
                       "is not manipulated).",
                       "Omega2 lényegében korrigált R-négyzet, ha a VA független mintás szempontja mért (vagyis nem "
                       "manipulált)."));
        out_.Line(Text("Eta2_partial = partial eta squared, is the explained variance proportion (that is R square)",
                       "Eta2_parc = parciális eta-négyzet, mely megegyezik a hatás által megmagyarázott "
                       "varianciaaránnyal"));
        out_.Line(Text("belonging to the effect if the between-subject factor of the ANOVA is manipulated/extrinsic.",
                       "(azaz R-négyzettel), ha a VA független mintás szempontja manipulált (extrinzik)."));
    }

    // "F(a; b) = F  (p = p)" and the mark.
    std::string AdjustedF(double f, const AdjustedTest& test, int decimals) const {
        // decimals applies only to the two degrees of freedom; F always has three decimals and p
        // four.
        return "F(" + Fixed(test.Df1, decimals) + "; " + Fixed(test.Df2, decimals) + ") = " + Fixed(f, 3) +
               "  (p = " + Fixed(test.P, 4) + ")" + test.Mark;
    }

    void WriteRobustSection() {
        const std::string& name = labels_.GroupingName;
        const MixedWelchTest& w = a_.Welch;
        out_.Line();
        out_.Line(Text("ROBUST TWO-WAY ANOVA", "ROBUSZTUS kétszempontos varianciaanalízis"));
        // Df1 is printed as an integer and Df2 with one decimal, since Welch's denominator degrees
        // of freedom are fractional.
        const std::string dfs = "F(" + std::to_string(w.Df1) + "; " + Fixed(w.Df2, 1) + ") = ";
        // When the test is not Defined, the word Undefined replaces the statistic, but the degrees
        // of freedom prefix is still printed.
        const std::string welch = w.Defined ? Fixed(w.F, 3) + "  (p = " + Fixed(w.P, 4) + ")" + w.Mark
                                            : Text("Undefined", "Nem értelmes");
        out_.Line(Text(" - Welch's test for the main effect of " + name + ": ",
                       " - Welch-próba " + table::HunArticleName(name, 'a') + " csoporthatás tesztelésére: ") +
                  dfs + welch);

        const Epsilons& e = a_.Epsilon;
        const std::string factor = labels_.TrialFactorName;
        // pair uses trialLabel_, so a long factor name shows at most eight letters here, while
        // factor in the trial lines is the full name.
        const std::string pair = name + " x " + trialLabel_;
        const double ft = a_.Trial.F, fgt = a_.Interaction.F;
        out_.Line(Text("   Tests with epsilon adjusted degrees of freedom",
                       "   Robusztus tesztelések szabadságfok korrekcióval"));
        out_.Line(Text("   (Geisser-Greenhouse Epsilon = ", "   (Geisser-Greenhouse-féle epszilon = ") +
                  Fixed(e.GeisserGreenhouse, 3) + Text(",  Huynh-Feldt Epsilon = ", ",  Huynh-Feldt-féle epszilon = ") +
                  Fixed(e.HuynhFeldt, 3) + ")");
        out_.Line(Text("   The Huynh-Feldt epsilon uses the one-group formula (N - 1, not N - number of groups).",
                       "   A Huynh-Feldt-féle epszilon az egycsoportos képlettel készült (N - 1, nem N - csoportszám)."));
        // The two languages differ in sentence shape, so the lines are built separately rather
        // than through Text. The trial tests print their df with one decimal and the interaction
        // tests with two.
        if (program_.Frame.UiEnglish) {
            out_.Line(" - Geisser-Greenhouse test of Trial effect (" + factor + "): " + AdjustedF(ft, a_.TrialGeisserGreenhouse, 1));
            out_.Line(" - Huynh-Feldt test of Trial effect (" + factor + "): " + AdjustedF(ft, a_.TrialHuynhFeldt, 1));
            out_.Line();
            out_.Line(" - Geisser-Greenhouse test of " + pair + " interaction effect: " +
                      AdjustedF(fgt, a_.InteractionGeisserGreenhouse, 2));
            out_.Line(" - Huynh-Feldt test of " + pair + " interaction effect: " +
                      AdjustedF(fgt, a_.InteractionHuynhFeldt, 2));
        } else {
            out_.Line(" - Ismétléses faktor (" + factor + ") Geisser-Greenhouse-féle tesztelése: " +
                      AdjustedF(ft, a_.TrialGeisserGreenhouse, 1));
            out_.Line(" - Ismétléses faktor (" + factor + ") Huynh-Feldt-féle tesztelése: " +
                      AdjustedF(ft, a_.TrialHuynhFeldt, 1));
            out_.Line();
            out_.Line("   " + pair + " interakció tesztelése:");
            out_.Line(" - Geisser-Greenhouse-próba: " + AdjustedF(fgt, a_.InteractionGeisserGreenhouse, 2));
            out_.Line(" - Huynh-Feldt-próba: " + AdjustedF(fgt, a_.InteractionHuynhFeldt, 2));
        }
    }

    void WritePairwise() {
        const stats::CriticalTables& tables = program_.StatTables;
        // Games-Howell comparisons of the groups run only when error term 1's sum of squares does
        // not vanish and the groups differ. Error term 1's mean square divided by the number of
        // levels is passed as the variance, together with 1-based group means, variances and
        // sizes.
        if (!a_.Vanishes(a_.Error1.Ss) && a_.GroupsDiffer()) {
            WriteGamesHowellPairwise(program_, tables, a_.UsedCount(), labels_.GroupingName, a_.Error1.Ms / a_.Levels,
                                     OneBased(a_.GroupMeans), OneBased(a_.GroupVariances), OneBased(a_.Sizes),
                                     MeanKind::Means);
        }
        // Tukey comparisons of the levels need a non-vanishing error term 2 and differing trials;
        // they use error term 2's mean square and the trial comparison df.
        if (!a_.Vanishes(a_.Error2.Ss) && a_.TrialsDiffer()) {
            WriteTukeyPairwise(program_, tables, a_.Levels, a_.TrialComparisonDf(), a_.Cases, a_.Error2.Ms,
                               OneBased(a_.LevelMeans), MeanKind::FactorLevelMeans, labels_.TrialFactorName);
        }
    }

    run::Program& program_;
    run::ReportWriter& out_;
    const MixedAnova& a_;
    const MixedAnovaLabels& labels_;
    const bool byCodes_;  // groups of a group definition, not observed values
    const std::string trialLabel_;
};

}  // namespace

// Only the English default is matched; any other name, the Hungarian default included, is cut to
// its first eight letters.
std::string TrialRowLabel(const std::string& trialFactorName) {
    return trialFactorName == "Trial factor" ? "Trial" : table::Utf8Prefix(trialFactorName, 8);
}

// The writer is a temporary, so none of its references outlive the call.
void WriteMixedAnovaReport(run::Program& program, const MixedAnova& anova, const MixedAnovaLabels& labels) {
    MixedReportWriter(program, anova, labels).Write();
}

}  // namespace tesmora::comparisons
