/*
 * Relocates cluster objects by k-means and reports on it. Each object is considered in turn and
 * moved to the cluster whose move lowers the within-cluster error sum of squares most. The
 * clusters' sizes and means are updated move by move, and the running SSW is changed by the same
 * amounts. Passes repeat until none moves anything, the gain is small or the pass limit is hit;
 * then every cluster statistic is recomputed. RelocateClusters writes the report header and a line
 * per pass, and tells whether end statistics should follow.
 */
#include "pattern/relocate/Relocation.hpp"

#include "pattern/common/Positions.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::pattern {

namespace {

double SquaredDistance(std::span<const double> x, const std::vector<double>& mean) {
    double sum = 0;
    for (std::size_t v = 0; v < x.size(); ++v) sum += (x[v] - mean[v]) * (x[v] - mean[v]);
    return sum;
}

using stats::Fixed;

}  // namespace

double MoveSSChange(const ClusterTable& clusters, std::span<const double> x, int w, int from, int to) {
    const ClusterRow& a = clusters[At(from - 1)];
    const ClusterRow& b = clusters[At(to - 1)];
    const double weight = w;
    double change = 0;
    // A move with w equal to the cluster's size would divide by zero, so that removal term is left
    // out. Example: n_a=3, w=1, |x-m_a|^2=2 gives a removal gain of 1*3/2*2 = 3.
    if (a.Size - w > 0) change -= weight * a.Size / (a.Size - weight) * SquaredDistance(x, a.Mean);
    if (b.Size + w > 0) change += weight * b.Size / (b.Size + weight) * SquaredDistance(x, b.Mean);
    return change;
}

void ApplyMove(ClusterTable& clusters, std::span<const double> x, int w, int from, int to) {
    ClusterRow& a = clusters[At(from - 1)];
    ClusterRow& b = clusters[At(to - 1)];
    for (std::size_t v = 0; v < x.size(); ++v) {
        // Means are updated from the sizes before the move, so the sizes may change only after
        // this loop. An emptied cluster keeps its old mean.
        if (a.Size - w > 0) a.Mean[v] = (a.Size * a.Mean[v] - w * x[v]) / (a.Size - w);
        b.Mean[v] = (b.Size * b.Mean[v] + w * x[v]) / (b.Size + w);
    }
    a.Size -= w;
    b.Size += w;
}

double WithinClusterSS(const ClusterTable& clusters) {
    double ssw = 0;
    for (const ClusterRow& row : clusters) {
        // A cluster of size 1 adds nothing.
        for (const double variance : row.Variance) ssw += (row.Size - 1) * variance;
    }
    return ssw;
}

Relocation::Relocation(const ClusterObjects& objects, std::vector<int> clusterOf, int K, double withinSS)
    : objects_(objects),
      clusterOf_(std::move(clusterOf)),
      clusters_(ComputeClusterSummaries(objects, clusterOf_, K)),
      ssw_(withinSS) {}

RelocationPass Relocation::Pass() {
    RelocationPass pass;
    pass.Number = ++passes_;
    for (int o = 0; o < objects_.Count(); ++o) {
        const int own = clusterOf_[At(o)];
        // Size counts cases with multiplicity, so only a cluster of at most one case is skipped
        // here.
        if (clusters_[At(own - 1)].Size <= 1) continue;
        const std::span<const double> x = objects_.ValuesOf(o);
        const int w = objects_.Multiplicity[At(o)];
        // Starting at 0 accepts only strict gains, and the strict comparison keeps the lowest k
        // among equal gains.
        double best = 0;
        int target = 0;
        for (int k = 1; k <= K(); ++k) {
            if (k == own) continue;
            const double delta = MoveSSChange(clusters_, x, w, own, k);
            if (delta < best) {
                best = delta;
                target = k;
            }
        }
        if (target == 0) continue;
        // SSW is updated by the move's change rather than recomputed, so it equals the starting
        // value plus all the gains.
        ssw_ += best;
        ApplyMove(clusters_, x, w, own, target);
        clusterOf_[At(o)] = target;
        pass.Relocated += w;
    }
    pass.SSW = ssw_;
    return pass;
}

RelocationLimits LimitsOn(const ClusterVariables& variables, int iterations, double tolerance) {
    // Example: tolerance 0.0001 on unstandardized values with VarT 25 ends the passes once a pass
    // gains less than 0.0025.
    return {iterations, tolerance, variables.Standardized ? 1.0 : variables.VarT};
}

void Relocation::Run(const RelocationLimits& limits, const std::function<void(const RelocationPass&)>& onPass) {
    for (;;) {
        const double before = ssw_;
        const RelocationPass pass = Pass();
        if (onPass) onPass(pass);
        // A pass without a move ends the passes whatever the tolerance.
        if (pass.Relocated == 0 || before - ssw_ < limits.Tolerance * limits.SumOfSquaresUnit ||
            pass.Number == limits.Iterations)
            break;
    }
    Summarize();
}

void Relocation::Summarize() { clusters_ = ComputeClusterSummaries(objects_, clusterOf_, K()); }

// Example: sst 200 and ssw 50 give 75.
double RelocationEESS(double sst, double ssw) { return (sst - ssw) * 100 / sst; }

void WriteRelocationPassLine(run::Program& program, const RelocationPass& pass, double sst) {
    program.Frame.OutText.Line(" i=" + std::to_string(pass.Number) + "\t" + std::to_string(pass.Relocated) + "\t" +
                               Fixed(pass.SSW, 3) + "   \t" + Fixed(RelocationEESS(sst, pass.SSW), 2));
}

bool RelocateClusters(run::Program& program, Relocation& relocation, const RelocationLimits& limits,
                      RelocationStart start, double sst, const std::function<void(int pass)>& showPass) {
    // An iteration limit of 0 writes nothing and asks for no end statistics.
    if (limits.Iterations == 0) return false;
    run::ReportWriter& out = program.Frame.OutText;
    const double startEESS = RelocationEESS(sst, relocation.SSW());
    const bool fromVariable = start == RelocationStart::ClusteringVariable;
    // From a clustering variable with one cluster there is nothing to move, so neither the header
    // nor any pass is produced.
    if (!(fromVariable && relocation.K() == 1)) {
        const std::string k = std::to_string(relocation.K());
        const bool english = program.Frame.UiEnglish;
        out.Line();
        out.Line(program.Text("RELOCATION: K-Means Cluster Analysis with " + k + " clusters",
                              "RELOKÁCIÓ: k-közép klaszteranalízis " + k + " klaszterrel"));
        // English output shows SST and SSW to 2 decimals, Hungarian output to 3.
        out.Line(english ? "Total Error Sum of Squares (Total ESS) = " + Fixed(sst, 2)
                         : "Teljes hiba négyzetes összeg: SST = " + Fixed(sst, 3));
        out.Line(english ? "Starting within cluster sum of squares: SScluster = " + Fixed(relocation.SSW(), 2)
                         : "Kezdeti klasztereken belüli összhiba: SSklaszter = " + Fixed(relocation.SSW(), 3));
        out.Line(program.Text("Starting Explained ESS% (EESS%) = ", "Kezdeti megmagyarázott hibaarány: EESS% = ") +
                 Fixed(startEESS, 2));
        out.Line();
        out.Line(program.Text("Iter.\tReloc.", "Iter.\tÁttett"));
        out.Line(program.Text("number\tcases\tSScluster\tEESS%", "sorszám\tesetek\tSSklaszter\tEESS%"));
        relocation.Run(limits, [&](const RelocationPass& pass) {
            if (showPass) showPass(pass.Number);
            WriteRelocationPassLine(program, pass, sst);
        });
    }
    // EESS% must grow by at least the tolerance. Example: a start of 60 and an end of 60.00005
    // with tolerance 0.0001 fail the test. A one-cluster run from a variable always fails, since
    // its SSW is unchanged.
    if (fromVariable && startEESS + limits.Tolerance > RelocationEESS(sst, relocation.SSW())) {
        out.Line();
        out.Line(program.Text("The relocation could not increase the value of EESS%.",
                              "A relokáció során EESS% értéke nem tudott nőni."));
        return false;
    }
    return true;
}

}  // namespace tesmora::pattern
