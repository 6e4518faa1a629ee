// Large removals on the canvas of the running program: deleting hundreds of
// objects from a large workspace hides their items at once, and either keeps
// them for the delete's undo to show again or destroys them from the event
// loop (objects showing a run's counts do not come back as they went).
// Meanwhile the removed objects are out of every lookup, hit test and the
// content's bounds, connections that stay keep no stem of a removed one, an
// undo brings every object back with exactly one item, and the selection is
// reported once for the whole batch. Kept items go when the delete leaves
// the history or the theme changes; a kept connection's item then stays as
// a spare that the next connection made takes, as a new item would be.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovportcanvasitem.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <typeinfo>

namespace {

// A chain of transformers in rows of 30, each connected to the next: large
// enough that deleting every other one takes the deferred way.
constexpr int kChain = 900;

DovCanvasSceneController* controller() { return canvas()->sceneController(); }

// The documents without the history; where the view looks is no part of an edit.
QStringList dump()
{
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  static const QRegularExpression view(QStringLiteral(" view=\\S+"));
  for (QString& line : lines)
    if (line.startsWith("document "))
      line.remove(view);
  return lines;
}

void pressOnCanvas(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  canvas()->view()->setFocus();
  QTest::keyClick(canvas()->view()->viewport(), Qt::Key(key), modifiers);
}

// Selects the object as the navigator would and waits until its item is
// the canvas's only selected one.
bool selectAlone(DovObjectID id)
{
  qobject_cast<DovDocCanvasNotifier*>(mainDoc()->appNotifier())->selectObject(id, 1);
  return QTest::qWaitFor(
      [id] {
        const QList<QGraphicsItem*> selected = controller()->scene()->selectedItems();
        DovGraphicsItem* item = controller()->itemForObject(id);
        return selected.size() == 1 && item && selected.first() == item->topLevelItem();
      },
      5000);
}

// Runs the event loop until the canvas no longer has an item for `id`;
// false when it still has one after a few hundred passes.
bool passesUntilGone(DovObjectID id)
{
  for (int pass = 0; pass < 400; ++pass) {
    QCoreApplication::processEvents();
    if (!controller()->itemForObject(id))
      return true;
  }
  return false;
}

// Every object of the document has exactly one live top-level item (shown,
// registered, not retired), and no live item is left for a removed object.
void verifyOneLiveItemPerObject()
{
  QHash<DovObjectID, int> live;
  for (QGraphicsItem* item : controller()->scene()->items()) {
    auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item);
    if (!top || isRetiredItem(top))
      continue;
    QVERIFY(top->isVisible());
    ++live[top->objectId()];
  }
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(mainDoc()->appNotifier());
  QSet<DovObjectID> objects;
  for (qulonglong id : notifier->objectIDsInOrder(DovObjProps::CanvasMask))
    if (notifier->isObjectDisplayed(id))
      objects << id;
  for (auto it = live.cbegin(); it != live.cend(); ++it)
    QVERIFY2(it.value() == 1, qPrintable(QString("object %1 has %2 items").arg(it.key()).arg(it.value())));
  QCOMPARE(QSet<DovObjectID>(live.keyBegin(), live.keyEnd()), objects);
  for (DovObjectID id : std::as_const(objects)) {
    DovGraphicsItem* item = controller()->itemForObject(id);
    QVERIFY2(item && item->topLevelItem() && !isRetiredItem(item->topLevelItem()),
             qPrintable(QString::number(id)));
  }
}

// The stem lines a port draws (a hidden one is kept for its next stem),
// and the connections that should have one.
int stemLines(const QGraphicsItem* port)
{
  int count = 0;
  for (QGraphicsItem* child : port->childItems())
    count += dynamic_cast<QGraphicsLineItem*>(child) && child->isVisible();
  return count;
}

DovFeatPort* outputOf(DovObjectID node)
{
  auto* network = dynamic_cast<DovNetworkNode*>(mainDoc()->objectWithID(node));
  return network && !network->outputs().isEmpty() ? network->outputs().first() : nullptr;
}

// The scene drawn at full size over `area`, as the view would draw it.
QImage drawnScene(const QRectF& area)
{
  QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  controller()->scene()->render(&painter, QRectF(QPointF(), area.size()), area);
  return image;
}

// Each connection's stems stand where its place in the stacking puts them:
// laying them out again moves none.
void verifyStemsFollowTheirConnections(const QList<DovObjectID>& links)
{
  for (DovObjectID id : links) {
    auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(id));
    QVERIFY(link);
    QList<QPair<QGraphicsLineItem*, qreal>> stems;
    for (DovPortCanvasItem* port : {link->fromPortItem(), link->toPortItem()})
      if (QGraphicsLineItem* stem = port ? port->stemFor(link) : nullptr)
        stems.append({stem, stem->zValue()});
    QVERIFY(!stems.isEmpty());
    link->updatePortStems();
    for (const auto& stem : std::as_const(stems))
      QVERIFY2(stem.first->zValue() == stem.second, qPrintable(QString::number(id)));
  }
}

// What a connection's item shows and holds, without the ids: an item taken
// again for another connection holds what a new item for it would.
QStringList connectionItemState(DovObjectID id)
{
  auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(id));
  if (!link || !link->topLevelItem())
    return {QStringLiteral("no item")};
  DovTopLevelGraphicsItem* top = link->topLevelItem();
  auto ints = [](const QList<int>& list) {
    QStringList texts;
    for (int value : list)
      texts << QString::number(value);
    return texts.join(',');
  };
  auto rect = [](const QRectF& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QStringList state;
  state << QString("visible %1 %2 retired %3")
               .arg(top->isVisible())
               .arg(link->isVisible())
               .arg(isRetiredItem(top));
  state << QString("selected %1 %2").arg(link->isSelected()).arg(top->isSelected());
  state
      << QString("hovered %1 %2 at %3").arg(link->isHovered()).arg(top->isHovered()).arg(link->hoverIndex());
  state << "highlights " + ints(link->highlightStack()) + " / " + ints(top->highlightStack());
  state << QString("z %1 %2").arg(top->zValue()).arg(link->zValue());
  state << QString("tips '%1' '%2'").arg(top->toolTip(), link->toolTip());
  state << QString("cursor %1 %2").arg(top->hasCursor()).arg(link->hasCursor());
  state << QString("at %1,%2").arg(top->pos().x()).arg(top->pos().y());
  state << "bounds " + rect(link->sceneBoundingRect()) + " shape " + rect(link->shape().boundingRect());
  QStringList points;
  for (const QPointF& point : link->visiblePoints())
    points << QString("%1,%2").arg(point.x()).arg(point.y());
  state << "points " + points.join(' ');
  for (const char* look : {"vex_penWidth", "vex_penStyle", "vex_penColour", "vex_stemPenColour"})
    state << QString("%1 %2").arg(look, link->property(look).toString());
  state << QString("count label %1 deferred %2")
               .arg(link->featureCountItem() != nullptr)
               .arg(link->isCountLabelDeferred());
  for (DovComponentGraphicsItem* component : top->components())
    state << QString("component %1").arg(component->metaObject()->className());
  for (QGraphicsItem* child : link->childItems())
    state << QString("part %1 visible %2").arg(typeid(*child).name()).arg(child->isVisible());
  for (DovPortCanvasItem* port : {link->fromPortItem(), link->toPortItem()}) {
    QGraphicsLineItem* stem = port ? port->stemFor(link) : nullptr;
    state << (stem ? QString("stem %1 z %2").arg(stem->isVisible()).arg(stem->zValue()) : QString("no stem"));
  }
  return state;
}

// The scene over `area` drawn far out, where connections are drawn plain.
QImage drawnFarOut(const QRectF& area)
{
  QImage image((area.size() / 20).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  controller()->scene()->render(&painter, QRectF(QPointF(), QSizeF(image.size())), area);
  return image;
}

} // namespace

class TestCanvasRemoval : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QList<DovObjectID> m_nodes;
  QList<DovObjectID> m_links;

  // The start of the chain and what lies around it on the canvas.
  QRectF chainStartArea() const
  {
    QRectF area;
    for (int i = 0; i < 6; ++i)
      area |= controller()->itemForObject(m_nodes[i])->topLevelItem()->sceneBoundingRect();
    return area.adjusted(-60, -60, 60, 60);
  }

  // Writes the chain and opens it in the program; the canvas has made every item.
  void openChain(DovApp& app)
  {
    const QString path = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    {
      DovModelBuilder builder;
      m_nodes.clear();
      m_links.clear();
      for (int i = 0; i < kChain; ++i) {
        m_nodes << builder.transformer("Renamer", QString("Renamer_%1").arg(i),
                                       QPointF(400.0 * (i % 30), -300.0 * (i / 30)));
        if (i > 0)
          m_links << builder.link(m_nodes[i - 1], "out:Output", m_nodes[i], "in:Input");
      }
      QVERIFY(WorkspaceSaver(builder.superDoc(), path, false, false, QString()).saveAll(true, true));
    }
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::activeDocumentController()->openFile(path, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The counts below are of a 1280 x 800 window, whatever the test
    // screen's size (the window keeps within a screen when it is shown).
    window->resize(1280, 800);
    QVERIFY(canvas());
    VERIFY_LOADED(controller());
    QCOMPARE(mainDoc()->transformerNodes().size(), kChain);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void deleteAndUndoBeforeTheItemsAreDestroyed_data()
  {
    QTest::addColumn<bool>("counted");
    QTest::newRow("items kept for the undo") << false;
    QTest::newRow("a run's counts: items destroyed") << true;
  }

  // Delete every other transformer, undo (showing the kept items again, or
  // before the hidden items are destroyed), redo: lookups, hit tests, stems
  // and the history stay exact throughout.
  void deleteAndUndoBeforeTheItemsAreDestroyed()
  {
    QFETCH(bool, counted);
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    if (counted) {
      // What a run leaves on the nodes and connections that go.
      for (int i = 1; i < kChain; i += 2)
        outputOf(m_nodes[i])->setCount("7", 0);
      for (DovObjectID id : std::as_const(m_links))
        dynamic_cast<DovFeatLink*>(mainDoc()->objectWithID(id))->setCount("7", 0);
      QTest::qWait(1);
      QCoreApplication::processEvents();
    }
    const QStringList before = dump();

    // The first node keeps its output port; its connection to the second
    // node goes.
    auto* firstLink = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(m_links[0]));
    QVERIFY(firstLink);
    auto* keptPort =
        dynamic_cast<DovPortCanvasItem*>(controller()->itemForObject(outputOf(m_nodes[0])->id()));
    QVERIFY(keptPort && keptPort->stemFor(firstLink));
    QCOMPARE(stemLines(keptPort), 1);

    QList<DovObjectID> removed;
    QList<QPointF> removedCentres;
    QHash<DovObjectID, DovTopLevelGraphicsItem*> removedItems;
    for (int i = 1; i < kChain; i += 2) {
      DovTopLevelGraphicsItem* top = controller()->itemForObject(m_nodes[i])->topLevelItem();
      top->setSelected(true);
      removed << m_nodes[i];
      removedCentres << top->sceneBoundingRect().center();
      removedItems.insert(m_nodes[i], top);
    }
    for (DovObjectID id : std::as_const(m_links))
      removedItems.insert(id, controller()->itemForObject(id)->topLevelItem());
    const int sceneItemsBefore = int(controller()->scene()->items().size());
    // The start of the chain, removed nodes and connections among those that stay.
    const QRectF area = chainStartArea();
    const QImage drawnBefore = drawnScene(area);
    pressOnCanvas(Qt::Key_Delete);
    QCOMPARE(superDoc()->operationStack->text(0), QString("Delete Selected Objects"));
    QVERIFY(passesUntilGone(removed.first()));
    // Taken the deferred way: hidden items are still waiting, or kept for
    // the undo (every removed node and connection) when nothing shows a run.
    QCOMPARE(controller()->keptItemCount(), counted ? 0 : int(removedItems.size()));
    QCOMPARE(controller()->retiredItemCount() > 0, counted);

    for (DovObjectID id : std::as_const(removed))
      QVERIFY(!controller()->itemForObject(id));
    for (DovObjectID id : std::as_const(m_links))
      QVERIFY(!controller()->itemForObject(id));
    for (const QPointF& centre : std::as_const(removedCentres))
      for (QGraphicsItem* hit : controller()->scene()->items(centre))
        QVERIFY(!isRetiredItem(hit->topLevelItem()));
    QVERIFY(controller()->scene()->selectedItems().isEmpty());
    // The kept port draws the connections it has now, and none of the removed one.
    const QList<DovFeatLink*> nowLinks = outputOf(m_nodes[0])->connectedFeatureLinks();
    for (DovFeatLink* link : nowLinks) {
      auto* item = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(link->id()));
      QVERIFY(item && keptPort->stemFor(item));
    }
    QCOMPARE(stemLines(keptPort), int(nowLinks.size()));
    verifyOneLiveItemPerObject();
    const QStringList after = dump();

    // Undo while the removed items still wait: the restored objects get
    // items of their own, which the destruction of the old ones leaves be;
    // or they take their kept items back.
    QVERIFY(controller()->retiredItemCount() + controller()->keptItemCount() > 0);
    QSignalSpy reports(controller(), &DovCanvasSceneController::selectionChanged);
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    // Polled on purpose: the scene's item count below includes the banner
    // parts a node makes once it is painted or hovered, and a wait in a
    // running event loop let more nodes make theirs on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(!controller()->isLoading() && controller()->itemForObject(removed.last()),
                             60000);
    QCOMPARE(controller()->keptItemCount(), 0);
    // One report for the removal and one for the selection, not one for
    // each of the hundreds of objects the undo selects.
    QVERIFY2(reports.count() <= 3, qPrintable(QString::number(reports.count())));
    verifyOneLiveItemPerObject();
    // The kept items themselves are back (a destroyed item's address may be
    // taken by a new one: only the kept case is compared).
    for (auto it = removedItems.cbegin(); it != removedItems.cend(); ++it) {
      DovGraphicsItem* item = controller()->itemForObject(it.key());
      QVERIFY(item);
      if (!counted)
        QCOMPARE(item->topLevelItem(), it.value());
    }
    QCOMPARE(controller()->scene()->selectedItems().size(), removed.size());
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    verifyOneLiveItemPerObject();
    if (!counted)
      QCOMPARE(int(controller()->scene()->items().size()), sceneItemsBefore);
    // Drawn as before the delete, selection and all (the run's counts aside).
    if (!counted)
      QVERIFY(drawnScene(area) == drawnBefore);
    firstLink = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(m_links[0]));
    keptPort = dynamic_cast<DovPortCanvasItem*>(controller()->itemForObject(outputOf(m_nodes[0])->id()));
    QVERIFY(firstLink && keptPort && keptPort->stemFor(firstLink));
    QCOMPARE(stemLines(keptPort), 1);
    // The kept connection follows its port that stayed.
    const QPointF linkStart = firstLink->mapToScene(firstLink->fromPoint());
    DovTopLevelGraphicsItem* firstNode = keptPort->topLevelItem();
    firstNode->setPos(firstNode->pos() + QPointF(0, 40));
    QTRY_COMPARE(firstLink->mapToScene(firstLink->fromPoint()), linkStart + QPointF(0, 40));
    firstNode->setPos(firstNode->pos() - QPointF(0, 40));
    QCoreApplication::processEvents();

    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_DUMP(dump(), after);
    QVERIFY(passesUntilGone(removed.first()));
    verifyOneLiveItemPerObject();
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    verifyOneLiveItemPerObject();
    // Redone, the delete keeps the items (with counts too: the undo brought
    // the objects back without a run's counts).
    QCOMPARE(controller()->keptItemCount(), int(removedItems.size()));
    // Made in the former theme, kept items go with a change of theme; the
    // undo then builds the items anew.
    emit DovGUITheme::instance()->themeChanged();
    QCOMPARE(controller()->keptItemCount(), 0);
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    VERIFY_LOADED(controller(), [&] { return controller()->itemForObject(removed.last()) != nullptr; });
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    verifyOneLiveItemPerObject();
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(passesUntilGone(removed.first()));
    QCOMPARE(controller()->keptItemCount(), int(removedItems.size()));
    // Out of the history, the delete takes its kept items with it.
    superDoc()->operationStack->reset();
    QCOMPARE(controller()->keptItemCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    verifyOneLiveItemPerObject();
  }

  // One selected transformer: Delete keeps its item and its tool bar out of
  // sight, and the undo shows both again, the tool bar above the node.
  void oneDeletedNodeKeepsItemAndToolBarForTheUndo()
  {
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    const DovObjectID node = m_nodes[3];
    QVERIFY(selectAlone(node));
    DovTopLevelGraphicsItem* top = controller()->itemForObject(node)->topLevelItem();
    QPointer<QGraphicsProxyWidget> toolBar(controller()->popupToolBarForObject(node));
    QVERIFY(toolBar);
    QTRY_VERIFY(toolBar->isVisible());
    const QStringList before = dump();

    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(node));
    QVERIFY(controller()->keptItemCount() > 0);
    QVERIFY(!controller()->popupToolBarForObject(node));
    QVERIFY(toolBar && !toolBar->isVisible());
    verifyOneLiveItemPerObject();

    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    VERIFY_LOADED(controller(), [&] { return controller()->itemForObject(node) != nullptr; });
    QCOMPARE(controller()->itemForObject(node)->topLevelItem(), top);
    QVERIFY(selectAlone(node));
    QCOMPARE(controller()->popupToolBarForObject(node), toolBar.data());
    QTRY_VERIFY(toolBar->isVisible());
    QVERIFY(toolBar->sceneBoundingRect().bottom() <= top->sceneBoundingRect().top() + 1);
    if (const QString shot = qEnvironmentVariable("CANVASREMOVAL_SCREENSHOT"); !shot.isEmpty()) {
      canvas()->view()->centerOn(top);
      QCoreApplication::processEvents();
      DovApp::mainWindow()->grab().save(shot);
    }
    verifyOneLiveItemPerObject();
  }

  // Delete of a node in the middle of the chain joins its neighbours: the
  // undo keeps the joining connection's item out of sight, the redo shows
  // that same item again where the connection runs, and a delete out of the
  // history takes it with it.
  void joiningConnectionKeepsItsItemForTheRedo()
  {
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    const DovObjectID node = m_nodes[3];
    QVERIFY(selectAlone(node));
    const QStringList before = dump();
    const QRectF area = chainStartArea();
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(node));
    const QList<DovFeatLink*> joined = outputOf(m_nodes[2])->connectedFeatureLinks();
    QCOMPARE(joined.size(), 1);
    const DovObjectID link = joined.first()->id();
    QVERIFY(!m_links.contains(link));
    auto* joinItem = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(link));
    QVERIFY(joinItem);
    DovTopLevelGraphicsItem* joinTop = joinItem->topLevelItem();
    const QImage drawnDeleted = drawnScene(area);
    const QStringList deleted = dump();
    const int keptForUndo = controller()->keptItemCount();

    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    VERIFY_LOADED(controller(), [&] { return controller()->itemForObject(node) != nullptr; });
    QVERIFY(passesUntilGone(link));
    QCOMPARE(controller()->keptItemCount(), 1);
    QVERIFY(!joinTop->isVisible());
    verifyOneLiveItemPerObject();

    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_DUMP(dump(), deleted);
    QVERIFY(passesUntilGone(node));
    QVERIFY(controller()->itemForObject(link));
    QCOMPARE(controller()->itemForObject(link)->topLevelItem(), joinTop);
    QVERIFY(joinTop->isVisible());
    QCOMPARE(controller()->keptItemCount(), keptForUndo);
    verifyStemsFollowTheirConnections({link, m_links[0]});
    QVERIFY(drawnScene(area) == drawnDeleted);
    verifyOneLiveItemPerObject();
    if (const QString shot = qEnvironmentVariable("CANVASREMOVAL_REDO_SCREENSHOT"); !shot.isEmpty()) {
      canvas()->view()->centerOn(joinTop);
      QCoreApplication::processEvents();
      DovApp::mainWindow()->grab().save(shot);
    }

    // Undone again and out of the history: nothing is left kept; the item
    // stays as a spare for the next connection made.
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(passesUntilGone(link));
    superDoc()->operationStack->reset();
    QCOMPARE(controller()->keptItemCount(), 0);
    QCOMPARE(controller()->spareConnectionCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    verifyOneLiveItemPerObject();
  }

  void reusedConnectionItemStartsAsANewOne_data()
  {
    QTest::addColumn<QString>("dress");
    QTest::newRow("selected") << QString();
    QTest::newRow("hovered, with a tool tip") << QString("hover");
    QTest::newRow("drawn far out") << QString("far");
  }

  // A delete that leaves an undone delete out of the history keeps that
  // delete's joining connection's item as a spare, and its own joining
  // connection takes it: the item then holds and draws exactly what a new
  // item for that connection does, nothing of the former connection's
  // selection, hover, tool tip, route or stacking; undo and redo keep it.
  void reusedConnectionItemStartsAsANewOne()
  {
    QFETCH(QString, dress);
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    QGraphicsView* view = canvas()->view();
    const QPoint away(5, 5);
    QTest::mouseMove(view->viewport(), away);
    QCOMPARE(controller()->spareConnectionCount(), 0);

    // The reference: node 12 deleted with no spare, its joining connection
    // in a new item.
    auto joinedAfter = [&](int node) -> DovObjectID {
      const QList<DovFeatLink*> joined = outputOf(m_nodes[node - 1])->connectedFeatureLinks();
      return joined.size() == 1 ? joined.first()->id() : 0;
    };
    QVERIFY(selectAlone(m_nodes[12]));
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(m_nodes[12]));
    const DovObjectID fresh = joinedAfter(12);
    QVERIFY(fresh);
    const QStringList freshState = connectionItemState(fresh);
    QVERIFY(freshState.contains("selected 1 0"));
    QRectF area;
    for (int i = 10; i <= 14; ++i)
      if (i != 12)
        area |= controller()->itemForObject(m_nodes[i])->topLevelItem()->sceneBoundingRect();
    area.adjust(-60, -60, 60, 60);
    // Drawn lowered and raised again by a selection of its own (the delete
    // raises the ends and the connection in an order of its own).
    // Lowered, a connection stacks over those of its tile made before it.
    QList<int> stackedUnder;
    auto drawings = [&](DovObjectID link) {
      controller()->scene()->clearSelection();
      QCoreApplication::processEvents();
      // A node first drawn at full size makes its banner's parts then: drawn
      // once before, every node of the area shows them.
      drawnScene(area);
      QCoreApplication::processEvents();
      QList<QImage> images{drawnScene(area), drawnFarOut(area)};
      DovTopLevelGraphicsItem* top = controller()->itemForObject(link)->topLevelItem();
      const QList<QGraphicsItem*> siblings = top->QGraphicsItem::parentItem()->childItems();
      stackedUnder << int(
          std::count_if(siblings.cbegin() + siblings.indexOf(top) + 1, siblings.cend(),
                        [top](QGraphicsItem* sibling) { return sibling->zValue() == top->zValue(); }));
      dynamic_cast<QGraphicsItem*>(controller()->itemForObject(link))->setSelected(true);
      QCoreApplication::processEvents();
      images << drawnScene(area) << drawnFarOut(area);
      return images;
    };
    const QList<QImage> freshDrawn = drawings(fresh);
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(passesUntilGone(fresh));
    QCOMPARE(controller()->keptItemCount(), 1);

    // Node 3 deleted: the undone delete leaves the history, its joining
    // connection's item is the spare that node 3's joining connection takes.
    QVERIFY(selectAlone(m_nodes[3]));
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(m_nodes[3]));
    const DovObjectID former = joinedAfter(3);
    QVERIFY(former);
    auto* formerLink = dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(former));
    QVERIFY(formerLink);
    QPointer<DovTopLevelGraphicsItem> spare = formerLink->topLevelItem();
    QCOMPARE(controller()->spareConnectionCount(), 0);
    QVERIFY(formerLink->isSelected());
    if (dress == "hover") {
      // The pointer rests on the line as the delete's undo hides it (sent
      // to the item, so that no later pointer move takes the hover back).
      const QPointF middle = formerLink->mapToScene((formerLink->fromPoint() + formerLink->toPoint()) / 2);
      for (QEvent::Type type : {QEvent::GraphicsSceneHoverEnter, QEvent::GraphicsSceneHoverMove}) {
        QGraphicsSceneHoverEvent event(type);
        event.setScenePos(middle);
        event.setPos(formerLink->mapFromScene(middle));
        controller()->scene()->sendEvent(formerLink, &event);
      }
      QVERIFY(formerLink->isHovered());
      QVERIFY(formerLink->hoverIndex() != -2);
      QVERIFY(!formerLink->highlightStack().isEmpty());
      formerLink->setToolTip(QStringLiteral("the former connection"));
      spare->setToolTip(QStringLiteral("the former connection"));
    } else if (dress == "far") {
      canvas()->setZoomLevel(5);
      QCoreApplication::processEvents();
      view->viewport()->grab();
      canvas()->setZoomLevel(100);
      QCoreApplication::processEvents();
    }

    // Undone, then node 12 deleted again: the item of node 3's joining
    // connection, with all it showed, is the spare node 12's takes.
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(passesUntilGone(former));
    QVERIFY(selectAlone(m_nodes[12]));
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(m_nodes[12]));
    const DovObjectID again = joinedAfter(12);
    QVERIFY(again);
    QVERIFY(spare);
    QCOMPARE(controller()->itemForObject(again)->topLevelItem(), spare.data());
    QCOMPARE(controller()->spareConnectionCount(), 0);
    QCOMPARE(connectionItemState(again), freshState);
    const QList<QImage> againDrawn = drawings(again);
    QVERIFY(againDrawn == freshDrawn);
    QCOMPARE(stackedUnder, QList<int>({0, 0}));
    QVERIFY(!controller()->itemForObject(former));
    verifyStemsFollowTheirConnections({again});
    if (const QString shot = qEnvironmentVariable("CANVASREMOVAL_SPARE_SCREENSHOT"); !shot.isEmpty()) {
      canvas()->view()->centerOn(spare);
      QCoreApplication::processEvents();
      DovApp::mainWindow()->grab().save(QString(shot).replace("%1", QTest::currentDataTag()));
    }
    verifyOneLiveItemPerObject();

    // Undo and redo show the same item again, as for a new one.
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(passesUntilGone(again));
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(passesUntilGone(m_nodes[12]));
    QCOMPARE(controller()->itemForObject(again)->topLevelItem(), spare.data());
    QVERIFY(drawings(again) == freshDrawn);
    verifyOneLiveItemPerObject();

    // Spares were made in the theme of then: a change of theme drops them.
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(passesUntilGone(again));
    superDoc()->operationStack->reset();
    QCOMPARE(controller()->spareConnectionCount(), 1);
    emit DovGUITheme::instance()->themeChanged();
    QCOMPARE(controller()->spareConnectionCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    QVERIFY(!spare);
    verifyOneLiveItemPerObject();
  }

  // A run of neighbouring nodes, each connection between two of them raised
  // by both its ends: selected, deleted and brought back, every stem stands
  // with its connection, and selected again the canvas draws as before.
  void neighboursBroughtBackDrawAsBefore()
  {
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    QList<DovObjectID> removed;
    for (int i = 1; i <= kChain / 2; ++i) {
      controller()->itemForObject(m_nodes[i])->topLevelItem()->setSelected(true);
      removed << m_nodes[i];
    }
    QCoreApplication::processEvents();
    verifyStemsFollowTheirConnections(m_links);
    const QStringList before = dump();
    const QRectF area = chainStartArea();
    const QImage drawnBefore = drawnScene(area);

    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(removed.first()));
    QVERIFY(controller()->keptItemCount() > 0);
    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    VERIFY_LOADED(controller(), [&] { return controller()->itemForObject(removed.last()) != nullptr; });
    QCOMPARE(controller()->scene()->selectedItems().size(), removed.size());
    verifyStemsFollowTheirConnections(m_links);
    // Lowered again, and raised by the same selection once more: drawn as
    // before (the undo selects in an order of its own, which can stack the
    // raised connections and stems of neighbours differently).
    controller()->scene()->clearSelection();
    QCoreApplication::processEvents();
    verifyStemsFollowTheirConnections(m_links);
    for (DovObjectID id : std::as_const(removed))
      controller()->itemForObject(id)->topLevelItem()->setSelected(true);
    QCoreApplication::processEvents();
    QVERIFY(drawnScene(area) == drawnBefore);
    verifyStemsFollowTheirConnections(m_links);
    verifyOneLiveItemPerObject();
  }

  // Ctrl+A, Delete: the blank canvas hint is back and the content has no
  // bounds at once, not when the last hidden item is destroyed; undo brings
  // the workspace back and a single selected node shows its tool bar.
  void deletingEverythingEmptiesTheCanvasAtOnce()
  {
    DovApp app;
    openChain(app);
    if (QTest::currentTestFailed())
      return;
    pressOnCanvas(Qt::Key_A, Qt::ControlModifier);
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(passesUntilGone(m_nodes.first()));
    QVERIFY(controller()->keptItemCount() > 0);
    QVERIFY(mainDoc()->transformerNodes().isEmpty());
    QVERIFY(controller()->isBlankCanvasHintShown());
    QVERIFY(contentBoundingRect(controller()->scene()).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(controller()->retiredItemCount(), 0, 60000);
    QVERIFY(controller()->isBlankCanvasHintShown());

    pressOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    VERIFY_LOADED(controller(), [&] { return controller()->itemForObject(m_nodes.last()) != nullptr; });
    QTRY_VERIFY(!controller()->isBlankCanvasHintShown());
    verifyOneLiveItemPerObject();
    QVERIFY(selectAlone(m_nodes[5]));
    QVERIFY(controller()->popupToolBarForObject(m_nodes[5]));
    QCOMPARE(controller()->popupToolBarCount(), 1);
  }
};

QTEST_MAIN(TestCanvasRemoval)
#include "tst_canvasremoval.moc"
