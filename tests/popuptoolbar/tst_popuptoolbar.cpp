// The pop-up tool bar: its separators, the more entry with its second tool
// bar, the shortcut lookup (a hidden or disabled entry never fires), the
// entries by object kind on a real canvas driven with the mouse, none on a
// locked canvas, and the automatic connection entries.

#include "autoinsertoperation.h"
#include "canvasnotifierdelegate.h"
#include "customtransformercreatefromselectionoperation.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdisconnectpopupaction.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicpopmoreaction.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovreconnectpopupaction.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"
#include "objectdeleteoperation.h"
#include "sampleprogram.h"
#include "transformerinsertoperation.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexabstracttriggeredaction.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QActionGroup>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <memory>

namespace {

// An entry that counts its triggers and its refreshes.
class CountingAction : public QVEXAbstractTriggeredAction
{
public:
  CountingAction(const QString& id, QObject* parent) : QVEXAbstractTriggeredAction(id, id, parent) {}
  void onTriggered() override { ++triggers; }
  void updateState() override { ++refreshes; }
  int triggers = 0;
  int refreshes = 0;
};

// A reader feeding a Renamer A feeding a Renamer B feeding a writer, on a
// real canvas.
struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  std::unique_ptr<DovCanvas> canvas;
  DovObjectID reader = 0, a = 0, b = 0, writer = 0, aToB = 0;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    reader = builder.reader("CSV", "roads", {{"name", "string"}}, {}, {0, 0});
    a = builder.transformer("Renamer", "A", {500, 0});
    b = builder.transformer("Renamer", "B", {1100, 0});
    writer = builder.writer("CSV", "out", {{"name", "string"}}, {}, {1700, 0});
    builder.link(reader, "out:roads", a, "in:Input");
    aToB = builder.link(a, "out:Output", b, "in:Input");
    builder.link(b, "out:Output", writer, "in:out");
  }
  ~Workspace() { canvas.reset(); }

  DovSuperDoc* superDoc() const { return builder.superDoc(); }
  DovMainDoc* doc() const { return superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return superDoc()->operationStack; }
  QString lastText() const
  {
    return stack()->count() ? stack()->text(stack()->currentIndex() - 1) : QString();
  }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 900);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(controller());
    QTest::qWait(80);
  }
  // A click on the middle of the object's item, as a user selects it.
  void click(DovObjectID id)
  {
    DovGraphicsItem* item = controller()->itemForObject(id);
    QVERIFY(item);
    QGraphicsItem* top = item->topLevelItem() ? static_cast<QGraphicsItem*>(item->topLevelItem()) : item;
    canvas->view()->centerOn(top);
    const QPoint at = canvas->view()->mapFromScene(top->sceneBoundingRect().center());
    QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
  }
  DovGraphicsToolbarProxy* toolBar(DovObjectID id) const
  {
    return dynamic_cast<DovGraphicsToolbarProxy*>(controller()->popupToolBarForObject(id));
  }
};

QStringList visibleIds(const QList<QAction*>& actions)
{
  QStringList ids;
  for (QAction* action : actions)
    if (action->isVisible())
      ids << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return ids;
}

QAction* actionNamed(const QList<QAction*>& actions, const QString& id)
{
  for (QAction* action : actions)
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// A tool bar in a scene, filled from a pattern: a letter is an entry named
// by it, "|" a separator, a lower-case letter an entry that starts hidden.
struct Bar
{
  QGraphicsScene scene;
  DovGraphicsToolbarProxy* proxy = new DovGraphicsToolbarProxy;
  QList<CountingAction*> entries;

  explicit Bar(const QString& pattern = QString())
  {
    for (const QChar c : pattern) {
      if (c == QLatin1Char('|')) {
        proxy->addSeparator();
        continue;
      }
      auto* entry = new CountingAction(c.toUpper(), proxy);
      entry->setVisible(c.isUpper());
      entries << entry;
      proxy->addAction(entry);
    }
    scene.addItem(proxy);
  }
  CountingAction* entry(QChar name) const
  {
    return static_cast<CountingAction*>(actionNamed(proxy->actions(), QString(name)));
  }
  void press(const QKeySequence& key)
  {
    QKeyEvent event(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
    scene.sendEvent(proxy, &event);
  }
};

} // namespace

class TestPopupToolbar : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setCreateSummaryAnnotations(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void separators_data();
  void separators();
  void nothingVisibleHidesToolBar();
  void targetGoneLeavesTheBarStanding();
  void moreEntry();
  void shortcuts();
  void entriesByKindOnCanvas();
  void bookmarkAndAnnotationEntries();
  void reusedBarShowsTheStateOfNow();
  void barGoesWithItsObject();
  void lockedCanvasShowsNone();
  void customTransformerProperties();
  void automaticConnectionEntries();
  void throughMainWindow();
  void checkedEntriesFollowEachClick_data();
  void checkedEntriesFollowEachClick();
};

void TestPopupToolbar::separators_data()
{
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("doubled and trailing") << "A||B|" << QStringList{"A", "|", "B"};
  QTest::newRow("leading") << "|A|B" << QStringList{"A", "|", "B"};
  QTest::newRow("hidden between two") << "A|b|C" << QStringList{"A", "|", "C"};
  QTest::newRow("hidden first") << "a|B" << QStringList{"B"};
  QTest::newRow("hidden last") << "A|b" << QStringList{"A"};
  QTest::newRow("only separators") << "||" << QStringList{};
}

// No separator at either end and never two in a row, whatever is hidden.
void TestPopupToolbar::separators()
{
  QFETCH(QString, pattern);
  QFETCH(QStringList, shown);
  Bar bar(pattern);
  bar.proxy->show();
  QCOMPARE(bar.proxy->isVisible(), !shown.isEmpty());
  if (!shown.isEmpty())
    QCOMPARE(visibleIds(bar.proxy->actions()), shown);
}

// Hiding the last visible entry hides the tool bar; showing one brings it
// back with its separators tidied again.
void TestPopupToolbar::nothingVisibleHidesToolBar()
{
  Bar bar("A|B");
  bar.proxy->show();
  QVERIFY(bar.proxy->isVisible());
  bar.entry('A')->setVisible(false);
  QCOMPARE(visibleIds(bar.proxy->actions()), QStringList{"B"});
  bar.entry('B')->setVisible(false);
  QVERIFY(!bar.proxy->isVisible());
  bar.entry('A')->setVisible(true);
  QVERIFY(bar.proxy->isVisible());
  QCOMPARE(visibleIds(bar.proxy->actions()), QStringList{"A"});
  // Every show refreshes the updatable entries.
  const int refreshes = bar.entry('A')->refreshes;
  bar.proxy->hide();
  bar.proxy->show();
  QCOMPARE(bar.entry('A')->refreshes, refreshes + 1);
}

// The object's item goes while its tool bar stays (an undo, a close): the
// bar shown again afterwards places itself without its target.
void TestPopupToolbar::targetGoneLeavesTheBarStanding()
{
  QGraphicsScene scene;
  auto* target = new QGraphicsTextItem(QStringLiteral("node"));
  scene.addItem(target);
  target->setPos(200, 100);
  auto* proxy = new DovGraphicsToolbarProxy(target, QPointF(0, 0), nullptr);
  auto* entry = new CountingAction(QStringLiteral("A"), proxy);
  proxy->addAction(entry);
  scene.addItem(proxy);
  proxy->show();
  QCOMPARE(proxy->target(), static_cast<QGraphicsItem*>(target));
  QCOMPARE(proxy->pos().x(), 200.0);
  delete target;
  QCOMPARE(proxy->target(), nullptr);
  entry->setVisible(false);
  QVERIFY(!proxy->isVisible());
  entry->setVisible(true);
  QVERIFY(proxy->isVisible());
  QCOMPARE(proxy->pos().x(), 200.0);
}

// Each trigger opens or closes the second tool bar, which sits just above
// the first; the same one comes back, its entries refreshed. Two more
// entries share one exclusive group.
void TestPopupToolbar::moreEntry()
{
  Bar bar("A");
  auto* more = new DovGraphicPopMoreAction(qvexres::Icon::kFontSelect, QStringLiteral("More"));
  auto* inner = new CountingAction(QStringLiteral("Inner"), nullptr);
  more->addAction(inner);
  more->addSeparator();
  auto* second = new DovGraphicPopMoreAction(qvexres::Icon::kFontSelect, QStringLiteral("Second"));
  bar.proxy->addAction(more);
  bar.proxy->addAction(second);
  QCOMPARE(inner->parent(), more);
  QCOMPARE(more->parent(), bar.proxy->toolBar());
  QCOMPARE(more->actionGroup(), second->actionGroup());
  QVERIFY(more->actionGroup()->isExclusive());
  bar.proxy->show();

  QVERIFY(!more->subToolbar());
  more->trigger();
  DovGraphicsToolbarProxy* row = more->subToolbar();
  QVERIFY(row);
  QVERIFY(row->isVisible());
  QVERIFY(more->isChecked());
  QCOMPARE(row->parentItem(), bar.proxy);
  QCOMPARE(row->pos().y(), -row->size().height());
  QCOMPARE(visibleIds(row->actions()), QStringList{"Inner"});
  const int refreshes = inner->refreshes;
  QVERIFY(refreshes >= 1);

  more->trigger();
  QVERIFY(!row->isVisible());
  QVERIFY(!more->isChecked());
  more->trigger();
  QCOMPARE(more->subToolbar(), row);
  QVERIFY(row->isVisible());
  QVERIFY(inner->refreshes > refreshes);
}

// The shortcut of an entry inside a closed more entry acts; a hidden or
// disabled entry, or one in a hidden more entry, does not.
void TestPopupToolbar::shortcuts()
{
  Bar bar("A|b");
  CountingAction* shown = bar.entry('A');
  CountingAction* hidden = bar.entry('B');
  shown->setShortcut(QKeySequence(Qt::Key_F5));
  hidden->setShortcut(QKeySequence(Qt::Key_F6));
  auto* more = new DovGraphicPopMoreAction(qvexres::Icon::kFontSelect, QStringLiteral("More"));
  auto* inner = new CountingAction(QStringLiteral("Inner"), nullptr);
  inner->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  more->addAction(inner);
  bar.proxy->addAction(more);
  bar.proxy->show();

  bar.press(QKeySequence(Qt::Key_F5));
  QCOMPARE(shown->triggers, 1);
  bar.press(QKeySequence(Qt::Key_F6));
  QCOMPARE(hidden->triggers, 0);
  shown->setEnabled(false);
  bar.press(QKeySequence(Qt::Key_F5));
  QCOMPARE(shown->triggers, 1);

  QVERIFY(!more->isOpen());
  bar.press(QKeySequence(Qt::CTRL | Qt::Key_I));
  QCOMPARE(inner->triggers, 1);
  more->setVisible(false);
  bar.press(QKeySequence(Qt::CTRL | Qt::Key_I));
  QCOMPARE(inner->triggers, 1);
}

// Selecting one object by a click shows its tool bar with the entries of
// its kind; the entries act on the object.
void TestPopupToolbar::entriesByKindOnCanvas()
{
  Workspace w;
  w.show();
  w.click(w.a);
  DovGraphicsToolbarProxy* bar = w.toolBar(w.a);
  QVERIFY(bar);
  QTRY_VERIFY(bar->isVisible());
  QCOMPARE(bar->scene(), w.canvas->view()->scene());
  const QStringList ids = visibleIds(bar->actions());
  QCOMPARE(ids.mid(0, 3), (QStringList{"EditProperties", "|", "enDis"}));
  QVERIFY2(ids.size() > 4 && ids.at(3) == QLatin1String("|"), qPrintable(ids.join(',')));
  // The properties entry answers to no shortcut inside the tool bar.
  QVERIFY(actionNamed(bar->actions(), "EditProperties")->shortcut().isEmpty());
  // Above the transformer, at the theme's natural size.
  const QRectF node = w.controller()->itemForObject(w.a)->topLevelItem()->sceneBoundingRect();
  QVERIFY(bar->sceneBoundingRect().bottom() <= node.top() + 1);
  if (const QString shot = qEnvironmentVariable("POPUPTOOLBAR_SCREENSHOT"); !shot.isEmpty())
    w.canvas->grab().save(shot);

  // The enable entry disables the transformer as one history entry, and
  // shows it checked (disabled) afterwards.
  QAction* enable = actionNamed(bar->actions(), "enDis");
  QVERIFY(!enable->isChecked());
  const int entries = w.stack()->count();
  QTest::mouseClick(bar->toolBar()->widgetForAction(enable), Qt::LeftButton);
  QCOMPARE(w.stack()->count(), entries + 1);
  QVERIFY(!w.doc()->nodeWithID(w.a)->isEnabled());
  QTRY_VERIFY(enable->isChecked());

  // A connection gets the properties entry alone (shown when the entry
  // applies to connections); the transformer's tool bar hides when it is
  // deselected, and its next selection shows it again, its entries as the
  // transformer is now.
  QPointer<DovGraphicsToolbarProxy> former(bar);
  w.canvas->selectObject(w.aToB);
  QTest::qWait(50);
  QVERIFY(!w.toolBar(w.a));
  QVERIFY(former && !former->isVisible());
  w.stack()->undoLast();
  QVERIFY(w.doc()->nodeWithID(w.a)->isEnabled());
  w.canvas->selectObject(w.a);
  QTRY_COMPARE(w.toolBar(w.a), former.data());
  QTRY_VERIFY(former->isVisible());
  QVERIFY(!enable->isChecked());
  w.canvas->selectObject(w.aToB);
  QTest::qWait(50);
  QVERIFY(!former->isVisible());
  DovGraphicsToolbarProxy::Builder builder{w.canvas.get()};
  std::unique_ptr<DovGraphicsToolbarProxy> link(
      DovGraphicsToolbarProxy::buildForSelection(builder, w.controller()->itemForObject(w.aToB)));
  QVERIFY(link);
  QCOMPARE(link->actions().size(), 1);
  QCOMPARE(link->actions().first()->objectName(), QStringLiteral("EditProperties"));

  // Two selected objects: no tool bar.
  w.canvas->selectObjects({w.a, w.b});
  QTest::qWait(50);
  QVERIFY(!w.toolBar(w.a) && !w.toolBar(w.b));
}

// A bookmark: properties, enable all, move contents along, then its runs;
// an annotation: word wrap and its properties.
void TestPopupToolbar::bookmarkAndAnnotationEntries()
{
  Workspace w;
  const DovObjectID bookmark = w.builder.bookmark({w.a}, false);
  const DovObjectID note = w.builder.annotation(w.b, QStringLiteral("Note"));
  w.show();
  DovGraphicsToolbarProxy::Builder builder{w.canvas.get()};
  auto allIds = [](DovGraphicsToolbarProxy* bar) {
    QStringList ids;
    for (QAction* action : bar->actions())
      ids << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return ids;
  };
  std::unique_ptr<DovGraphicsToolbarProxy> marks(
      DovGraphicsToolbarProxy::buildForSelection(builder, w.controller()->itemForObject(bookmark)));
  QVERIFY(marks);
  QCOMPARE(allIds(marks.get()).mid(0, 5),
           (QStringList{"EditProperties", "bookmarkEnDis", "|", "BookmarkSticky", "|"}));
  std::unique_ptr<DovGraphicsToolbarProxy> notes(
      DovGraphicsToolbarProxy::buildForSelection(builder, w.controller()->itemForObject(note)));
  QVERIFY(notes);
  QCOMPARE(allIds(notes.get()), (QStringList{"Word Wrap", "EditProperties"}));
}

// A bookmark's bar hidden at deselection comes back with its checks as the
// bookmark is now: "Move Contents With Bookmark" follows an undo made while
// the bar was hidden, and a click on it then does what it shows.
void TestPopupToolbar::reusedBarShowsTheStateOfNow()
{
  Workspace w;
  const DovObjectID bookmarkId = w.builder.bookmark({w.a}, false);
  w.stack()->reset();
  w.show();
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(w.doc()->nodeWithID(bookmarkId));
  QVERIFY(bookmark && !bookmark->sticky());
  auto deselect = [&] {
    const QPoint empty = w.canvas->view()->mapFromScene(QPointF(900, 900));
    QTest::mouseClick(w.canvas->view()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QTest::qWait(50);
  };
  w.canvas->selectObjects({bookmarkId});
  QTest::qWait(50);
  DovGraphicsToolbarProxy* bar = w.toolBar(bookmarkId);
  QVERIFY(bar);
  QAction* sticky = actionNamed(bar->actions(), QStringLiteral("BookmarkSticky"));
  QVERIFY(sticky && !sticky->isChecked());
  sticky->trigger();
  QVERIFY(bookmark->sticky());
  QCOMPARE(w.lastText(), QStringLiteral("Pick Up All Objects in Bookmark"));
  deselect();
  QVERIFY(!w.toolBar(bookmarkId));
  w.stack()->undoLast();
  QVERIFY(!bookmark->sticky());

  w.canvas->selectObjects({bookmarkId});
  QTest::qWait(50);
  QCOMPARE(w.toolBar(bookmarkId), bar);
  sticky = actionNamed(bar->actions(), QStringLiteral("BookmarkSticky"));
  QVERIFY(sticky);
  QVERIFY(!sticky->isChecked());
  const int entries = w.stack()->currentIndex();
  sticky->trigger();
  QVERIFY(bookmark->sticky());
  QCOMPARE(w.stack()->currentIndex(), entries + 1);
  QCOMPARE(w.lastText(), QStringLiteral("Pick Up All Objects in Bookmark"));
}

// A selected node's bar goes with the node: once it is deleted no bar is left
// showing in the scene, nor after the undo that brings the node back
// unselected.
void TestPopupToolbar::barGoesWithItsObject()
{
  Workspace w;
  w.stack()->reset();
  w.show();
  w.canvas->selectObjects({w.a});
  QTest::qWait(50);
  QVERIFY(w.toolBar(w.a) && w.toolBar(w.a)->isVisible());
  auto shownBars = [&w] {
    int n = 0;
    for (QGraphicsItem* item : w.canvas->scene()->items())
      if (auto* bar = dynamic_cast<DovGraphicsToolbarProxy*>(item); bar && bar->isVisible())
        ++n;
    return n;
  };
  QCOMPARE(shownBars(), 1);
  (new ObjectDeleteOperation(w.doc(), QList<DovObjectID>{w.a}, false, false))
      ->execute(QStringLiteral("Delete"));
  QTest::qWait(50);
  QVERIFY(!w.doc()->nodeWithID(w.a));
  QCOMPARE(shownBars(), 0);
  w.stack()->undoLast();
  QTest::qWait(50);
  QVERIFY(w.doc()->nodeWithID(w.a));
  DovGraphicsItem* back = w.controller()->itemForObject(w.a);
  QVERIFY(back && back->topLevelItem());
  QCOMPARE(shownBars(), back->topLevelItem()->isSelected() ? 1 : 0);
}

void TestPopupToolbar::lockedCanvasShowsNone()
{
  Workspace w;
  w.show();
  w.canvas->setLocked(true);
  w.click(w.a);
  QVERIFY(!w.toolBar(w.a));
  DovGraphicsToolbarProxy::Builder builder{w.canvas.get()};
  QVERIFY(!DovGraphicsToolbarProxy::buildForSelection(builder, w.controller()->itemForObject(w.a)));
  for (QGraphicsItem* item : w.canvas->view()->scene()->items())
    QVERIFY(!dynamic_cast<DovGraphicsToolbarProxy*>(item) || !item->isVisible());
}

// An instance of a custom transformer made in the workspace and its
// definition's input and output nodes offer the properties entry. The
// instance brings its definition's tab while the definition publishes
// nothing, and a double-click on it opens the form of the published
// parameters once it does; an output node's form renames its port. Each
// change is one history entry that undo takes back. A locked canvas shows
// no tool bar.
void TestPopupToolbar::customTransformerProperties()
{
  using platform::seams::DialogScript;
  Workspace w;
  auto* create =
      new CustomTransformerCreateFromSelectionOperation(w.doc(), false, {{"TITLE", "Inner"}}, {w.b});
  create->execute("Create Custom Transformer");
  const DovObjectID instanceId = create->transformerId();
  DovSubDoc* sub = w.superDoc()->subDocument("Inner");
  QVERIFY(sub);
  sub->setVisible(true);
  w.show();
  w.click(instanceId);
  DovGraphicsToolbarProxy* bar = w.toolBar(instanceId);
  QVERIFY(bar);
  QTRY_VERIFY(bar->isVisible());
  QCOMPARE(visibleIds(bar->actions()).value(0), QStringLiteral("EditProperties"));
  const int tabRequests = w.modelDelegate.calls("notifyActiveDocChanged").size();
  const int entries = w.stack()->count();
  QTest::mouseClick(bar->toolBar()->widgetForAction(actionNamed(bar->actions(), "EditProperties")),
                    Qt::LeftButton);
  QCOMPARE(w.modelDelegate.calls("notifyActiveDocChanged").size(), tabRequests + 1);
  QVERIFY(w.modelDelegate.calls("notifyActiveDocChanged").last().contains("Inner"));
  QCOMPARE(w.stack()->count(), entries);

  // Published: a double-click opens the form with the definition's value.
  sub->globalParameterMgr()->addGlobalParameter("SPEED", "GUI TEXT SPEED Speed:", "10", PublishedScope);
  // The instance never held the parameter: undo leaves it without it.
  auto* instance = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(instanceId));
  QVERIFY(!instance->includesParameter("SPEED"));
  const QString before = dovDumpWithoutHistory(*w.superDoc());
  DialogScript::push("query", QVariantMap{{"SPEED", "20"}});
  DovGraphicsItem* item = w.controller()->itemForObject(instanceId);
  const QPoint at = w.canvas->view()->mapFromScene(item->topLevelItem()->sceneBoundingRect().center());
  QTest::mouseDClick(w.canvas->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTRY_COMPARE(w.lastText(), QStringLiteral("Update Parameters for 'Inner'"));
  QCOMPARE(instance->parameterValue("SPEED", 0), QStringLiteral("20"));
  const QString after = dovDumpWithoutHistory(*w.superDoc());
  w.stack()->undoLast();
  COMPARE_DUMP(dovDumpWithoutHistory(*w.superDoc()), before);
  w.stack()->redoLast();
  COMPARE_DUMP(dovDumpWithoutHistory(*w.superDoc()), after);

  // The definition's output node on its own canvas.
  DovSubDocIONode* output = sub->subDocNodes(false, true).value(0);
  QVERIFY(output);
  const QString port = output->name();
  // Without a canvas while it was made, nothing laid the definition out.
  output->setPosition({700, 300});
  DovCanvas definition(sub);
  definition.resize(1200, 800);
  definition.show();
  QApplication::setActiveWindow(&definition);
  QVERIFY(QTest::qWaitForWindowExposed(&definition));
  VERIFY_LOADED(definition.sceneController());
  QTest::qWait(80);
  DovGraphicsItem* outputItem = definition.sceneController()->itemForObject(output->id());
  QVERIFY(outputItem && outputItem->topLevelItem());
  definition.view()->centerOn(outputItem->topLevelItem());
  const QPoint outputAt =
      definition.view()->mapFromScene(outputItem->topLevelItem()->sceneBoundingRect().center());
  QTest::mouseClick(definition.view()->viewport(), Qt::LeftButton, Qt::NoModifier, outputAt);
  QTest::qWait(50);
  if (const QString shot = qEnvironmentVariable("POPUPTOOLBAR_OUTPUT_SCREENSHOT"); !shot.isEmpty())
    definition.grab().save(shot);
  auto* outputBar = dynamic_cast<DovGraphicsToolbarProxy*>(
      definition.sceneController()->popupToolBarForObject(output->id()));
  QVERIFY(outputBar);
  QTRY_VERIFY(outputBar->isVisible());
  QAction* properties = actionNamed(outputBar->actions(), "EditProperties");
  QVERIFY(properties && properties->isVisible());
  DialogScript::push("query", QVariantMap{{"NAME", "Result"}});
  QTest::mouseClick(outputBar->toolBar()->widgetForAction(properties), Qt::LeftButton);
  QTRY_COMPARE(w.lastText(), QStringLiteral("Edit Custom Transformer Input/Output"));
  QCOMPARE(output->name(), QStringLiteral("Result"));
  w.stack()->undoLast();
  QCOMPARE(output->name(), port);

  // Locked: no tool bar for either.
  definition.setLocked(true);
  QTest::mouseClick(definition.view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(definition.view()->viewport(), Qt::LeftButton, Qt::NoModifier, outputAt);
  QVERIFY(!definition.sceneController()->popupToolBarForObject(output->id()));
  w.canvas->setLocked(true);
  w.click(w.a);
  w.click(instanceId);
  QVERIFY(!w.toolBar(instanceId));
}

// A transformer dropped on a connection: the space key on its tool bar takes
// the automatic connections back once; switching a port off that has no
// connection adds no history entry.
void TestPopupToolbar::automaticConnectionEntries()
{
  DovSettingsMgr::setOutputPortSelection(0);
  Workspace w;
  w.show();
  auto* op =
      new TransformerInsertOperation(w.doc(), "Tester", false, ITransformerMgr::NEWEST_VERSION, {w.aToB});
  op->setConnectMode(2);
  op->execute("Insert Tester");
  QTest::qWait(80);
  const DovObjectID tester = op->insertedNodeId();
  DovGraphicsToolbarProxy* bar = w.toolBar(tester);
  QVERIFY(bar);
  QTRY_VERIFY(bar->isVisible());
  // The transformer's own entries first, then the automatic ones.
  const QStringList ids = visibleIds(bar->actions());
  QCOMPARE(ids.first(), QStringLiteral("EditProperties"));
  QVERIFY2(ids.contains("disconnect") && ids.contains("Change output port connection"),
           qPrintable(ids.join(',')));
  auto* group =
      qobject_cast<DovGraphicPopMoreAction*>(actionNamed(bar->actions(), "Change output port connection"));
  QVERIFY(group);

  // A port without a connection to the replaced connection's ends: off is
  // no edit.
  auto* spare = qobject_cast<DovReconnectPopupAction*>(group->rowActions().value(1));
  QVERIFY(spare);
  spare->updateState();
  QVERIFY(!spare->isChecked());
  int entries = w.stack()->count();
  spare->onToggled(false);
  QCOMPARE(w.stack()->count(), entries);

  // Space while the tool bar has the focus: one reversal, the entry goes.
  auto* disconnect = qobject_cast<DovDisconnectPopupAction*>(actionNamed(bar->actions(), "disconnect"));
  QVERIFY(disconnect);
  entries = w.stack()->count();
  bar->setFocus();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  w.canvas->view()->scene()->sendEvent(bar, &space);
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.lastText(), QStringLiteral("Undo Automatic Connection(s)"));
  QVERIFY(!disconnect->isVisible());
  QVERIFY(w.doc()->linkWithID(w.aToB));
  // Hidden now: the key does nothing more.
  w.canvas->view()->scene()->sendEvent(bar, &space);
  QCOMPARE(w.stack()->count(), entries + 1);
}

// The sample workspace in the program: a click on a transformer shows its
// tool bar above it; the Transformers menu starts with Add Transformer.
void TestPopupToolbar::throughMainWindow()
{
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  DovApp app;
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  DovApp::activeDocumentController()->openFile(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw",
                                               -1);
  DovMainWindow* window = DovApp::mainWindow();
  window->resize(1600, 1000);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  DovCanvas* canvas = window->currentCanvas();
  QVERIFY(canvas);
  VERIFY_LOADED(canvas->sceneController());
  DovTransformerNode* clipper = nullptr;
  for (DovTransformerNode* node : canvas->document()->transformerNodes())
    if (node->transformerTypeName() == QLatin1String("Clipper"))
      clipper = node;
  QVERIFY(clipper);

  DovGraphicsItem* item = canvas->sceneController()->itemForObject(clipper->id());
  QVERIFY(item && item->topLevelItem());
  canvas->view()->centerOn(item->topLevelItem());
  const QPoint at = canvas->view()->mapFromScene(item->topLevelItem()->sceneBoundingRect().center());
  QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  auto* bar =
      dynamic_cast<DovGraphicsToolbarProxy*>(canvas->sceneController()->popupToolBarForObject(clipper->id()));
  QVERIFY(bar);
  QTRY_VERIFY(bar->isVisible());
  const QStringList ids = visibleIds(bar->actions());
  QVERIFY2(ids.contains("EditProperties") && ids.contains("enDis"), qPrintable(ids.join(',')));
  if (const QString shot = qEnvironmentVariable("POPUPTOOLBAR_WINDOW_SCREENSHOT"); !shot.isEmpty()) {
    QTest::qWait(200);
    window->grab().save(shot);
  }

  QAction* add = window->transformersMenu()->actions().value(0);
  QVERIFY(add);
  QCOMPARE(add->objectName(), QStringLiteral("TransformersAddTransformer"));
  QCOMPARE(add->text(), QStringLiteral("Add &Transformer..."));
  QCOMPARE(add->shortcut(), QKeySequence(QStringLiteral("/")));
  canvas->setLocked(true);
  if (auto* updatable = static_cast<IVEXUpdatableAction*>(add->qt_metacast("IVEXUpdatableAction")))
    updatable->updateState();
  QVERIFY(!add->isEnabled());
  canvas->setLocked(false);
}

// The checkable entries of a bar that stays up, clicked twice on the
// sample as a user clicks them: each click is one history entry that does
// what the check showed, and the check shows the object as it is now (a
// stale check made every second click record a step that changed nothing).
void TestPopupToolbar::checkedEntriesFollowEachClick_data()
{
  QTest::addColumn<QString>("object");
  QTest::addColumn<QString>("entry");
  QTest::newRow("move contents with bookmark") << "Sources"
                                               << "BookmarkSticky";
  QTest::newRow("enable all objects in bookmark") << "Sources"
                                                  << "bookmarkEnDis";
  QTest::newRow("enable transformer") << "Clipper"
                                      << "enDis";
}

void TestPopupToolbar::checkedEntriesFollowEachClick()
{
  QFETCH(QString, object);
  QFETCH(QString, entry);
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  QTemporaryDir folder;
  DovApp app;
  openSampleCopy(app, folder, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  DovNode* node = nullptr;
  for (DovNode* candidate : mainDoc()->allNodes())
    if (candidate->name() == object)
      node = candidate;
  QVERIFY(node);
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
  // What the entry's check stands for, read from the workspace.
  auto state = [&] {
    if (entry == QLatin1String("BookmarkSticky"))
      return bookmark->sticky();
    if (entry == QLatin1String("bookmarkEnDis"))
      return !bookmark->containsEnabledObject(false);
    return !node->isEnabled();
  };
  DovCanvas* view = canvas();
  DovTopLevelGraphicsItem* top = view->sceneController()->itemForObject(node->id())->topLevelItem();
  QVERIFY(top);
  view->view()->centerOn(top);
  // A bookmark is selected by its header, a transformer anywhere on it.
  const QPointF spot =
      bookmark ? top->sceneBoundingRect().topLeft() + QPointF(60, 15) : top->sceneBoundingRect().center();
  QTest::mouseClick(view->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->view()->mapFromScene(spot));
  auto* bar =
      dynamic_cast<DovGraphicsToolbarProxy*>(view->sceneController()->popupToolBarForObject(node->id()));
  QVERIFY(bar);
  QTRY_VERIFY(bar->isVisible());
  QAction* action = actionNamed(bar->actions(), entry);
  QVERIFY(action && action->isCheckable() && action->isVisible());
  QCOMPARE(action->isChecked(), state());
  // Disabling the sources says that their readers go off with them.
  if (entry == QLatin1String("bookmarkEnDis"))
    for (int box = 0; box < 2; ++box)
      platform::seams::DialogScript::push("messagebox", int(QMessageBox::Ok));
  QStringList texts;
  for (int click = 1; click <= 2; ++click) {
    const bool before = state();
    const int entries = history()->currentIndex();
    QTest::mouseClick(bar->toolBar()->widgetForAction(action), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(state(), !before);
    QCOMPARE(action->isChecked(), state());
    QVERIFY(bar->isVisible());
    texts << history()->text(history()->currentIndex() - 1);
  }
  if (entry == QLatin1String("BookmarkSticky")) {
    QStringList both{QStringLiteral("Drop All Objects in Bookmark"),
                     QStringLiteral("Pick Up All Objects in Bookmark")};
    if (!bookmark->sticky())
      std::reverse(both.begin(), both.end());
    QCOMPARE(texts, both);
  }
}

QTEST_MAIN(TestPopupToolbar)
#include "tst_popuptoolbar.moc"
