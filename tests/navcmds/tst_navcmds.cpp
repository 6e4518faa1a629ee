// The navigator's commands as a user reaches them: a right-click on an
// entry of the running program's tree opens its menu, whose entries are the
// object commands the canvas uses (same identifiers, texts and enabled
// states); each picked entry is one history entry whose undo gives back the
// exact saved workspace. Named connections are edited (a rename follows
// into the workspace) and tested (a connection the store marks as failing
// says why); View Source Data shows a reader's own file in the visual
// preview; a node's help follows the canvas selection and F1 opens it.

#include "dovnavigatorview.h"
#include "dovtranswndmgr.h"
#include "dovvisualizermanager.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "enabledisabledatasetaction.h"
#include "sampleprogram.h"
#include "setcreatororderaction.h"
#include "testfixtures.h"

#include "deploymentparameterlocaloverrideaction.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexlkcontroller.h"
#include "qvexres/qvexresourcemanager.h"
#include "qvexservermanager.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/userparametermime.h"
#include "uiserverrest.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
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

// What a user reads in the row's tool tip.
QString plainToolTip(const QModelIndex& index)
{
  QTextDocument document;
  document.setHtml(index.data(Qt::ToolTipRole).toString());
  // Without the marks that keep a line from breaking.
  return document.toPlainText().remove(QChar(0x2060)).replace(QChar(0x2011), QLatin1Char('-'));
}

QImage iconImage(const QModelIndex& index)
{
  return index.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
}
QImage iconImage(qvexres::Icon key) { return QVEXResourceManager::getResourceIcon(key).pixmap(16).toImage(); }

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

  // A user parameter linked to from the tree, copied, pasted into another
  // program's workspace, and every default of that workspace edited in one
  // form: each one history entry whose undo gives back the saved file.
  void userParameterLinkedCopiedPastedAndEditedInOneForm()
  {
    QByteArray copied;
    {
      DovApp app;
      openSampleCopy(app, m_dir, SampleWait::Active);
      const QString check = m_dir.filePath("check.vxw");
      const QByteArray before = savedWorkspace(check);
      const int start = history()->count();
      tree()->setFocus();
      DialogScript::push("query", QVariantMap{{"SELECT_PARAMETER", "SOURCE_DIR"}});
      withRowMenu(rowAt({"Transformers", "Logger", "Parameters", "Message Prefix"}), [&](QMenu* menu) {
        actionNamed(menu, "&Link to a Parameter...")->activate(QAction::Trigger);
      });
      QCOMPARE(history()->count(), start + 1);
      QTRY_VERIFY(rowAt({"Transformers", "Logger", "Parameters", "Message Prefix"})
                      .data()
                      .toString()
                      .endsWith("(Linked to 'SOURCE_DIR')"));
      history()->undoLast();
      QCOMPARE(savedWorkspace(check), before);

      withRowMenu(rowAt({"User Parameters", "[SOURCE_DIR]"}),
                  [&](QMenu* menu) { actionNamed(menu, "Copy")->activate(QAction::Trigger); });
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      QVERIFY(data && ui::param::model::userparametermime::mimeDataContainsParameters(data));
      copied = data->data("application/x-vex-published-parameter_v3");
      QVERIFY(!copied.isEmpty());
      // Copying changes nothing: the undone link stays the last entry.
      QCOMPARE(history()->count(), start + 1);
    }

    // The second program: a workspace of its own, without that parameter.
    DovApp app;
    QTemporaryDir other;
    openSampleCopy(app, other, SampleWait::Active);
    GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
    parameters->deleteParameter("SOURCE_DIR");
    parameters->addGlobalParameter("LIMIT", "GUI TEXT LIMIT Limit:", "7", 0);
    tree()->rebuild(false);
    const QString check = other.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();
    auto* clip = new QMimeData;
    clip->setData("application/x-vex-published-parameter_v3", copied);
    QGuiApplication::clipboard()->setMimeData(clip);
    tree()->setFocus();
    withRowMenu(rowAt({"User Parameters"}),
                [&](QMenu* menu) { actionNamed(menu, "Paste User Parameter")->activate(QAction::Trigger); });
    QCOMPARE(history()->count(), start + 1);
    QVERIFY(parameters->getIsParameter("SOURCE_DIR"));
    QCOMPARE(parameters->parameterValue("SOURCE_DIR", 0), QString("data"));
    QTRY_VERIFY(rowAt({"User Parameters", "[SOURCE_DIR]"}).isValid());

    DialogScript::push("guibuildertest", QVariantHash{{"LIMIT", "9"}, {"SOURCE_DIR", "in"}});
    withRowMenu(rowAt({"User Parameters"}), [&](QMenu* menu) {
      actionNamed(menu, "&Edit User Parameter Default Values...")->activate(QAction::Trigger);
    });
    QCOMPARE(history()->count(), start + 2);
    QCOMPARE(parameters->parameterValue("LIMIT", 0), QString("9"));
    QCOMPARE(parameters->parameterValue("SOURCE_DIR", 0), QString("in"));
    QTRY_VERIFY(rowAt({"User Parameters", "[LIMIT]"}).data().toString().endsWith(" 9"));
    history()->undoLast();
    history()->undoLast();
    QCOMPARE(savedWorkspace(check), before);
  }

  // The connection groups list connection names only: no inactive
  // choice, no value made of user parameters, a deployment parameter's
  // choice under that parameter's value, not as its own entry.
  void namedConnectionNamesSkipWhatIsNoName()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
    QVERIFY(zones);
    GlobalParameterMgr* globals = mainDoc()->globalParameterMgr();
    globals->addGlobalParameter("CHOSEN_DB", "GUI NAMED_DB_CONNECTION CHOSEN_DB Database:", "Chosen Database",
                                1);
    DeploymentParameterStruct deployed;
    deployed.name = "DEPLOYED_DB";
    deployed.value = QString("Deployed Database");
    globals->addOrUpdateDeploymentParameter(deployed, false);
    QCOMPARE(globals->getParameterKind("DEPLOYED_DB"), int(DeploymentParameterKind));
    const struct
    {
      const char* name;
      const char* value;
    } uses[] = {
        {"UNUSED_CSV_1", "<Unused>"}, {"USER_CSV_1", "$(CHOSEN_DB)"}, {"DEPLOY_CSV_1", "$(DEPLOYED_DB)"}};
    for (const auto& use : uses)
      zones->parameters.append(
          {use.name, QString("GUI OPTIONAL NAMED_DB_CONNECTION %1 SQLDB Connection:").arg(use.name),
           use.value, ""});
    tree()->rebuild(false);
    const QModelIndex group = rowAt({"Database Connections"});
    QVERIFY(group.isValid());
    DovWorkspaceDocumentModel* model = tree()->documentModel();
    QStringList names;
    for (int i = 0; i < model->rowCount(group); ++i)
      names << model->index(i, 0, group).data().toString();
    QVERIFY2(names.contains("Roads Database"), qPrintable(names.join('|')));
    QVERIFY2(names.contains("Deployed Database"), qPrintable(names.join('|')));
    for (const QString& name : names)
      QVERIFY2(!name.contains("<Unused>") && !name.contains("$("), qPrintable(names.join('|')));
    QCOMPARE(names.count("Deployed Database"), 1);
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
    QCOMPARE(names, (QStringList{"showRef", "CreateUserParameter", "swap", "CreateUserParameter",
                                 "TestNamedConnection"}));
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

  // A dataset that names its connection through a connection parameter
  // shows it in a "Connection Parameters" group in place of a dataset
  // parameter; the group's menu embeds the connection's settings in the
  // dataset as one entry.
  void connectionParametersGroupEmbedsTheConnection()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
    QVERIFY(zones);
    zones->parameters.append({"CONNECTION_CSV_1",
                              "GUI NAMED_DB_CONNECTION CONNECTION_CSV_1 SQLDB Connection:", "Roads Database",
                              ""});
    QVERIFY(!zones->getDatasetParameterName().isEmpty());
    tree()->rebuild(false);
    tree()->setFocus();
    const QString check = m_dir.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();

    const QModelIndex group = rowAt({"zones", "Connection Parameters"});
    QVERIFY(group.isValid());
    // It comes first and stands for the dataset parameter too.
    QCOMPARE(group.row(), 0);
    DovWorkspaceDocumentModel* model = tree()->documentModel();
    QCOMPARE(model->rowCount(group), 1);
    QVERIFY(model->index(0, 0, group).data().toString().contains("Roads Database"));
    // A file-based format keeps its connection in a database connection.
    const QIcon icon = group.data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(icon.pixmap(16).toImage(),
             QVEXResourceManager::getResourceIcon(qvexres::Icon::kDatabaseConnections).pixmap(16).toImage());
    // The connection is not listed again among the other parameters.
    const QModelIndex others = rowAt({"zones", "Parameters"});
    QVERIFY(others.isValid());
    for (int i = 0; i < model->rowCount(others); ++i)
      QVERIFY(!model->index(i, 0, others).data().toString().contains("Roads Database"));

    QStringList names;
    QString text;
    DialogScript::push("query", QVariantHash{{"NAMED_CONNECTION", "Roads Database"}});
    withRowMenu(group, [&](QMenu* menu) {
      names = identifiers(menu);
      text = menu->actions().first()->text();
      menu->actions().first()->activate(QAction::Trigger);
    });
    QCOMPARE(names, QStringList{"swap"});
    QCOMPARE(text, QString("Embed Connection Parameters..."));
    QCOMPARE(DialogScript::records().last().title, QString("Embed Connection Parameters"));
    QCOMPARE(history()->count(), start + 1);
    QVERIFY(!zones->parameterNames().contains("CONNECTION_CSV_1"));
    history()->undoLast();
    QCOMPARE(savedWorkspace(check), before);
    QCOMPARE(rowAt({"zones", "Connection Parameters"}).row(), 0);
  }

  // The transformers folder orders the creators of a workspace that has
  // some: the dialog keeps each creator in its group (before or after the
  // readers), the new order is one entry, and its undo puts every
  // transformer back where it stood, also the creators that came after an
  // ordinary transformer.
  void creatorRuntimeOrderFromTheTransformersFolder()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString workspace = m_dir.filePath("creators.vxw");
    QFile::remove(workspace);
    QVERIFY(
        QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/navcmds/fixtures/creators.vxw", workspace));
    QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    tree()->setFocus();
    auto names = [] {
      QStringList result;
      for (DovTransformerNode* n : mainDoc()->transformerNodes())
        result << n->name();
      return result;
    };
    QCOMPARE(names(), (QStringList{"Logger", "Points", "Closing", "Lines", "Grid"}));
    const QString check = m_dir.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();

    // Points moves to the end of its group, as a user does it: select its
    // row, press "Move Down" twice, then OK.
    QStringList titles;
    QList<bool> shown;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QDialog*>(object);
      dialog->show();
      for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        titles << box->title();
        shown << box->isVisible();
      }
      auto* list = dialog->findChild<QListView*>("orderList0");
      list->setFocus();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(0, 0)).center());
      auto* down = dialog->findChild<QPushButton*>("moveDown0");
      QTest::mouseClick(down, Qt::LeftButton);
      QTest::mouseClick(down, Qt::LeftButton);
      // Moving down past the end of the group changes nothing.
      QTest::mouseClick(down, Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      return {};
    };
    DialogScript::push(answer);
    withRowMenu(rowAt({"Transformers"}), [&](QMenu* menu) {
      QAction* order = actionNamed(menu, "Set Creator Runtime Order...");
      QVERIFY(order && order->isVisible());
      order->activate(QAction::Trigger);
    });
    QCOMPARE(DialogScript::records().last().title, QString("Creator Runtime Order"));
    QCOMPARE(titles, (QStringList{"Creators Run Before Readers", "Creators Run After Readers"}));
    QCOMPARE(shown, (QList<bool>{true, true}));
    QCOMPARE(history()->count(), start + 1);
    QCOMPARE(SetCreatorOrderAction::groups(mainDoc()),
             (QList<QStringList>{{"Lines", "Grid", "Points"}, {"Closing"}}));
    history()->undoLast();
    QCOMPARE(names(), (QStringList{"Logger", "Points", "Closing", "Lines", "Grid"}));
    QCOMPARE(savedWorkspace(check), before);
    history()->redoLast();
    QCOMPARE(SetCreatorOrderAction::groups(mainDoc()),
             (QList<QStringList>{{"Lines", "Grid", "Points"}, {"Closing"}}));

    // OK without a change leaves no entry.
    const int now = history()->count();
    DialogScript::push("dialog", int(QDialog::Accepted));
    withRowMenu(rowAt({"Transformers"}), [&](QMenu* menu) {
      actionNamed(menu, "Set Creator Runtime Order...")->activate(QAction::Trigger);
    });
    QCOMPARE(history()->count(), now);
  }

  // Fewer than two creators in each group: nothing to order.
  void creatorRuntimeOrderHiddenWithoutTwoCreators()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    tree()->setFocus();
    const QModelIndex folder = rowAt({"Transformers"});
    std::unique_ptr<QMenu> menu(tree()->documentModel()->itemFromIndex(folder)->contextMenu());
    QCOMPARE(identifiers(menu.get()), QStringList());
    // A right-click on the folder then opens no (empty) menu at all.
    DovWorkspaceDocumentView* view = tree();
    const QPoint at = view->visualRect(folder).center();
    bool popped = false;
    QTimer::singleShot(50, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popped = true;
        popup->close();
      }
    });
    emit view->customContextMenuRequested(at);
    QTest::qWait(100);
    QVERIFY(!popped);
  }

  // "Show References" on a user parameter and on a named connection lists
  // what uses it under its entry, and takes the list away again.
  void showReferencesListsTheUsers()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    tree()->setFocus();
    DovWorkspaceDocumentModel* model = tree()->documentModel();
    auto toggle = [&](const QStringList& path, bool expectChecked) {
      bool found = false;
      withRowMenu(rowAt(path), [&](QMenu* menu) {
        for (QAction* a : menu->actions())
          if (a->objectName() == "showRef") {
            found = true;
            QCOMPARE(a->text(), QString("Show &References"));
            QVERIFY(a->isCheckable());
            QCOMPARE(a->isChecked(), expectChecked);
            a->activate(QAction::Trigger);
          }
      });
      QVERIFY(found);
    };
    auto children = [&](const QModelIndex& index) {
      QStringList texts;
      for (int i = 0; i < model->rowCount(index); ++i)
        texts << model->index(i, 0, index).data().toString();
      return texts;
    };
    const int start = history()->count();
    const struct
    {
      QStringList entry;
      QStringList users;
    } cases[] = {
        {{"User Parameters", "[SOURCE_DIR]"}, {"roads [LINEFILE]", "zones [CSV]"}},
        {{"Database Connections", "Roads Database"}, {"roads [LINEFILE]"}},
    };
    for (const auto& c : cases) {
      QVERIFY(!rowAt(c.entry + QStringList{"Referenced By"}).isValid());
      toggle(c.entry, false);
      // The tree is rebuilt once the menu has closed.
      QTRY_VERIFY2(rowAt(c.entry + QStringList{"Referenced By"}).isValid(), qPrintable(c.entry.join('/')));
      const QModelIndex refs = rowAt(c.entry + QStringList{"Referenced By"});
      QCOMPARE(refs.data().toString(), QString("Referenced By (%1)").arg(c.users.size()));
      QCOMPARE(children(refs), c.users);
      toggle(c.entry, true);
      QTRY_VERIFY(!rowAt(c.entry + QStringList{"Referenced By"}).isValid());
    }
    // Only what is shown changed.
    QCOMPARE(history()->count(), start);

    // A parameter used only by another of the workspace's parameters lists
    // that one; a parameter used by nothing says so, without a count.
    GlobalParameterMgr* globals = mainDoc()->globalParameterMgr();
    globals->addGlobalParameter("BASE_NAME", "GUI TEXT BASE_NAME Base:", "roads", 1);
    globals->addGlobalParameter("FULL_NAME", "GUI TEXT FULL_NAME Full:", "$(BASE_NAME)_all", 1);
    tree()->rebuild(false);
    QTRY_VERIFY(rowAt({"User Parameters", "[BASE_NAME]"}).isValid());
    toggle({"User Parameters", "[BASE_NAME]"}, false);
    QTRY_VERIFY(rowAt({"User Parameters", "[BASE_NAME]", "Referenced By"}).isValid());
    const QModelIndex users = rowAt({"User Parameters", "[BASE_NAME]", "Referenced By"});
    QCOMPARE(users.data().toString(), QString("Referenced By (1)"));
    QCOMPARE(children(users).size(), 1);
    QVERIFY2(children(users).first().startsWith("[FULL_NAME]"), qPrintable(children(users).join('|')));
    toggle({"User Parameters", "[FULL_NAME]"}, false);
    QTRY_VERIFY(rowAt({"User Parameters", "[FULL_NAME]", "No References Found"}).isValid());
    QCOMPARE(rowAt({"User Parameters", "[FULL_NAME]", "No References Found"}).data().toString(),
             QString("No References Found"));
  }

  // Connected to a server that lets the user create deployment parameters:
  // the (empty) deployment group offers the creator, and a user parameter's
  // creator makes a deployment parameter from it on the server and moves
  // the workspace's uses over to it, as one entry whose undo gives back the
  // exact workspace.
  void deploymentParameterCreatedFromAUserParameter()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    tree()->setFocus();
    QVERIFY(!rowAt({"Deployment Parameters"}).isValid());
    // Connecting shows the group at once.
    QVEXServerManager::instance()->setConnectedState(2);
    QTRY_VERIFY(rowAt({"Deployment Parameters"}).isValid());
    const QString check = m_dir.filePath("check.vxw");
    const QByteArray before = savedWorkspace(check);
    const int start = history()->count();

    const QModelIndex group = rowAt({"Deployment Parameters"});
    QVERIFY(group.isValid());
    QCOMPARE(group.data().toString(), QString("Deployment Parameters"));
    QStringList names;
    withRowMenu(group, [&](QMenu* menu) { names = identifiers(menu); });
    QCOMPARE(names, (QStringList{"createDeploymentParameter", "showAllRef"}));

    DialogScript::push("query", QVariantHash{{"NAME", "DATA_FOLDER"}});
    withRowMenu(rowAt({"User Parameters", "[SOURCE_DIR]"}), [&](QMenu* menu) {
      QAction* create = nullptr;
      for (QAction* a : menu->actions())
        if (a->objectName() == "createDeploymentParameter")
          create = a;
      QVERIFY(create && create->isEnabled());
      QCOMPARE(create->text(), QString("&Create Deployment Parameter from 'SOURCE_DIR'..."));
      create->activate(QAction::Trigger);
    });
    QCOMPARE(DialogScript::records().last().title, QString("Create Deployment Parameter"));
    QVERIFY(ui::server::rest::deploymentParameters().contains("DATA_FOLDER"));
    // Every document of the workspace has the server's list as it is now.
    QStringList synced;
    for (const ui::param::def::ParamHolder& holder : mainDoc()->serverDeploymentParameters())
      synced << holder.parameter().name;
    QVERIFY2(synced.contains("DATA_FOLDER"), qPrintable(synced.join(", ")));
    QCOMPARE(history()->count(), start + 1);
    DatasetMgr* roads = mainDoc()->datasetMgr("LINEFILE_1");
    QCOMPARE(roads->parameterValue("SourceDataset_LINEFILE_1", 0), QString("$(DATA_FOLDER)/roads.lnf"));
    GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
    QCOMPARE(parameters->getParameterKind("DATA_FOLDER"), int(DeploymentParameterKind));
    // It starts from the replaced parameter's value: the reader reads the
    // same file as before.
    QCOMPARE(roads->parameterValue("SourceDataset_LINEFILE_1", 2), QString("data/roads.lnf"));
    // The server defines it: listed, not missing.
    QTRY_VERIFY(rowAt({"Deployment Parameters", "DATA_FOLDER"}).isValid());
    QVERIFY(!parameters->isMissingDeploymentParameter("DATA_FOLDER"));
    QVERIFY(rowAt({"Deployment Parameters", "DATA_FOLDER"}).data().toString().endsWith("data [local value]"));
    const auto groupIcon = [] { return iconImage(rowAt({"Deployment Parameters"})); };
    QCOMPARE(groupIcon(), iconImage(qvexres::Icon::kDeploymentParameter));
    QCOMPARE(rowAt({"Deployment Parameters"}).data().toString(), QString("Deployment Parameters (1)"));
    // Disconnected, the entry says so (its local value still shown), and
    // its group counts it as invalid.
    QVEXServerManager::instance()->setConnectedState(0);
    QTRY_VERIFY(
        plainToolTip(rowAt({"Deployment Parameters", "DATA_FOLDER"})).contains("Please connect to Vessen"));
    QCOMPARE(iconImage(rowAt({"Deployment Parameters", "DATA_FOLDER"})),
             iconImage(qvexres::Icon::kDeploymentParameterError));
    QCOMPARE(plainToolTip(rowAt({"Deployment Parameters"})),
             QString("1 Deployment Parameters in this workspace are invalid"));
    QCOMPARE(groupIcon(), iconImage(qvexres::Icon::kDeploymentParameterError));
    QVEXServerManager::instance()->setConnectedState(2);
    QTRY_COMPARE(groupIcon(), iconImage(qvexres::Icon::kDeploymentParameter));
    // One the server no longer has: invalid with the server named, and its
    // local value can still be set (the dialog says the server lacks it).
    QVERIFY(ui::server::rest::deleteDeploymentParameter("DATA_FOLDER"));
    QString error;
    QVERIFY(QVEXServerManager::instance()->connectToServer("Publishing Server", error));
    tree()->rebuild(false);
    QVERIFY(parameters->isMissingDeploymentParameter("DATA_FOLDER"));
    const QModelIndex gone = rowAt({"Deployment Parameters", "DATA_FOLDER"});
    QVERIFY(plainToolTip(gone).contains("Parameter not found on\nhttps://server.example.test"));
    QCOMPARE(iconImage(gone), iconImage(qvexres::Icon::kDeploymentParameterError));
    QCOMPARE(groupIcon(), iconImage(qvexres::Icon::kDeploymentParameterError));
    DialogScript::push("query", false);
    withRowMenu(gone, [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == "deployParamOverride")
          a->activate(QAction::Trigger);
    });
    QCOMPARE(DialogScript::records().last().title, QString("Set Local Value for \"DATA_FOLDER\""));
    QVERIFY(DeploymentParameterLocalOverrideAction(mainDoc(), "DATA_FOLDER", nullptr)
                .serverValueDescription()
                .contains("Missing&nbsp;Parameter"));
    QCOMPARE(history()->count(), start + 1);
    QVERIFY(ui::server::rest::createDeploymentParameter("DATA_FOLDER"));
    tree()->rebuild(false);

    // A name the server has already is refused with a message; nothing
    // changes.
    DialogScript::push("query", QVariantHash{{"NAME", "DATA_FOLDER"}});
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    withRowMenu(rowAt({"Deployment Parameters"}), [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == "createDeploymentParameter")
          a->activate(QAction::Trigger);
    });
    QVERIFY(DialogScript::records().last().texts.first().contains("already has"));
    QCOMPARE(history()->count(), start + 1);

    history()->undoLast();
    QCOMPARE(savedWorkspace(check), before);
    QCOMPARE(parameters->getParameterKind("DATA_FOLDER"), -1);

    // From a user parameter nothing uses there is nothing to replace: the
    // new deployment parameter comes into the workspace on its own, as one
    // entry, under "Unreferenced".
    parameters->addGlobalParameter("SPARE_DIR", "GUI TEXT SPARE_DIR Spare:", "spare", 1);
    tree()->rebuild(false);
    const int spare = history()->currentIndex();
    DialogScript::push("query", QVariantHash{{"NAME", "SPARE_FOLDER"}});
    withRowMenu(rowAt({"User Parameters", "[SPARE_DIR]"}), [&](QMenu* menu) {
      for (QAction* a : menu->actions())
        if (a->objectName() == "createDeploymentParameter")
          a->activate(QAction::Trigger);
    });
    QVERIFY(ui::server::rest::deploymentParameters().contains("SPARE_FOLDER"));
    QCOMPARE(history()->currentIndex(), spare + 1);
    QCOMPARE(history()->text(spare), QString("Add deployment parameter \"SPARE_FOLDER\""));
    QCOMPARE(parameters->getParameterKind("SPARE_FOLDER"), int(DeploymentParameterKind));
    QCOMPARE(parameters->getParameterKind("SPARE_DIR"), int(UserParameterKind));
    QTRY_VERIFY(rowAt({"Deployment Parameters", "Unreferenced", "SPARE_FOLDER"}).isValid());
    history()->undoLast();
    QCOMPARE(parameters->getParameterKind("SPARE_FOLDER"), -1);
    QTRY_VERIFY(!rowAt({"Deployment Parameters", "Unreferenced", "SPARE_FOLDER"}).isValid());
  }

  void unreadableConnectionSaysWhy()
  {
    // The ROADS custom format and the "Broken Server" connection are the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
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
    // The sample's copy has its data beside it.
    QVERIFY(QFileInfo::exists(m_dir.filePath("data/zones.csv")));
    tree()->setFocus();
    withRowMenu(rowAt({"zones"}),
                [&](QMenu* menu) { actionNamed(menu, "&View Source Data...")->activate(QAction::Trigger); });
    QVEXLKController* viewer = DovApp::mainWindow()->visualizerManager()->controller();
    QTRY_COMPARE(viewer->datasets().size(), 1);
    QCOMPARE(viewer->datasets().first().path, m_dir.filePath("data/zones.csv"));
    QVERIFY2(viewer->statusText().contains("4 feature(s) read"), qPrintable(viewer->statusText()));
  }

  // After a run, View Written Data on the writer shows what the run wrote:
  // the five road parts inside the zones in the sample's pack store.
  void viewWrittenDataShowsTheWritersData()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    QFile::remove(m_dir.filePath("output/clipped.pks"));
    DovApp::activeDocumentController()->runWorkspace({});
    QTRY_VERIFY_WITH_TIMEOUT(!DovApp::translationRunner()->isRunning(), 20000);
    QTRY_VERIFY(QFileInfo::exists(m_dir.filePath("output/clipped.pks")));
    tree()->setFocus();
    withRowMenu(rowAt({"roads_clipped"}),
                [&](QMenu* menu) { actionNamed(menu, "&View Written Data...")->activate(QAction::Trigger); });
    QVEXLKController* viewer = DovApp::mainWindow()->visualizerManager()->controller();
    QTRY_COMPARE(viewer->datasets().size(), 1);
    QCOMPARE(viewer->datasets().first().path, m_dir.filePath("output/clipped.pks"));
    QVERIFY2(viewer->statusText().contains("roads_clipped: 5 feature(s) read"),
             qPrintable(viewer->statusText()));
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
