#pragma once
// The canvas and document the main window's document view shows now; the
// menus of the main window act on them.

class DovCanvas;
class DovDoc;
class DovTransformerNode;

#include <QList>

namespace dovcurrent {

DovCanvas* canvas();
// The current canvas's document, else the view's current document.
DovDoc* document();
// Whether the transformer is an Inspector (by its type name).
bool isInspector(const DovTransformerNode* node);

} // namespace dovcurrent
