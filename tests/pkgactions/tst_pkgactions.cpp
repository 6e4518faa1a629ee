// Showing what changed and upgrading packages, as a user meets it on the
// sample workspace with an older Geo Tools package installed.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "dovworkspacedocumentview.h"
#include "qvexbrelkbrowserdialog.h"
#include "qvexquicksearch.h"
#include "qvextgitem.h"
#include "qvextgitemmodel.h"
#include "qvextgnotifier.h"
#include "qvextgutilities.h"
#include "qvextransformergallery.h"
#include "showpackagechangesaction.h"
#include "showtransformerchangesaction.h"
#include "upgradepackageaction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexhelpengine.h"
#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/exchange.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vex/brelk_rest_api/exchangepages.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/services.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QUrlQuery>
#include <memory>

using platform::seams::DialogScript;

namespace {

// Looked up through the running application on each call, so it needs a DovApp whose main window
// exists. Each test builds its own DovApp, so a pointer kept from one test would not serve the
// next.
QVEXTgItemModel* model() { return DovApp::mainWindow()->transformerGallery()->model(); }

// Takes the first text of each recorded dialog. Tests compare the whole list, so a second,
// unexpected box fails them as surely as a wrong text. A record without texts gives an empty
// string and still counts as an entry.
QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts.value(0);
  return texts;
}

QUrl upgradeLink(const QString& package)
{
  QUrl link(QStringLiteral("vex://upgrade"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("package"), package);
  link.setQuery(query);
  return link;
}

// The gallery row of the transformer named `name` (depth first).
QModelIndex galleryRow(const QString& name, const QModelIndex& parent = QModelIndex())
{
  // A row is tested before its own children and the search ends at the first match. The default
  // parent is the invalid index, the root of the model, so callers pass the name alone.
  for (int r = 0; r < model()->rowCount(parent); ++r) {
    const QModelIndex index = model()->index(r, 0, parent);
    // A row without an item cannot match, but its children are still searched.
    const QVEXTgItem* item = model()->item(index);
    if (item && item->name() == name)
      return index;
    const QModelIndex below = galleryRow(name, index);
    if (below.isValid())
      return below;
  }
  // An invalid index means that no row has the name; openSampleWithOldPackage() polls on this
  // until the gallery has been filled.
  return QModelIndex();
}

// Ids are kept in the actions' object names. The null result is used as well: it shows that an
// entry is absent.
QAction* actionById(const QList<QAction*>& actions, const QString& id)
{
  for (QAction* action : actions)
    if (action->objectName() == id)
      return action;
  return nullptr;
}

} // namespace

// Each test builds a DovApp on its stack, has openSampleWithOldPackage() bring it to the common
// starting point, then acts as a user would and reads the outcome from the recorders: DialogScript
// for message boxes, Exchange for downloads, QVEXPackageInstaller for installations and
// QVEXHelpAssistant for help requests. These recorders live outside the DovApp, so they are
// cleared between tests or just before the step that is measured.
class TestPkgActions : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // The sample open, with Geo Tools 1.2.0 installed while the exchange
  // offers 1.3.0.
  void openSampleWithOldPackage(DovApp& app)
  {
    QString name;
    QVERIFY(QVEXPackageInstaller::install(platform::seams::Folders::fixtureRoot() + "/packages/pkg.geo.vpkg",
                                          name, false, nullptr));
    QVERIFY(platform::seams::Exchange::install());
    // The precondition of the tests: 1.2.0 is installed and 1.3.0 is on offer. If it did not hold,
    // they would fail later for a less obvious reason.
    QVERIFY(QVEXPackageManager::instance()->updateAvailable("pkg.geo"));
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1400, 900);
    window->show();
    window->activateWindow();
    // Tests send key and mouse events to this window, so it has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Named after the running test function, so tests sharing m_dir get separate files. The data
    // rows of one function share a name, and QFile::copy() refuses to overwrite, hence the removal
    // before the copy.
    const QString workspace = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    // QFile::copy() takes the permissions over too, so a read-only source tree would give a
    // workspace that cannot be written.
    QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QVERIFY(window->currentCanvas());
    VERIFY_LOADED(window->currentCanvas()->sceneController());
    // The gallery may fill some time after the request, so the row is polled for instead of being
    // checked once.
    emit QVEXTgNotifier::instance()->transformerReloadRequested();
    QTRY_VERIFY(galleryRow("pkg.geo.Densify").isValid());
    // Drops what the set-up itself may have recorded, such as the installation of 1.2.0. Tests can
    // then compare complete lists, for example exactly one installer record after one upgrade.
    DialogScript::reset();
    QVEXPackageInstaller::clearRecords();
  }

private slots:
  void initTestCase()
  {
    // PKGACTIONS_SHOT holds the path of a screenshot that galleryEntryOffersThePackageActions()
    // saves; with it set, the web view setting is left as the environment has it. This runs once,
    // before any test creates a DovApp.
    if (qEnvironmentVariableIsEmpty("PKGACTIONS_SHOT"))
      qputenv("VEX_STANDIN_WEBVIEW", "text");
  }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    // The assistant is reached through instance() and not through a test's DovApp, so requests of
    // an earlier test would otherwise spoil the counts compared below.
    QVEXHelpAssistant::instance()->clearRequests();
  }
  void cleanup()
  {
    // The build number is global and the required build tests change it. QtTest calls cleanup()
    // after each test and each data row, even a failed one, so the next one starts from this
    // number again.
    ui::core::setProgramBuildNumber(24627);
    // May be the second call for a test: navigatorEntriesOfferTheChangeActions() uninstalls the
    // exchange itself.
    platform::seams::Exchange::uninstall();
    VEX_SEAMS_CHECK();
  }

  // The upgrade notice of the description pane: clicking its link installs
  // the newer version, and the notice is gone from the next description.
  void upgradeLinkOfTheDescriptionPane()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    // A failed QVERIFY inside the helper returns from the helper only. Each test therefore asks
    // for itself and stops, as going on could use a window or canvas that was never made.
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    const QModelIndex row = galleryRow("pkg.geo.Densify");
    window->transformerGallery()->treeView()->setCurrentIndex(row);
    model()->item(row)->showDescription();
    QTextBrowser* pane = window->descriptionBrowser();
    // The page is given as the failure message, so a failed run shows what the pane held instead.
    QVERIFY2(pane->toHtml().contains("vex://upgrade"), qPrintable(pane->toHtml()));
    QVERIFY(pane->toPlainText().contains("New Package Version Available:"));

    // The upgrade runs to its end within the emit below, message box included. The answer must
    // therefore be queued first, and the new version can be compared right after.
    DialogScript::push("messagebox", QMessageBox::Ok); // the installer's outcome
    emit pane->anchorClicked(upgradeLink("pkg.geo"));
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));
    QVERIFY(!QVEXPackageManager::instance()->updateAvailable("pkg.geo"));
    QCOMPARE(QVEXPackageInstaller::records().size(), 1);
    QVERIFY(QVEXPackageInstaller::records().first().installed);
    // One box in all: the installer reports its outcome, and no question comes before it.
    QCOMPARE(DialogScript::records().size(), 1);

    // The row is looked up again because a model index must not be kept across changes to the
    // model, and the upgrade may have rebuilt the gallery.
    model()->item(galleryRow("pkg.geo.Densify"))->showDescription();
    QVERIFY(!pane->toHtml().contains("vex://upgrade"));
    // Any other link of the pane is no upgrade.
    QVERIFY(!UpgradePackageAction::handleUpgradeLink(QUrl("vex://help?name=Densify"), nullptr));
    // The right address is not enough: without a package item the link is reported as not handled.
    QVERIFY(!UpgradePackageAction::handleUpgradeLink(QUrl("vex://upgrade"), nullptr));
  }

  // The same link in quick add's description upgrades the package too.
  void upgradeLinkOfQuickAdd()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    QTest::mouseMove(viewport, QPoint(viewport->width() / 2, viewport->height() / 2));
    QTest::keyClick(viewport, 'd');
    // The popup must come from the key press above; null here means that the letter typed over the
    // canvas did not open it.
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    QVERIFY(popup && popup->isVisible());
    DialogScript::push("messagebox", QMessageBox::Ok);
    // Calling by name returns false when the popup has no linkClicked taking a QUrl, so a renamed
    // signal fails here instead of passing unnoticed. Within one thread the call is direct, so its
    // effects are visible on the next lines.
    QVERIFY(QMetaObject::invokeMethod(popup, "linkClicked", Q_ARG(QUrl, upgradeLink("pkg.geo"))));
    QVERIFY(!popup->isVisible());
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));
  }

  // The required build against the program's own: equal passes, greater is
  // refused in one box before anything is downloaded.
  void requiredBuild_data()
  {
    QTest::addColumn<QString>("package");
    QTest::addColumn<int>("programBuild");
    QTest::addColumn<QString>("refusal");
    // A row without a refusal text is one that must install; requiredBuild() branches on that.
    QTest::newRow("equal build") << "pkg.geo" << 24600 << QString();
    // The same package with the program one build lower, 24599 against 24600, so this row and the
    // one above pin both sides of the limit.
    QTest::newRow("one build short") << "pkg.geo" << 24599 << "VEX Package requires build 24600.";
    QTest::newRow("newer than this build") << "pkg.future" << 24627 << "VEX Package requires build 24628.";
  }
  void requiredBuild()
  {
    QFETCH(QString, package);
    QFETCH(int, programBuild);
    QFETCH(QString, refusal);
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    // Changed only after the set-up, so that the sample and the old package are loaded under the
    // usual build. The fetch count is reset here too, leaving only downloads made by the upgrade.
    ui::core::setProgramBuildNumber(programBuild);
    platform::seams::Exchange::resetFetchCount();
    UpgradePackageAction upgrade(superDoc()->primaryDocument(), package);
    // Holds for the refused rows as well: the required build is compared when the action is
    // triggered and does not disable it.
    QVERIFY(upgrade.isEnabled());
    // One answer serves both outcomes, the installer's report or the refusal, since either shows a
    // single box.
    DialogScript::push("messagebox", QMessageBox::Ok);
    upgrade.trigger();
    if (refusal.isEmpty()) {
      QCOMPARE(platform::seams::Exchange::fetchCount(), 1);
      QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));
      return;
    }
    QCOMPARE(messageTexts(), QStringList{refusal});
    QCOMPARE(DialogScript::records().first().texts.value(1),
             QString("Please upgrade to the required build in order to use the package."));
    // No fetch shows that the refusal came before the download, and no installer record that the
    // installer was not reached; the old version therefore stays in place.
    QCOMPARE(platform::seams::Exchange::fetchCount(), 0);
    QVERIFY(QVEXPackageInstaller::records().isEmpty());
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.2.0"));
  }

  // The required build as the exchange lists it: higher than ours or not a
  // build number at all is refused in one box, before anything is
  // downloaded; a listing without one installs.
  void requiredBuildOfTheExchange_data()
  {
    // A JSON value as column type lets the rows put a number, a word or nothing at all into the
    // listing.
    QTest::addColumn<QJsonValue>("required");
    QTest::addColumn<QString>("refusal");
    // The test sets the program to build 24600, so 24601 is one too high and is named in the
    // message.
    QTest::newRow("higher") << QJsonValue(24601) << "VEX Package requires build 24601.";
    // 1e12 is a whole number but far above the largest 32-bit int, 2147483647, so the message
    // speaks of a later build and names none.
    QTest::newRow("beyond any build") << QJsonValue(1e12) << "VEX Package requires a later build.";
    QTest::newRow("a word") << QJsonValue("soon") << "VEX Package requires a later build.";
    // 24000.5 lies below the program's 24600, so it is refused for not being whole and not for
    // being too high. The same goes for -1 in the next row, which is refused although it is lower.
    QTest::newRow("a fraction") << QJsonValue(24000.5) << "VEX Package requires a later build.";
    QTest::newRow("negative") << QJsonValue(-1) << "VEX Package requires a later build.";
    // Undefined stands for a listing without the key, which places no demand on the build.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString();
  }
  void requiredBuildOfTheExchange()
  {
    QFETCH(QJsonValue, required);
    QFETCH(QString, refusal);
    // The fixture exchange with the package's listing changed.
    QTemporaryDir exchange;
    const QString fixture = platform::seams::Folders::fixtureRoot() + "/exchange";
    QVERIFY(QDir().mkpath(exchange.filePath("payloads")));
    // Only this package's payload is copied, as it is the only one the test can download.
    QVERIFY(QFile::copy(fixture + "/payloads/pkg.geo-1.3.0.vpkg",
                        exchange.filePath("payloads/pkg.geo-1.3.0.vpkg")));
    QFile source(fixture + "/index.json");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QJsonObject index = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray packages = index.value("packages").toArray();
    for (int i = 0; i < packages.size(); ++i) {
      QJsonObject entry = packages.at(i).toObject();
      if (entry.value("name") != "pkg.geo")
        continue;
      // Removed in any case, so that the row with the undefined value leaves the listing without
      // the key.
      entry.remove("requiredBuild");
      if (!required.isUndefined())
        entry.insert("requiredBuild", required);
      // toObject() gave a copy, so the changed entry has to go back into the array, and the array
      // back into the index below. Without both steps the file would be written with the old
      // listing.
      packages.replace(i, entry);
    }
    index.insert("packages", packages);
    QFile written(exchange.filePath("index.json"));
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(QJsonDocument(index).toJson());
    // The object lives until the end of the test, so the file is closed here to get the buffered
    // text onto the disk before the exchange reads it.
    written.close();

    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    // The set-up has installed the default exchange, so the altered one has to follow it;
    // installed earlier, it would be replaced again.
    QVERIFY(platform::seams::Exchange::install(exchange.path()));
    ui::core::setProgramBuildNumber(24600);
    platform::seams::Exchange::resetFetchCount();
    DialogScript::push("messagebox", QMessageBox::Ok);
    UpgradePackageAction upgrade(superDoc()->primaryDocument(), "pkg.geo");
    upgrade.trigger();
    if (refusal.isEmpty()) {
      QCOMPARE(platform::seams::Exchange::fetchCount(), 1);
      QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));
      return;
    }
    QCOMPARE(messageTexts(), QStringList{refusal});
    QCOMPARE(platform::seams::Exchange::fetchCount(), 0);
    QVERIFY(QVEXPackageInstaller::records().isEmpty());
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.2.0"));
  }

  // A package the exchange does not list: nothing happens, nothing shown.
  void unlistedPackageDoesNothing()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    platform::seams::Exchange::resetFetchCount();
    // Built without a document. No answer is queued either, because no box may open.
    UpgradePackageAction upgrade(nullptr, "pkg.nowhere");
    upgrade.trigger();
    QVERIFY(DialogScript::records().isEmpty());
    QCOMPARE(platform::seams::Exchange::fetchCount(), 0);
  }

  // The gallery's entry of a package transformer offers both package
  // actions; "Show Changes" opens the history of the package's page; a
  // locked canvas disables the upgrade only.
  void galleryEntryOffersThePackageActions()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    // The test deletes the actions of each actions() call itself. After qDeleteAll() the pointers
    // found in the list are dead, so changes and upgrade must be looked up again in a new list.
    QList<QAction*> actions = model()->actions(galleryRow("pkg.geo.Densify"));
    QAction* changes = actionById(actions, "ShowPackageChangesAction");
    QAction* upgrade = actionById(actions, "UpgradePackageAction");
    QVERIFY(changes && upgrade);
    QCOMPARE(changes->text(), QString("Show Changes"));
    QCOMPARE(upgrade->text(), QString("Upgrade Package"));
    QVERIFY(changes->isEnabled() && upgrade->isEnabled());
    if (!qEnvironmentVariableIsEmpty("PKGACTIONS_SHOT")) {
      // Adding an action to a menu does not pass its ownership on, so the actions outlive this
      // menu and can still be triggered below.
      QMenu shown;
      for (QAction* action : actions)
        shown.addAction(action);
      shown.popup(DovApp::mainWindow()->mapToGlobal(QPoint(260, 160)));
      // popup() returns at once; the wait lets the event loop paint the menu before the screen is
      // grabbed.
      QTest::qWait(500);
      QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("PKGACTIONS_SHOT"));
    }
    changes->trigger();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(QVEXHelpAssistant::instance()->requests().last(),
             (QStringList{"VEX_URL", "https://exchange.invalid/packages/pkg.geo#history"}));
    qDeleteAll(actions);

    // A shipped transformer has no package entries.
    actions = model()->actions(galleryRow("AttributeManager"));
    QVERIFY(!actionById(actions, "UpgradePackageAction"));
    qDeleteAll(actions);

    DovApp::mainWindow()->currentCanvas()->setLocked(true);
    // A new list is asked for after locking, so the test sees entries made for the locked canvas
    // and not the state of earlier ones.
    actions = model()->actions(galleryRow("pkg.geo.Densify"));
    upgrade = actionById(actions, "UpgradePackageAction");
    QVERIFY(upgrade && !upgrade->isEnabled());
    QVERIFY(actionById(actions, "ShowPackageChangesAction")->isEnabled());
    qDeleteAll(actions);
    DovApp::mainWindow()->currentCanvas()->setLocked(false);
  }

  // "Show Changes" of a transformer: its change log as an HTML page; a
  // transformer deleted meanwhile, or an object that is none, gives an
  // empty page; no object at all sends nothing.
  void transformerChangesReachTheHelpViewer()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    DovDoc* document = superDoc()->primaryDocument();
    QVERIFY(!document->transformerNodes().isEmpty());
    DovTransformerNode* node = document->transformerNodes().first();
    // The id is copied because the node is deleted further down, while the id is still needed to
    // look for it and the action made from it is triggered again.
    const DovObjectID nodeId = node->id();
    ShowTransformerChangesAction changes(document, nodeId);
    QVERIFY(changes.isEnabled());
    QCOMPARE(changes.objectName(), QString("ShowTransformerChanges"));
    changes.trigger();
    QCOMPARE(QVEXHelpAssistant::instance()->requests().size(), 1);
    QCOMPARE(QVEXHelpAssistant::instance()->requests().last().value(0), QString("text/html"));

    DovApp::mainWindow()->currentCanvas()->selectObjects(QList<DovObjectID>{nodeId});
    QTest::keyClick(DovApp::mainWindow()->currentCanvas()->view()->viewport(), Qt::Key_Delete);
    // Polled, because the deletion may need the event loop to finish.
    QTRY_VERIFY(!document->nodeWithID(nodeId));
    QCOMPARE(changes.changeLog(), QString());
    changes.trigger();
    QCOMPARE(QVEXHelpAssistant::instance()->requests().last(), (QStringList{"text/html", ""}));

    ShowTransformerChangesAction nothing(document, DovObject::INVALID_ID);
    nothing.trigger();
    // Still two: one request for the living transformer and one for the deleted one. The invalid
    // id added none.
    QCOMPARE(QVEXHelpAssistant::instance()->requests().size(), 2);
  }

  // The navigator's "Upgradeable Packages" entry offers both package
  // actions and its help; an upgradeable transformer's group offers "Show
  // Changes" and gives the change log as its help page. Without the
  // exchange, the package entry has no menu.
  void navigatorEntriesOfferTheChangeActions()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    DovDoc* document = superDoc()->primaryDocument();
    const auto packages = QVEXPackageManager::instance()->installedPackageInfos();
    QCOMPARE(packages.size(), 1);
    // Made by hand and without a parent, outside any navigator, so its children have to be created
    // explicitly.
    DovWorkspaceDocumentUpgradeablePackagesItem group(document, packages, nullptr);
    group.createChildren();
    // The caller owns the returned menu, hence the smart pointer.
    std::unique_ptr<QMenu> menu(group.child(0)->contextMenu());
    QVERIFY(menu);
    QStringList ids;
    for (QAction* action : menu->actions())
      ids << (action->isSeparator() ? QString("-") : action->objectName());
    QCOMPARE(ids.mid(0, 3), (QStringList{"ShowPackageChangesAction", "UpgradePackageAction", "-"}));
    // Two package actions, the separator and one more entry, the help.
    QCOMPARE(ids.size(), 4);
    DialogScript::push("messagebox", QMessageBox::Ok);
    // Index 1 is the upgrade, as the order compared above has shown.
    menu->actions().at(1)->trigger();
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));

    DovTransformerNode* node = document->transformerNodes().first();
    DovWorkspaceDocumentUpgradeableTransformerItem transformers(node->transformerTypeName(), {node}, nullptr);
    // Deletes the package entry's menu and takes over the new one.
    menu.reset(transformers.contextMenu());
    QVERIFY(actionById(menu->actions(), "ShowTransformerChanges"));
    const QString key = transformers.helpTopic();
    QVERIFY(QVEXHelpEngine::instance()->isKeywordForHtml(key));
    // Both ways to the change log must agree: the page behind the help key and the text the action
    // makes for the same node.
    QCOMPARE(QVEXHelpEngine::instance()->htmlForKeyword(key),
             ShowTransformerChangesAction(document, node->id()).changeLog());

    platform::seams::Exchange::uninstall();
    QVERIFY(!group.child(0)->contextMenu());
  }

  // View > Windows > Browse Brelk... shows the exchange browser on its
  // packages page and hides it again; its check follows the window, also
  // when the window was closed by other means.
  void windowsMenuTogglesTheExchangeBrowser()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    QMenu* windows = window->windowsMenu();
    QAction* entry = actionById(windows->actions(), "ViewWindowBrelkBrowser");
    QVERIFY(entry);
    QCOMPARE(entry->text(), QString("Browse Bre&lk..."));
    // The menu is never really opened here, so the signal is emitted by hand; the entry brings its
    // check up to date on it.
    emit windows->aboutToShow();
    QVERIFY(entry->isCheckable() && !entry->isChecked() && entry->isEnabled());

    entry->trigger();
    QVEXBrelkBrowserDialog* browser = window->brelkBrowser();
    QVERIFY(browser && browser->isVisible());
    QCOMPARE(vex::brelk_rest_api::exchangePageType(browser->currentPage()), 3);
    emit windows->aboutToShow();
    QVERIFY(entry->isChecked());

    entry->trigger();
    QVERIFY(!browser->isVisible());
    QVERIFY(!window->isBrelkBrowserVisible());

    // The pointer from the first trigger is used again: hiding keeps the dialog, and this trigger
    // shows the same one.
    entry->trigger();
    QVERIFY(browser->isVisible());
    // Closed without the entry, whose check is compared only after the next aboutToShow.
    browser->close();
    emit windows->aboutToShow();
    QVERIFY(!entry->isChecked());
  }
  // The package entries: sorted by display name, the record's version and
  // the exchange's latest in the label, the package name as tool tip, and a
  // help page under a dot-free keyword once the entry is selected.
  void packageEntriesOfTheUpgradeableGroup()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    DovDoc* document = superDoc()->primaryDocument();
    const auto installed = QVEXPackageManager::instance()->installedPackageInfos();
    QCOMPARE(installed.size(), 1);
    const vex::internal::_v0::pkg::PackageInfo geo = installed.first();
    const vex::internal::_v0::pkg::PackageInfo other("pkg.zz", "Alpha 10", "2.0");
    const vex::internal::_v0::pkg::PackageInfo second("pkg.yy", "Alpha 9", "2.0");
    // Given out of order on purpose of the comparison below: Alpha 10 comes before Alpha 9 here
    // and after it in the group. Numbers inside names are thus compared by value, as plain text
    // would put "Alpha 10" first.
    DovWorkspaceDocumentUpgradeablePackagesItem group(document, {geo, other, second}, nullptr);
    group.createChildren();
    QCOMPARE(group.childCount(), 3);
    QStringList labels;
    for (int i = 0; i < 3; ++i)
      labels << group.child(i)->name();
    // The exchange gives no version for this made-up package, so nothing follows "Latest Version".
    QCOMPARE(labels.at(0), QString("Alpha 9 [Version 2.0 - Latest Version ]"));
    QCOMPARE(labels.at(1), QString("Alpha 10 [Version 2.0 - Latest Version ]"));
    DovWorkspaceDocumentItem* entry = group.child(2);
    QCOMPARE(entry->name(), QString("%1 [Version %2 - Latest Version 1.3.0]")
                                .arg(geo.displayName().toQString(), geo.version().toQString()));
    QCOMPARE(entry->toolTip(), QString("pkg.geo"));
    // The dot of pkg.geo becomes an underscore behind the prefix. Asking for the keyword does not
    // yet register a page, as the next check shows; onSelected() does.
    QCOMPARE(entry->helpTopic(), QString("vpkg_pkg_geo"));
    QVERIFY(!QVEXHelpEngine::instance()->isKeywordForHtml("vpkg_pkg_geo"));
    entry->onSelected();
    QVERIFY(QVEXHelpEngine::instance()->isKeywordForHtml("vpkg_pkg_geo"));
    const QString markdown = QVEXPackageManager::instance()->markDownHelpText("pkg.geo");
    // Without this, two empty pages would compare equal and the test would prove nothing.
    QVERIFY(!markdown.isEmpty());
    QCOMPARE(QVEXHelpEngine::instance()->htmlForKeyword("vpkg_pkg_geo"),
             QVEXTgUtilities::instance()->markdownToHtml(markdown));
  }

  // In the running window: a workspace using the package's transformer
  // lists the package under "Upgradeable Packages" in the navigator; a
  // click on the entry and F1 open its help page, made from the package's
  // Markdown help.
  void packageHelpFromTheNavigator()
  {
    DovApp app;
    openSampleWithOldPackage(app);
    if (QTest::currentTestFailed())
      return;
    QVEXTgUtilities::instance()->insertTransformer("pkg.geo.Densify", -1, false, QPointF(100, 100));
    // The lambda is called within the macro's expression, so each retry searches the nodes afresh.
    QTRY_VERIFY([] {
      for (DovTransformerNode* node : superDoc()->primaryDocument()->transformerNodes())
        if (node->transformerTypeName() == "pkg.geo.Densify")
          return true;
      return false;
    }());
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    navigator->flushRefresh();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    // Hides the file's model() helper for the rest of this test: the rows below are the
    // navigator's and not the gallery's.
    QAbstractItemModel* model = tree->model();
    QModelIndex group;
    // Besides testing, the lambda stores the row it finds in group, which the steps below need.
    QTRY_VERIFY([&] {
      for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString().startsWith("Upgradeable Packages (1)"))
          group = model->index(r, 0);
      return group.isValid();
    }());
    // An entry below a collapsed group has no rectangle to click on, so the group is expanded
    // first and the entry then scrolled into view.
    tree->expand(group);
    const QModelIndex entry = model->index(0, 0, group);
    QVERIFY(entry.data().toString().endsWith("Latest Version 1.3.0]"));
    tree->scrollTo(entry);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry).center());
    QTRY_COMPARE(tree->currentIndex(), entry);
    QVERIFY(QVEXHelpEngine::instance()->isKeywordForHtml("vpkg_pkg_geo"));
    // Counted after the click, so that the difference of one belongs to F1 alone. The casts give
    // QCOMPARE the same type on both sides.
    const int before = int(QVEXHelpAssistant::instance()->requests().size());
    QTest::keyClick(tree, Qt::Key_F1);
    QCOMPARE(int(QVEXHelpAssistant::instance()->requests().size()), before + 1);
    // The request carries the keyword and not the page itself; the help engine holds the page,
    // which is compared next.
    QCOMPARE(QVEXHelpAssistant::instance()->requests().last(), (QStringList{"VEX_KEYWORD", "vpkg_pkg_geo"}));
    QCOMPARE(QVEXHelpEngine::instance()->htmlForKeyword("vpkg_pkg_geo"),
             QVEXTgUtilities::instance()->markdownToHtml(
                 QVEXPackageManager::instance()->markDownHelpText("pkg.geo")));
  }
};

QTEST_MAIN(TestPkgActions)
#include "tst_pkgactions.moc"
