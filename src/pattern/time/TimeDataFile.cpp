/*
 * Writes the new data files of the time modules. The constructor buffers the whole header. EndLine
 * moves each finished case line into the buffer and writes the buffer out once it reaches the
 * flush size. Commit writes the rest and returns the atomic writer's result, and CompleteTimeFile
 * wraps Commit with the report lines or the error message. Callers must end every case line with
 * EndLine and call Commit once after the last line. The free helpers format values, parse the page
 * counts and make header names distinct.
 */
#include "pattern/time/TimeDataFile.hpp"

#include <charconv>
#include <unordered_set>

#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "table/KvdFile.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// The extra 4096 bytes reserved below let one more line fit after the buffer reaches this size,
// usually without reallocating.
constexpr std::size_t kFlushSize = 1 << 20;

// The header's names in Windows-1250; when those bytes would read as UTF-8 text, every
// character beyond ASCII is escaped instead, as the data-file writer does.
std::vector<std::string> EncodedNames(const std::vector<std::string>& names) {
    std::vector<std::string> encoded;
    bool beyondAscii = false;
    std::string all;
    for (const std::string& name : names) {
        encoded.push_back(io::Utf8ToCp1250(table::EscapeField(name)));
        beyondAscii = beyondAscii || !io::IsAscii(encoded.back());
        all += encoded.back();
    }
    // The joined names are tested, so escaping happens only when the whole header, not just one
    // name, would read as UTF-8. The escaped names are then made from the original UTF-8 names,
    // not the Windows-1250 bytes.
    if (beyondAscii && io::IsValidUtf8(all)) {
        for (std::size_t i = 0; i < names.size(); ++i) encoded[i] = table::EscapeField(names[i], table::Escaping::BeyondAscii);
    }
    return encoded;
}

}  // namespace

TimeDataFile::TimeDataFile(const std::filesystem::path& path, std::string_view headerTag,
                           const std::vector<std::string>& names, long long cases)
    : file_(path) {
    buffer_.reserve(kFlushSize + 4096);
    const auto line = [&](std::string_view text) {
        buffer_ += text;
        buffer_ += "\r\n";
    };
    // Header lines end with CR LF, as EndLine ends each case line.
    line(std::string(headerTag) + "=1.0;");
    line("<title>=sss;");
    line("<description>=;");
    line("</description>=;");
    line("<variables>=" + std::to_string(names.size()) + ";");
    line("<cases>=" + std::to_string(cases) + ";");
    line("<type_of_file>=1;");
    const std::vector<std::string> encoded = EncodedNames(names);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        line("#=" + std::to_string(i + 1) + ";");
        line("<name>=" + encoded[i] + ";");
        line("<longname>=" + encoded[i] + ";");
        // Every variable block gets the same fixed range line and empty labels and help.
        line("$num=-1000000_1000000;");
        line("<assign>=none;");
        line("<labels>=;");
        line("<help>=;");
        line("<end>=;");
    }
    line("<datamatrix>=;");
}

void TimeDataFile::EndLine() {
    buffer_ += line_;
    buffer_ += "\r\n";
    line_.clear();
    // Checking after each line keeps memory bounded by the flush size plus one line.
    if (buffer_.size() >= kFlushSize) {
        file_.Write(buffer_);
        buffer_.clear();
    }
}

io::WriteResult TimeDataFile::Commit() {
    // The remaining buffered lines must be written before Commit, or the end of the file would be
    // lost.
    file_.Write(buffer_);
    buffer_.clear();
    return file_.Commit();
}

bool CompleteTimeFile(run::Program& program, TimeDataFile& file, const std::filesystem::path& path) {
    const io::WriteResult written = file.Commit();
    if (!written) {
        program.Message("The new data file could not be written: " + path.string() + "\n" + written.Error(true),
                        "Az új adatfájl nem írható: " + path.string() + "\n" + written.Error(false),
                        ui::MessageKind::Error);
        return false;
    }
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("The new data file has been successfully created.", "Az új adatfájl sikeresen létrejött."));
    out.Line(program.Text("The name of the new data file is ", "Az új adatfájl neve: ") + path.string());
    return true;
}

void AppendValueText(std::string& line, bool missing, double value, char decimalSep) {
    // A missing value appends nothing, so its field between the TABs stays empty.
    if (!missing) line += table::FourDecimalText(value, decimalSep);
}

std::optional<int> PositiveCount(std::string_view text) {
    const std::string trimmed = table::TrimBlanksNuls(text);
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Empty text, trailing characters, overflow, zero and negative counts all give nothing: "12"
    // gives 12, while "12a" and "0" give nothing.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || value <= 0) return std::nullopt;
    return value;
}

void MakeNamesDistinct(std::vector<std::string>& names) {
    std::unordered_set<std::string> keys;
    // Only names already accepted are in keys, so of two equal names "Age", "Age" the first is
    // kept and the second is changed.
    const auto taken = [&](std::string_view candidate) { return keys.contains(table::ShortNameKey(candidate)); };
    for (std::string& name : names) {
        name = table::UniqueShortName(name, taken);
        keys.insert(table::ShortNameKey(name));
    }
}

}  // namespace tesmora::pattern
