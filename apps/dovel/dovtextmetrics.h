#pragma once
// Text measures shared by every canvas text: shaping a text is the dear
// part of laying out a node, a node asks for the same measures several
// times while it is made, and the two sides of a comparison show mostly
// the same names. Each answer is what QFontMetricsF answers for the font.
// GUI thread only.

#include <QFont>
#include <QSizeF>
#include <QString>

namespace dovtext {

// QFontMetricsF(font).horizontalAdvance(text).
qreal advance(const QFont& font, const QString& text);
// QFontMetricsF(font).size(Qt::TextSingleLine, text).
QSizeF singleLineSize(const QFont& font, const QString& text);
// QFontMetricsF(font).elidedText(text, mode, width).
QString elided(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width);
// Forgets every measure (fonts of the system changed).
void clear();

} // namespace dovtext
