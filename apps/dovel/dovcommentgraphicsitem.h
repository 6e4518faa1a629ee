#pragma once
// The item of an annotation (and of a summary annotation): a note with
// formatted text. It draws nothing itself: its callout child draws the box
// (with a folded corner while alone, with a tail toward the object it is
// attached to), its rich text child shows and edits the text. It sizes the
// box to the text, keeps an attached note clear of its object, and attaches
// an unattached note to the object it is dropped on.

#include "dovnodecomponentgraphicsitem.h"

#include <vexuicore/colour.h>

#include <QPointer>
#include <QSet>
#include <QString>

class DovBubbleItem;
class DovGraphicsTextItem;

class DovCommentGraphicsItem : public DovNodeComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString vex_anchor_id READ anchorIdText)
  Q_PROPERTY(QString vex_colour READ colourText)
  Q_PROPERTY(QString htmlText READ htmlText)
  Q_PROPERTY(QString plainText READ plainText)
public:
  DovCommentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel, DovCanvasObjectInfo* initial);
  ~DovCommentGraphicsItem() override;

  DovBubbleItem* callout() const { return m_callout; }
  DovGraphicsTextItem* textItem() const { return m_text; }
  DovGraphicsTextItem* titleItem() const override { return m_text; }
  // The text is always made: an edit in progress counts as the title's, so
  // saving and running commit it first.
  DovGraphicsTextItem* existingTitleItem() const override { return m_text; }
  // Takes the text's scene event filters off the annotations of a scene
  // about to be cleared: for every item it deletes, Qt looks through every
  // scene event filter of the scene.
  static void releaseSceneFilters(const QGraphicsScene* scene);
  DovTopLevelGraphicsItem* attachTarget() const { return m_attachTarget; }

  // A change of the size policy (word wrap) lays the text out again.
  void objectModified(int flags) override;
  bool activate() override;
  // The stroke of the callout's shape, 20 wide: a ring.
  QPainterPath outlinePath(const QMarginsF& extra) const override;
  // The callout's shape.
  QPainterPath outlinePath() const override;
  // The box the text asks for, at the top-level item's position.
  QRectF preferredRect(PreferredRectOptions options = {}) const override;
  QSizeF layoutSize() const { return boundingRect().size(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The box in its fill colour, without the text.
  void paintLowDetail(DovPlainSink& sink) override;
  bool hasPlainForm() const override { return true; }

  // The fill colour of the box as a colour record.
  ui::core::Colour<int> colour() const;
  void setAttachTargetHighlighted(bool on);
  // A note that is no longer selected (a click elsewhere) ends its edit.
  void setTopLevelSelected(bool selected) override;

  QString anchorIdText() const;
  QString colourText() const;
  QString htmlText() const;
  QString plainText() const;

public slots:
  void resize() override;

protected:
  QRectF calculateBoundingRect() const override;
  bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  void clearAttachTarget();

  DovBubbleItem* m_callout = nullptr;
  DovGraphicsTextItem* m_text = nullptr;
  QPointer<DovTopLevelGraphicsItem> m_attachTarget;
  bool m_resizing = false;
  // The annotations whose text has this item as its scene event filter.
  static inline QSet<DovCommentGraphicsItem*> s_filtering;
};
