#pragma once
// Expands or collapses one node. A transformer, feature type or custom
// transformer input or output only flips its collapsed state (and, when
// asked, comes to the front). A bookmark folds into a box or opens into its
// frame again: collapsing makes it carry its contents, disables the
// breakpoints inside and straightens the crossing connections, and puts back
// the neighbours its last expansion pushed aside; expanding pushes
// overlapped neighbours to the right and down, grows enclosing bookmarks
// and gives the crossing connections their bend points back. Every such
// side effect is an operation applied at once and kept here, so that undo
// reverses all of it.

#include "dovbookmarksavedfeaturetypeinfo.h"
#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QVariant>

class DovCanvas;
class DovFeatLink;

class NodeExpandCollapseOperation : public DovObjectOperation<DovObject>
{
public:
  NodeExpandCollapseOperation(DovDoc* doc, DovObjectID id, bool collapse, bool bringToFront);
  ~NodeExpandCollapseOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  bool collapses() const { return m_collapse; }

  // The canvas whose items give the sizes of the collapsed box and of the
  // neighbours; without one the main window's current canvas is used.
  void setCanvas(DovCanvas* canvas);
  // Whether a collapse may move back what the preceding expansion pushed
  // aside (collapse-all clears it).
  void setAdjustNeighbours(bool adjust) { m_adjustNeighbours = adjust; }
  bool adjustsNeighbours() const { return m_adjustNeighbours; }

  // The side effects of the last bookmark collapse or expansion, applied,
  // in the order they were done.
  const QList<DovSuperDocOperation*>& subOperations() const { return m_subOperations; }
  QSizeF collapsedItemSize() const { return m_collapsedItemSize; }
  QPointF positionBeforeExpansion() const { return m_positionBeforeExpansion; }
  QPointF positionWhenApplied() const { return m_positionWhenApplied; }
  const DovBookmarkSavedFeatureTypeInfo& savedFeatureTypes() const { return m_savedFeatureTypes; }

  void doItOnObject(DovObject* object) override;
  void undoItOnObject(DovObject* object) override;

  // Result hashes of the push.
  using PositionHash = QHash<DovObjectID, QVariant>;
  using BendPointHash = QHash<DovObjectID, QHash<qint32, QPointF>>;
  // Where neighbours and bend points must go so that `moving` no longer
  // covers them, pass by pass until the region stops growing; changes
  // nothing in the document. Rectangles are in model form (top edge y,
  // negative height). Returns the region cleared.
  static QRectF pushNeighbours(QList<DovNode*>& nodes, QList<DovFeatLink*>& links,
                               const QHash<DovObjectID, QRectF>& nodeRects, QPointF shift, QRectF inner,
                               bool firstPass, QRectF moving, PositionHash& newPositions,
                               PositionHash& newSizes, BendPointHash& newBendPoints);

private:
  void collapseBookmark(DovBookmarkNode* bookmark);
  void expandBookmark(DovBookmarkNode* bookmark);
  // Whether putting the pushed objects back would make objects overlap or
  // leave the bookmarks holding them.
  bool returnConflicts(DovBookmarkNode* bookmark, const PositionHash& earlierPositions,
                       const PositionHash& earlierSizes) const;
  // Applies a side effect and keeps it for the undo.
  void runAndKeep(DovDocOperation<DovDoc>* operation, DovDoc* doc);
  void keep(DovSuperDocOperation* operation) { m_subOperations.append(operation); }
  void clearSubOperations();
  DovCanvas* canvas() const;
  // The item's size on the canvas, or an empty size without an item.
  QSizeF itemSize(DovObjectID id) const;
  // Around a bookmark's expansion: the contents whose size the document
  // left unset (a workspace saved collapsed) get the size the canvas drew
  // for them, which undo takes back off.
  void noteUnsetContentSizes(DovBookmarkNode* bookmark);
  void restoreDrawnContentSizes();
  void unsetDrawnContentSizes();

  bool m_collapse;
  bool m_bringToFront;
  // The node's z value before and the document's front value, both read at
  // construction.
  double m_oldZ = 0;
  double m_frontZ = 0;
  // Whether the last apply changed the node.
  bool m_changed = false;
  // The registry's expand and collapse entries of the bookmark before the
  // last apply.
  QPair<QPointer<DovSuperDocOperation>, QPointer<DovSuperDocOperation>> m_registryBefore;
  // The bookmark as the last apply found it: the model re-collects and
  // regrows a bookmark's contents along the way, which the undo takes back.
  struct BookmarkState
  {
    QPointF position;
    QSizeF size;
    bool sticky = false;
    QSet<DovObjectID> contents;
  };
  BookmarkState m_bookmarkBefore;
  QList<DovSuperDocOperation*> m_subOperations;
  DovBookmarkSavedFeatureTypeInfo m_savedFeatureTypes;
  QSizeF m_collapsedItemSize{-1, -1};
  QPointF m_positionBeforeExpansion;
  QPointF m_positionWhenApplied;
  bool m_adjustNeighbours = true;
  QPointer<DovCanvas> m_canvas;
  // Contents of the expanded bookmark that had no stored size, and the
  // sizes the canvas filled in for them once they were drawn (read at the
  // undo, given back at the next redo).
  QSet<DovObjectID> m_unsetContentSizes;
  QHash<DovObjectID, QSizeF> m_drawnContentSizes;
};
