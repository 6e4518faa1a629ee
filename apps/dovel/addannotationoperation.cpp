/*
 * Builds the annotation node for an insert. createNode either makes a summary annotation on a
 * node, or works out text, width and perhaps a position from the anchor and makes a comment with
 * them. Both paths then meet at the placement step, which goes through the layout when there is
 * one and sets the position directly otherwise. A null result means that no node was made.
 */
#include "addannotationoperation.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include <QFontMetrics>
#include <QUuid>

AddAnnotationOperation::AddAnnotationOperation(DovDoc* doc) : NodeInsertOperation(doc) {}

AddAnnotationOperation::~AddAnnotationOperation() = default;

DovCanvas* AddAnnotationOperation::currentCanvas(DovDoc* doc)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
  if (canvas && canvas->document() == doc)
    return canvas;
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier());
  return notifier ? notifier->firstCanvas() : canvas;
}

DovNode* AddAnnotationOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  const DovObjectID id = newNodeId();
  // A null point, which for QPointF is (0, 0), means that no position has been chosen yet; later
  // steps may fill it in from the anchor.
  QPointF position = this->position();
  bool overlap = false;
  DovNode* created = nullptr;

  if (m_summary) {
    DovNode* anchor = doc->nodeWithID(m_anchorId);
    // A node has at most one summary annotation here, so an anchor that already has one ends the
    // insert with nothing made.
    if (!anchor || anchor->summaryAnnotation())
      return nullptr;
    created = doc->addInfo(m_anchorId, id, QUuid());
    if (!created)
      return nullptr;
  } else {
    DovObject* anchor = m_anchorId != DovObject::INVALID_ID ? doc->objectWithID(m_anchorId) : nullptr;
    DovGUITheme* theme = DovGUITheme::instance();
    const QFontMetrics metrics(theme->objectFont(0));
    auto textWidth = [&metrics](const QString& text) {
      return qreal(metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text).width());
    };
    QString text = m_text;
    qreal width = -1;
    const int kind = anchor ? anchor->objectType() : 0;
    if (anchor && dovKindWithin(kind, DovObjProps::NodeMask)) {
      auto* node = static_cast<DovNode*>(anchor);
      if (text.isEmpty())
        text = node->annotationText(0);
      // The annotation of an open bookmark is as wide as the bookmark less a margin on both sides:
      // 400 wide with a margin of 10 gives 380. A position that was set beforehand is kept.
      if (kind == DovObjProps::Bookmark && !node->isCollapsed()) {
        const qreal margin = theme->componentMargin(DovObjProps::Bookmark);
        width = node->rect().width() - 2 * margin;
        if (position.isNull())
          position =
              node->position() + QPointF(margin / 2, -1.5 * theme->bannerHeight(DovObjProps::Bookmark));
      } else {
        // The annotation is never narrower than its node: text 80 wide gives 180 on a node of 150,
        // but 300 on a node of 300.
        width = qMax(textWidth(text) + 100, node->rect().width());
      }
      if (text.isEmpty())
        text = node->displayName();
    } else if (!anchor) {
      width = textWidth(text) + 100;
      overlap = true;
    } else {
      if (!text.isEmpty()) {
        width = textWidth(text) + 100;
      } else {
        text = anchor->displayName();
        width = -1;
      }
      overlap = true;
    }
    // Catches the -1 left by the branch for other objects as well as small bookmarks: one 60 wide
    // with a margin of 10 leaves 40, which is replaced by the text width plus 100.
    if (width < 50)
      width = textWidth(text) + 100;

    DovCommentNode* note = doc->addComment(text, id, QUuid());
    if (!note)
      return nullptr;
    note->setSizePolicy(DovObjProps::SizeWordWrap);
    if (m_anchorId != DovObject::INVALID_ID) {
      note->setSize(QSizeF(width, 1.0), false);
      note->attach(m_anchorId);
      note->setAnchorPosition(m_anchorFraction);
      // If no canvas, delegate or item is found for the connection, the position stays as it was,
      // and a null one leaves the placement to the layout rule below.
      if (anchor && m_anchorFraction >= 0 && kind == DovObjProps::FeatureLink) {
        DovCanvas* canvas = currentCanvas(doc);
        DovGraphicsItemDelegate* delegate = canvas ? canvas->itemDelegate() : nullptr;
        // The connection line itself: the point along it as drawn.
        if (DovGraphicsItem* item = delegate ? delegate->itemForObject(m_anchorId) : nullptr) {
          position = delegate->sceneToDocument(item->mapToScene(item->anchorPoint(m_anchorFraction)));
          position.ry() += width / 2;
        }
      }
    }
    // The requested size replaces the computed one only when a position is known and both sides
    // are set; the default of -1 by -1 fails the test.
    if (!position.isNull() && m_size.width() >= 0 && m_size.height() >= 0)
      note->setSize(m_size, false);
    created = note;
  }

  if (layout) {
    // A known position goes before the rule that places the annotation above its anchor, so the
    // rule is used only when no point was given or derived.
    if (!position.isNull()) {
      queuePlacementAt(layout, created->id(), position, false);
    } else if (m_anchorId != DovObject::INVALID_ID) {
      DovLayout::Rule* rule =
          layout->addRule(0, QVariant::fromValue(DovLayout::ClearingPlacementParm(
                                 DovLayout::Above, qulonglong(m_anchorId), m_summary ? false : overlap)));
      layout->addObject(created->id(), rule);
    }
  } else if (!position.isNull()) {
    created->setPosition(position);
  }
  return created;
}
