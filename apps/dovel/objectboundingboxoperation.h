#pragma once
// Moves and resizes nodes. The caller gives object id to wanted geometry (a
// rectangle, a position or a size); the operation adds what travels with a
// moved node (the contents of a collapsed bookmark, or of any node when
// carrying is forced, and its attached objects), records the current
// geometry for undo and prepares one bend-point move for every connection
// that travels along. The first application brings the bookmark membership
// of every touched node up to date and remembers what it changed; later
// redos make exactly those changes again and undo takes exactly them back,
// so the history does not depend on sizes the canvas has not drawn yet.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <memory>
#include <utility>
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
  // Sets the geometry; answers the nodes it touched.
  QList<DovNode*> applyGeometry(DovDoc* doc, const GeometryMap& values);
  void updateMemberships(DovDoc* doc, const QList<DovNode*>& touched);
  void replayMemberships(DovDoc* doc, bool forward);

  // A bookmark membership the first application changed: (bookmark, object).
  using Membership = std::pair<DovObjectID, DovObjectID>;
  QList<Membership> m_joined;
  QList<Membership> m_left;
  bool m_membershipsRecorded = false;

  GeometryMap m_oldValues;
  GeometryMap m_newValues;
  bool m_structural = false;
  std::vector<std::unique_ptr<LinkMovePointOperation>> m_linkOperations;
};
