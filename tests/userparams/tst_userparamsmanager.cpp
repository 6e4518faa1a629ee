// Tools > Manage User Parameters... on the real main window over a copy of
// the sample workspace: the manager dialog driven with clicks and keys (add,
// rename, move into a group, delete, OK) gives one history entry, the
// workspace's references follow the rename, undo restores the dump; Cancel
// changes nothing. Beside it: the dialog's tool bar, title, context menu
// and the manager's contexts.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "globalparameteruicontext.h"
#include "manageuserparametersaction.h"
#include "qvexext/qvextoolbarmanager.h"
#include "qvexuserparameterdovelcallback.h"
#include "qvexuserparametermgr.h"
#include "qvexuserparametermgrcontext.h"
#include "qvexuserparametermgrtestcontext.h"
#include "qvexuserparametertoolbar.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/userparametermime.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

const QString kSample = QStringLiteral(VEX_SAMPLE_WORKSPACE);

// The sample with a group holding one more parameter, so that a manager
// run can move into a group and delete.
QString copySample(const QTemporaryDir& dir)
{
  QFile in(kSample);
  if (!in.open(QIODevice::ReadOnly))
    return QString();
  QString text = QString::fromUtf8(in.readAll());
  const QString anchor = QStringLiteral("    </GLOBAL_PARAMETERS>");
  text.replace(
      anchor,
      QStringLiteral("      <GLOBAL_PARAMETER NAME=\"LIMITS\" KIND=\"0\" SCOPE=\"0\" IS_GROUP=\"true\" "
                     "GUI_LINE=\"GUI NAMEDGROUP LIMITS  Limits\" VALUE=\"\"/>\n"
                     "      <GLOBAL_PARAMETER NAME=\"MAX_ROWS\" KIND=\"0\" SCOPE=\"0\" GROUP=\"LIMITS\" "
                     "GUI_LINE=\"GUI INTEGER MAX_ROWS 0%1000 Maximum Rows:\" DEFAULT_VALUE=\"10\" "
                     "VALUE=\"10\"/>\n") +
          anchor);
  const QString target = dir.filePath("sample.vxw");
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return QString();
  out.write(text.toUtf8());
  out.close();
  out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

DovMainDoc* openWorkspace(const QString& path)
{
  DovApp::activeDocumentController()->openFile(path, -1);
  DovSuperDoc* doc = DovApp::activeDocument();
  DovApp::mainWindow()->tabWidget()->setActiveDocument(doc->primaryDocument());
  return doc->mainDocument();
}

QString dump(const DovSuperDoc& sd)
{
  QStringList lines = dovDump(sd).split('\n');
  lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QLatin1String("entry ")); });
  return lines.join('\n');
}

QString firstDifference(const QString& actual, const QString& expected)
{
  const QStringList a = actual.split('\n'), e = expected.split('\n');
  for (int i = 0; i < qMax(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i))
      return QStringLiteral("line %1: actual [%2] expected [%3]").arg(i).arg(a.value(i), e.value(i));
  return QString();
}

QStringList layout(GlobalParameterMgr* m)
{
  QStringList out;
  for (const GlobalParameterRecord& r : m->records())
    out << (r.group.isEmpty() ? r.name : r.group + "/" + r.name);
  return out;
}

QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& name)
{
  const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
  return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QTreeWidget* tree, const QString& name)
{
  QTreeWidgetItem* item = treeItem(tree, name);
  QVERIFY2(item, qPrintable(name));
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickToolButton(QVEXUserParameterMgr* manager, const QString& objectName)
{
  QAction* action = manager->toolBar()->findChild<QAction*>(objectName);
  QVERIFY2(action && action->isEnabled(), qPrintable(objectName));
  QTest::mouseClick(manager->toolBar()->widgetForAction(action), Qt::LeftButton);
}

// Opens the Insert menu from its button and clicks the entry of the type.
void insertParameter(QVEXUserParameterMgr* manager, const QString& type)
{
  QMenu* menu = manager->toolBar()->insertMenu();
  QAction* insert = manager->toolBar()->findChild<QAction*>("add");
  QWidget* button = manager->toolBar()->widgetForAction(insert);
  QTimer::singleShot(0, menu, [menu, type] {
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("add_") + type);
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  });
  QTest::mouseClick(button, Qt::LeftButton);
  QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
}

void renameSelected(QVEXUserParameterMgr* manager, const QString& name)
{
  auto* edit = manager->findChild<QLineEdit*>("nameEdit");
  QVERIFY(edit && edit->isVisible());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

void editThenCancel(QVEXUserParameterMgr* manager)
{
  manager->show();
  clickItem(manager->controller()->parameterTree(), "SOURCE_DIR");
  renameSelected(manager, "CHANGED");
  QTest::mouseClick(manager->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                    Qt::LeftButton);
}

// Rename SOURCE_DIR, add a text parameter, delete MAX_ROWS, move the new
// parameter down into LIMITS, OK.
void editThenOk(QVEXUserParameterMgr* manager)
{
  manager->resize(1100, 640);
  manager->show();
  QVERIFY(QTest::qWaitForWindowExposed(manager));
  QCOMPARE(manager->windowTitle(),
           QString("User Parameters for '%1'").arg(DovApp::activeDocument()->mainDocument()->title()));
  QTreeWidget* tree = manager->controller()->parameterTree();
  clickItem(tree, "SOURCE_DIR");
  renameSelected(manager, "SOURCE_FOLDER");
  insertParameter(manager, "TEXT");
  const QString added = manager->controller()->primarySelection();
  QCOMPARE(added, QString("PARAMETER"));
  clickItem(tree, "MAX_ROWS");
  clickToolButton(manager, "delete");
  clickItem(tree, added);
  clickToolButton(manager, "moveDown"); // into the group below
  QVERIFY(treeItem(tree, added) && treeItem(tree, added)->parent() == treeItem(tree, "LIMITS"));
  // Alone in its group: it can leave it upwards or downwards only.
  QVERIFY(manager->toolBar()->findChild<QAction*>("moveUp")->isEnabled());
  QVERIFY(!manager->toolBar()->findChild<QAction*>("moveToTop")->isEnabled());
  manager->grab().save(QStringLiteral("/tmp/userparams-manager.png"));
  QTest::mouseClick(manager->okButton(), Qt::LeftButton);
}

} // namespace

class TestUserParamsManager : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void manageFromToolsMenu()
  {
    QTemporaryDir dir;
    const QString path = copySample(dir);
    QVERIFY(!path.isEmpty());
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainDoc* doc = openWorkspace(path);
    QVERIFY(doc);
    DovSuperDoc* sd = doc->parent();
    GlobalParameterMgr* m = doc->globalParameterMgr();
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The canvas sizes its nodes once shown: the dumps start after that.
    QTest::qWait(300);
    QCOMPARE(layout(m), QStringList({"SOURCE_DIR", "LIMITS", "LIMITS/MAX_ROWS"}));

    // In the Tools menu and on the tool bar.
    QMenu* tools = window->menuBar()->findChild<QMenu*>("ToolsMenu");
    QVERIFY(tools);
    QAction* action = nullptr;
    for (QAction* a : tools->actions())
      if (a->objectName() == QLatin1String("ManageUserParameter"))
        action = a;
    QVERIFY(action);
    QCOMPARE(action->text(), QString("&Manage User Parameters..."));
    // Offered for the tool bar (not on the default one).
    QCOMPARE(window->toolBarManager()->action("ManageUserParameter"), action);
    static_cast<ManageUserParametersAction*>(action)->updateState();
    QVERIFY(action->isEnabled());

    const QString before = dump(*sd);
    const int entries = sd->operationStack->count();

    // Cancel after an edit: nothing changes, nothing is recorded.
    DialogAnswer cancel;
    cancel.kind = QStringLiteral("dialog");
    cancel.callback = [](QObject* object) {
      if (auto* manager = qobject_cast<QVEXUserParameterMgr*>(object))
        editThenCancel(manager);
      return QVariant();
    };
    DialogScript::push(cancel);
    action->trigger();
    QCOMPARE(firstDifference(dump(*sd), before), QString());
    QCOMPARE(sd->operationStack->count(), entries);

    // Add, rename, move into a group, delete, OK.
    DialogAnswer edit;
    edit.kind = QStringLiteral("dialog");
    edit.callback = [](QObject* object) {
      if (auto* manager = qobject_cast<QVEXUserParameterMgr*>(object))
        editThenOk(manager);
      return QVariant();
    };
    DialogScript::push(edit);
    action->trigger();
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(sd->operationStack->count(), entries + 1);
    QCOMPARE(sd->operationStack->text(sd->operationStack->count() - 1),
             QString("Manage User Parameters: 1 added, 1 changed, 1 deleted"));
    QCOMPARE(layout(m), QStringList({"SOURCE_FOLDER", "LIMITS", "LIMITS/PARAMETER"}));
    QCOMPARE(doc->datasetMgr("LINEFILE_1")->parameterValue("SourceDataset_LINEFILE_1", 0),
             QString("$(SOURCE_FOLDER)/roads.lnf"));
    const QString after = dump(*sd);
    for (int i = 0; i < 2; ++i) {
      sd->operationStack->undoLast();
      QCOMPARE(firstDifference(dump(*sd), before), QString());
      sd->operationStack->redoLast();
      QCOMPARE(firstDifference(dump(*sd), after), QString());
    }
    // Leaving without the save question.
    sd->operationStack->setModified(false);
    window->close();
  }

  // The dialog on its own: title, tool bar state, context menu, the
  // context's view of the edited parameters, and the callback.
  void dialogPieces()
  {
    QTemporaryDir dir;
    const QString path = copySample(dir);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainDoc* doc = openWorkspace(path);
    GlobalParameterMgr* m = doc->globalParameterMgr();
    {
      // A damaged splitter state gives two equal panes.
      std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getVEXSettings());
      QVERIFY(settings);
      settings->setValue("GUI/UserParameterMgrSplitterState", QByteArray("not a splitter state"));
    }
    QVEXUserParameterMgr manager(m, nullptr);
    manager.setForm(m->getQuery(0)->definition(), QString());
    QCOMPARE(manager.windowTitle(), QString("User Parameters for '%1'").arg(doc->title()));
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    const QList<int> panes = manager.splitter()->sizes();
    QCOMPARE(panes.size(), 2);
    QVERIFY2(qAbs(panes[0] - panes[1]) <= 2, qPrintable(QString("%1 %2").arg(panes[0]).arg(panes[1])));
    manager.hide();
    QVERIFY(!manager.jsonPreviewButton());

    QVEXUserParameterToolBar* bar = manager.toolBar();
    auto act = [bar](const char* name) { return bar->findChild<QAction*>(name); };
    QCOMPARE(act("add")->toolTip(), QString("Insert (Ctrl+I)"));
    QCOMPARE(act("moveUp")->toolTip(), QString("Move Up (Ctrl+Up)"));
    QVERIFY(act("delete")->shortcuts().contains(QKeySequence(Qt::Key_Backspace)));
    // Nothing selected: moves, cut, copy and delete off; insert on.
    for (const char* name : {"moveUp", "moveDown", "moveToTop", "moveToBottom", "cut", "copy", "delete"})
      QVERIFY2(!act(name)->isEnabled(), name);
    QVERIFY(act("add")->isEnabled());
    QVERIFY(!act("undo")->isEnabled());
    // The first parameter selected: only downward moves.
    manager.controller()->selectParameters({"SOURCE_DIR"});
    QVERIFY(!act("moveUp")->isEnabled());
    QVERIFY(!act("moveToTop")->isEnabled());
    QVERIFY(act("moveDown")->isEnabled());
    QVERIFY(act("moveToBottom")->isEnabled());
    // The selection limits the context's form to the parameters before it.
    QCOMPARE(manager.context()->parameterName(), QString("SOURCE_DIR"));
    QVERIFY(manager.context()->getUserParameterForm()->parameters.isEmpty());
    manager.controller()->selectParameters({"MAX_ROWS"});
    QCOMPARE(manager.context()->getUserParameterForm()->parameterNames(),
             QStringList({"SOURCE_DIR", "LIMITS"}));
    manager.controller()->deselectAll();
    QCOMPARE(manager.context()->parameterName(), QString("MAX_ROWS"));
    // An edit enables Undo through the stack; undoing it enables Redo.
    manager.controller()->selectParameters({"SOURCE_DIR"});
    manager.controller()->onMoveSelectedParameters(2);
    QVERIFY(act("undo")->isEnabled());
    manager.operationStack()->undo();
    QVERIFY(!act("undo")->isEnabled());
    QVERIFY(act("redo")->isEnabled());
    // Copying parameters enables Paste; clearing the clipboard disables it.
    manager.controller()->onCopySelectedParameters();
    QVERIFY(act("paste")->isEnabled());
    QApplication::clipboard()->clear();
    QVERIFY(!act("paste")->isEnabled());
    // A damaged payload of the parameter type cannot be pasted either.
    auto* damaged = new QMimeData;
    damaged->setData(QString::fromLatin1(ui::param::model::userparametermime::kMimeTypeV3), "\x01garbage");
    QApplication::clipboard()->setMimeData(damaged);
    QVERIFY(!act("paste")->isEnabled());
    QApplication::clipboard()->clear();
    // Context menu: the tool bar's entries, led by Collapse inside a group.
    manager.controller()->selectParameters({"MAX_ROWS"});
    std::unique_ptr<QMenu> menu(manager.createContextMenu());
    QCOMPARE(menu->actions().first()->text(), QString("Collapse"));
    QCOMPARE(menu->actions().first()->objectName(), QString("toggleGroupOpen"));
    manager.controller()->selectParameters({"SOURCE_DIR"});
    menu.reset(manager.createContextMenu());
    QCOMPARE(menu->actions().first()->objectName(), QString("add"));

    // Contexts and callback.
    QCOMPARE(manager.context()->getContextFlags(), 0xf0005);
    QVEXUserParameterMgrTestContext preview(&manager);
    QList<vxw::AttributeDef> out{{"kept", "x", {}, {}}};
    QVERIFY(preview.getAttributeList("NOT_A_PARAMETER", {}, out));
    QCOMPARE(out.size(), 8);
    QCOMPARE(out.at(1).name, QString("testAttr"));
    QVEXUserParameterDovelCallback callback(&manager);
    QCOMPARE(callback.ownerTitle(), doc->title());
    QVERIFY(callback.isParameterInUse("SOURCE_DIR"));
    QVERIFY(!callback.isParameterInUse("MAX_ROWS"));
    QVERIFY(!callback.isParameterInUse("NOPE"));
    GlobalParameterUIContext global({}, m, "SOURCE_DIR");
    QVERIFY(global.getAttributeList().isEmpty());
    QVERIFY(!global.getAttributeList("NOPE", {}, out));
    QVERIFY(out.isEmpty());
  }

  // A custom transformer's parameters are offered the attributes reaching
  // its instances in other documents, each name once, the first definition
  // met winning; the main document's context answers its own list.
  void globalContextAttributes()
  {
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    builder.subDocument("Sub").input("In").output("Out");
    const DovObjectID first = builder.instance("Sub", "Sub_1");
    const DovObjectID second = builder.instance("Sub", "Sub_2", {0, 200});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    auto attributes = [](std::initializer_list<std::pair<const char*, const char*>> list) {
      QList<vxw::AttributeDef> defs;
      for (const auto& [name, type] : list)
        defs << vxw::AttributeDef{name, type, {}, {}};
      return defs;
    };
    // Each instance with the attributes arriving at its input.
    auto cfgOf = [main](DovObjectID id) {
      auto* node = dynamic_cast<DovTransformerNode*>(main->nodeWithID(id));
      if (node && !node->transformerCfg())
        node->setTransformerCfg(new TransformerCfg, false, true);
      return node ? node->transformerCfg() : nullptr;
    };
    QVERIFY(cfgOf(first) && cfgOf(second));
    cfgOf(first)->setInputAttributes({{"In", attributes({{"A", "first"}, {"B", "b"}})}});
    cfgOf(second)->setInputAttributes({{"In", attributes({{"A", "second"}, {"C", "c"}})}});

    GlobalParameterUIContext sub({}, sd->subDocument("Sub")->globalParameterMgr(), QString());
    const QList<vxw::AttributeDef> list = sub.getAttributeList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).name, QString("A"));
    QCOMPARE(list.at(0).type, QString("first"));
    QCOMPARE(list.at(1).name, QString("B"));
    QCOMPARE(list.at(2).name, QString("C"));
    const QList<vxw::AttributeDef> own = attributes({{"X", "x"}});
    GlobalParameterUIContext primary(own, main->globalParameterMgr(), QString());
    QCOMPARE(primary.getAttributeList(), own);
    QCOMPARE(primary.getContextFlags(), 0xf0005);
  }
};

QTEST_MAIN(TestUserParamsManager)
#include "tst_userparamsmanager.moc"
