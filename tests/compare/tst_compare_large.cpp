// Compare mode through the running program on workspaces large enough that
// each canvas makes its items in slices from the event loop: the marks of
// objects whose items come late, and a card selected before its object has
// an item.

#include "comparefixtures.h"
#include "loadwait.h"
#include "sampleprogram.h"

#include "dovcanvasscenecontroller.h"
#include "dovcomponentgraphicsitem.h"
#include "dovdiffcanvas.h"
#include "dovdiffmanager.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffsummaryview.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovio.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovworkspacedocumentview.h"
#include "qvexext/qvexthemesettings.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kLoggers = 1600;
constexpr int kPerRow = 40;

DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

DovDiffView* currentView()
{
  return manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
}

// A chain of loggers in rows, each connected to the next (about two
// top-level objects per logger), written once and changed as text so that
// both sides share their objects' keys, as two versions of one file do. The
// right side changes the prefix of every 97th logger and of the last, far
// from where the canvases open, and has one logger more at the end.
void writeChains(const QDir& dir, QString& left, QString& right)
{
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Chain"))
      .setting(QStringLiteral("VEX_DOCUMENT_GUID"), QStringLiteral("5d0e6c2a-3333-4000-8000-00000000abcd"));
  DovObjectID previous = 0;
  for (int i = 0; i <= kLoggers; ++i) {
    const DovObjectID node = b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger_%1").arg(i),
                                           QPointF(450.0 * (i % kPerRow), -350.0 * (i / kPerRow)),
                                           {{"LOG_PREFIX", QStringLiteral("log_%1").arg(i)}});
    if (previous)
      b.link(previous, QStringLiteral("out:Logged"), node, QStringLiteral("in:Input"));
    previous = node;
  }
  auto doc = b.build();
  const QString full = dir.filePath("full.vxw");
  WorkspaceSaver(doc.get(), full, false, false, QString()).saveAll(true, true);
  QFile file(full);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();

  QByteArray changed = bytes;
  for (int i = 0; i < kLoggers; ++i)
    if (i % 97 == 50 || i == kLoggers - 1) {
      const QByteArray before = QStringLiteral("PARM_VALUE=\"log_%1\"").arg(i).toUtf8();
      QCOMPARE(changed.count(before), 1);
      changed.replace(before, "PARM_VALUE=\"changed\"");
    }
  // The left side without the last logger and its connection.
  QByteArray shorter = bytes;
  const int name = shorter.indexOf(QStringLiteral("NAME=\"Logger_%1\"").arg(kLoggers).toUtf8());
  const int start = shorter.lastIndexOf("<TRANSFORMER ", name);
  const int end = shorter.indexOf("</TRANSFORMER>", name) + int(qstrlen("</TRANSFORMER>"));
  QVERIFY(name > 0 && start > 0 && end > start);
  const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("^<TRANSFORMER ID=\"(\\d+)\""))
                                         .match(QString::fromUtf8(shorter.mid(start, 40)));
  QVERIFY(id.hasMatch());
  const QByteArray nodeId = id.captured(1).toUtf8();
  shorter.remove(start, end - start);
  const int target = shorter.indexOf("TARGET_NODE=\"" + nodeId + "\"");
  QVERIFY(target > 0);
  const int linkStart = shorter.lastIndexOf("<FEAT_LINK ", target);
  const int linkEnd = shorter.indexOf("/>", target) + 2;
  shorter.remove(linkStart, linkEnd - linkStart);

  for (auto [path, content] : {std::pair{&left, shorter}, std::pair{&right, changed}}) {
    *path = dir.filePath(path == &left ? "left.vxw" : "right.vxw");
    QFile out(*path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
  }
}

DovObjectID idNamed(DovDoc* doc, const QString& name)
{
  for (DovObject* object : doc->getAllObjects())
    if (object->isTopLevel() && object->name() == name)
      return object->id();
  return DovObject::INVALID_ID;
}

// The mark each side's object is to show, from the comparison's changes.
QHash<DovObjectID, int> expectedMarks(const DovDiffPair& pair, bool leftSide)
{
  QHash<DovObjectID, int> marks;
  DovDoc* doc = leftSide ? pair.left : pair.right;
  for (const DovDiffChange& change : pair.changes) {
    const auto& id = leftSide ? change.leftObject : change.rightObject;
    if (!id)
      continue;
    const int kind = change.changeType == DovDiffChange::Added     ? DovObjProps::DiffAddition
                     : change.changeType == DovDiffChange::Deleted ? DovObjProps::DiffDeletion
                                                                   : DovObjProps::DiffModification;
    if (const DovObjectID objectId = doc->toObjectID(*id))
      marks.insert(objectId, kind);
  }
  return marks;
}

// The diff mark an item shows (0 for none).
int shownMark(const DovTopLevelGraphicsItem* item)
{
  for (int kind : {int(DovObjProps::DiffAddition), int(DovObjProps::DiffDeletion),
                   int(DovObjProps::DiffModification), int(DovObjProps::DiffAdditionFiltered),
                   int(DovObjProps::DiffDeletionFiltered), int(DovObjProps::DiffModificationFiltered)})
    if (item->highlightStack().contains(kind))
      return kind;
  return 0;
}

} // namespace

class TestCompareLarge : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The card of a changed logger far off-screen is clicked while both
  // canvases are still making their items: its item is made at once on
  // both sides, selected and marked. Once the loads end, every item shows
  // the mark the comparison asks for, and no other.
  void lateItemsAreMarkedAndSelectable()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    QString left;
    QString right;
    writeChains(QDir(m_dir.path()), left, right);
    if (QTest::currentTestFailed())
      return;
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QVERIFY(!complete.isEmpty() || complete.wait(60000));
    DovDiffView* view = currentView();
    QVERIFY(view);
    DovDiffCanvas* leftCanvas = view->workspaceView()->leftCanvas();
    DovDiffCanvas* rightCanvas = view->workspaceView()->rightCanvas();
    QVERIFY(leftCanvas && rightCanvas);
    const QList<DovDiffCanvas*> canvases{leftCanvas, rightCanvas};
    for (DovDiffCanvas* canvas : canvases)
      QVERIFY2(canvas->sceneController()->isLoading(), "the workspaces are too small for a sliced load");

    const QString farName = QStringLiteral("Logger_%1").arg(kLoggers - 1);
    const DovObjectID farLeft = idNamed(leftCanvas->document(), farName);
    const DovObjectID farRight = idNamed(rightCanvas->document(), farName);
    QVERIFY(farLeft && farRight);
    QVERIFY(!leftCanvas->sceneController()->existingItemForObject(farLeft));
    QVERIFY(!rightCanvas->sceneController()->existingItemForObject(farRight));

    // The user clicks the far logger's card.
    DovDiffSplitSummaryView* summary = view->summaryView();
    const DovDiffPair* pair = summary->activePair();
    QVERIFY(pair);
    int change = -1;
    for (int i = 0; i < pair->changes.size(); ++i)
      if (pair->changes[i].componentType == DovDiffChange::Transformers && pair->changes[i].name == farName)
        change = i;
    QVERIFY(change >= 0);
    const QModelIndex card = summary->cardOf(change);
    QVERIFY(card.isValid());
    DovDiffSummaryView* cards = summary->leftView();
    cards->scrollTo(card);
    const QRect rect = cards->visualRect(card);
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    for (auto [canvas, id] : {std::pair{leftCanvas, farLeft}, std::pair{rightCanvas, farRight}}) {
      DovGraphicsItem* item = canvas->sceneController()->existingItemForObject(id);
      QVERIFY2(item, "the selected card's object has no item");
      QVERIFY(item->topLevelItem()->isSelected());
      QCOMPARE(shownMark(item->topLevelItem()), int(DovObjProps::DiffModification));
      QCOMPARE(canvas->selectedObjects().size(), 1);
      QCOMPARE(canvas->selectedObjects().first()->name(), farName);
    }
    QVERIFY(cards->selectionModel()->isSelected(card));

    // Once everything is made, each item shows what the comparison says.
    for (DovDiffCanvas* canvas : canvases)
      VERIFY_LOADED(canvas->sceneController());
    for (bool leftSide : {true, false}) {
      DovDiffCanvas* canvas = leftSide ? leftCanvas : rightCanvas;
      const QHash<DovObjectID, int> expected = expectedMarks(*pair, leftSide);
      QVERIFY(!expected.isEmpty());
      int items = 0;
      for (QGraphicsItem* graphicsItem : canvas->sceneController()->scene()->items()) {
        auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(graphicsItem);
        if (!top || top->topLevelItem() != top)
          continue;
        ++items;
        QVERIFY2(shownMark(top) == expected.value(top->objectId(), 0),
                 qPrintable(QStringLiteral("%1 on the %2 side")
                                .arg(canvas->document()->objectWithID(top->objectId())->name(),
                                     leftSide ? QStringLiteral("left") : QStringLiteral("right"))));
      }
      QVERIFY(items > 2 * kLoggers - 10);
    }
    // The navigators come once their trees are built, in passes while the
    // canvases loaded. With their transformers opened, each follows the
    // canvas to the entry of the card chosen, in the modified colour.
    QTRY_VERIFY(view->workspaceView()->leftNavigator() && view->workspaceView()->rightNavigator());
    const QColor modified = QVEXThemeSettings::instance()->diffModifiedHighlightColour().toQColor();
    for (DovDiffNavigatorView* navigator :
         {view->workspaceView()->leftNavigator(), view->workspaceView()->rightNavigator()})
      comparefixtures::openTransformersGroup(navigator->currentView());
    for (DovDiffCanvas* canvas : canvases)
      canvas->selectObjects({});
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    for (DovDiffNavigatorView* navigator :
         {view->workspaceView()->leftNavigator(), view->workspaceView()->rightNavigator()}) {
      DovWorkspaceDocumentView* tree = navigator->currentView();
      QVERIFY(tree);
      QTRY_COMPARE(tree->selectionModel()->selectedIndexes().size(), 1);
      const QModelIndex entry = tree->selectionModel()->selectedIndexes().first();
      QCOMPARE(entry.data().toString(), farName);
      QCOMPARE(entry.data(Qt::BackgroundRole).value<QBrush>().color(), modified);
      QCOMPARE(entry.parent().data(Qt::BackgroundRole).value<QBrush>().color(), modified);
    }
    // The added logger is marked on the right only.
    const DovObjectID added = idNamed(rightCanvas->document(), QStringLiteral("Logger_%1").arg(kLoggers));
    QCOMPARE(rightCanvas->highlightOf(added), int(DovObjProps::DiffAddition));
    QCOMPARE(idNamed(leftCanvas->document(), QStringLiteral("Logger_%1").arg(kLoggers)),
             DovObject::INVALID_ID);
  }

  // A node made by the sliced load after its side was locked is as fixed as
  // those the lock found: a drag leaves it where it was, and none of its
  // parts takes a gesture or an activation.
  void lateItemsOnALockedSideStayPut()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    QString left;
    QString right;
    writeChains(QDir(m_dir.path()), left, right);
    if (QTest::currentTestFailed())
      return;
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QVERIFY(!complete.isEmpty() || complete.wait(60000));
    DovDiffView* view = currentView();
    QVERIFY(view);
    const QString lateName = QStringLiteral("Logger_%1").arg(kLoggers - 3);
    int lockedSides = 0;
    for (DovDiffCanvas* canvas :
         {view->workspaceView()->leftCanvas(), view->workspaceView()->rightCanvas()}) {
      QVERIFY(canvas);
      if (!canvas->isLocked())
        continue;
      ++lockedSides;
      const DovObjectID late = idNamed(canvas->document(), lateName);
      QVERIFY(late);
      QVERIFY2(!canvas->sceneController()->existingItemForObject(late), "the node was made before the lock");
      VERIFY_LOADED(canvas->sceneController());
      DovGraphicsItem* made = canvas->sceneController()->existingItemForObject(late);
      QVERIFY(made);
      DovTopLevelGraphicsItem* top = made->topLevelItem();
      QVERIFY(!top->isMovable());
      QVERIFY(!(top->flags() & QGraphicsItem::ItemIsMovable));
      for (DovComponentGraphicsItem* component : top->components())
        QVERIFY(!component->isEditable());

      canvas->view()->centerOn(top);
      QCoreApplication::processEvents();
      const QPointF before = top->pos();
      const QPointF stored = canvas->document()->nodeWithID(late)->position();
      QWidget* viewport = canvas->view()->viewport();
      const QPoint from = canvas->view()->mapFromScene(top->sceneBoundingRect().center());
      const QPoint to = from + QPoint(120, 90);
      QTest::mousePress(viewport, Qt::LeftButton, {}, from);
      for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / 10);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
      QCoreApplication::processEvents();
      QCOMPARE(top->pos(), before);
      QCOMPARE(canvas->document()->nodeWithID(late)->position(), stored);
    }
    QVERIFY2(lockedSides > 0, "no side of the comparison is read-only");
  }
};

QTEST_MAIN(TestCompareLarge)
#include "tst_compare_large.moc"
