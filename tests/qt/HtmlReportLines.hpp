#pragma once
// What the tests of HTML reports share: the lines an HTML page shows, read back with Qt's XML
// reader, a run written as a text report and then as a page, and the report lines compared
// without what the two forms show differently.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/QtConvert.hpp"
#include "run/FrameState.hpp"

namespace tesmora::qt {

using Lines = std::vector<std::string>;

// The lines an HTML report shows after its title: the lines of its preformatted blocks and its
// table rows, their cells joined by TABs. Fails the test when the page is not well-formed.
inline Lines ShownLines(const std::filesystem::path& page, std::vector<QString>& cells) {
    QFile file(QString::fromStdString(page.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    Lines lines;
    QStringList row;
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == u"P") inBody = true;
            if (inBody && xml.name() == u"TR") lines.push_back(ToUtf8(row.join(u'\t')));
            continue;
        }
        if (!inBody || !xml.isStartElement()) continue;
        if (xml.name() == u"PRE") {
            for (const QString& line : xml.readElementText().split(u'\n')) lines.push_back(ToUtf8(line));
        } else if (xml.name() == u"TR") {
            row.clear();
        } else if (xml.name() == u"TD") {
            row << xml.readElementText();
            cells.push_back(row.back());
        }
    }
    EXPECT_FALSE(xml.hasError()) << ToUtf8(xml.errorString()) << " at line " << xml.lineNumber();
    return lines;
}

// The text report's lines after its title.
inline Lines TextBody(const Lines& report, const std::string& title) {
    const auto titleLine = std::find(report.begin(), report.end(), title);
    return titleLine == report.end() ? Lines{} : Lines(titleLine + 2, report.end());
}

// One run written as a text report and then as an HTML page: the text report's lines, and the
// lines and cells the page shows.
struct TextAndHtml {
    Lines Text;
    Lines Shown;
    std::vector<QString> Cells;
};
template <typename Run>
TextAndHtml RunAsTextAndHtml(run::FrameState& state, Run run) {
    TextAndHtml result;
    state.OutputFormat = run::ReportFormat::Text;
    result.Text = run();
    state.OutputFormat = run::ReportFormat::Html;
    run();
    result.Shown = ShownLines(state.ReportPath, result.Cells);
    return result;
}

// A report's lines without its group headers, which have an HTML form of their own, and
// without empty lines.
inline Lines WithoutGroupHeaders(const Lines& lines) {
    Lines kept;
    for (const std::string& line : lines) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool header = lower.starts_with("group index") || lower.starts_with("csoportindex") ||
                            lower.starts_with("total number of cases read") ||
                            lower.starts_with("cases in current group") || lower.starts_with("a beolvasott") ||
                            lower.starts_with("beolvasott") || lower.starts_with("az aktu") || lower.starts_with("aktu");
        if (!header && !line.empty()) kept.push_back(line);
    }
    return kept;
}

// The fields of a line without the blanks that right-align numbers in HTML cells.
inline Lines WithoutLeadingBlanks(const Lines& lines) {
    Lines result;
    for (const std::string& line : lines) {
        std::string out;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            field.erase(0, field.find_first_not_of(' ') == std::string::npos ? field.size() : field.find_first_not_of(' '));
            out += field;
            if (tab == std::string::npos) break;
            out += '\t';
            start = tab + 1;
        }
        result.push_back(out);
    }
    return result;
}

}  // namespace tesmora::qt
