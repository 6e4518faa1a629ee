// What a new user meets in a first session, through the running program:
// the template browser's refresh and Cancel followed by Save As Template
// with the Parameter Editor open; dialogs of one field that take typing at
// once and record nothing when nothing changed; F2 on a navigator row;
// files written only where and when the user says so (Save As Template,
// a workspace from a template, Batch Deploy, the Save As folder).

#include "dovnavigatorview.h"
#include "dovnodedetailsdlg.h"
#include "dovtemplatebrowser.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "qvexsaveastemplatedlg.h"
#include "sampleprogram.h"

#include "dovgraphicsview.h"
#include "dovnodes.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexservermanager.h"
#include "seams/seamstest.h"
#include "uiserverrest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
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

  // Batch Deploy of a workspace with unsaved changes asks first; No deploys
  // the workspace as it is from a private copy and leaves the user's file
  // and the unsaved mark alone.
  void batchDeployAsksBeforeSaving()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    const QString file = superDoc()->filePath;
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    const QString reader = mainDoc()->readers().value(0);
    mainDoc()->setDatasetName(reader, "Renamed in memory");
    history()->setModified(true);

    QString deployed;
    DialogScript::push("messagebox", QMessageBox::No);
    DialogAnswer wizard;
    wizard.kind = "dialog";
    wizard.callback = [&deployed](QObject*) -> QVariant {
      deployed = DovApp::activeDocumentController()->batchDeployCopy();
      return 0;
    };
    DialogScript::push(wizard);
    DovApp::activeDocumentController()->batchDeploy();
    const QList<platform::seams::DialogRecord> asked = recordsOfKind("messagebox");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QString("Batch Deploy"));
    QVERIFY(!deployed.isEmpty());
    QVERIFY(deployed != file);
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QVERIFY(history()->isModified());
    QCOMPARE(superDoc()->filePath, file);

    // Cancel deploys nothing.
    DialogScript::push("messagebox", QMessageBox::Cancel);
    DovApp::activeDocumentController()->batchDeploy();
    QCOMPARE(recordsOfKind("dialog").size(), 1);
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

  // Create Deployment Parameter: the field has the focus, the typed name
  // becomes a parameter on the server; a name left empty is refused with
  // a message rather than nothing at all.
  void deploymentParameterByTypingAtOnce()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    QVEXServerManager::instance()->setConnectedState(2);
    const QModelIndex group = rowOf([](DovWorkspaceDocumentItem* item) {
      return item && item->displayText().startsWith("Deployment Parameters");
    });
    QVERIFY(group.isValid());
    std::unique_ptr<QMenu> menu(tree()->documentModel()->itemFromIndex(group)->contextMenu());
    QVERIFY(menu);
    QAction* create = menuEntry(menu.get(), "createDeploymentParameter");
    QVERIFY(create && create->isEnabled());

    DialogScript::setMode(DialogScript::Interactive);
    bool typed = false;
    whenQueryOpens([&](QVEXQueryDialog* dialog) { typed = typeAtOnce(dialog, "OUTPUT_FOLDER"); });
    create->trigger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(typed);
    QVERIFY(ui::server::rest::deploymentParameters().contains("OUTPUT_FOLDER"));

    // OK on an empty name: the dialog says why nothing can be made.
    DialogScript::push("query", QVariantHash{{"NAME", ""}});
    create->trigger();
    const QList<platform::seams::DialogRecord> refused = recordsOfKind("queryrefused");
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().texts.join(' ').startsWith("NAME: "),
             qPrintable(refused.first().texts.join(' ')));
    QVERIFY(refused.first().texts.join(' ').size() > 8);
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
