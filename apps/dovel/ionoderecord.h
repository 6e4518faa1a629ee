#pragma once
// A custom transformer's input, output or loop node described by value, so
// that it can be added again under its old id.

#include "dovobjprops.h"

#include <QPointF>
#include <QString>

class DovSubDoc;
class DovSubDocIONode;

class IONodeRecord
{
public:
  void capture(const DovSubDocIONode* node);
  // Adds the node again (old id, name, position); its id, 0 when refused.
  DovObjectID recreate(DovSubDoc* subDoc) const;

  DovObjectID nodeId = 0;
  QString name;
  quint8 ioType = 0;
  QPointF position;
};
