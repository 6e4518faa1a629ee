// The navigator's commands as a user reaches them: a right-click on an
// entry of the running program's tree opens its menu, whose entries are the
// object commands the canvas uses (same identifiers, texts and enabled
// states); each picked entry is one history entry whose undo gives back the
// exact saved workspace. Named connections are edited (a rename follows
// into the workspace) and tested (a connection the store marks as failing
// says why); View Source Data shows a reader's own file in the visual
// preview; a node's help follows the canvas selection and F1 opens it.

#include "dovnavigatorview.h"
#include "dovvisualizermanager.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "enabledisabledatasetaction.h"
#include "sampleprogram.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexlkcontroller.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

using platform::seams::DialogScript;

namespace {

DovWorkspaceDocumentView* tree() { return DovApp::mainWindow()->navigatorView()->currentView(); }

// The first row under `parent` whose text starts with `text`, building the
// rows on the way.
QModelIndex findRow(const QModelIndex& parent, const QString& text)
{
  DovWorkspaceDocumentModel* model = tree()->documentModel();
  for (int i = 0; i < model->rowCount(parent); ++i) {
    const QModelIndex index = model->index(i, 0, parent);
    if (index.data().toString().startsWith(text))
      return index;
  }
  return {};
}

// A row by its path of leading texts from the top.
QModelIndex rowAt(const QStringList& path)
{
  DovApp::mainWindow()->navigatorView()->flushRefresh();
  QModelIndex index;
  for (const QString& step : path) {
    index = findRow(index, step);
    if (!index.isValid())
      return {};
  }
  return index;
}

QByteArray savedWorkspace(const QString& path)
{
  if (!DovApp::activeDocumentController()->saveContentTo(path))
    return QByteArray();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  QList<QByteArray> lines = file.readAll().split('\n');
  lines.removeIf([](const QByteArray& line) {
    return line.contains("NAME=\"LAST_SAVE_DATE\"") || line.contains("NAME=\"A0_PREVIEW_IMAGE\"");
  });
  return lines.join('\n');
}

QStringList identifiers(const QMenu* menu)
{
  QStringList names;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator() && a->isVisible())
      names << a->objectName();
  return names;
}

QAction* actionNamed(const QMenu* menu, const QString& text)
{
  for (QAction* a : menu->actions())
    if (a->text() == text)
      return a;
  return nullptr;
}

// Right-clicks the row as a user would; `use` gets the navigator's menu
// while it is shown, then the menu closes.
void withRowMenu(const QModelIndex& index, const std::function<void(QMenu*)>& use)
{
  DovWorkspaceDocumentView* view = tree();
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || seen)
      return;
    seen = true;
    poll.stop();
    use(menu);
    menu->close();
  });
  poll.start();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  // The view's context-menu signal is what a right-click raises.
  emit view->customContextMenuRequested(at);
  QVERIFY2(seen, "no menu was shown");
}

} // namespace

class TestNavigatorCommands : public QObject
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

  void datasetMenuIsTheDatasetCommands()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    const QString check = m_dir.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();
    tree()->setFocus();
    const QModelIndex roads = rowAt({"roads"});
    QVERIFY(roads.isValid());
    QStringList names;
    withRowMenu(roads, [&](QMenu* menu) {
      names = identifiers(menu);
      // The first reader cannot move up; moving it down is one entry.
      QAction* up = actionNamed(menu, "Move Up");
      QAction* down = actionNamed(menu, "Move Down");
      QVERIFY(up && down);
      QVERIFY(!up->isEnabled());
      QVERIFY(down->isEnabled());
      down->activate(QAction::Trigger);
    });
    names.removeAll("swap");
    QCOMPARE(names, (QStringList{"RemoveDataset", "RenameDataset", "UpdateDataset", "EnableDisableDataset",
                                 "MoveDatasetUpDown", "MoveDatasetUpDown", "VisualizeDataset",
                                 "OpenContainingFolder", "editds"}));
    QCOMPARE(history()->count(), start + 1);
    QCOMPARE(mainDoc()->readers().first(), QString("CSV_1"));
    history()->undoLast();
    QCOMPARE(savedWorkspace(check), before);

    // The tree's enable toggle is the command of the feature type's
    // pop-up tool bar on the canvas, with the same text.
    QString navigatorText;
    withRowMenu(rowAt({"roads"}), [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == "EnableDisableDataset")
          navigatorText = a->text();
    });
    EnableDisableDatasetAction canvasToggle(mainDoc(), "LINEFILE_1", nullptr);
    QCOMPARE(navigatorText, canvasToggle.text());
    QVERIFY(navigatorText.startsWith("Disable 'roads"));

    // The primary reader of a data-virtualization workspace cannot be
    // switched off, from either place.
    superDoc()->setDocumentType(DovSuperDoc::DataVirtualizationType);
    mainDoc()->setPrimaryReader("LINEFILE_1");
    bool toggleEnabled = true;
    withRowMenu(rowAt({"roads"}), [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == "EnableDisableDataset") {
          toggleEnabled = a->isEnabled();
          a->activate(QAction::Trigger);
        }
    });
    QVERIFY(!toggleEnabled);
    canvasToggle.onTriggered();
    QVERIFY(mainDoc()->datasetEnabled("LINEFILE_1"));
    QCOMPARE(history()->count(), start + 1);
    superDoc()->setDocumentType(0);
  }

  void userParameterCommandsFromTheTree()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    const QString check = m_dir.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();
    tree()->setFocus();
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* n : mainDoc()->transformerNodes())
      if (n->name() == "Clipper")
        clipper = n;
    QVERIFY(clipper);

    // Create User Parameter on a transformer parameter: the definition
    // dialog, then the parameter refers to the new user parameter.
    const QModelIndex merge = rowAt({"Transformers", "Clipper", "Parameters", "Merge Attributes"});
    QVERIFY(merge.isValid());
    QStringList names;
    DialogScript::push("userparamdefinition", true);
    withRowMenu(merge, [&](QMenu* menu) {
      names = identifiers(menu);
      QAction* create = actionNamed(menu, "&Create User Parameter...");
      QVERIFY(create && create->isEnabled());
      create->activate(QAction::Trigger);
    });
    QCOMPARE(names.mid(0, 3), (QStringList{"EditParameter", "CreateUserParameter", "LinkToParameter"}));
    QCOMPARE(history()->count(), start + 1);
    QString linked;
    GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
    QVERIFY(parameters->getIsParameterReference(clipper->parameterValue("MERGE_ATTRIBUTES", 0), &linked));

    // The linked parameter's menu now edits the user parameter's default
    // and unlinks; the user parameter's own entry copies it.
    withRowMenu(rowAt({"Transformers", "Clipper", "Parameters", "Merge Attributes"}), [&](QMenu* menu) {
      names = identifiers(menu);
      QCOMPARE(menu->actions().first()->text(), QString("Ed&it Linked Parameter Default Value"));
      QCOMPARE(menu->actions().first()->font().weight(), QFont::Bold);
    });
    QVERIFY(names.contains("UnlinkParameter") && !names.contains("CreateUserParameter"));
    withRowMenu(rowAt({"User Parameters", "[" + linked + "]"}), [&](QMenu* menu) {
      names = identifiers(menu);
      actionNamed(menu, "Copy")->activate(QAction::Trigger);
    });
    for (const char* id : {"EditUserParameterDefault", "EditGlobalParametersAction", "ManageUserParameter",
                           "UserParameterMoveUpDown", "CopyGlobalParameters", "DuplicateGlobalParameters",
                           "DeleteUserParameter", "UserParameterApplyTo", "replaceParameter"})
      QVERIFY2(names.contains(id), id);
    QCOMPARE(history()->count(), start + 1);
    history()->undoLast();
    QCOMPARE(savedWorkspace(check), before);
  }

  void namedConnectionsAreEditedAndTested()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    // The zones reader reads from a stored database connection.
    DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
    QVERIFY(zones);
    zones->parameters.append({"CONNECTION_CSV_1",
                              "GUI NAMED_DB_CONNECTION CONNECTION_CSV_1 SQLDB Connection:", "Roads Database",
                              ""});
    zones->parameters.append(
        {"REPLICA_CSV_1", "GUI NAMED_DB_CONNECTION REPLICA_CSV_1 SQLDB Connection:", "Roads Replica", ""});
    tree()->rebuild(false);
    tree()->setFocus();
    const QModelIndex database = rowAt({"Database Connections", "Roads Database"});
    QVERIFY(database.isValid());

    // Tested: the store answers.
    QStringList names;
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    withRowMenu(database, [&](QMenu* menu) {
      names = identifiers(menu);
      actionNamed(menu, "&Test Connection...")->activate(QAction::Trigger);
    });
    QCOMPARE(names,
             (QStringList{"", "CreateUserParameter", "swap", "CreateUserParameter", "TestNamedConnection"}));
    QVERIFY(DialogScript::records().last().texts.first().contains("succeeded"));
    // A connection whose server does not answer says why.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    withRowMenu(rowAt({"Database Connections", "Roads Replica"}),
                [&](QMenu* menu) { actionNamed(menu, "&Test Connection...")->activate(QAction::Trigger); });
    QVERIFY(DialogScript::records().last().texts.first().contains("failed"));
    QVERIFY(DialogScript::records().last().texts.at(1).contains("did not answer"));

    // Edited under a new name: the workspace follows in one entry.
    const int start = history()->count();
    DialogScript::push("connection", QVariantMap{{"name", "Roads Primary"}});
    withRowMenu(rowAt({"Database Connections", "Roads Database"}),
                [&](QMenu* menu) { actionNamed(menu, "&Edit Connection...")->activate(QAction::Trigger); });
    QCOMPARE(history()->count(), start + 1);
    QCOMPARE(zones->parameterValue("CONNECTION_CSV_1", 0), QString("Roads Primary"));
    QVERIFY(NamedConnectionMgr::instance()->getNamedConnections().contains("Roads Primary"));
    QVERIFY(rowAt({"Database Connections", "Roads Primary"}).isValid());
    history()->undoLast();
    QCOMPARE(zones->parameterValue("CONNECTION_CSV_1", 0), QString("Roads Database"));
  }

  void unreadableConnectionSaysWhy()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
    zones->parameters.append(
        {"SERVER_CSV_1", "GUI NAMED_CONNECTION SERVER_CSV_1 VEX Server Server:", "Broken Server", ""});
    tree()->rebuild(false);
    tree()->setFocus();
    const QModelIndex broken = rowAt({"Web Connections", "Broken Server"});
    QVERIFY(broken.isValid());
    QVERIFY(broken.data(Qt::ToolTipRole).toString().contains("could not be read"));
    QStringList names;
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    withRowMenu(broken, [&](QMenu* menu) {
      names = identifiers(menu);
      actionNamed(menu, "&Edit Connection...")->activate(QAction::Trigger);
    });
    // A web connection is not tested and not handed to datasets.
    QVERIFY(!names.contains("TestNamedConnection") && !names.contains("swap"));
    const platform::seams::DialogRecord said = DialogScript::records().last();
    QCOMPARE(said.texts.first(), QString("Unable to retrieve connection 'Broken Server'."));
    QVERIFY(said.texts.at(1).contains("could not be read"));
  }

  void viewSourceDataShowsTheReadersData()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    QVERIFY(QDir(m_dir.path()).mkpath("data"));
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data/zones.csv",
                        m_dir.filePath("data/zones.csv")));
    tree()->setFocus();
    withRowMenu(rowAt({"zones"}),
                [&](QMenu* menu) { actionNamed(menu, "&View Source Data...")->activate(QAction::Trigger); });
    QVEXLKController* viewer = DovApp::mainWindow()->visualizerManager()->controller();
    QTRY_COMPARE(viewer->datasets().size(), 1);
    QCOMPARE(viewer->datasets().first().path, m_dir.filePath("data/zones.csv"));
    QVERIFY2(viewer->statusText().contains("4 feature(s) read"), qPrintable(viewer->statusText()));
  }

  // A custom transformer's "Inputs" group offers the editor of its exposed
  // attributes; when no use of it delivers any, it says so instead.
  void inputsGroupEditsTheInput()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovSubDoc* filter = superDoc()->subDocument("ZoneFilter");
    QVERIFY(filter);
    DovWorkspaceDocumentModel model(filter, nullptr);
    QModelIndex inputs;
    for (int i = 0; i < model.rowCount(); ++i)
      if (model.index(i, 0).data().toString().startsWith("Inputs"))
        inputs = model.index(i, 0);
    QVERIFY(inputs.isValid());
    std::unique_ptr<QMenu> menu(model.itemFromIndex(inputs)->contextMenu());
    QVERIFY(menu);
    QCOMPARE(identifiers(menu.get()), QStringList{"ExposeAttributeIoNode"});
    const int start = history()->count();
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    menu->actions().first()->trigger();
    QCOMPARE(DialogScript::records().last().texts.value(0), QString("No attributes available."));
    QCOMPARE(history()->count(), start);
  }

  void helpFollowsTheSelection()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* n : mainDoc()->transformerNodes())
      if (n->name() == "Clipper")
        clipper = n;
    QVERIFY(clipper);
    const QString keyword = canvas()->helpKeywordFor(clipper->id());
    QVERIFY(!keyword.isEmpty());
    QTextBrowser* pane = DovApp::mainWindow()->descriptionBrowser();
    pane->clear();
    canvas()->setFocus();
    canvas()->selectObject(clipper->id());
    QTRY_VERIFY(!pane->toPlainText().isEmpty());
    // The pane shows it without opening the help viewer; F1 opens it there.
    QVEXHelpAssistant::instance()->clearRequests();
    QTest::keyClick(canvas(), Qt::Key_F1);
    QCOMPARE(QVEXHelpAssistant::instance()->requests(), (QList<QStringList>{{"VEX_KEYWORD", keyword}}));
  }
};

QTEST_MAIN(TestNavigatorCommands)
#include "tst_navcmds.moc"
