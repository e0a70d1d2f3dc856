/*
 * Finds and reports extreme cases of a group from robust Mahalanobis distances computed in R.
 * ExtremeCaseLines gives the R lines that compute the distances and write them to kDistancesFile.
 * WriteExtremeCases takes the distances, one per entry of g.Rows, ranks the positive ones, and
 * sets the threshold with FindExtremityThreshold. It then lists the cases above the threshold
 * while ListingGoesOn allows and, on request, saves every distance as a new variable.
 * WriteMassFailure writes the report lines for a failed R step instead.
 */
#include "rbridge/factor/PcaExtremeCases.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "stats/RandomDraws.hpp"
#include "table/GroupKinds.hpp"
#include "table/ShortNames.hpp"

namespace tesmora::rbridge::factor {

namespace {

// Distances go only to the group's rows, and g.Rows are 1-based; other rows stay empty.
void SaveExtremity(run::Program& program, const FactorGroup& g, const std::vector<double>& distances, double DminNew) {
    std::vector<std::string> values(static_cast<std::size_t>(program.Table.Mx));
    for (std::size_t c = 0; c < distances.size(); ++c) {
        values[static_cast<std::size_t>(g.Rows[c] - 1)] =
            stats::RandomValueText(distances[c], program.Frame.DecimalSep);
    }
    // The name is the first free one numbered from Outli. A single interval group, Normal, spans 0
    // up to DminNew.
    table::ResultVariable variable{table::FirstFreeNumberedName(program, "Outli"),
                                   program.Text("Generalized Mahalanobis Distance from sample center",
                                                "A mintacentrumtól való általánosított Mahalanobis távolság"),
                                   0,
                                   1,
                                   table::GroupKind::Intervals,
                                   {{0.0, DminNew, "Normal"}}};
    // The name is copied before the variable is moved into the table.
    const std::string name = variable.ShortName;
    // Nothing is reported if the variable could not be added.
    if (!run::AddRunResultVariable(program, std::move(variable), values)) return;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("The GMD Generalized Mahalanobis Distance, is saved as a new variable with name: " + name,
                          "A GMD általánosított Mahalanobis távolságot elmentettük ezzel a névvel: " + name));
    out.Line(program.Text("A region of nonoutliers was also defined to it as a group called \"Normal\"",
                          "Övezetes csoportosítást is rendeltünk hozzá, ahol a küszöb alatti csoport neve: \"Normal\""));
    out.Line(program.Text(
        "Use " + name + " as a conditional grouping variable in subsequent analyses if you want to omit outliers.",
        "Használd " + name + "-t feltételes csoportosító változóként, ha el akarod hagyni az outliereket."));
}

}  // namespace

std::vector<std::string> ExtremeCaseLines() {
    // cov.mcd draws random subsets, so the fixed seed makes repeated runs give the same distances.
    // The data are standardized first, and 75% of the rows shape the robust center and covariance.
    // The lines use an R object d, which must exist before them.
    return {"set.seed(123)", "dt <- as.data.frame(scale(d))",
            "o75 <- MASS::cov.mcd(dt, quantile.used = nrow(dt)*.75)",
            "m75 <- mahalanobis(dt, o75$center, o75$cov)",
            "tesmora_write_matrix(m75, " + RString(kDistancesFile).value() + ")"};
}

ExtremityThreshold FindExtremityThreshold(const std::vector<double>& descending, int n, double multiplier) {
    // Gives 1-based access into the descending distances, and 0 past the end.
    const auto at = [&](int m) { return m <= static_cast<int>(descending.size()) ? descending[static_cast<std::size_t>(m - 1)] : 0.0; };
    // Groups of ten cases or fewer have no range to search: the largest distance counts.
    const int K = std::max(1, static_cast<int>(std::nearbyint(0.05 * n)));
    int best = 1;
    // K is 5% of n rounded: n = 10 gives 0.5, rounded to 0, so K = 1, and n = 100 gives 5. best
    // ends at the last m up to K whose next distance is more than 9.5% smaller, or missing or zero
    // while this one is positive. For 20, 15, 14 with n = 40 (K = 2), 20/15 > 1.095 sets best = 1
    // and 15/14 does not, so Dmin = 19.99.
    for (int m = 1; m <= K; ++m) {
        if (at(m + 1) <= 0 ? at(m) > 0 : at(m) / at(m + 1) > 1.095) best = m;
    }
    ExtremityThreshold t;
    // Subtracting 0.01 puts the case at best just above Dmin, since listing needs GMD > threshold.
    // With no positive distance, at(1) is 0 and Dmin is -0.01.
    t.Dmin = at(best) - 0.01;
    t.DminNew = t.Dmin * multiplier;
    return t;
}

bool ListingGoesOn(double distance, double threshold, int m, int n) {
    // Groups of up to 1000 cases list every distance down to the threshold, while larger ones stop
    // once m passes n/20. The caller writes case m before asking, so n = 2000 lists at most 101
    // cases. A distance equal to the threshold lets the loop go on without being written.
    return distance >= threshold && (n <= 1000 || m <= n / 20.0);
}

void WriteMassFailure(run::Program& program, int code, bool nearSingular) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("*** Sorry, an error occurred in package MASS during outlier detection.",
                          "*** Sajnos valamilyen MASS-csomagbeli hiba miatt az outlier detekció nem futott le jól."));
    // The two causes are checked apart, so both notes can appear.
    if (nearSingular) {
        out.Line(program.Text("*** The cause of this problem is the multicollinearity of the selected variables.",
                              "*** A hiba oka, hogy a multikollinearitás esete áll fenn a kijelölt változóknál."));
        out.Line(program.Text("*** Omit a variable that is a linear function of the others and repeat the analysis.",
                              "*** Hagyj el egy olyan változót, mely a többi lineáris függvénye és ismételd meg az "
                              "elemzést."));
    }
    if (code == 222) {
        out.Line(program.Text("*** The cause of this problem is that at least one variables has IQR 0.",
                              "*** A hiba oka, hogy legalább egy változó esetén az alsó és a felső kvartilis egyenlő: "
                              "K1 = K3."));
        out.Line(program.Text("*** This always occurs if the relative frequency of one value is at least 75%.",
                              "*** Ez mindig fellép, ha egy változó valamelyik értékének relatív gyakorisága eléri a "
                              "75%-ot."));
    }
    // The path of R's own report ends every failure message.
    out.Line(program.Text("For more details see file " + program.RBridge.RReportPath + ".",
                          "*** További részletek ebben a fájlban találhatók: " + program.RBridge.RReportPath + "."));
}

void WriteExtremeCases(run::Program& program, const FactorGroup& g, const std::vector<double>& distances,
                       double multiplier, bool save) {
    run::ReportWriter& out = program.Frame.OutText;
    std::vector<std::size_t> order;
    // Only positive distances are ranked, while n below still counts every case of the group.
    for (std::size_t c = 0; c < distances.size(); ++c) {
        if (distances[c] > 0) order.push_back(c);
    }
    // std::sort is not stable, so equal distances may be listed in either order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distances[a] > distances[b]; });
    std::vector<double> descending;
    for (const std::size_t c : order) descending.push_back(distances[c]);
    const int n = static_cast<int>(distances.size());
    const ExtremityThreshold t = FindExtremityThreshold(descending, n, multiplier);

    out.Line();
    out.Line(program.Text("Found most extreme cases, based on the GMD Generalized Mahalanobis Distance",
                          "A GMD általánosított Mahalanobis távolság alapján szélsőséges esetek"));
    // A multiplier within 0.01 of 1 shows only the threshold used; otherwise the report shows the
    // built-in threshold, the multiplier and their product.
    if (std::fabs(multiplier - 1) > 0.01) {
        out.Line(program.Text("Built-in threshold for case extremity: Dmin = ", "Az eset extremitás beépített küszöbe: Dmin = ") +
                 Fixed(t.Dmin, 3));
        out.Line(program.Text("Threshold multiplier: c = ", "Küszöbszorzó: c = ") + Fixed(multiplier, 2));
        out.Line(program.Text("New threshold: Dmin_new = ", "Új küszöb: Dmin_új = ") + Fixed(t.DminNew, 3));
        out.Line(program.Text("A case is considered now to be an outlier if GMD > Dmin_new",
                              "Most egy esetet akkor tekintünk szélsőségesnek, ha GMD > Dmin_új"));
    } else {
        out.Line(program.Text("A case is considered to be an outlier if GMD > Dmin = ",
                              "Egy esetet szélsőségesnek tekintünk itt, ha GMD > Dmin = ") +
                 Fixed(t.DminNew, 3));
    }
    out.Line(program.Text("The final decision requires thoughtful reasoning.",
                          "A végső döntés mindenképpen gondos mérlegelést igényel."));
    out.Line();
    out.Line(program.Text("GMD\tCase number", "GMD\tEsetsorszám"));
    int listed = 0;
    for (std::size_t m = 1; m <= order.size(); ++m) {
        const double d = descending[m - 1];
        // The case numbers printed are the group's row numbers from g.Rows.
        if (d > t.DminNew) {
            out.Line(Fixed(d, 3) + "\t" + std::to_string(g.Rows[order[m - 1]]));
            ++listed;
        }
        if (!ListingGoesOn(d, t.DminNew, static_cast<int>(m), n)) break;
    }
    if (listed == 0) {
        out.Line(program.Text("No GMD value exceeds the specified threshold.",
                              "Egyetlen GMD érték se haladja meg a megadott küszöböt."));
    }
    // The saved variable holds every distance, not only the listed ones, with the threshold
    // bounding its Normal group.
    if (save) SaveExtremity(program, g, distances, t.DminNew);
}

}  // namespace tesmora::rbridge::factor
