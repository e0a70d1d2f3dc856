/*
 * Runs the item analysis of a scale, either once for the items picked in the dialog or, in batch
 * mode, once for each scale listed in a scale file. ItemAnalysis builds an ItemRun from the
 * dialog's options and hands run::RunAnalysis four callbacks. NegativeItems supplies the role 'Y'
 * variables as extra columns. Prepare checks the request and may switch batch mode on.
 * AnalyseGroup either analyses a group at once or, in batch mode, only records it, and AfterGroups
 * then applies each scale line and analyses every recorded group for it. The item lists, the
 * reversal sum, the batch file and the recorded groups are shared between these calls, so batch
 * mode needs Prepare to have run before AnalyseGroup and AfterGroups.
 */
#include "relations/ItemAnalysis.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLookup.hpp"
#include "relations/ItemStatistics.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/SettlementLookup.hpp"
#include "relations/Sociometry.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {

namespace {

// Tolerance used by WriteBasicStatistics to decide whether an item's minimum or maximum is a whole
// number (0 decimals) or not (2 decimals).
constexpr double kThreshold = 0.00000001;

// Accepts only a whole int: blanks (not tabs) are trimmed and one leading '+' is dropped, then
// from_chars must consume every remaining character. " +12 " gives 12, while "1.5", "12a", an
// empty text and a value outside int's range all give nullopt.
std::optional<int> StrictInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars does not accept a leading '+', so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The control file that switches batch mode on and names the scale file, in the work folder.
constexpr std::string_view kControlFileName = "itembetolt.txt";
// Character limit passed to table::Utf8Prefix for the scale file's prefix of item names and for
// each scale's name.
constexpr std::size_t kMaxScaleFileText = 80;
// Limit for a batch scale's long name, which is the scale name, ": " and the formula from
// ScaleLongName.
constexpr std::size_t kMaxScaleLongName = 82;

// Strips blanks, tabs and carriage returns from both ends; an all-blank text gives an empty
// string, so "\t ab \r" becomes "ab".
std::string TrimmedLine(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The head line of a scale file holds the minimum, the maximum and the item-name prefix. Only
// single spaces separate the words, so "1\t5" reads as one word and fails. With "1 5  q_" this
// gives Minimum 1, Maximum 5 and Prefix "q_". If either number fails StrictInt, the file comes
// back with LimitsValid false and nothing else is read.
ScaleFile ReadScaleFileHead(std::string_view line) {
    ScaleFile file;
    std::size_t at = 0;
    // Returns the next run of non-blank characters and moves `at` past it. When no word is left it
    // returns an empty view, which StrictInt rejects.
    const auto nextWord = [&] {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) return std::string_view();
        // find gives npos for the last word on the line, so the end is clamped to the line's size.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        at = end;
        return line.substr(start, end - start);
    };
    const std::optional<int> minimum = StrictInt(nextWord());
    const std::optional<int> maximum = StrictInt(nextWord());
    file.LimitsValid = minimum && maximum;
    if (!file.LimitsValid) return file;
    file.Minimum = *minimum;
    file.Maximum = *maximum;
    std::string_view rest = line.substr(std::min(at, line.size()));
    // At most four blanks after the maximum are dropped, so any further leading blanks stay part
    // of the prefix. Trailing blanks and CRs never do.
    for (int blanks = 0; blanks < 4 && !rest.empty() && rest.front() == ' '; ++blanks) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
    file.Prefix = table::Utf8Prefix(rest, kMaxScaleFileText);
    return file;
}

// Brings a scale line into the form ScaleItems needs: trailing CRs are removed, and lines of at
// most 3 bytes are returned unchanged (ReadScaleLine treats those under 3 as the end). Otherwise,
// trailing blanks go, a final '.' becomes ',' and a missing final ',' is added. For example, "Anx:
// a, -b." becomes "Anx: a, -b,".
std::string TidyScaleLine(std::string_view line) {
    std::string tidy(line);
    while (!tidy.empty() && tidy.back() == '\r') tidy.pop_back();
    if (tidy.size() <= 3) return tidy;
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    if (!tidy.empty() && tidy.back() == '.') tidy.back() = ',';
    if (tidy.empty() || tidy.back() != ',') tidy += ',';
    return tidy;
}

// Splits on commas and ignores any text after the last comma, which is why TidyScaleLine appends
// one. Each piece is trimmed and empty pieces are skipped. A leading '-' marks a negative item and
// is stripped before trimming again, so " a, - b ,," gives {a, positive} and {b, negative}, and a
// lone "-" gives nothing.
std::vector<ScaleItem> ScaleItems(std::string_view list) {
    std::vector<ScaleItem> items;
    std::size_t comma;
    while ((comma = list.find(',')) != std::string_view::npos) {
        std::string name = TrimmedLine(list.substr(0, comma));
        list.remove_prefix(comma + 1);
        if (name.empty()) continue;
        const bool negative = name.front() == '-';
        if (negative) name = TrimmedLine(std::string_view(name).substr(1));
        if (!name.empty()) items.push_back({std::move(name), negative});
    }
    return items;
}

namespace {

// An item's name followed by 28 - 2 x its length blanks, at least one.
std::string ItemNameCell(std::string_view name) {
    // Uses the character count from table::Utf8Length: a 2-character name gets 24 blanks, and any
    // name of 14 or more characters gets just one.
    const auto length = static_cast<int>(table::Utf8Length(name));
    return std::string(name) + std::string(static_cast<std::size_t>(std::max(1, 28 - 2 * length)), ' ');
}

// Holds the state shared by the four run callbacks and by each scale of a batch: the item lists,
// the reversal sum, the conditional variable and the batch file with its reading position.
class ItemRun {
public:
    // out_ refers to the program frame's report text, so all lines written here go to that report.
    ItemRun(run::Program& program, ItemAnalysisOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    std::vector<int> NegativeItems(const run::RunSelection&);
    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    void AfterGroups(run::AnalysisRun& run);

private:
    std::string Text(const char* english, const char* hungarian) const { return program_.Text(english, hungarian); }
    std::string Fixed(double x, int decimals) const { return stats::FixedText(x, decimals, program_.Frame.DecimalSep); }
    // Variable numbers run from 1 to NI and index vnam directly.
    const std::string& Name(int variable) const { return program_.Table.vnam[static_cast<std::size_t>(variable)]; }
    int K() const { return static_cast<int>(items_.size()); }
    // Forms the item list from the positive and negative items.
    void BuildItemList();
    // The scale's checks; false (after their lines) when it cannot be analysed.
    bool ItemCountAccepted();
    void AnalyseScaleGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // Batch mode: the scale file named by the control file, when there is one and it fits.
    void StartBatch(const run::RunSelection& selection);
    // The next scale of the file applied to the item list; false when the list has ended.
    enum class ScaleLine { Applied, Skipped, Ended };
    // index only numbers the scale in the printed heading.
    ScaleLine ReadScaleLine(int index);
    void WriteItemStatistics(const ScaleResult& r);
    void CheckItemRange(const ScaleResult& r);
    void WriteBasicStatistics(const ScaleResult& r);
    void WriteCorrelations(const ScaleResult& r);
    void SaveScale(const ScaleResult& r, const std::vector<std::string>& scores);
    void ConvertNegativeItems(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // In batch mode the name comes from the current scale line; otherwise it is the name typed in
    // the dialog.
    const std::string& ScaleName() const { return batch_ ? batchScaleName_ : options_.ScaleName; }
    bool PrefixFits(const std::string& prefix) const;

    run::Program& program_;
    run::ReportWriter& out_;
    ItemAnalysisOptions options_;
    std::vector<int> positive_;
    std::vector<int> negative_;
    std::vector<int> items_;  // positive, then negative
    // Runs parallel to items_: true exactly for the negative items at its tail.
    std::vector<bool> reversed_;
    // The item minimum plus the item maximum; a negative item's value x is reversed to reversal_ -
    // x. For items scored 1..5 it is 6, so 2 becomes 4.
    double reversal_ = 1;
    // The item list is printed only for the first group analysed with a given list.
    // AnalyseScaleGroup clears the flag and AfterGroups sets it again for each new scale.
    bool itemListOn_ = true;
    // Number of the conditional grouping variable, with 0 when there is none; in batch mode it is
    // appended after the items in xnn.
    int condVar_ = 0;
    // Batch mode.
    std::optional<ScaleFile> batch_;
    std::size_t nextLine_ = 1;
    std::string batchScaleName_;
    // Groups recorded in batch mode, each analysed again for every applied scale.
    std::vector<run::ConditionalGroup> groups_;
};

// The role 'Y' variables are returned as extra columns and also kept as the negative items of the
// non-batch run.
std::vector<int> ItemRun::NegativeItems(const run::RunSelection&) {
    negative_ = run::VariablesWithRole(program_.Table, 'Y');
    return negative_;
}

// Example: positives {3, 4} and negatives {7} give items {3, 4, 7} and reversed flags {false,
// false, true}. The order matters because case values are read from position 1 onwards in this
// same order.
void ItemRun::BuildItemList() {
    items_ = positive_;
    items_.insert(items_.end(), negative_.begin(), negative_.end());
    reversed_.assign(items_.size(), false);
    std::fill(reversed_.begin() + static_cast<std::ptrdiff_t>(positive_.size()), reversed_.end(), true);
}

// Accepts between 2 items and one fewer than kItemLimit; otherwise it writes its two lines and
// rejects the scale.
bool ItemRun::ItemCountAccepted() {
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
    return true;
}

// The checks run in order: a sociometric or settlement analysis that takes over ends the run; then
// come the dialog's whole-number limits, the case count and batch start-up. In batch mode the item
// count is not checked here, because each scale line brings its own items and AfterGroups checks
// them.
bool ItemRun::Prepare(run::AnalysisRun& run) {
    if (options_.Sociometry && SociometricAnalysis(program_)) return false;
    if (SettlementLookup(program_)) return false;
    positive_ = run.Selection.Analysed;
    condVar_ = run.Selection.CondVar;
    BuildItemList();
    if (!options_.RangeValid) {
        out_.Line(Text("The item minimum and maximum must be whole numbers; no analysis is performed.",
                       "Az itemek minimumának és maximumának egész számnak kell lennie; nem végezhető elemzés."));
        return false;
    }
    // Set from the dialog first; StartBatch overwrites it with the file's common limits when the
    // file is used.
    reversal_ = options_.ItemMinimum + options_.ItemMaximum;
    const int mx = program_.Table.Mx;
    if (mx > kMaxItemAnalysisCases) {
        out_.Line(Text("Number of cases read = ", "A beolvasott esetek száma: N = ") + std::to_string(mx));
        out_.Line(program_.Frame.UiEnglish ? "Since N is too big (> 20000), no analysis is performed."
                                           : "Mivel N nagyobb, mint 20000, nem végezhető elemzés.");
        return false;
    }
    StartBatch(run.Selection);
    // StartBatch keeps a file whose head limits failed only so that this message can be written
    // and the run stopped.
    if (batch_ && !batch_->LimitsValid) {
        out_.Line(Text("The common minimum and maximum of the items must be whole numbers; no analysis is performed.",
                       "A teszttételek közös minimumának és maximumának egész számnak kell lennie; nem végezhető elemzés."));
        return false;
    }
    return batch_ || ItemCountAccepted();
}

// Always returns true, so no group ends the run early.
bool ItemRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // The scales of a file are analysed after the groups are known, scale by scale.
    if (batch_)
        groups_.push_back(group);
    else
        AnalyseScaleGroup(run, group);
    return true;
}

// Reads at most kItemLimit scale lines. Ended stops the loop, while a skipped line or a rejected
// item count moves on to the next line. For an applied scale, xnn is rebuilt as a leading 0, the
// scale's items and the conditional variable (if any). Nv counts the entries after the leading 0,
// and every recorded group is analysed again.
void ItemRun::AfterGroups(run::AnalysisRun& run) {
    if (!batch_) return;
    for (int index = 1; index <= kItemLimit; ++index) {
        const ScaleLine line = ReadScaleLine(index);
        if (line == ScaleLine::Ended) return;
        if (line == ScaleLine::Skipped || !ItemCountAccepted()) continue;
        itemListOn_ = true;
        std::vector<int>& xnn = program_.Table.xnn;
        xnn.assign(1, 0);
        xnn.insert(xnn.end(), items_.begin(), items_.end());
        if (condVar_ > 0) xnn.push_back(condVar_);
        program_.Table.Nv = static_cast<int>(xnn.size()) - 1;
        for (const run::ConditionalGroup& group : groups_) AnalyseScaleGroup(run, group);
    }
}

// Batch mode starts only when the control file is found in BaseDir (ignoring case), its first line
// starts with '1' and it has a second line naming a readable, non-empty scale file. A prefix that
// fails PrefixFits leaves batch mode off without a message, so the dialog's own selection is
// analysed.
void ItemRun::StartBatch(const run::RunSelection&) {
    const std::optional<std::filesystem::path> control = io::FindFileIgnoringCase(program_.Frame.BaseDir, kControlFileName);
    if (!control) return;
    const std::optional<std::vector<std::string>> controlLines = io::ReadTextFile(*control);
    if (!controlLines || controlLines->empty() || !controlLines->front().starts_with('1') || controlLines->size() < 2)
        return;
    // A relative path here is resolved by std::filesystem against the process's current directory,
    // not against BaseDir.
    const std::filesystem::path scalePath = TrimmedLine((*controlLines)[1]);
    const std::optional<std::vector<std::string>> scaleLines =
        std::filesystem::is_regular_file(scalePath) ? io::ReadTextFile(scalePath) : std::nullopt;
    if (!scaleLines || scaleLines->empty()) {
        out_.Line(Text("File specified in file ", "A ") + control->string() +
                  Text(" not found.", " fájlban megadott fájl nem létezik."));
        return;
    }
    ScaleFile file = ReadScaleFileHead(scaleLines->front());
    file.Lines = *scaleLines;
    if (!file.LimitsValid) {
        batch_ = std::move(file);
        return;
    }
    if (!PrefixFits(file.Prefix)) return;
    out_.Line(Text("Scales are parametrized from file ", "A skálák paramétereit a következő fájlról töltjük be: ") + "\"" +
              scalePath.string() + "\"");
    out_.Line(Text("Common minimum of items: ", "A teszttételek közös minimuma: ") + std::to_string(file.Minimum));
    out_.Line(Text("Common maximum of items: ", "A teszttételek közös maximuma: ") + std::to_string(file.Maximum));
    out_.Line(Text("Common prefix of item names: ", "Az itemváltozók nevének közös előtagja: ") + file.Prefix);
    out_.Line();
    reversal_ = file.Minimum + file.Maximum;
    batch_ = std::move(file);
}

// The prefix needs at least 3 characters and must begin the names of at least three variables
// among 1..NI, with both sides passed through table::LowerCaseFrom(…, 1). Prefix "itm" with itm1,
// itm2 and itm3 present fits.
bool ItemRun::PrefixFits(const std::string& prefix) const {
    if (table::Utf8Length(prefix) < 3) return false;
    const std::string key = table::LowerCaseFrom(prefix, 1);
    int matching = 0;
    for (int v = 1; v <= program_.Table.NI; ++v)
        if (table::LowerCaseFrom(Name(v), 1).starts_with(key)) ++matching;
    return matching >= 3;
}

// A line has the form "name: item, -item, …", where each item is appended to the file's prefix and
// looked up among the variable names. With prefix "q", "Anx: 1, -2," gives q1 the role 'X' and q2
// the role 'Y'. The line counts as the end when the file is exhausted, when the tidied line is
// under 3 bytes, or when it has no colon or starts with one.
ItemRun::ScaleLine ItemRun::ReadScaleLine(int index) {
    if (nextLine_ >= batch_->Lines.size()) return ScaleLine::Ended;
    const std::string line = TidyScaleLine(batch_->Lines[nextLine_++]);
    // This check comes before the "Index of scale" heading, so a short line ends the list without
    // printing anything.
    if (line.size() < 3) return ScaleLine::Ended;
    out_.Line();
    out_.Line(Text("Index of scale: ", "Skálaindex: ") + std::to_string(index));
    out_.Line();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        out_.Line(Text("Unexpected end of scale list.", "A skálák listája váratlanul véget ért."));
        out_.Line(Text("The last row read: ", "Az utolsó beolvasott sor: ") + line);
        return ScaleLine::Ended;
    }
    batchScaleName_ = table::Utf8Prefix(line.substr(0, colon), kMaxScaleFileText);
    std::vector<char>& roles = program_.Table.VariableRoleTable;
    // All roles are blanked first, so only this line's items are selected; a skipped line's
    // partial roles are cleared by the next line.
    std::fill(roles.begin(), roles.end(), ' ');
    for (const ScaleItem& item : ScaleItems(line.substr(colon + 1))) {
        const std::string name = batch_->Prefix + item.Name;
        const std::string key = table::LowerCaseFrom(name, 1);
        int found = 0;
        for (int v = 1; v <= program_.Table.NI && found == 0; ++v)
            if (table::LowerCaseFrom(Name(v), 1) == key) found = v;
        // One unknown item skips the whole scale.
        if (found == 0 || static_cast<std::size_t>(found) >= roles.size()) {
            out_.Line(Text("An item number was not found in the list of variable names.",
                           "Egy itemhez nem találtunk megfelelő változónevet."));
            out_.Line(Text("The missing variable name: ", "A hiányzó változónév: ") + name);
            return ScaleLine::Skipped;
        }
        // An item listed twice keeps the role of its last listing.
        roles[static_cast<std::size_t>(found)] = item.Negative ? 'Y' : 'X';
    }
    // Both lists are taken from the role table, so they come in variable-number order, not in the
    // order the line lists them.
    positive_ = run::VariablesWithRole(program_.Table, 'X');
    negative_ = run::VariablesWithRole(program_.Table, 'Y');
    BuildItemList();
    return ScaleLine::Applied;
}

// Each case's item values and missing flags start at index 1, after xnn's leading slot. A case for
// which ScaleScore gives no score adds neither a score nor sums. Scores has one text per case row
// (Mx in all), and rows outside the group or without a score stay empty.
void ItemRun::AnalyseScaleGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const double reversal = reversal_;
    ItemSums sums(reversed_, reversal);
    std::vector<std::string> scores(static_cast<std::size_t>(program_.Table.Mx));
    const auto k = static_cast<std::size_t>(K());
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        const std::span<const double> raw(row.Values.data() + 1, k);
        const std::span<const unsigned char> missing(row.Missing.data() + 1, k);
        const std::optional<double> score = ScaleScore(raw, missing, reversed_, reversal);
        if (!score) return;
        // Row is 1-based, hence the - 1.
        scores[static_cast<std::size_t>(row.Row - 1)] = table::FourDecimalText(*score, program_.Frame.DecimalSep);
        sums.Add(raw);
    });
    run::WriteGroupHeader(program_, group, run::CommonGroupHeader, sums.N());
    const ScaleResult result = sums.Result();
    // Statistics need more than 2 cases because the correlation test uses N - 2 degrees of
    // freedom. They run before the conversion decision below, so a failed range check in
    // CheckItemRange has already turned conversion off.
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
}

// The negative items' cells get their reversed values; a missing cell keeps its text, so that
// missing-value codes survive and a second conversion restores the table.
void ItemRun::ConvertNegativeItems(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const double reversal = reversal_;
    struct NewCell {
        int Col;
        int Row;
        std::string Text;
    };
    std::vector<NewCell> cells;
    const std::size_t first = positive_.size() + 1;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        for (std::size_t j = 0; j < negative_.size(); ++j) {
            if (row.Missing[first + j] != 0) continue;
            cells.push_back({negative_[j], row.Row,
                             table::FourDecimalText(reversal - row.Values[first + j], program_.Frame.DecimalSep)});
        }
    });
    ui::CellTable& data = program_.Data.Cases;
    for (const NewCell& cell : cells) data.SetCell(cell.Col, cell.Row, cell.Text);
    out_.Line();
    out_.Line(Text("With item conversions the old scores have been overwrited in the data sheet.",
                   "Az itemkonverzióval a régi itemértékek felül lettek írva az adatállományban."));
    out_.Line(Text("If you want to keep the old data sheet, save the current data file with a new name.",
                   "Ha meg akarod őrizni a régi adatokat is, a jelenlegi adatfájlt mentsd el új néven."));
}

// CheckItemRange runs before WriteBasicStatistics, so when it fails, the table it forces on is
// printed in this same call. The correlation table is always written.
void ItemRun::WriteItemStatistics(const ScaleResult& r) {
    out_.Line();
    out_.Line(Text("ITEM ANALYSIS PERFORMED FOR SCALE: ", "ITEMANALÍZIS A KÖVETKEZŐ SKÁLÁRA: ") + "\"" + ScaleName() +
              "\"");
    out_.Line();
    if (itemListOn_) {
        out_.Line(Text("ITEMS:", "TÉTELEK:"));
        for (int q = 1; q <= K(); ++q) {
            const int variable = items_[static_cast<std::size_t>(q - 1)];
            out_.Write(run::RightAligned(q, 3) + ":");
            out_.Cell(Name(variable) + run::LongNameSuffix(program_.Table, variable));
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

// The lowest Min and highest Max over all items are compared with the dialog's limits to within
// 0.1. With limits 1..5 and observed values 1..4, the maximum check fails. A failure forces the
// basic statistics on and turns conversion off in options_, for this and every later group and
// scale of the run.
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
    // For example, 1.0 prints with 0 decimals and 1.5 with 2.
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
    // The "alpha if item omitted" column is shown only for more than two items; with two, omitting
    // one leaves a single item.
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
        // " _" marks a reversed (negative) item, " +" a positive one.
        out_.Write(reversed_[i] ? " _" : " +");
        out_.Cell(ItemNameCell(Name(items_[i])));
        out_.Cell(run::CorrSignBlank(item.RIT) + Fixed(item.RIT, 2));
        out_.Cell(run::CorrSignBlank(item.RIR) + Fixed(item.RIR, 2));
        // Called for its effect on the kernel state: the significance mark read on the next line
        // is the one this call left there, so the two must stay in this order.
        stats::CorrProb(r.N - 2, item.RIR);
        const std::string mark = stats::Kernel().SigMark;
        out_.Write(mark);
        if (omitted) {
            // Pads the mark to 8 characters so the alpha column lines up; "**" gets 6 blanks.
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
    // No variable is added once NI has reached table::MaxVariables.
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
    variable.ShortName = ScaleName();
    variable.LongName = ScaleLongName(positiveNames, negativeNames, static_cast<int>(reversal_));
    if (batch_) variable.LongName = table::Utf8Prefix(batchScaleName_ + ": " + variable.LongName, kMaxScaleLongName);
    // Under the default rounding mode, ties go to the even number. An observed range of 3..5 gives
    // 2.5 → 2 and 5.5 → 6, while a maximum of 4 gives 4.5 → 4.
    variable.Minimum = RoundHalfEven(r.Min - 0.5);
    variable.Maximum = RoundHalfEven(r.Max + 0.5);
    run::AddRunResultVariable(program_, variable, scores);
}

}  // namespace

// The limits count as valid only if both texts pass StrictInt. Otherwise ItemMinimum and
// ItemMaximum keep their defaults and Prepare refuses the run. Sociometry is taken from the
// frequencyTableData check box.
ItemAnalysisOptions ReadItemAnalysisOptions(const RelationshipDialog& dialog) {
    ItemAnalysisOptions options;
    options.ScaleName = dialog.scaleName.Text;
    options.SaveScale = run::SwitchIsOn(dialog.saveScaleToggle.Caption);
    options.BasicStatistics = dialog.basicStatistics.Checked;
    options.ConvertNegativeItems = dialog.convertNegativeItems.Checked;
    options.Sociometry = dialog.frequencyTableData.Checked;
    const std::optional<int> minimum = StrictInt(dialog.itemMinimum.Text);
    const std::optional<int> maximum = StrictInt(dialog.itemMaximum.Text);
    options.RangeValid = minimum && maximum;
    if (options.RangeValid) {
        options.ItemMinimum = *minimum;
        options.ItemMaximum = *maximum;
    }
    return options;
}

// The formula matches the scale score: each negative item contributes reversal − x, so the
// constant is the negative count times reversal. Positives a, b, negative c and reversal 6 give
// "6+ a + b - c"; with no negatives the result is just "a + b".
std::string ScaleLongName(const std::vector<std::string>& positive, const std::vector<std::string>& negative,
                          int reversal) {
    std::string name;
    if (!negative.empty()) name = std::to_string(static_cast<long long>(negative.size()) * reversal) + "+ ";
    for (std::size_t i = 0; i < positive.size(); ++i) name += (i == 0 ? "" : " + ") + positive[i];
    for (const std::string& item : negative) name += " - " + item;
    return name;
}

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The callbacks capture items by reference, and items lives until RunAnalysis returns.
void ItemAnalysis(run::Program& program) {
    ItemRun items(program, ReadItemAnalysisOptions(program.Window<RelationshipDialog>()));
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection& selection) { return items.NegativeItems(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return items.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return items.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun& run) { items.AfterGroups(run); };
    run::RunAnalysis(program, ItemAnalysisCode, steps);
}

}  // namespace tesmora::relations
