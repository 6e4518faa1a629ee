#pragma once
// What the connect commands (Junction, Inspector, Logger) share: the ports
// a list of objects stands for, the test whether a port already carries a
// leaf transformer of a type, and the order of a selection by height.

#include "dovobjprops.h"

#include <QList>
#include <QString>

class DovCanvas;
class DovDoc;
class DovFeatPort;
class DovTransformerNode;

// In id order: a feature port itself, the port a listed feature type owns,
// and every output of a node (bookmark, custom transformer IO node, feature
// type node, transformer); other objects and ids of no object give nothing.
QList<DovFeatPort*> collectConnectPorts(DovDoc* doc, const QList<DovObjectID>& ids);
// The transformers of the type hanging on the port as leaves: fed by it,
// feeding nothing, with exactly one node upstream.
QList<DovTransformerNode*> attachedTransformers(const DovFeatPort* port, const QString& type);
// The ids the canvas shows, ordered by the vertical coordinate of their
// positions, largest first.
QList<DovObjectID> orderedByHeight(DovCanvas* canvas, const QList<DovObjectID>& ids);
// The ids of the objects selected on the canvas, in the canvas's order.
QList<DovObjectID> selectedObjectIds(DovCanvas* canvas);
// The usual rule of the canvas commands: a canvas that is not locked.
bool canvasAcceptsEdits(const DovCanvas* canvas);
