// The program's R regression function (resources/R/linreg.R) run by the installed R: the figures
// the regression modules read back from its printed sections equal what R's own accessors give,
// computed directly beside each expected value.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rbridge/ROracle.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;

// One model is fitted per block, and each model holds its own block's predictors plus those of
// every block before it. When Aliased is set, the last model's "ab" coefficient is expected to be
// NaN and that model gets no VIF oracle.
struct LinRegFixture {
    const char* Name;
    std::vector<Lines> Blocks;
    bool Aliased;  // the last model holds a predictor that is a sum of others
};

// Five predictors and y from a fixed sequence, with a few missing values; ab = a + b exactly.
void WriteLinRegData(const fs::path& path) {
    // The seed and the linear congruential step make every run write the same 60 rows. Unsigned
    // arithmetic wraps modulo 2^32, which is well defined. (state >> 8) % 10000 lies in 0..9999,
    // so next() returns a value from -0.5 to 0.4999.
    unsigned state = 7;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % 10000) / 10000.0 - 0.5;
    };
    RDataWriter data(path, {"y", "a", "b", "c", "ab"});
    // next() is called four times per row in a fixed order (for a, b, c, then y's noise).
    // Reordering these calls would change every figure.
    for (int i = 0; i < 60; ++i) {
        const double a = 10 * next();
        // b takes 0.2 * a, so a and b are correlated and their VIFs come out above 1.
        const double b = 3 * next() + 0.2 * a;
        const double c = next();
        const double y = 1.5 + 0.4 * a - 0.3 * b + 0.8 * c * c + next();
        // The last column is exactly a + b. A model holding a, b and ab therefore has a singular
        // design.
        const double row[] = {y, a, b, c, a + b};
        // y is missing in row 5, a in row 11 and c in row 17. Row 17 drops out only in fixtures
        // whose predictors include c.
        const std::uint8_t missing[] = {static_cast<std::uint8_t>(i == 5), static_cast<std::uint8_t>(i == 11), 0,
                                        static_cast<std::uint8_t>(i == 17), 0};
        data.Row(row, missing);
    }
    // ASSERT_TRUE here returns only from this helper, not from the calling test.
    ASSERT_TRUE(data.Commit());
}

// Builds an R character vector from quoted names: {"a", "b"} becomes c(...) with each name quoted
// by RString and joined by ", ". An empty list gives "c()".
std::string RVector(const Lines& names) {
    std::string text = "c(";
    for (std::size_t k = 0; k < names.size(); ++k) text += (k > 0 ? ", " : "") + RString(names[k]).value();
    return text + ")";
}

// The script: the function's sections into oo1.txt, then the oracles into oracle.txt, "name value"
// a line, each computed by the R call on its line.
Lines LinRegScript(const RRunProgram& p, const LinRegFixture& fixture) {
    // covs gathers every block's predictors in order for the function's covs argument. blocks
    // becomes an R list holding one vector per block.
    Lines covs;
    std::string blocks = "list(";
    for (std::size_t b = 0; b < fixture.Blocks.size(); ++b) {
        covs.insert(covs.end(), fixture.Blocks[b].begin(), fixture.Blocks[b].end());
        blocks += (b > 0 ? ", " : "") + RVector(fixture.Blocks[b]);
    }
    blocks += ")";
    // The oracle frame d keeps only the cases complete in all predictors and y. Every oracle model
    // is therefore fitted on one sample, even the early models whose own variables have fewer
    // missing values.
    Lines script{"dat <- " + RDataWriter::ReadCall("tmpdat.txt"),
                 SourceOwnRCode(*p.f.program, "linreg.R").value(),
                 "sink(\"oo1.txt\")",
                 "tesmora_linreg(dat, dep = \"y\", covs = " + RVector(covs) + ", blocks = " + blocks +
                     ", collinearity = TRUE)",
                 "sink()",
                 "d <- dat[complete.cases(dat[" + RVector(covs) + "]) & !is.na(dat$y), ]",
                 test::kOracleWriter,
                 "m <- list()"};
    // terms grows block by block. With three blocks the formulas are y ~ a, then y ~ a + b, then y
    // ~ a + b + c.
    Lines terms;
    for (std::size_t b = 0; b < fixture.Blocks.size(); ++b) {
        terms.insert(terms.end(), fixture.Blocks[b].begin(), fixture.Blocks[b].end());
        std::string formula = "y ~ ";
        for (std::size_t k = 0; k < terms.size(); ++k) formula += (k > 0 ? " + " : "") + terms[k];
        // n is the 1-based model number used in the oracle names, e.g. "R2.2" or "est.3.b".
        const std::string n = std::to_string(b + 1);
        script.insert(script.end(), {
            "m[[" + n + "]] <- lm(" + formula + ", data = d)",
            "s <- summary(m[[" + n + "]])",
            "o(\"R2." + n + "\", s$r.squared)",
            "o(\"R." + n + "\", sqrt(s$r.squared))",
            "o(\"adjR2." + n + "\", s$adj.r.squared)",
            "o(\"RMSE." + n + "\", sqrt(mean(resid(m[[" + n + "]])^2)))",
            "o(\"F." + n + "\", s$fstatistic[1])",
            "o(\"df1." + n + "\", s$fstatistic[2])",
            "o(\"df2." + n + "\", s$fstatistic[3])",
            "o(\"p." + n + "\", pf(s$fstatistic[1], s$fstatistic[2], s$fstatistic[3], lower.tail = FALSE))",
            "est <- coef(m[[" + n + "]]); se <- coef(s)[, 2]; t <- coef(s)[, 3]; pv <- coef(s)[, 4]",
            "z <- as.data.frame(scale(d[" + RVector([&] { Lines all{"y"}; all.insert(all.end(), terms.begin(), terms.end()); return all; }()) + "]))",
            "std <- coef(lm(" + formula + ", data = z))",
            "for (k in names(est)) if (!is.na(est[k])) { o(paste0(\"est." + n + ".\", k), est[k]); "
            "o(paste0(\"se." + n + ".\", k), se[k]); o(paste0(\"t." + n + ".\", k), t[k]); "
            "o(paste0(\"pv." + n + ".\", k), pv[k]); o(paste0(\"std." + n + ".\", k), std[k]) }",
        });
        if (b > 0) {
            const std::string previous = std::to_string(b);
            script.insert(script.end(), {
                "a <- anova(m[[" + previous + "]], m[[" + n + "]])",
                "o(\"dR2." + previous + "\", s$r.squared - summary(m[[" + previous + "]])$r.squared)",
                "o(\"cmpF." + previous + "\", a$F[2])",
                "o(\"cmpDf." + previous + "\", a$Df[2])",
                "o(\"cmpDf2." + previous + "\", a$Res.Df[2])",
                "o(\"cmpP." + previous + "\", a[[\"Pr(>F)\"]][2])",
            });
        }
        // A VIF needs at least two predictors, and solve() cannot invert the singular correlation
        // matrix of the aliased last model. In both cases no vif oracle is written.
        if (terms.size() > 1 && !(fixture.Aliased && b + 1 == fixture.Blocks.size())) {
            script.push_back("vif <- diag(solve(cor(d[" + RVector(terms) + "])))");
            script.push_back("for (k in names(vif)) o(paste0(\"vif." + n + ".\", k), vif[k])");
        }
    }
    return script;
}

// Each fixture's sections, as the function printed them, are checked against the oracle figures R
// computed in the same script.
TEST(LinRegInR, TheSectionsReadBackAsRsOwnFigures) {
    const std::vector<LinRegFixture> fixtures{
        {"one block", {{"a", "b"}}, false},
        {"three blocks", {{"a"}, {"b"}, {"c"}}, false},
        {"aliased predictor", {{"a"}, {"b", "ab"}}, true},
    };
    // Each fixture gets a fresh program and work folder. Failures before the coefficient loop use
    // ADD_FAILURE and continue, so one broken fixture still lets the later ones run.
    for (const LinRegFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.Name);
        RRunProgram p;
        fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", p.f.ProgDir() / "R", fs::copy_options::recursive);
        WriteLinRegData(p.WorkFolder() / "tmpdat.txt");
        if (!WriteRFile(p.Script(), LinRegScript(p, fixture))) {
            ADD_FAILURE() << "expected WriteRFile(p.Script(), LinRegScript(p, fixture))";
            continue;
        }
        const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt", "oracle.txt"}});
        if (!RRunComplete(*p.f.program, run)) {
            ADD_FAILURE() << "expected RRunComplete(*p.f.program, run)"
                          << "; " << test::ProgramFixture::ReadFile(run.Log);
            continue;
        }
        // The oracle map holds the "name value" lines of oracle.txt, keyed as in LinRegScript.
        const std::map<std::string, double> oracle = test::OracleFigures(p.WorkFolder() / "oracle.txt");
        std::optional<SinkReader> sink = SinkReader::Open(p.WorkFolder() / "oo1.txt");
        if (!sink) {
            ADD_FAILURE() << "expected sink";
            continue;
        }

        const int models = static_cast<int>(fixture.Blocks.size());
        // AdvanceTo only moves forward through oo1.txt. The sections must be visited in the order
        // the function prints them.
        if (!sink->AdvanceTo("LINEAR REGRESSION")) {
            ADD_FAILURE() << "expected sink->AdvanceTo(\"LINEAR REGRESSION\")";
            continue;
        }
        if (!sink->AdvanceTo("Model Fit Measures")) {
            ADD_FAILURE() << "expected sink->AdvanceTo(\"Model Fit Measures\")";
            continue;
        }
        // Each fit row holds the model number followed by the eight figures in fitNames order.
        const auto fit = sink->TableRows(models, 0, 9);
        if (!fit) {
            ADD_FAILURE() << "expected fit";
            continue;
        }
        const char* fitNames[] = {"R", "R2", "adjR2", "RMSE", "F", "df1", "df2", "p"};
        for (int b = 1; b <= models; ++b) {
            const std::vector<double>& row = (*fit)[static_cast<std::size_t>(b - 1)];
            EXPECT_EQ(row[0], b);
            // The parentheses are needed because two string literals cannot be added. "." +
            // std::to_string(b) forms a std::string first, giving e.g. "adjR2.2".
            for (int k = 0; k < 8; ++k) test::ExpectR(oracle, fitNames[k] + ("." + std::to_string(b)), row[static_cast<std::size_t>(k + 1)]);
        }
        if (models > 1) {
            if (!sink->AdvanceTo("Model Comparisons")) {
                ADD_FAILURE() << "expected sink->AdvanceTo(\"Model Comparisons\")";
                continue;
            }
            // Row b - 1 compares model b with model b + 1. Its figures carry the oracle suffix of
            // the earlier model, so "cmpF.1" belongs to models 1 and 2.
            const auto comparisons = sink->TableRows(models - 1, 23, 5);
            if (!comparisons) {
                ADD_FAILURE() << "expected comparisons";
                continue;
            }
            const char* names[] = {"dR2", "cmpF", "cmpDf", "cmpDf2", "cmpP"};
            for (int b = 1; b < models; ++b) {
                const std::vector<double>& row = (*comparisons)[static_cast<std::size_t>(b - 1)];
                for (int k = 0; k < 5; ++k) {
                    const std::string name = names[k] + ("." + std::to_string(b));
                    test::ExpectR(oracle, name, row[static_cast<std::size_t>(k)]);
                }
            }
        }
        // terms is rebuilt here exactly as LinRegScript built it, so the coefficient rows line up
        // with the oracle names.
        Lines terms;
        std::size_t collinearitySections = 0;
        for (int b = 1; b <= models; ++b) {
            SCOPED_TRACE("model " + std::to_string(b));
            const Lines& block = fixture.Blocks[static_cast<std::size_t>(b - 1)];
            terms.insert(terms.end(), block.begin(), block.end());
            const bool aliased = fixture.Aliased && b == models;
            // From here on, an ASSERT failure ends the whole test body, so the remaining fixtures
            // are not checked.
            ASSERT_TRUE(sink->AdvanceTo("MODEL " + std::to_string(b)));
            ASSERT_TRUE(sink->AdvanceTo("Model Coefficients"));
            // There is one row for the intercept, then one per term in formula order.
            const auto rows = sink->TableRows(static_cast<int>(terms.size()) + 1, 12, 5);
            ASSERT_TRUE(rows);
            const std::string n = std::to_string(b);
            for (std::size_t k = 0; k <= terms.size(); ++k) {
                const std::string term = k == 0 ? "(Intercept)" : terms[k - 1];
                const std::vector<double>& row = (*rows)[k];
                // An aliased term's estimate is printed as NaN. The oracle loop skipped NA
                // estimates, so there is nothing to compare it with.
                if (aliased && term == "ab") {
                    EXPECT_TRUE(IsNotANumber(row[0]));
                    continue;
                }
                test::ExpectR(oracle, "est." + n + "." + term, row[0]);
                test::ExpectR(oracle, "se." + n + "." + term, row[1]);
                test::ExpectR(oracle, "t." + n + "." + term, row[2]);
                test::ExpectR(oracle, "pv." + n + "." + term, row[3]);
                // Only predictors are checked for a standardized coefficient; the intercept row's
                // fifth column is not compared.
                if (k > 0) test::ExpectR(oracle, "std." + n + "." + term, row[4]);
            }
            std::string line;
            // The second line after the coefficient table must mention a singular fit exactly when
            // the model is aliased.
            ASSERT_TRUE(sink->Next(line));
            ASSERT_TRUE(sink->Next(line));
            EXPECT_EQ(line.find("singular fit") != std::string::npos, aliased) << line;
            // This mirrors the VIF condition in LinRegScript: one predictor or an aliased model
            // means no collinearity section to read.
            const bool collinearity = terms.size() > 1 && !aliased;
            if (!collinearity) continue;
            ++collinearitySections;
            ASSERT_TRUE(sink->AdvanceTo("Collinearity Statistics"));
            const auto vif = sink->TableRows(static_cast<int>(terms.size()), 12, 2);
            ASSERT_TRUE(vif);
            for (std::size_t k = 0; k < terms.size(); ++k) {
                test::ExpectR(oracle, "vif." + n + "." + terms[k], (*vif)[k][0]);
                // The second column is the tolerance. Its reciprocal must equal the same VIF
                // oracle as the first column.
                test::ExpectR(oracle, "vif." + n + "." + terms[k], 1.0 / (*vif)[k][1]);
            }
        }
        // A model with one predictor or an aliased one has no collinearity section.
        const Lines printed = io::ReadTextFile(p.WorkFolder() / "oo1.txt").value();
        // Counting exact "Collinearity Statistics" lines confirms that the skipped models printed
        // no such section either.
        EXPECT_EQ(static_cast<std::size_t>(std::count(printed.begin(), printed.end(), "Collinearity Statistics")),
                  collinearitySections);
    }
}

// The standardized coefficients come from each model's own fit; a model with a predictor that
// does not vary among its cases has none, while the models before it keep theirs.
TEST(LinRegInR, AModelWithAConstantPredictorHasNoStandardizedCoefficients) {
    // The constant k = 2.5 enters in the second block. Scaling a column with zero spread yields
    // NaN, so model 2 cannot have standardized coefficients.
    RRunProgram p;
    fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", p.f.ProgDir() / "R", fs::copy_options::recursive);
    WriteLinRegData(p.WorkFolder() / "tmpdat.txt");
    // k is never missing, so the oracle's complete cases over y, a and b are the same cases model
    // 1 uses.
    const Lines script{"dat <- " + RDataWriter::ReadCall("tmpdat.txt"),
                       "dat$k <- 2.5",
                       SourceOwnRCode(*p.f.program, "linreg.R").value(),
                       "sink(\"oo1.txt\")",
                       "tesmora_linreg(dat, dep = \"y\", covs = c(\"a\", \"b\", \"k\"), blocks = list(c(\"a\", \"b\"), \"k\"))",
                       "sink()",
                       test::kOracleWriter,
                       "d <- dat[complete.cases(dat[c(\"y\", \"a\", \"b\")]), ]",
                       "std <- coef(lm(y ~ a + b, data = as.data.frame(scale(d[c(\"y\", \"a\", \"b\")]))))",
                       "o(\"std.a\", std[\"a\"])",
                       "o(\"std.b\", std[\"b\"])"};
    ASSERT_TRUE(WriteRFile(p.Script(), script));
    const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt", "oracle.txt"}});
    ASSERT_TRUE(RRunComplete(*p.f.program, run)) << test::ProgramFixture::ReadFile(run.Log);
    const std::map<std::string, double> oracle = test::OracleFigures(p.WorkFolder() / "oracle.txt");
    std::optional<SinkReader> sink = SinkReader::Open(p.WorkFolder() / "oo1.txt");
    ASSERT_TRUE(sink);

    ASSERT_TRUE(sink->AdvanceTo("MODEL 1"));
    ASSERT_TRUE(sink->AdvanceTo("Model Coefficients"));
    // Three rows are read (intercept, a, b). Column 4 holds the standardized coefficients compared
    // with std.a and std.b.
    const auto first = sink->TableRows(3, 12, 5);
    ASSERT_TRUE(first);
    test::ExpectR(oracle, "std.a", (*first)[1][4]);
    test::ExpectR(oracle, "std.b", (*first)[2][4]);
    ASSERT_TRUE(sink->AdvanceTo("MODEL 2"));
    ASSERT_TRUE(sink->AdvanceTo("Model Coefficients"));
    // Model 2 has four rows, because k adds a row after the intercept, a and b.
    const auto second = sink->TableRows(4, 12, 5);
    ASSERT_TRUE(second);
    // Rows 1 to 3 (a, b and k) all carry NaN standardized coefficients.
    for (std::size_t k = 1; k <= 3; ++k) EXPECT_TRUE(IsNotANumber((*second)[k][4])) << "row " << k;
    // Only the standardized column is lost; a's raw estimate in column 0 is still a number.
    EXPECT_FALSE(IsNotANumber((*second)[1][0])) << "a's own estimate stays";
}

}  // namespace
}  // namespace tesmora::rbridge::regression
