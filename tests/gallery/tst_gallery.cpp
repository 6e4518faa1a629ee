// The transformer gallery dock as a user meets it on the sample workspace.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "inserttransformerversionaction.h"
#include "qvextgbrelkdescription.h"
#include "qvextgitemmodel.h"
#include "qvextgsearch.h"
#include "qvextgtransformeritem.h"
#include "qvextgutilities.h"
#include "qvextransformergallery.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvextoolbutton.h"
#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/exchange.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeView>

using platform::seams::DialogScript;

namespace {

QVEXTransformerGallery* gallery() { return DovApp::mainWindow()->transformerGallery(); }
QVEXTgItemModel* model() { return gallery()->model(); }

// The row under `parent` whose display text is `text`.
QModelIndex row(const QModelIndex& parent, const QString& text)
{
  for (int r = 0; r < model()->rowCount(parent); ++r) {
    const QModelIndex index = model()->index(r, 0, parent);
    if (index.data().toString() == text)
      return index;
  }
  return QModelIndex();
}

QStringList texts(const QModelIndex& parent)
{
  QStringList result;
  for (int r = 0; r < model()->rowCount(parent); ++r)
    result << model()->index(r, 0, parent).data().toString();
  return result;
}

QModelIndex folder(const QString& prefix)
{
  for (int r = 0; r < model()->rowCount(); ++r) {
    const QModelIndex index = model()->index(r, 0);
    const QString text = index.data().toString();
    if (text == prefix || text.startsWith(prefix + " ("))
      return index;
  }
  return QModelIndex();
}

QList<DovTransformerNode*> nodesOf(const QString& type)
{
  QList<DovTransformerNode*> found;
  for (DovTransformerNode* node : superDoc()->primaryDocument()->transformerNodes())
    if (node->transformerTypeName() == type)
      found << node;
  return found;
}

// Whether the view is idle (its state is protected): while it animates a
// folder opening it drops clicks and double-clicks.
struct ViewState : QTreeView
{
  static bool idle(const QTreeView* view) { return (view->*(&ViewState::state))() == NoState; }
};

// Shows the row in the view and gives its rectangle in viewport points.
QRect rectOf(const QModelIndex& index)
{
  QTreeView* view = gallery()->treeView();
  view->expand(index.parent());
  // A click lands once the folder has finished opening; on a loaded machine
  // the opening animation can outlast any fixed wait.
  if (!QTest::qWaitFor([view] { return ViewState::idle(view); }, 10000))
    qWarning("the gallery's view is still animating");
  view->doItemsLayout();
  view->scrollTo(index);
  return view->visualRect(index);
}

// What a user's click on a menu entry does.
bool click(QMenu* menu, const QString& id)
{
  emit menu->aboutToShow();
  for (QAction* action : menu->actions())
    if (action->objectName() == id && action->isEnabled()) {
      action->trigger();
      QCoreApplication::processEvents();
      return true;
    }
  return false;
}

// A press and release (and, for a double-click, the second press and
// release) delivered to the view's viewport.
void clickRow(const QModelIndex& index, bool twice)
{
  QWidget* viewport = gallery()->treeView()->viewport();
  const QPointF at = rectOf(index).center();
  const QPointF global = viewport->mapToGlobal(at);
  auto send = [&](QEvent::Type type) {
    QMouseEvent event(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (twice) {
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
  QCoreApplication::processEvents();
}

void typeSearch(const QString& text)
{
  QLineEdit* edit = gallery()->searchCombo()->lineEdit();
  edit->clear();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
}

} // namespace

class TestGallery : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 950);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QString workspace = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QVERIFY(canvas());
    VERIFY_LOADED(canvas()->sceneController());
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(10000) && ticks.wait(10000));
    // The dock shares its place with the navigator: bring it to the front.
    window->toggleDockWidget(window->dockWidget(DovMainWindow::kDockTransformerGallery), true, true);
    QTRY_VERIFY(gallery()->treeView()->isVisible());
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setPopupAttrs(false);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The abbreviation rule of the search: capitals start words, small letters
  // continue the word or start the next one.
  void camelCase_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("capitals") << "AttributeManager"
                              << "AM" << true;
    QTest::newRow("small letters") << "AttributeManager"
                                   << "attman" << true;
    QTest::newRow("word prefix") << "AttributeManager"
                                 << "attr" << true;
    QTest::newRow("a later word") << "AttributeManager"
                                  << "Man" << true;
    QTest::newRow("one word only") << "Amplifier"
                                   << "AM" << false;
    QTest::newRow("letters out of order") << "AttributeManager"
                                          << "MA" << false;
    QTest::newRow("inside a word") << "AttributeManager"
                                   << "tri" << false;
    QTest::newRow("after a digit") << "Shape2Line"
                                   << "SL" << true;
    QTest::newRow("after underscore") << "my_tester"
                                      << "mt" << true;
    QTest::newRow("empty") << "Tester"
                           << "" << false;
  }
  void camelCase()
  {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(QVEXTgSearch::matchesCamelCase(name, typed), matches);
  }

  // The folders of the dock on the sample: every visible catalogue
  // transformer under "All", the category tree, the sample's embedded custom
  // transformer; names with markup are shown and tipped as text.
  void foldersOnTheSample()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QTRY_COMPARE(texts(QModelIndex()).size(), 5);
    const QStringList top = texts(QModelIndex());
    QVERIFY2(top.at(0).startsWith("All ("), qPrintable(top.join('|')));
    QCOMPARE(top.at(1), QString("Categorized"));
    QCOMPARE(top.at(2), QString("Embedded Transformers (1)"));
    QCOMPARE(top.at(3), QString("Recent"));
    QCOMPARE(top.at(4), QString("Search Results"));
    QVERIFY(row(folder("All"), "AttributeManager").isValid());
    QVERIFY(!row(folder("All"), "HiddenHelper").isValid());
    const QModelIndex attributes = row(folder("Categorized"), "Attributes (3)");
    QVERIFY2(attributes.isValid(), qPrintable(texts(folder("Categorized")).join('|')));
    QVERIFY(row(attributes, "AttributeManager").isValid());
    QCOMPARE(texts(folder("Embedded Transformers")), QStringList{"ZoneFilter"});
    // A category folder's tip is rich text of our own: the name in bold,
    // the description under it, no markup shown as text.
    const QString categoryTip = attributes.data(Qt::ToolTipRole).toString();
    QVERIFY2(categoryTip.startsWith("<b>Attributes</b>:&nbsp;<br>") &&
                 categoryTip.contains("Transformers of the category Attributes.") &&
                 !categoryTip.contains("&lt;"),
             qPrintable(categoryTip));

    // A catalogue name holding markup.
    TransformerMgr* catalogue = DovApp::transformerManager();
    QFile file(QString(qgetenv("VEX_SOURCE_DIR")) + "/platform/vextransform/transformers/Logger.vxdef.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    json.replace("\"Logger\"", "\"<b>Bold</b>Logger\"");
    QVERIFY(catalogue->addDefinition(json));
    QTest::mouseClick(gallery()->refreshButton(), Qt::LeftButton);
    const QModelIndex marked = row(folder("All"), "<b>Bold</b>Logger");
    QVERIFY(marked.isValid());
    const QString tip = marked.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains("&lt;b&gt;Bold") && !tip.contains("<b>Bold"), qPrintable(tip));
  }

  // The badge row of an exchange record: the quality badge by trust, the
  // download count as text (also one that looks like a placeholder), the
  // installed badge; none outside trust 1 to 5.
  void exchangeBadgeRow_data()
  {
    QTest::addColumn<int>("trust");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("badge");
    QTest::newRow("official") << 5 << false << "Official";
    QTest::newRow("verified installed") << 4 << true << "Verified";
    QTest::newRow("verified") << 3 << false << "Verified";
    QTest::newRow("community") << 1 << true << "Community";
    QTest::newRow("no trust") << 0 << false << QString();
    QTest::newRow("out of range") << 6 << true << QString();
  }
  void exchangeBadgeRow()
  {
    QFETCH(int, trust);
    QFETCH(bool, installed);
    QFETCH(QString, badge);
    const QString row = badgeRow(trust, 42, installed);
    if (badge.isEmpty()) {
      QVERIFY(row.isEmpty());
      return;
    }
    QTextDocument page;
    page.setHtml(row);
    const QString text = page.toPlainText();
    QVERIFY2(text.contains(badge) && text.contains("42"), qPrintable(text));
    QCOMPARE(text.contains("Installed"), installed);
    QVERIFY(!row.contains("%3") && !row.contains("%4"));
  }

  // An exchange transformer's page: headings one level down, the author's
  // name and link as text, the name without its package, a Markdown
  // description without its leading title.
  void exchangeDescriptionPage()
  {
    vex::brelk_rest_api::Cache::Document record;
    record.name = "RoadSnapper";
    record.trust = 5;
    record.downloadCount = 7;
    record.authorName = "<b>Someone</b>";
    record.authorLink = "https://example.invalid/\" onmouseover=\"x";
    record.htmlDescription = "<h1>Use</h1><h2>More</h2>";
    QString html, markdown;
    describeBrelkTransformer(record, html, markdown, false);
    QVERIFY(markdown.isEmpty());
    QVERIFY2(html.contains("<h2>Use</h2>") && html.contains("<h3>More</h3>"), qPrintable(html));
    QVERIFY(html.contains("&lt;b&gt;Someone") && !html.contains("\" onmouseover"));
    QVERIFY(html.contains("<h2>RoadSnapper</h2>"));

    record.htmlDescription.clear();
    record.markdownDescription = "**RoadSnapper** snaps roads\n# Usage";
    html.clear();
    describeBrelkTransformer(record, html, markdown, false);
    QVERIFY(html.isEmpty());
    QVERIFY2(markdown.contains("snaps roads\n## Usage") && !markdown.contains("**RoadSnapper**"),
             qPrintable(markdown));
  }

  // Typing into the search field: "AM" finds AttributeManager by its
  // abbreviation, a word of the help text finds Clipper, nonsense finds
  // nothing; each text goes to the top of the history once.
  void searchByAbbreviationAndHelpText()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    typeSearch("AM");
    QTRY_VERIFY(row(folder("Search Results"), "AttributeManager").isValid());
    QVERIFY(gallery()->treeView()->isExpanded(folder("Search Results")));
    QVERIFY(!row(folder("Search Results"), "Calculator").isValid());
    // The current row's description page fills the description dock.
    gallery()->treeView()->setCurrentIndex(row(folder("Search Results"), "AttributeManager"));
    const QString page = DovApp::mainWindow()->descriptionBrowser()->toPlainText();
    QVERIFY2(page.contains("AttributeManager (version 3)") && page.contains("Edits attributes."),
             qPrintable(page));

    // The results end with the way to the online exchange.
    typeSearch("clips");
    QTRY_COMPARE(texts(folder("Search Results")), (QStringList{"Clipper", "Browse Brelk..."}));

    typeSearch("zzqx");
    QTRY_COMPARE(texts(folder("Search Results")), (QStringList{"No results found", "Browse Brelk..."}));
    QCOMPARE(folder("Search Results").data().toString(), QString("Search Results (0)"));
    // Clicking that row opens the exchange browser on its start page.
    const QModelIndex browse = row(folder("Search Results"), "Browse Brelk...");
    QVERIFY(browse.isValid());
    QTreeView* tree = gallery()->treeView();
    tree->scrollTo(browse);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(browse).center());
    QTRY_VERIFY(DovApp::mainWindow()->isBrelkBrowserVisible());
    DovApp::mainWindow()->showBrelkBrowser(false, 5);

    typeSearch("AM");
    QCOMPARE(QVEXTransformerGallery::searchHistory().mid(0, 3), (QStringList{"AM", "zzqx", "clips"}));
    QCOMPARE(QVEXTransformerGallery::searchHistory().count("AM"), 1);
  }

  // A drag of a gallery row let go over the canvas inserts the transformer
  // there; a double-click inserts it too; both as one history entry each,
  // and the transformer heads "Recent".
  void dragAndDoubleClickInsert()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QModelIndex calculator = row(folder("All"), "Calculator");
    QVERIFY(calculator.isValid());
    QScopedPointer<QMimeData> mime(model()->mimeData({folder("All"), calculator}));
    QVERIFY(mime);
    QCOMPARE(model()->mimeData({folder("All")}), nullptr);

    const int before = history()->count();
    QWidget* viewport = canvas()->view()->viewport();
    const QPoint at = viewport->mapTo(canvas(), viewport->rect().center() + QPoint(120, 160));
    QDragEnterEvent enter(at, Qt::CopyAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &enter);
    QDropEvent drop(at, Qt::CopyAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &drop);
    QTRY_COMPARE(nodesOf("Calculator").size(), 1);
    QCOMPARE(history()->count(), before + 1);
    const QPointF expected = canvas()->view()->mapToDocument(viewport->mapFrom(canvas(), at));
    const QPointF placed = nodesOf("Calculator").first()->position();
    QVERIFY2(
        QLineF(placed, expected).length() < 200,
        qPrintable(
            QString("%1,%2 vs %3,%4").arg(placed.x()).arg(placed.y()).arg(expected.x()).arg(expected.y())));
    QTRY_COMPARE(texts(folder("Recent")).value(0), QString("Calculator"));

    clickRow(row(folder("All"), "Logger"), true);
    QTRY_COMPARE(nodesOf("Logger").size(), 2);
    QCOMPARE(history()->count(), before + 2);
    QTRY_COMPARE(texts(folder("Recent")).mid(0, 2), (QStringList{"Logger", "Calculator"}));
  }

  // A double-click with a node selected puts the transformer beside it,
  // over no connection it is not part of: the Clipper's outputs run where
  // its right-hand neighbour would go.
  void doubleClickBesideTheSelectionStandsClear()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovTransformerNode* clipper = nodesOf("Clipper").value(0);
    QVERIFY(clipper);
    DovGraphicsItem* item = controller->itemForObject(clipper->id());
    QVERIFY(item && item->topLevelItem());
    canvas()->view()->centerOn(item->topLevelItem());
    QTest::mouseClick(canvas()->view()->viewport(), Qt::LeftButton, {},
                      canvas()->view()->mapFromScene(item->topLevelItem()->sceneBoundingRect().center()));
    QCOMPARE(canvas()->selectedObjects().size(), 1);
    const QList<DovTransformerNode*> before = nodesOf("RCaller");
    clickRow(row(folder("All"), "RCaller"), true);
    QTRY_COMPARE(nodesOf("RCaller").size(), before.size() + 1);
    VERIFY_LOADED(controller);
    QTest::qWait(50);
    DovTransformerNode* added = nodesOf("RCaller").last();
    QTRY_VERIFY(controller->itemForObject(added->id()));
    const QRectF rect = controller->itemForObject(added->id())->topLevelItem()->sceneBoundingRect();
    for (DovFeatLink* link : canvas()->document()->featureLinks()) {
      if (link->fromPort()->parentNode() == added || link->toPort()->parentNode() == added)
        continue;
      auto* line = qobject_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      QVERIFY(line);
      QVERIFY2(!line->mapToScene(line->shape()).intersects(rect),
               qPrintable(
                   QStringLiteral("over the connection into %1").arg(link->toPort()->parentNode()->name())));
    }
  }

  // "Insert Deprecated Version..." of the context menu offers the older
  // versions the catalogue holds and inserts the one chosen.
  void insertOlderVersion()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(true);
    const QList<QAction*> actions = model()->actions(row(folder("All"), "AttributeManager"));
    InsertTransformerVersionAction* older = nullptr;
    for (QAction* action : actions)
      if (action->text() == "Insert Deprecated Version...")
        older = qobject_cast<InsertTransformerVersionAction*>(action);
    QVERIFY(older);
    QVERIFY(older->isVisible());
    QCOMPARE(older->versions(), (QStringList{"Current", "2", "1"}));
    const int existing = nodesOf("AttributeManager").size();
    DialogScript::push("query", QVariantMap{{"VERSION", "2"}});
    older->onTriggered();
    QTRY_COMPARE(nodesOf("AttributeManager").size(), existing + 1);
    QCOMPARE(nodesOf("AttributeManager").last()->version(), 2);
    qDeleteAll(actions);

    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(false);
    InsertTransformerVersionAction hidden("AttributeManager", 3, false, nullptr);
    QVERIFY(!hidden.isVisible());
  }

  // Delete on the embedded custom transformer's row asks, deletes the
  // definition with its instance as one history entry, and Undo brings both
  // back into the workspace and the gallery.
  void deleteEmbeddedDefinitionUndoable()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(superDoc()->subDocument("ZoneFilter"));
    const int before = history()->count();
    QTreeView* view = gallery()->treeView();
    const QModelIndex zone = row(folder("Embedded Transformers"), "ZoneFilter");
    QVERIFY(zone.isValid());
    clickRow(zone, false);
    QCOMPARE(view->currentIndex(), zone);

    DialogScript::push("messagebox", int(QMessageBox::No));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    const QStringList question = DialogScript::records().last().texts;
    QVERIFY2(question.join('|').contains(
                 "Delete the definition and all instances of the custom transformer 'ZoneFilter'?"),
             qPrintable(question.join('|')));
    QVERIFY(superDoc()->subDocument("ZoneFilter"));
    QCOMPARE(history()->count(), before);

    DialogScript::push("messagebox", int(QMessageBox::Yes));
    view->setCurrentIndex(row(folder("Embedded Transformers"), "ZoneFilter"));
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(!superDoc()->subDocument("ZoneFilter"));
    QCOMPARE(history()->count(), before + 1);
    QTRY_COMPARE(texts(folder("Embedded Transformers")), QStringList());
    QVERIFY(nodesOf("ZoneFilter").isEmpty());

    QVERIFY(click(DovApp::mainWindow()->editMenu(), "EditUndo"));
    QVERIFY(superDoc()->subDocument("ZoneFilter"));
    QTRY_COMPARE(texts(folder("Embedded Transformers")), QStringList{"ZoneFilter"});
    QCOMPARE(nodesOf("ZoneFilter").size(), 1);
  }

  // The embedded custom transformer's menu: Insert, the edit entry that
  // opens its tab, "&Properties..." fourth, Delete and the folder of the
  // workspace file, and nothing after. A catalogue transformer has no
  // folder entry.
  void embeddedRowMenu()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QModelIndex zone = row(folder("Embedded Transformers"), "ZoneFilter");
    QVERIFY(zone.isValid());
    const QList<QAction*> actions = model()->actions(zone);
    QStringList entries;
    for (const QAction* action : actions)
      entries << (action->isSeparator() ? QString("|") : action->text());
    QCOMPARE(entries, QStringList({"Insert", "|", "&Edit Embedded Transformer...", "&Properties...",
                                   "&Delete Definition...", "Open Containing Folder"}));
    QAction* edit = actions.at(2);
    DovSubDoc* zoneDoc = superDoc()->subDocument("ZoneFilter");
    QVERIFY(DovApp::mainWindow()->tabWidget()->currentDocument() != zoneDoc);
    edit->trigger();
    QTRY_COMPARE(DovApp::mainWindow()->tabWidget()->currentDocument(), static_cast<DovDoc*>(zoneDoc));
    qDeleteAll(actions);

    const QModelIndex logger = row(folder("Workflow"), "Logger");
    if (logger.isValid()) {
      const QList<QAction*> catalogue = model()->actions(logger);
      for (const QAction* action : catalogue)
        QVERIFY(action->text() != "Open Containing Folder");
      qDeleteAll(catalogue);
    }
  }

  // Exchange rows take their type from the record's quality; inserting one
  // whose name a local definition holds is refused with "Name Conflict" and
  // inserts nothing.
  void exchangeRows_data()
  {
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("type");
    QTest::newRow("none 0") << 0 << int(QVEXTgItem::NoType);
    QTest::newRow("community 2") << 2 << int(QVEXTgItem::BrelkCommunityTransformer);
    QTest::newRow("verified 4") << 4 << int(QVEXTgItem::BrelkVerifiedTransformer);
    QTest::newRow("official 5") << 5 << int(QVEXTgItem::BrelkOfficialTransformer);
    QTest::newRow("none 6") << 6 << int(QVEXTgItem::NoType);
  }
  void exchangeRows()
  {
    QFETCH(int, quality);
    QFETCH(int, type);
    QTemporaryDir exchange;
    QJsonArray transformers;
    for (const char* name : {"Rated", "Logger"})
      transformers.append(QJsonObject{{"name", name},
                                      {"identifier", QString("transformers/%1/1").arg(name)},
                                      {"title", name},
                                      {"category", "Workflow"},
                                      {"trust", quality},
                                      {"kind", 1},
                                      {"version", 1}});
    QFile index(exchange.filePath("index.json"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(QJsonDocument(QJsonObject{{"vexexchange", 1}, {"transformers", transformers}}).toJson());
    index.close();
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(platform::seams::Exchange::install(exchange.path()));
    QStringList categories;
    std::unique_ptr<QVEXTgItem> rated(createBrelkTransformerItem(
        "Rated", [&categories](const QString& category, QVEXTgItem*) { categories << category; }));
    QVERIFY(rated);
    QCOMPARE(rated->type(), type);
    QCOMPARE(categories, QStringList{"Workflow"});
    QVERIFY(!createBrelkTransformerItem("Unknown", {}));

    std::unique_ptr<QVEXTgItem> conflict(createBrelkTransformerItem("Logger", {}));
    QVERIFY(conflict);
    if (type == QVEXTgItem::NoType)
      return; // not an exchange row: its Insert is the catalogue's
    const int loggers = nodesOf("Logger").size();
    const int entries = history()->count();
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    conflict->trigger(QVEXTgItem::Insert);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(DialogScript::records().last().texts.value(0), QString("Name Conflict"));
    QVERIFY(DialogScript::records().last().texts.join('|').contains("Transformer Logger already exists"));
    QCOMPARE(nodesOf("Logger").size(), loggers);
    QCOMPARE(history()->count(), entries);
    platform::seams::Exchange::uninstall();
  }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
