#pragma once
// Bridges the gap a deletion leaves: connects the surviving upstream ports
// to the surviving downstream ports that were joined through the deleted
// objects, each new connection styled and placed like the one that led from
// the same upstream port into the deleted part. Owned by the object delete,
// which runs doIt before removing the objects and undoIt after restoring
// them; also usable on its own between two ports.

#include "dovdocoperation.h"

#include <QList>
#include <memory>
#include <vector>

struct SmartDeletePlan;
class DovFeatPort;

class SmartDeleteOperation : public DovDocOperation<DovDoc>
{
public:
  SmartDeleteOperation(DovDoc* doc, const SmartDeletePlan& plan);
  // One connection between the two ports (either order), default look.
  SmartDeleteOperation(DovDoc* doc, DovFeatPort* portA, DovFeatPort* portB);
  ~SmartDeleteOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  int reconnectionCount() const { return int(m_reconnections.size()); }
  // Ids of the connections the last doIt made (0 for a refused one).
  QList<DovObjectID> createdLinkIds() const;

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // Each a QuickConnectOperation, run through its doIt and undoIt.
  std::vector<std::unique_ptr<DovSuperDocOperation>> m_reconnections;
};
