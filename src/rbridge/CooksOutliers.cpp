/*
 * Reads the Cook's distance file R wrote and turns each D into D/Dmin, with Dmin = 4/n. It keeps a
 * text per case for a saved variable and writes the outlier section to the report: the threshold,
 * the outliers sorted largest first, or a line saying there are none. QuickSortDescIndexed reuses
 * the ascending indexed sort by negating the values.
 */
#include "rbridge/CooksOutliers.hpp"

#include <charconv>
#include <cmath>

#include "io/FileIo.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "stats/Sorting.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::rbridge {

namespace {

// One line of the Cook file: the case number and D (-1 when D is not a number); false for a line
// without a case number.
bool ReadCookLine(std::string_view line, int& caseNumber, double& d) {
    // The case number and D are split at the first blank.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::from_chars_result read = std::from_chars(line.data(), line.data() + blank, caseNumber);
    // The whole field before the blank must be an integer, so "12a 0.3" is rejected.
    if (read.ec != std::errc() || read.ptr != line.data() + blank) return false;
    std::string_view rest = line.substr(blank + 1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
    const std::from_chars_result value = std::from_chars(rest.data(), rest.data() + rest.size(), d);
    // An empty, partly numeric, non-numeric or infinite D becomes -1. Its ratio is then negative
    // and never passes the threshold, but the case still gets a text.
    if (rest.empty() || value.ec != std::errc() || value.ptr != rest.data() + rest.size() || !std::isfinite(d)) d = -1.0;
    return true;
}

std::string CookFixed(double value, int decimals) { return stats::FixedText(value, decimals, '.'); }

}  // namespace

void QuickSortDescIndexed(std::span<double> values, std::span<std::int32_t> cases) {
    // Negating, sorting ascending and negating back gives descending order with the case numbers
    // permuted alongside; negation is exact, so the values come back unchanged.
    for (double& v : values) v = -v;
    stats::QuickSortWithIndex(values, cases);
    for (double& v : values) v = -v;
}

std::vector<std::string> CooksOutlierReport(run::Program& program, const std::filesystem::path& path,
                                            double multiplier, int caseCount) {
    std::vector<std::string> texts(static_cast<std::size_t>(std::max(caseCount, 0)));
    // A file that cannot be read counts as no lines: n is 0 and every case text stays empty.
    const std::vector<std::string> lines = io::ReadTextFile(path).value_or(std::vector<std::string>{});
    // The first line is the header; n counts every other line, including lines rejected later.
    const std::size_t n = lines.empty() ? 0 : lines.size() - 1;
    // The max with 1 avoids a division by zero; 200 lines after the header give Dmin = 0.02.
    const double dMin = 4.0 / static_cast<double>(std::max<std::size_t>(n, 1));
    std::vector<double> ratios;
    std::vector<std::int32_t> cases;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        int caseNumber = 0;
        double d = -1.0;
        // Case numbers outside 1..caseCount are skipped, which keeps the index into texts valid.
        if (!ReadCookLine(lines[k], caseNumber, d) || caseNumber < 1 || caseNumber > caseCount) continue;
        const double r = d / dMin;
        texts[static_cast<std::size_t>(caseNumber - 1)] =
            table::FourDecimalText(r, program.Frame.DecimalSep).substr(0, 8);
        // The test is strict: a ratio equal to the multiplier is not an outlier.
        if (r > multiplier) {
            ratios.push_back(r);
            cases.push_back(caseNumber);
        }
    }
    QuickSortDescIndexed(ratios, cases);

    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Found influential cases (outliers), based on Cook's distance (D)",
                          "A Cook-féle távolság (D) szerint influenszer esetek (outlierek)"));
    const std::string dMinText = CookFixed(dMin, 5);
    const std::string c = CookFixed(multiplier, 2);
    // A multiplier within 0.01 of 1 is reported as the built-in threshold alone.
    if (std::fabs(multiplier - 1.0) <= 0.01) {
        out.Line(program.Text("A case is considered here to be an outlier if D > Dmin=" + dMinText + " (i.e., D/Dmin > 1)",
                              "Egy esetet influenszernek tekintünk, ha D > Dmin=" + dMinText + " (azaz ha D/Dmin > 1)"));
    } else {
        const std::string newThreshold = CookFixed(dMin * multiplier, 5);
        out.Line(program.Text("Built-in threshold for case extremity: Dmin = ",
                              "Az eset extremitás beépített küszöbe: Dmin = ") +
                 dMinText);
        out.Line(program.Text("Threshold multiplier: c = " + c + ". New threshold: Dmin_new = ",
                              "Küszöbszorzó: c = " + c + ". Új küszöb: Dmin_új = ") +
                 newThreshold);
        out.Line(program.Text("A case is considered now to be an outlier if D > Dmin_new (i.e., D/Dmin > ",
                              "Most egy esetet akkor tekintünk outliernek, ha D > Dmin_új (azaz ha D/Dmin > ") +
                 c + ")");
    }
    out.Line(program.Text("D/Dmin\tCase number", "D/Dmin\tEsetsorszám"));
    for (std::size_t k = 1; k <= ratios.size(); ++k) {
        out.Line(CookFixed(ratios[k - 1], 3) + "\t" + std::to_string(cases[k - 1]));
        // With more than 1000 lines the listing stops at the first k with 20k > n: for n = 2000,
        // after k = 101.
        if (n > 1000 && k * 20 > n) break;
    }
    if (ratios.empty()) {
        out.Line(program.Text("No D value exceeds the specified threshold.",
                              "Egyetlen D érték se haladja meg a kijelölt küszöböt"));
    }
    return texts;
}

}  // namespace tesmora::rbridge
