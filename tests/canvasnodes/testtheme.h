#pragma once
// Writes the small theme the node tests draw with into the install folder
// and makes it the active theme.

#include <QString>

namespace testtheme {

// Theme name "NodesTest". Every colour key the tests read has its own value.
void install();
// The theme folder's images folder, ending with "/".
QString imagesFolder();
// Writes one SVG with a 16 by 16 (or given) rectangle per element id.
void writeSvg(const QString& name, const QStringList& elementIds, int size = 16);
// Writes a plain PNG picture.
void writePng(const QString& name, int width, int height);

} // namespace testtheme
