#pragma once
// The default palette's colour of a kind of node, shared by the nodes and
// the attribute rows drawn below their banners.

#include <QString>
#include <QVariant>

// The entry ("Reader", "Writer", "Transformer", ...) in the variant of the
// current light or dark mode; an invalid variant when the palette has none.
QVariant paletteColour(const QString& entry);
