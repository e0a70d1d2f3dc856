/*
 * Fits a linear regression of the dependent, at index V() after the independents 0..V()-1, by
 * sweeping the correlation matrix. RegressionDataOf computes means, SDs, ranges and correlations
 * over worker threads. FitSimultaneous and FitStepwise each build a Selection on that data, which
 * copies the correlation matrix and sweeps pivots in or out as independents enter or leave. Finish
 * then turns the swept matrix into raw coefficients, standard errors and t values.
 * TestRegressionModel gives the overall F test of a finished model.
 */
#include "relations/StepwiseRegression.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "io/OrderedBlocks.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::relations {
namespace {

constexpr double kStepwiseTiny = 1e-8;
constexpr double kStepwiseShownMax = 99999;
// Cases of a column that its pair sums take at a time.
constexpr std::size_t kPairCaseBlock = 4096;

std::size_t ToSize(int i) { return static_cast<std::size_t>(i); }

// Takes an index back out of the model: the sweep followed by the sign change of its row and
// column, so that the matrix is the one before it entered.
void UnsweepPivot(stats::SquareMatrix& m, std::size_t a) {
    stats::SweepPivot(m, a);
    for (std::size_t i = 0; i < m.Size(); ++i) {
        if (i == a) continue;
        m(i, a) = -m(i, a);
        m(a, i) = -m(a, i);
    }
}

// The selection state on the matrix: the dependent at index V.
class Selection {
public:
    // data_ is held by reference, so the data must outlive the Selection; only the copy m_ is
    // swept.
    explicit Selection(const RegressionData& data)
        : data_(data), v_(data.V()), y_(ToSize(data.V())), m_(data.Correlation) {
        const double sdY = data.SD[y_];
        varY_ = sdY * sdY;
        model_.VarY = varY_;
        model_.Entered.assign(ToSize(v_), 0);
        // Before any step, an independent's partial is its plain correlation with the dependent.
        for (int j = 0; j < v_; ++j) model_.InitialPartials.push_back(static_cast<double>(m_(y_, ToSize(j))));
    }

    // Mdd is the diagonal of j. Outside the model it is j's tolerance, the share of its variance
    // not explained by the model; inside, its magnitude is at least 1.
    double Mdd(int j) const { return static_cast<double>(m_(ToSize(j), ToSize(j))); }
    // For an entered independent this is its standardized coefficient; for one outside, its
    // covariance with the residual.
    double Myj(int j) const { return static_cast<double>(m_(y_, ToSize(j))); }
    // Since the dependent's own variance is 1 in a correlation matrix, this is 1 - R^2 of the
    // current model.
    double Myy() const { return static_cast<double>(m_(y_, y_)); }

    // Each pass picks the unentered independent with the largest absolute covariance with the
    // residual. It enters when its tolerance is usable; otherwise it is listed as collinear and
    // passed over from then on.
    void Simultaneous() {
        for (int step = 1; step <= v_; ++step) {
            int best = -1;
            double bestValue = 0;
            for (int j = 0; j < v_; ++j) {
                if (model_.Entered[ToSize(j)] != 0 || Skipped(j)) continue;
                // The strict comparison keeps the lower index on ties. An independent with zero
                // covariance is never picked, so once only such ones remain, best stays -1 and
                // entry ends.
                if (std::fabs(Myj(j)) > bestValue) {
                    bestValue = std::fabs(Myj(j));
                    best = j;
                }
            }
            if (best < 0) break;
            if (Mdd(best) > kRegressionTolerance) {
                model_.Entered[ToSize(best)] = 1;
                ++model_.K;
                stats::SweepPivot(m_, ToSize(best));
            } else {
                model_.LeftOutByCollinearity.push_back(best);
            }
            if (Myy() < kRegressionTolerance) break;
        }
        // Only after a perfect fit are the independents still outside, and not collinear, listed
        // as left out by fit.
        if (Myy() < kRegressionTolerance) {
            for (int j = 0; j < v_; ++j)
                if (model_.Entered[ToSize(j)] == 0 && !Skipped(j)) model_.LeftOutByFit.push_back(j);
        }
        // Simultaneous entry records no steps; step_ holds only the final fit.
        StepStatistics(step_);
    }

    // Each step first tries to remove the weakest entered independent. Only when none is removed
    // does it try an entry, and a step with neither ends the loop.
    void Stepwise(stats::CriticalTables& tables) {
        const int n = data_.N;
        StepStatistics(step_);
        for (int step = 1;; ++step) {
            StepAction action = StepAction::None;
            int chosen = -1;
            double f = 0;
            std::string mark;
            const int k = model_.K;
            if (k > 0) {
                double best = 100;
                for (int j = 0; j < v_; ++j) {
                    if (model_.Entered[ToSize(j)] == 0) continue;
                    // a = Myj^2 / |Mdd| is what R^2 would lose if j left. The smallest one is
                    // chosen, and the start value of 100 is beaten by any real contribution.
                    const double a = std::fabs(Mdd(j)) > kRegressionTolerance ? Myj(j) * Myj(j) / std::fabs(Mdd(j)) : 0;
                    if (std::fabs(a) < best) {
                        best = std::fabs(a);
                        chosen = j;
                    }
                }
                if (chosen >= 0) {
                    const double d = best;
                    // A contribution under 1e-8 is removed without a test.
                    if (d < kStepwiseTiny) {
                        action = StepAction::Remove;
                    } else if (Myy() > kStepwiseTiny) {
                        // The F to remove: with n = 30, k = 3, a = 0.02 and Myy = 0.5, f = 27 *
                        // 0.02 / 0.5 = 1.08.
                        f = (n - k) * d / Myy();
                        stats::FSignifMarkInt(tables, 1, n - v_, f);
                        if (f <= tables.FCrit10) action = StepAction::Remove;
                        const double p = stats::TProb(n - v_, f < kStepwiseTiny ? 0 : std::sqrt(f));
                        // The mark is read from the shared kernel state after the two calls above.
                        mark = stats::Kernel().SigMark;
                        // Removal happens when F does not pass the 10% critical value on 1 and n -
                        // V() degrees of freedom, or when the two-sided t probability exceeds
                        // 0.10.
                        if (p > 0.10) action = StepAction::Remove;
                    }
                }
            }
            // Once 1 - R^2 is below the tolerance no further entry is made, as in simultaneous entry.
            if (action == StepAction::None && k < v_ && Myy() > kRegressionTolerance) {
                chosen = -1;
                double best = 0;
                for (int j = 0; j < v_; ++j) {
                    if (model_.Entered[ToSize(j)] != 0 || std::fabs(Mdd(j)) <= kRegressionTolerance) continue;
                    double c = 0;
                    if (k == 0) {
                        c = std::fabs(Myj(j));
                    } else {
                        const double a = Myj(j) * Myj(j) / Mdd(j);
                        // c is the gain in R^2 over what would remain unexplained. For example,
                        // Myy = 0.5 and a = 0.1 give c = 0.25, and with n = 30, k = 2 the F to
                        // enter is 27 * 0.25 = 6.75.
                        c = std::fabs(Myy() - a) > 0 ? std::fabs(a / (Myy() - a)) : 0;
                    }
                    if (c > best) {
                        best = c;
                        chosen = j;
                    }
                }
                if (chosen >= 0) {
                    double p = 1;
                    if (k == 0) {
                        const double r2 = Myj(chosen) * Myj(chosen);
                        // For the first entry, F = (n - 2) r^2 / (1 - r^2). With n = 20 and r =
                        // 0.5, f = 18 * 0.25 / 0.75 = 6. It is clamped to 0 below 1e-8 and to
                        // 99999 near a perfect fit.
                        f = r2 < kStepwiseTiny ? 0 : r2 > 0.99999999 ? kStepwiseShownMax : (n - k - 2) * r2 / (1 - r2);
                        stats::FSignifMarkInt(tables, 1, n - k - 2, f);
                        // The first entry is tested at the 10% level and later entries at 5%;
                        // passing either the F or the t test enters.
                        if (f > tables.FCrit10) action = StepAction::Enter;
                        p = stats::TProb(n - k - 2, f < kStepwiseTiny ? 0 : std::sqrt(f));
                        if (p <= 0.10) action = StepAction::Enter;
                    } else {
                        f = (n - k - 1) * best;
                        stats::FSignifMark(tables, f, 1, n - v_);
                        if (f > tables.FCrit05) action = StepAction::Enter;
                        p = stats::TProb(n - v_, f < kStepwiseTiny ? 0 : std::sqrt(f));
                        if (p <= 0.05) action = StepAction::Enter;
                    }
                    mark = stats::Kernel().SigMark;
                }
            }
            if (action == StepAction::None) break;
            Record(chosen, action, f, mark);
            // The step cap of V() + 10 bounds any cycle of entering and removing. The loop also
            // stops when the model leaves fewer than two spare cases.
            if (!(step <= v_ + 10 && n - model_.K >= 2)) break;
        }
    }

    // Raw coefficients come from the standardized ones: beta 0.5 with sdY 10 and sdj 2 gives b =
    // 2.5. The intercept is meanY minus each b_j * mean_j. Its squared error sums ErrorVariance /
    // n, each mean_j^2 * SEB_j^2, and cross terms read from the swept entries.
    RegressionModel Finish() {
        const int n = data_.N;
        const int df = n - model_.K - 1;
        const double sdY = data_.SD[y_];
        model_.B.assign(ToSize(v_), 0);
        model_.Beta.assign(ToSize(v_), 0);
        model_.SEB.assign(ToSize(v_), 0);
        model_.T.assign(ToSize(v_), 0);
        model_.B0 = data_.Mean[y_];
        double se0 = model_.ErrorVariance / n;
        for (int j = 0; j < v_; ++j) {
            if (model_.Entered[ToSize(j)] == 0) continue;
            const double sdj = data_.SD[ToSize(j)];
            model_.Beta[ToSize(j)] = Myj(j);
            model_.B[ToSize(j)] = Myj(j) * sdY / sdj;
            model_.B0 -= model_.B[ToSize(j)] * data_.Mean[ToSize(j)];
            if (std::fabs(Mdd(j)) > kStepwiseTiny && Myy() > kStepwiseTiny)
                model_.SEB[ToSize(j)] = std::sqrt(std::fabs(Mdd(j)) * Myy() / df) * sdY / sdj;
            if (std::fabs(Mdd(j)) > kStepwiseTiny && model_.SEB[ToSize(j)] > 0.0) model_.T[ToSize(j)] = model_.B[ToSize(j)] / model_.SEB[ToSize(j)];
            se0 += data_.Mean[ToSize(j)] * data_.Mean[ToSize(j)] * model_.SEB[ToSize(j)] * model_.SEB[ToSize(j)];
            for (int i = 0; i < j; ++i) {
                if (model_.Entered[ToSize(i)] == 0) continue;
                se0 -= 2 * data_.Mean[ToSize(i)] * data_.Mean[ToSize(j)] * model_.ErrorVariance *
                       static_cast<double>(m_(ToSize(j), ToSize(i))) / ((n - 1) * sdj * data_.SD[ToSize(i)]);
            }
        }
        // The root is taken only of a positive sum; otherwise the sum is kept and T0 stays 0.
        model_.SE0 = se0 > 0.0 ? std::sqrt(se0) : se0;
        model_.T0 = model_.SE0 > 0.0 ? model_.B0 / model_.SE0 : 0;
        // A residual within 1e-8 of the dependent variable's own sum of squares is none.
        if (Myy() < kStepwiseTiny) model_.RSS = 0;
        const double errorVariance = model_.RSS > 0.0 ? model_.SE * model_.SE : 0;
        // This replaces the per-step adjusted R^2 with (varY - SE^2) / varY, floored at 0. A
        // residual of zero gives 1.
        model_.AdjustedR2 = (varY_ - errorVariance) / varY_;
        if (model_.AdjustedR2 < kStepwiseTiny) model_.AdjustedR2 = 0;
        return model_;
    }

private:
    // Simultaneous entry passes over an independent whose pick would be no pick.
    bool Skipped(int j) const {
        for (const int left : model_.LeftOutByCollinearity)
            if (left == j) return true;
        return false;
    }

    // PartialR is taken from the matrix before the sweep, that is, before the step.
    void Record(int j, StepAction action, double f, const std::string& mark) {
        RegressionStep step;
        step.Variable = j;
        step.Action = action;
        step.F = f;
        step.Mark = mark;
        if (Myy() > kRegressionTolerance && std::fabs(Mdd(j)) > kRegressionTolerance)
            step.PartialR = Myj(j) / std::sqrt(std::fabs(Mdd(j)) * Myy());
        // An entering independent has a usable tolerance, and one in the model a pivot of at least 1:
        // the matrix always follows the model.
        if (action == StepAction::Enter)
            stats::SweepPivot(m_, ToSize(j));
        else
            UnsweepPivot(m_, ToSize(j));
        if (action == StepAction::Enter) {
            model_.Entered[ToSize(j)] = 1;
            ++model_.K;
        } else {
            model_.Entered[ToSize(j)] = 0;
            --model_.K;
        }
        for (int i = 0; i < v_; ++i) {
            // -2 marks an independent inside the model, a value no partial correlation can take.
            double value = -2;
            if (model_.Entered[ToSize(i)] == 0) {
                if (std::fabs(Mdd(i)) < kRegressionTolerance)
                    value = 0;
                else {
                    value = Myj(i) / std::sqrt(Mdd(i));
                    if (Myy() > kRegressionTolerance) value /= std::sqrt(Myy());
                }
            }
            step.Partials.push_back(value);
        }
        StepStatistics(step);
        model_.Steps.push_back(std::move(step));
    }

    // The fit of the current model, into the step and the model.
    void StepStatistics(RegressionStep& step) {
        const int n = data_.N;
        const int k = model_.K;
        step.R2 = 1 - Myy();
        step.AdjustedR2 = std::max(0.0, step.R2 - (1 - step.R2) * k / (n - k));
        model_.RSS = (n - 1) * Myy() * varY_;
        step.ErrorVariance = varY_ * Myy() * (n - 1) / (n - k - 1);
        // The root is taken only while some residual remains.
        step.SE = Myy() > kStepwiseTiny ? std::sqrt(step.ErrorVariance) : step.ErrorVariance;
        step.R = step.R2 > kStepwiseTiny ? std::sqrt(step.R2) : 0;
        model_.R2 = step.R2;
        model_.ErrorVariance = step.ErrorVariance;
        model_.SE = step.SE;
    }

    const RegressionData& data_;
    int v_;
    std::size_t y_;
    stats::SquareMatrix m_;
    double varY_ = 0;
    RegressionModel model_;
    RegressionStep step_;  // the statistics outside recorded steps
};

}  // namespace

RegressionData RegressionDataOf(const std::vector<std::vector<double>>& columns) {
    RegressionData data;
    const std::size_t count = columns.size();
    // N comes from the first column, and the pair sums index every column by column i's cases, so
    // all columns must have as many cases as the first.
    data.N = count == 0 ? 0 : static_cast<int>(columns.front().size());
    const double n = data.N;
    data.Mean.assign(count, 0);
    data.SD.assign(count, 0);
    data.Min.assign(count, 0);
    data.Max.assign(count, 0);
    std::vector<long double> means(count, 0), sds(count, 0);
    // Each column, then each pair of columns, is summed case after case on a worker thread, so
    // the sums are the same whatever the number of threads.
    io::RunInOrder(
        count,
        [&](std::size_t i, std::size_t) {
            long double mean = 0, ss = 0;
            double low = columns[i].empty() ? 0.0 : columns[i].front(), high = low;
            long double seen = 0;
            for (const double x : columns[i]) {
                low = std::min(low, x);
                high = std::max(high, x);
                seen += 1;
                // This is a running update. For the values 2 then 4, the mean goes 2 then 3, and
                // ss gains (4 - 2) * (4 - 3) = 2, so the variance is 2 / (2 - 1) = 2.
                const long double next = mean + (x - mean) / seen;
                ss += (x - mean) * (x - next);
                mean = next;
            }
            means[i] = mean;
            data.Mean[i] = static_cast<double>(mean);
            data.Min[i] = low;
            data.Max[i] = high;
            const long double variance = n > 1 ? ss / (n - 1) : 0;
            const bool spread = n > 1 && !stats::WithoutSpread(static_cast<double>(ss), static_cast<double>(mean), n);
            // A column judged without spread gets SD 0. Its correlations then come out 0 at the
            // product check below.
            sds[i] = spread ? std::sqrt(variance) : 0;
            data.SD[i] = static_cast<double>(sds[i]);
        },
        [](std::size_t) {}, count);
    data.Correlation = stats::SquareMatrix(count);
    // Each worker's sums of a column's pairs, made here: a worker thread's heap would keep them.
    std::vector<std::vector<long double>> rooms(io::WorkerCount(), std::vector<long double>(count));
    io::RunInOrder(
        count,
        [&](std::size_t i, std::size_t worker) {
            // Column i's pairs go through the cases block by block, which stays in the cache.
            std::vector<long double>& sums = rooms[worker];
            // A worker reuses its room for each column it takes, so the room is cleared first.
            std::fill(sums.begin(), sums.end(), 0.0L);
            const std::size_t cases = columns[i].size();
            // Within a pair the cases are still added in case order, block after block, so
            // blocking does not change any sum.
            for (std::size_t first = 0; first < cases; first += kPairCaseBlock) {
                const std::size_t end = std::min(first + kPairCaseBlock, cases);
                for (std::size_t j = i + 1; j < count; ++j) {
                    long double sum = sums[j];
                    for (std::size_t q = first; q < end; ++q)
                        sum += (columns[i][q] - means[i]) * (columns[j][q] - means[j]);
                    sums[j] = sum;
                }
            }
            // Only column i's task writes the cells (i, j) and (j, i) for j > i, so no two workers
            // write the same cell.
            data.Correlation(i, i) = 1;
            for (std::size_t j = i + 1; j < count; ++j) {
                const long double product = sds[i] * sds[j];
                const long double r = product <= 0 ? 0 : sums[j] / (n - 1) / product;
                data.Correlation(i, j) = r;
                data.Correlation(j, i) = r;
            }
        },
        [](std::size_t) {}, count);
    return data;
}

RegressionModel FitSimultaneous(const RegressionData& data) {
    Selection selection(data);
    selection.Simultaneous();
    return selection.Finish();
}

RegressionModel FitStepwise(const RegressionData& data, stats::CriticalTables& tables) {
    Selection selection(data);
    selection.Stepwise(tables);
    return selection.Finish();
}

ModelTest TestRegressionModel(const RegressionModel& model, int n, stats::CriticalTables& tables) {
    ModelTest test;
    const int k = model.K;
    // The residual sum of squares is rebuilt from R^2. The F below equals (R^2 / k) / ((1 - R^2) /
    // (n - k - 1)); for example, n = 30, k = 3 and R^2 = 0.5 give about 8.67.
    const double rss = (n - 1) * model.VarY * (1 - model.R2);
    // A near-perfect fit reports F = 99999 and three stars, without a probability.
    if (1 - model.R2 <= kStepwiseTiny) {
        test.F = kStepwiseShownMax;
        test.Mark = "***";
        return test;
    }
    test.F = ((n - 1) * model.VarY - rss) / k / (rss / (n - k - 1));
    stats::FSignifMark(tables, test.F, k, n - k - 1);
    test.P = stats::FProb(test.F, k, n - k - 1);
    // A P just under 0.001 also counts as three stars.
    test.Mark = test.P < 0.00100001 ? "***" : stats::PStars(test.P);
    return test;
}

}  // namespace tesmora::relations
