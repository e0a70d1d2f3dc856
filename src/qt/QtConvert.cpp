/*
 * Turns the widget model's captions, hints and colours into Qt values, and gives a widget its own
 * palette roles while leaving the rest to its parent.
 */
#include "qt/QtConvert.hpp"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPalette>

namespace tesmora::qt {

QString CaptionWithoutAccelerators(const std::string& caption) {
    QString text = ToQString(caption);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "&" with a character after it is skipped and that character is kept, so "&&File" gives
        // "&File" and "&File" gives "File"; a final lone "&" is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        result += text[i];
    }
    return result;
}

QString ShortHint(const std::string& hint) {
    auto bar = hint.find('|');
    // "Open|Opens a file" gives "Open" here and "Opens a file" from LongHint.
    return ToQString(bar == std::string::npos ? hint : hint.substr(0, bar));
}

QString LongHint(const std::string& hint) {
    auto bar = hint.find('|');
    return ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1));
}

QColor ToQColor(ui::Color color) {
    // The low byte is red, the next green, the third blue: 0x0000FF is pure red.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::optional<QColor> ExplicitBackground(ui::Color color) {
    if (color == ui::clBtnFace || color == ui::clWindow) return std::nullopt;
    return ToQColor(color);
}

void ApplyColors(QWidget& widget, std::optional<QColor> background, std::optional<QColor> text) {
    // A widget that was coloured before still passes, so its old colours get cleared.
    if (!background && !text && !widget.testAttribute(Qt::WA_SetPalette)) return;
    // Only the widget's own roles are set, so that an edit inside a coloured panel keeps its white.
    const bool inputArea = qobject_cast<QAbstractScrollArea*>(&widget) || qobject_cast<QLineEdit*>(&widget);
    // A fresh palette: roles left unset follow the parent.
    QPalette palette;
    if (background) palette.setColor(inputArea ? QPalette::Base : widget.backgroundRole(), *background);
    if (text) palette.setColor(inputArea ? QPalette::Text : widget.foregroundRole(), *text);
    widget.setPalette(palette);
    // Inputs paint their Base role themselves, so only other widgets fill their background.
    widget.setAutoFillBackground(background.has_value() && !inputArea);
}

}  // namespace tesmora::qt
