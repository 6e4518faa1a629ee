#pragma once
// Records which annotation hangs on which object before a deletion, so that
// the deletion's undo can attach every annotation again once the objects are
// back. Owned and driven by the object delete, which calls undoIt directly.

#include "dovdocoperation.h"

#include <QHash>

class DetachAllAnnotationsOperation : public DovDocOperation<DovDoc>
{
public:
  explicit DetachAllAnnotationsOperation(DovDoc* doc);
  ~DetachAllAnnotationsOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // Every annotation attached to the object.
  void addObject(DovObject* object);
  // The connections of every port of the node, inputs first.
  void addPortConnections(DovNetworkNode* node);
  QHash<DovObjectID, DovObjectID> attachments() const { return m_attachments; }

  // Detaches the recorded annotations.
  void doIt(DovDoc* doc) override;
  // Attaches every recorded annotation (kind 8 only) to its object again.
  void undoIt(DovDoc* doc) override;

private:
  QHash<DovObjectID, DovObjectID> m_attachments; // annotation id -> object id
};
