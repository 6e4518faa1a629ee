#pragma once
// Moves and resizes nodes. The caller gives object id to wanted geometry (a
// rectangle, a position or a size); the operation adds what travels with a
// moved node (the contents of a collapsed bookmark, or of any node when
// carrying is forced, and its attached objects), records the current
// geometry for undo and prepares one bend-point move for every connection
// that travels along. Applying either map brings the bookmark membership of
// every touched node up to date.

#include "dovdocoperation.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <vector>

class LinkMovePointOperation;

class ObjectBoundingBoxOperation : public DovDocOperation<DovDoc>
{
public:
  using GeometryMap = QHash<DovObjectID, QVariant>;

  ObjectBoundingBoxOperation(DovDoc* doc, const GeometryMap& newValues, bool carryAlong = false);
  ~ObjectBoundingBoxOperation() override;

  bool isStructuralChange() const override { return m_structural; }
  bool invalidatesFeatureCaches() const override { return false; }

  // True when some new value moves a node (a rectangle or a position).
  bool containsMove() const;
  const GeometryMap& oldValues() const { return m_oldValues; }
  const GeometryMap& newValues() const { return m_newValues; }
  int connectionPointOperationCount() const { return int(m_linkOperations.size()); }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  void carryAlong(DovDoc* doc, const GeometryMap& callerValues, bool force);
  void recordOldValues(DovDoc* doc);
  void apply(DovDoc* doc, const GeometryMap& values);

  GeometryMap m_oldValues;
  GeometryMap m_newValues;
  bool m_structural = false;
  std::vector<std::unique_ptr<LinkMovePointOperation>> m_linkOperations;
};
