// The Edit menu's Undo and Redo, the canvas object actions (enable and
// disable, bring to front, zoom, rename), fitting node sizes, the document
// tab menu and the insert actions, on the running program with a copy of
// the sample workspace. Every edit is one history entry with its own text;
// redo, undo, redo gives the same dump under the same ids.

#include "changezorderaction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "doveditredoaction.h"
#include "doveditselectallaction.h"
#include "doveditundoaction.h"
#include "dovenabledisableobjectoperation.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovinsertbookmarkaction.h"
#include "dovinsertinspectoraction.h"
#include "dovinserttransformeraction.h"
#include "dovinserttransformerinputaction.h"
#include "dovmainwindow.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtransformersenabledisableinspectorsaction.h"
#include "enabledisableaction.h"
#include "renameobjectaction.h"
#include "sampleprogram.h"
#include "zoomtoobjectaction.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexaction.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

using platform::seams::DialogScript;

namespace {

QString lastText() { return history()->text(history()->currentIndex() - 1); }

DovObject* named(const QString& name)
{
  for (DovObject* object : mainDoc()->getAllObjects())
    if (object->name() == name)
      return object;
  return nullptr;
}
DovObjectID idOf(const QString& name)
{
  DovObject* object = named(name);
  return object ? object->id() : 0;
}

QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

DovNodeComponentGraphicsItem* nodeItem(DovObjectID id)
{
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(id);
  DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
  return top ? qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent()) : nullptr;
}

} // namespace

class TestEditActions : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(named("Logger") && named("Clipper"));
  }

  // One gesture makes one entry with `text`; undo gives `before` back and
  // redo the state after the gesture, under the same ids.
  void checkOneEntry(const QStringList& before, int entries, const QString& text)
  {
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(lastText(), text);
    const QStringList after = dump();
    QVERIFY(after != before);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    history()->redoLast();
    COMPARE_DUMP(dump(), after);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setShowStartPage(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Undo and Redo follow the history, the start page and the canvas's lock;
  // an edit enables Undo at once, without the window's poll.
  void undoRedoEnabledStates_data()
  {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");
    QTest::newRow("no history yet") << "fresh" << false << false;
    QTest::newRow("after an edit") << "edited" << true << false;
    QTest::newRow("edit on a locked canvas") << "locked" << false << false;
    QTest::newRow("edit, start page shown") << "start page" << false << false;
    QTest::newRow("the only edit undone") << "undone" << false << true;
    QTest::newRow("undone, then redone") << "redone" << true << false;
  }
  void undoRedoEnabledStates()
  {
    QFETCH(QString, situation);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    auto* undoAction = new DovEditUndoAction(window);
    auto* redoAction = new DovEditRedoAction(window);
    QCOMPARE(undoAction->text(), QString("&Undo"));
    QCOMPARE(redoAction->text(), QString("&Redo"));
    QCOMPARE(undoAction->toolTip(),
             QString("Undo (%0)").arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::PortableText)));
    QVERIFY(!undoAction->isEnabled());

    if (situation != "fresh") {
      // Ctrl+E on the Logger: only the history's signal refreshes the actions.
      canvas()->selectObject(idOf("Logger"));
      QTest::keyClick(canvas(), Qt::Key_E, Qt::ControlModifier);
      QCOMPARE(lastText(), QString("Disable Objects"));
    }
    if (situation == "locked") {
      canvas()->setLocked(true);
      undoAction->updateState();
      // A key reaching the disabled action changes nothing.
      const int index = history()->currentIndex();
      undoAction->activate(QAction::Trigger);
      QCOMPARE(history()->currentIndex(), index);
    } else if (situation == "start page") {
      window->tabWidget()->showStartPage(true);
      QVERIFY(window->tabWidget()->isStartPageCurrent());
      undoAction->updateState();
      redoAction->updateState();
    } else if (situation == "undone") {
      undoAction->activate(QAction::Trigger);
      QVERIFY(named("Logger")->isEnabled());
    } else if (situation == "redone") {
      undoAction->activate(QAction::Trigger);
      redoAction->activate(QAction::Trigger);
      QVERIFY(!named("Logger")->isEnabled());
    }
    QCOMPARE(undoAction->isEnabled(), undo);
    QCOMPARE(redoAction->isEnabled(), redo);
  }

  // Select All selects every object of the canvas, also from the key.
  void selectAllSelectsEverything()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    // The Edit menu's own action when the window put one on the view; a
    // second one would make the key ambiguous.
    QAction* selectAll = nullptr;
    for (QAction* action : view->actions())
      if (action->objectName() == "EditSelectAll")
        selectAll = action;
    if (!selectAll) {
      selectAll = new DovEditSelectAllAction(view);
      view->addAction(selectAll);
    }
    // The window's poll.
    if (auto* polled = qobject_cast<QVEXAction*>(selectAll))
      polled->updateState();
    QVERIFY(selectAll->isEnabled());
    canvas()->setFocus();
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_A, Qt::ControlModifier);
    QSet<DovObjectID> selected;
    for (const DovObjProps* record : canvas()->selectedObjects())
      selected.insert(record->objectId());
    for (const char* name : {"Logger", "Clipper", "AttributeManager", "roads", "zones"})
      QVERIFY2(selected.contains(idOf(name)), name);
  }

  // Each gesture is one history entry with its own text; redo, undo, redo
  // gives the same workspace under the same ids.
  void gesturesMakeOneEntry_data()
  {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+E on enabled objects") << "ctrl+e"
                                               << "Disable Objects";
    QTest::newRow("context-menu Disable") << "disable menu"
                                          << "Disable Objects";
    QTest::newRow("Bring to Front") << "front"
                                    << "Bring Objects to Front";
    QTest::newRow("Send to Back") << "back"
                                  << "Send Objects to Back";
    QTest::newRow("insert a Logger") << "insert logger"
                                     << "Insert Logger";
    QTest::newRow("Insert Inspector") << "insert inspector"
                                      << "Insert Inspector";
    QTest::newRow("Ctrl+B around the selection") << "ctrl+b"
                                                 << "Insert Bookmark";
    QTest::newRow("Create Bookmark") << "create bookmark"
                                     << "Insert Bookmark";
    QTest::newRow("fit to text width") << "fit"
                                       << "Resize Object";
    QTest::newRow("disable Inspectors") << "inspectors"
                                        << "Disable Inspectors";
  }
  void gesturesMakeOneEntry()
  {
    QFETCH(QString, gesture);
    QFETCH(QString, text);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    const QList<DovObjectID> pair{idOf("Logger"), idOf("Clipper")};
    if (gesture == "inspectors") {
      // An Inspector to switch, inserted first.
      DovInsertInspectorAction(canvas(), QPointF(100, -400), nullptr).activate(QAction::Trigger);
      QCOMPARE(lastText(), QString("Insert Inspector"));
    }
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    if (gesture == "ctrl+e") {
      canvas()->selectObjects(pair);
      QTest::keyClick(canvas(), Qt::Key_E, Qt::ControlModifier);
      QVERIFY(!named("Logger")->isEnabled() && !named("Clipper")->isEnabled());
    } else if (gesture == "disable menu") {
      QMenu menu;
      auto* action = new EnableDisableAction(canvas(), pair, DovObjProps::NodeMask, false, &menu);
      QCOMPARE(action->text(), QString("D&isable"));
      QCOMPARE(action->shortcut(), QKeySequence("Ctrl+E"));
      action->activate(QAction::Trigger);
    } else if (gesture == "front" || gesture == "back") {
      QMenu menu;
      auto* action = new ChangeZOrderAction(gesture == "front", canvas(), pair, &menu);
      QCOMPARE(action->objectName(),
               gesture == "front" ? QString("EditSendToFront") : QString("EditSendToBack"));
      canvas()->selectObjects(pair);
      action->updateState();
      QVERIFY(action->isEnabled());
      action->activate(QAction::Trigger);
      // One value for all of them.
      QCOMPARE(mainDoc()->nodeWithID(pair.at(0))->zPosition(),
               mainDoc()->nodeWithID(pair.at(1))->zPosition());
    } else if (gesture == "insert logger") {
      // The gallery's way: built and triggered at once, no parent.
      DovInsertTransformerAction action("Logger", false, window->tabWidget(), ITransformerMgr::NEWEST_VERSION,
                                        QPointF(200, -500), nullptr);
      action.onTriggered();
    } else if (gesture == "insert inspector") {
      DovInsertInspectorAction(canvas(), QPointF(100, -400), nullptr).activate(QAction::Trigger);
    } else if (gesture == "ctrl+b") {
      canvas()->selectObjects(pair);
      canvas()->setFocus();
      QTest::keyClick(canvas(), Qt::Key_B, Qt::ControlModifier);
    } else if (gesture == "create bookmark") {
      QMenu menu;
      auto* action = new DovInsertBookmarkAction(canvas(), pair, &menu);
      QCOMPARE(action->text(), QString("Create &Bookmark"));
      action->onTriggered();
    } else if (gesture == "fit") {
      canvas()->resizeObjects(pair, false, 1);
    } else if (gesture == "inspectors") {
      DovTransformersEnableDisableInspectorsAction action(window);
      QVERIFY(action.isEnabled() && action.isChecked());
      action.activate(QAction::Trigger);
    }
    checkOneEntry(before, entries, text);
  }

  // Undo gives every object, and every dataset touched, its own former
  // state: an object that already had the wanted state keeps it.
  void enableDisableUndoRestoresOwnStates()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovObject* logger = named("Logger");
    DovObject* clipper = named("Clipper");
    (new DovEnableDisableObjectOperation(mainDoc(), logger->id(), false))->execute("Disable Objects", false);
    QVERIFY(!logger->isEnabled());

    const QStringList before = dump();
    const int entries = history()->currentIndex();
    // Disabling the writer's only feature type disables the writer too,
    // after the information message.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    const DovObjectID writerType = idOf("roads_clipped");
    (new DovEnableDisableObjectOperation(mainDoc(), {logger->id(), clipper->id(), writerType}, false))
        ->execute("Disable Objects", false);
    QVERIFY(!clipper->isEnabled());
    QVERIFY(!mainDoc()->datasetEnabled("PACKSTORE_1"));
    const QList<platform::seams::DialogRecord> records = DialogScript::records();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.last().title, QString("Disabling Writer"));
    QVERIFY(records.last().texts.value(0).startsWith("Writer \""));

    history()->undoLast();
    QVERIFY(!logger->isEnabled()); // it was disabled before
    QVERIFY(clipper->isEnabled());
    QVERIFY(mainDoc()->datasetEnabled("PACKSTORE_1"));
    COMPARE_DUMP(dump(), before);
    QCOMPARE(history()->currentIndex(), entries);
  }

  // The list form hides itself when nothing would change and says which
  // objects it acts on when some were left out.
  void enableDisableMenuTexts()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QMenu menu;
    const QList<DovObjectID> pair{idOf("Logger"), idOf("Clipper")};
    QVERIFY(!EnableDisableAction(canvas(), pair, DovObjProps::NodeMask, true, &menu).isVisible());
    // A connection beside the transformers, with a mask of nodes only.
    QList<DovObjectID> mixed = pair;
    for (DovObject* object : mainDoc()->getAllObjects())
      if (object->objectType() == DovObjProps::FeatureLink) {
        mixed << object->id();
        break;
      }
    QCOMPARE(mixed.size(), 3);
    EnableDisableAction mixedAction(canvas(), mixed, DovObjProps::NodeMask, false, &menu);
    QCOMPARE(mixedAction.text(), QString("Disable Objects"));
    QVERIFY(mixedAction.shortcut().isEmpty());
    EnableDisableAction bookmark(canvas(), pair, EnableDisableAction::kBookmarkContentsMask, false, &menu);
    QCOMPARE(bookmark.text(), QString("D&isable All Objects in Bookmark"));
    // A locked canvas: disabled.
    canvas()->setLocked(true);
    mixedAction.updateState();
    QVERIFY(!mixedAction.isEnabled());
  }

  // F2 through the rename entry: the typed name is one "Rename Transformer".
  void renameEntryRenamesOnce()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const DovObjectID logger = idOf("Logger");
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(logger);
    QVERIFY(item);
    canvas()->view()->centerOn(item);
    canvas()->selectObject(logger);
    QMenu menu;
    auto* rename = new RenameObjectAction(item->topLevelItem()->mainComponent(), &menu);
    QVERIFY(rename->isVisible());
    QCOMPARE(rename->text(), QString("&Rename"));
    QCOMPARE(rename->shortcut(), QKeySequence(Qt::Key_F2));
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    rename->activate(QAction::Trigger);
    QWidget* viewport = canvas()->view()->viewport();
    QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(viewport, "AuditLog");
    QTest::keyClick(viewport, Qt::Key_Return);
    QCOMPARE(mainDoc()->objectWithID(logger)->name(), QString("AuditLog"));
    checkOneEntry(before, entries, "Rename Transformer");

    // A locked canvas: the entry is disabled and does nothing.
    canvas()->setLocked(true);
    rename->updateState();
    QVERIFY(!rename->isEnabled());
  }

  void zoomEntryText()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const DovObjectID logger = idOf("Logger");
    QMenu menu;
    ZoomToObjectAction zoom(canvas(), canvas()->objectInfoFor(logger), &menu);
    QCOMPARE(zoom.text(), QString("&Zoom to Transformer"));
    zoom.activate(QAction::Trigger);
    QCOMPARE(canvas()->selectedObjects().size(), 1);
    QCOMPARE(canvas()->selectedObjects().first()->objectId(), logger);
  }

  // Fitting: text width, then all as wide as the widest; the automatic mode
  // goes to the minimum when the nodes already fit their text; a locked
  // canvas and a fixed size stay.
  void fitNodeSizes()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QList<DovObjectID> three{idOf("Logger"), idOf("AttributeManager"), idOf("Clipper")};
    for (DovObjectID id : three)
      QVERIFY(nodeItem(id));
    auto widths = [&] {
      QList<qreal> list;
      for (DovObjectID id : three)
        list << nodeItem(id)->componentSize().width();
      return list;
    };
    // Uneven sizes first.
    nodeItem(three.at(0))->setComponentSize(QSizeF(900, nodeItem(three.at(0))->componentSize().height()));

    const int entries = history()->currentIndex();
    canvas()->resizeObjects(three, false, 1);
    const QList<qreal> fitted = widths();
    QCOMPARE(fitted.at(0), fitted.at(1));
    QCOMPARE(fitted.at(1), fitted.at(2));
    // The widest text decides.
    qreal widest = 0;
    for (DovObjectID id : three)
      widest = qMax(widest, nodeItem(id)->preferredRect().width());
    QCOMPARE(fitted.at(0), widest);
    QVERIFY(fitted.at(0) < 900);
    QCOMPARE(history()->currentIndex(), entries + 1);

    // Automatic: already at text width, so to the minimum (the same for
    // all, never above the text width).
    canvas()->resizeObjects(three, false, 0);
    const QList<qreal> minimum = widths();
    QCOMPARE(minimum.at(0), minimum.at(2));
    QVERIFY(minimum.at(0) <= fitted.at(0));

    // Keeping the far edge: the right edge stays where it was.
    DovNodeComponentGraphicsItem* item = nodeItem(three.at(0));
    item->setComponentSize(QSizeF(500, item->componentSize().height()));
    const qreal right = item->topLevelItem()->pos().x() + item->componentSize().width();
    canvas()->resizeObjects({three.at(0)}, true, 1);
    QCOMPARE(item->topLevelItem()->pos().x() + item->componentSize().width(), right);

    // Locked: nothing changes, no entry.
    item->setComponentSize(QSizeF(450, item->componentSize().height()));
    canvas()->setLocked(true);
    const int lockedEntries = history()->currentIndex();
    canvas()->resizeObjects(three, false, 1);
    QCOMPARE(item->componentSize().width(), 450.0);
    QCOMPARE(history()->currentIndex(), lockedEntries);
  }

  // A right click on a tab: the entries in order; the start page has no
  // description and an unsaved-file rule applies to the folder entries.
  void tabContextMenu()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(!superDoc()->filePath.isEmpty());
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    view->showStartPage(false);
    QTabBar* bar = view->tabBar();
    auto menuAt = [&](int index, QList<bool>& enabled) {
      QStringList entries;
      QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          QCOMPARE(menu->objectName(), QString("VEX_DOCUMENT_TAB_CTX_MENU"));
          // Under a real display (xvfb-run, QT_QPA_PLATFORM=xcb) the open
          // menu can be kept for looking at.
          const QString shot = qEnvironmentVariable("VEX_EDITACTIONS_SCREENSHOT");
          if (!shot.isEmpty() && entries.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
          for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible()) {
              entries << action->text();
              enabled << action->isEnabled();
            }
          menu->close();
        }
      });
      view->showTabContextMenu(index >= 0 ? bar->tabRect(index).center() : QPoint(-100, -100));
      // Without a menu the reader runs now, while its lists still exist.
      QTest::qWait(100);
      return entries;
    };
    int canvasTab = -1;
    int customTab = -1;
    int startTab = -1;
    for (int i = 0; i < view->count(); ++i) {
      auto* tabCanvas = qobject_cast<DovCanvas*>(view->widget(i));
      if (!tabCanvas)
        startTab = i;
      else
        (tabCanvas->document() == superDoc()->primaryDocument() ? canvasTab : customTab) = i;
    }
    QVERIFY(canvasTab >= 0);

    QList<bool> enabled;
    const QStringList onCanvas = menuAt(canvasTab, enabled);
    QCOMPARE(onCanvas.mid(0, 4),
             QStringList({"&Close", "Close Other Tabs", "Edit Description...", "Open Containing Folder"}));
    QCOMPARE(enabled.value(2), true);
    QCOMPARE(enabled.value(3), true); // the copy was saved

    QVERIFY(!onCanvas.contains("Export As Custom &Transformer..."));

    // A custom transformer embedded in the workspace: its own export entry,
    // no folder of its own.
    if (customTab >= 0) {
      enabled.clear();
      const QStringList onCustom = menuAt(customTab, enabled);
      QCOMPARE(onCustom.value(3), QString("Open Containing Folder"));
      QCOMPARE(enabled.value(3), false);
      QVERIFY(onCustom.contains("Export As Custom &Transformer..."));
    }

    if (startTab >= 0) {
      enabled.clear();
      const QStringList onStart = menuAt(startTab, enabled);
      QCOMPARE(onStart.mid(0, 2), QStringList({"&Close", "Close Other Tabs"}));
      QCOMPARE(enabled.value(1), true);
      QCOMPARE(enabled.value(2), false); // no description
      QCOMPARE(enabled.value(3), false); // no folder
    }
    // Outside the tabs: no menu.
    QVERIFY(menuAt(-1, enabled).isEmpty());
  }

  // The input, output and loop entries only belong on a custom
  // transformer's canvas.
  void ioEntriesHiddenOnMainCanvas()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovInsertTransformerInputAction input(DovApp::mainWindow()->tabWidget(), QPointF(), nullptr);
    QVERIFY(!input.isVisible());
    QVERIFY(!input.isEnabled());
    const int entries = history()->currentIndex();
    input.onTriggered();
    QCOMPARE(history()->currentIndex(), entries);
  }
};

QTEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
