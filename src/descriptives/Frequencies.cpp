/*
 * Writes a variable's frequency table to the report text: one tab-separated row per tallied value
 * or class, giving the count, percent, cumulative percent and a bar of "=" characters, then an
 * "Other:" row and a total. With fewer than two valid values the table is replaced by the message
 * from WriteTooFewValues. The listed rows are also returned with their cumulative percents.
 */
#include "descriptives/Frequencies.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/HungarianText.hpp"

namespace tesmora::descriptives {

namespace {

constexpr int kMaxBar = 45;

// Decimals shrink as the magnitude grows: 0.05 gets 4, 0.5 gets 3, 50 gets 2, 5000 gets 1, and
// above 999999.95 none.
int MagnitudeDecimals(double size) {
    return size < 0.09995 ? 4 : size < 0.9995 ? 3 : size < 99.995 ? 2 : size < 999999.95 ? 1 : 0;
}

}  // namespace

void WriteTooFewValues(run::Program& program, int variable, int n) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& name = program.Table.vnam[static_cast<std::size_t>(variable)];
    out.Line();
    // Any nonzero n prints the one-case text, so only n of 0 or 1 gives a correct message.
    if (n == 0) {
        out.Line(program.Text("No acceptable case was found for variable " + name + ".",
                              table::HunArticleName(name, 'A') + " változónak nincs érvényes értéke."));
    } else {
        out.Line(program.Text("Only 1 acceptable case was found for variable " + name + ".",
                              table::HunArticleName(name, 'A') + " változónak csak egy esetben volt érvényes értéke."));
    }
    out.Line();
    out.Line();
}

std::vector<FrequencyRow> WriteFrequencyTable(run::Program& program, int variable, int n, double min, double max,
                                              const stats::ClassTally& tally) {
    std::vector<FrequencyRow> rows;
    if (n < 2) {
        WriteTooFewValues(program, variable, n);
        return rows;
    }
    run::ReportWriter& out = program.Frame.OutText;
    const char sep = program.Frame.DecimalSep;
    const std::vector<stats::TallyEntry> entries = tally.Entries();
    int decimals = 0;
    if (tally.Classes()) {
        out.Line(program.Text("Midpoint\tFreq.\t%\tCum%", "Oszt.köz.\tGyak\t%\tKum%"));
        // Class midpoints take their decimals from the larger absolute bound: min -3 and max 250
        // give 250, so 1 decimal.
        decimals = MagnitudeDecimals(std::max(std::fabs(max), std::fabs(min)));
    } else {
        out.Line(program.Text("Value\tFreq.\t%\tCum%", "Érték\tGyak\t%\tKum%"));
        // Exact values take the most decimals that any single value needs, capped at 4.
        for (const stats::TallyEntry& entry : entries)
            decimals = std::max(decimals, std::min(stats::DecimalsNeeded(entry.Value), 4));
    }
    // The "Other:" count is included so that its bar is scaled on the same scale as the value
    // rows.
    std::int64_t largest = tally.Other();
    for (const stats::TallyEntry& entry : entries) largest = std::max(largest, entry.Count);
    // Bars are scaled down to 45 characters when a count exceeds that.
    const auto barLength = [largest](std::int64_t count) {
        // Example: with a largest count of 90, a count of 30 gives nearbyint(45 * 30 / 90) = 15
        // characters; when no count exceeds 45, the count itself is the length.
        const double length = largest > kMaxBar ? std::nearbyint(kMaxBar * static_cast<double>(count) / largest)
                                                : static_cast<double>(count);
        return static_cast<std::size_t>(length);
    };
    double cumulative = 0.0;
    // Percent is taken against n, so 10 of n = 40 gives 25.0. The running total is shared across
    // calls, so rows must be written in order, with "Other:" last.
    const auto counts = [&](std::int64_t count) {
        const double percent = 100.0 * static_cast<double>(count) / n;
        cumulative += percent;
        return "\t" + std::to_string(count) + "\t" + stats::FixedText(percent, 1, sep) + "\t" +
               stats::FixedText(cumulative, 1, sep) + "\t|";
    };
    for (const stats::TallyEntry& entry : entries) {
        const std::size_t bar = barLength(entry.Count);
        // Value rows draw one character fewer than the bar length (15 gives 14), and a zero length
        // stays empty; the "Other:" row draws the full length.
        out.Line(stats::FixedText(entry.Value, decimals, sep) + counts(entry.Count) +
                 std::string(bar > 0 ? bar - 1 : 0, '='));
        // The stored cumulative percent already includes this row.
        rows.push_back({entry.Value, entry.Count, cumulative});
    }
    if (tally.Other() > 0) {
        out.Line(program.Text("Other:", "Egyéb:") + counts(tally.Other()) + std::string(barLength(tally.Other()), '='));
    }
    // The total printed is n, not the sum of the listed counts.
    out.Line(program.Text("TOTAL:", "Össz.:") + "\t" + std::to_string(n));
    out.Line();
    return rows;
}

}  // namespace tesmora::descriptives
