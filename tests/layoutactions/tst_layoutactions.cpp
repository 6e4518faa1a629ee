// Tidying the canvas from the running program: Edit > Align, Spread and
// Size on the sample's selection (one history entry each, the positions the
// commands promise, undo and redo on the dump), their enable rules, the
// Grid and Guides dialog driven with clicks and keys, damaged grid settings
// read as defaults, and the connection style cycled by its shortcut.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentcontaineritem.h"
#include "dovconstsettings.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovgridguidesdlg.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovobjmenucreator.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "qvexcolorbutton.h"
#include "sampleprogram.h"

#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGraphicsView>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <memory>

namespace {

ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }

DovNode* named(const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

// The node's box on the canvas (its component container), in the scene.
// The box drawn for the object, without the port stems around it.
QRectF box(DovObjectID id)
{
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(id);
  DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
  DovComponentContainerItem* container = top ? top->componentContainer() : nullptr;
  return container ? container->mapRectToScene(container->contentBounds()) : QRectF();
}

QAction* entry(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions()) {
    if (action->objectName() == id)
      return action;
    if (action->menu())
      if (QAction* inner = entry(action->menu(), id))
        return inner;
  }
  return nullptr;
}

// What the user's click does: the window's poll first, nothing while disabled.
bool click(const QString& id)
{
  QAction* action = entry(DovApp::mainWindow()->editMenu(), id);
  if (!action)
    action = entry(DovApp::mainWindow()->viewMenu(), id);
  if (!action)
    return false;
  QMetaObject::invokeMethod(action, "updateState");
  if (!action->isEnabled())
    return false;
  action->trigger();
  QCoreApplication::processEvents();
  return true;
}

// Clicks the check box in a checkable group box's title.
void clickGroupCheck(QGroupBox* group)
{
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.subControls = QStyle::SC_GroupBoxCheckBox;
  option.text = group->title();
  option.lineWidth = 1;
  option.features = QStyleOptionFrame::None;
  const QRect area =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
  QTest::mouseClick(group, Qt::LeftButton, {}, area.center());
}

const QStringList kGridKeys{"GridShow",   "GridEnable",       "GridColor",   "GridSizeH",
                            "GridSizeV",  "GridGravity",      "GuideShow",   "GuideEnable",
                            "GuideColor", "GuideSensitivity", "GuideGravity"};

} // namespace

class TestLayoutActions : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app) { openSampleCopy(app, m_dir, SampleWait::Settled); }

  // One entry with `text`; undo gives `before` back, redo the state after.
  void checkOneEntry(const QStringList& before, int entries, const QString& text)
  {
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(history()->text(entries), text);
    const QStringList after = dump();
    QVERIFY(after != before);
    history()->undoLast();
    QCOMPARE(dump(), before);
    history()->redoLast();
    QCOMPARE(dump(), after);
  }

  QList<DovObjectID> threeTransformers()
  {
    return {named("AttributeManager")->id(), named("Clipper")->id(), named("Logger")->id()};
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    for (const QString& key : kGridKeys)
      settings()->unsetValue(key, ui::core::kValue);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Edit > Align: the first selected object stays; the others take its
  // edge or centre line along one axis and keep the other. The boxes line
  // up whether or not their ports are connected (a connected port's stem
  // reaches out of the box).
  void align_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("edge"); // 0 left, 1 right, 2 top, 3 bottom, 4 x centre, 5 y centre
    QTest::newRow("left") << "ToolsAlignLeft"
                          << "Align Left" << 0;
    QTest::newRow("right") << "ToolsAlignRight"
                           << "Align Right" << 1;
    QTest::newRow("top") << "ToolsAlignTop"
                         << "Align Top" << 2;
    QTest::newRow("bottom") << "ToolsAlignBottom"
                            << "Align Bottom" << 3;
    QTest::newRow("middle") << "ToolsAlignCentersVertically"
                            << "Align Middle" << 4;
    QTest::newRow("center") << "ToolsAlignCentersHorizontally"
                            << "Align Centers" << 5;
  }
  void align()
  {
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(int, edge);
    DovApp app;
    openSample(app);
    canvas()->selectObjects(threeTransformers() << named("ZoneFilter_1")->id());
    const QList<const DovObjProps*> selected = canvas()->selectedObjects();
    QCOMPARE(selected.size(), 4);
    QList<DovObjectID> order;
    QHash<DovObjectID, QRectF> was;
    for (const DovObjProps* props : selected) {
      order << props->objectId();
      was.insert(props->objectId(), box(props->objectId()));
    }
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    QVERIFY(click(id));
    QCoreApplication::processEvents();

    auto line = [edge](const QRectF& r) {
      switch (edge) {
      case 0:
        return r.left();
      case 1:
        return r.right();
      case 2:
        return r.top();
      case 3:
        return r.bottom();
      case 4:
        return r.center().x();
      default:
        return r.center().y();
      }
    };
    const bool horizontal = edge == 0 || edge == 1 || edge == 4;
    QCOMPARE(box(order.first()), was.value(order.first()));
    for (DovObjectID object : order) {
      const QRectF now = box(object);
      QCOMPARE(line(now), line(was.value(order.first())));
      // The other axis stays.
      if (horizontal)
        QCOMPARE(now.top(), was.value(object).top());
      else
        QCOMPARE(now.left(), was.value(object).left());
    }
    checkOneEntry(before, entries, text);
  }

  // Clicked as a user selects: the last object clicked has the focus and
  // is the reference of an align (it is listed first); a spread goes by
  // place from top to bottom, the outer objects stay and the gaps between
  // neighbours on the canvas (the items with their outlines) are equal.
  // Model positions afterwards (y grows upwards): the sample's
  // ZoneFilter_1, Clipper and Logger stand 100, -60 and -220.
  void alignAndSpreadByClicks_data()
  {
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<QPointF>>("expected"); // in the order clicked
    QTest::newRow("align left to the last clicked")
        << QStringList{"ZoneFilter_1", "Clipper"} << "ToolsAlignLeft"
        << QList<QPointF>{{1300, 100}, {1300, -60}};
    QTest::newRow("align left, the other order") << QStringList{"Clipper", "ZoneFilter_1"} << "ToolsAlignLeft"
                                                 << QList<QPointF>{{1950, -60}, {1950, 100}};
    QTest::newRow("spread vertically")
        << QStringList{"Logger", "ZoneFilter_1", "Clipper"} << "ToolsSpreadVertically"
        << QList<QPointF>{{1950, -220}, {1950, 100}, {1300, 4}};
  }
  void alignAndSpreadByClicks()
  {
    QFETCH(QStringList, clicked);
    QFETCH(QString, id);
    QFETCH(QList<QPointF>, expected);
    DovApp app;
    openSample(app);
    QGraphicsView* view = canvas()->view();
    canvas()->setZoomLevel(true, 100, false);
    view->centerOn(box(named("Clipper")->id()).center());
    QCoreApplication::processEvents();
    for (int i = 0; i < clicked.size(); ++i) {
      const QPointF at = box(named(clicked.at(i))->id()).center();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                        view->mapFromScene(at));
    }
    QCOMPARE(canvas()->selectedObjects().size(), clicked.size());
    QVERIFY(click(id));
    QCoreApplication::processEvents();
    for (int i = 0; i < clicked.size(); ++i)
      QCOMPARE(named(clicked.at(i))->position(), expected.at(i));
  }

  // Edit > Spread > Horizontal: the outer objects stay, the gaps between
  // neighbours become equal; one entry.
  void spreadHorizontally()
  {
    DovApp app;
    openSample(app);
    const QList<DovObjectID> three = threeTransformers();
    named("Clipper")->setPosition(QPointF(800, -60)); // close to the AttributeManager
    QCoreApplication::processEvents();
    canvas()->selectObjects(three);
    const QRectF first = box(three.at(0));
    const QRectF last = box(three.at(2));
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    QVERIFY(click("ToolsSpreadHorizontally"));
    QCoreApplication::processEvents();
    QCOMPARE(box(three.at(0)).left(), first.left());
    QCOMPARE(box(three.at(2)).left(), last.left());
    const double gap1 = box(three.at(1)).left() - box(three.at(0)).right();
    const double gap2 = box(three.at(2)).left() - box(three.at(1)).right();
    QVERIFY(qAbs(gap1 - gap2) < 0.01);
    QVERIFY(gap1 > 0);
    checkOneEntry(before, entries, "Spread Horizontally");
  }

  // Edit > Size > Text Width: the widths match, the widest text decides;
  // one entry.
  void sizeToText()
  {
    DovApp app;
    openSample(app);
    const QList<DovObjectID> three = threeTransformers();
    canvas()->selectObjects(three);
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    QVERIFY(click("ToolsSizeToText"));
    QCoreApplication::processEvents();
    // The two that can be fitted take one width.
    QCOMPARE(box(three.at(0)).width(), box(three.at(1)).width());
    QCOMPARE(history()->currentIndex(), entries + 1);
    history()->undoLast();
    QCOMPARE(dump(), before);
  }

  // The object menu of a selection carries the same commands for the
  // objects it was opened on: Align and Spread for two or more, Size
  // always; an entry taken from it is one history entry.
  void objectMenuEntries()
  {
    DovApp app;
    openSample(app);
    const QList<DovObjectID> three = threeTransformers();
    canvas()->selectObjects(three);
    QList<DovGraphicsItem*> items;
    for (DovObjectID id : three)
      items << canvas()->sceneController()->itemForObject(id)->topLevelItem();
    DovObjMenuCreator creator(canvas());
    std::unique_ptr<QMenu> menu(creator.createContextMenu(items, box(three.first()).center()));
    QVERIFY(menu);
    auto submenu = [](QMenu* in, const QString& title) -> QMenu* {
      for (QAction* action : in->actions())
        if (action->menu() && action->text() == title)
          return action->menu();
      return nullptr;
    };
    auto ids = [](QMenu* in) {
      QStringList names;
      for (QAction* action : in->actions())
        names << action->objectName();
      return names;
    };
    QMenu* align = submenu(menu.get(), "Alig&n");
    QVERIFY(align);
    QCOMPARE(ids(align), (QStringList{"ToolsAlignLeft", "ToolsAlignCentersVertically", "ToolsAlignRight",
                                      "ToolsAlignTop", "ToolsAlignCentersHorizontally", "ToolsAlignBottom"}));
    QVERIFY(submenu(menu.get(), "Si&ze"));
    QCOMPARE(ids(submenu(menu.get(), "Si&ze")), (QStringList{"ToolsSizeToText", "ToolsSizeFixed"}));
    QCOMPARE(ids(submenu(menu.get(), "&Spread")),
             (QStringList{"ToolsSpreadHorizontally", "ToolsSpreadVertically"}));

    const double left = box(three.first()).left();
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    QAction* alignLeft = entry(align, "ToolsAlignLeft");
    QVERIFY(alignLeft->isEnabled());
    // The selection changes before the entry is chosen: the menu's objects count.
    canvas()->selectObjects({three.first()});
    alignLeft->trigger();
    QCoreApplication::processEvents();
    for (DovObjectID id : three)
      QCOMPARE(box(id).left(), left);
    checkOneEntry(before, entries, "Align Left");

    // One object: Size only.
    std::unique_ptr<QMenu> single(creator.createContextMenu({items.first()}, box(three.first()).center()));
    QVERIFY(!submenu(single.get(), "Alig&n"));
    QVERIFY(!submenu(single.get(), "&Spread"));
    QVERIFY(submenu(single.get(), "Si&ze"));
  }

  // Align and spread need two eligible objects, size one; connections do
  // not count.
  void enableRules()
  {
    DovApp app;
    openSample(app);
    auto enabled = [](const QString& id) {
      QAction* action = entry(DovApp::mainWindow()->editMenu(), id);
      QMetaObject::invokeMethod(action, "updateState");
      return action->isEnabled();
    };
    canvas()->selectObjects({named("Clipper")->id(), mainDoc()->featureLinks().first()->id()});
    QVERIFY(!enabled("ToolsAlignLeft"));
    QVERIFY(!enabled("ToolsSpreadVertically"));
    QVERIFY(enabled("ToolsSizeFixed"));
    canvas()->selectObjects({named("Clipper")->id(), named("Logger")->id()});
    QVERIFY(enabled("ToolsAlignLeft"));
    QVERIFY(enabled("ToolsSpreadVertically"));
    canvas()->selectObjects({});
    QVERIFY(!enabled("ToolsSizeFixed"));
  }

  // View > Grid and Guides...: opens with the defaults and writes nothing;
  // every change is stored at once and the canvas shows it; a value put
  // back to its default removes the key; Restore Defaults removes them all.
  void gridDialog()
  {
    DovApp app;
    openSample(app);
    QVERIFY(click("GridGuides"));
    auto* dialog = qobject_cast<DovGridGuidesDlg*>(QApplication::activeModalWidget());
    if (!dialog)
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<DovGridGuidesDlg*>(widget))
          dialog = found;
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    for (const QString& key : kGridKeys)
      QVERIFY2(!settings()->hasValue(key), qPrintable(key));
    QVERIFY(!dialog->gridBox()->isChecked());
    QVERIFY(dialog->guidesBox()->isChecked());
    auto* sizeH = dialog->findChild<QSpinBox*>("GridSizeH");
    auto* gravity = dialog->findChild<QSpinBox*>("GridGravity");
    auto* snap = dialog->findChild<QCheckBox*>("GridEnable");
    QVERIFY(sizeH && gravity && snap);
    QCOMPARE(sizeH->value(), 150);
    QCOMPARE(gravity->value(), 40);
    QCOMPARE(dialog->findChild<QSpinBox*>("GuideSensitivity")->value(), 2000);

    // Show Grid: the guides go off, both stored, the canvas draws the grid.
    const QImage plain = canvas()->grabViewport().toImage();
    clickGroupCheck(dialog->gridBox());
    QVERIFY(dialog->gridBox()->isChecked());
    QVERIFY(!dialog->guidesBox()->isChecked());
    QCOMPARE(settings()->value(ui::core::kSwitch, "GridShow").toBool(), true);
    QCOMPARE(settings()->value(ui::core::kSwitch, "GuideShow").toBool(), false);
    QVERIFY(DovGUITheme::instance()->gridShow());
    QCoreApplication::processEvents();
    QVERIFY(canvas()->grabViewport().toImage() != plain);

    // A step up is stored, a step back to the default removes the key.
    sizeH->setFocus();
    QTest::keyClick(sizeH, Qt::Key_Up);
    QCOMPARE(settings()->value(ui::core::kValue, "GridSizeH").toInt(), 175);
    QCOMPARE(DovGUITheme::instance()->gridSizeH(), 175.0);
    QTest::keyClick(sizeH, Qt::Key_Down);
    QVERIFY(!settings()->hasValue("GridSizeH"));

    // Snap off: the gravity row is disabled, the setting keeps its value.
    snap->setFocus();
    QTest::keyClick(snap, Qt::Key_Space);
    QVERIFY(!snap->isChecked());
    QVERIFY(!gravity->isEnabled());
    QCOMPARE(gravity->value(), 40);

    // A colour from the picker is stored at once.
    auto* colour = dialog->findChild<QVEXColorButton*>("GridColor");
    QTest::mouseClick(colour, Qt::LeftButton);
    QVERIFY(colour->picker()->isVisible());
    colour->picker()->setCurrentColor(QColor(10, 200, 30));
    QCOMPARE(DovGUITheme::instance()->gridColor(), QColor(10, 200, 30));
    colour->picker()->hide();

    // A new dialog (as after a restart) shows what was stored.
    DovGridGuidesDlg second(nullptr);
    QVERIFY(second.gridBox()->isChecked());
    QVERIFY(!second.findChild<QCheckBox*>("GridEnable")->isChecked());

    QTest::mouseClick(dialog->findChild<QPushButton*>("RestoreDefaults"), Qt::LeftButton);
    for (const QString& key : kGridKeys)
      QVERIFY2(!settings()->hasValue(key), qPrintable(key));
    QVERIFY(!dialog->gridBox()->isChecked());
    QVERIFY(dialog->guidesBox()->isChecked());
    QVERIFY(snap->isChecked() && gravity->isEnabled());
    QCOMPARE(sizeH->value(), 150);
    dialog->close();
  }

  // A damaged settings file: sizes below 1 and colours that are no colours
  // read as the defaults, in the canvas and in the dialog.
  void damagedGridSettings()
  {
    DovApp app;
    openSample(app);
    settings()->setValue(ui::core::kValue, "GridSizeH", 0);
    settings()->setValue(ui::core::kValue, "GridSizeV", -40);
    settings()->setValue(ui::core::kValue, "GridColor", QStringLiteral("no colour at all"));
    DovGUITheme* theme = DovGUITheme::instance();
    QCOMPARE(theme->gridSizeH(), 150.0);
    QCOMPARE(theme->gridSizeV(), 150.0);
    QCOMPARE(theme->gridColor(), theme->viewColor("GridColor"));
    DovGridGuidesDlg dialog(nullptr);
    QCOMPARE(dialog.findChild<QSpinBox*>("GridSizeH")->value(), 150);
    QCOMPARE(dialog.findChild<QVEXColorButton*>("GridColor")->color(), theme->viewColor("GridColor"));
  }

  // Ctrl+Shift+C (the window's action) steps through the three connection styles; a stored style
  // out of range starts again at 0.
  void cycleConnectionStyle()
  {
    // Stored before the program starts, as a damaged settings file has it.
    DovSettingsMgr::setConnectionStyle(7);
    DovApp app;
    openSample(app);
    // The window holds the action for its shortcut.
    QAction* cycle = DovApp::mainWindow()->findChild<QAction*>("cycle_connection_style");
    QVERIFY(cycle && DovApp::mainWindow()->actions().contains(cycle));
    QCOMPARE(cycle->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
      cycle->trigger();
      seen << DovSettingsMgr::getConnectionStyle();
    }
    QCOMPARE(seen, QList<int>({0, 1, 2, 0}));
  }
};

QTEST_MAIN(TestLayoutActions)
#include "tst_layoutactions.moc"
