// The factor model of the confirmatory factor analysis: item and factor names, the factors the
// indices make, the stored names and the lavaan scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/factor/CfaModel.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "support/ProgramFixture.hpp"
#include "support/ReportLines.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::rbridge::factor {
namespace {

using Lines = std::vector<std::string>;

Lines Items(const std::string& stem, int count) {
    Lines items;
    for (int i = 1; i <= count; ++i) items.push_back(stem + std::to_string(i));
    return items;
}

// Each case is checked for an English and a Hungarian interface, with accent folding on or off.
// The expected names show four rules: dots and underscores are dropped; a reserved word such as
// "if" is capitalized; accents are folded only with accentFlag; and a name that spells the default
// factor name of the current language (any case) loses a letter. So "Factor3" becomes "Factr3" in
// English and stays in Hungarian, while "Faktor3" becomes "Faktr3" only in Hungarian.
TEST(CfaNames, ItemNamesAreRSafeAndNeverADefaultFactorName) {
    struct Case {
        const char* shortName;
        bool english;
        bool accentFlag;
        const char* rName;
    };
    const Case cases[] = {
        {"Pár.Sz", true, false, "PárSz"}, {"Pár.Sz", false, true, "ParSz"}, {"x_1", true, false, "x1"},
        {"if", true, false, "If"},        {"Factor3", true, false, "Factr3"}, {"Factor3", false, false, "Factor3"},
        {"Faktor3", false, false, "Faktr3"}, {"factor2", true, false, "factr2"}, {"Faktor3", true, false, "Faktor3"},
    };
    // The short name and the language flag go into the failure message, because several rows share
    // a short name.
    for (const Case& c : cases) {
        EXPECT_EQ(ItemRName(c.shortName, c.english, c.accentFlag), c.rName) << c.shortName << " " << c.english;
    }
}

// A proposed name is the letters the items share at their start, cut to 8 characters. When the
// items share nothing, or share only digits, the default name passed in is kept.
TEST(CfaNames, FactorNamesAreProposedFromTheItemsAndToldApart) {
    EXPECT_EQ(ProposedFactorName({"anx1", "anx2", "anx3"}, "Factor1"), "anx");
    EXPECT_EQ(ProposedFactorName({"abcdefghij1", "abcdefghij2"}, "Factor1"), "abcdefgh") << "8 letters at most";
    EXPECT_EQ(ProposedFactorName({"anx1", "dep2"}, "Factor2"), "Factor2");
    // The shared start here is empty, because digits are not taken, so the default is returned.
    EXPECT_EQ(ProposedFactorName({"1", "2"}, "Faktor1"), "Faktor1");
    // Only the first character is shared. It is one accented letter of two bytes, so the cut must
    // count characters, not bytes.
    EXPECT_EQ(ProposedFactorName({"ár1", "áz2"}, "Faktor1"), "á") << "characters, not bytes";

    // Duplicates are told apart in two ways. A name ending in a digit has its number raised for
    // the later copy ("x9" gives "x10"). Otherwise every copy, the first included, gets _1, _2 in
    // order. To keep the 8-letter limit with the suffix, "abcdefgh" is cut to "abcdef". A name
    // that occurs once, like "b", is left alone even when it sits between copies.
    const std::vector<std::pair<Lines, Lines>> duplicates{
        {{"dep", "dep"}, {"dep_1", "dep_2"}},
        {{"dep1", "dep1"}, {"dep1", "dep2"}},
        {{"abcdefgh", "abcdefgh"}, {"abcdef_1", "abcdef_2"}},
        {{"x9", "x9"}, {"x9", "x10"}},
        {{"a", "b", "a"}, {"a_1", "b", "a_2"}},
    };
    for (const auto& [names, distinct] : duplicates) {
        // RemoveDuplicateNames changes its argument in place, so it works on a copy and the
        // original stays available for the failure message.
        Lines settled = names;
        RemoveDuplicateNames(settled);
        EXPECT_EQ(settled, distinct) << ::testing::PrintToString(names);
    }

    // A typed answer loses its blanks and the characters R cannot use, and is cut to the given
    // length. A leading digit gets an "F" in front ("2ndF" becomes "F2ndF"). An answer with
    // nothing usable, such as only blanks or "%%", gives an empty name.
    const std::vector<std::pair<std::string, std::string>> typed{
        {"2ndF", "F2ndF"}, {"   ", ""}, {"%%", ""}, {" Anx iety ", "Anxiety"}, {"verylongname", "verylong"}};
    for (const auto& [answer, name] : typed) EXPECT_EQ(TypedFactorName(answer, false, 8), name) << answer;
    // With folding on, "Általános" becomes "Altalanos". It is 9 characters, so a limit of 10 cuts
    // nothing.
    EXPECT_EQ(TypedFactorName("Általános", true, 10), "Altalanos");
}

// The name the run uses is never a word R keeps for itself, also when the cut or the folding to
// ASCII makes one of a name that was not.
TEST(CfaNames, ATypedFactorNameIsNoReservedWordOfR) {
    struct Case {
        std::string answer;
        bool accentFlag;
        std::size_t length;
        std::string name;
    };
    // Cutting "functional" or "functions" to 8 leaves "function", so the result is capitalized.
    // Folding "ín" gives "in", which becomes "In", and "NÁ" gives "NA", which becomes "na".
    // Without folding, "ín" is no reserved word and stays. With a limit of 10, "functional" is not
    // cut and is kept.
    const std::vector<Case> cases{
        {"functional", false, 8, "Function"}, {"functions", false, 8, "Function"}, {"function", false, 8, "Function"},
        {"functional", false, 10, "functional"}, {"ín", true, 8, "In"}, {"NÁ", true, 8, "na"},
        {"ín", false, 8, "ín"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedFactorName(c.answer, c.accentFlag, c.length), c.name) << c.answer << " " << c.length;
    }
}

// What a box offers, taken as it stands, passes every check of the names: one that made R-safe is
// an item's name, another factor's or one kept for the general factor gives way to the default.
TEST(CfaNames, TheBoxesOfferOnlyNamesTheChecksTake) {
    // The items x1..x9. "x_1", once made R-safe, is "x1" and collides with them, while a bare "x"
    // does not.
    const Lines x = Items("x", 9);
    struct Case {
        Lines offers;
        Lines items;
        Lines reserved;
        bool english;
        bool accentFlag;
        Lines passing;
    };
    // A rejected offer falls back to the default of its own position and language, so the second
    // slot gets "Factor2" or "Faktor2". Some rows to note: "Factor2" in slot 1 is another factor's
    // default and gives way. "ab_1" made R-safe equals the other offer "ab1", so both give way.
    // "%%" becomes empty and gives way. "2x" is still returned as typed. "Ábc" clashes with the
    // item "Abc" only when accents are folded.
    const std::vector<Case> cases{
        {{"x_1", "x_2", "x"}, x, {}, true, false, {"Factor1", "Factor2", "x"}},
        {{"x_1", "x_2", "x"}, x, {}, false, false, {"Faktor1", "Faktor2", "x"}},
        {{"anx", "dep"}, {"anx1", "dep1"}, {}, true, false, {"anx", "dep"}},
        {{"dep_1", "dep_2"}, {"dep11", "dep12"}, {}, true, false, {"dep_1", "dep_2"}},
        {{"Factor2", "anx"}, {"a1"}, {}, true, false, {"Factor1", "anx"}},
        {{"ab_1", "ab1"}, {"a1"}, {}, true, false, {"Factor1", "Factor2"}},
        {{"GenFac", "dep"}, {"a1"}, {"GenFac"}, true, false, {"Factor1", "dep"}},
        {{"%%", "2x"}, {"a1"}, {}, true, false, {"Factor1", "2x"}},
        {{"Ábc", "dep"}, {"Abc"}, {}, false, true, {"Faktor1", "dep"}},
        {{"Ábc", "dep"}, {"Abc"}, {}, false, false, {"Ábc", "dep"}},
    };
    // The offers and the language go into the failure message, because several rows share offers.
    for (const Case& c : cases) {
        EXPECT_EQ(PassingFactorOffers(c.offers, c.items, c.reserved, c.english, c.accentFlag), c.passing)
            << ::testing::PrintToString(c.offers) << " " << c.english;
    }

    EXPECT_EQ(PassingSecondOrderOffer("Total", x, {"Factor1", "x"}, true, false), "Total");
    // The second-order default is "Fac2nd" in English. An item's name, a factor's name, or an
    // offer whose R-safe form is one of those all fall back to it.
    EXPECT_EQ(PassingSecondOrderOffer("x1", x, {"Factor1", "x"}, true, false), "Fac2nd") << "an item's name";
    // With english false, the Hungarian default "F2rend" is used.
    EXPECT_EQ(PassingSecondOrderOffer("x_1", x, {"Factor1", "x"}, false, false), "F2rend") << "made R-safe";
    EXPECT_EQ(PassingSecondOrderOffer("x", x, {"Factor1", "x"}, true, false), "Fac2nd") << "a factor's name";
    // When the default itself is taken, an "F" is put in front of it. This repeats until the name
    // is free: here "Fac2nd" is a factor's name, so "FFac2nd" is returned.
    EXPECT_EQ(PassingSecondOrderOffer("x", x, {"Fac2nd", "x"}, true, false), "FFac2nd");
    // "Fac2nd" and "FFac2nd" are items and "FFFac2nd" is a factor, so three tries fail and the
    // fourth, "FFFFac2nd", is free.
    EXPECT_EQ(PassingSecondOrderOffer("x", {"Fac2nd", "FFac2nd"}, {"FFFac2nd", "x"}, true, false), "FFFFac2nd");
}

TEST(CfaModel, IndicesMakeFactorsInIndexOrderWithoutGaps) {
    // Each item's third field is its factor index. The indices used are 5 and 2. Factors are
    // renumbered in index order, so index 2 becomes the first factor and index 5 the second. The
    // lists hold positions in `items`: b is at 1, and a and c are at 0 and 2.
    const std::vector<CfaItem> items{{1, "a", 5}, {2, "b", 2}, {3, "c", 5}, {4, "d", 12}, {5, "e", 0}};
    const FactorStructure s = BuildFactorStructure(items);
    ASSERT_EQ(s.NF(), 2);
    EXPECT_EQ(s.Items[0], (std::vector<std::size_t>{1}));
    EXPECT_EQ(s.Items[1], (std::vector<std::size_t>{0, 2})) << "d (12) and e (0) belong to no factor";
    // The pair is looked up by item name. A name that is no item, or an item without a factor,
    // never counts as sharing a factor, even with itself.
    EXPECT_TRUE(SameFactorItems(items, s, "a", "c"));
    EXPECT_FALSE(SameFactorItems(items, s, "a", "b"));
    EXPECT_FALSE(SameFactorItems(items, s, "a", "Factor2")) << "a factor name is no item";
    EXPECT_FALSE(SameFactorItems(items, s, "d", "d")) << "an item of no factor";
}

TEST(CfaModel, StoredNamesServeOnlyARunWithAsManyFactors) {
    test::TempDir dir;
    const auto file = dir.Path() / std::string(kFactorNamesFile);
    // Nothing has been written yet, so the read gives no names.
    EXPECT_FALSE(ReadFactorNamesFile(file, 2, false));
    ASSERT_TRUE(WriteFactorNamesFile(file, {{"anx", "Ádep"}, "Fac2nd"}));
    // The exact bytes are pinned, CRLF line ends included. The accented letter is written as one
    // byte here, yet it reads back below as "Ádep".
    EXPECT_EQ(test::ProgramFixture::ReadFile(file), "12\r\nanx\r\n\xC1" "dep\r\nFac2nd\r\n");
    const std::optional<FactorNames> stored = ReadFactorNamesFile(file, 2, false);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Factors, (Lines{"anx", "Ádep"}));
    EXPECT_EQ(stored->SecondOrder, "Fac2nd");
    // The stored file holds two factors, so a run with three factors gets nothing from it.
    EXPECT_FALSE(ReadFactorNamesFile(file, 3, false));
    ASSERT_TRUE(WriteFactorNamesFile(file, {{"anx", "dep", "str"}, {}}));
    // A file written with no second-order name reads back with SecondOrder empty, while the three
    // factors still match.
    EXPECT_FALSE(ReadFactorNamesFile(file, 3, false)->SecondOrder);
}

// A model of factors with `sizes` items each, named by their letters: a1.., b1.., ...
CfaModel Model(const std::vector<int>& sizes, const std::string& secondOrder = "") {
    CfaModel model;
    for (std::size_t f = 0; f < sizes.size(); ++f) {
        // emplace_back returns the new factor's member list. Members are positions in ItemNames,
        // taken before each push, so the items are numbered straight across the factors: Model({2,
        // 2}) gives a={0,1} and b={2,3}.
        std::vector<std::size_t>& members = model.Factors.emplace_back();
        for (const std::string& item : Items(std::string(1, static_cast<char>('a' + f)), sizes[f])) {
            members.push_back(model.ItemNames.size());
            model.ItemNames.push_back(item);
        }
        model.FactorNames.push_back("Factor" + std::to_string(f + 1));
    }
    model.SecondOrderName = secondOrder;
    // Only the bifactor script uses the general factor's name.
    model.GeneralName = "GenFac";
    return model;
}

// The lines from `model <-'` to the closing quote's line.
Lines ModelText(const Lines& script) {
    // If no line is exactly "model <-'", both searches start at the end and the result is empty.
    // Otherwise the model lines run up to the first "sink(" line after it, or to the end of the
    // script.
    const auto begin = std::find(script.begin(), script.end(), "model <-'");
    const auto sink = std::find_if(begin, script.end(), [](const std::string& line) { return line.starts_with("sink("); });
    return Lines(begin, sink);
}

TEST(CfaScripts, ModelTextsFollowTheFactorsAndTheSecondOrder) {
    // At most 7 items go on a line. Each full line but the last ends in "+", so 16 items take
    // lines of 7, 7 and 2.
    EXPECT_EQ(ItemListLines("anx", Items("a", 16)),
              (Lines{"anx=~ a1+a2+a3+a4+a5+a6+a7+", "a8+a9+a10+a11+a12+a13+a14+", "a15+a16"}));
    EXPECT_EQ(ItemListLines("anx", Items("a", 7)), (Lines{"anx=~ a1+a2+a3+a4+a5+a6+a7"}));
    // A default CfaSettings is the MLMV estimator, number 1, as the whole script below shows.
    const CfaSettings mlmv;
    // With no second order, the closing quote is added to the last factor's line.
    EXPECT_EQ(ModelText(CfaScriptLines(Model({3}), mlmv, 1, {"source(\"cfa.R\")"})),
              (Lines{"model <-'", "Factor1=~ a1+a2+a3'"}));
    EXPECT_EQ(ModelText(CfaScriptLines(Model({2, 2, 2}, "Fac2nd"), mlmv, 1, {})),
              (Lines{"model <-'", "Factor1=~ a1+a2", "Factor2=~ b1+b2", "Factor3=~ c1+c2",
                     "Fac2nd=~ Factor1+Factor2+Factor3'"}));
    // With only two first-order factors, the second-order line carries an R comment. Both factor
    // variances are then fixed to 1, and the quote stands on a line of its own.
    EXPECT_EQ(ModelText(CfaScriptLines(Model({2, 2}, "Fac2nd"), mlmv, 1, {})),
              (Lines{"model <-'", "Factor1=~ a1+a2", "Factor2=~ b1+b2",
                     "Fac2nd=~ Factor1+Factor2 # Set variance = 1 for the two 1st order factors",
                     "Factor1 ~~ 1*Factor1", "Factor2 ~~ 1*Factor2", "'"}));
}

TEST(CfaScripts, TheWholeScriptOfAGroup) {
    // The group index 2 goes into every file name: the data file, the sink and the results files,
    // and the .dot file. The source lines come after library(lavaan), in the order given.
    EXPECT_EQ(CfaScriptLines(Model({2, 2}), CfaSettings{}, 2, {"source(\"/prog/R/cfa.R\")", "source(\"/prog/R/pathdot.R\")"}),
              (Lines{"library(lavaan)",
                     "source(\"/prog/R/cfa.R\")",
                     "source(\"/prog/R/pathdot.R\")",
                     "dat <- " + RDataWriter::ReadCall("tmpdat2.txt"),
                     "model <-'",
                     "Factor1=~ a1+a2",
                     "Factor2=~ b1+b2'",
                     "sink(\"oo2.txt\")",
                     "fit <- cfa(model, data=dat, likelihood=\"wishart\", mimic=\"Mplus\", estimator=\"MLMV\")",
                     "tesmora_cfa_results(fit, \"cfares2.txt\", \"cfami2.txt\")",
                     "tryCatch(print(summary(fit, fit.measures = T, rsq = T, standardized = T)), "
                     "error = function(e) message(\"Error: \", conditionMessage(e)))",
                     "tryCatch(print(modindices(fit, sort = TRUE, maximum.number = 50)), "
                     "error = function(e) message(\"Error: \", conditionMessage(e)))",
                     "tesmora_path_dot(fit, \"pathplot2.dot\", rankdir = \"TB\", digits = 2, sig = 1, "
                     "stars = character(0), covariances = TRUE)",
                     "sink()"}));
}

TEST(CfaScripts, EachEstimatorHasItsFitLine) {
    const std::pair<int, const char*> fits[] = {
        {1, "fit <- cfa(model, data=dat, likelihood=\"wishart\", mimic=\"Mplus\", estimator=\"MLMV\")"},
        {2, "fit <- cfa(model, data=dat, likelihood=\"wishart\", mimic=\"Mplus\", estimator=\"MLR\")"},
        {3, "fit <- cfa(model, data=dat, mimic=\"Mplus\", estimator = \"ULSMV\")"},
        {4, "fit <- cfa(model, data=dat, mimic=\"Mplus\", estimator = \"WLSM\")"},
        {5, "fit <- cfa(model, data=dat, mimic=\"Mplus\", estimator = \"WLSMV\")"},
    };
    // The na.omit line stays commented out in the script.
    const std::string naOmit = "# dat <- na.omit(dat)   # uses only complete cases";
    for (const auto& [estimator, fit] : fits) {
        const CfaSettings settings{.Estimator = estimator};
        const Lines script = CfaScriptLines(Model({3}), settings, 1, {});
        // The bifactor script is made as a first part (true) without group headings (false), so it
        // has the same fit line as the plain script.
        const Lines bifactor = BifactorScriptLines(Model({2, 2}, "Fac2nd"), settings, 1, true, false, {});
        for (const Lines& lines : {script, bifactor}) {
            EXPECT_TRUE(test::Has(lines, fit)) << estimator;
            // For both scripts, the na.omit note appears with estimator 2 (MLR) only.
            EXPECT_EQ(test::Has(lines, naOmit), estimator == 2) << estimator;
        }
    }
}

// The diagram follows the direction the page names: "Horizontal (Left to right)" draws the paths
// from left to right, "Vertical (Top to bottom)" (the default) from top to bottom.
TEST(CfaScripts, ThePathDiagramsRunAsTheChosenDirectionSays) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // The settings are read from the live dialog, so the radio buttons decide the rankdir.
    RAnalysisDialog& page = f.program->Window<RAnalysisDialog>();
    const auto dotLine = [](const char* rankdir) {
        return "tesmora_path_dot(fit, \"pathplot1.dot\", rankdir = \"" + std::string(rankdir) +
               "\", digits = 2, sig = 1, stars = character(0), covariances = TRUE)";
    };
    // Nothing has been checked yet, so this is the page's default, which gives "TB".
    EXPECT_TRUE(test::Has(CfaScriptLines(Model({3}), ReadCfaSettings(page), 1, {}), dotLine("TB")))
        << "the default, vertical setting";
    const std::pair<ui::RadioButton*, const char*> cases[] = {{&page.horizontalPaths, "LR"},
                                                              {&page.verticalPaths, "TB"}};
    // Horizontal is checked before vertical, so the second case shows that checking vertical again
    // brings "TB" back.
    for (const auto& [direction, rankdir] : cases) {
        direction->SetChecked(true);
        EXPECT_TRUE(test::Has(CfaScriptLines(Model({3}), ReadCfaSettings(page), 1, {}), dotLine(rankdir)))
            << direction->Caption;
    }
}

TEST(CfaScripts, TheBifactorScriptCollectsTheGroups) {
    const CfaModel model = Model({2, 2, 1}, "Fac2nd");
    // The first part, with true as the fourth argument, carries library(lavaan) and the source
    // lines. The fifth argument, true, adds a "### Group index" heading because the groups are
    // conditional.
    Lines script = BifactorScriptLines(model, CfaSettings{}, 1, true, true, {"source(\"pathdot.R\")"});
    const Lines later = BifactorScriptLines(model, CfaSettings{}, 2, false, true, {"source(\"pathdot.R\")"});
    script.insert(script.end(), later.begin(), later.end());
    // Every pair of specific factors gets its zero covariance once: 1-2, 1-3, 2-3. A factor with
    // one item, like Factor3 here, is still listed. Unlike the plain script, no results line is
    // written, and the diagram has covariances = FALSE.
    const Lines group1{"### Group index = 1",
                       "library(lavaan)",
                       "source(\"pathdot.R\")",
                       "dat <- " + RDataWriter::ReadCall("tmpdat1.txt"),
                       "model <-'",
                       "# Specific factors",
                       "Factor1=~ a1+a2",
                       "Factor2=~ b1+b2",
                       "Factor3=~ c1",
                       "# General factor",
                       "GenFac=~ a1+a2+b1+b2+c1",
                       "# Set zero correlations between the general factor and each specific factor",
                       "GenFac~~ 0*Factor1",
                       "GenFac~~ 0*Factor2",
                       "GenFac~~ 0*Factor3",
                       "# Set zero correlations among specific factors",
                       "Factor1~~ 0*Factor2\t# omit \"0*\" for allowing correlating factors",
                       "Factor1~~ 0*Factor3\t# omit \"0*\" for allowing correlating factors",
                       "Factor2~~ 0*Factor3\t# omit \"0*\" for allowing correlating factors",
                       "'",
                       "sink(\"CFAbif1.txt\")",
                       "fit <- cfa(model, data=dat, likelihood=\"wishart\", mimic=\"Mplus\", estimator=\"MLMV\")",
                       "tryCatch(print(summary(fit, fit.measures = T, rsq = T, standardized = T)), "
                       "error = function(e) message(\"Error: \", conditionMessage(e)))",
                       "tryCatch(print(modindices(fit, sort = TRUE, maximum.number = 50)), "
                       "error = function(e) message(\"Error: \", conditionMessage(e)))",
                       "tesmora_path_dot(fit, \"bifplot1.dot\", rankdir = \"TB\", digits = 2, sig = 1, "
                       "stars = character(0), covariances = FALSE)",
                       "sink()"};
    // A later part drops library(lavaan) and the source line but adds a blank line before its
    // heading, so it is one line shorter than the first part.
    ASSERT_EQ(script.size(), 2 * group1.size() - 1) << "a later part has no source line";
    EXPECT_EQ(Lines(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(group1.size())), group1);
    EXPECT_EQ(Lines(script.begin() + static_cast<std::ptrdiff_t>(group1.size()), script.begin() + static_cast<std::ptrdiff_t>(group1.size()) + 4),
              (Lines{"", "### Group index = 2", "dat <- " + RDataWriter::ReadCall("tmpdat2.txt"), "model <-'"}));
    // With false as the fifth argument, no heading is written, so the script opens with the
    // library line.
    EXPECT_EQ(BifactorScriptLines(model, CfaSettings{}, 1, true, false, {}).front(), "library(lavaan)")
        << "no group line without conditional groups";
}

}  // namespace
}  // namespace tesmora::rbridge::factor
