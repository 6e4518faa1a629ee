#pragma once
// Chooses and builds the details item for a selection: the workspace's own
// properties for nothing, the connection panels for connections only, the
// chooser for several objects, else the item of the one object's kind. Also
// maps a selected part (a port, an attribute) to the object whose details
// are shown.

#include "dovobject.h"

#include <QList>

class DovCanvas;
class DovNodeDetailsItem;
class QObject;

class DovNodeDetailsItemFactory
{
public:
  // A new item owned by the caller, or null when the object has no item.
  static DovNodeDetailsItem* create(const QList<DovObjectID>& ids, DovCanvas* canvas, QObject* parent);
};

// The object whose details stand for `id`: itself for nodes and
// connections, the anchor of an anchored annotation, the holding node of a
// port, attribute or breakpoint; INVALID_ID when none.
DovObjectID detailsTargetOf(DovObjectID id, DovCanvas* canvas);
// Every id naming an existing object names a connection.
bool allConnections(const QList<DovObjectID>& ids, DovCanvas* canvas);
bool isSingleFeatureConnection(const QList<DovObjectID>& ids, DovCanvas* canvas);
// Drops the ids of existing objects that are not connections.
void keepOnlyConnections(QList<DovObjectID>& ids, DovCanvas* canvas);
