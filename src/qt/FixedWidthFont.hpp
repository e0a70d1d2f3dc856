#pragma once
// The font of the texts whose columns are set out in characters, such as the reports: one in which
// every character a report is written with takes the same width.

#include <QFont>

namespace tesmora::qt {

// The preferred font when the characters of the reports (digits, the letters of both languages,
// the signs of the tables and rules) are all one width in it, else its style and size in the first
// installed family marked fixed-width that has them all one width; the preferred font when no
// family has.
QFont FixedWidthFont(const QFont& preferred);

}  // namespace tesmora::qt
