#pragma once
// Keeps a text colour readable over a background colour drawn on the canvas
// (parameter and collapse buttons, bookmarks, banners).

#include <QColor>

// Blends the background over the canvas colour (read from the theme once)
// by its alpha; when the blended luminance lies within 14 of the canvas red
// level, moves the background away from it (lighter or darker by 110).
// When the text colour's red level lies within 57 of that luminance,
// replaces the text colour by black (red above 99) or a light colour and
// answers true; otherwise leaves it and answers false.
bool pickContrastingTextColor(QColor& textColor, QColor& background);
