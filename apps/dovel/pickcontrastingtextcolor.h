#pragma once
// Keeps a text colour readable over a background colour drawn on the canvas.

#include <QColor>

// Blends the background over the theme's canvas colour by its alpha; when
// the canvas colour is nearly as bright, moves the background away from it
// (lighter or darker by 110). When the text colour's red level lies within
// 57 of the blended luminance, replaces the text colour by black (red above
// 99) or a light colour and answers true; otherwise leaves it and answers
// false.
bool pickContrastingTextColor(QColor& text, QColor& background);
