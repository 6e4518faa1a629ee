#pragma once
// Inserts one annotation: a free one at a point, one attached to an object
// (sized and placed from that object), or the summary annotation of a node.
// The insert framework makes the node on the first redo, deletes it on
// undo and brings it back under the same id on later redos.

#include "nodeinsertoperation.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class DovCanvas;

class AddAnnotationOperation : public NodeInsertOperation
{
public:
  explicit AddAnnotationOperation(DovDoc* doc);
  ~AddAnnotationOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  void setSummary(bool summary) { m_summary = summary; }
  void setAnchorId(DovObjectID id) { m_anchorId = id; }
  void setSize(const QSizeF& size) { m_size = size; }
  void setText(const QString& text) { m_text = text; }
  void setAnchorFraction(double fraction) { m_anchorFraction = fraction; }
  bool isSummary() const { return m_summary; }
  DovObjectID anchorId() const { return m_anchorId; }
  QSizeF size() const { return m_size; }
  QString text() const { return m_text; }
  double anchorFraction() const { return m_anchorFraction; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;
  bool startsNameEdit() const override { return !m_summary; }

private:
  // The canvas the main window shows, else the first that shows the document.
  static DovCanvas* currentCanvas(DovDoc* doc);

  bool m_summary = false;
  DovObjectID m_anchorId = DovObject::INVALID_ID;
  QSizeF m_size{-1, -1};
  QString m_text;
  double m_anchorFraction = -1;
};
