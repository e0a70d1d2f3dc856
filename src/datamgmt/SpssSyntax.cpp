#include "datamgmt/SpssSyntax.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/TextHelpers.hpp"
#include "io/TextCodec.hpp"
#include "table/TableState.hpp"
#include "table/TextParts.hpp"

namespace tesmora::datamgmt {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kNameWidth = 8;

bool IsReservedWord(std::string_view name) {
    static constexpr std::string_view kReserved[] = {"ALL", "AND", "BY", "EQ",  "GE", "GT",  "LE",
                                                     "LT",  "NE",  "NOT", "OR", "TO", "WITH"};
    return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

// Bytes of Windows-1250 that a name keeps from its second character on, besides letters and
// digits: the marks "." "#" "$" "@" and the bytes from 0x7F, less the signs 0xB0-0xB4.
bool IsSignOfTheUpperHalf(unsigned char c) { return c >= 0xB0 && c <= 0xB4; }
bool NameMayHold(unsigned char c) {
    return c == '.' || c == '#' || c == '$' || c == '@' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 0x7F && !IsSignOfTheUpperHalf(c));
}

// The Hungarian accented letters of Windows-1250 as the lower-case letters of Latin-1.
unsigned char LatinLowerAccent(unsigned char c) {
    switch (c) {
        case 0xC1: return 0xE1;                          // Á
        case 0xC9: return 0xE9;                          // É
        case 0xCD: return 0xED;                          // Í
        case 0xD3: return 0xF3;                          // Ó
        case 0xD6: case 0xD5: case 0xF5: return 0xF6;    // Ö Ő ő
        case 0xDA: return 0xFA;                          // Ú
        case 0xDC: case 0xDB: case 0xFB: return 0xFC;    // Ü Ű ű
        default: return c;
    }
}

// ő Ő ű Ű, which Latin-1 lacks, as ö Ö ü Ü.
std::string LatinLabel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("ő")) out += "ö";
        else if (rest.starts_with("Ő")) out += "Ö";
        else if (rest.starts_with("ű")) out += "ü";
        else if (rest.starts_with("Ű")) out += "Ü";
        else {
            out += text[i];
            continue;
        }
        ++i;  // each of the four is two bytes
    }
    return out;
}

std::string LabelString(std::string_view label) { return SyntaxString(LatinLabel(label)); }

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t length = table::Utf8Length(text);
    return std::string(text) + Blanks(length < width ? width - length : 0);
}

std::string PadLeft(std::string_view text, std::size_t width) {
    const std::size_t length = table::Utf8Length(text);
    return Blanks(length < width ? width - length : 0) + std::string(text);
}

std::string SyntaxNumber(double value) { return table::FourDecimalText(value, '.'); }

// A limit of a recoded interval: a whole number as such, else with 10 decimals.
std::string IntervalLimit(double value) {
    char buffer[64];
    if (std::fabs(value - std::trunc(value)) < 1e-8) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10f", value);
    }
    return buffer;
}

std::string SerialName(int serial) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "Var%05d", serial);
    return buffer;
}

std::string MissingValuesText(const SpssVariable& variable) {
    const std::array<double, 3>& v = variable.MissingValues;
    if (variable.MissingKind == table::MissingRange || variable.MissingKind == table::MissingRangePlusCode) {
        std::string text = SyntaxNumber(v[0]) + " thru " + SyntaxNumber(v[1]);
        if (variable.MissingKind == table::MissingRangePlusCode) text += " " + SyntaxNumber(v[2]);
        return text;
    }
    std::string text;
    for (int i = 0; i < variable.MissingKind; ++i) text += (i > 0 ? " " : "") + SyntaxNumber(v[static_cast<std::size_t>(i)]);
    return text;
}

bool HasMissingValues(const SpssVariable& variable) {
    return variable.Field.Numeric && variable.MissingKind >= 1 && variable.MissingKind <= table::MissingRangePlusCode;
}

bool IsRecoded(const SpssVariable& variable) {
    return variable.Groups == table::GroupKind::Intervals && !variable.Labels.empty();
}

class SyntaxWriter {
public:
    explicit SyntaxWriter(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options)
        : variables_(variables), options_(options) {
        int serial = options.FirstSerial;
        for (const SpssVariable& variable : variables) serials_.push_back(IsRecoded(variable) ? serial++ : 0);
    }

    std::string Text() {
        if (options_.DecimalComma) Line("SET DECIMAL=COMMA.");
        DataList();
        VariableLabels();
        MissingValues();
        Recodes();
        ValueLabels();
        RecodedLabels();
        FrequenciesCommand();
        return std::move(text_);
    }

private:
    void Line(std::string_view line) {
        text_ += line;
        text_ += kLineEnd;
    }

    void DataList() {
        Line("DATA LIST FILE " + SyntaxString(options_.DataFile) + "/");
        for (std::size_t i = 0; i < variables_.size(); ++i) {
            const SpssVariable& variable = variables_[i];
            const SpssField& field = variable.Field;
            std::string columns = field.Width == 1 ? PadLeft(std::to_string(field.Start), 8)
                                                   : PadLeft(std::to_string(field.Start), 7) + "-" +
                                                         std::to_string(field.End());
            const std::string format = field.Numeric ? " (F," + std::to_string(field.Decimals) + ")" : " (A)";
            Line("   " + PadRight(variable.Name, kNameWidth) + columns + format +
                 (i + 1 == variables_.size() ? "." : ""));
        }
    }

    void VariableLabels() {
        Line("VARIABLE LABELS");
        for (const SpssVariable& variable : variables_) {
            if (variable.Label.empty()) continue;
            Line("   " + PadRight(variable.Name, kNameWidth) + "   " + LabelString(variable.Label));
        }
        Line(".");
    }

    void MissingValues() {
        std::vector<const SpssVariable*> listed;
        for (const SpssVariable& variable : variables_) {
            if (HasMissingValues(variable)) listed.push_back(&variable);
        }
        if (listed.empty()) return;
        Line("MISSING VALUES");
        for (std::size_t i = 0; i < listed.size(); ++i) {
            Line("   " + listed[i]->Name + " (" + MissingValuesText(*listed[i]) + ")" +
                 (i + 1 == listed.size() ? "." : "/"));
        }
    }

    void Recodes() {
        for (std::size_t i = 0; i < variables_.size(); ++i) {
            if (serials_[i] == 0) continue;
            const SpssVariable& variable = variables_[i];
            Line("RECODE");
            Line("    " + variable.Name);
            for (std::size_t k = 0; k < variable.Labels.size(); ++k) {
                const table::LabelEntry& interval = variable.Labels[k];
                Line("      (" + IntervalLimit(interval.Low) + " thru " + IntervalLimit(interval.High) + " =" +
                     std::to_string(k + 1) + ")");
            }
            Line("      INTO   " + SerialName(serials_[i]) + ".");
            Line("EXECUTE.");
        }
    }

    // Each block's lines follow a line end, so the "." closes the last label line.
    void ValueLabels() {
        text_ += "VALUE LABELS";
        bool first = true;
        for (std::size_t i = 0; i < variables_.size(); ++i) {
            const SpssVariable& variable = variables_[i];
            if (variable.Labels.empty() || variable.Groups == table::GroupKind::None) continue;
            const bool intervals = variable.Groups == table::GroupKind::Intervals;
            const std::string name = intervals ? SerialName(serials_[i]) : variable.Name;
            text_ += kLineEnd;
            text_ += (first ? "   " : "  /") + PadRight(name, kNameWidth);
            first = false;
            for (std::size_t k = 0; k < variable.Labels.size(); ++k) {
                const table::LabelEntry& entry = variable.Labels[k];
                const std::string value = intervals ? std::to_string(k + 1) : SyntaxNumber(entry.Low);
                text_ += kLineEnd;
                text_ += PadLeft(value, 25) + "    " + LabelString(entry.Name);
            }
        }
        if (first) text_ += kLineEnd;
        Line(".");
    }

    void RecodedLabels() {
        bool any = false;
        for (std::size_t i = 0; i < variables_.size(); ++i) {
            if (serials_[i] == 0) continue;
            if (!any) Line("VARIABLE LABELS");
            any = true;
            const std::string& name = variables_[i].Name;
            const std::string label = options_.English ? "Coded " + name + ": Created from intervals of variable " + name
                                                       : "Kódolt " + name + ": Készült " +
                                                             frame::HunArticleName(name, 'a') +
                                                             " változó övezetei alapján";
            Line("   " + SerialName(serials_[i]) + "   " + LabelString(label));
        }
        if (any) Line(".");
    }

    void FrequenciesCommand() {
        if (variables_.empty()) return;
        auto recoded = std::find_if(variables_.begin(), variables_.end(), IsRecoded);
        const SpssVariable& named = recoded != variables_.end() ? *recoded : variables_.front();
        Line("FREQUENCIES /VARIABLES=" + named.Name + ".");
    }

    const std::vector<SpssVariable>& variables_;
    const SpssSyntaxOptions& options_;
    std::vector<int> serials_;  // Var<nnnnn> of each recoded variable, 0 for the others
    std::string text_;
};

}  // namespace

std::string SpssExportName(std::string_view shortName) {
    std::string name = io::Utf8ToCp1250(shortName);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (IsReservedWord(name)) name += '_';
    const auto first = static_cast<unsigned char>(name.empty() ? '\0' : name.front());
    if (first < '@' || (first >= '[' && first <= '~') || IsSignOfTheUpperHalf(first)) {
        name = ("V" + name).substr(0, kNameWidth);
    }
    if (name.back() == '.') name.back() = '_';
    for (std::size_t i = 1; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(NameMayHold(c) ? LatinLowerAccent(c) : '_');
    }
    return io::Cp1250ToUtf8(name);
}

std::string SyntaxString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "''";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    return out + "'";
}

void WidenField(SpssField& field, std::string_view cell, char decimalSep) {
    const int length = static_cast<int>(table::Utf8Length(cell));
    field.Width = std::max(field.Width, length);
    if (!field.Numeric) return;
    if (cell.find('-') != std::string_view::npos) field.Signed = true;
    const std::size_t separator = cell.find(decimalSep);
    if (separator == std::string_view::npos) {
        field.IntegerWidth = std::max(field.IntegerWidth, length);
        return;
    }
    field.IntegerWidth = std::max(field.IntegerWidth, static_cast<int>(separator));
    field.Decimals = std::max(field.Decimals, length - static_cast<int>(separator) - 1);
}

void SettleWidth(SpssField& field) {
    if (field.Numeric && field.Decimals > 0) {
        field.Width = field.IntegerWidth + field.Decimals + (field.Signed ? 1 : 0) + 1;
    }
}

void AppendField(std::string& line, const SpssField& field, std::string_view cell, char decimalSep) {
    const auto width = static_cast<std::size_t>(field.Width);
    const std::size_t length = table::Utf8Length(cell);
    auto blanks = [&](std::size_t used, std::size_t room) { line.append(used < room ? room - used : 0, ' '); };
    if (cell.empty()) {
        blanks(0, width);
    } else if (field.Numeric && field.Decimals > 0) {
        const std::size_t separator = cell.find(decimalSep);
        if (separator != std::string_view::npos) {
            blanks(separator, static_cast<std::size_t>(field.IntegerWidth + (field.Signed ? 1 : 0)));
            line += cell;
            blanks(length - separator - 1, static_cast<std::size_t>(field.Decimals));
        } else {
            line += cell;
            line += decimalSep;
            blanks(length + 1, width);
        }
    } else if (field.Numeric) {
        blanks(length, width);
        line += cell;
    } else {
        line += cell;
        blanks(length, width);
    }
}

std::string SpssSyntaxText(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options) {
    return SyntaxWriter(variables, options).Text();
}

}  // namespace tesmora::datamgmt
