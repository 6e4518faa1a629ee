#pragma once
// The base of every operation that creates one node on a canvas: the class
// makes the node (createNode), this base places it, gives it a summary
// annotation when the user wants one, brings it to the front, adds it to the
// bookmarks around it and selects it. Undo deletes the node through an
// object delete made on the first undo; every later redo undoes that
// deletion, so the node comes back under its id instead of being made again.

#include "dovdocoperation.h"
#include "dovlayout.h"

#include <QPointF>
#include <memory>

class ObjectDeleteOperation;

class NodeInsertOperation : public DovDocOperation<DovDoc>
{
public:
  explicit NodeInsertOperation(DovDoc* doc);
  ~NodeInsertOperation() override;

  // The wanted position in document coordinates; (0, 0) means none was given.
  void setPosition(const QPointF& position) { m_position = position; }
  QPointF position() const { return m_position; }
  // The node this operation made, found again on the document; null before
  // the first redo, after a failed one and while undone.
  DovNode* insertedNode(DovDoc* doc) const;
  DovObjectID insertedNodeId() const { return m_nodeId; }

  // Rule helpers for the classes' createNode: a placement beside an object or
  // at a document point, queued for an object. Null (nothing queued) without
  // a layout.
  static DovLayout::Rule* queuePlacementNextTo(DovLayout* layout, DovObjectID id,
                                               DovLayout::Placement placement, DovObjectID reference,
                                               bool avoidCollisions);
  static DovLayout::Rule* queuePlacementAt(DovLayout* layout, DovObjectID id, const QPointF& point,
                                           bool avoidCollisions);

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

  // Makes the node under newNodeId() (the invalid id on the first redo);
  // null when nothing can be made. The layout is null when the document is
  // shown on no canvas. May queue layout rules and attach extra operations.
  virtual DovNode* createNode(DovDoc* doc, DovLayout* layout) = 0;
  // Default: joins the bookmarks at the node's position when a position was
  // given or computed.
  virtual void addToBookmarks(DovNode* node);
  // The new node's name is edited in place when the layout next runs.
  virtual bool startsNameEdit() const = 0;

  DovObjectID newNodeId() const { return m_nodeId; }

private:
  void place(DovNode* node, DovLayout* layout);
  void restoreSummary(DovDoc* doc);

  DovObjectID m_nodeId = DovObject::INVALID_ID;
  // The summary annotation this operation gave the node; it goes with it.
  DovObjectID m_summaryId = DovObject::INVALID_ID;
  QString m_summaryKey;
  QPointF m_summaryPosition;
  // The node's place in front; a node restored from the deletion's clip
  // comes back without it.
  double m_zPosition = 0;
  QPointF m_position;
  std::unique_ptr<ObjectDeleteOperation> m_deleteOperation;
};
