/*
 * Reads the parameter fields of the distribution picked by the analysis code, draws one value text
 * per case from it, lets the user confirm or change the proposed names, and then appends one
 * variable, or two for the bivariate normal and correlation pages, to the data table. Parameters
 * keeps the checked field values indexed by field number k. Draw turns them into NewVariable
 * records carrying values, display bounds and, for the discrete uniform, value labels.
 * GenerateRandomVariable runs these steps in order: read, draw, name dialog, room check, then the
 * additions inside one change batch.
 */
#include "datamgmt/RandomVariables.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RuleMatching.hpp"
#include "run/Program.hpp"
#include "stats/CriticalTables.hpp"
#include "stats/RandomDraws.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumberTexts.hpp"
#include "table/ResultVariable.hpp"
#include "table/Strings.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// Marks an unbounded maximum: RefuseRange compares RandomParameter::Max with it, and Max defaults
// to the same infinity.
constexpr double kNone = std::numeric_limits<double>::infinity();

// The values equal RandomParameter::Distribution and the page code derived from AnalysisCode, so
// their order must match both the parameter table and the dialog pages.
enum Code { Normal, BivariateNormal, DiscreteUniform, ContinuousUniform, Binomial, Poisson, Lambda, StudentT,
            FisherF, ChiSquare, Correlation, MixedNormal };

// R(x): the nearest integer, ties to even.
int Rounded(double x) {
    // Clamping before the cast keeps huge or infinite results inside int range. Under the default
    // rounding mode, Rounded(2.5) is 2 and Rounded(3.5) is 4.
    return static_cast<int>(std::clamp(std::nearbyint(x), -2147483647.0, 2147483647.0));
}

// The member order is the order of the brace initialisers in Draw: names, one text per case, the
// Low and High bounds, then Kind and Codes, which only the discrete uniform sets.
struct NewVariable {
    std::string ShortName;
    std::string LongName;
    std::vector<std::string> Values;
    int Low = 0, High = 0;
    table::GroupKind Kind = table::GroupKind::None;
    std::vector<table::LabelEntry> Codes;
};

// The parameters as read from the fields: value[k] of "Edit<k>".
class Parameters {
public:
    // Keeps references only, so it must not outlive the program or the dialog.
    Parameters(run::Program& program, const RandomVariableDialog& dialog) : program_(program), dialog_(dialog) {}

    // Reads and checks the fields of one distribution; false after a message.
    bool Read(int distribution) {
        // Visits every parameter and skips those of other pages, so their slots stay zero. Slot 0
        // is never written.
        for (int k = 1; k <= RandomParameterCount; ++k) {
            const RandomParameter& p = RandomParameters()[static_cast<std::size_t>(k - 1)];
            if (p.Distribution != distribution) continue;
            const std::string& text = dialog_.Parameter(k).Text;
            // Integer fields must be whole numbers; other fields are rounded to four decimals by
            // ReadReal.
            const std::optional<double> value = p.Integer ? ReadInteger(text) : ReadReal(text);
            if (!value) {
                ShowConversionFailure(program_, {text, p.Integer});
                return false;
            }
            // Both bounds are inclusive: an SD of exactly 0.01 passes, 0.009 is refused.
            if (*value < p.Min || *value > p.Max) {
                RefuseRange(p);
                return false;
            }
            // Stored under the same k as the field, which is how Draw addresses it as p[k].
            values_[static_cast<std::size_t>(k)] = *value;
        }
        return true;
    }
    double operator[](int k) const { return values_[static_cast<std::size_t>(k)]; }
    // Truncates toward zero; fields read as integers are already whole.
    int Int(int k) const { return static_cast<int>(values_[static_cast<std::size_t>(k)]); }
    // The text as typed, which the long names show.
    const std::string& Text(int k) const { return dialog_.Parameter(k).Text; }

private:
    // Leading and trailing spaces are dropped and one leading '+' is skipped. Text with anything
    // left after the digits, with no digits, or out of int range is refused. For example " +12 "
    // gives 12, while "12a" and "1.5" give nothing.
    static std::optional<double> ReadInteger(const std::string& text) {
        const std::string trimmed = table::TrimSpaces(text);
        const char* first = trimmed.data() + (trimmed.starts_with('+') ? 1 : 0);
        int value = 0;
        const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
        if (error != std::errc() || end != trimmed.data() + trimmed.size() || first == end) return std::nullopt;
        return value;
    }
    // A currency value: four decimals at most.
    std::optional<double> ReadReal(const std::string& text) const {
        // Parses with the program's decimal separator and refuses magnitudes at or above the
        // limit. The result is rounded to four decimals: 0.123456 becomes 1234.56, then 1235, then
        // 0.1235.
        const std::optional<double> value = table::ParseDecimalNumber(text, program_.Frame.DecimalSep);
        if (!value || std::fabs(*value) >= 922337203685477.0) return std::nullopt;
        return std::nearbyint(*value * 10000.0) / 10000.0;
    }
    // Only a field with a finite bound can fail the range test. With a finite Max the message
    // names both ends; otherwise it names only the minimum.
    void RefuseRange(const RandomParameter& p) const {
        const char sep = program_.Frame.DecimalSep;
        const std::string low = GeneralNumberText(p.Min, sep);
        const std::string high = GeneralNumberText(p.Max, sep);
        const bool bounded = p.Max != kNone;
        program_.Message("The value of \"" + std::string(p.Caption) + "\" must be " +
                             (bounded ? "between " + low + " and " + high : "at least " + low) + ".",
                         "A(z) \"" + std::string(p.HungarianCaption) + "\" értéke " +
                             (bounded ? low + " és " + high + " között" : "legalább " + low) + " legyen.");
    }

    run::Program& program_;
    const RandomVariableDialog& dialog_;
    // One slot more than the parameter count, so that index k maps straight to field k. It is
    // zero-initialised.
    std::array<double, RandomParameterCount + 1> values_{};
};

// Calls draw once per case, in row order, so a given uniform source always yields the same column.
template <typename Draw>
std::vector<std::string> DrawValues(std::size_t cases, char sep, Draw draw) {
    std::vector<std::string> values(cases);
    for (std::string& value : values) value = stats::RandomValueText(draw(), sep);
    return values;
}

// The lambda row of the run; nothing after the message of a missing or damaged lambda.txt.
std::optional<stats::LambdaRow> LambdaRowFor(run::Program& program, double skewness, double kurtosis) {
    // On a missing file the same status message is shown for both languages, as an error.
    const stats::RequiredFile file = stats::RequireFile(program.StatTableSource(), "lambda.txt");
    if (!file.Status) {
        program.Message(file.Status.Message, file.Status.Message, ui::MessageKind::Error);
        return std::nullopt;
    }
    const std::optional<std::vector<stats::LambdaRow>> rows = stats::ReadLambdaTable(file.Path);
    if (!rows) {
        program.Message("The file lambda.txt is damaged: it must hold 72 rows of six numbers.",
                        "A lambda.txt fájl sérült: 72 sorban hat-hat számot kell tartalmaznia.",
                        ui::MessageKind::Error);
        return std::nullopt;
    }
    // ChooseLambdaRow picks the index of the row that is used for the requested skewness and
    // kurtosis.
    return (*rows)[stats::ChooseLambdaRow(*rows, skewness, kurtosis)];
}

// The values and names of the run's variable(s); nothing after a message.
std::optional<std::vector<NewVariable>> Draw(run::Program& program, int code, const Parameters& p,
                                             stats::UniformSource& u) {
    // One value per row of the case grid except one, never negative: 101 rows give 100 values, and
    // an empty grid gives none.
    const std::size_t cases = static_cast<std::size_t>(std::max(program.Data.Cases.RowCount() - 1, 0));
    const char sep = program.Frame.DecimalSep;
    const bool english = program.Frame.UiEnglish;
    const auto text = [english](std::string en, std::string hu) { return english ? en : hu; };
    // Starts with one variable. The bivariate normal and correlation pages push a second.
    std::vector<NewVariable> made(1);
    NewVariable& first = made[0];
    switch (code) {
        case Normal: {
            // RandomNormal takes the SD before the mean. The bounds are the mean ± 10 SD: mean 100
            // and SD 15 give −50 and 250.
            first = {"RanNorm",
                     text("Random Normal with mean: " + p.Text(1) + " and SD: " + p.Text(2),
                          "Random normális, átlag: " + p.Text(1) + "; szórás: " + p.Text(2)),
                     DrawValues(cases, sep, [&] { return stats::RandomNormal(u, p[2], p[1]); }),
                     Rounded(p[1] - 10 * p[2]), Rounded(p[1] + 10 * p[2])};
            break;
        }
        // Each case takes both values from one call, so X and Y come from the same draw. The call
        // gets fields 7 down to 3 in that order.
        case BivariateNormal: {
            NewVariable second;
            first.Values.resize(cases);
            second.Values.resize(cases);
            for (std::size_t k = 0; k < cases; ++k) {
                const stats::Pair xy = stats::RandomBivariateNormal(u, p[7], p[6], p[5], p[4], p[3]);
                first.Values[k] = stats::RandomValueText(xy.X, sep);
                second.Values[k] = stats::RandomValueText(xy.Y, sep);
            }
            first.ShortName = first.LongName = "RNorm1";
            first.Low = Rounded(p[3] - 10 * p[4]);
            first.High = Rounded(p[3] + 10 * p[4]);
            second.ShortName = second.LongName = "RNorm2";
            // The second rounding of an exact integer ±0.5 ties to even, so odd bounds widen by
            // one and even bounds stay. Mean 100 and SD 15.1 give −51, then −52 for Low and 252
            // for High. SD 15 gives −50 and 250.
            second.Low = Rounded(Rounded(p[5] - 10 * p[6]) - 0.5);
            second.High = Rounded(Rounded(p[5] + 10 * p[6]) + 0.5);
            made.push_back(std::move(second));
            break;
        }
        case DiscreteUniform: {
            // Reversed bounds are swapped, and equal bounds are widened to two values: 5 and 5
            // become 5..6.
            int lo = p.Int(8), hi = p.Int(9);
            if (hi < lo) std::swap(lo, hi);
            if (hi == lo) hi = lo + 1;
            first = {"RanUnD",
                     text("Random Discrete Uniform with range " + p.Text(8) + " to " + p.Text(9),
                          "Random diszkrét egyenletes, alsó határ: " + p.Text(8) + ", felső határ: " + p.Text(9)),
                     DrawValues(cases, sep,
                                [&] { return static_cast<double>(lo + u.Below(static_cast<std::int64_t>(hi) - lo + 1)); }),
                     lo, hi, table::GroupKind::Codes};
            // At most 101 values get labels: range 0..1 gives "Value0" and "Value1"; range 0..200
            // labels only 0..100. Each label is cut to a UTF-8 prefix of 10 bytes.
            const int count = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(hi) - lo + 1, 101));
            for (int j = 0; j < count; ++j) {
                const std::string label = text("Value", "Kód") + std::to_string(lo + j);
                first.Codes.push_back({static_cast<double>(lo + j), static_cast<double>(lo + j),
                                       table::Utf8Prefix(label, 10)});
            }
            break;
        }
        case ContinuousUniform:
            // The bounds are widened by 0.5 before rounding: 0..1 gives Rounded(−0.5) = 0 and
            // Rounded(1.5) = 2.
            first = {"RanUnC",
                     text("Continuous Discrete Uniform with range " + p.Text(10) + " to " + p.Text(11),
                          "Random folytonos egyenletes, alsó határ: " + p.Text(10) + ", felső határ: " + p.Text(11)),
                     DrawValues(cases, sep, [&] { return p[10] + (p[11] - p[10]) * u.Next(); }), Rounded(p[10] - 0.5),
                     Rounded(p[11] + 0.5)};
            break;
        case Binomial: {
            // Built once before the loop and reused for every case. The bounds run from 0 to n.
            const stats::BinomialDraw binomial(p.Int(12), p[13]);
            first = {"RanBin",
                     text("Random Binomial with n = " + p.Text(12) + " and p = " + p.Text(13),
                          "Random binomiális: n = " + p.Text(12) + "; p = " + p.Text(13)),
                     DrawValues(cases, sep, [&] { return static_cast<double>(binomial.Draw(u)); }), 0, p.Int(12)};
            break;
        }
        case Poisson: {
            // The high bound is the mean + 10·sqrt(mean): mean 1 gives 11, mean 4 gives 24.
            const stats::CountInversion poisson = stats::CountInversion::Poisson(p[14]);
            first = {"Poiss",
                     text("Random Poisson with mean = " + p.Text(14), "Random Poisson, átlag = " + p.Text(14)),
                     DrawValues(cases, sep, [&] { return static_cast<double>(poisson.Draw(u)); }), 0,
                     Rounded(p[14] + 10 * std::sqrt(p[14]))};
            break;
        }
        case Lambda: {
            // The skewness sign is kept apart and its size is capped at 2. The kurtosis field is
            // shifted by 3 and clamped to 1.75..15.8, so the default 3 asks for 6.
            const double sign = p[15] >= 0 ? 1.0 : -1.0;
            const std::optional<stats::LambdaRow> row =
                LambdaRowFor(program, std::min(std::fabs(p[15]), 2.0), std::clamp(p[16] + 3, 1.75, 15.8));
            if (!row) return std::nullopt;
            // The long name shows the chosen row's values, with 3 taken off the kurtosis, not the
            // typed text. The name therefore tells what the draw really used.
            const std::string s = stats::RandomValueText(sign * row->Skewness, sep);
            const std::string k = stats::RandomValueText(row->Kurtosis - 3, sep);
            first = {"Lambda",
                     text("Random Lambda variable with Skewness = " + s + " and Kurtosis = " + k,
                          "Random Lambda változó, Ferdeség = " + s + "; Csúcsosság = " + k),
                     DrawValues(cases, sep, [&] { return stats::LambdaQuantile(*row, sign, u.Next()); }), -100, 100};
            break;
        }
        case StudentT:
            // The t and F pages use fixed bounds: −100..100 for t, 0..1000 for F.
            first = {"Ran_t", text("Random t with df = " + p.Text(17), "Random t, szab.fok = " + p.Text(17)),
                     DrawValues(cases, sep, [&] { return stats::RandomStudentT(u, p.Int(17)); }), -100, 100};
            break;
        case FisherF:
            first = {"Ran_F",
                     text("Random F with df1 = " + p.Text(18) + " and df2 = " + p.Text(19),
                          "Random F, szab.fok1 = " + p.Text(18) + ", szab.fok2 = " + p.Text(19)),
                     DrawValues(cases, sep, [&] { return stats::RandomFisherF(u, p.Int(18), p.Int(19)); }), 0, 1000};
            break;
        case ChiSquare:
            first = {text("RanChi", "RanKhi"),
                     text("Random chi-square with df = " + p.Text(20), "Random khi-négyzet, szab.fok = " + p.Text(20)),
                     DrawValues(cases, sep, [&] { return stats::RandomChiSquare(u, p.Int(20)); }), 0,
                     10 * Rounded(std::sqrt(2.0 * p[20])) + p.Int(20)};
            break;
        case Correlation: {
            // The second variable uses the same text for short and long name, with bounds
            // −100..100. The first is bounded to −1..1.
            NewVariable second{"RanZ(r)", "RanZ(r)", std::vector<std::string>(cases), -100, 100};
            first = {text("RanCorr", "RCorr"),
                     text("Random Correlation with n = " + p.Text(21) + " and rho = " + p.Text(22),
                          "Random korreláció, n = " + p.Text(21) + ", rho = " + p.Text(22)),
                     std::vector<std::string>(cases), -1, 1};
            for (std::size_t k = 0; k < cases; ++k) {
                // Each case draws a whole sample of size n with correlation rho and keeps the
                // pair's X and Y.
                const stats::Pair rz = stats::RandomSampleCorrelation(u, p.Int(21), p[22]);
                first.Values[k] = stats::RandomValueText(rz.X, sep);
                second.Values[k] = stats::RandomValueText(rz.Y, sep);
            }
            made.push_back(std::move(second));
            break;
        }
        case MixedNormal: {
            // A symmetric bound: |mean1| + |mean2| + 10·(SD1 + SD2). The defaults 0, 1, 10 and 3
            // give ±50.
            const int bound = Rounded(std::fabs(p[23]) + std::fabs(p[25]) + 10 * (p[24] + p[26]));
            first = {"MixNor", text("Random Mixed Normal", "Random kevert normális"),
                     DrawValues(cases, sep,
                                [&] {
                                    // One extra uniform per case picks the component: below field
                                    // 27 it draws from distribution 1, so 0.9 takes it about nine
                                    // times in ten.
                                    return u.Next() < p[27] ? stats::RandomNormal(u, p[24], p[23])
                                                            : stats::RandomNormal(u, p[26], p[25]);
                                }),
                     -bound, bound};
            break;
        }
        // Unreachable from GenerateRandomVariable, which checks the code's range first. Nothing is
        // shown here.
        default: return std::nullopt;
    }
    return made;
}

}  // namespace

// Entry k − 1 describes field Edit<k>. Draw reads fields by that position, so reordering entries
// breaks the mapping. Omitted Min and Max stay infinite.
const std::array<RandomParameter, 27>& RandomParameters() {
    static const std::array<RandomParameter, 27> parameters = {{
        {Normal, "Mean:", "Átlag:", "100", "", false},
        {Normal, "SD:", "Szórás:", "15", "min: 0,01", false, 0.01},
        {BivariateNormal, "Mean_1:", "Átlag_1:", "100", "", false},
        {BivariateNormal, "SD_1:", "Szórás_1:", "15", "min: 0,01", false, 0.01},
        {BivariateNormal, "Mean_2:", "Átlag_2:", "100", "", false},
        {BivariateNormal, "SD_2:", "Szórás_2:", "15", "min: 0,01", false, 0.01},
        {BivariateNormal, "Correl:", "Korrel:", "0.6", "-1 < Correl < +1", false, -1, 1},
        {DiscreteUniform, "Minimum:", "Minimum:", "0", "", true},
        {DiscreteUniform, "Maximum:", "Maximum:", "1", "", true},
        {ContinuousUniform, "Minimum:", "Minimum:", "0", "", false},
        {ContinuousUniform, "Maximum:", "Maximum:", "1", "", false},
        {Binomial, "Binom_n:", "Binom_n:", "10", "min = 1", true, 1},
        {Binomial, "Binom_p:", "Binom_p:", "0.5", "0 < Binom_p < 1", false, 0, 1},
        {Poisson, "Lambda:", "Lambda:", "1", "Lambda > 0", false, 0},
        {Lambda, "Skewness:", "Ferdeség:", "0", "", false},
        {Lambda, "Kurtosis:", "Csúcsosság:", "3", "", false},
        {StudentT, "df:", "Szab.fok:", "10", "min. = 1", true, 1},
        {FisherF, "df_1:", "Szab.fok_1:", "1", "min. = 1", true, 1},
        {FisherF, "df_2:", "Szab.fok_2:", "10", "min. = 1", true, 1},
        {ChiSquare, "df:", "Szab.fok:", "1", "Positiv integer value", true, 1},
        {Correlation, "Sample size:", "Mintanagyság:", "10", "Min. = 4", true, 4, 255},
        {Correlation, "Correlation:", "Korreláció:", "0.8", "-1 < Correlation < +1", false, -1, 1},
        {MixedNormal, "Mean of distribution 1", "Az 1. eloszlás átlaga", "0", "", false},
        {MixedNormal, "SD of distribution 1", "Az 1. eloszlás szórása", "1", "min: 0,01", false, 0.01},
        {MixedNormal, "Mean of distribution 2", "A 2. eloszlás átlaga", "10", "", false},
        {MixedNormal, "SD of distribution 2", "A 2. eloszlás szórása", "3", "min: 0,01", false, 0.01},
        {MixedNormal, "Probability of distribution 1", "Az 1. eloszlás valószínűsége", "0.9", "", false, 0, 1},
    }};
    return parameters;
}

std::string MakeUniqueVarName(run::Program& program, const std::string& base) {
    // The loop ends only at a free name. Try 1 is the bare base; later tries append k and shorten
    // the base by the number's digit count, so a base that already fills the length loses one
    // character for "2" and two for "10".
    for (int k = 1;; ++k) {
        const std::string number = k == 1 ? "" : std::to_string(k);
        const std::string candidate = table::Utf8Prefix(base, table::ShortNameLength - number.size()) + number;
        if (!table::VariableNameExists(program, candidate)) return candidate;
    }
}

bool GenerateRandomVariable(run::Program& program, stats::UniformSource& uniform) {
    RandomVariableDialog& dialog = program.Window<RandomVariableDialog>();
    // Pages are numbered from FirstRandomVariableCode. A code out of range or a failed read
    // returns before anything is drawn.
    const int code = program.Frame.AnalysisCode - FirstRandomVariableCode;
    Parameters parameters(program, dialog);
    if (code < 0 || code >= RandomDistributionCount || !parameters.Read(code)) return false;
    // The values are drawn before the name dialog, so cancelling it discards them.
    std::optional<std::vector<NewVariable>> made = Draw(program, code, parameters, uniform);
    if (!made) return false;

    RandomNameDialog& confirm = program.Window<RandomNameDialog>();
    const bool pair = made->size() == 2;
    // The second-name fields are hidden, and their texts emptied, for a single variable.
    confirm.secondVariable.Visible = pair;
    confirm.shortName1.SetText((*made)[0].ShortName);
    confirm.longName1.SetText((*made)[0].LongName);
    confirm.shortName2.SetText(pair ? (*made)[1].ShortName : "");
    confirm.longName2.SetText(pair ? (*made)[1].LongName : "");
    // Any result but Ok leaves the table untouched.
    if (program.Host().ShowModal(confirm) != ui::ModalResult::Ok) return false;
    (*made)[0].ShortName = confirm.shortName1.Text;
    (*made)[0].LongName = confirm.longName1.Text;
    if (pair) {
        (*made)[1].ShortName = confirm.shortName2.Text;
        (*made)[1].LongName = confirm.longName2.Text;
    }
    // Checked once for the number of variables being added.
    if (!table::RoomForVariables(program, static_cast<int>(made->size()))) return false;
    table::ChangeBatch batch(program.Data);
    for (NewVariable& variable : *made) {
        // Even a name confirmed by the user goes through MakeUniqueVarName, so a taken name gets a
        // number appended.
        const table::ResultVariable result{MakeUniqueVarName(program, variable.ShortName), variable.LongName,
                                           variable.Low, variable.High, variable.Kind, variable.Codes};
        if (!table::AddResultVariable(program, result, variable.Values)) return false;
        program.Data.Announce({.VariablesAdded = true});
    }
    if (pair)
        program.Message("Two new random variables have been successfully created.",
                        "A két random változót sikeresen létrehoztuk.");
    else
        program.Message("The new random variable has been successfully created.",
                        "A random változót sikeresen létrehoztuk.");
    return true;
}

void RunRandomVariable(run::Program& program) {
    // Seeded from the clock, so repeated runs give different values. The success flag is not used.
    stats::UniformSource uniform = stats::UniformSource::FromClock();
    GenerateRandomVariable(program, uniform);
}

}  // namespace tesmora::datamgmt
