// Quick add as the user meets it: typing on the canvas opens the popup
// with the typed key, Enter adds the current result at the pointer as one
// history entry (connected to the selection when wanted), undo removes it
// exactly; a reader is added through the add-reader procedure; the chips
// filter and count, popularity follows the ranks database (and its bad
// files fall back to the name order); typed text and
// names are shown as text. Below that, the matching and item rules as
// tables.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovquickaddresultsview.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponentitem.h"
#include "dovtranslationcomponentmodel.h"
#include "dovtranslationcomponentproxymodel.h"
#include "dovtranslationcomponentranks.h"
#include "dovtranslationcomponenttransformeritem.h"
#include "dovtranswndmgr.h"
#include "qvexqasearch.h"
#include "qvexquicksearch.h"
#include "testfixtures.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "undocheck.h"
#include "vexpackage/qvexpackagemanager.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/filterchipbutton.h"
#include "qvexext/qvexthemesettings.h"
#include "sampleprogram.h"
#include "seams/exchange.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using platform::seams::DialogScript;

namespace {

QString dumpWithoutView()
{
  static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
  return dovDump(*mainDoc()).replace(viewPosition, QString());
}

QStringList transformerTypes()
{
  QStringList types;
  for (DovTransformerNode* node : mainDoc()->transformerNodes())
    types << node->transformerTypeName();
  types.sort();
  return types;
}

// The names of the shown results, group by group.
QStringList shownNames(DovQuickAddResultsView* view)
{
  QStringList names;
  QAbstractItemModel* model = view->model();
  for (int g = 0; g < model->rowCount(); ++g) {
    const QModelIndex group = model->index(g, 0);
    for (int i = 0; i < model->rowCount(group); ++i)
      names << model->index(i, 0, group).data(DovTranslationComponentModel::NameRole).toString();
  }
  return names;
}

QStringList shownKinds(DovQuickAddResultsView* view)
{
  QStringList kinds;
  QAbstractItemModel* model = view->model();
  for (int g = 0; g < model->rowCount(); ++g) {
    const QModelIndex group = model->index(g, 0);
    for (int i = 0; i < model->rowCount(group); ++i) {
      const int flags = model->index(i, 0, group).data(DovTranslationComponentModel::TypeFlagsRole).toInt();
      kinds << (flags & 0x200 ? "reader" : flags & 0x400 ? "writer" : "transformer");
    }
  }
  kinds.removeDuplicates();
  kinds.sort();
  return kinds;
}

// Writes the user's ranks file anew with the given tables (name, rows).
void writeRanks(const QList<QPair<QString, QList<QPair<QString, int>>>>& tables, int version = 0)
{
  const QString path = translationComponentRanksPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writeRanks");
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery query(db);
    for (const auto& table : tables) {
      QVERIFY(query.exec(QString("CREATE TABLE %1 (name TEXT, rank INTEGER)").arg(table.first)));
      for (const auto& row : table.second) {
        query.prepare(QString("INSERT INTO %1 VALUES (?, ?)").arg(table.first));
        query.addBindValue(row.first);
        query.addBindValue(row.second);
        QVERIFY(query.exec());
      }
    }
    if (version)
      QVERIFY(query.exec(QString("PRAGMA user_version = %1").arg(version)));
    db.close();
  }
  QSqlDatabase::removeDatabase("writeRanks");
}

// The rank stored for a name, -1 when there is none or the table cannot be read.
int storedRank(const QString& table, const QString& name)
{
  int rank = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "storedRank");
    db.setDatabaseName(translationComponentRanksPath());
    if (db.open()) {
      QSqlQuery query(db);
      query.prepare(QString("SELECT rank FROM %1 WHERE name = ?").arg(table));
      query.addBindValue(name);
      if (query.exec() && query.next())
        rank = query.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("storedRank");
  return rank;
}

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void visitLeaves(DovTranslationComponentItem* item,
                 const std::function<void(DovTranslationComponentItem*)>& visit)
{
  for (int i = 0; item && i < item->childCount(); ++i) {
    DovTranslationComponentItem* child = item->child(i);
    if (!child->isGroup())
      visit(child);
    visitLeaves(child, visit);
  }
}

DovTranslationComponentItem* findItem(DovTranslationComponentItem* root, const QString& name)
{
  DovTranslationComponentItem* found = nullptr;
  visitLeaves(root, [&](DovTranslationComponentItem* item) {
    if (!found && item->name() == name && !(item->typeFlags() & DovQuickAddFilters::Writer))
      found = item;
  });
  return found;
}

// Waits until the model's read of the ranks file has ended.
bool settleRanks(DovTranslationComponentModel* model)
{
  if (!model->ranksLoaded)
    QSignalSpy(model, &DovTranslationComponentModel::ranksSettled).wait(30000);
  return model->ranksLoaded;
}

// Counts the log lines about the ranks file while it lives.
class RankLogCounter
{
public:
  RankLogCounter()
  {
    s_count = 0;
    m_previous = qInstallMessageHandler(&RankLogCounter::handle);
    s_previous = m_previous;
  }
  ~RankLogCounter() { qInstallMessageHandler(m_previous); }
  int count() const { return s_count; }

private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
  {
    if (message.contains("popularity ranks"))
      ++s_count;
    if (s_previous)
      s_previous(type, context, message);
  }
  static inline int s_count = 0;
  static inline QtMessageHandler s_previous = nullptr;
  QtMessageHandler m_previous;
};

} // namespace

class TestQuickAdd : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    openSampleCopy(app, m_dir, SampleWait::Active);
    // A larger window for the pictures QUICKADD_SHOT asks for.
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT"))
      DovApp::mainWindow()->resize(1500, 950);
  }

  // Clicks an empty spot of the canvas and types the first character
  // there, the rest into the popup's search line, as keys go once the
  // popup has the focus.
  QVEXQuickSearch* typeOnCanvas(const QString& text)
  {
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    const QPoint spot(viewport->width() / 2, viewport->height() - 20);
    QTest::mouseMove(viewport, spot);
    QTest::keyClick(viewport, text.at(0).toLatin1());
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    if (!popup || !popup->isVisible())
      return nullptr;
    QTest::keyClicks(popup->searchLine(), text.mid(1));
    return popup;
  }

  static QString currentName(QVEXQuickSearch* popup)
  {
    DovTranslationComponentItem* item = popup->resultsView()->currentItem();
    return item ? item->name() : QString();
  }

  // Clicks the shown result of that name, as the user picks it; with
  // `fromExchange` the online exchange's one, else an installed one.
  static bool clickResult(QVEXQuickSearch* popup, const QString& name, bool fromExchange = false)
  {
    DovQuickAddResultsView* view = popup->resultsView();
    QAbstractItemModel* model = view->model();
    for (int g = 0; g < model->rowCount(); ++g) {
      const QModelIndex group = model->index(g, 0);
      for (int i = 0; i < model->rowCount(group); ++i) {
        const QModelIndex index = model->index(i, 0, group);
        if (index.data(DovTranslationComponentModel::NameRole).toString() != name)
          continue;
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        if (currentName(popup) == name && view->currentItem()->isExchangeItem() == fromExchange)
          return true;
      }
    }
    return false;
  }

  // The longest connection of the sample, its middle brought into the
  // lower left of the view; `spot` is that middle in the viewport.
  static DovFeatLink* longestConnectionInView(DovCanvas* canvas, QPoint& spot, QPointF& middle)
  {
    DovGraphicsView* view = canvas->view();
    QWidget* viewport = view->viewport();
    DovLinkComponentGraphicsItem* line = nullptr;
    DovFeatLink* link = nullptr;
    for (DovFeatLink* candidate : mainDoc()->featureLinks()) {
      auto* item = qobject_cast<DovLinkComponentGraphicsItem*>(
          canvas->sceneController()->itemForObject(candidate->id()));
      if (item && (!line || item->linePath(0).length() > line->linePath(0).length())) {
        line = item;
        link = candidate;
      }
    }
    if (!line)
      return nullptr;
    middle = line->mapToScene(line->linePath(0).pointAtPercent(0.5));
    const QPoint wanted(viewport->width() / 12, viewport->height() * 11 / 12);
    const qreal scale = view->transform().m11();
    view->centerOn(middle + QPointF(viewport->rect().center() - wanted) / scale);
    spot = view->mapFromScene(middle);
    return viewport->rect().contains(spot) ? link : nullptr;
  }

  static bool feeds(DovNetworkNode* a, DovNetworkNode* b)
  {
    for (DovFeatPort* out : a->outputs())
      for (DovFeatPort* in : out->connectedPorts())
        if (in->parentNode() == b)
          return true;
    return false;
  }

  // What the node's item lies over that it is not part of: another node, or
  // a connection that does not end at it; empty when it stands clear.
  static QString overlapOf(DovCanvas* canvas, DovNetworkNode* node)
  {
    DovCanvasSceneController* controller = canvas->sceneController();
    DovGraphicsItem* item = controller->itemForObject(node->id());
    if (!item || !item->topLevelItem())
      return QStringLiteral("no item");
    const QRectF rect = item->topLevelItem()->sceneBoundingRect();
    for (DovFeatLink* link : mainDoc()->featureLinks()) {
      if (link->fromPort()->parentNode() == node || link->toPort()->parentNode() == node)
        continue;
      auto* line = qobject_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      if (line && line->isVisible() && line->mapToScene(line->shape()).intersects(rect))
        return QStringLiteral("over the connection %1 -> %2")
            .arg(link->fromPort()->parentNode()->name(), link->toPort()->parentNode()->name());
    }
    for (DovNode* other : mainDoc()->allNodes()) {
      const int kind = other->objectType();
      if (other == node || kind == 0 || (kind & ~DovObjProps::NetworkNodeMask) != 0 ||
          kind == DovObjProps::Bookmark)
        continue;
      DovGraphicsItem* otherItem = controller->itemForObject(other->id());
      DovTopLevelGraphicsItem* top = otherItem ? otherItem->topLevelItem() : nullptr;
      if (top && top->isVisible() && top->mapToScene(top->shape()).intersects(rect))
        return QStringLiteral("over the node %1").arg(other->name());
    }
    return QString();
  }

  // The connection from `from` into `to`, or null.
  static DovFeatLink* linkBetween(DovNetworkNode* from, DovNetworkNode* to)
  {
    for (DovFeatPort* out : from->outputs())
      for (DovFeatLink* link : out->connectedFeatureLinks())
        if (link->toPort() && link->toPort()->parentNode() == to)
          return link;
    return nullptr;
  }

  // A breakpoint the user has set up: a condition, then switched off.
  static void setUpBreakpoint(DovFeatLink* link)
  {
    Breakpoint* breakpoint = link->addBreakpoint();
    QVERIFY(breakpoint);
    breakpoint->setParmValue(Breakpoint::kParmBreakpointName, QStringLiteral("Stop at long roads"));
    breakpoint->setParmValue(Breakpoint::kParmBreakpointTestClause, QStringLiteral("@Length() > 2.02"));
    link->setBreakpointEnabled(false);
  }

  static void verifyBreakpointKept(DovFeatLink* link)
  {
    QVERIFY(link && link->hasBreakpoint());
    QCOMPARE(link->breakpoint()->name(), QStringLiteral("Stop at long roads"));
    QCOMPARE(link->breakpoint()->parmValue(Breakpoint::kParmBreakpointTestClause),
             QStringLiteral("@Length() > 2.02"));
    QVERIFY(!link->breakpoint()->isEnabled());
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Typing on the canvas, Enter, undo, with and without the connection to
  // the selected object.
  void typedNameIsAddedAndUndone_data()
  {
    QTest::addColumn<bool>("connect");
    QTest::newRow("connected to the selection") << true;
    QTest::newRow("not connected") << false;
  }
  void typedNameIsAddedAndUndone()
  {
    QFETCH(bool, connect);
    DovApp app;
    openSample(app);
    DovSettingsMgr::setConnectAfterQuickAdd(connect);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->transformerTypeName() == "Clipper")
        clipper = node;
    QVERIFY(clipper);
    canvas->selectObject(clipper->id());
    const QString before = dumpWithoutView();
    const QStringList typesBefore = transformerTypes();
    const int entries = history()->count();

    QVEXQuickSearch* popup = typeOnCanvas("attrman");
    QVERIFY(popup);
    QCOMPARE(popup->searchLine()->text(), QString("attrman"));
    QCOMPARE(currentName(popup), QString("AttributeManager"));
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT")) {
      QTest::qWait(200);
      QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("QUICKADD_SHOT"));
    }

    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(history()->count(), entries + 1);
    QStringList expected = typesBefore;
    expected << "AttributeManager";
    expected.sort();
    QCOMPARE(transformerTypes(), expected);
    // Connected to the selection: one more feature connection.
    const QRegularExpression link("^\\s*object \\d+ kind=256 ", QRegularExpression::MultilineOption);
    const int added = dumpWithoutView().count(link) - before.count(link);
    QCOMPARE(added, connect ? 1 : 0);

    // The keys go back to the canvas: Ctrl+Z there undoes the addition.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(DovApp::mainWindow()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && (focus == canvas || canvas->isAncestorOf(focus)),
             focus ? focus->metaObject()->className() : "nothing");
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(history()->currentIndex(), entries);
    QCOMPARE(dumpWithoutView(), before);
  }

  // Escape closes the popup and adds nothing; "/" opens it with only
  // transformers and leaves the search line empty.
  void escapeAddsNothingAndSlashShowsTransformers()
  {
    DovApp app;
    openSample(app);
    const QString before = dumpWithoutView();
    QVEXQuickSearch* popup = typeOnCanvas("tester");
    QVERIFY(popup);
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QTest::qWait(50);
    QCOMPARE(dumpWithoutView(), before);

    QTest::keyClick(DovApp::mainWindow()->currentCanvas()->view()->viewport(), Qt::Key_Slash);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->searchLine()->text(), QString());
    QVERIFY(popup->filterChip(0x100)->isChecked());
    QCOMPARE(shownKinds(popup->resultsView()), QStringList{"transformer"});
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);

    // Transformers > Add Transformer... opens the same popup the same way.
    QAction* add = nullptr;
    for (QAction* action : DovApp::mainWindow()->transformersMenu()->actions())
      if (action->objectName() == "TransformersAddTransformer")
        add = action;
    QVERIFY(add);
    add->trigger();
    QVERIFY(popup->isVisible());
    QVERIFY(popup->filterChip(0x100)->isChecked());
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // A custom transformer is the user's own: the description names no
  // publisher for it, where an installed transformer names the maker.
  void ownCustomTransformerHasNoPublisher()
  {
    DovTranslationComponentCustomItem group(nullptr);
    DovTranslationComponentCustomTransformerItem own(TransformerCfg(), &group);
    DovTranslationComponentTransformerItem installed(TransformerCfg(), &group);
    QString name, link;
    own.publisher(name, link);
    QVERIFY2(name.isEmpty(), qPrintable(name));
    installed.publisher(name, link);
    QCOMPARE(name, QStringLiteral("Tellmark"));
  }

  // Each catalogue row tells how far its publisher is trusted (groups and
  // custom transformers not at all); a component that cannot be used
  // reads in the disabled text colour on the base colour, in italics.
  void catalogueRowsShowTrustAndAvailability()
  {
    DovApp app;
    openSample(app);
    QFile unmet(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/vextransform/fixtures/NeedsLibrary.vxdef.json");
    QVERIFY(unmet.open(QIODevice::ReadOnly));
    TransformerMgr::getTransformerMgr()->addDefinition(unmet.readAll());
    DovTranslationComponentModel model;
    model.rebuild();
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor disabledText = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    int custom = 0, unavailable = 0, available = 0;
    QSet<int> trusts;
    for (int g = 0; g < model.rowCount(); ++g) {
      const QModelIndex group = model.index(g, 0);
      QCOMPARE(group.data(DovTranslationComponentModel::TrustOrderRole).toInt(), 0);
      QVERIFY(!group.data(Qt::ForegroundRole).isValid());
      for (int i = 0; i < model.rowCount(group); ++i) {
        const QModelIndex row = model.index(i, 0, group);
        DovTranslationComponentItem* item = model.itemFromIndex(row);
        const int flags = row.data(DovTranslationComponentModel::TypeFlagsRole).toInt();
        const int trust = row.data(DovTranslationComponentModel::TrustOrderRole).toInt();
        const int expected = flags & 0x1 ? 3 : flags & 0x2 ? 2 : flags & 0x4 ? 1 : 0;
        QCOMPARE(trust, expected);
        trusts.insert(trust);
        if (dynamic_cast<DovTranslationComponentCustomTransformerItem*>(item)) {
          QCOMPARE(trust, 0);
          ++custom;
        }
        if (!item->isAvailable()) {
          ++unavailable;
          QCOMPARE(row.data(Qt::BackgroundRole).value<QColor>(), base);
          QCOMPARE(row.data(Qt::ForegroundRole).value<QColor>(), disabledText);
          QVERIFY(row.data(Qt::FontRole).value<QFont>().italic());
        } else {
          ++available;
          QVERIFY(!row.data(Qt::BackgroundRole).isValid());
          QVERIFY(!row.data(Qt::ForegroundRole).isValid());
        }
      }
    }
    QStringList groups;
    for (int g = 0; g < model.rowCount(); ++g)
      groups
          << QString("%1:%2").arg(model.index(g, 0).data().toString()).arg(model.rowCount(model.index(g, 0)));
    QVERIFY2(custom > 0, qPrintable(groups.join('|')));
    QVERIFY(unavailable > 0);
    QVERIFY(available > 0);
    QVERIFY(trusts.contains(3));
    QVERIFY(trusts.contains(0));
  }

  // "csv" offers the CSV reader and writer; the reader asks for its
  // dataset and is added through the add-reader run.
  void csvReaderIsAddedThroughTheAddReaderRun()
  {
    DovApp app;
    openSample(app);
    const int datasets = mainDoc()->datasets().size();
    QVEXQuickSearch* popup = typeOnCanvas("csv");
    QVERIFY(popup);
    const QStringList names = shownNames(popup->resultsView());
    QCOMPARE(names.count("CSV"), 2); // reader and writer
    // The item named as typed comes first, before the custom format whose
    // file filter only holds the word.
    QCOMPARE(names.value(0), QStringLiteral("CSV"));
    QVERIFY(shownKinds(popup->resultsView()).contains("reader"));
    QVERIFY(shownKinds(popup->resultsView()).contains("writer"));

    // Down from the search line moves through the results to the reader.
    while (!(popup->resultsView()->currentItem() &&
             popup->resultsView()->currentItem()->typeFlags() & DovQuickAddFilters::Reader &&
             popup->resultsView()->currentItem()->name() == "CSV")) {
      QWidget* focused = popup->resultsView()->hasFocus() ? static_cast<QWidget*>(popup->resultsView())
                                                          : popup->searchLine();
      QTest::keyClick(focused, Qt::Key_Down);
    }
    const QString dataset = m_dir.filePath("roads.csv");
    QFile file(dataset);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,len\nA,1\n");
    file.close();
    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", dataset}, {"metaMacros", ""}});
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(popup->resultsView(), Qt::Key_Return);
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QTRY_COMPARE(mainDoc()->datasets().size(), datasets + 1);
  }

  // Transformers added one after another, each typed on empty canvas with
  // nothing selected, do not pile up on one spot (the popup stands between
  // the pointer and the canvas when Enter adds); undo takes each away.
  void transformersAddedInARowStandApart()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    const int before = mainDoc()->allNodes().size();
    QList<DovObjectID> added;
    for (int i = 0; i < 3; ++i) {
      const QPoint empty(viewport->width() / 4 + 60 * i, viewport->height() - 30);
      QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
      QVERIFY(!canvas->hasSelection());
      QTest::keyClick(viewport, 'L');
      QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
      QVERIFY(popup && popup->isVisible());
      QTest::mouseMove(popup->searchLine());
      QVERIFY(canvas->cursorScenePos().isNull());
      QTest::keyClicks(popup->searchLine(), "ogger");
      QCOMPARE(currentName(popup), QString("Logger"));
      QTest::keyClick(popup->searchLine(), Qt::Key_Return);
      QTRY_COMPARE(mainDoc()->allNodes().size(), before + i + 1);
      VERIFY_LOADED(canvas->sceneController());
      QTest::qWait(50);
      QVERIFY(canvas->hasSelection());
      added << canvas->selectedObjects().value(0)->objectId();
    }
    QList<QRectF> rects;
    for (DovObjectID id : added) {
      DovGraphicsItem* item = canvas->sceneController()->itemForObject(id);
      QVERIFY(item && item->topLevelItem());
      rects << item->topLevelItem()->sceneBoundingRect();
    }
    for (int i = 0; i < rects.size(); ++i)
      for (int j = i + 1; j < rects.size(); ++j)
        QVERIFY2(!rects.at(i).intersects(rects.at(j)), qPrintable(QString("%1 and %2").arg(i).arg(j)));
    for (int i = 0; i < 3; ++i)
      history()->undoLast();
    QCOMPARE(mainDoc()->allNodes().size(), before);
  }

  // A transformer dropped from the gallery onto a connection: with drops
  // inserting it goes into the connection (the old one gives way to one on
  // each side of it); without, it stands clear of it, connected to nothing.
  void droppedOnAConnection_data()
  {
    QTest::addColumn<bool>("connect");
    QTest::newRow("connected into it") << true;
    QTest::newRow("placed clear of it") << false;
  }
  void droppedOnAConnection()
  {
    QFETCH(bool, connect);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovSettingsMgr::setDragAndInsertTransformer(connect);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    DovGraphicsView* view = canvas->view();
    QWidget* viewport = view->viewport();
    // The longest connection, its middle brought into the lower left.
    DovLinkComponentGraphicsItem* line = nullptr;
    DovFeatLink* link = nullptr;
    for (DovFeatLink* candidate : mainDoc()->featureLinks()) {
      auto* item = qobject_cast<DovLinkComponentGraphicsItem*>(
          canvas->sceneController()->itemForObject(candidate->id()));
      if (item && (!line || item->linePath(0).length() > line->linePath(0).length())) {
        line = item;
        link = candidate;
      }
    }
    QVERIFY(line && link);
    const QPointF middle = line->mapToScene(line->linePath(0).pointAtPercent(0.5));
    const QPoint wanted(viewport->width() / 12, viewport->height() * 11 / 12);
    const qreal scale = view->transform().m11();
    view->centerOn(middle + QPointF(viewport->rect().center() - wanted) / scale);
    const QPoint spot = view->mapFromScene(middle);
    QVERIFY(viewport->rect().contains(spot));
    DovNetworkNode* from = link->fromPort()->parentNode();
    DovNetworkNode* to = link->toPort()->parentNode();
    const DovObjectID linkId = link->id();
    setUpBreakpoint(link);
    const QList<DovNode*> before = mainDoc()->allNodes();
    const QStringList start = dovDumpLines(dumpWithoutView());
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << QList<QPair<qint32, QString>>{{1, QStringLiteral("Logger")}};
    QMimeData mime;
    mime.setData(QStringLiteral("Transformer Gallery Drag and Drop Item"), payload);
    const QPoint at = viewport->mapTo(canvas, spot);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &dropped);
    DovTransformerNode* logger = nullptr;
    const auto added = [&] {
      for (DovTransformerNode* node : mainDoc()->transformerNodes())
        if (!before.contains(node) && node->transformerTypeName() == "Logger")
          logger = node;
      return logger != nullptr;
    };
    QTRY_VERIFY(added());
    QCOMPARE(mainDoc()->allNodes().size(), before.size() + 1);
    VERIFY_LOADED(canvas->sceneController());
    const auto fed = [](DovNetworkNode* a, DovNetworkNode* b) {
      for (DovFeatPort* out : a->outputs())
        for (DovFeatPort* in : out->connectedPorts())
          if (in->parentNode() == b)
            return true;
      return false;
    };
    if (connect) {
      QVERIFY(!mainDoc()->linkWithID(linkId));
      QVERIFY(fed(from, logger));
      QVERIFY(fed(logger, to));
      // The breakpoint stops the same features: on the half that comes in.
      verifyBreakpointKept(linkBetween(from, logger));
      QVERIFY(!linkBetween(logger, to)->hasBreakpoint());
    } else {
      QVERIFY(mainDoc()->linkWithID(linkId));
      QVERIFY(!fed(from, logger) && !fed(logger, to));
      verifyBreakpointKept(link);
      // Nothing of it over the connection it is not part of.
      DovGraphicsItem* item = nullptr;
      QTRY_VERIFY((item = canvas->sceneController()->itemForObject(logger->id())) != nullptr);
      QVERIFY(!item->sceneBoundingRect().intersects(QRectF(middle - QPointF(2, 2), QSizeF(4, 4))));
    }
    QTest::qWait(50);
    const QString overlap = overlapOf(canvas, logger);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    verifyUndoIsExact(
        start, [] { return dovDumpLines(dumpWithoutView()); },
        [canvas] { VERIFY_LOADED(canvas->sceneController()); });
  }

  // Quick add typed with the pointer over a connection (the popup then
  // takes the pointer): connecting after quick add puts the transformer
  // into that connection, otherwise it stands clear of it; undo is exact.
  void quickAddedOnAConnection_data()
  {
    QTest::addColumn<bool>("connect");
    QTest::newRow("connected into it") << true;
    QTest::newRow("placed clear of it") << false;
  }
  void quickAddedOnAConnection()
  {
    QFETCH(bool, connect);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovSettingsMgr::setConnectAfterQuickAdd(connect);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    QPoint spot;
    QPointF middle;
    DovFeatLink* link = longestConnectionInView(canvas, spot, middle);
    QVERIFY(link);
    DovNetworkNode* from = link->fromPort()->parentNode();
    DovNetworkNode* to = link->toPort()->parentNode();
    const DovObjectID linkId = link->id();
    setUpBreakpoint(link);
    const QList<DovNode*> before = mainDoc()->allNodes();
    const QStringList start = dovDumpLines(dumpWithoutView());
    QVERIFY(!canvas->hasSelection());
    QTest::mouseMove(viewport, spot);
    QTest::keyClick(viewport, 'L');
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    QVERIFY(popup && popup->isVisible());
    QTest::mouseMove(popup->searchLine());
    QTest::keyClicks(popup->searchLine(), "ogger");
    QCOMPARE(currentName(popup), QString("Logger"));
    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QTRY_COMPARE(mainDoc()->allNodes().size(), before.size() + 1);
    VERIFY_LOADED(canvas->sceneController());
    DovTransformerNode* logger = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (!before.contains(node) && node->transformerTypeName() == "Logger")
        logger = node;
    QVERIFY(logger);
    if (connect) {
      QVERIFY(!mainDoc()->linkWithID(linkId));
      QVERIFY(feeds(from, logger));
      QVERIFY(feeds(logger, to));
      verifyBreakpointKept(linkBetween(from, logger));
      QTRY_VERIFY(canvas->sceneController()->itemForObject(logger->id()));
      QTest::qWait(50);
    } else {
      QVERIFY(mainDoc()->linkWithID(linkId));
      QVERIFY(!feeds(from, logger) && !feeds(logger, to));
      verifyBreakpointKept(link);
      DovGraphicsItem* item = nullptr;
      QTRY_VERIFY((item = canvas->sceneController()->itemForObject(logger->id())) != nullptr);
      QTest::qWait(50);
      QVERIFY(!item->topLevelItem()->sceneBoundingRect().intersects(
          QRectF(middle - QPointF(2, 2), QSizeF(4, 4))));
    }
    const QString overlap = overlapOf(canvas, logger);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    verifyUndoIsExact(
        start, [] { return dovDumpLines(dumpWithoutView()); },
        [canvas] { VERIFY_LOADED(canvas->sceneController()); });
  }

  // Quick add with a node selected: the new transformer goes next to the
  // Clipper, connected to it where the user's setting asks for it and the
  // ports allow (a dynamic input takes no node of several outputs); either
  // way it lies over no connection it is not part of and over no other
  // node, so that what the canvas shows is what the workspace holds. Undo
  // is exact.
  void quickAddedWithANodeSelected_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connecting, a dynamic input") << "RCaller" << true << false;
    QTest::newRow("not connecting") << "RCaller" << false << false;
    QTest::newRow("connecting, a plain input") << "Logger" << true << true;
  }
  void quickAddedWithANodeSelected()
  {
    QFETCH(QString, name);
    QFETCH(bool, connect);
    QFETCH(bool, connected);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovSettingsMgr::setConnectAfterQuickAdd(connect);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    DovGraphicsView* view = canvas->view();
    QWidget* viewport = view->viewport();
    DovNetworkNode* clipper = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->name() == "Clipper")
        clipper = node;
    QVERIFY(clipper);
    DovGraphicsItem* clipperItem = canvas->sceneController()->itemForObject(clipper->id());
    QVERIFY(clipperItem && clipperItem->topLevelItem());
    view->centerOn(clipperItem->topLevelItem());
    const QPoint onClipper = view->mapFromScene(clipperItem->topLevelItem()->sceneBoundingRect().center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onClipper);
    QCOMPARE(canvas->selectedObjects().size(), 1);
    QCOMPARE(canvas->selectedObjects().value(0)->objectId(), clipper->id());
    const QList<DovNode*> before = mainDoc()->allNodes();
    const QStringList start = dovDumpLines(dumpWithoutView());

    QTest::keyClick(viewport, name.at(0).toLatin1());
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    QVERIFY(popup && popup->isVisible());
    QTest::keyClicks(popup->searchLine(), name.mid(1));
    QCOMPARE(currentName(popup), name);
    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QTRY_COMPARE(mainDoc()->allNodes().size(), before.size() + 1);
    VERIFY_LOADED(canvas->sceneController());
    QTest::qWait(50);
    DovTransformerNode* added = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (!before.contains(node))
        added = node;
    QVERIFY(added && added->transformerTypeName() == name);
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT"))
      DovApp::mainWindow()->grab().save(QStringLiteral("%1/selected-%2-%3.png")
                                            .arg(qEnvironmentVariable("QUICKADD_SHOT"), name)
                                            .arg(connect ? "connecting" : "clear"));
    QCOMPARE(feeds(clipper, added), connected);
    const QString overlap = overlapOf(canvas, added);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    verifyUndoIsExact(
        start, [] { return dovDumpLines(dumpWithoutView()); },
        [canvas] { VERIFY_LOADED(canvas->sceneController()); });
  }

  // The arrow keys go from result to result over the group headings, so
  // that Enter always has a result to add: one Down from the first result
  // of a group is the next group's first.
  void arrowKeysPassOverGroupHeadings()
  {
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("csv");
    QVERIFY(popup);
    DovQuickAddResultsView* results = popup->resultsView();
    QStringList visited{currentName(popup)};
    for (int i = 0; i < 8 && !results->isLastItemCurrent(); ++i) {
      QTest::keyClick(results->hasFocus() ? static_cast<QWidget*>(results) : popup->searchLine(),
                      Qt::Key_Down);
      DovTranslationComponentItem* current = results->currentItem();
      QVERIFY(current);
      QVERIFY2(!current->isGroup(), qPrintable(current->displayName()));
      visited << current->name();
    }
    QVERIFY(results->isLastItemCurrent());
    QCOMPARE(visited, shownNames(results));
    // Up goes back the same way, over the headings again.
    for (int i = visited.size() - 2; i >= 0; --i) {
      QTest::keyClick(results, Qt::Key_Up);
      QVERIFY(results->currentItem() && !results->currentItem()->isGroup());
      QCOMPARE(currentName(popup), visited.at(i));
    }
    QTest::keyClick(results, Qt::Key_End);
    QVERIFY(results->isLastItemCurrent());
    QTest::keyClick(results, Qt::Key_Home);
    QVERIFY(results->isFirstItemCurrent());
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // Every group stays open, each result reachable: when the popup opens
  // over a rebuilt catalogue and after each narrowing and widening.
  void groupsStayOpen()
  {
    DovApp app;
    openSample(app);
    const auto allOpen = [](DovQuickAddResultsView* view) {
      QAbstractItemModel* model = view->model();
      for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        if (!view->isExpanded(group) || view->visualRect(model->index(0, 0, group)).isEmpty())
          return false;
      }
      return model->rowCount() > 0;
    };
    QVEXQuickSearch* popup = typeOnCanvas("c");
    QVERIFY(popup);
    QVERIFY(allOpen(popup->resultsView()));
    QTest::keyClicks(popup->searchLine(), "sv");
    QVERIFY(allOpen(popup->resultsView()));
    QTest::keyClick(popup->searchLine(), Qt::Key_Backspace);
    QTest::keyClick(popup->searchLine(), Qt::Key_Backspace);
    QVERIFY(allOpen(popup->resultsView()));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    popup->invalidateCatalogue();
    popup = typeOnCanvas("a");
    QVERIFY(popup);
    QVERIFY(allOpen(popup->resultsView()));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // Kind chips filter and carry counts that do not depend on the chips;
  // markup typed into the search is shown as text on the no-results page.
  void chipsFilterAndCountAndTextStaysText()
  {
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("csv");
    QVERIFY(popup);
    DovTranslationComponentProxyModel* proxy = popup->resultsView()->proxyModel();
    const int readers = proxy->filterCount(0x200);
    QVERIFY(readers >= 1);
    QVERIFY(popup->filterChip(0x200)->text().contains(QString("(%1)").arg(readers)));
    QTest::mouseClick(popup->filterChip(0x200), Qt::LeftButton);
    QCOMPARE(shownKinds(popup->resultsView()), QStringList{"reader"});
    QCOMPARE(proxy->filterCount(0x200), readers);
    QCOMPARE(proxy->filterCount(0x100), proxy->filterCount(0x100));
    QTest::mouseClick(popup->filterChip(0x200), Qt::LeftButton);
    QVERIFY(shownKinds(popup->resultsView()).contains("writer"));

    popup->searchLine()->clear();
    QTest::keyClicks(popup->searchLine(), "<b>qqq</b>");
    QCOMPARE(proxy->rowCount(), 0);
    QVERIFY2(popup->descriptionPane()->toPlainText().contains("<b>qqq</b>"),
             qPrintable(popup->descriptionPane()->toPlainText()));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // With the category filter on, each chip toggled on and off leaves a
  // result current and described, so that Enter always adds the
  // highlighted result.
  void categoryChipsKeepAResultCurrent()
  {
    DovApp app;
    openSample(app);
    ui::core::SettingsManager::instance()->setShowQuickAddCategoryFilter(true);
    const int entries = history()->count();
    QVEXQuickSearch* popup = typeOnCanvas("a");
    QVERIFY(popup);
    const QList<ui::ext::FilterChipButton*> chips = popup->categoryChips();
    QVERIFY(chips.size() >= 2);
    DovQuickAddResultsView* results = popup->resultsView();
    for (ui::ext::FilterChipButton* chip : chips) {
      for (bool on : {true, false}) {
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(chip->isChecked(), on);
        if (results->proxyModel()->rowCount() == 0)
          continue;
        DovTranslationComponentItem* current = results->currentItem();
        QVERIFY2(current && !current->isGroup(), qPrintable(chip->objectName()));
        QVERIFY2(!popup->descriptionPane()->toPlainText().isEmpty(), qPrintable(chip->objectName()));
      }
    }
    QTest::mouseClick(chips.first(), Qt::LeftButton);
    const QString chosen = currentName(popup);
    QVERIFY(!chosen.isEmpty());
    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QTRY_COMPARE(history()->count(), entries + 1);
    bool added = false;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      added = added || node->transformerTypeName() == chosen;
    QVERIFY2(added, qPrintable(chosen));
    ui::core::SettingsManager::instance()->setShowQuickAddCategoryFilter(false);
  }

  // The page of each kind of item: the publisher badge and the caption rows
  // it is owed, in the theme's caption colour; an exchange component of a
  // package gets the package badge and the package's contents.
  void descriptionPageOfEachKind_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromExchange");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("official transformer")
        << "clip"
        << "Clipper" << false << QStringList{"Official Publisher", "Category", "Rank", "Link"}
        << QStringList{"Download Count", "Status", "Package Information", "Short Name"};
    QTest::newRow("exchange component of a package")
        << "densify"
        << "pkg.geo.Densify" << true << QStringList{"Geo Tools v1.3.0",
                                                    "Official Publisher",
                                                    "Rank",
                                                    "Status",
                                                    "Available To Install",
                                                    "Package Information",
                                                    "Geo Tools (pkg.geo)",
                                                    "Transformers",
                                                    "<li>Densify</li>"}
        << QStringList{"Download Count", "<li>pkg.geo.Densify</li>"};
    QTest::newRow("verified exchange transformer")
        << "future"
        << "FutureTool" << true
        << QStringList{"Verified Publisher", "Download Count", "Status", "Available To Install"}
        << QStringList{"Rank", "Package Information", "Short Name"};
    QTest::newRow("format of the custom group")
        << "roads"
        << "ROADS" << false << QStringList{"Short Name", "Type", "File Extensions"}
        << QStringList{"Publisher", "Download Count", "Status"};
  }
  void descriptionPageOfEachKind()
  {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, fromExchange);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The ROADS custom format is the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
    QVERIFY(platform::seams::Exchange::install());
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas(typed);
    QVERIFY(popup);
    QVERIFY2(clickResult(popup, name, fromExchange), qPrintable(shownNames(popup->resultsView()).join(',')));
    const QString html = popup->resultsView()->currentItem()->renderedDescription();
    const QString plain = popup->descriptionPane()->toPlainText();
    for (const QString& text : present)
      QVERIFY2(html.contains(text) || plain.contains(text), qPrintable(text + "\n" + html));
    for (const QString& text : absent)
      QVERIFY2(!html.contains(text) && !plain.contains(text), qPrintable(text + "\n" + html));
    const QString caption = QVEXThemeSettings::instance()->quickAddTableCaptionColor().toQColor().name();
    QVERIFY(html.contains(QString("color:%1; vertical-align:middle").arg(caption)));
    // Badges are pictures the page carries itself.
    QCOMPARE(html.contains("data:image/png;base64,"), !absent.contains("Publisher"));
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT"))
      popup->grab().save(QString("%1/quickadd-%2.png").arg(qEnvironmentVariable("QUICKADD_SHOT"), name));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    platform::seams::Exchange::uninstall();
  }

  // A package link over a package not installed downloads it with the
  // popup left open; a failed download is tried again on the next click.
  void packageLinkDownloadsWithThePopupOpen()
  {
    QVERIFY(platform::seams::Exchange::install());
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("densify");
    QVERIFY(popup);
    QUrl link("vex://upgrade");
    link.setQuery("package=pkg.geo");
    emit popup->descriptionPane()->anchorClicked(link);
    QVERIFY(popup->isVisible());
    QCOMPARE(QVEXPackageManager::instance()->installedVersion("pkg.geo"), QString("1.3.0"));
    QVERIFY(DovApp::downloadFailures().isEmpty());
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    platform::seams::Exchange::uninstall();
  }

  // A help page's summary span: concept markers go, a link's text stands in
  // single quotes, an anchor without a target keeps only its text, headings
  // move down; a page without a whole span gives nothing.
  void helpSummaryFromPage_data()
  {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("summary");
    QTest::newRow("link")
        << "<p>x</p><span class=\"TransformerSummary\">See <a href=\"o.html\">Other</a>.</span>"
        << "<span class=\"TransformerSummary\">See 'Other'.</span>";
    QTest::newRow("anchor without target")
        << "<span class=\"TransformerSummary\"><a name=\"top\">Top</a> text</span>"
        << "<span class=\"TransformerSummary\">Top text</span>";
    QTest::newRow("concept marker")
        << "<span class=\"TransformerSummary\">A<MadCap:concept term=\"t\" />B</span>"
        << "<span class=\"TransformerSummary\">AB</span>";
    QTest::newRow("heading") << "<span class=\"TransformerSummary\"><h1>T</h1></span>"
                             << "<span class=\"TransformerSummary\"><h3>T</h3></span>";
    QTest::newRow("no span") << "<html><body><p>Tester</p></body></html>" << QString();
    QTest::newRow("span not closed") << "<span class=\"TransformerSummary\">cut off" << QString();
    QTest::newRow("not HTML") << QString(20000, QChar(0x2603)) << QString();
  }
  void helpSummaryFromPage()
  {
    QFETCH(QString, page);
    QFETCH(QString, summary);
    QCOMPARE(::helpSummaryFromPage(page), summary);
  }

  // An installed transformer without a description shows the summary of its
  // help page once it is read; a page without one leaves the definition's
  // own text. The kept page is the summarised one.
  void helpSummaryReachesThePane()
  {
    QTemporaryDir fixtures;
    const QDir real(platform::seams::Folders::fixtureRoot());
    for (const QString& entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      if (entry != "help")
        QVERIFY(QFile::link(real.filePath(entry), QDir(fixtures.path()).filePath(entry)));
    QDir(fixtures.path()).mkdir("help");
    const auto write = [&](const QString& file, const QByteArray& text) {
      QFile out(QDir(fixtures.path()).filePath("help/" + file));
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(text);
    };
    write("keywords.json", R"({"xf_tester": "tester.html", "xf_logger": "logger.html"})");
    write("tester.html", "<html><body><h1>Tester</h1><span class=\"TransformerSummary\">Routes each feature "
                         "by <a href=\"clauses.html\">Test Clauses</a>.</span></body></html>");
    write("logger.html", "<html><body><p>No summary here.</p></body></html>");
    const QString previous = platform::seams::Folders::fixtureRoot();
    platform::seams::Folders::setFixtureRoot(fixtures.path());
    {
      DovApp app;
      openSample(app);
      QVEXQuickSearch* popup = typeOnCanvas("tester");
      QVERIFY(popup);
      QVERIFY(clickResult(popup, "Tester"));
      QTRY_VERIFY2(popup->descriptionPane()->toPlainText().contains("by 'Test Clauses'."),
                   qPrintable(popup->descriptionPane()->toPlainText()));
      QVERIFY(popup->resultsView()->currentItem()->renderedDescription().contains("'Test Clauses'"));
      QVERIFY(popup->descriptionPane()->toHtml().contains("vex_help_launch?type=transformer&amp;name=Tester",
                                                          Qt::CaseInsensitive));

      popup->searchLine()->clear();
      QTest::keyClicks(popup->searchLine(), "logger");
      QVERIFY(clickResult(popup, "Logger"));
      QTest::qWait(200);
      QVERIFY(!popup->descriptionPane()->toPlainText().contains("No summary here"));
      QVERIFY(popup->resultsView()->currentItem()->renderedDescription().isEmpty());
      QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    }
    platform::seams::Folders::setFixtureRoot(previous);
  }

  // Links in the description panes: only web pages reach the desktop,
  // cleaned; anything else is refused with a status line.
  void descriptionLinksOpenOnlyWebPages_data()
  {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://exchange.invalid/a/../b#part"
                           << "https://exchange.invalid/b";
    QTest::newRow("http") << "http://example.invalid/page"
                          << "http://example.invalid/page";
    QTest::newRow("javascript") << "javascript:alert(1)" << QString();
    QTest::newRow("file") << "file:///etc/passwd" << QString();
    QTest::newRow("data") << "data:text/html,<b>x</b>" << QString();
    QTest::newRow("relative") << "../other.html" << QString();
    QTest::newRow("no host") << "https:///path" << QString();
  }
  void descriptionLinksOpenOnlyWebPages()
  {
    QFETCH(QString, link);
    QFETCH(QString, opened);
    DovApp app;
    openSample(app);
    platform::seams::Launcher::record(true);
    QVEXQuickSearch* popup = typeOnCanvas("clip");
    QVERIFY(popup);
    QTextBrowser* panes[] = {popup->descriptionPane(), DovApp::mainWindow()->descriptionBrowser()};
    for (QTextBrowser* pane : panes) {
      DovApp::mainWindow()->statusBar()->clearMessage();
      const int launched = platform::seams::Launcher::records().size();
      emit pane->anchorClicked(QUrl(link));
      const QList<platform::seams::LaunchRecord> records = platform::seams::Launcher::records();
      if (opened.isEmpty()) {
        QCOMPARE(records.size(), launched);
        QVERIFY2(DovApp::mainWindow()->statusBar()->currentMessage().contains("was not opened"),
                 qPrintable(DovApp::mainWindow()->statusBar()->currentMessage()));
      } else {
        QCOMPARE(records.size(), launched + 1);
        QCOMPARE(records.last().program, opened);
      }
    }
    if (popup->isVisible())
      QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    platform::seams::Launcher::record(false);
  }

  // Popularity order follows the ranks database; choosing a component
  // through the popup moves it up there and in the order.
  void popularityFollowsTheRanksDatabase()
  {
    writeRanks({{"transformer_ranks", {{"Clipper", 5}, {"Tester", 12}, {"Inspector", 37}}},
                {"reader_ranks", {}},
                {"writer_ranks", {}}});
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("e");
    QVERIFY(popup);
    popup->sortPopularity();
    // The ranks come from their own thread and reorder the open list.
    DovTranslationComponentModel* model = popup->resultsView()->sourceModel();
    QVERIFY(settleRanks(model));
    QStringList names = shownNames(popup->resultsView());
    QVERIFY(names.size() > 3);
    QCOMPARE(names.mid(0, 2), (QStringList{"Clipper", "Tester"}));
    // A transformer the table does not name sorts at the greatest rank with
    // its last digit cleared: before the one of rank 37.
    QVERIFY(names.indexOf("AttributeManager") < names.indexOf("Inspector"));
    QCOMPARE(findItem(model->root(), "AttributeManager")->popularityRank(), 30);
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);

    // Choosing Tester twice halves its rank each time: 12, 6, 3.
    for (int expected : {6, 3}) {
      popup = typeOnCanvas("tester");
      QVERIFY(popup);
      QCOMPARE(currentName(popup), QString("Tester"));
      QTest::keyClick(popup->searchLine(), Qt::Key_Return);
      QTRY_VERIFY(!popup->isVisible());
      QTRY_COMPARE(storedRank("transformer_ranks", "Tester"), expected);
    }
    popup = typeOnCanvas("e");
    popup->sortPopularity();
    QCOMPARE(shownNames(popup->resultsView()).mid(0, 2), (QStringList{"Tester", "Clipper"}));
    popup->sortByName();
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // Whatever is wrong with the ranks file, quick add falls back to the name
  // order with one log line, never changes a file it could not read and
  // never waits on a locked one; a missing or empty file is laid out anew.
  void badRanksDatabaseFallsBackToNames_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("usable");
    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("not SQLite") << "text" << false;
    QTest::newRow("locked by another connection") << "locked" << false;
    QTest::newRow("another schema") << "schema" << false;
    QTest::newRow("another version") << "version" << false;
    QTest::newRow("endless views") << "views" << false;
  }
  void badRanksDatabaseFallsBackToNames()
  {
    QFETCH(QString, kind);
    QFETCH(bool, usable);
    DovApp app;
    openSample(app);
    const QString path = translationComponentRanksPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase locker;
    if (kind == "empty") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == "text") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("transformer_ranks: Clipper=1\n").repeated(40));
    } else if (kind == "schema") {
      writeRanks({{"ranks", {{"Clipper", 1}}}});
    } else if (kind == "version") {
      writeRanks({{"transformer_ranks", {{"Clipper", 1}}}}, 7);
    } else if (kind == "views") {
      // Views named as the tables, each an endless recursion.
      {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "views");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const char* table : {"transformer_ranks", "reader_ranks", "writer_ranks"})
          QVERIFY(QSqlQuery(db).exec(QString("CREATE VIEW %1 AS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
                                             "SELECT n + 1 FROM c) SELECT 'x' || n AS name, n AS rank FROM c")
                                         .arg(table)));
        db.close();
      }
      QSqlDatabase::removeDatabase("views");
    } else if (kind == "locked") {
      writeRanks({{"transformer_ranks", {{"Clipper", 1}}}});
      locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
      locker.setDatabaseName(path);
      QVERIFY(locker.open());
      QVERIFY(QSqlQuery(locker).exec("BEGIN EXCLUSIVE"));
    }
    const QByteArray before = fileBytes(path);

    RankLogCounter logs;
    QElapsedTimer clock;
    clock.start();
    {
      DovTranslationComponentModel model;
      model.rebuild();
      QVERIFY2(clock.elapsed() < 2000, "waited on the ranks file");
      QVERIFY(settleRanks(&model));
      QCOMPARE(model.ranksUsable, usable);
      QCOMPARE(logs.count(), usable ? 0 : 1);
      QVERIFY(model.transformerRanks.isEmpty());
      DovTranslationComponentItem* clipper = findItem(model.root(), "Clipper");
      QVERIFY(clipper);
      QCOMPARE(clipper->popularityRank(), 2147483640);
      model.raiseRank(clipper);
      // A second rebuild of the same model reads nothing again.
      model.rebuild();
      QCOMPARE(logs.count(), usable ? 0 : 1);
    }
    if (locker.isValid()) {
      QSqlQuery(locker).exec("ROLLBACK");
      locker.close();
      locker = QSqlDatabase();
      QSqlDatabase::removeDatabase("locker");
    }
    if (usable) {
      // Laid out with the three tables, and the choice remembered.
      QTRY_COMPARE(storedRank("transformer_ranks", "Clipper"), 1073741820);
      QCOMPARE(storedRank("reader_ranks", "Clipper"), -1);
    } else {
      QCOMPARE(fileBytes(path), before);
    }
  }

  // A ranks file that takes ages or is far too large is read off the
  // window's thread: quick add opens and filters at once by name while the
  // read runs, the read ends at its bound with one log line, and the file
  // is left as it was.
  void hostileRanksFileLeavesQuickAddWorking_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::newRow("computed names that take ages") << "endless";
    QTest::newRow("more rows than any catalogue") << "huge";
  }
  void hostileRanksFileLeavesQuickAddWorking()
  {
    QFETCH(QString, kind);
    const int bound = DovTranslationComponentModel::ranksReadBound();
    DovTranslationComponentModel::setRanksReadBound(1500);
    const auto restore = qScopeGuard([bound] { DovTranslationComponentModel::setRanksReadBound(bound); });
    writeRanks({{"seed", {}}});
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hostile");
      db.setDatabaseName(translationComponentRanksPath());
      QVERIFY(db.open());
      QSqlQuery query(db);
      const QString rows = "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT 150000) ";
      if (kind == "endless") {
        // Each row's name is computed as 8 MB of text: reading them all never ends.
        QVERIFY(query.exec("CREATE TABLE transformer_ranks (rank INTEGER, name TEXT AS "
                           "(hex(zeroblob(4000000))))"));
        QVERIFY(query.exec(rows + "INSERT INTO transformer_ranks (rank) SELECT n FROM c"));
      } else {
        QVERIFY(query.exec("CREATE TABLE transformer_ranks (name TEXT, rank INTEGER)"));
        QVERIFY(query.exec(rows + "INSERT INTO transformer_ranks SELECT 'x' || n, n FROM c"));
      }
      db.close();
    }
    QSqlDatabase::removeDatabase("hostile");
    const QByteArray before = fileBytes(translationComponentRanksPath());

    RankLogCounter logs;
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("clip");
    QVERIFY(popup);
    DovTranslationComponentModel* model = popup->resultsView()->sourceModel();
    QCOMPARE(currentName(popup), QString("Clipper"));
    if (kind == "endless") {
      // The window's event loop turns and the popup filters while the read
      // is held up.
      bool turned = false;
      QTimer::singleShot(50, popup, [&turned] { turned = true; });
      QTRY_VERIFY(turned);
      QVERIFY(!model->ranksLoaded);
      QTest::keyClicks(popup->searchLine(), "per");
      QCOMPARE(currentName(popup), QString("Clipper"));
      QVERIFY(!model->ranksLoaded);
    }
    QVERIFY(settleRanks(model));
    QVERIFY(!model->ranksUsable);
    QVERIFY(model->transformerRanks.isEmpty());
    QCOMPARE(logs.count(), 1);
    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(fileBytes(translationComponentRanksPath()), before);
  }

  // The tables as read: the greatest rank is the default, the row read
  // last decides, and a verified or community component is never looked up.
  void ranksAreReadAsStored()
  {
    writeRanks({{"transformer_ranks", {{"Clipper", 40}, {"Tester", 3}, {"Clipper", 2}, {"Junction", 47}}},
                {"reader_ranks", {{"CSV", 9}}},
                {"writer_ranks", {}}});
    DovApp app;
    openSample(app);
    DovTranslationComponentModel model;
    model.rebuild();
    QVERIFY(settleRanks(&model));
    QVERIFY(model.ranksUsable);
    QCOMPARE(model.transformerRanks.value("Clipper"), 2);
    QCOMPARE(findItem(model.root(), "Clipper")->popularityRank(), 2);
    // Default from the greatest rank held (47), last digit cleared.
    QCOMPARE(findItem(model.root(), "AttributeManager")->popularityRank(), 40);
    int readers = 0, writers = 0;
    visitLeaves(model.root(), [&](DovTranslationComponentItem* item) {
      const int flags = item->typeFlags();
      if ((flags & DovQuickAddFilters::Reader) && item->name() != "CSV" && item->popularityRank() == 0)
        ++readers;
      if ((flags & DovQuickAddFilters::Writer) && item->popularityRank() == 2147483640)
        ++writers;
      if (flags & (DovQuickAddFilters::Verified | DovQuickAddFilters::Community))
        QVERIFY2(!item->rank(), qPrintable(item->name()));
    });
    QVERIFY(readers > 0);
    QVERIFY(writers > 0);
  }

  // ---- Tables ----------------------------------------------------------

  void typedWordMatches_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("camel humps") << "attrman"
                                 << "AttributeManager" << true;
    QTest::newRow("hump initials") << "am"
                                   << "AttributeManager" << true;
    QTest::newRow("substring any case") << "BUTE"
                                        << "AttributeManager" << true;
    QTest::newRow("next word") << "csvr"
                               << "CSV Reader" << true;
    QTest::newRow("letters out of order") << "mana"
                                          << "AttributeRenamer" << false;
    QTest::newRow("not a hump start") << "attrtm"
                                      << "AttributeManager" << false;
    QTest::newRow("regex characters are literal") << "a.b"
                                                  << "axb" << false;
    QTest::newRow("regex characters match themselves") << "a.b"
                                                       << "a.b" << true;
  }
  void typedWordMatches()
  {
    QFETCH(QString, word);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    const QRegularExpression pattern = QVEXQaSearch::camelCasePattern(word);
    QCOMPARE(pattern.match(text).hasMatch(), matches);
    QCOMPARE(QVEXQaSearch::camelCaseMatches(text, word, pattern), matches);
  }

  // The one-pass match of plain ASCII finds exactly what the pattern
  // finds, over names with humps, digits, blanks and separators and words
  // cut from them.
  void typedWordMatchAgreesWithPattern()
  {
    const QStringList texts{"AttributeManager", "CSV Reader",    "attr_man.v2-X", "GeometryFilter3DPoint",
                            "a  b\tC",          "ZoneTest_1",    "x.y-zA b_Cd",   "ABCdefGHI",
                            "route9Grid Count", "  lead Trail ", "a_-_.B",        "Point3dZ"};
    QStringList words{"a",   "am", "ab", "abc", "geof3", "csvr", "zt1",    "tt", "xyzab", "dg",  "rgc",
                      "a.b", "_b", "-",  "3dz", "pdz",   "lt",   "abcghi", "ag", "9g",    "r9gc"};
    // Every piece of every text, and its initials, as words too.
    for (const QString& text : texts)
      for (int from = 0; from < text.size(); from += 3)
        for (int length = 1; from + length <= text.size() && length <= 4; ++length)
          words << text.mid(from, length).trimmed();
    for (const QString& word : std::as_const(words)) {
      if (word.isEmpty() || word.contains(QLatin1Char(' ')))
        continue;
      const QRegularExpression pattern = QVEXQaSearch::camelCasePattern(word);
      for (const QString& text : texts)
        QVERIFY2(QVEXQaSearch::camelCaseMatches(text, word, pattern) == pattern.match(text).hasMatch(),
                 qPrintable(word + " in " + text));
    }
  }

  void fileExtensions_data()
  {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("one group") << "Point_Cloud_Text (ASCII)|*.txt;*.xyz" << QStringList{"Point Cloud Text"}
                               << QStringList{"*.txt,*.xyz"};
    QTest::newRow("any file") << "All_Files|*.*" << QStringList{"All Files"} << QStringList{"*"};
    QTest::newRow("three parts") << "A|*.a|B" << QStringList{"A"} << QStringList{"*.a"};
    QTest::newRow("one part") << "A" << QStringList{} << QStringList{};
  }
  void fileExtensions()
  {
    QFETCH(QString, property);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, patterns);
    QStringList gotDescriptions, gotPatterns;
    for (const auto& group : DovTranslationComponentFormatItem::parseFileExtensions(property)) {
      gotDescriptions << group.second;
      gotPatterns << group.first.join(',');
    }
    QCOMPARE(gotDescriptions, descriptions);
    QCOMPARE(gotPatterns, patterns);
  }

  void descriptionTidying_data()
  {
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("tidied");
    QTest::newRow("bold name removed") << "**Clipper** cuts\n## Usage"
                                       << "cuts\n### Usage";
    QTest::newRow("title line dropped") << "# Title\n\nBody\n# Part"
                                        << "Body\n## Part";
    QTest::newRow("leading blank lines") << "\n  \nText"
                                         << "Text";
    // One line starting with "#": nothing before a line feed to drop.
    QTest::newRow("one heading line kept") << "# Cuts features to a boundary"
                                           << "# Cuts features to a boundary";
  }
  void descriptionTidying()
  {
    QFETCH(QString, markdown);
    QFETCH(QString, tidied);
    prepareDescriptionMarkdown(markdown, "Clipper");
    QCOMPARE(markdown.trimmed(), tidied);
    QString html = "<h1>a</h1><h2>b</h2><h3>c</h3>";
    demoteHeadings(html);
    QCOMPARE(html, QString("<h3>a</h3><h3>b</h3><h4>c</h4>"));
  }
};

QTEST_MAIN(TestQuickAdd)
#include "tst_quickadd.moc"
