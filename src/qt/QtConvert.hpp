#pragma once
// Conversions between the widget model's values and Qt's: UTF-8 texts, captions, hints, colours.

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/Control.hpp"

namespace tesmora::qt {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

// A caption for widgets that show the "&" accelerator literally: "&&" stays one "&", a lone "&" goes.
QString CaptionWithoutAccelerators(const std::string& caption);

// A hint is "short|long"; without a bar both parts are the whole text.
QString ShortHint(const std::string& hint);
QString LongHint(const std::string& hint);

QColor ToQColor(ui::Color color);
// The button-face and window colours are the platform's own; any other colour is set explicitly.
std::optional<QColor> ExplicitBackground(ui::Color color);
// Sets the widget's own background and text colours; a missing colour follows the parent's palette.
void ApplyColors(QWidget& widget, std::optional<QColor> background, std::optional<QColor> text = std::nullopt);

}  // namespace tesmora::qt
