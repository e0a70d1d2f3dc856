/*
 * Gives tests the cells of an exported workbook as text with a number flag, keyed by cell
 * reference. ReadWorkbookCells unpacks the file with an external process, reads the two XML parts
 * with FileText, and uses XmlText to turn entities back into characters. The shared strings are
 * collected in document order, so a text cell's value works as an index into them. Cells without a
 * value element are left out.
 */
#pragma once
// Reads the first sheet of an .xlsx workbook back: unzip unpacks it, and the cells are taken
// from the sheet's XML, text cells resolved through the shared strings.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ui/HeadlessHost.hpp"

namespace tesmora::test {

inline std::string XmlText(std::string text) {
    // "&amp;" is replaced last, so "&amp;lt;" comes out as "&lt;" and not as "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), character);
        }
    }
    return text;
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, which matches nothing below.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WorkbookCell {
    std::string Value;
    bool Number = false;
    bool operator==(const WorkbookCell&) const = default;
};

// Cells by reference ("A1"); empty when the workbook cannot be unpacked.
inline std::map<std::string, WorkbookCell> ReadWorkbookCells(const std::filesystem::path& workbook,
                                                             const std::filesystem::path& unpackDir) {
    ui::HeadlessHost host;
    ui::ProcessResult unzipped =
        host.RunProcess({"unzip", {"-q", "-o", workbook.string(), "-d", unpackDir.string()}, {}});
    // unzip runs quietly and overwrites earlier unpacked files. Any failure to finish or a nonzero
    // exit gives an empty map.
    if (unzipped.Outcome != ui::ProcessOutcome::Finished || unzipped.ExitCode != 0) return {};

    std::vector<std::string> shared;
    const std::string strings = FileText(unpackDir / "xl" / "sharedStrings.xml");
    // The lazy groups keep each match within one item, and only its first text run is taken.
    // ECMAScript's dot does not match line breaks, so an item spread over lines is not matched.
    const std::regex item("<si>.*?<t[^>]*>(.*?)</t>.*?</si>");
    for (std::sregex_iterator it(strings.begin(), strings.end(), item), end; it != end; ++it) {
        shared.push_back(XmlText((*it)[1]));
    }

    std::map<std::string, WorkbookCell> cells;
    const std::string sheet = FileText(unpackDir / "xl" / "worksheets" / "sheet1.xml");
    const std::regex cell("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>");
    const std::regex value("<v>(.*?)</v>");
    for (std::sregex_iterator it(sheet.begin(), sheet.end(), cell), end; it != end; ++it) {
        const std::string attributes = (*it)[2];
        const std::string content = (*it)[3];
        std::smatch v;
        if (!std::regex_search(content, v, value)) continue;
        // t="s" marks a text cell whose value is an index into the shared strings, and at() throws
        // if it is out of range. Every other cell keeps its value text as a number.
        if (attributes.find("t=\"s\"") != std::string::npos) {
            cells[(*it)[1]] = {shared.at(std::stoul(v[1])), false};
        } else {
            cells[(*it)[1]] = {v[1], true};
        }
    }
    return cells;
}

}  // namespace tesmora::test
