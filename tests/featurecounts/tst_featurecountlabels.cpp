// The count labels, cache buttons and the feature-count toggle in the real
// main window over the sample workspace: count payloads go through the
// counter's socket and the model to the canvas, and the labels are driven
// with the mouse as a user drives them.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovfeaturecachebutton.h"
#include "dovfeaturecounter.h"
#include "dovfeaturecountitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlinkfeaturecountitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovvisualizermanager.h"
#include "expandcollapsealloperation.h"
#include "quickconnectoperation.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include <qvexext/qvexaction.h>
#include <qvexlog/qvexlogmanager.h>
#include <seams/seamstest.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>
#include <vexutil/interprocesssender.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray encode(const QHash<QByteArray, qint64>& payload)
{
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << payload;
  return bytes;
}

// The main window over a copy of the sample workspace, shown and active.
struct SampleWindow
{
  QTemporaryDir dir;
  DovApp app;
  DovMainWindow* window = nullptr;

  bool open()
  {
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return false;
    window = DovApp::mainWindow();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
      return false;
    const QString target = dir.filePath("sample.vxw");
    QFile source(qEnvironmentVariable("VEX_SOURCE_DIR") + "/examples/sample.vxw");
    if (!source.open(QIODevice::ReadOnly))
      return false;
    // A connection with a breakpoint shows its count on the breakpoint's
    // glyph, not on a label: the sample's breakpoint on the clipped roads
    // stays out of these label tests.
    QByteArray bytes = source.readAll();
    const int from = bytes.indexOf(R"(<BREAKPOINT ID="10.1")");
    const int to = bytes.indexOf("</FEAT_LINK>", from);
    if (from < 0 || to < 0)
      return false;
    bytes.replace(from, to + 12 - from, QByteArray());
    bytes.replace(
        R"(TARGET_PORT_DESC="in:roads_clipped" ENABLED="true" HIDDEN="false" EXECUTION_IDX="0" NEXT_CHILD="2">)",
        R"(TARGET_PORT_DESC="in:roads_clipped" ENABLED="true" HIDDEN="false" EXECUTION_IDX="0" NEXT_CHILD="2"/>)");
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
      return false;
    copy.close();
    DovApp::activeDocumentController()->openFile(target, -1);
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    QCoreApplication::processEvents();
    return canvas() != nullptr;
  }

  DovCanvas* canvas() const { return window->currentCanvas(); }
  QWidget* viewport() const { return canvas()->view()->viewport(); }
  DovDoc* doc() const { return DovApp::activeDocument()->primaryDocument(); }

  DovFeatureCountItem* label(DovObjectID id) const
  {
    const QString name = QStringLiteral("featurecount_%1").arg(id);
    for (QGraphicsItem* item : canvas()->scene()->items())
      if (QGraphicsObject* object = item->toGraphicsObject(); object && object->objectName() == name)
        return qobject_cast<DovFeatureCountItem*>(object);
    return nullptr;
  }
  QString labelText(DovObjectID id) const
  {
    DovFeatureCountItem* item = label(id);
    return item && item->isVisible() ? item->label() : QString();
  }
  // Brings the label into view and answers its centre on the viewport.
  QPoint centreOf(QGraphicsItem* item) const
  {
    canvas()->view()->centerOn(item);
    QCoreApplication::processEvents();
    return canvas()->view()->mapFromScene(item->sceneBoundingRect().center());
  }
  DovObjectID outputPortOf(DovObjectID link) const { return doc()->linkWithID(link)->fromPort()->id(); }

  // One count payload through the counter's socket, as the engine sends it.
  bool sendCounts(const QHash<QByteArray, qint64>& payload) const
  {
    vexutil::InterprocessSender sender(window->featureCounter()->serverName());
    return sender.send(encode(payload));
  }
  // The sample's run: 10 features along the first three connections, 20 out
  // of the clipper's Inside port.
  bool sendSampleCounts() const
  {
    const QByteArray inside = QByteArray::number(outputPortOf(10));
    return sendCounts({{"c 1 7", 10}, {"c 1 8", 10}, {"c 1 9", 10}, {"c 1 10", 20}, {"p 0 " + inside, 20}});
  }
};

// A move of the pointer over the viewport, as the window system reports it.
void moveTo(QWidget* viewport, const QPoint& pos)
{
  QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
}

// The caches the Visual Preview shows now (a double-click or a cache button
// asks it to show the object's caches).
bool cachesShown()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->visualizerManager() && !window->visualizerManager()->shownPorts().isEmpty();
}

QAction* findAction(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// Clicks an entry of a menu of the menu bar, as the user does.
void clickMenuEntry(QMenuBar* bar, QMenu* menu, QAction* entry)
{
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  QTRY_VERIFY(!menu->isVisible());
}

} // namespace

class TestFeatureCountLabels : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    QVEXLogManager::instance()->clearEntries();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Counts that arrive on the socket show on the connections and the port,
  // each label a child of its owner, named after the object, above it.
  void countsReachTheLabels()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    DovFeatureCounter* counter = sample.window->featureCounter();
    counter->reset();
    QVERIFY(!counter->serverName().isEmpty());
    QVERIFY(sample.sendSampleCounts());
    QTRY_COMPARE(sample.labelText(10), QString("20"));
    for (DovObjectID link : {7, 8, 9})
      QCOMPARE(sample.labelText(link), QString("10"));
    QCOMPARE(sample.labelText(11), QString());

    DovFeatureCountItem* label = sample.label(10);
    QCOMPARE(label->zValue(), 10.5);
    QCOMPARE(label->property("state").toString(), QString("normal"));
    auto* owner = qobject_cast<DovGraphicsItem*>(label->parentObject());
    QVERIFY(owner);
    QCOMPARE(owner->objectId(), DovObjectID(10));
    // Centred on the connection's middle.
    const QPointF middle = owner->mapToScene(owner->anchorPoint(-1));
    QVERIFY(QLineF(label->sceneBoundingRect().center(), middle).length() < 1);

    // The port's label sits just right of its node, level with the port.
    const DovObjectID port = sample.outputPortOf(10);
    QTRY_COMPARE(sample.labelText(port), QString("20"));
    DovFeatureCountItem* portLabel = sample.label(port);
    auto* portItem = qobject_cast<DovGraphicsItem*>(portLabel->parentObject());
    QVERIFY(portItem);
    QGraphicsItem* node = portItem->topLevelItem();
    QCOMPARE(portLabel->sceneBoundingRect().left(), node->sceneBoundingRect().right());
    QCOMPARE(portLabel->sceneBoundingRect().center().y(), portItem->sceneBoundingRect().center().y());

    // A later payload replaces the text with the new running total.
    QVERIFY(sample.sendCounts({{"c 1 7", 5}}));
    QTRY_COMPARE(sample.labelText(7), QString("15"));
    QCOMPARE(sample.labelText(8), QString("10"));

    sample.canvas()->view()->centerOn(label);
    QCoreApplication::processEvents();
    sample.window->grab().save(QDir::temp().filePath("featurecountlabels.png"));
  }

  // A count for a connection out of sight makes no label yet: the label
  // comes when the connection is scrolled into view, with the count of then.
  void labelOutOfSightComesWhenShown()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    DovGraphicsView* view = sample.canvas()->view();
    auto linkItem = [&](DovObjectID id) {
      return dynamic_cast<DovLinkComponentGraphicsItem*>(
          sample.canvas()->itemDelegate()->selectableItemForObject(id));
    };
    DovLinkComponentGraphicsItem* near = linkItem(10);
    DovLinkComponentGraphicsItem* far = linkItem(7);
    QVERIFY(near && far);
    // Close in on connection 10 until connection 7 is out of the view.
    view->scale(8, 8);
    view->centerOn(near);
    QCoreApplication::processEvents();
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY(shown.intersects(near->sceneBoundingRect()));
    QVERIFY(!shown.intersects(far->sceneBoundingRect()));

    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendSampleCounts());
    QTRY_COMPARE(sample.labelText(10), QString("20"));
    QCOMPARE(static_cast<DovFeatLink*>(sample.doc()->linkWithID(7))->countText(), QString("10"));
    QVERIFY(!far->featureCountItem());
    QVERIFY(far->isCountLabelDeferred());
    // A later count while still out of sight: the label shows the latest.
    QVERIFY(sample.sendCounts({{"c 1 7", 5}}));
    QTRY_COMPARE(static_cast<DovFeatLink*>(sample.doc()->linkWithID(7))->countText(), QString("15"));
    QVERIFY(!far->featureCountItem());

    view->centerOn(far);
    QTRY_VERIFY(far->featureCountItem());
    QTRY_COMPARE(sample.labelText(7), QString("15"));
    QVERIFY(!far->isCountLabelDeferred());
    QCOMPARE(far->featureCountItem()->parentItem(), far);
  }

  // A connection out of sight leaves a count change undrawn until a view is
  // about to show it; however it comes into sight, the first paint that
  // shows it already has the label with the latest count. A count that
  // comes with another change of the connection is taken at once.
  void countOutOfSightIsRightWhenShown_data()
  {
    QTest::addColumn<QString>("how");
    // Whether the connection had a label (made while in sight) before.
    QTest::addColumn<bool>("labelBefore");
    QTest::addColumn<bool>("deferred");
    QTest::newRow("scrolled into view") << "scroll" << true << true;
    QTest::newRow("scrolled into view, first count") << "scroll" << false << true;
    QTest::newRow("zoomed out, first count") << "zoom" << false << true;
    QTest::newRow("view shown again") << "show view" << true << true;
    QTest::newRow("hidden connection shown, first count") << "unhide" << false << true;
    QTest::newRow("bookmark expanded, first count") << "expand" << false << true;
    QTest::newRow("other change with the count") << "colour" << true << false;
  }
  void countOutOfSightIsRightWhenShown()
  {
    QFETCH(QString, how);
    QFETCH(bool, labelBefore);
    QFETCH(bool, deferred);
    SampleWindow sample;
    QVERIFY(sample.open());
    DovGraphicsView* view = sample.canvas()->view();
    auto* far = dynamic_cast<DovLinkComponentGraphicsItem*>(
        sample.canvas()->itemDelegate()->selectableItemForObject(7));
    QVERIFY(far);
    DovLink* link = sample.doc()->linkWithID(7);
    sample.window->featureCounter()->reset();
    if (labelBefore) {
      // A label made while in sight, then the connection taken out of sight.
      QVERIFY(sample.sendCounts({{"c 1 7", 3}}));
      QTRY_COMPARE(sample.labelText(7), QString("3"));
    }
    if (how == "unhide")
      link->setHidden(true);
    if (how == "expand") {
      (new ExpandCollapseAllOperation(sample.doc(), DovObjProps::Bookmark, false))->execute("Collapse");
      QTRY_VERIFY(static_cast<DovBookmarkNode*>(sample.doc()->nodeWithID(13))->isCollapsed());
    }
    view->scale(8, 8);
    view->centerOn(sample.canvas()->itemDelegate()->selectableItemForObject(11));
    QCoreApplication::processEvents();
    QVERIFY(!view->visibleSceneRect().intersects(far->sceneBoundingRect().adjusted(-300, -300, 300, 300)));
    if (how == "show view")
      view->hide();

    auto* notifier = qobject_cast<DovDocCanvasNotifier*>(sample.doc()->appNotifier());
    QVERIFY(notifier);
    // Held back so that the count and a colour change reach the canvas in
    // one batch.
    notifier->suspendBatchTimer();
    QVERIFY(sample.sendCounts({{"c 1 7", 12}}));
    const QString total = labelBefore ? "15" : "12";
    QTRY_COMPARE(static_cast<DovFeatLink*>(link)->countText(), total);
    notifier->resumeBatchTimer();
    if (how == "colour")
      static_cast<DovFeatLink*>(link)->setColour(ui::core::Colour<int>::fromString("10,20,30,255"));
    else
      notifier->selectObjects({}, 1);
    QTRY_VERIFY(!notifier->isBatchPending());
    QCOMPARE(far->hasDeferredCountChange(), deferred);
    // Whoever asks reads the connection's record afresh.
    QCOMPARE(far->objectInfo()->property(DovObjProps::PropCountText).toString(), total);
    QCOMPARE(!far->featureCountItem(), !labelBefore);

    if (how == "unhide")
      link->setHidden(false);
    if (how == "expand")
      (new ExpandCollapseAllOperation(sample.doc(), DovObjProps::Bookmark, true))->execute("Expand");
    if (how == "show view")
      view->show();
    QCoreApplication::processEvents();
    if (how == "zoom")
      view->fitInView(sample.canvas()->scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
    else
      view->centerOn(far);
    // The first paint that shows the connection shows its label.
    view->viewport()->repaint();
    QVERIFY(!far->hasDeferredCountChange());
    DovFeatureCountItem* label = far->featureCountItem();
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->label(), total);
  }

  // Double-clicking a connection's or a port's label asks the canvas to
  // show that object's caches; a press on a port label stays with the
  // label instead of selecting or dragging the node beneath.
  void doubleClickShowsCaches()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendSampleCounts());
    const DovObjectID port = sample.outputPortOf(10);
    QTRY_COMPARE(sample.labelText(port), QString("20"));

    DovFeatureCountItem* portLabel = sample.label(port);
    QPoint pos = sample.centreOf(portLabel);
    QTest::mousePress(sample.viewport(), Qt::LeftButton, {}, pos);
    QCOMPARE(sample.canvas()->scene()->mouseGrabberItem(), portLabel);
    QVERIFY(sample.canvas()->scene()->selectedItems().isEmpty());
    QTest::mouseRelease(sample.viewport(), Qt::LeftButton, {}, pos);
    // The double-click asks the preview for the port's caches (shown after a
    // caching run: the visual preview's own test) and selects nothing.
    QTest::mouseDClick(sample.viewport(), Qt::LeftButton, {}, pos);
    QVERIFY(sample.canvas()->scene()->selectedItems().isEmpty());

    QVEXLogManager::instance()->clearEntries();
    DovFeatureCountItem* linkLabel = sample.label(7);
    auto* link = static_cast<DovFeatLink*>(sample.doc()->linkWithID(7));
    const QList<QPointF> pointsBefore = link->points();
    pos = sample.centreOf(linkLabel);
    QTest::mouseDClick(sample.viewport(), Qt::LeftButton, {}, pos);
    // The label's double-click is not the connection's (which adds a vertex).
    QCOMPARE(link->points(), pointsBefore);
  }

  // The hover tooltip offers inspection only where there is something to
  // inspect: with feature caching on (or for rejected features).
  void hoverTooltip()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendSampleCounts());
    QTRY_COMPARE(sample.labelText(10), QString("20"));
    DovFeatureCountItem* label = sample.label(10);
    QCOMPARE(label->toolTip(), QString("Double-click to inspect features"));
    const QPoint pos = sample.centreOf(label);
    const QPoint away = pos + QPoint(0, 200);

    moveTo(sample.viewport(), away);
    moveTo(sample.viewport(), pos);
    QTRY_VERIFY(label->isLabelHovered());
    QCOMPARE(label->toolTip(), QString());

    moveTo(sample.viewport(), away);
    QTRY_VERIFY(!label->isLabelHovered());
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Full Inspection Mode", true);
    moveTo(sample.viewport(), pos);
    QTRY_VERIFY(label->isLabelHovered());
    QCOMPARE(label->toolTip(), QString("Double click to inspect features"));
  }

  // A connection label has a background only while it or its connection is
  // hovered, the connection is selected or hidden (its key 33).
  void backgroundFollowsTheConnection()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendSampleCounts());
    QTRY_COMPARE(sample.labelText(7), QString("10"));
    DovFeatureCountItem* label = sample.label(7);
    auto* owner = qobject_cast<DovGraphicsItem*>(label->parentObject());
    DovGUITheme* theme = owner->delegate()->theme();
    // The colour just inside the box's left edge, where no text is. The
    // label is looked up each time: showing or hiding the connection may
    // make it anew.
    auto background = [&sample] {
      DovFeatureCountItem* label = sample.label(7);
      if (!label)
        return QColor();
      const QRectF box = label->labelRect();
      QImage image(box.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.translate(-box.topLeft());
      label->paint(&painter, nullptr, nullptr);
      painter.end();
      return image.pixelColor(3, int(box.height() / 2));
    };
    QCOMPARE(background().alpha(), 0);
    owner->setSelected(true);
    QCOMPARE(background(), theme->featureCountFillColor(0, false, true));
    owner->setSelected(false);
    sample.doc()->linkWithID(7)->setHidden(true);
    QTRY_COMPARE(background(), theme->featureCountFillColor(0, false, false));
    sample.doc()->linkWithID(7)->setHidden(false);
    QTRY_COMPARE(background().alpha(), 0);
  }

  // A caching run seen on the cache buttons of the roads feature type and of
  // the AttributeManager transformer: hidden before any run, "updating" while
  // it runs, then up to date with the count of the port that carried
  // features; a click shows the caches.
  void cacheButtonFollowsTheRun()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    // The node's banner carries its cache button, hidden while it has no cache.
    auto findButton = [&sample](DovObjectID node) -> DovFeatureCacheButton* {
      for (QGraphicsItem* item : sample.canvas()->scene()->items())
        if (auto* candidate = qobject_cast<DovFeatureCacheButton*>(item->toGraphicsObject()))
          if (auto* owner = qobject_cast<DovGraphicsItem*>(candidate->parentObject());
              owner && owner->objectId() == node)
            return candidate;
      return nullptr;
    };
    DovFeatureCacheButton* transformerButton = nullptr;
    QTRY_VERIFY((transformerButton = findButton(3)) != nullptr);
    QVERIFY(!transformerButton->isVisible());

    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Full Inspection Mode", true);
    DovSuperDoc* superDoc = DovApp::activeDocument();
    superDoc->featureCacheManager->updateCacheBeforeRun();
    DovFeatureCacheButton* button = nullptr;
    QTRY_VERIFY((button = findButton(1)) != nullptr);
    QTRY_COMPARE(button->property("cacheState").toString(), QString("updating"));
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), QString("Cache is Updating"));
    QTRY_COMPARE(transformerButton->property("cacheState").toString(), QString("updating"));
    QVERIFY(transformerButton->isVisible());

    sample.window->featureCounter()->reset();
    const DovObjectID roads = sample.outputPortOf(7);
    QVERIFY(sample.sendCounts({{"c 1 7", 10}, {"p 0 " + QByteArray::number(roads), 10}}));
    QTRY_COMPARE(sample.labelText(roads), QString("10"));
    auto* roadsPort = static_cast<DovFeatPort*>(sample.doc()->linkWithID(7)->fromPort());
    const QString folder = superDoc->featureCacheManager->cacheFolder();
    QVERIFY(QDir().mkpath(folder));
    QFile cache(folder + "/" + roadsPort->uniqueIdentifier() + ".vxs");
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.write("#VXS 1 features\n");
    cache.close();
    const DovObjectID managerOut = sample.outputPortOf(8);
    QVERIFY(sample.sendCounts({{"c 1 8", 10}, {"p 0 " + QByteArray::number(managerOut), 10}}));
    QTRY_COMPARE(sample.labelText(managerOut), QString("10"));
    auto* managerPort = static_cast<DovFeatPort*>(sample.doc()->linkWithID(8)->fromPort());
    QFile managerCache(folder + "/" + managerPort->uniqueIdentifier() + ".vxs");
    QVERIFY(managerCache.open(QIODevice::WriteOnly));
    managerCache.write("#VXS 1 features\n");
    managerCache.close();
    superDoc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Succeeded);
    QTRY_COMPARE(button->property("cacheState").toString(), QString("up-to-date"));
    QCOMPARE(button->toolTip(),
             QString("Click to inspect cached features\nCache is Up-to-date\nFeature Count: 10"));
    QTRY_COMPARE(transformerButton->property("cacheState").toString(), QString("up-to-date"));
    QVERIFY(transformerButton->isVisible());
    QCOMPARE(transformerButton->toolTip(),
             QString("Click to inspect cached features\nCache is Up-to-date\nFeature Count: 10"));
    // The button stands in the banner, clear of the title.
    auto* banner = qobject_cast<DovGraphicsItem*>(transformerButton->parentObject());
    QVERIFY(banner->boundingRect().contains(
        transformerButton->mapRectToParent(transformerButton->boundingRect())));

    const QPoint pos = sample.centreOf(button);
    QTest::mouseClick(sample.viewport(), Qt::LeftButton, {}, pos);
    QTRY_VERIFY(cachesShown());
  }

  // "Enable Feature &Counting": follows the setting, is disabled while a
  // translation runs; switching it off removes the counts shown, switching
  // it on only stores the setting.
  // Count labels stay readable where connections meet: those of
  // connections leaving one port (fan-out) and of connections joining the
  // same two nodes (parallel) never cover each other, as "122" stood for
  // 12 and 12.
  void countLabelsStandApart_data()
  {
    QTest::addColumn<QString>("fromNode");
    QTest::addColumn<QString>("fromPort");
    QTest::addColumn<QString>("toNode");
    QTest::addColumn<QString>("toPort");
    // Beside the one into the Clipper's Candidate input.
    QTest::newRow("fan-out") << "AttributeManager"
                             << "Output"
                             << "Clipper"
                             << "Clipper";
    // Beside the one from the Clipper's Outside port.
    QTest::newRow("parallel") << "Clipper"
                              << "Inside"
                              << "Logger"
                              << "Input";
  }
  void countLabelsStandApart()
  {
    QFETCH(QString, fromNode);
    QFETCH(QString, fromPort);
    QFETCH(QString, toNode);
    QFETCH(QString, toPort);
    SampleWindow sample;
    QVERIFY(sample.open());
    auto port = [&](const QString& node, const QString& name, bool output) -> DovFeatPort* {
      for (DovNode* candidate : sample.doc()->allNodes())
        if (auto* network = dynamic_cast<DovNetworkNode*>(candidate); network && network->name() == node)
          for (DovFeatPort* p : output ? network->outputs() : network->inputs())
            if (p->name() == name)
              return p;
      return nullptr;
    };
    DovFeatPort* from = port(fromNode, fromPort, true);
    DovFeatPort* to = port(toNode, toPort, false);
    QVERIFY(from && to);
    auto* connect = new QuickConnectOperation(sample.doc(), from, to);
    connect->execute(QStringLiteral("Connect"));
    QVERIFY(from->connectedPorts().contains(to));
    QCoreApplication::processEvents();

    // Twelve features along every connection; one with a breakpoint shows
    // its count on the breakpoint's glyph instead, so it goes first.
    for (DovFeatLink* link : sample.doc()->featureLinks())
      if (link->hasBreakpoint())
        link->removeBreakpoint();
    QHash<QByteArray, qint64> counts;
    for (DovFeatLink* link : sample.doc()->featureLinks())
      counts.insert("c 1 " + QByteArray::number(link->id()), 12);
    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendCounts(counts));
    for (DovFeatLink* link : sample.doc()->featureLinks()) {
      sample.canvas()->view()->centerOn(
          sample.canvas()->sceneController()->itemForObject(link->id())->topLevelItem());
      QTRY_COMPARE(sample.labelText(link->id()), QString("12"));
    }
    QList<QPair<DovObjectID, QRectF>> boxes;
    for (DovFeatLink* link : sample.doc()->featureLinks())
      boxes.append({link->id(), sample.label(link->id())->sceneBoundingRect()});
    for (int i = 0; i < boxes.size(); ++i)
      for (int j = i + 1; j < boxes.size(); ++j)
        QVERIFY2(!boxes.at(i).second.intersects(boxes.at(j).second),
                 qPrintable(QStringLiteral("the labels of connections %1 and %2 overlap")
                                .arg(boxes.at(i).first)
                                .arg(boxes.at(j).first)));
    if (const QString folder = qEnvironmentVariable("VEX_REPAINT_SHOTS"); !folder.isEmpty()) {
      sample.canvas()->view()->centerOn(
          sample.canvas()->sceneController()->itemForObject(to->parentNode()->id())->topLevelItem());
      QCoreApplication::processEvents();
      sample.window->grab().save(QStringLiteral("%1/counts-%2.png").arg(folder, QTest::currentDataTag()));
    }
  }

  void featureCountsToggle()
  {
    SampleWindow sample;
    QVERIFY(sample.open());
    QMenu* runMenu = sample.window->runMenu();
    QAction* toggle = findAction(runMenu, "ViewFeatureCounts");
    QVERIFY(toggle);
    QCOMPARE(toggle->text(), QString("Enable Feature &Counting"));
    QVERIFY(toggle->isChecked());
    auto* updatable = qobject_cast<QVEXAction*>(toggle);
    QVERIFY(updatable);

    sample.window->setTranslationRunning(true);
    updatable->updateState();
    QVERIFY(!toggle->isEnabled());
    sample.window->setTranslationRunning(false);
    updatable->updateState();
    QVERIFY(toggle->isEnabled());

    sample.window->featureCounter()->reset();
    QVERIFY(sample.sendSampleCounts());
    QTRY_COMPARE(sample.labelText(7), QString("10"));
    clickMenuEntry(sample.window->menuBar(), runMenu, toggle);
    QVERIFY(!ui::core::SettingsManager::instance()->getFeatureCountsEnabled());
    QTRY_COMPARE(sample.labelText(7), QString());
    QCOMPARE(sample.labelText(10), QString());

    clickMenuEntry(sample.window->menuBar(), runMenu, toggle);
    QVERIFY(ui::core::SettingsManager::instance()->getFeatureCountsEnabled());
    QCOMPARE(sample.labelText(7), QString());
    QVERIFY(!DovApp::activeDocument()->operationStack->isModified());
  }
};

QTEST_MAIN(TestFeatureCountLabels)
#include "tst_featurecountlabels.moc"
