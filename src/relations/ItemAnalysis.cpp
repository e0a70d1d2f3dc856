#include "relations/ItemAnalysis.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/MainWindow.hpp"
#include "frame/Program.hpp"
#include "frame/RunFrame.hpp"
#include "frame/TextHelpers.hpp"
#include "relations/ItemStatistics.hpp"
#include "relations/RelationshipDialog.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"

namespace tesmora::relations {

namespace {

constexpr double kThreshold = 0.00000001;

std::optional<int> StrictInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An item's name followed by 28 - 2 x its length blanks, at least one.
std::string ItemNameCell(std::string_view name) {
    const auto length = static_cast<int>(table::Utf8Length(name));
    return std::string(name) + std::string(static_cast<std::size_t>(std::max(1, 28 - 2 * length)), ' ');
}

class ItemRun {
public:
    ItemRun(frame::Program& program, ItemAnalysisOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    std::vector<int> NegativeItems(const frame::RunSelection&);
    bool Prepare(frame::AnalysisRun& run);
    bool AnalyseGroup(frame::AnalysisRun& run, const frame::ConditionalGroup& group);

private:
    std::string Text(const char* english, const char* hungarian) const { return program_.Text(english, hungarian); }
    std::string Fixed(double x, int decimals) const { return stats::FixedText(x, decimals, program_.Frame.DecimalSep); }
    const std::string& Name(int variable) const { return program_.Table.vnam[static_cast<std::size_t>(variable)]; }
    int K() const { return static_cast<int>(items_.size()); }
    void WriteItemStatistics(const ScaleResult& r);
    void CheckItemRange(const ScaleResult& r);
    void WriteBasicStatistics(const ScaleResult& r);
    void WriteCorrelations(const ScaleResult& r);
    void SaveScale(const ScaleResult& r, const std::vector<std::string>& scores);
    void ConvertNegativeItems(frame::AnalysisRun& run, const frame::ConditionalGroup& group);

    frame::Program& program_;
    frame::ReportWriter& out_;
    ItemAnalysisOptions options_;
    std::vector<int> positive_;
    std::vector<int> negative_;
    std::vector<int> items_;  // positive, then negative
    std::vector<bool> reversed_;
    bool itemListOn_ = true;
};

std::vector<int> ItemRun::NegativeItems(const frame::RunSelection&) {
    negative_ = frame::VariablesWithRole(program_.Table, 'Y');
    return negative_;
}

bool ItemRun::Prepare(frame::AnalysisRun& run) {
    positive_ = run.Selection.Analysed;
    items_ = positive_;
    items_.insert(items_.end(), negative_.begin(), negative_.end());
    reversed_.assign(items_.size(), false);
    std::fill(reversed_.begin() + static_cast<std::ptrdiff_t>(positive_.size()), reversed_.end(), true);
    if (!options_.RangeValid) {
        out_.Line(Text("The item minimum and maximum must be whole numbers; no analysis is performed.",
                       "Az itemek minimumának és maximumának egész számnak kell lennie; nem végezhető elemzés."));
        return false;
    }
    if (K() < 2) {
        out_.Line(Text("Number of selected items is less than 2.", "Az itemek száma kisebb 2-nél."));
        out_.Line(Text("No analysis can be performed.", "Emiatt a program nem tud elemzést végezni."));
        return false;
    }
    if (K() >= kItemLimit) {
        out_.Line(Text("Number of selected items shold be less than 1000.",
                       "Az itemek számának kisebbnek kell lennie 1000-nél."));
        out_.Line(Text("Decrease the number of items and rerun the analysis.",
                       "Csökkentse a tételek számát és futtassa újra az elemzést."));
        return false;
    }
    const int mx = program_.Table.Mx;
    if (mx > kMaxItemAnalysisCases) {
        out_.Line(Text("Number of cases read = ", "A beolvasott esetek száma: N = ") + std::to_string(mx));
        out_.Line(program_.Frame.UiEnglish ? "Since N is too big (> 20000), no analysis is performed."
                                           : "Mivel N nagyobb, mint 20000, nem végezhető elemzés.");
        return false;
    }
    return true;
}

bool ItemRun::AnalyseGroup(frame::AnalysisRun& run, const frame::ConditionalGroup& group) {
    const double reversal = options_.ItemMinimum + options_.ItemMaximum;
    ItemSums sums(reversed_, reversal);
    std::vector<std::string> scores(static_cast<std::size_t>(program_.Table.Mx));
    const auto k = static_cast<std::size_t>(K());
    run.ForEachCase(group, [&](const frame::CaseRow& row) {
        const std::span<const double> raw(row.Values.data() + 1, k);
        const std::span<const unsigned char> missing(row.Missing.data() + 1, k);
        const std::optional<double> score = ScaleScore(raw, missing, reversed_, reversal);
        if (!score) return;
        scores[static_cast<std::size_t>(row.Row - 1)] = table::FourDecimalText(*score, program_.Frame.DecimalSep);
        sums.Add(raw);
    });
    frame::WriteGroupHeader(program_, group, frame::CommonGroupHeader, sums.N());
    const ScaleResult result = sums.Result();
    if (result.N > 2) WriteItemStatistics(result);
    if (options_.SaveScale && result.N > 0) SaveScale(result, scores);
    itemListOn_ = false;
    if (options_.ConvertNegativeItems && group.Conditional()) {
        out_.Line();
        out_.Line(Text("The negative items have not been converted because conditional grouping variable is specified.",
                       "A negatív tételeket nem fordítottuk át, mert feltételes csoportosító változó meg van adva."));
    } else if (options_.ConvertNegativeItems && !negative_.empty()) {
        ConvertNegativeItems(run, group);
    }
    return true;
}

// The negative items' cells get their reversed values; a missing cell keeps its text, so that
// missing-value codes survive and a second conversion restores the table.
void ItemRun::ConvertNegativeItems(frame::AnalysisRun& run, const frame::ConditionalGroup& group) {
    const double reversal = options_.ItemMinimum + options_.ItemMaximum;
    struct NewCell {
        int Col;
        int Row;
        std::string Text;
    };
    std::vector<NewCell> cells;
    const std::size_t first = positive_.size() + 1;
    run.ForEachCase(group, [&](const frame::CaseRow& row) {
        for (std::size_t j = 0; j < negative_.size(); ++j) {
            if (row.Missing[first + j] != 0) continue;
            cells.push_back({negative_[j], row.Row,
                             table::FourDecimalText(reversal - row.Values[first + j], program_.Frame.DecimalSep)});
        }
    });
    ui::StringGrid& data = program_.Window<frame::MainWindow>().dataGrid;
    for (const NewCell& cell : cells) data.SetCell(cell.Col, cell.Row, cell.Text);
    out_.Line();
    out_.Line(Text("With item conversions the old scores have been overwrited in the data sheet.",
                   "Az itemkonverzióval a régi itemértékek felül lettek írva az adatállományban."));
    out_.Line(Text("If you want to keep the old data sheet, save the current data file with a new name.",
                   "Ha meg akarod őrizni a régi adatokat is, a jelenlegi adatfájlt mentsd el új néven."));
}

void ItemRun::WriteItemStatistics(const ScaleResult& r) {
    out_.Line();
    out_.Line(Text("ITEM ANALYSIS PERFORMED FOR SCALE: ", "ITEMANALÍZIS A KÖVETKEZŐ SKÁLÁRA: ") + "\"" +
              options_.ScaleName + "\"");
    out_.Line();
    if (itemListOn_) {
        out_.Line(Text("ITEMS:", "TÉTELEK:"));
        for (int q = 1; q <= K(); ++q) {
            const int variable = items_[static_cast<std::size_t>(q - 1)];
            out_.Write(frame::RightAligned(q, 3) + ":");
            out_.Cell(Name(variable) + frame::LongNameSuffix(program_.Table, variable));
            out_.EndLine();
        }
        out_.Line();
    }
    out_.Line(Text("Number of positive items in scale: ", "A skála pozitív tételeinek a száma: ") +
              std::to_string(positive_.size()));
    out_.Line(Text("Number of negative items in scale: ", "A skála negatív tételeinek a száma: ") +
              std::to_string(negative_.size()));
    out_.Line(Text("Mean of the scale: ", "Skálaátlag: ") + Fixed(r.Mean, 3));
    out_.Line(Text("SD of the scale: ", "Skálaszórás: ") + Fixed(r.SD, 3));
    out_.Line();
    out_.Line(Text("Cronbach-alpha: ", "Cronbach-alfa: ") + Fixed(r.Alpha, 3));
    if (options_.ConvertNegativeItems && !negative_.empty()) CheckItemRange(r);
    if (options_.BasicStatistics) WriteBasicStatistics(r);
    WriteCorrelations(r);
}

void ItemRun::CheckItemRange(const ScaleResult& r) {
    double xmin = r.Items.front().Min;
    double xmax = r.Items.front().Max;
    for (const ItemResult& item : r.Items) {
        xmin = std::min(xmin, item.Min);
        xmax = std::max(xmax, item.Max);
    }
    const std::string notConverted = Text("For this reason negative items are not converted in the data sheet.",
                                          "Emiatt a negatív itemeket nem fordítjuk át az adattáblázatban.");
    bool failed = false;
    if (std::fabs(options_.ItemMinimum - xmin) > 0.1) {
        failed = true;
        out_.Line();
        out_.Line(Text("The sample minimum of the specified items (xmin=", "A kijelölt tételek mintabeli minimuma (xmin=") +
                  Fixed(xmin, 2) + Text(") and the specified scale minimum (smin=", ") és a megadott skálaminimum (smin=") +
                  std::to_string(options_.ItemMinimum) + Text(") are not equal.", ") különböznek."));
        out_.Line(notConverted);
    }
    if (std::fabs(options_.ItemMaximum - xmax) > 0.1) {
        failed = true;
        out_.Line();
        out_.Line(Text("The sample manimum of the specified items (xmax=", "A kijelölt tételek mintabeli maximuma (xmax=") +
                  Fixed(xmax, 2) + Text(") and the specified scale maximum (smax=", ") és a megadott skálamaximum (smax=") +
                  std::to_string(options_.ItemMaximum) + Text(") are not equal.", ") különböznek."));
        out_.Line(notConverted);
    }
    if (failed) {
        options_.BasicStatistics = true;
        options_.ConvertNegativeItems = false;
    }
}

void ItemRun::WriteBasicStatistics(const ScaleResult& r) {
    const bool english = program_.Frame.UiEnglish;
    out_.Line();
    out_.Line(Text("BASIC DESCRIPTIVE STATISTICS of the individual items", "AZ EGYES TÉTELEK ALAPSTATISZTIKÁI"));
    out_.Write(Text("Item", "Tétel") + std::string(20, ' '));
    out_.Cell(Text("Mean", "Átlag"));
    out_.Cell(Text("SD", "Szórás"));
    out_.Cell(Text("Min", "Min."));
    out_.Cell(Text("Max", "Max."));
    out_.EndLine();
    const auto decimalsOf = [](double x) { return std::fabs(x - std::trunc(x)) < kThreshold ? 0 : 2; };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemResult& item = r.Items[i];
        out_.Write(ItemNameCell(Name(items_[i])));
        stats::FormatReportCell(out_, 8, 9, item.Mean, english);
        stats::FormatReportCell(out_, 8, 9, item.SD, english);
        stats::FormatReportCell(out_, 8, decimalsOf(item.Min), item.Min, english);
        stats::FormatReportCell(out_, 8, decimalsOf(item.Max), item.Max, english);
        out_.EndLine();
    }
}

void ItemRun::WriteCorrelations(const ScaleResult& r) {
    const bool omitted = K() > 2;
    out_.Line();
    out_.Line(Text("Item-total (IT) and corrected item-total = item-remainder (IR) correlations",
                   "Item-totál (IT) és item-maradék (IM) korrelációk"));
    out_.Line(Text("(level of significance indicated only for r(IR) values)",
                   "(a szignifikancia szintje csak az r(IM) értékek mellett van jelölve)"));
    out_.Write(Text("Sign", "Előjel"));
    out_.Cell(Text("Item", "Tétel") + std::string(20, ' '));
    out_.Cell(" r(IT)");
    out_.Cell(Text(" r(IR)", " r(IM)"));
    if (omitted) out_.Cell(Text("     Alpha if item omitted", "    Alfa, ha az item kimarad"));
    out_.EndLine();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemResult& item = r.Items[i];
        out_.Write(reversed_[i] ? " _" : " +");
        out_.Cell(ItemNameCell(Name(items_[i])));
        out_.Cell(frame::CorrSignBlank(item.RIT) + Fixed(item.RIT, 2));
        out_.Cell(frame::CorrSignBlank(item.RIR) + Fixed(item.RIR, 2));
        stats::CorrProb(r.N - 2, item.RIR);
        const std::string mark = stats::Kernel().SigMark;
        out_.Write(mark);
        if (omitted) {
            out_.Write(std::string(mark.size() < 8 ? 8 - mark.size() : 0, ' '));
            out_.Cell(Fixed(item.AlphaIfOmitted, 3));
        }
        out_.EndLine();
    }
    out_.Line();
    out_.Line(Text("(df = ", "(Szab.fok = ") + std::to_string(r.N - 2) +
              Text("|  +: p < 0.10   *: p < 0.05   **: p < 0.01;   ***: p < 0.001; two-tailed test)",
                   "|  +: p < 0,10   *: p < 0,05   **: p < 0,01   ***: p < 0,001; kétoldalú próba)"));
}

void ItemRun::SaveScale(const ScaleResult& r, const std::vector<std::string>& scores) {
    if (program_.Table.NI >= table::MaxVariables) {
        out_.Line(Text("The scale as a new variable cannot be created since the total number of variables would be over ",
                       "A skála, mint egy új változó nem hozható létre, mert az összes változók száma így meghaladná a "
                       "megengedett felső limitet (") +
                  std::to_string(table::MaxVariables) + Text(".", ")."));
        return;
    }
    std::vector<std::string> positiveNames;
    std::vector<std::string> negativeNames;
    for (int v : positive_) positiveNames.push_back(Name(v));
    for (int v : negative_) negativeNames.push_back(Name(v));
    table::ResultVariable variable;
    variable.ShortName = options_.ScaleName;
    variable.LongName = ScaleLongName(positiveNames, negativeNames, options_.ItemMinimum + options_.ItemMaximum);
    variable.Minimum = RoundHalfEven(r.Min - 0.5);
    variable.Maximum = RoundHalfEven(r.Max + 0.5);
    frame::AddRunResultVariable(program_, variable, scores);
}

}  // namespace

ItemAnalysisOptions ReadItemAnalysisOptions(const RelationshipDialog& dialog) {
    ItemAnalysisOptions options;
    options.ScaleName = dialog.scaleName.Text;
    options.SaveScale = dialog.saveScaleToggle.Caption == ToggleYes;
    options.BasicStatistics = dialog.basicStatistics.Checked;
    options.ConvertNegativeItems = dialog.convertNegativeItems.Checked;
    const std::optional<int> minimum = StrictInt(dialog.itemMinimum.Text);
    const std::optional<int> maximum = StrictInt(dialog.itemMaximum.Text);
    options.RangeValid = minimum && maximum;
    if (options.RangeValid) {
        options.ItemMinimum = *minimum;
        options.ItemMaximum = *maximum;
    }
    return options;
}

std::string ScaleLongName(const std::vector<std::string>& positive, const std::vector<std::string>& negative,
                          int reversal) {
    std::string name;
    if (!negative.empty()) name = std::to_string(static_cast<long long>(negative.size()) * reversal) + "+ ";
    for (std::size_t i = 0; i < positive.size(); ++i) name += (i == 0 ? "" : " + ") + positive[i];
    for (const std::string& item : negative) name += " - " + item;
    return name;
}

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void ItemAnalysis(frame::Program& program) {
    ItemRun items(program, ReadItemAnalysisOptions(program.Window<RelationshipDialog>()));
    frame::RunSteps steps;
    steps.MoreColumns = [&](const frame::RunSelection& selection) { return items.NegativeItems(selection); };
    steps.Prepare = [&](frame::AnalysisRun& run) { return items.Prepare(run); };
    steps.AnalyseGroup = [&](frame::AnalysisRun& run, const frame::ConditionalGroup& group) {
        return items.AnalyseGroup(run, group);
    };
    frame::RunAnalysis(program, ItemAnalysisCode, steps);
}

}  // namespace tesmora::relations
