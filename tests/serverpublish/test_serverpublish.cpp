// Publishing the open workspace to the server product as the user does it
// (File > Publish to Vessen, Republish, Download from Vessen, the tool
// bar's connection chooser), the copy that is uploaded (no local deployment
// values, no clear passwords, server resource paths), the user's workspace
// left exactly as it was on disk and in memory whatever the server answers,
// the publishing callback's answers and its resource adapter, and files
// dropped on a dock window.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovelcallback.h"
#include "dovmainwindow.h"
#include "dovserverresourceparameter.h"
#include "qvexsaveastemplatedlg.h"

#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexlineedit.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexservermanager.h"
#include "qvexserverwizard.h"
#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "uiserverrest.h"
#include "vessenconnectionwidget.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// Opens the File menu with a click and clicks one of its entries.
void clickFileEntry(DovMainWindow* window, const QString& id)
{
  QMenuBar* bar = window->menuBar();
  QMenu* menu = window->fileMenu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QAction* entry = findAction(menu, id);
  QVERIFY2(entry && entry->isEnabled(), qPrintable(id));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

QStringList restCalls(const QString& prefix)
{
  QStringList found;
  for (const QString& call : ui::server::rest::testing::calls())
    if (call.startsWith(prefix))
      found << call;
  return found;
}

QList<platform::seams::DialogRecord> recordsOf(const QString& kind)
{
  QList<platform::seams::DialogRecord> found;
  for (const auto& record : DialogScript::records())
    if (record.kind == kind)
      found << record;
  return found;
}

// Everything the program logged or the stand-ins recorded, as one text.
QString everythingRecorded()
{
  QStringList texts;
  for (const auto& entry : QVEXLogManager::instance()->entries())
    texts << entry.text;
  for (const auto& call : platform::seams::Calls::entries())
    for (const QVariant& argument : call.arguments)
      texts << argument.toString() << argument.toStringList().join(' ');
  for (const auto& record : DialogScript::records())
    texts << record.texts << record.extra.value("contents").toStringList();
  return texts.join('\n');
}

const QString kPassword = "s3cret-Pa55";
const QString kLocalDeploymentValue = "pack.local";

} // namespace

class TestServerPublish : public QObject
{
  Q_OBJECT

  QTemporaryDir* m_dir = nullptr;
  DovApp* m_app = nullptr;
  QString m_path;

  DovMainWindow* window() const { return DovApp::mainWindow(); }
  DovSuperDoc* doc() const { return DovApp::activeDocument(); }

  // The program with the publishing fixture workspace open from a file of
  // its own; as a data-virtualization workspace (document type 5, the
  // setting on) when asked.
  void startWithWorkspace(bool dataVirtualization = false)
  {
    if (dataVirtualization)
      ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Enable Data Virtualization", true);
    m_dir = new QTemporaryDir;
    m_app = new DovApp;
    m_app->commandLineInfo().parse({"vexdovel"});
    QVERIFY(m_app->init());
    window()->show();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    m_path = m_dir->filePath("plan.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/publish.vxw", m_path));
    QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (dataVirtualization) {
      QByteArray bytes = readAll(m_path);
      QVERIFY(bytes.contains("TYPE=\"0\""));
      bytes.replace("TYPE=\"0\"", "TYPE=\"5\"");
      QFile file(m_path);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes);
    }
    DovApp::activeDocumentController()->openFile(m_path, -1);
    QCOMPARE(doc()->filePath, m_path);
    QCOMPARE(doc()->mainDocument()->isDataVirtualizationWorkspace(), dataVirtualization);
  }

  // The server manager's publishing entry points called, in order.
  static QStringList publishingCalls()
  {
    static const QStringList entryPoints{"publish", "publishDV", "republish", "republishDV"};
    QStringList members;
    for (const auto& call : platform::seams::Calls::entries("vexuiserver"))
      if (entryPoints.contains(call.member))
        members << call.member;
    return members;
  }

  QString serverItem(const QString& repository, const QString& item) const
  {
    return ui::server::rest::serverFolder() + "/repositories/" + repository + "/" + item;
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup()
  {
    delete m_app;
    m_app = nullptr;
    delete m_dir;
    m_dir = nullptr;
    VEX_SEAMS_CHECK();
  }

  // File > Publish to Vessen: the wizard lists what goes up, the upload
  // lands in the chosen repository without local values or clear
  // passwords, and the user's file and model are untouched.
  void publishThroughTheFileMenu()
  {
    startWithWorkspace();
    const QByteArray onDisk = readAll(m_path);
    const QString before = dovDump(*doc());
    QVERIFY(onDisk.contains(kPassword.toUtf8())); // the older file keeps it in the clear

    QStringList wizardContents;
    DialogAnswer answer;
    answer.kind = "serverwizard";
    answer.callback = [&](QObject* dialog) -> QVariant {
      // Pictures of both pages, when asked for (VEX_SERVERPUBLISH_SHOTS names a folder).
      const QString shots = qEnvironmentVariable("VEX_SERVERPUBLISH_SHOTS");
      auto* wizard = qobject_cast<QVEXServerWizard*>(dialog);
      if (!shots.isEmpty() && wizard) {
        wizard->show();
        QTest::qWait(200);
        wizard->grab().save(shots + "/wizard-page1.png");
        wizard->next();
        QTest::qWait(200);
        wizard->grab().save(shots + "/wizard-page2.png");
        wizard->hide();
      }
      return QVariantMap{{"repository", "Training"}};
    };
    DialogScript::push(answer);
    clickFileEntry(window(), "FileServerPublish");

    const auto wizards = recordsOf("serverwizard");
    QCOMPARE(wizards.size(), 1);
    QCOMPARE(wizards.first().extra.value("name").toString(), QString("plan.vxw"));
    QCOMPARE(wizards.first().extra.value("repositories").toStringList(),
             QStringList({"Samples", "Training"}));
    wizardContents = wizards.first().extra.value("contents").toStringList();
    QVERIFY2(wizardContents.contains("Deployment parameters: OUTPUT_HOST"),
             qPrintable(wizardContents.join('|')));
    QVERIFY2(wizardContents.contains("Resource files: roads.lnf"), qPrintable(wizardContents.join('|')));
    QVERIFY(wizardContents.contains("Formats: LINEFILE, CSV, PACKSTORE"));

    QCOMPARE(restCalls("publishItem"), QStringList{"publishItem Training plan.vxw"});
    const QByteArray uploaded = readAll(serverItem("Training", "plan.vxw"));
    QVERIFY(uploaded.startsWith("VXW0001"));
    QVERIFY(!uploaded.contains(kPassword.toUtf8()));
    QVERIFY(uploaded.contains("vexsealed:"));
    QVERIFY(!uploaded.contains(kLocalDeploymentValue.toUtf8()));
    QVERIFY(uploaded.contains("$(VEXSERVER_RESOURCE_DIR)/roads.lnf"));
    QVERIFY(uploaded.contains("NAME=\"DESTINATION\" VALUE=\"NONE\""));
    QVERIFY(!everythingRecorded().contains(kPassword));

    QCOMPARE(readAll(m_path), onDisk);
    QCOMPARE(dovDump(*doc()), before);
    QVERIFY(!doc()->operationStack->isModified());
    QVERIFY(doc()->publishedToServer);
    const QStringList properties = doc()->mainDocument()->serverParameterMgr()->properties();
    QVERIFY(properties.contains("REPOSITORY=Training"));
    QVERIFY(properties.contains("ITEM=plan.vxw"));
    QVERIFY(!window()->dockWindow(DovMainWindow::kDockTranslationLog)->isClosed());
    // The upload copy is not left behind in the temporary folder.
    QVERIFY(QDir(platform::seams::Folders::tempFolder()).entryList({"dov_publish_*"}, QDir::Dirs).isEmpty());

    // Republish goes to the same place without the wizard.
    QFile::remove(serverItem("Training", "plan.vxw"));
    clickFileEntry(window(), "FileServerRepublish");
    QCOMPARE(recordsOf("serverwizard").size(), 1);
    QCOMPARE(restCalls("publishItem").size(), 2);
    QVERIFY(!readAll(serverItem("Training", "plan.vxw")).contains(kPassword.toUtf8()));
    QCOMPARE(readAll(m_path), onDisk);
    QCOMPARE(dovDump(*doc()), before);

    // A second publication proposes the place of the first.
    DialogScript::push("serverwizard", true);
    clickFileEntry(window(), "FileServerPublish");
    QCOMPARE(recordsOf("serverwizard").last().extra.value("repository").toString(), QString("Training"));
    QCOMPARE(restCalls("publishItem").size(), 3);
  }

  // Whatever goes wrong, the user learns why, nothing is uploaded and the
  // workspace is exactly as before, on disk and in memory.
  void failuresLeaveTheWorkspaceAsItWas_data()
  {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dataVirtualization");
    const QList<std::pair<const char*, const char*>> rows = {
        {"server.refuse", "Cannot connect to Vessen."},
        {"server.timeout", "Cannot connect to Vessen."},
        {"vanished", "The repository \"Training\" no longer exists on Vessen."},
        {"save", "Failed to save workspace to file"},
        {"upload.timeout", "Publishing \"plan.vxw\" to Vessen failed."},
    };
    for (bool dataVirtualization : {false, true})
      for (const auto& [failure, message] : rows)
        QTest::addRow("%s%s", failure, dataVirtualization ? " (data virtualization)" : "")
            << failure << message << dataVirtualization;
  }
  void failuresLeaveTheWorkspaceAsItWas()
  {
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, dataVirtualization);
    startWithWorkspace(dataVirtualization);
    const QByteArray onDisk = readAll(m_path);
    const QString before = dovDump(*doc());

    DialogAnswer answer;
    answer.kind = "serverwizard";
    answer.callback = [&](QObject*) -> QVariant {
      if (failure == "vanished")
        ui::server::rest::deleteRepository("Training");
      else if (failure == "save")
        DovModelTestHooks::failNextSave("No space left on device");
      else if (failure == "upload.timeout")
        platform::seams::Failures::set("server.timeout");
      return QVariantMap{{"repository", "Training"}};
    };
    if (failure.startsWith("server."))
      platform::seams::Failures::set(failure);
    else
      DialogScript::push(answer);
    DialogScript::push("messagebox", QMessageBox::Ok);
    clickFileEntry(window(), "FileServerPublish");

    const auto boxes = recordsOf("messagebox");
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().texts.value(0).startsWith(message), qPrintable(boxes.first().texts.join('|')));
    if (failure.startsWith("server."))
      QVERIFY(boxes.first().texts.value(1).contains(failure == "server.refuse" ? "refused the connection"
                                                                               : "did not answer in time"));
    QVERIFY(!QFileInfo::exists(serverItem("Training", "plan.vxw")));
    QVERIFY(ui::server::rest::dataVirtualizationApis().isEmpty());
    QCOMPARE(publishingCalls(), QStringList{dataVirtualization ? "publishDV" : "publish"});
    QCOMPARE(readAll(m_path), onDisk);
    QCOMPARE(dovDump(*doc()), before);
    QVERIFY(!doc()->operationStack->isModified());
    QVERIFY(!doc()->publishedToServer);
    QVERIFY(!everythingRecorded().contains(kPassword));
    QVERIFY(QDir(platform::seams::Folders::tempFolder()).entryList({"dov_publish_*"}, QDir::Dirs).isEmpty());
  }

  // A data-virtualization workspace publishes through its own form: the
  // wizard asks for the API it serves, the server defines that API over the
  // uploaded copy (without clear passwords or local values), Republish
  // defines it again without the wizard, and the data-virtualization
  // download brings the API back into the workspace's server parameters.
  // The user's file is untouched throughout.
  void publishDataVirtualizationWorkspace()
  {
    startWithWorkspace(true);
    const QByteArray onDisk = readAll(m_path);
    const QString before = dovDump(*doc());

    DialogScript::push("serverwizard", QVariantMap{{"repository", "Training"},
                                                   {"apiName", "roads"},
                                                   {"apiNamespace", "city.gis"},
                                                   {"apiVersion", "2.1"}});
    clickFileEntry(window(), "FileServerPublish");

    const auto wizards = recordsOf("serverwizard");
    QCOMPARE(wizards.size(), 1);
    QCOMPARE(wizards.first().title, QString("Publish to Vessen Data Virtualization"));
    QCOMPARE(wizards.first().extra.value("mode").toString(), QString("publishDV"));
    // Before the answer the wizard proposed an API named after the workspace.
    QCOMPARE(wizards.first().extra.value("apiName").toString(), QString("plan"));
    QVERIFY(wizards.first().extra.value("contents").toStringList().contains("Resource files: roads.lnf"));
    QCOMPARE(publishingCalls(), QStringList{"publishDV"});
    QCOMPARE(restCalls("publishItem"), QStringList());
    QCOMPARE(restCalls("publishDataVirtualization"),
             QStringList{"publishDataVirtualization Training plan.vxw roads city.gis 2.1"});
    const ui::server::rest::DataVirtualizationApi api = ui::server::rest::dataVirtualizationApi("roads");
    QCOMPARE(api.apiNamespace, QString("city.gis"));
    QCOMPARE(api.version, QString("2.1"));
    QCOMPARE(api.repository, QString("Training"));
    QCOMPARE(api.item, QString("plan.vxw"));

    const QByteArray uploaded = readAll(serverItem("Training", "plan.vxw"));
    QVERIFY(uploaded.contains("TYPE=\"5\""));
    QVERIFY(!uploaded.contains(kPassword.toUtf8()));
    QVERIFY(uploaded.contains("vexsealed:"));
    QVERIFY(!uploaded.contains(kLocalDeploymentValue.toUtf8()));
    QVERIFY(uploaded.contains("$(VEXSERVER_RESOURCE_DIR)/roads.lnf"));
    QVERIFY(!everythingRecorded().contains(kPassword));
    QCOMPARE(readAll(m_path), onDisk);
    QCOMPARE(dovDump(*doc()), before);
    QVERIFY(!doc()->operationStack->isModified());
    QVERIFY(doc()->publishedToServer);
    const QStringList properties = doc()->mainDocument()->serverParameterMgr()->properties();
    QVERIFY(properties.contains("API=roads"));
    QVERIFY(properties.contains("API_VERSION=2.1"));
    QVERIFY(QDir(platform::seams::Folders::tempFolder()).entryList({"dov_publish_*"}, QDir::Dirs).isEmpty());

    // Republish: the same item and API, no wizard.
    QFile::remove(serverItem("Training", "plan.vxw"));
    clickFileEntry(window(), "FileServerRepublish");
    QCOMPARE(recordsOf("serverwizard").size(), 1);
    QCOMPARE(publishingCalls(), (QStringList{"publishDV", "republishDV"}));
    QCOMPARE(restCalls("publishDataVirtualization").size(), 2);
    QCOMPARE(restCalls("publishDataVirtualization").last(), restCalls("publishDataVirtualization").first());
    QVERIFY(!readAll(serverItem("Training", "plan.vxw")).contains(kPassword.toUtf8()));
    QCOMPARE(readAll(m_path), onDisk);

    // A second publication proposes the API of the first.
    DialogScript::push("serverwizard", true);
    clickFileEntry(window(), "FileServerPublish");
    QCOMPARE(recordsOf("serverwizard").last().extra.value("apiNamespace").toString(), QString("city.gis"));
    QCOMPARE(restCalls("publishDataVirtualization").size(), 3);

    // The data-virtualization download: the server's copy opens with its API.
    DialogScript::push("serverwizard", QVariantMap{{"repository", "Training"}, {"item", "plan.vxw"}});
    DialogScript::push("messagebox", QMessageBox::No); // no workspace password for the old one
    DialogScript::push("messagebox", QMessageBox::Ok); // republish to update the end points
    clickFileEntry(window(), "FileDVDownload");
    QVERIFY(doc()->filePath.startsWith(platform::seams::Folders::tempFolder()));
    QCOMPARE(doc()->mainDocument()->serverParameterMgr()->dvApiName(), QString("roads"));
    QCOMPARE(doc()->mainDocument()->serverParameterMgr()->dvNamespace(), QString("city.gis"));
    QCOMPARE(doc()->mainDocument()->serverParameterMgr()->dvVersion(), QString("2.1"));
    QCOMPARE(recordsOf("messagebox").last().texts.value(0), QString("Data Virtualization Workspace"));
    QCOMPARE(readAll(m_path), onDisk);
  }

  // The wizard refuses an API it cannot define and says why.
  void dataVirtualizationWizardRefusesABadApi_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("name with a blank") << "apiName"
                                       << "my api"
                                       << "The API name must start with a letter";
    QTest::newRow("name leaves the folder") << "apiName"
                                            << "../roads"
                                            << "The API name must start with a letter";
    QTest::newRow("namespace ends in a dot") << "apiNamespace"
                                             << "city."
                                             << "The API namespace must be names joined by dots";
    QTest::newRow("version not a number") << "apiVersion"
                                          << "v2"
                                          << "The API version must be numbers joined by dots";
  }
  void dataVirtualizationWizardRefusesABadApi()
  {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QVEXServerWizard wizard(1, "/work/plan.vxw", nullptr, {}, nullptr,
                            QVEXServerWizard::DataVirtualizationMode);
    auto* edit = wizard.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QPushButton* publish = nullptr;
    for (QPushButton* button : wizard.findChildren<QPushButton*>())
      if (button->text() == "&Publish")
        publish = button;
    QVERIFY(publish);
    QVERIFY(publish->isEnabled());
    edit->selectAll();
    QTest::keyClicks(edit, value);
    QVERIFY(!publish->isEnabled());
    QVERIFY(wizard.findChild<QLabel*>("message")->text().startsWith(message));
  }

  // Download from Vessen replaces the open workspace by the server's copy
  // and remembers where it came from.
  void downloadOpensTheServersCopy()
  {
    startWithWorkspace();
    DialogScript::push("serverwizard", QVariantMap{{"repository", "Samples"}, {"item", "roads.vxw"}});
    DialogScript::push("messagebox", QMessageBox::No); // no workspace password for the old one
    clickFileEntry(window(), "FileServerDownload");
    QCOMPARE(recordsOf("serverwizard").first().extra.value("mode").toString(), QString("download"));
    QCOMPARE(restCalls("downloadItem"), QStringList{"downloadItem Samples roads.vxw"});
    QVERIFY(doc()->filePath.endsWith("/roads.vxw"));
    QVERIFY(doc()->filePath.startsWith(platform::seams::Folders::tempFolder()));
    QCOMPARE(doc()->workspaceTitle(), QString("Clip roads to zones"));
    QVERIFY(doc()->mainDocument()->serverParameterMgr()->properties().contains("ITEM=roads.vxw"));
    // The server parameters went into the downloaded file.
    QVERIFY(readAll(doc()->filePath).contains("<VEXSERVER"));
    QCOMPARE(readAll(m_path), readAll(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/publish.vxw"));

    // Cancelling the chooser keeps what is open.
    const QString open = doc()->filePath;
    DialogScript::push("serverwizard", false);
    clickFileEntry(window(), "FileServerDownload");
    QCOMPARE(doc()->filePath, open);
  }

  // Save As Template with "Publish to Vessen" checked uploads the finished
  // template into the repository chosen in the wizard.
  void templatePublishedFromItsDialog()
  {
    startWithWorkspace();
    const QString path = m_dir->filePath("roads.vxwt");
    DialogAnswer details;
    details.kind = "dialog";
    details.callback = [&](QObject* dialog) -> QVariant {
      auto* save = qobject_cast<QVEXSaveAsTemplateDlg*>(dialog);
      if (!save)
        return 0;
      save->locationField()->setText(path);
      QCheckBox* publish = nullptr;
      for (QCheckBox* box : save->findChildren<QCheckBox*>())
        if (box->text() == "Publish to Vessen")
          publish = box;
      if (!publish || publish->isHidden())
        return 0;
      publish->setChecked(true);
      return 1;
    };
    DialogScript::push(details);
    DialogScript::push("serverwizard", QVariantMap{{"repository", "Samples"}});
    clickFileEntry(window(), "FileSaveAsTemplate");
    QVERIFY(QFileInfo(path).isFile());
    const auto wizards = recordsOf("serverwizard");
    QCOMPARE(wizards.size(), 1);
    QCOMPARE(wizards.first().extra.value("name").toString(), QString("roads.vxwt"));
    QCOMPARE(restCalls("publishItem"), QStringList{"publishItem Samples roads.vxwt"});
    QCOMPARE(readAll(serverItem("Samples", "roads.vxwt")), readAll(path));
  }

  // The tool bar's chooser connects through the server connection, and
  // tells why when the server refuses.
  void connectionChooserOnTheToolBar()
  {
    startWithWorkspace();
    auto* widget = window()->findChild<VessenConnectionWidget*>();
    QVERIFY(widget);
    QComboBox* chooser = widget->chooser();
    QCOMPARE(chooser->currentText(), QString("Not connected"));
    const int server = chooser->findText("Publishing Server");
    QVERIFY(server > 0);

    platform::seams::Failures::set("server.refuse");
    chooser->setCurrentIndex(server);
    emit chooser->activated(server);
    QCOMPARE(QVEXServerManager::instance()->connectedState(), 0);
    QCOMPARE(chooser->currentText(), QString("Not connected"));
    QVERIFY(chooser->toolTip().contains("refused the connection"));

    platform::seams::Failures::set("server.refuse", false);
    chooser->setCurrentIndex(server);
    emit chooser->activated(server);
    QCOMPARE(QVEXServerManager::instance()->connectedState(), 2);
    QCOMPARE(chooser->currentText(), QString("Publishing Server"));
    QVERIFY(chooser->toolTip().contains("https://server.example.test"));
  }

  // A workspace dropped on a dock window opens as on the window.
  void dropOnADockWindowOpensTheFile()
  {
    startWithWorkspace();
    const QString other = m_dir->filePath("other.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/small.vxw", other));
    QFile(other).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ads::CDockWidget* dock = window()->dockWindow(DovMainWindow::kDockTranslationLog);
    QVERIFY(dock);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(dock, &enter);
    QVERIFY(enter.isAccepted());
    DialogScript::push("messagebox", QMessageBox::No); // no workspace password for the old one
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(dock, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(doc()->filePath, other);
  }

  // The server connection picked in the wizard for a connection the
  // workspace uses is what the uploaded copy names; the user's workspace
  // keeps its own, and a download of the copy brings the local one back.
  void chosenServerConnectionGoesUpAndComesBack()
  {
    startWithWorkspace();
    const QByteArray onDisk = readAll(m_path);
    const QString before = dovDump(*doc());
    const QList<DovParameterOwnerEntry> uses = doc()->namedConnectionDependenciesForVessen();
    QCOMPARE(uses.size(), 1);
    const QString uniqueName = uses.first().getUniqueName();

    DialogAnswer answer;
    answer.kind = "serverwizard";
    answer.callback = [&](QObject*) -> QVariant {
      DovApp::dovelCallback()->namedConnectionsManager().setModifications({{uniqueName, "Server Roads"}});
      return QVariantMap{{"repository", "Training"}};
    };
    DialogScript::push(answer);
    clickFileEntry(window(), "FileServerPublish");
    QVERIFY(recordsOf("serverwizard")
                .first()
                .extra.value("contents")
                .toStringList()
                .contains("Connections: Roads Database"));
    const QByteArray uploaded = readAll(serverItem("Training", "plan.vxw"));
    QVERIFY(uploaded.contains("NAME=\"ZONES_CONNECTION\" VALUE=\"Server Roads\""));
    QVERIFY(uploaded.contains("VALUE=\"Roads Database\""));
    QCOMPARE(readAll(m_path), onDisk);
    QCOMPARE(dovDump(*doc()), before);
    QCOMPARE(doc()->mainDocument()->serverParameterMgr()->substitutions().value(uniqueName),
             QString("Roads Database"));

    DialogScript::push("serverwizard", QVariantMap{{"repository", "Training"}, {"item", "plan.vxw"}});
    DialogScript::push("messagebox", QMessageBox::No); // no workspace password for the old one
    clickFileEntry(window(), "FileServerDownload");
    QVERIFY(doc()->filePath.startsWith(platform::seams::Folders::tempFolder()));
    QCOMPARE(doc()->mainDocument()->serverParameterMgr()->substitutions().value(uniqueName),
             QString("Roads Database"));
    const DovParameterOwnerEntry downloaded = doc()->namedConnectionDependenciesForVessen().value(0);
    QVERIFY(downloaded.owner);
    QCOMPARE(downloaded.owner->parameterValue(downloaded.parameterName, 0), QString("Roads Database"));
  }

  // The item name becomes a file of the publishing folder only: a name that
  // would leave it is refused with a box before the workspace is touched.
  void publishingCopyStaysInItsFolder_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("plain") << "roads.vxw" << true;
    QTest::newRow("parent folder") << "../roads.vxw" << false;
    QTest::newRow("absolute") << "/tmp/roads.vxw" << false;
    QTest::newRow("sub folder") << "sub/roads.vxw" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
  }
  void publishingCopyStaysInItsFolder()
  {
    QFETCH(QString, name);
    QFETCH(bool, saved);
    startWithWorkspace();
    DovelCallback* callback = DovApp::dovelCallback();
    ServerParameterMgr* server = doc()->mainDocument()->serverParameterMgr();
    const QString repositoryBefore = server->publicationRepository();
    const QString dumpBefore = dovDump(*doc());
    if (!saved)
      DialogScript::push("messagebox", QMessageBox::Ok);
    QString savedPath;
    QCOMPARE(callback->saveWorkspaceForPublishing({}, "server", name, savedPath), saved);
    if (saved) {
      QCOMPARE(QFileInfo(savedPath).fileName(), name);
      QVERIFY(QFileInfo(savedPath).absolutePath().contains("dov_publish_"));
      QVERIFY(QFile::exists(savedPath));
      QDir(QFileInfo(savedPath).absolutePath()).removeRecursively();
      return;
    }
    QVERIFY(savedPath.isEmpty());
    QVERIFY(DialogScript::records().last().texts.value(0).contains("cannot name a file"));
    QCOMPARE(server->publicationRepository(), repositoryBefore);
    QCOMPARE(dovDump(*doc()), dumpBefore);
    QVERIFY(!QFile::exists(QDir(platform::seams::Folders::tempFolder()).filePath("roads.vxw")));
  }

  // What the callback tells the wizard about the open workspace.
  void callbackAnswersAboutTheWorkspace()
  {
    startWithWorkspace();
    DovelCallback* callback = DovApp::dovelCallback();
    QVERIFY(callback);

    const auto connections = callback->namedConnections();
    QCOMPARE(connections.size(), 1);
    QCOMPARE(connections.first().name, QString("Roads Database"));
    QCOMPARE(connections.first().category, 0);
    QCOMPARE(connections.first().text3, QString("SQLDB"));
    callback->resetNamedConnections(true);
    QCOMPARE(callback->namedConnectionsManager().connections().size(), 1);
    QVERIFY(callback->namedConnectionsManager().connections().first().upload);

    QCOMPARE(callback->deploymentParameterNames(), QStringList{"OUTPUT_HOST"});
    const auto formats = callback->formatsUsed();
    QCOMPARE(formats.readers, QStringList({"LINEFILE", "CSV"}));
    QCOMPARE(formats.writers, QStringList{"PACKSTORE"});
    QVERIFY(formats.custom.isEmpty());

    QStringList names = callback->transformersUsed().names;
    names.sort();
    QCOMPARE(names, QStringList({"AttributeManager", "Clipper", "Logger"}));
    // A disabled transformer is not uploaded with the workspace.
    for (DovTransformerNode* node : doc()->mainDocument()->transformerNodes())
      if (node->transformerTypeName() == "Logger")
        node->setEnabled(false);
    names = callback->transformersUsed().names;
    names.sort();
    QCOMPARE(names, QStringList({"AttributeManager", "Clipper"}));

    // The reprojection engine is the partner firm's only when spelled so.
    DovMainDoc* main = doc()->mainDocument();
    main->setParameterValue("VEX_REPROJECTION_ENGINE", "ombrel", false);
    QVERIFY(!callback->isOmbrelReprojectionEngine());
    main->setParameterValue("VEX_REPROJECTION_ENGINE", "OMBREL", false);
    QVERIFY(callback->isOmbrelReprojectionEngine());
    QCOMPARE(callback->ombrelmapCompatibility(), QString("OMBRELMAP_AUTO"));
    QVERIFY(callback->transformerExists("Clipper"));
    QVERIFY(!callback->transformerExists("NoSuchTransformer"));
  }

  // The wizard keeps Publish disabled and says why while the name is not
  // a plain workspace file name.
  void wizardRefusesABadName_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "roads.vxw" << true;
    QTest::newRow("leaves the repository") << "../roads.vxw" << false;
    QTest::newRow("hidden") << ".vxw" << false;
    QTest::newRow("no suffix") << "roads" << false;
    QTest::newRow("colon") << "c:roads.vxw" << false;
  }
  void wizardRefusesABadName()
  {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QVEXServerWizard wizard(1, "/work/plan.vxw", nullptr, {}, nullptr);
    auto* field = wizard.findChild<QLineEdit*>("name");
    QVERIFY(field);
    QCOMPARE(field->text(), QString("plan.vxw"));
    field->selectAll();
    QTest::keyClicks(field, name);
    QCOMPARE(wizard.itemName(), name);
    QPushButton* publish = nullptr;
    for (QPushButton* button : wizard.findChildren<QPushButton*>())
      if (button->text() == "&Publish")
        publish = button;
    QVERIFY(publish);
    QCOMPARE(publish->isEnabled(), accepted);
    const QString message = wizard.findChild<QLabel*>("message")->text();
    QCOMPARE(message.isEmpty(), accepted);
    if (!accepted)
      QVERIFY(message.contains("must be a file name ending in \".vxw\""));
  }

  // A workspace without readers and writers has nothing to publish.
  void publishNeedsADataset()
  {
    startWithWorkspace();
    QAction* publish = findAction(window()->fileMenu(), "FileServerPublish");
    QVERIFY(publish);
    emit window()->fileMenu()->aboutToShow();
    QVERIFY(publish->isEnabled());
    DialogScript::push("messagebox", QMessageBox::No); // no workspace password for the old one
    DovApp::reopenMainDocument();
    QVERIFY(doc()->mainDocument()->readers().isEmpty());
    emit window()->fileMenu()->aboutToShow();
    QVERIFY(!publish->isEnabled());
  }

  // The resource adapter: its key, its value round trip and its kinds.
  void resourceAdapter()
  {
    startWithWorkspace();
    const QList<DovParameterOwnerEntry> files = doc()->getResourceList(0);
    DovParameterOwnerEntry roads;
    for (const DovParameterOwnerEntry& entry : files)
      if (entry.parameterName == "SourceDataset_LINEFILE_1")
        roads = entry;
    QVERIFY(roads.owner);
    QVEXServerResource::DovParameter adapter(roads);
    QCOMPARE(adapter.key(), "Main:" + roads.owner->ownerName() + ":SourceDataset_LINEFILE_1");
    QCOMPARE(adapter.value(), QString("/srv/gis/roads.lnf"));
    QVERIFY(adapter.hasAcceptedKind());
    QVERIFY(!adapter.isUnused());
    QVERIFY(adapter.properties().isEmpty());
    adapter.setProperties({{"upload", {"yes"}}});
    QCOMPARE(adapter.properties().value("upload"), QStringList{"yes"});
    const QString old = adapter.replaceValue("/elsewhere/roads.lnf");
    QCOMPARE(old, QString("/srv/gis/roads.lnf"));
    QCOMPARE(adapter.replaceValue(old), QString("/elsewhere/roads.lnf"));
    QCOMPARE(adapter.value(), QString("/srv/gis/roads.lnf"));
    QVERIFY(!doc()->operationStack->isModified());
    // A disabled reader's file is not uploaded.
    static_cast<DatasetMgr*>(roads.owner)->enabled = false;
    QVERIFY(adapter.isUnused());
  }

  // The callback's kind of item for each kind of document.
  void documentItemType_data()
  {
    QTest::addColumn<int>("documentType");
    QTest::addColumn<int>("itemType");
    QTest::newRow("workspace") << 0 << 1;
    QTest::newRow("custom format") << 1 << 2;
    QTest::newRow("ETL tool") << 2 << 1;
    QTest::newRow("custom transformer") << 3 << 3;
    QTest::newRow("reserved") << 4 << 0;
    QTest::newRow("data virtualization") << 5 << 1;
    QTest::newRow("unknown") << 7 << 0;
  }
  void documentItemType()
  {
    QFETCH(int, documentType);
    QFETCH(int, itemType);
    DovSuperDoc superDoc(nullptr);
    superDoc.setDocumentType(documentType);
    DovelCallback callback(nullptr, &superDoc);
    QCOMPARE(callback.documentItemType(), itemType);
  }
};

QTEST_MAIN(TestServerPublish)
#include "test_serverpublish.moc"
