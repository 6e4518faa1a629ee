// What a new user meets in a first session, through the running program:
// the template browser's refresh and Cancel followed by Save As Template
// with the Parameter Editor open; dialogs of one field that take typing at
// once and record nothing when nothing changed; F2 on a navigator row;
// files written only where and when the user says so (Save As Template,
// a workspace from a template, Batch Deploy, the Save As folder).

#include "dovelcallback.h"
#include "dovnavigatorview.h"
#include "dovnodedetailsdlg.h"
#include "dovsuperdocholder.h"
#include "dovtemplatebrowser.h"
#include "dovtranslationcomponentrootitem.h"
#include "dovtranswndmgr.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "qvexbatchdeploywizard.h"
#include "qvexsaveastemplatedlg.h"
#include "qvextgutilities.h"
#include "sampleprogram.h"
#include "usertransformerfolderwatcher.h"
#include "vessenconnectionwidget.h"

#include "dovgraphicsview.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexformatdialog.h"
#include "qvexservermanager.h"
#include "runvexcommand.h"
#include "seams/dialogscript.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/model/formatutil.h"
#include "uiserverrest.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include <QDockWidget>
#include <QSet>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

DovWorkspaceDocumentView* tree() { return DovApp::mainWindow()->navigatorView()->currentView(); }

// The row whose item answers `wanted`, building the rows on the way.
QModelIndex findRow(const QModelIndex& parent, const std::function<bool(DovWorkspaceDocumentItem*)>& wanted)
{
  DovWorkspaceDocumentModel* model = tree()->documentModel();
  for (int i = 0; i < model->rowCount(parent); ++i) {
    const QModelIndex index = model->index(i, 0, parent);
    if (wanted(model->itemFromIndex(index)))
      return index;
    const QModelIndex below = findRow(index, wanted);
    if (below.isValid())
      return below;
  }
  return {};
}

QModelIndex rowOf(const std::function<bool(DovWorkspaceDocumentItem*)>& wanted)
{
  DovApp::mainWindow()->navigatorView()->flushRefresh();
  return findRow(QModelIndex(), wanted);
}

QAction* fileEntry(const QString& id)
{
  QMenu* menu = DovApp::mainWindow()->fileMenu();
  emit menu->aboutToShow();
  return menuEntry(menu, id);
}

// Runs `drive` with the first one-field dialog that opens, shown as the
// user sees it (not scripted).
void whenQueryOpens(const std::function<void(QVEXQueryDialog*)>& drive)
{
  auto attempt = std::make_shared<std::function<void(int)>>();
  std::weak_ptr<std::function<void(int)>> weak = attempt;
  *attempt = [drive, weak](int left) {
    auto* dialog = qobject_cast<QVEXQueryDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      drive(dialog);
      return;
    }
    if (auto self = weak.lock(); self && left > 0)
      QTimer::singleShot(20, [self, left] { (*self)(left - 1); });
  };
  QTimer::singleShot(0, [attempt] { (*attempt)(250); });
}

// Types into whatever has the keyboard focus, as a user does who starts
// typing the moment the dialog appears, then presses Enter.
// Answers whether the focus was in the dialog's first field.
bool typeAtOnce(QVEXQueryDialog* dialog, const QString& text)
{
  // Where the keys go once the window manager activated the dialog (the
  // headless platform activates no window of its own accord).
  dialog->activateWindow();
  QWidget* focused = dialog->isActiveWindow() ? QApplication::focusWidget() : dialog->focusWidget();
  if (!focused || focused != dialog->firstEditor()) {
    // Typing would go elsewhere: the user gives up.
    qWarning() << "focus in" << focused << "not in" << dialog->firstEditor();
    dialog->reject();
    return false;
  }
  QTest::keyClicks(focused, text);
  QTest::keyClick(focused, Qt::Key_Return);
  return true;
}

// Right-clicks a navigator row as the user does and clicks the entry of
// that object name in the menu that opens. Answers whether it was there,
// enabled, and clicked.
bool rightClickRowEntry(const QModelIndex& row, const QString& entryName)
{
  DovWorkspaceDocumentView* view = tree();
  view->scrollTo(row);
  const QPoint at = view->visualRect(row).center();
  bool clicked = false;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || clicked)
      return;
    QAction* entry = menuEntry(menu, entryName);
    if (!entry || !entry->isEnabled()) {
      menu->close();
      return;
    }
    clicked = true;
    const QPoint on = menu->actionGeometry(entry).center();
    QTest::mouseMove(menu, on);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, on);
  });
  watcher.start();
  QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &event);
  QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
  return clicked;
}

DialogAnswer templateDetails(const QString& path)
{
  DialogAnswer details;
  details.kind = "dialog";
  details.callback = [path](QObject* dialog) -> QVariant {
    auto* save = qobject_cast<QVEXSaveAsTemplateDlg*>(dialog);
    if (!save)
      return 0;
    save->locationField()->setText(path);
    return 1;
  };
  return details;
}

} // namespace

class TestFirstSession : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovTemplateBrowser::forgetLastSelection();
  }
  void cleanup()
  {
    DialogScript::setMode(DialogScript::Scripted);
    VEX_SEAMS_CHECK();
  }

  // The template browser refreshed from the exchange and cancelled, then
  // File > Save As Template with the Parameter Editor showing the
  // workspace's properties, several times over: the template is written
  // each time and the program carries on.
  void templateRefreshThenSaveAsTemplate()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    // As the user came there: Save As, Close, Open Recent.
    const QString saved = m_dir.filePath("auth1.vxw");
    QFile::remove(saved);
    DialogScript::push("savefile",
                       QVariantList{saved, DocumentController::saveAsFilterString().split(";;").value(0)});
    fileEntry("FileSaveAs")->trigger();
    QVERIFY(QFileInfo(saved).isFile());
    fileEntry("FileClose")->trigger();
    QVERIFY(superDoc()->filePath.isEmpty());
    emit window->fileMenu()->aboutToShow();
    QAction* recent = nullptr;
    for (QAction* action : window->recentMenu()->actions())
      if (!recent && action->text().contains("auth1"))
        recent = action;
    QVERIFY(recent);
    recent->trigger();
    QTRY_COMPARE(QDir::fromNativeSeparators(superDoc()->filePath), saved);
    VERIFY_LOADED(canvas()->sceneController());
    window->showParameterEditor();
    canvas()->selectObjects({});
    QTRY_VERIFY(window->detailsPanel()->currentItem());
    for (int round = 0; round < 3; ++round) {
      DialogAnswer refreshAndCancel;
      refreshAndCancel.kind = "dialog";
      refreshAndCancel.callback = [](QObject* dialog) -> QVariant {
        auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
        if (browser && browser->reloadButton())
          emit browser->reloadButton()->buttonClicked();
        QCoreApplication::processEvents();
        return 0;
      };
      DialogScript::push(refreshAndCancel);
      QVERIFY(!DovApp::showTemplateBrowser());
      QCoreApplication::processEvents();
      const QString path = m_dir.filePath(QString("round%1.vxwt").arg(round));
      QFile::remove(path);
      DialogScript::push(templateDetails(path));
      QAction* saveAsTemplate = fileEntry("FileSaveAsTemplate");
      QVERIFY(saveAsTemplate && saveAsTemplate->isEnabled());
      saveAsTemplate->trigger();
      QVERIFY2(QFileInfo(path).isFile(), qPrintable(superDoc()->lastError()));
      QTest::qWait(50);
      QVERIFY(window->detailsPanel()->currentItem());
    }
  }

  // Save As Template writes the template and leaves the open workspace as
  // it was: its file, title and unsaved mark.
  void saveAsTemplateLeavesTheWorkspaceAlone()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    const QString file = superDoc()->filePath;
    const QString title = superDoc()->workspaceTitle();
    const QString windowTitle = DovApp::mainWindow()->windowTitle();
    const int entries = history()->count();
    const QString path = m_dir.filePath("copy.vxwt");
    QFile::remove(path);
    DialogAnswer details;
    details.kind = "dialog";
    details.callback = [path](QObject* dialog) -> QVariant {
      auto* save = qobject_cast<QVEXSaveAsTemplateDlg*>(dialog);
      if (!save)
        return 0;
      save->locationField()->setText(path);
      save->nameField()->setText("A template of my own");
      return 1;
    };
    DialogScript::push(details);
    fileEntry("FileSaveAsTemplate")->trigger();
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(superDoc()->lastError()));
    QCOMPARE(superDoc()->filePath, file);
    QCOMPARE(superDoc()->workspaceTitle(), title);
    QCOMPARE(DovApp::mainWindow()->windowTitle(), windowTitle);
    QVERIFY(!history()->isModified());
    QCOMPARE(history()->count(), entries);
  }

  // A workspace opened from a template is new and unnamed: Ctrl+S asks
  // where to save it, starting in the user's folder, never in the
  // template's unpacked copy or the file system's root.
  void workspaceFromTemplateSavesThroughSaveAs()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    const QString path = m_dir.filePath("fromtemplate.vxwt");
    QFile::remove(path);
    DialogScript::push(templateDetails(path));
    fileEntry("FileSaveAsTemplate")->trigger();
    QVERIFY(QFileInfo(path).isFile());
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(mainDoc());
    QVERIFY(superDoc()->filePath.isEmpty());
    QVERIFY(history()->isModified());
    QVERIFY(!DovApp::mainWindow()->windowTitle().contains("template-"));

    DialogScript::push("savefile", QString());
    QAction* save = fileEntry("FileSave");
    QVERIFY(save && save->shortcut() == QKeySequence(QKeySequence::Save));
    save->trigger();
    const QList<platform::seams::DialogRecord> asked = recordsOfKind("savefile");
    QCOMPARE(asked.size(), 1);
    // The last folder used: where the template came from.
    const QString start = QDir::fromNativeSeparators(asked.first().texts.value(1));
    QCOMPARE(QFileInfo(start).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    QVERIFY(superDoc()->filePath.isEmpty());
    // With no folder used yet, the user's home.
    ui::core::setMostRecentPath(QString(), 0);
    QCOMPARE(QFileInfo(superDoc()->newPathName()).absolutePath(), QDir::homePath());

    // A workspace with a file starts Save As in its folder.
    DialogScript::push("messagebox", QMessageBox::No);
    DovApp::activeDocumentController()->openFile(
        m_dir.filePath("workspaceFromTemplateSavesThroughSaveAs.vxw"), -1);
    DialogScript::push("savefile", QString());
    fileEntry("FileSaveAs")->trigger();
    QCOMPARE(QFileInfo(recordsOfKind("savefile").last().texts.value(1)).absolutePath(),
             QFileInfo(m_dir.path()).absoluteFilePath());
  }

  // Batch Deploy saves the workspace first, changes and all, and hands the
  // wizard the saved file; a cancelled wizard starts nothing and leaves no
  // file beside the workspace.
  void batchDeploySavesFirst()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    const QString file = superDoc()->filePath;
    const QStringList beside = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    const QString reader = mainDoc()->readers().value(0);
    mainDoc()->setDatasetName(reader, "Renamed in memory");
    history()->setModified(true);

    // The sample's incomplete transformers: deploy them as they are.
    DialogScript::push("messagebox", QMessageBox::Yes);
    QString deployed;
    DialogAnswer wizard;
    wizard.kind = "dialog";
    wizard.callback = [&deployed](QObject* dialog) -> QVariant {
      if (auto* shown = qobject_cast<QVEXBatchDeployWizard*>(dialog))
        deployed = shown->workspacePath();
      return 0;
    };
    DialogScript::push(wizard);
    DovApp::activeDocumentController()->batchDeploy();
    QCOMPARE(recordsOfKind("dialog").size(), 1);
    QCOMPARE(deployed, file);
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll().contains("Renamed in memory"));
    QVERIFY(!history()->isModified());
    QVERIFY(!DovApp::translationRunner()->isRunning());
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden), beside);
  }

  // Rename Dataset from the navigator: F2, type at once, Enter. The dialog
  // opens with the focus in its field; undo gives the old name back; OK on
  // the name as shown records nothing.
  void renameDatasetByTypingAtOnce()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    const QString keyword = mainDoc()->readers().value(0);
    const QString oldName = mainDoc()->datasetName(keyword);
    const QModelIndex row = rowOf([&](DovWorkspaceDocumentItem* item) {
      return item && item->datasetKeyword() == keyword && item->objectId() == DovObject::INVALID_ID;
    });
    QVERIFY(row.isValid());
    DovWorkspaceDocumentView* view = tree();
    view->setFocus();
    view->setCurrentIndex(row);
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool typed = false;
    whenQueryOpens([&](QVEXQueryDialog* dialog) { typed = typeAtOnce(dialog, "Streets"); });
    QTest::keyClick(view, Qt::Key_F2);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(typed);
    QCOMPARE(mainDoc()->datasetName(keyword), QString("Streets"));
    QCOMPARE(history()->count(), entries + 1);
    history()->undoLast();
    QCOMPARE(mainDoc()->datasetName(keyword), oldName);

    // OK on what it shows: no step, nothing unsaved.
    history()->setModified(false);
    const int undone = history()->count();
    DialogScript::push("query", 1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    QCOMPARE(recordsOfKind("query").size(), 1);
    QCOMPARE(history()->count(), undone);
    QCOMPARE(mainDoc()->datasetName(keyword), oldName);
    QVERIFY(!history()->isModified());
  }

  // Create Deployment Parameter from the navigator's group, as the user
  // goes: a right click on "Deployment Parameters", the entry, the name typed
  // at once into the focused field. The server has the parameter and the
  // workspace takes it in as one undoable step, so the group lists it, and
  // it is saved with the workspace. A name left empty is refused with a
  // message rather than nothing at all.
  void deploymentParameterByTypingAtOnce()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    QVEXServerManager::instance()->setConnectedState(2);
    const auto isGroup = [](DovWorkspaceDocumentItem* item) {
      return item && item->displayText().startsWith("Deployment Parameters");
    };
    const auto listsIt = [](DovWorkspaceDocumentItem* item) {
      return item && item->displayText().contains("OUTPUT_FOLDER");
    };
    QModelIndex group = rowOf(isGroup);
    QVERIFY(group.isValid());
    QVERIFY(!rowOf(listsIt).isValid());
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool typed = false;
    whenQueryOpens([&](QVEXQueryDialog* dialog) { typed = typeAtOnce(dialog, "OUTPUT_FOLDER"); });
    const bool picked = rightClickRowEntry(group, "createDeploymentParameter");
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(picked);
    QVERIFY(typed);
    QVERIFY(ui::server::rest::deploymentParameters().contains("OUTPUT_FOLDER"));
    QTRY_VERIFY(rowOf(listsIt).isValid());
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Add deployment parameter \"OUTPUT_FOLDER\""));
    history()->undoLast();
    QTRY_VERIFY(!rowOf(listsIt).isValid());
    history()->redoLast();
    QTRY_VERIFY(rowOf(listsIt).isValid());

    // Saved with the workspace: listed again once it is opened anew.
    const QString path = superDoc()->filePath;
    QAction* save = fileEntry("FileSave");
    QVERIFY(save && save->isEnabled());
    save->trigger();
    QVERIFY(!history()->isModified());
    fileEntry("FileClose")->trigger();
    QVERIFY(superDoc()->filePath.isEmpty());
    DovApp::activeDocumentController()->openFile(path, -1);
    DovApp::mainWindow()->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QTRY_VERIFY(rowOf(listsIt).isValid());

    // A later session: the program starts afresh (the server's answers
    // held in memory are gone) and opens the workspace before connecting.
    // Nothing uses the parameter, and it is listed all the same, first as
    // not connected, then, once connected through the tool bar, as the
    // server's.
    save->trigger();
    fileEntry("FileClose")->trigger();
    auto* connection = DovApp::mainWindow()->findChild<VessenConnectionWidget*>();
    QVERIFY(connection);
    const auto choose = [&](const QString& server) {
      QComboBox* chooser = connection->chooser();
      const int index = chooser->findText(server);
      QVERIFY(index >= 0);
      chooser->setCurrentIndex(index);
      emit chooser->activated(index);
    };
    choose("Not connected");
    QCOMPARE(QVEXServerManager::instance()->connectedState(), 0);
    ui::server::rest::testing::reset();
    DovApp::activeDocumentController()->openFile(path, -1);
    DovApp::mainWindow()->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QTRY_VERIFY(rowOf(isGroup).isValid());
    QTRY_VERIFY(rowOf(listsIt).isValid());
    QVERIFY2(rowOf(listsIt).data().toString().contains("<disconnected>"),
             qPrintable(rowOf(listsIt).data().toString()));
    choose("Publishing Server");
    QCOMPARE(QVEXServerManager::instance()->connectedState(), 2);
    QVERIFY(ui::server::rest::deploymentParameters().contains("OUTPUT_FOLDER"));
    QTRY_VERIFY(rowOf(listsIt).isValid() && !rowOf(listsIt).data().toString().contains('<'));

    // OK on an empty name: the dialog says why nothing can be made, and
    // the workspace has no new step.
    group = rowOf(isGroup);
    QVERIFY(group.isValid());
    const int reopened = history()->count();
    DialogScript::push("query", QVariantHash{{"NAME", ""}});
    QVERIFY(rightClickRowEntry(group, "createDeploymentParameter"));
    const QList<platform::seams::DialogRecord> refused = recordsOfKind("queryrefused");
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().texts.join(' ').startsWith("NAME: "),
             qPrintable(refused.first().texts.join(' ')));
    QVERIFY(refused.first().texts.join(' ').size() > 8);
    QCOMPARE(history()->count(), reopened);
  }

  // Writers > Add Writer offers each format by its full name with its
  // code, as Generate Workspace does.
  void addWriterShowsFullFormatNames()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    DialogScript::push("formats", false);
    QMenu* writers = DovApp::mainWindow()->writersMenu();
    emit writers->aboutToShow();
    QAction* add = menuEntry(writers, "WritersAddWriter");
    QVERIFY(add && add->isEnabled());
    add->trigger();
    const QList<platform::seams::DialogRecord> asked = recordsOfKind("formats");
    QCOMPARE(asked.size(), 1);
    const QStringList offered = asked.first().extra.value("formats").toStringList();
    int named = 0;
    for (const vex::FormatInfo& info : vex::FormatRegistry::instance().formats()) {
      if (!info.writer || info.longName.isEmpty())
        continue;
      QVERIFY2(offered.contains(info.longName + " (" + info.name + ")"), qPrintable(info.name));
      QVERIFY(!offered.contains(info.name));
      ++named;
    }
    QVERIFY(named > 3);
  }

  // A designer's definition (".vxtj") goes to the transformer design
  // program, from File > Open and from the command line, without a question
  // about the open workspace, which stays; Tools starts the designer for a
  // new definition.
  void designFilesGoToTheDesigner()
  {
    platform::seams::Launcher::record(true);
    const QString definition = m_dir.filePath("CityGreeter.vxtj");
    QFile::remove(definition);
    QVERIFY(
        QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/mendrel/fixtures/greeter.vxtj", definition));
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel", definition});
      QVERIFY(app.init());
      const QList<platform::seams::LaunchRecord> started = platform::seams::Launcher::records();
      QCOMPARE(started.size(), 1);
      QCOMPARE(started.first().programKind, int(kVEXDesignProgram));
      QCOMPARE(started.first().arguments, QStringList{definition});
    }
    platform::seams::Launcher::reset();
    platform::seams::Launcher::record(true);
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    history()->setModified(true);
    const QString workspace = superDoc()->filePath;
    DialogScript::push("openfile", definition);
    fileEntry("FileOpen")->trigger();
    QCOMPARE(recordsOfKind("messagebox").size(), 0);
    QCOMPARE(superDoc()->filePath, workspace);
    QVERIFY(history()->isModified());
    QCOMPARE(platform::seams::Launcher::records().size(), 1);
    QCOMPARE(platform::seams::Launcher::records().first().arguments, QStringList{definition});

    QMenu* tools = DovApp::mainWindow()->toolsMenu();
    emit tools->aboutToShow();
    QAction* designNew = menuEntry(tools, "ToolsDesignNewTransformer");
    QAction* designSelected = menuEntry(tools, "ToolsDesignSelectedTransformer");
    QVERIFY(designNew && designSelected);
    QVERIFY(designNew->isEnabled());
    // Nothing selected: no definition to design.
    canvas()->selectObjects({});
    emit tools->aboutToShow();
    QVERIFY(!designSelected->isEnabled());
    designNew->trigger();
    QCOMPARE(platform::seams::Launcher::records().size(), 2);
    QCOMPARE(platform::seams::Launcher::records().last().programKind, int(kVEXDesignProgram));
    QCOMPARE(platform::seams::Launcher::records().last().arguments, QStringList{"--new-transformer"});

    // The sample's embedded custom transformer: its definition opens on its
    // own tab, where it is designed; nothing is started.
    DovTransformerNode* embedded = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->transformerType() == 2)
        embedded = node;
    QVERIFY(embedded && embedded->subDocument());
    canvas()->selectObjects({embedded->id()});
    emit tools->aboutToShow();
    QVERIFY(designSelected->isEnabled());
    designSelected->trigger();
    QTRY_COMPARE(DovApp::mainWindow()->currentCanvas()->document(),
                 static_cast<DovDoc*>(embedded->subDocument()));
    QCOMPARE(platform::seams::Launcher::records().size(), 2);
  }

  // A definition saved into the user's transformers folder is offered at
  // once, among the user's own and published by the user, never as one of
  // the maker's official transformers.
  void savedDefinitionIsOfferedAsTheUsersOwn()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(!QVEXTgUtilities::instance()->transformer("demo.Greeter"));
    const QString saved = UserTransformerFolderWatcher::folder() + "/demo.Greeter.vxtj";
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/mendrel/fixtures/greeter.vxtj", saved));
    QTRY_VERIFY(QVEXTgUtilities::instance()->transformer("demo.Greeter"));
    const TransformerCfg* definition = QVEXTgUtilities::instance()->transformer("demo.Greeter");
    QVERIFY(UserTransformerFolderWatcher::holds(definition->filePath()));

    DovTranslationComponentRootItem root(QVEXTgUtilities::instance(),
                                         ui::param::model::FormatUtil::instance());
    DovTranslationComponentItem* found = nullptr;
    DovTranslationComponentItem* group = nullptr;
    for (int g = 0; g < root.childCount(); ++g)
      for (int i = 0; i < root.child(g)->childCount(); ++i)
        if (root.child(g)->child(i)->name() == "demo.Greeter") {
          found = root.child(g)->child(i);
          group = root.child(g);
        }
    QVERIFY(found);
    QVERIFY(group->displayName() != "Official Transformers");
    QVERIFY(found->isUsersOwn());
    QVERIFY(!(found->typeFlags() & DovQuickAddFilters::Official));
    QString publisher, link;
    found->publisher(publisher, link);
    QVERIFY2(publisher.startsWith("You"), qPrintable(publisher));
    QFile::remove(saved);
  }

  // A new writer leaves no stale picture behind: what the canvas shows
  // after the writer came is what it draws afresh.
  void newWriterLeavesNoGhost()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    // The Parameter Editor is open, as it shows the new feature type's form.
    DovApp::mainWindow()->showParameterEditor();
    QTest::qWait(200);
    QWidget* viewport = canvas()->view()->viewport();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push("formats", QVariantMap{{"format", "CSV"},
                                              {"dataset", m_dir.filePath("out")},
                                              {"settings", QVEXFormatDialog::kSchemaChoiceParameter + "," +
                                                               QVEXFormatDialog::kSchemaChoiceAutomatic}});
    // The editor stays on screen a while, as for the user, so the canvas
    // paints behind it before the writer is placed.
    platform::seams::DialogAnswer editor;
    editor.kind = "featuretype";
    editor.value = true;
    editor.callback = [](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      dialog->show();
      QTest::qWait(300);
      dialog->hide();
      return true;
    };
    DialogScript::push(editor);
    QMenu* writers = DovApp::mainWindow()->writersMenu();
    emit writers->aboutToShow();
    menuEntry(writers, "WritersAddWriter")->trigger();
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QTest::qWait(300);
    // What the window's backing store holds, as the screen shows it, before
    // and after the whole canvas is painted again.
    QWidget* window = viewport->window();
    const QRect area(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
    const auto onScreen = [&] {
      return window->screen()
          ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
          .toImage();
    };
    const QImage shown = onScreen();
    viewport->repaint();
    QCoreApplication::processEvents();
    const QImage fresh = onScreen();
    if (shown != fresh && qEnvironmentVariableIsSet("VEX_GHOST_SHOTS")) {
      shown.save(qEnvironmentVariable("VEX_GHOST_SHOTS") + "/shown.png");
      fresh.save(qEnvironmentVariable("VEX_GHOST_SHOTS") + "/fresh.png");
    }
    QVERIFY(shown == fresh);
  }

  // The copy saved for publishing, which a download brings back, keeps
  // where every node stands.
  void publishedCopyKeepsNodePositions()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    QHash<QString, QPointF> placed;
    for (DovNode* node : mainDoc()->allNodes())
      placed.insert(node->name(), node->position());
    QVERIFY(placed.size() > 3);
    QString saved;
    QVERIFY(DovApp::dovelCallback()->saveWorkspaceForPublishing({}, "server", "published.vxw", saved));
    const QString copy = m_dir.filePath("downloaded.vxw");
    QFile::remove(copy);
    QVERIFY(QFile::copy(saved, copy));
    DialogScript::push("messagebox", QMessageBox::No);
    DovApp::superDocHolder()->openFile(copy, -1);
    QCOMPARE(superDoc()->filePath, QDir::toNativeSeparators(copy));
    QSet<QString> spots;
    for (DovNode* node : mainDoc()->allNodes()) {
      QVERIFY2(placed.contains(node->name()), qPrintable(node->name()));
      QCOMPARE(node->position(), placed.value(node->name()));
      spots.insert(QString("%1,%2").arg(node->position().x()).arg(node->position().y()));
    }
    QCOMPARE(spots.size(), placed.size());
  }

  // F2 on a transformer's navigator row renames it as F2 on the canvas:
  // the name is typed into the node, Enter keeps it, undo takes it back.
  void f2RenamesTransformerRow()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->name() == "Clipper")
        clipper = node;
    QVERIFY(clipper);
    const DovObjectID id = clipper->id();
    const QModelIndex row = rowOf([id](DovWorkspaceDocumentItem* item) {
      return item && item->objectId() == id && item->displayText().startsWith("Clipper");
    });
    QVERIFY(row.isValid());
    DovWorkspaceDocumentView* view = tree();
    view->setFocus();
    view->setCurrentIndex(row);
    const int entries = history()->count();
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClick(canvas()->view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(canvas()->view(), "Cutter");
    QTest::keyClick(canvas()->view(), Qt::Key_Return);
    QCOMPARE(mainDoc()->objectWithID(id)->name(), QString("Cutter"));
    QCOMPARE(history()->count(), entries + 1);
    history()->undoLast();
    QCOMPARE(mainDoc()->objectWithID(id)->name(), QString("Clipper"));
  }
};

QTEST_MAIN(TestFirstSession)
#include "tst_firstsession.moc"
