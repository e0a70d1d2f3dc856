/*
 * Reads the analysis page into CfaSettings, builds and checks the R names of items and factors,
 * and writes the lavaan scripts that fit one group's model. CfaModel's ItemNames, FactorNames and
 * Factors are read together by position: Factors[f] holds indexes into ItemNames for the factor
 * named FactorNames[f]. The plain, improved and bifactor scripts share the same opening lines
 * (library, the program's R code, the group's data). Each ends with the fit, a printout into a
 * sink file and a path diagram, in files named by the group number. Typed factor names are cut,
 * folded and checked against items, other factors and reserved words, and fall back to numbered
 * defaults when they fail.
 */
#include "rbridge/factor/CfaModel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "io/TextCodec.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RNames.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/DialogValues.hpp"
#include "run/ReportFrame.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

namespace {

// Holds one entry per estimator button, in page order; EstimatorNames(n) reads entry n-1. Each
// entry names the robust estimator, the plain one it goes with, and English and Hungarian
// descriptions.
const std::array<CfaEstimatorNames, 5> kEstimators{{
    {"MLMV", "ML",
     "ML and robust MLMV (ML estimation with robust SEs and a mean- and variance adjusted test statistic)",
     "ML és robusztus MLMV (ML becslés robusztus SH-val és egy átlagában és varianciájában korrigált "
     "próbastatisztikával)"},
    {"MLR", "ML",
     "ML and robust MLR (ML estimation with Huber-White robust SEs and a scaled test statistic that is "
     "asymptotically equal to the Yuan-Bentler test statistic)",
     "ML és robusztus MLR (ML becslés Huber-White-féle robusztus SH-val és egy próbastatisztikával, mely "
     "aszimptotikusan egyenlő a Yuan-Bentler statisztikával)"},
    {"ULSMV", "ULS", "ULS (unweighted least-squares estimation) and a robust ULSMV variant",
     "ULS (súlyozatlan legkisebb négyzetes becslés) és egy robusztus változat, ULSMV"},
    {"WLSM", "DWLS", "DWLS (diagonally weighted least-squares estimation) and a robust WLSM variant",
     "DWLS (diagonálisan súlyozott legkisebb négyzetes becslés) és egy robusztus változat, WLSM"},
    {"WLSMV", "DWLS", "DWLS (diagonally weighted least-squares estimation) and a robust WLSMV variant",
     "DWLS (diagonálisan súlyozott legkisebb négyzetes becslés) és egy robusztus változat, WLSMV"},
}};

double ThresholdOf(std::string_view text) { return run::EditToFloat(text, 200, 5, 100000); }

// Tests ASCII digits only, so no byte of a UTF-8 multibyte letter is ever taken for a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The name without its fifth letter when it begins with `word`.
std::string WithoutFifthLetterAfter(std::string name, std::string_view word) {
    // erase(4, 1) drops the character at index 4, which always exists after a six-letter word.
    // "Factor3x" becomes "Factr3x", so it no longer begins like a default factor name.
    if (name.starts_with(word)) name.erase(4, 1);
    return name;
}

// The fit call of the scripts.
std::string FitLine(const CfaSettings& settings) {
    // Both forms pass the robust estimator's name. Only when settings.MaximumLikelihood() holds is
    // likelihood="wishart" added, so MLR gives estimator="MLR" together with the wishart
    // likelihood.
    const std::string estimator(EstimatorNames(settings.Estimator).Robust);
    return settings.MaximumLikelihood()
               ? "fit <- cfa(model, data=dat, likelihood=\"wishart\", mimic=\"Mplus\", estimator=\"" + estimator + "\")"
               : "fit <- cfa(model, data=dat, mimic=\"Mplus\", estimator = \"" + estimator + "\")";
}

// The lines that read the group's data file, and comment out the complete-case filter of MLR.
std::vector<std::string> DataLines(const CfaSettings& settings, int group) {
    // The file name carries the group number, so group 2 reads tmpdat2.txt.
    std::vector<std::string> lines{"dat <- " + RDataWriter::ReadCall("tmpdat" + std::to_string(group) + ".txt")};
    // The filter is written as an R comment, so an MLR fit still uses every case unless the script
    // is edited.
    if (settings.Estimator == kMlrEstimator) lines.emplace_back("# dat <- na.omit(dat)   # uses only complete cases");
    return lines;
}

std::vector<std::string> Names(const std::vector<std::string>& all, const std::vector<std::size_t>& positions) {
    std::vector<std::string> names;
    // Every position must be a valid index into all, because operator[] does no bounds check.
    for (const std::size_t p : positions) names.push_back(all[p]);
    return names;
}

// The second-order factor's line: every first-order factor on one line.
std::string SecondOrderLine(const CfaModel& model) {
    // With second-order name G and factors A, B and C, the line is "G=~ A+B+C".
    std::string line = model.SecondOrderName + "=~ ";
    for (std::size_t f = 0; f < model.FactorNames.size(); ++f) line += (f > 0 ? "+" : "") + model.FactorNames[f];
    return line;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// A step of the printout that lavaan may not be able to take (a model without solution, a
// singular information matrix): its error goes to R's log and the script goes on.
std::string Guarded(const std::string& call) {
    return "tryCatch(" + call + ", error = function(e) message(\"Error: \", conditionMessage(e)))";
}

// The fit of the model in `model` and its figures (`resultsCall`, when given) before anything
// else can fail, its printout going into the sink file, and its path diagram: the standardized
// coefficients with 2 decimals, the covariances drawn when asked.
void AppendFitLines(std::vector<std::string>& lines, const CfaSettings& settings, const std::string& sink,
                    const std::string& dotFile, bool covariances, const std::string& resultsCall = {}) {
    // The sink opens before the fit so that everything printed lands in the file, and the closing
    // sink() below ends it.
    lines.push_back("sink(" + RString(sink).value() + ")");
    lines.push_back(FitLine(settings));
    if (!resultsCall.empty()) lines.push_back(resultsCall);
    lines.push_back(Guarded("print(summary(fit, fit.measures = T, rsq = T, standardized = T))"));
    lines.push_back(Guarded("print(modindices(fit, sort = TRUE, maximum.number = 50))"));
    const PathDiagramStyle style{.Direction = settings.PathDirection(), .Digits = 2, .Covariances = covariances};
    lines.push_back(PathDiagramCall("fit", dotFile, style));
    lines.emplace_back("sink()");
}

// The start of a model script: the library, the program's R code, the group's data and the item
// lists of the factors, the model's text left open.
std::vector<std::string> ModelScriptStart(const CfaModel& model, const CfaSettings& settings, int group,
                                          const std::vector<std::string>& sourceLines) {
    // "model <-'" opens a single-quoted R string, so every caller must close it with "'" after its
    // last model line, as each script builder below does.
    std::vector<std::string> lines{"library(lavaan)"};
    Append(lines, sourceLines);
    Append(lines, DataLines(settings, group));
    lines.emplace_back("model <-'");
    for (std::size_t f = 0; f < model.Factors.size(); ++f) {
        Append(lines, ItemListLines(model.FactorNames[f], Names(model.ItemNames, model.Factors[f])));
    }
    return lines;
}

// The paths the modification indices suggested, one a line.
void AppendAddedPaths(std::vector<std::string>& lines, const std::vector<CfaAddedPath>& added) {
    // The header is a comment inside lavaan's model string and is written even when added is
    // empty.
    lines.emplace_back("#Residual covariances");
    for (const CfaAddedPath& path : added) lines.push_back(path.Left + " " + path.Operator + " " + path.Right);
}

// True when the run takes a name offered in a name box as it is: taken as a typed one is
// (TypedFactorName), it gives a name, and none of the names `refused`.
bool OfferPasses(std::string_view offer, bool accentFlag, std::size_t length, const std::vector<std::string>& refused) {
    // The offer is checked in the same cut and folded form the run would use, so an offer that
    // becomes an item's R name after trimming fails.
    const std::string name = TypedFactorName(offer, accentFlag, length);
    return !name.empty() && std::find(refused.begin(), refused.end(), name) == refused.end();
}

std::string ResultsCall(const std::string& resultFile, const std::string& modIndexFile) {
    return "tesmora_cfa_results(fit, " + RString(resultFile).value() + ", " + RString(modIndexFile).value() + ")";
}

}  // namespace

// The clamp keeps any int in range: 0 or a negative value gives the first entry, and 6 or more
// gives the fifth.
const CfaEstimatorNames& EstimatorNames(int estimator) {
    return kEstimators[static_cast<std::size_t>(std::clamp(estimator, 1, 5) - 1)];
}

CfaSettings ReadCfaSettings(const RAnalysisDialog& page) {
    CfaSettings settings;
    const std::array<const ui::RadioButton*, 5> estimators{&page.estimatorMlmv, &page.estimatorMlr,
                                                           &page.estimatorUlsmv, &page.estimatorWlsm,
                                                           &page.estimatorWlsmv};
    const auto checked = std::find_if(estimators.begin(), estimators.end(), [](const ui::RadioButton* b) { return b->Checked; });
    // The first checked button in page order wins; with none checked, Estimator is 1, the MLMV
    // entry.
    settings.Estimator = checked == estimators.end() ? 1 : static_cast<int>(checked - estimators.begin()) + 1;
    settings.SecondOrder = page.secondOrder.Checked;
    // The bifactor box counts only together with second order, so a checked bifactor box alone
    // leaves Bifactor false.
    settings.Bifactor = page.secondOrder.Checked && page.bifactor.Checked;
    settings.SaveScales = page.saveFactorScales.Checked;
    settings.HorizontalPaths = page.horizontalPaths.Checked;
    settings.WithinThreshold = ThresholdOf(page.withinFactorsThreshold.Text);
    settings.BetweenThreshold = ThresholdOf(page.betweenFactorsThreshold.Text);
    settings.ForeignThreshold = ThresholdOf(page.modelCovarianceThreshold.Text);
    return settings;
}

std::vector<std::string> RNamesOf(const std::vector<CfaItem>& items) {
    std::vector<std::string> names;
    for (const CfaItem& item : items) names.push_back(item.RName);
    return names;
}

std::string CfaSafeName(std::string_view text, bool accentFlag) {
    const std::string stripped = StripToRName(text);
    // StripToRName always runs, and folding to ASCII follows only when accentFlag is set.
    return accentFlag ? run::AsciiName(stripped) : stripped;
}

std::string ItemRName(std::string_view shortName, bool english, bool accentFlag) {
    const std::string safe = CfaSafeName(shortName, accentFlag);
    // The words match DefaultFactorName's words in each language, so an item's R name never begins
    // like a default factor name. Only one of the two words can match a given name, since they
    // differ in their first letter.
    return english ? WithoutFifthLetterAfter(WithoutFifthLetterAfter(safe, "Factor"), "factor")
                   : WithoutFifthLetterAfter(WithoutFifthLetterAfter(safe, "Faktor"), "faktor");
}

// Scans factor indices 1 to kMaxFactors in order and skips empty ones, so factors are renumbered
// densely: items marked 1 and 3 give two groups, those of index 1 first. Items with an index
// outside that range are left out. Within a group, positions keep the item order.
FactorStructure BuildFactorStructure(const std::vector<CfaItem>& items) {
    FactorStructure structure;
    for (int index = 1; index <= kMaxFactors; ++index) {
        std::vector<std::size_t> members;
        for (std::size_t j = 0; j < items.size(); ++j) {
            if (items[j].FactorIndex == index) members.push_back(j);
        }
        if (!members.empty()) structure.Items.push_back(std::move(members));
    }
    return structure;
}

bool SameFactorItems(const std::vector<CfaItem>& items, const FactorStructure& structure, std::string_view a,
                     std::string_view b) {
    // Factors are counted from 1 by their position in structure.Items, so 0 means not found. A
    // name found in two factors takes the later one. A factor's name is no item, so any row naming
    // a factor gives false.
    int fa = 0, fb = 0;
    for (int f = 1; f <= structure.NF(); ++f) {
        for (const std::size_t j : structure.Items[static_cast<std::size_t>(f - 1)]) {
            if (items[j].RName == b) fb = f;
            if (items[j].RName == a) fa = f;
        }
    }
    return fa > 0 && fb > 0 && fa == fb;
}

std::string DefaultFactorName(int f, bool english) { return (english ? "Factor" : "Faktor") + std::to_string(f); }

// Walks the first text one UTF-8 character at a time, up to `most` characters, and keeps the
// longest prefix that every text starts with, so a multibyte letter is never split. "abc" and
// "abd" give "ab"; an empty list gives "".
std::string CommonBeginning(const std::vector<std::string>& texts, std::size_t most) {
    if (texts.empty()) return {};
    const std::string& first = texts.front();
    std::size_t end = 0;
    for (std::size_t count = 0, pos = 0; count < most && pos < first.size(); ++count) {
        char32_t c = 0;
        io::NextUtf8(first, pos, c);
        const std::string_view prefix(first.data(), pos);
        if (!std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); })) break;
        end = pos;
    }
    return first.substr(0, end);
}

// Digits are dropped from each name, each stem is cut to kFactorNameLength, and the common
// beginning is taken. "anx1", "anx2" and "anx10" give "anx"; names with nothing in common give
// defaultName.
std::string ProposedFactorName(const std::vector<std::string>& itemRNames, const std::string& defaultName) {
    std::vector<std::string> stems;
    for (const std::string& name : itemRNames) {
        std::string stem;
        std::copy_if(name.begin(), name.end(), std::back_inserter(stem), [](char c) { return !IsDigit(c); });
        stems.push_back(table::Utf8Prefix(stem, kFactorNameLength));
    }
    // A beginning of R names without their digits is empty or acceptable to R.
    const std::string proposal = CommonBeginning(stems, kFactorNameLength);
    return proposal.empty() ? defaultName : proposal;
}

// Compares each name with every later one. When two are equal and the later one does not end in a
// digit, both are renamed to the cut stem plus "_1" and "_2". When it does end in a digit, its
// last digit is raised, with '9' becoming "10". "Dep" and "Dep" give "Dep_1" and "Dep_2"; "F1" and
// "F1" give "F1" and "F2".
void RemoveDuplicateNames(std::vector<std::string>& names) {
    for (std::size_t f = 0; f < names.size(); ++f) {
        for (std::size_t m = f + 1; m < names.size(); ++m) {
            if (names[f] != names[m]) continue;
            std::string& later = names[m];
            if (!IsDigit(later.back())) {
                // The stem gives way to the suffix, so that a name of 8 letters is told apart too.
                const std::string stem = table::Utf8Prefix(later, kFactorNameLength - 2);
                names[f] = stem + "_1";
                later = stem + "_2";
            } else if (later.back() == '9') {
                later.replace(later.size() - 1, 1, "10");
            } else {
                ++later.back();
            }
        }
    }
}

std::string TypedFactorName(std::string_view answer, bool accentFlag, std::size_t length) {
    // The steps run in order: made R-safe, trimmed of spaces, then cut to `length` characters,
    // before the diagnosis below.
    std::string name = table::Utf8Prefix(table::TrimSpaces(CfaSafeName(answer, accentFlag)), length);
    switch (RNameDiagnosis(name)) {
        case RNameVerdict::NoAcceptableCharacter:
            // An empty result is how callers see a refused name; OfferPasses fails on it.
            return {};
        case RNameVerdict::DigitFirst:
            // A leading digit gets an "F" in front and the name is cut again, so "2nd" becomes
            // "F2nd".
            name = table::Utf8Prefix("F" + name, length);
            break;
        case RNameVerdict::Acceptable:
            break;
    }
    // The cut or the folding to ASCII can make a reserved word ("functional" gives "function"),
    // so the name the run uses is the one checked.
    return NotReservedRName(std::move(name));
}

std::vector<std::string> PassingFactorOffers(const std::vector<std::string>& offers,
                                             const std::vector<std::string>& itemRNames,
                                             const std::vector<std::string>& reserved, bool english, bool accentFlag) {
    // Each offer is checked against the items' names, the reserved words, and every other offer's
    // typed name and default name. A failing offer gets its own default, so two equal offers
    // refuse each other and both fall back. A passing offer is returned as typed, not in its
    // cleaned form.
    std::vector<std::string> passing;
    for (std::size_t f = 0; f < offers.size(); ++f) {
        std::vector<std::string> refused = itemRNames;
        Append(refused, reserved);
        for (std::size_t m = 0; m < offers.size(); ++m) {
            if (m == f) continue;
            refused.push_back(TypedFactorName(offers[m], accentFlag, kFactorNameLength));
            refused.push_back(DefaultFactorName(static_cast<int>(m + 1), english));
        }
        // A default name is no item's: an item's R name never begins as one.
        passing.push_back(OfferPasses(offers[f], accentFlag, kFactorNameLength, refused)
                              ? offers[f]
                              : DefaultFactorName(static_cast<int>(f + 1), english));
    }
    return passing;
}

std::string PassingSecondOrderOffer(const std::string& offer, const std::vector<std::string>& itemRNames,
                                    const std::vector<std::string>& factorNames, bool english, bool accentFlag) {
    // Only item and factor names are refused here, and reserved words are left to NotReservedRName
    // inside TypedFactorName.
    std::vector<std::string> refused = itemRNames;
    Append(refused, factorNames);
    const auto passes = [&](const std::string& name) {
        return OfferPasses(name, accentFlag, kSecondOrderNameLength, refused);
    };
    if (passes(offer)) return offer;
    // Longer than any item's or factor's name, the default passes at the latest.
    std::string name = DefaultSecondOrderName(english);
    while (!passes(name) && name.size() < kSecondOrderNameLength) name.insert(0, "F");
    return name;
}

std::string DefaultSecondOrderName(bool english) { return english ? "Fac2nd" : "F2rend"; }

std::string GeneralFactorName(bool english, bool accentFlag) {
    // accentFlag selects the unaccented Hungarian name, in line with CfaSafeName's folding to
    // ASCII.
    return english ? "GenFac" : accentFlag ? "AltFak" : "ÁltFak";
}

// Reads the layout WriteFactorNamesFile writes: a count line, plus 10 when a second-order name
// follows, then one name per line. With 3 factors and a second order, the first line is 13 and
// four names follow. Returns nullopt when the file is missing or empty, the count differs from NF,
// or lines are missing. Each name is checked again, so an unusable line gives an empty name.
std::optional<FactorNames> ReadFactorNamesFile(const std::filesystem::path& file, int NF, bool accentFlag) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->empty()) return std::nullopt;
    const int first = run::EditToInt(table::TrimSpaces(lines->front()), -1, -1, 1000);
    const bool secondOrder = first > 10;
    const int n = secondOrder ? first - 10 : first;
    const auto count = static_cast<std::size_t>(NF);
    if (n != NF || lines->size() < count + 1 + (secondOrder ? 1 : 0)) return std::nullopt;
    FactorNames names;
    for (std::size_t f = 1; f <= count; ++f) {
        names.Factors.push_back(TypedFactorName((*lines)[f], accentFlag, kFactorNameLength));
    }
    if (secondOrder) names.SecondOrder = TypedFactorName((*lines)[count + 1], accentFlag, kSecondOrderNameLength);
    return names;
}

io::WriteResult WriteFactorNamesFile(const std::filesystem::path& file, const FactorNames& names) {
    const int NF = static_cast<int>(names.Factors.size());
    // The +10 marks a second-order name, as ReadFactorNamesFile expects; NF is taken from the
    // number of stored factor names.
    std::vector<std::string> lines{std::to_string(names.SecondOrder ? NF + 10 : NF)};
    Append(lines, names.Factors);
    if (names.SecondOrder) lines.push_back(*names.SecondOrder);
    return io::WriteTextFile(file, lines);
}

// Builds one block per first-order factor with its item names, plus a final block for the
// second-order factor over all first-order factors when there is one.
std::vector<CfaBlock> CfaBlocks(const CfaModel& model) {
    std::vector<CfaBlock> blocks;
    for (std::size_t f = 0; f < model.Factors.size(); ++f) {
        blocks.push_back({model.FactorNames[f], Names(model.ItemNames, model.Factors[f])});
    }
    if (!model.SecondOrderName.empty()) blocks.push_back({model.SecondOrderName, model.FactorNames});
    return blocks;
}

// Breaks the line after every 7th item, leaving the "+" at the end of the broken line so the model
// continues on the next. Nine items give "F=~ i1+…+i7+" and "i8+i9". There is always at least one
// line; an empty list gives "F=~ ".
std::vector<std::string> ItemListLines(std::string_view factor, const std::vector<std::string>& items) {
    std::vector<std::string> lines;
    std::string line = std::string(factor) + "=~ ";
    for (std::size_t j = 0; j < items.size(); ++j) {
        line += items[j];
        if (j + 1 == items.size()) break;
        line += '+';
        if ((j + 1) % 7 == 0) lines.push_back(std::exchange(line, {}));
    }
    lines.push_back(line);
    return lines;
}

// The file names carry the group number, so group 2's plain run writes oo2.txt, cfares2.txt and
// cfami2.txt; the improved and bifactor-improved names add an R.
std::string CfaSinkFile(int group) { return "oo" + std::to_string(group) + ".txt"; }
std::string CfaResultFile(int group) { return "cfares" + std::to_string(group) + ".txt"; }
std::string CfaModIndexFile(int group) { return "cfami" + std::to_string(group) + ".txt"; }
PathDiagramFile CfaDiagramFile(int group) {
    const std::string k = std::to_string(group);
    return {"pathplot" + k + ".dot", "pathplot" + k + ".pdf"};
}
PathDiagramFile BifactorDiagramFile(int group) {
    const std::string k = std::to_string(group);
    return {"bifplot" + k + ".dot", "bifplot" + k + ".pdf"};
}

std::string BifactorSinkFile(int group) { return "CFAbif" + std::to_string(group) + ".txt"; }
std::string ImprovedResultFile(int group) { return "cfaresR" + std::to_string(group) + ".txt"; }
std::string ImprovedModIndexFile(int group) { return "cfamiR" + std::to_string(group) + ".txt"; }
PathDiagramFile ImprovedDiagramFile(int group) {
    const std::string k = std::to_string(group);
    return {"pathplotR" + k + ".dot", "pathplotR" + k + ".pdf"};
}
std::string ImprovedBifactorSinkFile(int group) { return "CFAbifR" + std::to_string(group) + ".txt"; }
PathDiagramFile ImprovedBifactorDiagramFile(int group) {
    const std::string k = std::to_string(group);
    return {"bifplotR" + k + ".dot", "bifplotR" + k + ".pdf"};
}

std::vector<std::string> CfaScriptLines(const CfaModel& model, const CfaSettings& settings, int group,
                                        const std::vector<std::string>& sourceLines) {
    // Builds the model text and picks one of three endings. Without a second order, the quote
    // closes on the last item line. A second order over two factors adds its line and fixes each
    // first-order variance to 1. Otherwise the second-order line itself closes the quote.
    std::vector<std::string> lines = ModelScriptStart(model, settings, group, sourceLines);
    const std::size_t NF = model.Factors.size();
    if (model.SecondOrderName.empty()) {
        // lines.back() is the last item-list line, since ModelScriptStart always ends on one after
        // the "model <-'" line.
        lines.back() += "'";
    } else if (NF == 2) {
        lines.push_back(SecondOrderLine(model) + " # Set variance = 1 for the two 1st order factors");
        for (const std::string& factor : model.FactorNames) lines.push_back(factor + " ~~ 1*" + factor);
        lines.emplace_back("'");
    } else {
        lines.push_back(SecondOrderLine(model) + "'");
    }
    AppendFitLines(lines, settings, CfaSinkFile(group), CfaDiagramFile(group).Dot, true,
                   ResultsCall(CfaResultFile(group), CfaModIndexFile(group)));
    return lines;
}

std::vector<std::string> ImprovedCfaScriptLines(const CfaModel& model, const std::vector<CfaAddedPath>& added,
                                                const CfaSettings& settings, int group,
                                                const std::vector<std::string>& sourceLines) {
    // The second-order line is repeated, but no variance is fixed here even with two factors. The
    // added paths follow the item lists, and the sink file name is the same for every group.
    std::vector<std::string> lines = ModelScriptStart(model, settings, group, sourceLines);
    if (!model.SecondOrderName.empty()) lines.push_back(SecondOrderLine(model));
    AppendAddedPaths(lines, added);
    lines.emplace_back("'");
    AppendFitLines(lines, settings, std::string(kImprovedSinkFile), ImprovedDiagramFile(group).Dot, true,
                   ResultsCall(ImprovedResultFile(group), ImprovedModIndexFile(group)));
    return lines;
}

std::vector<std::string> BifactorScriptLines(const CfaModel& model, const CfaSettings& settings, int group,
                                             bool firstPart, bool moreGroups,
                                             const std::vector<std::string>& sourceLines,
                                             const std::vector<CfaAddedPath>* improved) {
    // With firstPart set, the script begins with the library and the program's R code, and the
    // group heading is added only with moreGroups. Later parts append a blank line and the
    // heading, so several groups form one script. Each item loads on its specific factor and on
    // the general one, and all covariances between factors are fixed at 0.
    std::vector<std::string> lines;
    const std::string groupLine = "### Group index = " + std::to_string(group);
    if (firstPart) {
        if (moreGroups) lines.push_back(groupLine);
        lines.emplace_back("library(lavaan)");
        Append(lines, sourceLines);
    } else {
        lines.emplace_back();
        lines.push_back(groupLine);
    }
    Append(lines, DataLines(settings, group));
    lines.emplace_back("model <-'");
    lines.emplace_back("# Specific factors");
    std::vector<std::string> allItems;
    for (std::size_t f = 0; f < model.Factors.size(); ++f) {
        const std::vector<std::string> items = Names(model.ItemNames, model.Factors[f]);
        Append(lines, ItemListLines(model.FactorNames[f], items));
        Append(allItems, items);
    }
    lines.emplace_back("# General factor");
    Append(lines, ItemListLines(model.GeneralName, allItems));
    lines.emplace_back("# Set zero correlations between the general factor and each specific factor");
    for (const std::string& factor : model.FactorNames) lines.push_back(model.GeneralName + "~~ 0*" + factor);
    lines.emplace_back("# Set zero correlations among specific factors");
    for (std::size_t i = 0; i < model.FactorNames.size(); ++i) {
        for (std::size_t j = i + 1; j < model.FactorNames.size(); ++j) {
            lines.push_back(model.FactorNames[i] + "~~ 0*" + model.FactorNames[j] +
                            "\t# omit \"0*\" for allowing correlating factors");
        }
    }
    // Added paths go in only with more than two specific factors, though the sink and diagram
    // names below still follow `improved`.
    if (improved && model.Factors.size() > 2) AppendAddedPaths(lines, *improved);
    lines.emplace_back("'");
    if (improved) {
        // The bifactor diagrams are drawn without covariances, and no results call is passed.
        AppendFitLines(lines, settings, ImprovedBifactorSinkFile(group), ImprovedBifactorDiagramFile(group).Dot, false);
    } else {
        AppendFitLines(lines, settings, BifactorSinkFile(group), BifactorDiagramFile(group).Dot, false);
    }
    return lines;
}

}  // namespace tesmora::rbridge::factor
