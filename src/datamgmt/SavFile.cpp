#include "datamgmt/SavFile.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "table/DataTable.hpp"
#include "table/TableState.hpp"
#include "table/MissingSpec.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"

namespace tesmora::datamgmt {

namespace {

constexpr std::int64_t kSavProgressStep = 1000;
constexpr std::size_t kShortNameLength = 8;
constexpr std::size_t kLongGroupLabel = 12;

// The fields of a features record, each unescaped ("\\", "\t", "\r", "\n"); nothing for an
// escape the writer does not make.
std::optional<std::vector<std::string>> SplitRecord(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c != '\\') {
            fields.back() += c;
        } else {
            if (++i == line.size()) return std::nullopt;
            switch (line[i]) {
                case '\\': fields.back() += '\\'; break;
                case 't': fields.back() += '\t'; break;
                case 'r': fields.back() += '\r'; break;
                case 'n': fields.back() += '\n'; break;
                default: return std::nullopt;
            }
        }
    }
    return fields;
}

std::optional<std::size_t> CountField(const std::string& text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return count;
}

std::optional<SavKind> KindField(std::string_view text) {
    if (text == "numeric") return SavKind::Numeric;
    if (text == "string") return SavKind::String;
    if (text == "date") return SavKind::Date;
    if (text == "datetime") return SavKind::DateTime;
    if (text == "time") return SavKind::Time;
    return std::nullopt;
}

std::optional<SavVariable> ParseRecord(std::string_view line, std::size_t index) {
    std::optional<std::vector<std::string>> fields = SplitRecord(line);
    if (!fields || fields->size() < 7 || CountField((*fields)[0]) != index) return std::nullopt;
    const std::vector<std::string>& f = *fields;
    SavVariable variable;
    variable.Name = f[1];
    std::optional<SavKind> kind = KindField(f[2]);
    if (!kind || variable.Name.empty()) return std::nullopt;
    variable.Kind = *kind;
    variable.Label = f[3];
    std::size_t at = 4;
    const std::optional<std::size_t> labels = CountField(f[at++]);
    if (!labels || *labels > (f.size() - at) / 2) return std::nullopt;
    for (std::size_t k = 0; k < *labels; ++k, at += 2) variable.ValueLabels.emplace_back(f[at], f[at + 1]);
    const std::optional<std::size_t> codes = at < f.size() ? CountField(f[at++]) : std::nullopt;
    if (!codes || f.size() != at + *codes + 2) return std::nullopt;
    variable.MissingCodes.assign(f.begin() + static_cast<std::ptrdiff_t>(at),
                                 f.begin() + static_cast<std::ptrdiff_t>(at + *codes));
    variable.RangeLow = f[at + *codes];
    variable.RangeHigh = f[at + *codes + 1];
    return variable;
}

// A number as R wrote it, "." its decimal mark, "Inf" and "-Inf" the open ends of a range.
std::optional<double> RNumberValue(std::string_view text) {
    if (text == "Inf") return std::numeric_limits<double>::infinity();
    if (text == "-Inf") return -std::numeric_limits<double>::infinity();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string WithSeparator(std::string text, char decimalSep) {
    std::replace(text.begin(), text.end(), '.', decimalSep);
    return text;
}

// A value label as the label entries hold it: trimmed, without the entries' separators.
std::string EntryLabel(std::string_view label) {
    std::string text = table::TrimSpaces(label);
    std::replace(text.begin(), text.end(), ';', ',');
    std::replace(text.begin(), text.end(), '/', ',');
    return text;
}

// What the table keeps of a numeric variable while its cells are read.
struct Range {
    double Smallest = std::numeric_limits<double>::infinity();
    double Largest = -std::numeric_limits<double>::infinity();
    bool Any() const { return Smallest <= Largest; }
};

// Column 6 of a numeric variable from its codes and range as R wrote them.
std::string MissingText(const SavVariable& variable, char decimalSep) {
    std::vector<double> codes;
    for (const std::string& code : variable.MissingCodes) {
        if (std::optional<double> value = RNumberValue(code); value && std::isfinite(*value)) codes.push_back(*value);
    }
    std::optional<std::pair<double, double>> range;
    const std::optional<double> low = RNumberValue(variable.RangeLow);
    const std::optional<double> high = RNumberValue(variable.RangeHigh);
    if (low && high) range = {*low, *high};
    const auto [kind, kept] = table::UserMissingValues(std::move(codes), range);
    return table::MissingSpecText(kind, kept, decimalSep);
}

class SavTableBuilder {
public:
    SavTableBuilder(const std::vector<SavVariable>& variables, const SavOptions& options, const SavProgress& progress)
        : variables_(variables), options_(options), progress_(progress), ranges_(variables.size()),
          longest_(variables.size(), 0) {}

    SavTable Build(std::string_view data) {
        const std::size_t count = variables_.size();
        table::TableModel& model = result_.Model;
        model.Data.SetSize(count + 1, 1);
        if (!ReadCases(data)) return {};
        WriteDictionary();
        result_.Read = true;
        return std::move(result_);
    }

private:
    bool ReadCases(std::string_view data) {
        ui::GridStore& grid = result_.Model.Data;
        const std::size_t count = variables_.size();
        std::int64_t cases = 0;
        std::size_t pos = 0;
        while (pos < data.size() && cases < table::MaxCases) {
            std::size_t end = data.find('\n', pos);
            if (end == std::string_view::npos) end = data.size();
            std::string_view line = data.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const auto row = static_cast<std::size_t>(++cases);
            if (row >= grid.RowCount()) {
                grid.SetSize(count + 1, std::min<std::size_t>(row + std::max<std::size_t>(row / 8, 1024),
                                                              table::MaxCases + 1));
            }
            grid.Set(0, row, std::to_string(row));
            std::size_t start = 0;
            for (std::size_t j = 0; j < count; ++j) {
                std::size_t tab = j + 1 < count ? line.find('\t', start) : line.size();
                if (tab == std::string_view::npos) return false;
                StoreCell(j, row, line.substr(start, tab - start));
                start = tab + 1;
            }
            if (cases % kSavProgressStep == 0 && progress_) progress_(cases);
        }
        grid.SetSize(count + 1, static_cast<std::size_t>(cases) + 1);
        return true;
    }

    void StoreCell(std::size_t j, std::size_t row, std::string_view raw) {
        const std::size_t first = raw.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        const std::string_view cell = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
        if (variables_[j].Kind != SavKind::Numeric) {
            longest_[j] = std::max(longest_[j], table::Utf8Length(cell));
            result_.Model.Data.Set(j + 1, row, cell);
            return;
        }
        const std::optional<double> value = RNumberValue(cell);
        if (!value || !std::isfinite(*value)) {
            result_.Model.Data.Set(j + 1, row, cell);
            return;
        }
        ranges_[j].Smallest = std::min(ranges_[j].Smallest, *value);
        ranges_[j].Largest = std::max(ranges_[j].Largest, *value);
        result_.Model.Data.Set(j + 1, row, table::RoundTripText(*value, options_.DecimalSep));
    }

    void WriteDictionary() {
        table::TableModel& model = result_.Model;
        const std::size_t count = variables_.size();
        model.Vars.SetSize(table::VarColumnCount, count + 1);
        int longNames = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const SavVariable& variable = variables_[j];
            const std::size_t row = j + 1;
            std::string shortName = variable.Name;
            std::string label = variable.Label;
            if (table::Utf8Length(variable.Name) > kShortNameLength) {
                shortName = "V" + std::to_string(1000 + ++longNames) + "***";
                label = variable.Name + (label.empty() ? "" : "***" + label);
            }
            model.Data.Set(row, 0, shortName);
            model.Vars.Set(table::VarNumber, row, std::to_string(row));
            model.Vars.Set(table::VarShortName, row, shortName);
            model.Vars.Set(table::VarLongName, row, label);
            const bool numeric = variable.Kind == SavKind::Numeric;
            model.Vars.Set(table::VarType, row, numeric ? TypeText(ranges_[j]) : "string=" + std::to_string(longest_[j]) + ";");
            const bool labelled = numeric && !variable.ValueLabels.empty();
            if (labelled) model.Vars.Set(table::VarLabels, row, LabelText(variable));
            if (!numeric && !variable.ValueLabels.empty()) result_.UnkeptLabels.push_back(shortName);
            model.Vars.Set(table::VarGroupKind, row,
                           table::GroupKindWord(labelled ? table::GroupKind::Codes : table::GroupKind::None,
                                                options_.English));
            if (numeric) {
                model.Vars.Set(table::VarMissing, row, MissingText(variable, options_.DecimalSep));
            } else if (!variable.MissingCodes.empty() || !variable.RangeLow.empty()) {
                result_.UnkeptMissingCodes.push_back(shortName);
            }
        }
        result_.LongNames = longNames > 0;
    }

    std::string TypeText(const Range& range) const {
        if (!range.Any()) return "num=0_0;";
        return "num=" + table::FourDecimalText(range.Smallest, options_.DecimalSep) + "_" +
               table::FourDecimalText(range.Largest, options_.DecimalSep) + ";";
    }

    std::string LabelText(const SavVariable& variable) {
        std::string text;
        bool longLabel = false;
        for (const auto& [code, label] : variable.ValueLabels) {
            const std::string entry = EntryLabel(label);
            longLabel = longLabel || table::Utf8Length(entry) > kLongGroupLabel;
            const std::optional<double> value = RNumberValue(code);
            text += (value && std::isfinite(*value) ? table::RoundTripText(*value, options_.DecimalSep)
                                                    : WithSeparator(code, options_.DecimalSep)) +
                    "=" + entry + ";/";
        }
        if (longLabel) ++result_.LongGroupLabels;
        return text;
    }

    const std::vector<SavVariable>& variables_;
    const SavOptions& options_;
    const SavProgress& progress_;
    std::vector<Range> ranges_;
    std::vector<std::size_t> longest_;
    SavTable result_;
};

}  // namespace

std::optional<std::vector<SavVariable>> ParseSavFeatures(std::string_view text, int maxVariables) {
    std::vector<SavVariable> variables;
    std::size_t pos = 0;
    while (pos < text.size() && variables.size() < static_cast<std::size_t>(maxVariables)) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::optional<SavVariable> variable = ParseRecord(line, variables.size() + 1);
        if (!variable) return std::nullopt;
        variables.push_back(std::move(*variable));
    }
    return variables;
}

SavTable BuildSavTable(const std::vector<SavVariable>& variables, std::string_view data, const SavOptions& options,
                       const SavProgress& progress) {
    return SavTableBuilder(variables, options, progress).Build(data);
}

}  // namespace tesmora::datamgmt
