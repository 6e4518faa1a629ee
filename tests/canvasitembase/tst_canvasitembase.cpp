// The base of the canvas items: identity, type numbers, the bounding
// rectangle cache, highlight stacks and outlines, and the top-level item's
// stacking, change handling and dragging, over a fake item delegate.

#include "fakeitemdelegate.h"

#include "dovcanvasobjectinfo.h"
#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovhighlightitem.h"
#include "dovlinkhighlightitem.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovselectionhighlightitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <seams/seamstest.h>

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

// A bare item over the base class, counting its rectangle computations.
class TestItem : public DovGraphicsItem
{
public:
  TestItem(DovGraphicsItemDelegate* delegate, DovObjectID id) : DovGraphicsItem(delegate), m_id(id) {}
  // The record was allocated by the delegate's fetch, but the item owns it.
  ~TestItem() override { delete m_info; }

  DovObjectID objectId() const override { return m_id; }
  // The record is marked stale before the base class runs, so a read through objectInfo() from
  // there already fetches the new values.
  void objectModified(int flags) override
  {
    m_stale = true;
    DovGraphicsItem::objectModified(flags);
  }
  // Fetches on the first read and after each change. A failed fetch leaves the record null and the
  // item stale, so the next read tries again and finds a record that has appeared in the meantime.
  DovObjProps* objectInfo() const override
  {
    if (m_stale || !m_info) {
      m_stale = !delegate()->fetchObjectInfo(m_id, m_info);
    }
    return m_info;
  }
  DovTopLevelGraphicsItem* topLevelItem() const override { return nullptr; }
  DovGraphicsItem* mainComponent() const override { return const_cast<TestItem*>(this); }
  bool startEditing(bool, bool, DovSuperDocOperation*) override { return false; }
  bool activate() override { return false; }
  bool isHovered() const override { return false; }
  QPointF anchorPoint(qreal) const override { return {}; }
  void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

  // A test changes this directly, but the item's cached rectangle follows only after resize() or a
  // geometry change.
  QRectF rect{0, 0, 50, 50};
  mutable int calculations = 0;
  Qt::KeyboardModifiers pressModifiers;

protected:
  QRectF calculateBoundingRect() const override
  {
    ++calculations;
    return rect;
  }
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override
  {
    // The base class goes first because it may rewrite the event's modifiers. Reading them
    // afterwards records what the item made of the click.
    DovGraphicsItem::mousePressEvent(event);
    pressModifiers = event->modifiers();
  }

private:
  DovObjectID m_id;
  mutable DovCanvasObjectInfo* m_info = nullptr;
  mutable bool m_stale = true;
};

// Looks at direct children only. Null means that no highlight item has been created yet, which
// several tests tell apart from one that exists but is hidden.
DovHighlightItem* highlightChild(QGraphicsItem* item)
{
  for (QGraphicsItem* child : item->childItems()) {
    if (auto* highlight = dynamic_cast<DovHighlightItem*>(child))
      return highlight;
  }
  return nullptr;
}

// Turns "7,1" into 7 and 1, in the order of the highlight stack from bottom to top. An empty text
// gives an empty list, the expected value for an empty stack.
QList<int> parseInts(const QString& text)
{
  QList<int> values;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
    values << part.trimmed().toInt();
  return values;
}

// Delivers a hover event to the item without moving a pointer. The item must already be in the
// scene, and the scene position is set first because the local one is mapped from it.
void sendHover(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type)
{
  QGraphicsSceneHoverEvent event(type);
  event.setScenePos(item->sceneBoundingRect().center());
  event.setPos(item->mapFromScene(event.scenePos()));
  scene->sendEvent(item, &event);
}

} // namespace

// Qt runs each private slot as a test of its own, with init() before and cleanup() after it. Where
// a slot has a partner ending in _data, this happens once for each row.
class TestCanvasItemBase : public QObject
{
  Q_OBJECT

private:
  // Items hold a raw pointer to it. The items and scenes belong to the test functions, so they are
  // gone before cleanup() resets the delegate.
  std::unique_ptr<FakeItemDelegate> m_delegate;

  // A transformer node 200 x 80 at document (0, 0), with a hand-drawn
  // banner so that it has its size without theme pictures.
  DovTopLevelGraphicsItem* makeNode(DovObjectID id, int kind = DovObjProps::Transformer)
  {
    // A record that the test has already made is reused with its type and its other values. The
    // stacking test relies on this to give the node a z value before it is built.
    DovCanvasObjectInfo& info = m_delegate->record(id, kind);
    info.setTitle(QStringLiteral("Node %1").arg(id));
    info.setImageName(QStringLiteral("ManualDrawOval"));
    info.setSize(QSizeF(200, 80));
    info.setProperty(DovObjProps::PropEnabled, true);
    auto* top = new DovTopLevelGraphicsItem(m_delegate.get(), id);
    // Building comes last so that the components see the title, size and enabled state set above.
    // The caller owns the result and either keeps it in a unique_ptr or adds it to a scene.
    top->objectModified(DovObjProps::ModBuildAll);
    return top;
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // A new delegate for each run keeps records, logs and the fetch count from carrying over into
    // the next test or data row.
    m_delegate = std::make_unique<FakeItemDelegate>();
  }
  void cleanup()
  {
    m_delegate.reset();
    VEX_SEAMS_CHECK();
  }

  // The property record keeps one value per key whatever the order of
  // setting; a refill after clear holds only what was set again.
  void objectRecordProperties()
  {
    DovCanvasObjectInfo info;
    QVERIFY(!info.hasProperty(DovObjProps::PropEnabled));
    // A key that was never set reads as an invalid QVariant, which differs from a key set to
    // false, as PropCollapsed is below.
    QVERIFY(!info.property(DovObjProps::PropEnabled).isValid());
    info.setProperty(DovObjProps::PropPortType, 2);
    info.setProperty(DovObjProps::PropEnabled, true);
    info.setProperty(DovObjProps::PropCollapsed, false);
    // The second write to the port type replaces the 2 set above, although two other keys were set
    // in between.
    info.setProperty(DovObjProps::PropPortType, 1);
    QCOMPARE(info.property(DovObjProps::PropPortType).toInt(), 1);
    QCOMPARE(info.property(DovObjProps::PropEnabled).toBool(), true);
    QVERIFY(info.hasProperty(DovObjProps::PropCollapsed));
    QCOMPARE(info.property(DovObjProps::PropCollapsed).toBool(), false);
    QVERIFY(!info.hasProperty(DovObjProps::PropColumns));

    // The copy is independent in both directions: writing 2 into it leaves 1 in the source, and
    // clearing the source later leaves the 2 in the copy.
    DovCanvasObjectInfo copy = info;
    copy.setProperty(DovObjProps::PropPortType, 2);
    QCOMPARE(info.property(DovObjProps::PropPortType).toInt(), 1);

    info.clear();
    QVERIFY(!info.hasProperty(DovObjProps::PropEnabled));
    // Setting one key after the clear must not bring back another, so the port type is checked
    // again once the record is no longer empty.
    info.setProperty(DovObjProps::PropColumns, 3);
    QVERIFY(!info.hasProperty(DovObjProps::PropPortType));
    QCOMPARE(info.property(DovObjProps::PropColumns).toInt(), 3);
    QCOMPARE(copy.property(DovObjProps::PropPortType).toInt(), 2);
  }

  void identityProperties_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("withTo");
    QTest::newRow("bookmark") << 1 << "Bookmark"
                              << "Bookmark"
                              << "to Bookmark";
    QTest::newRow("summary") << 4 << "SummaryAnnotation"
                             << "Summary Annotation"
                             << "to Summary Annotation";
    QTest::newRow("annotation") << 8 << "Annotation"
                                << "Annotation"
                                << "to Annotation";
    QTest::newRow("io node") << 16 << "SubDocumentIONode"
                             << "Transformer Input/Output"
                             << "to Transformer Input/Output";
    QTest::newRow("record node") << 32 << "RecordNode"
                                 << "Feature Type"
                                 << "to Feature Type";
    QTest::newRow("transformer") << 64 << "Transformer"
                                 << "Transformer"
                                 << "to Transformer";
    QTest::newRow("feature link") << 256 << "FeatureLink"
                                  << "Connection"
                                  << "to Connection";
    // 768 is 256 + 512, both link bits together. The type name needs an exact match and falls back
    // to "Object", while the user name takes any value with the feature link bit as a
    // "Connection".
    QTest::newRow("both links") << 768 << "Object"
                                << "Connection"
                                << "to Connection";
    QTest::newRow("attribute link") << 512 << "AttributeLink"
                                    << "Attribute Connection"
                                    << "to Attribute Connection";
    QTest::newRow("attribute port") << 2048 << "Port"
                                    << "Object"
                                    << "to Object";
    // The mask 0x43000 has three bits set and is named as a whole. Here, as for ports and
    // breakpoints, the type has a name of its own but the user name stays "Object".
    QTest::newRow("attribute mask") << 0x43000 << "Attribute"
                                    << "Object"
                                    << "to Object";
    // 0xc000 is 0x4000 + 0x8000. The two bits together have a type name, but the next row shows
    // that 0x8000 alone has none.
    QTest::newRow("feature types") << 0xc000 << "FeatureType"
                                   << "Object"
                                   << "to Object";
    QTest::newRow("bookmark feature type alone") << 0x8000 << "Object"
                                                 << "Object"
                                                 << "to Object";
    QTest::newRow("breakpoint") << 0x10000 << "Breakpoint"
                                << "Object"
                                << "to Object";
    // 32 + 64 combines a record node with a transformer. Unlike the two links above, this pair
    // matches neither name.
    QTest::newRow("unknown") << 0x20 + 0x40 << "Object"
                             << "Object"
                             << "to Object";
  }

  void identityProperties()
  {
    QFETCH(int, kind);
    m_delegate->record(42, kind);
    TestItem item(m_delegate.get(), 42);
    QCOMPARE(item.property("vex_id").toString(), QStringLiteral("42"));
    QTEST(item.property("vex_type").toString(), "typeName");
    QTEST(item.property("vex_usertypename").toString(), "userName");
    QTEST(item.property("vexTypeNameWithTo").toString(), "withTo");
    // The size comes from the test item's own 50 x 50 rectangle, since the record was given none.
    QCOMPARE(item.property("boundingSize").toSizeF(), QSizeF(50, 50));
  }

  void missingRecordLeavesItemBlank()
  {
    // No record exists for id 7, so each read through objectInfo() ends in a failed fetch and a
    // null record. The properties must then come back empty.
    TestItem item(m_delegate.get(), 7);
    item.setToolTip(QStringLiteral("kept"));
    item.setObjectName(QStringLiteral("old"));
    QVERIFY(item.property("vex_type").toString().isEmpty());
    QVERIFY(item.property("vex_usertypename").toString().isEmpty());
    QVERIFY(item.property("vexTypeNameWithTo").toString().isEmpty());
    QCOMPARE(item.objectPosition(), QPointF(0, 0));
    // After the update the name reads empty although "old" was set by hand, while the tool tip set
    // by hand is left alone.
    item.objectModified(DovObjProps::ModGeneral);
    QCOMPARE(item.property("objectName").toString(), QString());
    QCOMPARE(item.toolTip(), QStringLiteral("kept"));
  }

  void objectNameFromRecord_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<int>("portType");
    QTest::addColumn<QString>("expected");
    // A transformer is named by its title, then by its name, and last by its id, here 99. The next
    // two rows fill in the name and then both texts.
    QTest::newRow("transformer without texts") << 64 << ""
                                               << ""
                                               << "" << 0 << "99";
    QTest::newRow("transformer name") << 64 << ""
                                      << "Creator"
                                      << "" << 0 << "Creator";
    QTest::newRow("transformer title first") << 64 << "Made"
                                             << "Creator"
                                             << "" << 0 << "Made";
    // A record node has no fallback to the id: without texts its name stays empty.
    QTest::newRow("record node display") << 32 << ""
                                         << ""
                                         << "" << 0 << "";
    // For a bookmark the display text wins over the title.
    QTest::newRow("bookmark display") << 1 << "Title"
                                      << ""
                                      << "Shown" << 0 << "Shown";
    // An annotation's title may hold markup, and only its plain text becomes the name.
    QTest::newRow("annotation plain text") << 8 << "<b>Note</b>"
                                           << ""
                                           << "" << 0 << "Note";
    // The port type picks the prefix: 2 gives "_output_" and 1 gives "_input_". The last row has
    // 3, which is neither, so the title stands alone.
    QTest::newRow("output feature type") << 0x4000 << "Roads"
                                         << ""
                                         << "" << 2 << "_output_Roads";
    QTest::newRow("input feature type") << 0x8000 << "Roads"
                                        << ""
                                        << "" << 1 << "_input_Roads";
    QTest::newRow("neither feature type") << 0x4000 << "Roads"
                                          << ""
                                          << "" << 3 << "Roads";
  }

  void objectNameFromRecord()
  {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, displayText);
    QFETCH(int, portType);
    DovCanvasObjectInfo& info = m_delegate->record(99, kind);
    info.setTitle(title);
    info.setName(name);
    info.setDisplayText(displayText);
    info.setToolTip(QStringLiteral("tip"));
    // A port type of 0 leaves the key out of the record altogether, so those rows also cover a
    // record without it.
    if (portType)
      info.setProperty(DovObjProps::PropPortType, portType);
    TestItem item(m_delegate.get(), 99);
    item.objectModified(DovObjProps::ModGeneral);
    // Automation reads the name through the meta-object; the item keeps no
    // Qt object name of its own.
    QTEST(item.property("objectName").toString(), "expected");
    QCOMPARE(item.objectName(), QString());
    QCOMPARE(item.recordToolTip(), QStringLiteral("tip"));
  }

  // The record's tool tip shows when the pointer rests on the item, as the
  // record reads then; the item keeps no copy of it.
  void recordToolTipShownOnHover()
  {
    DovCanvasObjectInfo& info = m_delegate->record(98, DovObjProps::FeatureLink);
    info.setToolTip(QStringLiteral("first"));
    DovGraphicsScene scene(m_delegate.get(), nullptr);
    auto* item = new TestItem(m_delegate.get(), 98);
    scene.addItem(item);
    item->objectModified(DovObjProps::ModGeneral);
    QVERIFY(item->toolTip().isEmpty());
    QGraphicsView view(&scene);
    view.setSceneRect(-100, -100, 200, 200);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Sends the help event straight to the viewport, so the test needn't wait for the tool tip
    // delay. An empty result means that no tip is showing.
    auto hoverText = [&] {
      QToolTip::hideText();
      const QPoint at = view.mapFromScene(item->sceneBoundingRect().center());
      QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
      QCoreApplication::sendEvent(view.viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hoverText(), QStringLiteral("first"));
    QVERIFY(item->toolTip().isEmpty());
    m_delegate->record(98, DovObjProps::FeatureLink).setToolTip(QStringLiteral("second"));
    // The record was changed behind the item's back, and this call marks the item's copy as stale.
    // Without it the test item would go on showing "first".
    item->objectModified(DovObjProps::ModGeneral);
    QCOMPARE(hoverText(), QStringLiteral("second"));
    QToolTip::hideText();
  }

  void typeNumbers()
  {
    TestItem item(m_delegate.get(), 1);
    // The test item doesn't override type(), so this is the number of the base class. The
    // top-level item and the main component must each have a different one, since casts by type
    // number depend on that.
    QCOMPARE(item.type(), int(QGraphicsItem::UserType) + 1);
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(5));
    QCOMPARE(top->type(), int(QGraphicsItem::UserType) + 2);
    QVERIFY(top->mainComponent());
    QCOMPARE(top->mainComponent()->type(), int(QGraphicsItem::UserType) + 3);
    QCOMPARE(top->topLevelItem(), top.get());
    QCOMPARE(top->mainComponent()->topLevelItem(), top.get());
    // The test never registers the node itself, so finding it under id 5 shows that the item
    // registered with the delegate. Id 6 has no item and gives null.
    QCOMPARE(DovGraphicsItem::topLevelItemFor(m_delegate.get(), 5), top.get());
    QCOMPARE(DovGraphicsItem::topLevelItemFor(m_delegate.get(), 6), nullptr);
  }

  void boundingRectCache()
  {
    m_delegate->record(3, DovObjProps::Transformer);
    TestItem item(m_delegate.get(), 3);
    // The first call computes the rectangle and the second takes it from the cache, hence one
    // calculation.
    item.boundingRect();
    item.boundingRect();
    QCOMPARE(item.calculations, 1);
    item.objectModified(DovObjProps::ModGeneral); // texts only: geometry kept
    item.boundingRect();
    QCOMPARE(item.calculations, 1);
    for (int flag :
         {int(DovObjProps::ModMoved), int(DovObjProps::ModResized), int(DovObjProps::ModChildren)}) {
      // Each of the three geometry flags drops the cache, so the read that follows computes again:
      // 1 + 3 = 4.
      item.objectModified(flag);
      item.boundingRect();
    }
    QCOMPARE(item.calculations, 4);
    item.rect = QRectF(0, 0, 30, 20);
    // The new rectangle isn't noticed until resize() drops the cache, which brings the count to 5.
    item.resize();
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 30, 20));
    QCOMPARE(item.calculations, 5);
    // A rectangle without width is never cached.
    item.rect = QRectF(0, 0, 0, 20);
    item.resize();
    item.boundingRect();
    // Both reads of the zero-width rectangle compute it, so the count goes from 5 to 7.
    item.boundingRect();
    QCOMPARE(item.calculations, 7);
  }

  void shiftActsAsControl_data()
  {
    QTest::addColumn<bool>("selectable");
    QTest::newRow("selectable") << true;
    QTest::newRow("not selectable") << false;
  }

  void shiftActsAsControl()
  {
    QFETCH(bool, selectable);
    QGraphicsScene scene;
    auto* first = new TestItem(m_delegate.get(), 1);
    auto* second = new TestItem(m_delegate.get(), 2);
    // The second item covers x from 100 to 150, clear of the first, so the click at (125, 25) hits
    // its centre.
    second->setPos(100, 0);
    for (TestItem* item : {first, second}) {
      item->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
      scene.addItem(item);
    }
    QGraphicsView view(&scene);
    view.setSceneRect(0, 0, 200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Selecting the first item beforehand tells adding to a selection from replacing it. In the
    // row that isn't selectable this call has no effect, and both items are expected to stay
    // unselected.
    first->setSelected(true);

    const QPoint onSecond = view.mapFromScene(QPointF(125, 25));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, onSecond);
    // Only a selectable item turns Shift into Control. Qt's own handling of a Control click then
    // adds the second item and keeps the first selected.
    QCOMPARE(bool(second->pressModifiers & Qt::ControlModifier), selectable);
    QCOMPARE(first->isSelected(), selectable);
    QCOMPARE(second->isSelected(), selectable);
    if (selectable) {
      // A second Shift click toggles the item off again, as Control would, and leaves the first
      // one alone.
      QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, onSecond);
      QVERIFY(first->isSelected());
      QVERIFY(!second->isSelected());
    }
  }

  void componentHighlightStack_data()
  {
    // Operations are "push n", "pop", "diff n", "on n" and "off n". The expected text lists the
    // stack from bottom to top, and the name belongs to the top entry. With "on" and "off" the
    // value 0 is the hover highlight, but "diff 0" means no comparison.
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("name");
    QTest::newRow("selection over comparison") << QStringList{"diff 7", "on 1"} << "7,1"
                                               << "NormalSelect";
    // Switching the selection off takes away only its own entry, so the comparison 7 below it
    // shows again.
    QTest::newRow("comparison survives selection") << QStringList{"diff 7", "on 1", "off 1"} << "7"
                                                   << "DiffAddition";
    // The selection takes the place of the hover entry: 8, 0 becomes 8, 1 and not 8, 0, 1.
    QTest::newRow("comparison under hover then select") << QStringList{"diff 8", "on 0", "on 1"} << "8,1"
                                                        << "NormalSelect";
    // A new comparison replaces the old one where it lies on the stack, so 1, 8 becomes 1, 9.
    QTest::newRow("diff replaces first comparison") << QStringList{"push 1", "push 8", "diff 9"} << "1,9"
                                                    << "DiffModification";
    QTest::newRow("diff on empty") << QStringList{"diff 9"} << "9"
                                   << "DiffModification";
    QTest::newRow("pop empty") << QStringList{"pop"} << ""
                               << "Unknown";
    QTest::newRow("port connect") << QStringList{"push 3"} << "3"
                                  << "PortConnect";
    // A value past the named kinds is still kept on the stack. Only its name falls back to
    // "Unknown".
    QTest::newRow("beyond the table") << QStringList{"push 13"} << "13"
                                      << "Unknown";
    QTest::newRow("push pop") << QStringList{"push 4", "push 5", "pop"} << "4"
                              << "SmartDelete";
    // Switching off a hover that was never on must not pop the comparison that happens to be on
    // top.
    QTest::newRow("comparison stays after off") << QStringList{"diff 10", "off 0", "on 1"} << "10,1"
                                                << "NormalSelect";
    // An item never highlighted keeps no record of its stack: the first
    // change of any kind, or none, must read as on an empty stack.
    QTest::newRow("off on a fresh item") << QStringList{"off 1"} << ""
                                         << "Unknown";
    QTest::newRow("no comparison on a fresh item") << QStringList{"diff 0"} << ""
                                                   << "Unknown";
    // The comparison is removed from beneath the selection, leaving only 1, and switching the
    // selection off then empties the stack.
    QTest::newRow("comparison taken away under a selection")
        << QStringList{"diff 7", "on 1", "diff 0", "off 1"} << ""
        << "Unknown";
  }

  void componentHighlightStack()
  {
    QFETCH(QStringList, operations);
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(10));
    auto* component = dynamic_cast<DovComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(component);
    for (const QString& operation : operations) {
      const QStringList parts = operation.split(QLatin1Char(' '));
      // "pop" has no number. value(1) then gives an empty string, which converts to an unused 0
      // instead of reading past the end of the list.
      const int value = parts.value(1).toInt();
      if (parts[0] == "push")
        component->pushHighlight(value);
      else if (parts[0] == "pop")
        component->popHighlight();
      else if (parts[0] == "diff")
        component->setDiffHighlight(value);
      else
        component->setHighlight(parts[0] == "on", value);
    }
    QFETCH(QString, expected);
    QCOMPARE(component->highlightStack(), parseInts(expected));
    QTEST(component->property("highlightType").toString(), "name");
    // After the stack has emptied, the highlight item may exist and be hidden, or never have been
    // created. Both are accepted; with entries on the stack it must be there and visible.
    DovHighlightItem* highlight = highlightChild(component);
    if (expected.isEmpty())
      QVERIFY(!highlight || !highlight->isVisible());
    else
      QVERIFY(highlight && highlight->isVisible());
  }

  void componentHighlightColours()
  {
    DovGUITheme* theme = DovGUITheme::instance();
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(11));
    auto* component = dynamic_cast<DovComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(component);
    // Guards the test itself: if the theme used one colour for both, the checks of fill and
    // outline below would prove nothing.
    QVERIFY(theme->selectionColor(1) != theme->diffLinkHighlightColour(7));

    component->popHighlight();
    QVERIFY2(!highlightChild(component), "popping an empty stack creates nothing");

    component->setDiffHighlight(DovComponentGraphicsItem::DiffAddition);
    component->setHighlight(true, DovComponentGraphicsItem::NormalSelect);
    DovHighlightItem* highlight = highlightChild(component);
    QVERIFY(highlight);
    // The top entry gives the fill and the comparison below it gives the outline, so both states
    // can be seen at once.
    QCOMPARE(highlight->fillColor(), theme->selectionColor(1));
    QCOMPARE(highlight->outlineColor(), std::optional<QColor>(theme->diffLinkHighlightColour(7)));

    component->setHighlight(false, DovComponentGraphicsItem::NormalSelect);
    // With the selection gone the comparison is on top: its colour moves from the outline to the
    // fill, and the outline is unset. The same highlight item is recoloured, so the pointer from
    // above stays in use.
    QCOMPARE(highlight->fillColor(), theme->diffLinkHighlightColour(7));
    QVERIFY(!highlight->outlineColor());
    QVERIFY(highlight->isVisible());

    // An invalid fill stands for the theme's highlight colour.
    highlight->setColors(QColor());
    QCOMPARE(highlight->fillColor(), theme->highlightColor());
  }

  void componentHoverAndPress()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(13);
    // Called without a kind, record() returns the existing transformer record. The node was built
    // before this text was set, so the update below is needed to make it fetch again.
    m_delegate->record(13).setStatusText(QStringLiteral("Creator: ready"));
    scene.addItem(top);
    auto* component = dynamic_cast<DovComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(component);
    top->objectModified(DovObjProps::ModGeneral);

    // A node drawn through its theme picture shows hover through it: no band.
    sendHover(&scene, component, QEvent::GraphicsSceneHoverEnter);
    QVERIFY(component->isHovered());
    QCOMPARE(m_delegate->statusMessages.last(), QStringLiteral("Creator: ready"));
    QVERIFY(!highlightChild(component));
    QVERIFY(component->highlightStack().isEmpty());
    sendHover(&scene, component, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(!component->isHovered());
    // Leaving the item sends an empty status text, which clears the one shown on entering.
    QCOMPARE(m_delegate->statusMessages.last(), QString());

    // Without a picture the hover band appears in the hover colour and goes.
    m_delegate->record(13).setImageName(QString());
    // The picture name is read from the record, so the item has to be told of the change before
    // the next hover.
    top->objectModified(DovObjProps::ModGeneral);
    sendHover(&scene, component, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(component->highlightStack(), QList<int>({0}));
    DovHighlightItem* band = highlightChild(component);
    QVERIFY(band && band->isVisible());
    QCOMPARE(band->fillColor(), DovGUITheme::instance()->selectionColor(0));
    sendHover(&scene, component, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(component->highlightStack().isEmpty());
    // The band is hidden and not deleted, which is why the pointer taken above can still be used.
    QVERIFY(!band->isVisible());

    // A press shows the move cursor, but not on a locked canvas.
    const auto press = [&](QEvent::Type type) {
      QGraphicsSceneMouseEvent event(type);
      event.setButton(Qt::LeftButton);
      // A mouse event carries the button state that holds after it: left while pressed, none once
      // released.
      event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
      scene.sendEvent(component, &event);
    };
    press(QEvent::GraphicsSceneMousePress);
    QVERIFY(component->hasCursor());
    QCOMPARE(component->cursor().shape(), Qt::SizeAllCursor);
    press(QEvent::GraphicsSceneMouseRelease);
    QVERIFY(!component->hasCursor());
    // With editing off, the same press must leave the component without a cursor of its own.
    component->setEditable(false);
    press(QEvent::GraphicsSceneMousePress);
    QVERIFY(!component->hasCursor());
  }

  void componentReadsGuardMissingRecord()
  {
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(12));
    auto* component = dynamic_cast<DovComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(component);
    // Read while the record exists, so that the false and the empty title further down are known
    // to come from its loss.
    QCOMPARE(component->property("componentEnabled").toBool(), true);
    QCOMPARE(component->property("bannerTitle").toString(), QStringLiteral("Node 12"));

    QSignalSpy infoChanged(component, &DovGraphicsItem::infoChanged);
    m_delegate->removeRecord(12);
    // For an unknown id the delegate returns no ids at all, not even the object's own. The item
    // must not take this as a request to drop its components, or the main component would be lost.
    top->objectModified(DovObjProps::ModGeneral | DovObjProps::ModResized | DovObjProps::ModChildren);
    QCOMPARE(top->mainComponent(), component); // the component list is kept
    QCOMPARE(component->property("componentEnabled").toBool(), false);
    QCOMPARE(component->property("bannerTitle").toString(), QString());
    QVERIFY(!infoChanged.isEmpty());
    // The change is still announced, but with a null record, so whatever is connected to the
    // signal has to accept null.
    QCOMPARE(infoChanged.last().at(0).value<DovObjProps*>(), nullptr);
    QCOMPARE(top->property("vex_type").toString(), QString());

    // The record comes back: the next read fetches it again.
    m_delegate->record(12, DovObjProps::Transformer).setTitle(QStringLiteral("Back"));
    // Only the component is told here, which is enough for it to fetch the new record by itself.
    component->objectModified(DovObjProps::ModGeneral);
    QCOMPARE(component->property("bannerTitle").toString(), QStringLiteral("Back"));
  }

  void topLevelForMissingObject()
  {
    // Id 555 was never given a record, so there is nothing to build from. The item must come out
    // with no selectable or movable flag, no resize item and no drag target, and its reads must
    // give defaults.
    std::unique_ptr<DovTopLevelGraphicsItem> top(new DovTopLevelGraphicsItem(m_delegate.get(), 555));
    top->objectModified(DovObjProps::ModBuildAll);
    QVERIFY(!(top->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(top->flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(!top->resizeItem());
    QVERIFY(!top->dragTarget());
    QCOMPARE(top->property("vex_type").toString(), QString());
    QCOMPARE(top->objectPosition(), QPointF(0, 0));
  }

  void selectionOutlineGeometry()
  {
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(20));
    auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(node);
    top->pushHighlight(DovObjProps::NormalSelect);
    auto* outline = dynamic_cast<DovSelectionHighlightItem*>(top->highlightItem());
    QVERIFY(outline);
    QVERIFY(outline->isVisible());
    // The negative z value and the flag together keep the outline painted behind the node.
    QCOMPARE(outline->zValue(), -100.0);
    QVERIFY(outline->flags() & QGraphicsItem::ItemStacksBehindParent);
    QCOMPARE(outline->width(), 10.0);

    // The path is in the node's coordinates and the outline in those of the top-level item, so it
    // is mapped before the two are compared.
    const QRectF plain = top->mapRectFromItem(node, node->outlinePath().boundingRect());
    QCOMPARE(outline->shape().boundingRect(), plain);
    // The bounds exceed the shape by the full outline width of 10 on each side, which leaves room
    // for what is painted around it.
    QCOMPARE(outline->boundingRect(), plain.adjusted(-10, -10, 10, 10));

    // A comparison under the selection adds the frame and the buffer.
    top->popHighlight();
    // An empty stack hides the outline without deleting it, and the same pointer is used again
    // after the next push.
    QVERIFY(!outline->isVisible());
    top->pushHighlight(DovObjProps::DiffAddition);
    top->pushHighlight(DovObjProps::NormalSelect);
    QCOMPARE(outline->fillColor(), DovGUITheme::instance()->selectionOutlinedColor());
    QCOMPARE(outline->outlineColor(), std::optional<QColor>(DovGUITheme::instance()->diffOutlineColour(7)));
    const double buffer = DovGUITheme::instance()->selectionOutlineBuffer();
    // The filled shape grows on each side by the theme's buffer, but only while a comparison lies
    // under the selection. The first part of this test had none and matched the plain path.
    QCOMPARE(outline->shape().boundingRect(), plain.adjusted(-buffer, -buffer, buffer, buffer));
    QCOMPARE(top->property("highlightType").toString(), QStringLiteral("NormalSelect"));
    QCOMPARE(top->topHighlight(), std::optional<int>(1));
  }

  void selectionOutlinePaintsComparisonFrame()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(23);
    scene.addItem(top);
    top->pushHighlight(DovObjProps::DiffModification);
    top->pushHighlight(DovObjProps::NormalSelect);
    auto* outline = dynamic_cast<DovSelectionHighlightItem*>(top->highlightItem());
    QVERIFY(outline && outline->isVisible());
    const QColor frame = DovGUITheme::instance()->diffOutlineColour(DovObjProps::DiffModification);
    QVERIFY(frame.isValid());

    // The margin of 20 on each side keeps the frame inside the rendered picture.
    const QRectF area = outline->sceneBoundingRect().adjusted(-20, -20, 20, 20);
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target have the same size, so one scene unit is one pixel and a scene distance
    // can be used as a pixel offset below.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    // The 15-wide frame runs 2 above the filled outline's bounds.
    const QRectF fill = outline->mapRectToScene(outline->shape().boundingRect());
    // Takes a point in the middle of the top edge and 2 units above the fill, then subtracts the
    // area's corner to turn scene coordinates into image coordinates.
    const QPoint onFrame = (QPointF(fill.center().x(), fill.top() - 2) - area.topLeft()).toPoint();
    QColor painted = image.pixelColor(onFrame);
    QColor expected = frame;
    // An opaque frame must match exactly. A translucent one blends with what lies beneath it, so
    // all that can be asked is that the pixel is no longer white.
    if (expected.alpha() == 255)
      QCOMPARE(painted.rgb(), expected.rgb());
    else
      QVERIFY(painted != QColor(Qt::white));
    // Without a comparison underneath no frame is drawn there.
    top->popHighlight();
    // Two entries were pushed, so it takes two pops to remove the selection and then the
    // comparison. The same pixel is then checked with a selection alone.
    top->popHighlight();
    top->pushHighlight(DovObjProps::NormalSelect);
    image.fill(Qt::white);
    painter.begin(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    QCOMPARE(image.pixelColor(onFrame), QColor(Qt::white));
  }

  void componentBandGeometry()
  {
    std::unique_ptr<DovTopLevelGraphicsItem> top(makeNode(21));
    auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(node);
    // Asking with true gives a band although nothing has been highlighted yet. It starts hidden.
    DovHighlightItem* band = node->highlightItem(true);
    QVERIFY(band);
    QCOMPARE(band->width(), 18.0);
    QVERIFY(!band->isVisible());
    // Rebuilds the expected shape independently: a stroke 18 wide, 9 to each side of the node's
    // outline, with round joins. Another join style could give different bounds at the corners.
    QPainterPathStroker stroker;
    stroker.setWidth(18);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QRectF strokeBounds = stroker.createStroke(node->outlinePath()).boundingRect();
    QCOMPARE(band->shape().boundingRect(), strokeBounds);
    // As with the selection outline, the bounds add the full width on each side, here 18 around a
    // stroke that already extends beyond the path.
    QCOMPARE(band->boundingRect(), strokeBounds.adjusted(-18, -18, 18, 18));
  }

  void linkBandWidth()
  {
    TestItem notALink(m_delegate.get(), 30);
    DovLinkHighlightItem band(&notALink, 3);
    // The extra width is added to a base of 20: 3 gives 23, and 5 gives 25 below.
    QCOMPARE(band.width(), 23.0);
    band.setExtraWidth(5);
    QCOMPARE(band.width(), 25.0);
    // Only a connection has a line to follow.
    QVERIFY(band.shape().isEmpty());
    QVERIFY(band.boundingRect().isEmpty());
    // A parent item deletes its children, but the band is a local variable, so it is detached
    // before the two are destroyed.
    band.setParentItem(nullptr);
  }

  void topLevelSelectionHighlight()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(22);
    scene.addItem(top);
    top->setDiffHighlight(DovObjProps::DiffDeletion);
    top->setSelected(true);
    // Selecting the item pushes 1 above the comparison 8, and deselecting removes only that entry.
    QCOMPARE(top->highlightStack(), QList<int>({8, 1}));
    top->setSelected(false);
    QCOMPARE(top->highlightStack(), QList<int>({8}));
    top->popHighlight();
    // The first pop has already emptied the stack, so this one shows that popping an empty stack
    // does no harm.
    top->popHighlight();
    QCOMPARE(top->property("highlightType").toString(), QStringLiteral("Unknown"));
    QVERIFY(!top->topHighlight());
  }

  void stacking_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("raises");
    QTest::newRow("transformer") << int(DovObjProps::Transformer) << true;
    QTest::newRow("annotation") << int(DovObjProps::Annotation) << true;
    // A bookmark keeps its document z value under hover and selection, while the other two kinds
    // come to the front.
    QTest::newRow("bookmark") << int(DovObjProps::Bookmark) << false;
  }

  void stacking()
  {
    QFETCH(int, kind);
    QFETCH(bool, raises);
    // The z value has to be in the record before makeNode() builds the item from it.
    m_delegate->record(40, kind).setZValue(5);
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(40, kind);
    scene.addItem(top);
    QCOMPARE(top->zValue(), 5.0);
    // 1e32 is the z value of a raised item. For a bookmark the expected value simply stays at 5.
    const qreal front = raises ? 1e32 : 5.0;

    sendHover(&scene, top, QEvent::GraphicsSceneHoverEnter);
    QVERIFY(top->isHovered());
    QCOMPARE(top->zValue(), front);
    sendHover(&scene, top, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(top->zValue(), 5.0);

    top->setSelected(true);
    QCOMPARE(top->zValue(), front);
    // The pointer leaving must not lower an item that is still selected; hover and selection each
    // hold it up.
    sendHover(&scene, top, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(top->zValue(), front); // still selected
    top->setSelected(false);
    QCOMPARE(top->zValue(), 5.0);

    // Held raised by the scene controller: hover and selection leave it.
    top->setRaiseEnabled(true);
    top->setRaised(true);
    // Raising on request works for each kind, even for the bookmark that hover and selection leave
    // where it is.
    QCOMPARE(top->zValue(), 1e32);
    top->setRaiseEnabled(false);
    top->setSelected(true);
    top->setSelected(false);
    // While raising is disabled even a direct request to lower is ignored. The same call works
    // once raising is enabled again, and the item returns to 5.
    top->setRaised(false);
    QCOMPARE(top->zValue(), 1e32);
    top->setRaiseEnabled(true);
    top->setRaised(false);
    QCOMPARE(top->zValue(), 5.0);

    // A new document z order arrives with flag 0x8.
    m_delegate->record(40).setZValue(9);
    top->objectModified(DovObjProps::ModStructure);
    QCOMPARE(top->zValue(), 9.0);
  }

  void objectModifiedRouting()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(50);
    scene.addItem(top);
    auto* main = top->mainComponent();
    QSignalSpy infoChanged(main, &DovGraphicsItem::infoChanged);

    // Position: document y grows upwards.
    m_delegate->record(50).setPosition(QPointF(100, 50));
    top->objectModified(DovObjProps::ModMoved);
    QCOMPARE(top->pos(), QPointF(100, -50));
    // The move reaches the main component exactly once.
    QCOMPARE(infoChanged.count(), 1);

    // Texts reach the main component and name the items.
    m_delegate->record(50).setTitle(QStringLiteral("Renamed"));
    top->objectModified(DovObjProps::ModGeneral);
    QCOMPARE(main->property("objectName").toString(), QStringLiteral("Renamed"));
    QCOMPARE(top->property("objectName").toString(), QStringLiteral("Renamed"));
    QCOMPARE(main->property("bannerTitle").toString(), QStringLiteral("Renamed"));

    // A change that keeps the cached record fetches nothing.
    const int fetches = m_delegate->fetchCount;
    top->objectModified(DovObjProps::ModKeepItemCache | DovObjProps::ModStructure);
    // The keep flag makes the item answer from its cached record. The same change without the flag
    // must raise the fetch count.
    QCOMPARE(m_delegate->fetchCount, fetches);
    top->objectModified(DovObjProps::ModStructure);
    QVERIFY(m_delegate->fetchCount > fetches);

    // Components follow the related ids.
    m_delegate->record(51, DovObjProps::Attribute).setOwnerId(50);
    m_delegate->record(52, DovObjProps::Attribute).setOwnerId(50);
    m_delegate->setChildren(50, {51, 52});
    top->objectModified(DovObjProps::ModChildren);
    // The main component for id 50 comes first, followed by one for each child, 51 and 52.
    QCOMPARE(top->components().size(), 3);
    QCOMPARE(top->components().first(), main);
    DovComponentGraphicsItem* kept = top->components().at(2);
    m_delegate->setChildren(50, {52});
    top->objectModified(DovObjProps::ModChildren);
    QCOMPARE(top->components().size(), 2);
    // Component 52 moves from index 2 to index 1 but is the same object as before. Components
    // whose id is still listed are kept, not rebuilt.
    QCOMPARE(top->components().at(1), kept);

    // Visibility.
    m_delegate->record(50).setVisible(false);
    // A change of visibility reaches the item through the children flag.
    top->objectModified(DovObjProps::ModChildren);
    QVERIFY(!top->isVisible());
    m_delegate->record(50).setVisible(true);
    top->objectModified(DovObjProps::ModChildren);
    QVERIFY(top->isVisible());
    // The test sets no scene rectangle, so the scene works it out from its items, and the node
    // shown again must lie inside it. On failure the message prints both rectangles.
    QVERIFY2(scene.sceneRect().contains(top->sceneBoundingRect()),
             qPrintable(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                            .arg(scene.sceneRect().x())
                            .arg(scene.sceneRect().y())
                            .arg(scene.sceneRect().width())
                            .arg(scene.sceneRect().height())
                            .arg(top->sceneBoundingRect().x())
                            .arg(top->sceneBoundingRect().y())
                            .arg(top->sceneBoundingRect().width())
                            .arg(top->sceneBoundingRect().height())));
  }

  void toolBarRebuild()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(60);
    scene.addItem(top);
    // Selecting the node creates a tool bar and logs it, so the log is cleared before the rebuild
    // is tested.
    top->setSelected(true);
    m_delegate->calls.clear();
    // The rebuild flag may arrive wrapped in a second QVariant.
    m_delegate->record(60).setProperty(DovObjProps::PropRebuildToolbar, QVariant::fromValue(QVariant(true)));
    top->objectModified(DovObjProps::ModToolBar);
    // The old tool bar is removed before the new one is requested.
    QCOMPARE(m_delegate->calls, QStringList({"removeToolbar:60", "toolbar:60"}));

    m_delegate->calls.clear();
    m_delegate->record(60).setProperty(DovObjProps::PropRebuildToolbar, false);
    top->objectModified(DovObjProps::ModToolBar);
    // With the property set to false, the same flag must neither remove nor create a tool bar.
    QVERIFY(m_delegate->calls.isEmpty());
  }

  void selectionReportsAndToolbar()
  {
    QGraphicsScene scene;
    DovTopLevelGraphicsItem* top = makeNode(61);
    scene.addItem(top);
    m_delegate->calls.clear();
    top->setSelected(true);
    // The tool bar call comes before the selection report, both when selecting and when
    // deselecting, and the comparison of whole lists holds the items to that order.
    QCOMPARE(m_delegate->calls, QStringList({"toolbar:61", "select:61:1"}));
    m_delegate->calls.clear();
    top->setSelected(false);
    QCOMPARE(m_delegate->calls, QStringList({"removeToolbar:61", "select:61:0"}));
  }

  void dragReportsOneBracketedMove_data()
  {
    QTest::addColumn<bool>("locked");
    QTest::newRow("unlocked") << false;
    QTest::newRow("locked") << true;
  }

  void dragReportsOneBracketedMove()
  {
    QFETCH(bool, locked);
    DovGraphicsScene scene(m_delegate.get(), nullptr);
    DovTopLevelGraphicsItem* top = makeNode(70);
    scene.addItem(top);
    top->setMovable(!locked);
    QCOMPARE(bool(top->flags() & QGraphicsItem::ItemIsMovable), !locked);
    QGraphicsView view(&scene);
    view.setSceneRect(-500, -500, 1000, 1000);
    view.resize(600, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Building and showing the node may already have logged something. Clearing here leaves only
    // what the drag itself reports.
    m_delegate->updates.clear();
    m_delegate->calls.clear();
    const QPointF grab = top->sceneBoundingRect().center();
    const QPoint start = view.mapFromScene(grab);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // Offsets are in pixels, and the view isn't scaled, so they equal scene units: ending at (40,
    // 30) moves the node by 40 and 30.
    QTest::mouseMove(view.viewport(), start + QPoint(20, 10));
    QTest::mouseMove(view.viewport(), start + QPoint(40, 30));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 30));

    QList<FakeItemDelegate::Update> moves;
    for (const FakeItemDelegate::Update& update : std::as_const(m_delegate->updates)) {
      // Other kinds of update may arrive during the gesture and are left out. Only the moves are
      // compared.
      if (update.modification == DovObjProps::ModMoved)
        moves << update;
    }
    // A locked node must stay at its origin and report no move at all.
    if (locked) {
      QCOMPARE(top->pos(), QPointF(0, 0));
      QVERIFY(moves.isEmpty());
      return;
    }
    QCOMPARE(top->pos(), QPointF(40, 30));
    QVERIFY(!moves.isEmpty());
    QCOMPARE(moves.last().id, DovObjectID(70));
    // Document coordinates: y negated.
    QCOMPARE(moves.last().value.toPointF(), QPointF(40, -30));
    for (const FakeItemDelegate::Update& move : std::as_const(moves))
      QCOMPARE(move.depth, 1);
    // One bracket around the whole gesture.
    QCOMPARE(m_delegate->calls.count(QStringLiteral("start")), 1);
    QCOMPARE(m_delegate->calls.count(QStringLiteral("end")), 1);
    QCOMPARE(m_delegate->bracketDepth, 0);
  }

  void shiftLocksOneAxis()
  {
    DovGraphicsScene scene(m_delegate.get(), nullptr);
    DovTopLevelGraphicsItem* top = makeNode(71);
    scene.addItem(top);
    QGraphicsView view(&scene);
    view.setSceneRect(-500, -500, 1000, 1000);
    view.resize(600, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPoint start = view.mapFromScene(top->sceneBoundingRect().center());
    // Moves carry the held modifiers, as they do from a real pointer.
    const auto moveWith = [&](Qt::KeyboardModifiers modifiers, QPoint offset) {
      // The modifiers are passed along explicitly, because the key press sent to the view alone
      // would not put Shift into the move events.
      QTest::mouseEvent(QTest::MouseMove, view.viewport(), Qt::NoButton, modifiers, start + offset);
    };
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::keyPress(&view, Qt::Key_Shift, Qt::ShiftModifier);
    // The first move under Shift goes 30 across and 5 down, so the horizontal axis is the one that
    // stays free.
    moveWith(Qt::ShiftModifier, QPoint(30, 5));
    QVERIFY(top->moveArrows());
    // The pointer is now 40 below the start, but y must stay at 0 while x follows to 60.
    moveWith(Qt::ShiftModifier, QPoint(60, 40));
    QCOMPARE(top->pos().y(), 0.0);
    QCOMPARE(top->pos().x(), 60.0);
    QTest::keyRelease(&view, Qt::Key_Shift, Qt::NoModifier);
    moveWith(Qt::NoModifier, QPoint(70, 40));
    QVERIFY(!top->moveArrows());
    // Without Shift the item takes the full offset from the start of the drag. The 40 that was
    // held back in y appears at once.
    QCOMPARE(top->pos(), QPointF(70, 40));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(70, 40));
  }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here as well.
QTEST_MAIN(TestCanvasItemBase)
#include "tst_canvasitembase.moc"
