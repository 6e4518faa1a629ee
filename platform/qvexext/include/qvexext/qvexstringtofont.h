#pragma once
// Fonts as the theme stores them.

#include <QFont>
#include <QString>

// A font from its QFont::toString text ("family,size,..."; the theme keeps
// it as a list joined by ","); the default when the text is empty or no font
// description.
QFont QVEXStringToFont(const QString& text, const QFont& def);
