#include "qt/FixedWidthFont.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

namespace tesmora::qt {

namespace {

// Digits, the letters of both languages and the signs that the reports' tables and rules are
// made of.
const QString kReportCharacters = QStringLiteral(
    "0123456789 abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "áéíóöőúüűÁÉÍÓÖŐÚÜŰ.,:;-+=_*|/%<>()[]#~!?'\"");

bool ReportCharactersHaveOneAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(kReportCharacters.front());
    return std::all_of(kReportCharacters.begin(), kReportCharacters.end(),
                       [&](QChar character) { return metrics.horizontalAdvance(character) == advance; });
}

QFont InFamily(QFont font, const QString& family) {
    font.setFamilies(QStringList{family});
    return font;
}

std::optional<QString> FixedWidthFamily(const QFont& font) {
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family) && ReportCharactersHaveOneAdvance(InFamily(font, family)))
            return family;
    }
    return std::nullopt;
}

}  // namespace

QFont FixedWidthFont(const QFont& preferred) {
    // Each font is measured once, and the installed families looked through once for a font that
    // fails: the viewer asks at every refresh. Nothing chosen keeps the preferred font.
    static std::map<QString, std::optional<QString>> families;
    const auto [chosen, added] = families.try_emplace(preferred.toString());
    if (added && !ReportCharactersHaveOneAdvance(preferred)) chosen->second = FixedWidthFamily(preferred);
    return chosen->second ? InFamily(preferred, *chosen->second) : preferred;
}

}  // namespace tesmora::qt
