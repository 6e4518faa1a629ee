// Annotations and bookmarks on a real canvas over a real document: the
// annotation's box follows its text, an unattached note has a folded corner
// and an attached one a tail to its object, dropping a note on a transformer
// attaches it undoably, and an expanded bookmark takes presses on its header
// and border only.

#include "canvasnotifierdelegate.h"
#include "commentattachdetachoperation.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovbubbleitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcommentgraphicsitem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include "seams/seamstest.h"

#include <vexuicore/colour.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>

namespace {

ui::core::Colour<int> rgb(int r, int g, int b, int alpha = 255)
{
  ui::core::Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  c.alpha = alpha;
  return c;
}

// Two transformers, a bookmark around the first, a note attached to the
// first and a note standing alone, on a shown canvas.
struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  DovObjectID first = 0;
  DovObjectID second = 0;
  DovObjectID bookmark = 0;
  DovObjectID attached = 0;
  DovObjectID loose = 0;
  std::unique_ptr<DovCanvas> canvas;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    first = builder.transformer("Renamer", "First", QPointF(0, 0));
    second = builder.transformer("Renamer", "Second", QPointF(900, 0));
    bookmark = builder.bookmark({first}, false, "Sources");
    attached = builder.annotation(first, "<p>Renames the roads.</p>");
    loose = builder.annotation(0, "<p>Standing alone</p>");
    node(loose)->setPosition(QPointF(500, -500));
    // A bookmark large enough to have an empty inside.
    node(bookmark)->setBoundingRect(QRectF(-100, 300, 700, 600), true);
  }
  ~Workspace() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return builder.superDoc()->operationStack; }
  DovNode* node(DovObjectID id) const { return doc()->nodeWithID(id); }
  DovAnnotationNode* annotation(DovObjectID id) const { return dynamic_cast<DovAnnotationNode*>(node(id)); }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  DovGraphicsView* view() const { return canvas->view(); }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 1000);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(controller());
    QTest::qWait(50);
  }
  // Lets the notifier deliver the model's changes to the items.
  void settle() const { QTest::qWait(80); }

  DovTopLevelGraphicsItem* top(DovObjectID id) const
  {
    DovGraphicsItem* item = controller()->itemForObject(id);
    return item ? item->topLevelItem() : nullptr;
  }
  DovCommentGraphicsItem* note(DovObjectID id) const
  {
    return qobject_cast<DovCommentGraphicsItem*>(controller()->itemForObject(id));
  }
  DovBookmarkGraphicsItem* mark() const
  {
    return qobject_cast<DovBookmarkGraphicsItem*>(controller()->itemForObject(bookmark));
  }
  QPoint viewPoint(const QGraphicsItem* item, QPointF local) const
  {
    return view()->mapFromScene(item->mapToScene(local));
  }
};

QRectF textBox(DovCommentGraphicsItem* note)
{
  DovGraphicsTextItem* text = note->textItem();
  return text->mapRectToParent(text->boundingRect());
}

} // namespace

class TestCanvasAnnotations : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The factory makes the real items, and the box is the text's plus the
  // margins whatever the stored size; word wrap lays the text out in the
  // stored width less the margins, and off it takes its natural width.
  void annotationBoxFollowsText()
  {
    Workspace w;
    w.show();
    DovCommentGraphicsItem* note = w.note(w.loose);
    QVERIFY(note);
    QVERIFY(w.mark());
    QVERIFY(note->flags() & QGraphicsItem::ItemHasNoContents);
    QCOMPARE(note->property("plainText").toString(), QStringLiteral("Standing alone"));
    QCOMPARE(w.annotation(w.loose)->size(), QSizeF(200, 60));
    const QSizeF natural = textBox(note).size();
    QCOMPARE(note->boundingRect(), QRectF(QPointF(0, 0), natural + QSizeF(50, 30)));

    w.annotation(w.loose)->setWordWrap(true);
    w.annotation(w.loose)->setText(QStringLiteral("<p>%1</p>").arg(QString("many words ").repeated(20)));
    w.node(w.loose)->setSize(QSizeF(400, 100), true);
    w.settle();
    QCOMPARE(note->textItem()->textBoxSize().width(), 350.0);
    const QRectF wrapped = textBox(note);
    QVERIFY2(wrapped.height() > 2 * natural.height(), "the wrapped text runs over several lines");
    QCOMPARE(note->boundingRect().size(), wrapped.size() + QSizeF(50, 30));
    // The document keeps its size: the box is drawn, not stored.
    QCOMPARE(w.node(w.loose)->size(), QSizeF(400, 100));

    // Word wrap off: sized to its text.
    w.annotation(w.loose)->setWordWrap(false);
    QCOMPARE(w.node(w.loose)->sizePolicy(), int(DovObjProps::SizeToText));
    w.settle();
    QCOMPARE(note->textItem()->textBoxSize(), QSizeF(-1, -1));
    QVERIFY(textBox(note).width() > 400);
  }

  // Alone: a fold cuts the lower right corner and there is no tail. Attached:
  // no fold, and the tail ends on the edge of the object it points at.
  void foldAloneTailWhenAttached()
  {
    Workspace w;
    w.show();
    DovCommentGraphicsItem* loose = w.note(w.loose);
    DovCommentGraphicsItem* attached = w.note(w.attached);
    QVERIFY(loose && attached);

    const QRectF b = loose->boundingRect();
    const QPointF inFold(b.right() - 25, b.bottom() - 5);
    QCOMPARE(loose->property("vex_anchor_id").toString(), QString());
    QCOMPARE(loose->callout()->exitEdge(), int(DovBubbleItem::NoEdge));
    QVERIFY(loose->callout()->tailPath().isEmpty());
    QVERIFY(!loose->outlinePath().contains(inFold));

    QCOMPARE(attached->property("vex_anchor_id").toString(), QString::number(w.first));
    const QRectF ab = attached->boundingRect();
    QVERIFY(attached->outlinePath().contains(QPointF(ab.right() - 25, ab.bottom() - 5)));
    const QLineF line = attached->callout()->line();
    QVERIFY(!line.isNull());
    QCOMPARE(line.p1(), ab.center());
    const QRectF anchorRect = w.top(w.first)->sceneBoundingRect();
    const QPointF end = attached->mapToScene(line.p2());
    const qreal offEdge = qMin(qMin(qAbs(end.x() - anchorRect.left()), qAbs(end.x() - anchorRect.right())),
                               qMin(qAbs(end.y() - anchorRect.top()), qAbs(end.y() - anchorRect.bottom())));
    QVERIFY2(offEdge < 0.5, "the tail ends on the object's edge");
    QVERIFY(attached->outlinePath().contains(attached->mapFromScene(end) + (ab.center() - line.p2()) * 0.05));

    // The tail follows the object.
    w.top(w.first)->moveTo(w.top(w.first)->pos() + QPointF(-300, 0));
    w.settle();
    QVERIFY(attached->mapToScene(attached->callout()->line().p2()).x() < end.x() - 100);

    // Dropped from its object by an operation, the note folds again.
    (new CommentAttachDetachOperation(w.doc(), w.attached, 0, false))->execute(QStringLiteral("Detach"));
    w.settle();
    QCOMPARE(attached->property("vex_anchor_id").toString(), QString());
    QVERIFY(!attached->outlinePath().contains(QPointF(ab.right() - 25, ab.bottom() - 5)));
  }

  // Dragging a loose note over a transformer highlights it; releasing there
  // puts the note back and attaches it as "Attach Annotation"; undo
  // detaches it. A drag onto empty canvas attaches nothing.
  void dropOnTransformerAttaches()
  {
    Workspace w;
    w.show();
    DovCommentGraphicsItem* note = w.note(w.loose);
    DovTopLevelGraphicsItem* target = w.top(w.second);
    QVERIFY(note && target);
    w.view()->centerOn(QRectF(note->sceneBoundingRect()).united(target->sceneBoundingRect()).center());
    QTest::qWait(20);
    const QPointF startPos = w.node(w.loose)->position();
    QWidget* viewport = w.view()->viewport();

    const QPoint grab = w.viewPoint(note, QPointF(note->boundingRect().width() / 2, 8));
    const QPoint over = w.viewPoint(target, target->boundingRect().center());
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
    for (int i = 1; i <= 8; ++i)
      QTest::mouseMove(viewport, grab + (over - grab) * i / 8);
    QCOMPARE(note->attachTarget(), target);
    QVERIFY(target->highlightStack().contains(DovObjProps::NormalHover));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, over);
    w.settle();

    QCOMPARE(w.annotation(w.loose)->anchorID(), w.second);
    QCOMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Attach Annotation"));
    // The layout places the note above its new object, in the same entry.
    QVERIFY(w.node(w.loose)->position() != startPos);
    QVERIFY(!note->attachTarget());
    QVERIFY(!target->highlightStack().contains(DovObjProps::NormalHover));
    QCOMPARE(note->property("vex_anchor_id").toString(), QString::number(w.second));
    QVERIFY(!note->callout()->line().isNull());

    w.stack()->undoLast();
    w.settle();
    QCOMPARE(w.annotation(w.loose)->anchorID(), DovObjectID(0));
    QCOMPARE(w.node(w.loose)->position(), startPos);
    QCOMPARE(note->property("vex_anchor_id").toString(), QString());

    // Over the transformer and on to empty canvas: no target, no attach.
    const QPoint grab2 = w.viewPoint(note, QPointF(note->boundingRect().width() / 2, 8));
    const QPoint empty = over + QPoint(0, 250);
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab2);
    for (int i = 1; i <= 8; ++i)
      QTest::mouseMove(viewport, grab2 + (over - grab2) * i / 8);
    QCOMPARE(note->attachTarget(), target);
    QTest::mouseMove(viewport, empty);
    QVERIFY(!note->attachTarget());
    QVERIFY(!target->highlightStack().contains(DovObjProps::NormalHover));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, empty);
    w.settle();
    QCOMPARE(w.annotation(w.loose)->anchorID(), DovObjectID(0));
    QVERIFY(w.node(w.loose)->position() != startPos);
  }

  // The drop mark goes when the drag ends, whatever the end: released over
  // the target where the placement kept the note from under the pointer
  // (it attaches, and undo brings no mark back), or Escape during the drag
  // (nothing attaches, and further moves find no target).
  void dropMarkGoesWithTheDrag_data()
  {
    QTest::addColumn<bool>("escape");
    QTest::newRow("released off the note") << false;
    QTest::newRow("escape") << true;
  }
  void dropMarkGoesWithTheDrag()
  {
    QFETCH(bool, escape);
    Workspace w;
    w.show();
    DovCommentGraphicsItem* note = w.note(w.loose);
    DovTopLevelGraphicsItem* target = w.top(w.second);
    QVERIFY(note && target);
    w.view()->centerOn(QRectF(note->sceneBoundingRect()).united(target->sceneBoundingRect()).center());
    QTest::qWait(20);
    QWidget* viewport = w.view()->viewport();
    const QPoint grab = w.viewPoint(note, QPointF(note->boundingRect().width() / 2, 8));
    const QPoint over = w.viewPoint(target, target->boundingRect().center());
    const int entries = w.stack()->count();
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
    for (int i = 1; i <= 8; ++i)
      QTest::mouseMove(viewport, grab + (over - grab) * i / 8);
    QCOMPARE(note->attachTarget(), target);
    QVERIFY(target->highlightStack().contains(DovObjProps::NormalHover));

    if (escape) {
      QTest::keyClick(w.view(), Qt::Key_Escape);
      QVERIFY(!note->attachTarget());
      QVERIFY(!target->highlightStack().contains(DovObjProps::NormalHover));
      QTest::mouseMove(viewport, over + QPoint(2, 2));
      QVERIFY(!note->attachTarget());
    } else {
      // Kept off the pointer, as the placement among items may do.
      note->topLevelItem()->moveBy(0, -400);
      QVERIFY(!note->sceneBoundingRect().contains(w.view()->mapToScene(over)));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, over);
    w.settle();
    QVERIFY(!note->attachTarget());
    QVERIFY(!target->highlightStack().contains(DovObjProps::NormalHover));
    QCOMPARE(w.annotation(w.loose)->anchorID(), escape ? DovObjectID(0) : w.second);
    if (escape)
      return;
    QCOMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Attach Annotation"));
    QVERIFY(w.stack()->count() > entries);
    w.stack()->undoLast();
    w.settle();
    QCOMPARE(w.annotation(w.loose)->anchorID(), DovObjectID(0));
    QVERIFY(!target->highlightStack().contains(DovObjProps::NormalHover));
  }

  // An expanded bookmark: a press inside its content area reaches the
  // canvas (nothing is grabbed or selected); a press on its header selects.
  void expandedBookmarkTakesHeaderPressesOnly()
  {
    Workspace w;
    w.show();
    DovBookmarkGraphicsItem* mark = w.mark();
    QVERIFY(mark);
    DovTopLevelGraphicsItem* top = mark->topLevelItem();
    QWidget* viewport = w.view()->viewport();
    const QRectF inner = mark->contentPath(false).boundingRect();
    // An empty spot inside: the lower right of the content area.
    const QPointF inside(inner.right() - 60, inner.bottom() - 60);
    QVERIFY(!w.top(w.first)->sceneBoundingRect().contains(mark->mapToScene(inside)));
    w.view()->centerOn(mark->mapToScene(inside));
    QTest::qWait(20);

    QTest::mousePress(viewport, Qt::LeftButton, {}, w.viewPoint(mark, inside));
    QVERIFY(!top->isSelected());
    QVERIFY(!w.controller()->scene()->mouseGrabberItem());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, w.viewPoint(mark, inside));

    w.view()->centerOn(mark->mapToScene(mark->layoutRect().center()));
    QTest::qWait(20);
    const QPointF header(mark->layoutRect().width() - 30, mark->layoutRect().height() / 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, w.viewPoint(mark, header));
    QVERIFY(top->isSelected());
  }

  // The header band carries the bookmark's name, and a rename in the model
  // reaches it.
  void bookmarkHeaderShowsName()
  {
    Workspace w;
    w.show();
    DovBookmarkGraphicsItem* mark = w.mark();
    QVERIFY(mark);
    DovGraphicsTextItem* title = mark->titleItem();
    QVERIFY(title);
    QCOMPARE(title->toPlainText(), QStringLiteral("Sources"));
    QVERIFY(mark->layoutRect().contains(title->mapRectToParent(title->boundingRect()).center()));

    auto* node = dynamic_cast<DovBookmarkNode*>(w.node(w.bookmark));
    QVERIFY(node);
    node->setName(QStringLiteral("Inputs"));
    w.settle();
    QCOMPARE(mark->titleItem()->toPlainText(), QStringLiteral("Inputs"));
  }

  // Collapsed with a size: at least as wide as its columns of feature-type
  // pictures; without a set size the expanded minimum.
  void collapsedBookmarkMinimumSize()
  {
    Workspace w;
    w.show();
    DovBookmarkGraphicsItem* mark = w.mark();
    QVERIFY(mark);
    DovGUITheme* theme = DovGUITheme::instance();
    const qreal banner = theme->bannerHeight(DovObjProps::Bookmark);
    QCOMPARE(mark->minimumSize(),
             QSizeF(qMax<qreal>(theme->minimumWidth(mark->objectInfo()), banner), banner));

    w.node(w.bookmark)->setCollapsed(true);
    w.settle();
    QVERIFY(mark->isCollapsed());
    const qreal picture = theme->themePixmap(QStringLiteral("banner_xformfeat_t"), 0).width();
    const qreal margin = theme->componentMargin(DovObjProps::Bookmark);
    QCOMPARE(mark->minimumSize(), QSizeF(picture + 2 * margin, mark->componentSize().height()));
    QVERIFY(mark->componentSize().width() >= picture + 2 * margin);
  }

  // A disabled bookmark draws its header in the disabled border colour
  // whatever its own; the header colour always reads opaque, the colour
  // keeps its alpha.
  void bookmarkHeaderColours()
  {
    Workspace w;
    auto* node = dynamic_cast<DovBookmarkNode*>(w.node(w.bookmark));
    QVERIFY(node);
    node->setColour(rgb(83, 159, 236, 100), QString());
    w.show();
    DovBookmarkGraphicsItem* mark = w.mark();
    QVERIFY(mark);
    QCOMPARE(mark->property("vex_colour").toString(), QStringLiteral("83,159,236,100"));
    QCOMPARE(mark->property("vex_headerColour").toString(), QStringLiteral("83,159,236,255"));

    node->setEnabled(false);
    w.settle();
    const QColor disabled = DovGUITheme::instance()->borderColourDisabled(DovObjProps::Bookmark);
    QCOMPARE(mark->property("vex_headerColour").toString(),
             QStringLiteral("%1,%2,%3,255").arg(disabled.red()).arg(disabled.green()).arg(disabled.blue()));

    // What is drawn: the header band in the disabled colour.
    w.view()->centerOn(mark->mapToScene(mark->layoutRect().center()));
    w.controller()->scene()->clearSelection();
    QTest::qWait(50);
    const QImage shot = w.view()->viewport()->grab().toImage();
    const QPoint at =
        w.viewPoint(mark, QPointF(mark->layoutRect().width() - 15, mark->layoutRect().height() - 6));
    const QColor drawn = shot.pixelColor(at * shot.devicePixelRatio());
    QVERIFY2(qAbs(drawn.red() - disabled.red()) <= 2 && qAbs(drawn.blue() - disabled.blue()) <= 2,
             qPrintable(drawn.name()));
  }
};

QTEST_MAIN(TestCanvasAnnotations)
#include "tst_canvasannotations.moc"
