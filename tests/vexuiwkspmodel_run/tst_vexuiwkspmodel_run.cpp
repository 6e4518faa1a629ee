// What the workspace model keeps for a running translation: counts handed
// over from the count receiver's thread, feature cache states and their
// invalidation, the walks the run actions make over the network, the
// translation file exactly as the engine stand-in reads it, and the run
// questions of the super document.
#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovtraversal.h"
#include "recordingdelegate.h"
#include "recordingnotifier.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexengine/translationexecutor.h"
#include "vexengine/translationfile.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTest>
#include <QThread>
#include <memory>

using platform::seams::Folders;

namespace {

const QString kGuid = QStringLiteral("5f1c2e3d-4a5b-4c6d-8e7f-901a2b3c4d5e");

// R1 -> AM -> C.Candidate -> W, R2 -> C.Clipper, AM -> T (a second branch).
struct Fixture
{
  std::unique_ptr<DovSuperDoc> doc;
  DovObjectID r1 = 0, r2 = 0, am = 0, tester = 0, clipper = 0, writer = 0;
  DovObjectID r1Am = 0, amC = 0, r2C = 0, cW = 0, amT = 0;

  Fixture()
  {
    DovModelBuilder b;
    b.setting(QStringLiteral("VEX_DOCUMENT_GUID"), kGuid)
        .userParameter(QStringLiteral("SRC"), QStringLiteral("GUI DIRNAME SRC Source Folder:"),
                       QStringLiteral("/data/in"));
    r1 = b.reader(QStringLiteral("CSV"), QStringLiteral("roads"), {{"ROAD_ID", "vex_int32"}}, {},
                  QPointF(0, 0), QStringLiteral("$(SRC)/roads.csv"));
    r2 = b.reader(QStringLiteral("CSV"), QStringLiteral("zones"), {{"ZONE", "vex_char(20)"}}, {},
                  QPointF(0, -200), QStringLiteral("$(SRC)/zones.csv"));
    am = b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("AM"), QPointF(300, 0),
                       {{"ATTR_TABLE", "$(SRC)/table"}});
    tester = b.transformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF(600, 200));
    clipper = b.transformer(QStringLiteral("Clipper"), QStringLiteral("C"), QPointF(600, -100));
    writer = b.writer(QStringLiteral("PACKSTORE"), QStringLiteral("out"), {{"ROAD_ID", "vex_int32"}}, {},
                      QPointF(900, -100), QStringLiteral("/data/out.pks"));
    r1Am = b.link(r1, QStringLiteral("out:roads"), am, QStringLiteral("in:Input"));
    amC = b.link(am, QStringLiteral("out:Output"), clipper, QStringLiteral("in:Candidate"));
    r2C = b.link(r2, QStringLiteral("out:zones"), clipper, QStringLiteral("in:Clipper"));
    cW = b.link(clipper, QStringLiteral("out:Inside"), writer, QStringLiteral("in:out"));
    amT = b.link(am, QStringLiteral("out:Output"), tester, QStringLiteral("in:INPUT"));
    doc = b.build();
  }
  DovDoc* main() const { return doc->mainDocument(); }
  DovNetworkNode* node(DovObjectID id) const
  {
    return dynamic_cast<DovNetworkNode*>(main()->objectWithID(id));
  }
  DovFeatLink* link(DovObjectID id) const { return dynamic_cast<DovFeatLink*>(main()->objectWithID(id)); }
  DovFeatPort* out(DovObjectID id, int i = 0) const { return node(id)->outputs().value(i); }
  DovTransformerNode* transformer(DovObjectID id) const
  {
    return dynamic_cast<DovTransformerNode*>(main()->objectWithID(id));
  }
};

QStringList names(const QList<DovNetworkNode*>& nodes)
{
  QStringList list;
  for (const DovNetworkNode* n : nodes)
    list << n->name();
  return list;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// What the engine writes for a port that carried features.
void writeCache(DovFeatPort* port, int features = 3)
{
  QByteArray bytes = "#VXS 1 {\"featureType\":\"x\",\"attributes\":[]}\n";
  for (int i = 0; i < features; ++i)
    bytes += "{\"vexfeature\":1}\n";
  writeBytes(port->featureStoreFile(), bytes);
}

void setCaching(bool on)
{
  ui::core::SettingsManager::instance()->setValue(QStringLiteral("Full Inspection Mode"), on,
                                                  ui::core::kSwitch);
}

// A caching run of the nodes (all when empty) in which the engine writes a
// cache for `written` ports.
void cachingRun(DovSuperDoc* doc, const QList<DovObject*>& nodes, const QList<DovFeatPort*>& written,
                int runState = DovFeatureCacheManager::Succeeded)
{
  setCaching(true);
  doc->objectsToRun = nodes;
  doc->featureCacheManager->updateCacheBeforeRun();
  doc->objectsToRun.clear();
  for (DovFeatPort* p : written)
    writeCache(p, 4);
  doc->featureCacheManager->updateCacheAfterRun(runState);
}

// A record the canvas would fill.
struct Record : DovObjPropsSetter
{
  QHash<int, QVariant> values;
  void clear() override { values.clear(); }
  void setObjectId(DovObjectID) override {}
  void setOwnerId(DovObjectID) override {}
  void setObjectType(int) override {}
  void setPosition(QPointF) override {}
  void setSize(QSizeF) override {}
  void setZValue(double) override {}
  void setTitle(QString) override {}
  void setName(QString) override {}
  void setText(QString) override {}
  void setToolTip(QString) override {}
  void setStatusText(QString) override {}
  void setVisible(bool) override {}
  void setImageName(QString) override {}
  void setProperty(int key, QVariant value) override { values.insert(key, value); }
  void setDisplayText(QString) override {}
  void setTaggedText(std::pair<QString, int>) override {}
  QVariant property(int key) const override { return values.value(key); }
};

QVariant prop(const DovObject* o, int key)
{
  Record r;
  o->writeProperties(&r);
  return r.values.value(key);
}

// Notes the thread of every report.
class ThreadNotifier : public RecordingNotifier
{
public:
  using RecordingNotifier::RecordingNotifier;
  void onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags) override
  {
    threads.insert(QThread::currentThread());
    RecordingNotifier::onObjectModified(object, flags);
  }
  QSet<QThread*> threads;
};

class ThreadDelegate : public RecordingDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new ThreadNotifier(doc); }
};

} // namespace

class TestModelRun : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    DovModelTestHooks::setCacheRoot(Folders::cacheFolder() + QStringLiteral("/model"));
    setCaching(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Counts handed over on another thread change the model only on its own
  // thread, once the event loop runs; counters a payload does not name keep
  // their totals; unknown kinds and objects are ignored.
  void countsFromAnotherThreadReachTheModelOnItsThread()
  {
    Fixture f;
    const QString path = Folders::tempFolder() + QStringLiteral("/counts.vxw");
    QVERIFY(f.doc->saveContent(path));
    auto* delegate = new ThreadDelegate;
    DovSuperDoc doc(delegate);
    delegate->setParent(&doc);
    WorkspaceLoader loader(&doc, path);
    QVERIFY2(loader.loadFile(true, true, 0), qPrintable(loader.errorText()));
    auto* notifier = static_cast<ThreadNotifier*>(doc.mainDocument()->appNotifier());
    notifier->threads.clear();
    DovModelTestHooks::setThreadChecks(true);

    auto* amNode = dynamic_cast<DovNetworkNode*>(doc.mainDocument()->objectWithID(f.am));
    auto* amOut = amNode->outputs().first();
    auto* toClipper = dynamic_cast<DovFeatLink*>(doc.mainDocument()->objectWithID(f.amC));
    auto* toTester = dynamic_cast<DovFeatLink*>(doc.mainDocument()->objectWithID(f.amT));

    QThread* worker = QThread::create([&] {
      doc.updateFeatureCount(
          {{0, {{amOut->id(), 10}}}, {1, {{f.amC, 7}, {f.amT, 3}, {987654321, 5}}}, {7, {{1, 1}}}});
      doc.updateFeatureCount({{1, {{f.amC, 8}}}}); // a later total of the same counter
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(amOut->countText(), QString()); // not before the owning thread runs
    QTRY_COMPARE(amOut->countText(), QStringLiteral("10"));
    QCOMPARE(toClipper->countText(), QStringLiteral("8"));
    QCOMPARE(toTester->countText(), QStringLiteral("3"));
    QCOMPARE(notifier->threads, QSet<QThread*>{QThread::currentThread()});
    QCOMPARE(DovModelTestHooks::errors(), QStringList());
    QVERIFY(notifier->events().contains(QStringLiteral("modified %1 0x1").arg(f.am))); // the node's banner

    // The next payload names only one counter: the others keep theirs.
    doc.updateFeatureCount({{1, {{f.amT, 4}}}});
    QCOMPARE(toTester->countText(), QStringLiteral("4"));
    QCOMPARE(toClipper->countText(), QStringLiteral("8"));
    QCOMPARE(prop(toTester, DovObjProps::PropCountText).toString(), QStringLiteral("4"));
    QCOMPARE(prop(toTester, DovObjProps::PropCountMode).toInt(), int(DovObjProps::CountNormal));
    QCOMPARE(prop(amOut, DovObjProps::PropCountText).toString(), QStringLiteral("10"));
    QCOMPARE(prop(amNode, DovObjProps::PropCountText).toString(), QStringLiteral("10"));
  }

  // A partial run clears the counts it will report and shows the others as
  // counts of an earlier run; a whole run clears every count.
  void clearLogCountsOfARun()
  {
    Fixture f;
    f.doc->updateFeatureCount(
        {{0, {{f.out(f.r1)->id(), 10}, {f.out(f.clipper)->id(), 6}, {f.out(f.clipper, 1)->id(), 4}}},
         {1, {{f.r1Am, 10}, {f.cW, 6}}}});
    QCOMPARE(prop(f.node(f.clipper), DovObjProps::PropCountText).toString(), QStringLiteral("10")); // 6 + 4

    f.doc->clearLogCounts({f.node(f.clipper)});
    QCOMPARE(f.out(f.clipper)->countText(), QString());
    QCOMPARE(f.link(f.cW)->countText(), QString());
    QCOMPARE(prop(f.node(f.clipper), DovObjProps::PropCountText).toString(), QString());
    QCOMPARE(f.link(f.r1Am)->countText(), QStringLiteral("10"));
    QCOMPARE(f.link(f.r1Am)->countMode(), int(DovObjProps::CountEarlierRun));
    QCOMPARE(f.out(f.r1)->countMode(), int(DovObjProps::CountEarlierRun));

    f.doc->updateFeatureCount({{1, {{f.r1Am, 12}}}});
    QCOMPARE(f.link(f.r1Am)->countMode(), int(DovObjProps::CountNormal));
    f.doc->clearLogCounts();
    QCOMPARE(f.link(f.r1Am)->countText(), QString());
    QCOMPARE(f.out(f.r1)->countText(), QString());
    QVERIFY(!prop(f.link(f.r1Am), DovObjProps::PropCountText).isValid());

    // A rejected-features port shows its count as such.
    DovModelBuilder b;
    const DovObjectID reader = b.transformer(QStringLiteral("FeatureReader"), QStringLiteral("FR"), {});
    auto doc = b.build();
    auto* node = dynamic_cast<DovNetworkNode*>(doc->mainDocument()->objectWithID(reader));
    QVERIFY(node);
    DovFeatPort* rejected = nullptr;
    for (DovFeatPort* p : node->outputs())
      if (p->isRejectedPort())
        rejected = p;
    QVERIFY(rejected);
    doc->updateFeatureCount({{0, {{rejected->id(), 2}}}});
    QCOMPARE(prop(rejected, DovObjProps::PropCountMode).toInt(), int(DovObjProps::CountRejectedPort));
    // Also once the workspace is read back.
    const QString path = Folders::tempFolder() + QStringLiteral("/rejected.vxw");
    QVERIFY(doc->saveContent(path));
    DovSuperDoc again(nullptr);
    QVERIFY(WorkspaceLoader(&again, path).loadFile(true, false, 0));
    auto* reread = dynamic_cast<DovFeatPort*>(again.mainDocument()->objectWithID(rejected->id()));
    QVERIFY(reread && reread->isRejectedPort());
  }

  // A caching run makes the caches it wrote up to date, and the ports it
  // carried no features through empty (up to date, nothing to show, an
  // older file removed); editing a node makes its caches and those
  // downstream stale, not those upstream; moving it changes nothing;
  // setting the value back makes them match again.
  void cacheStatesFollowEdits()
  {
    Fixture f;
    DovFeatPort* r1 = f.out(f.r1);
    DovFeatPort* am = f.out(f.am);
    DovFeatPort* inside = f.out(f.clipper);
    DovFeatPort* outside = f.out(f.clipper, 1);
    writeCache(outside); // from an earlier run
    cachingRun(f.doc.get(), {}, {r1, am, inside});
    QCOMPARE(r1->cacheState(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(inside->cacheState(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(outside->cacheState(), int(DovObjProps::CacheUpToDate)); // carried no features
    QCOMPARE(outside->cacheStateForView(), int(DovObjProps::CacheNone));
    QVERIFY(!QFile::exists(outside->featureStoreFile()));
    QCOMPARE(inside->cacheStateForView(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(prop(f.node(f.clipper), DovObjProps::PropCacheState).toInt(), int(DovObjProps::CacheUpToDate));

    auto states = [&] {
      return QList<int>{r1->cacheState(), am->cacheState(), inside->cacheState(), outside->cacheState(),
                        f.out(f.r2)->cacheState()};
    };
    f.node(f.am)->setPosition(QPointF(350, 40));
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(states(), (QList<int>{2, 2, 2, 2, 2}));

    f.transformer(f.am)->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("other"), true);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(states(), (QList<int>{2, 3, 3, 3, 2}));
    QCOMPARE(outside->cacheStateForView(), int(DovObjProps::CacheNone));
    QCOMPARE(prop(f.node(f.clipper), DovObjProps::PropCacheState).toInt(), int(DovObjProps::CacheStale));

    f.transformer(f.am)->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(SRC)/table"),
                                           true);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(states(), (QList<int>{2, 2, 2, 2, 2}));

    // What arrives upstream counts too: a global parameter the reader uses,
    // a connection switched off.
    f.main()->globalParameterMgr()->setParameterValue(QStringLiteral("SRC"), QStringLiteral("/data/2"), true);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(states(), (QList<int>{3, 3, 3, 3, 3}));
    f.main()->globalParameterMgr()->setParameterValue(QStringLiteral("SRC"), QStringLiteral("/data/in"),
                                                      true);
    f.link(f.amC)->setEnabled(false);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(states(), (QList<int>{2, 2, 3, 3, 2}));
  }

  // Caches made in an earlier session are up to date when the workspace
  // reopens unchanged; an index that is damaged tells nothing (stale).
  void cachesSurviveReopening_data()
  {
    QTest::addColumn<bool>("damageIndex");
    QTest::addColumn<int>("expected");
    QTest::newRow("index kept") << false << 2;
    QTest::newRow("index damaged") << true << 3;
  }
  void cachesSurviveReopening()
  {
    QFETCH(bool, damageIndex);
    QFETCH(int, expected);
    Fixture f;
    const QString path = Folders::tempFolder() + QStringLiteral("/cached.vxw");
    QVERIFY(f.doc->saveContent(path));
    cachingRun(f.doc.get(), {}, {f.out(f.r1), f.out(f.am)});
    QCOMPARE(f.out(f.am)->cacheState(), int(DovObjProps::CacheUpToDate));
    if (damageIndex)
      writeBytes(f.doc->featureCacheManager->cacheFolder() + QStringLiteral("/caches.json"), "{\"x\": [");

    DovSuperDoc again(nullptr);
    WorkspaceLoader loader(&again, path);
    QVERIFY2(loader.loadFile(true, false, 0), qPrintable(loader.errorText()));
    again.featureCacheManager->updateStateAll();
    auto* am = dynamic_cast<DovNetworkNode*>(again.mainDocument()->objectWithID(f.am));
    QCOMPARE(am->outputs().first()->cacheState(), expected);
    dynamic_cast<DovTransformerNode*>(am)->setParameterValue(QStringLiteral("ATTR_TABLE"),
                                                             QStringLiteral("y"), true);
    again.featureCacheManager->updateStateAll();
    QCOMPARE(am->outputs().first()->cacheState(), int(DovObjProps::CacheStale));
  }

  // A partial caching run updates only the ports of the nodes it runs; a
  // failed run leaves its ports stale (or none), never up to date.
  void partialAndFailedRuns()
  {
    Fixture f;
    DovFeatPort* r1 = f.out(f.r1);
    DovFeatPort* am = f.out(f.am);
    cachingRun(f.doc.get(), {}, {r1, am});
    f.transformer(f.am)->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("x"), true);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheStale));

    setCaching(true);
    f.doc->objectsToRun = {f.node(f.am)};
    f.doc->featureCacheManager->updateCacheBeforeRun();
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpdating));
    QCOMPARE(r1->cacheState(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(prop(f.node(f.am), DovObjProps::PropCacheState).toInt(), int(DovObjProps::CacheUpdating));
    f.doc->featureCacheManager->updateStateAll(); // an edit during the run
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpdating));
    f.doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Crashed);
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheStale));
    f.doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Succeeded); // a second end
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheStale));

    cachingRun(f.doc.get(), {f.node(f.am)}, {am});
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpToDate));
    QCOMPARE(r1->cacheState(), int(DovObjProps::CacheUpToDate));

    // A run without caching leaves the states alone.
    setCaching(false);
    f.doc->featureCacheManager->updateCacheBeforeRun();
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpToDate));
    f.doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Failed);
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpToDate));
  }

  // Only a feature store the engine wrote is a cache: a missing, empty or
  // foreign ".vxs" file is never up to date. (A run that writes no file
  // for a port carried no features through it: an empty cache.)
  void onlyRealFeatureStoresAreCaches_data()
  {
    QTest::addColumn<QByteArray>("content"); // "-" missing
    QTest::addColumn<int>("afterRun");
    QTest::addColumn<int>("afterReplacing");
    QTest::newRow("feature store") << QByteArray("#VXS 1 {}\n{\"vexfeature\":1}\n") << 2 << 2;
    QTest::newRow("missing") << QByteArray("-") << 2 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
    QTest::newRow("foreign") << QByteArray("PK\x03\x04 not a feature store\n") << 0 << 0;
    QTest::newRow("other version") << QByteArray("#VXS 2 {}\n") << 0 << 0;
  }
  void onlyRealFeatureStoresAreCaches()
  {
    QFETCH(QByteArray, content);
    QFETCH(int, afterRun);
    QFETCH(int, afterReplacing);
    Fixture f;
    DovFeatPort* am = f.out(f.am);
    setCaching(true);
    f.doc->featureCacheManager->updateCacheBeforeRun();
    if (content != "-")
      writeBytes(am->featureStoreFile(), content);
    f.doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Succeeded);
    QCOMPARE(am->cacheState(), afterRun);
    QCOMPARE(am->cacheStateForView(), content == "-" ? 0 : afterRun);

    // A good cache replaced behind the model's back is no longer one.
    cachingRun(f.doc.get(), {}, {am});
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheUpToDate));
    if (content == "-")
      QVERIFY(QFile::remove(am->featureStoreFile()));
    else
      writeBytes(am->featureStoreFile(), content);
    f.doc->featureCacheManager->updateStateAll();
    QCOMPARE(am->cacheState(), afterReplacing);
    QCOMPARE(DovFeatureCacheManager::isValidCacheFile(am->featureStoreFile()), afterReplacing == 2);
  }

  // The ports whose caches belong to objects, viewing marks and their
  // reset, removal of cache files.
  void cachePortsAndViewing()
  {
    Fixture f;
    DovFeatPort* am = f.out(f.am);
    DovFeatPort* inside = f.out(f.clipper);
    cachingRun(f.doc.get(), {}, {am, inside});
    const QList<DovObjectID> all = f.main()->associatedCachePortIds({}, 0);
    QCOMPARE(QSet<DovObjectID>(all.begin(), all.end()), (QSet<DovObjectID>{am->id(), inside->id()}));
    QCOMPARE(
        f.main()->associatedCachePortIds({f.amT, f.clipper}, 1),
        (QList<DovObjectID>{am->id(), inside->id(), f.out(f.clipper, 1)->id(), f.out(f.clipper, 2)->id()}));
    QCOMPARE(f.main()->associatedCachePortIds({f.amT, f.clipper}, 2),
             (QList<DovObjectID>{am->id(), inside->id()}));
    QCOMPARE(am->featureStoreFile(), f.doc->featureCacheManager->cacheFolder() + QLatin1Char('/') +
                                         am->uniqueIdentifier() + QStringLiteral(".vxs"));

    am->setViewing(true);
    QVERIFY(am->isViewing());
    QCOMPARE(prop(f.node(f.am), DovObjProps::PropCacheViewing).toBool(), true);
    f.doc->updateInspectionState(true);
    QVERIFY(am->isViewing());
    f.doc->updateInspectionState(false);
    QVERIFY(!am->isViewing());
    QVERIFY(DovModelTestHooks::calls().contains(QStringLiteral("updateInspectionState false")));

    f.doc->featureCacheManager->removeCacheFiles({am->uniqueIdentifier()});
    QVERIFY(!QFile::exists(am->featureStoreFile()));
    QCOMPARE(am->cacheState(), int(DovObjProps::CacheNone));
    QCOMPARE(inside->cacheState(), int(DovObjProps::CacheUpToDate));
    f.doc->featureCacheManager->resetCache();
    QVERIFY(!QFile::exists(inside->featureStoreFile()));
    QCOMPARE(inside->cacheState(), int(DovObjProps::CacheNone));
  }

  // The walks of the run actions over a partial selection: the topological
  // order downstream and upstream, the connections the flags allow, and a
  // visitor that stops where visit says so.
  void topologicalOrderOfAPartialSelection()
  {
    Fixture f;
    const QList<DovNetworkNode*> fromAm{f.node(f.am)};
    QCOMPARE(names(TopologicalSorter(0, DovNetworkNode::Downstream, 0, {}, fromAm).sortedList()),
             (QStringList{"AM", "T", "C", "out"}));
    f.link(f.amT)->setEnabled(false);
    QCOMPARE(
        names(TopologicalSorter(0, DovNetworkNode::Downstream, DovNetworkNode::EnabledConnections, {}, fromAm)
                  .sortedList()),
        (QStringList{"AM", "C", "out"}));
    // C waits for both its inputs: AM (after roads) and zones.
    const QList<DovNetworkNode*> sources = f.main()->sourceNetworkNodes();
    QCOMPARE(names(TopologicalSorter(0, DovNetworkNode::Downstream, 3, {}, sources).sortedList()),
             (QStringList{"roads", "zones", "AM", "C", "out"}));
    // Upstream from C: C first, then what feeds it.
    QCOMPARE(names(TopologicalSorter(0, DovNetworkNode::Upstream, 0, {}, {f.node(f.clipper)}).sortedList()),
             (QStringList{"C", "zones", "AM", "roads"}));
    // The predicate goes first among the ready nodes.
    QCOMPARE(names(TopologicalSorter(
                       0, DovNetworkNode::Downstream, 3,
                       [](const DovNetworkNode* n) { return n->name() == QLatin1String("zones"); }, sources)
                       .sortedList()),
             (QStringList{"zones", "roads", "AM", "C", "out"}));
    QCOMPARE(names(TopologicalSorterByName(
                       {f.node(f.writer), f.node(f.clipper), f.node(f.tester), f.node(f.am)}, 2)
                       .sortedList()),
             (QStringList{"AM", "C", "out", "T"}));
  }

  void visitorStopsWhereVisitSaysSo_data()
  {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("expected"); // "name<from" per visit
    // C's inputs in port order: "Clipper" (from zones), then "Candidate" (from AM).
    QTest::addColumn<QStringList>("twoStarts"); // from T and C
    // C's inputs in port order: "Clipper" (from zones), then "Candidate"
    // (from AM); "^" names the previous sibling.
    QTest::newRow("depth first, all") << 0 << "" << QStringList{"C<", "zones<C", "AM<C^zones", "roads<AM"}
                                      << QStringList{"T<", "C<^T", "AM<T", "roads<AM", "zones<C"};
    QTest::newRow("breadth first, all") << 1 << "" << QStringList{"C<", "zones<C", "AM<C^zones", "roads<AM"}
                                        << QStringList{"T<", "C<^T", "AM<T", "zones<C", "roads<AM"};
    QTest::newRow("stops past AM") << 0 << "AM" << QStringList{"C<", "zones<C", "AM<C^zones"}
                                   << QStringList{"T<", "C<^T", "AM<T", "zones<C"};
  }
  void visitorStopsWhereVisitSaysSo()
  {
    QFETCH(int, method);
    QFETCH(QString, stopAt);
    QFETCH(QStringList, expected);
    Fixture f;
    struct Visitor : DovNetworkVisitor
    {
      using DovNetworkVisitor::DovNetworkVisitor;
      QString stopAt;
      QStringList seen;
      bool visit(DovNetworkNode* node) override
      {
        seen << node->name() + QLatin1Char('<') + (upstreamNode() ? upstreamNode()->name() : QString()) +
                    (previousSibling() ? QLatin1Char('^') + previousSibling()->name() : QString());
        if (reachedFromOther() != (upstreamNode() != nullptr))
          seen << QStringLiteral("inconsistent");
        return node->name() != stopAt;
      }
    } visitor(method, DovNetworkNode::Upstream, DovNetworkNode::EnabledConnections);
    visitor.stopAt = stopAt;
    visitor.traverseNetwork(f.node(f.clipper));
    QCOMPARE(visitor.seen, expected);

    // Two start nodes: both visited first; a node both reach is visited
    // once.
    QFETCH(QStringList, twoStarts);
    visitor.seen.clear();
    visitor.traverseNetwork({f.node(f.tester), f.node(f.clipper)});
    QCOMPARE(visitor.seen, twoStarts);

    // A start node that also lies upstream of another start node is
    // visited once, as a start.
    visitor.seen.clear();
    visitor.stopAt.clear();
    visitor.traverseNetwork({f.node(f.clipper), f.node(f.am)});
    QCOMPARE(visitor.seen.filter(QRegularExpression(QStringLiteral("^AM<"))), QStringList{"AM<^C"});
  }

  // The translation file holds what the engine reads: the nodes of a
  // partial run, resolved values, each feature port's count id and cache
  // file (the same the engine would compute); a saved workspace holds none
  // of it; only its owner can read it.
  void translationFileHoldsWhatTheEngineReads()
  {
    Fixture f;
    f.doc->recordFeatureCounts = true;
    f.doc->objectsToRun = {f.node(f.am), f.link(f.amC), f.node(f.clipper), f.node(f.am)};
    setCaching(true);
    const QString path = Folders::tempFolder() + QStringLiteral("/dov-xlate-abc123");
    WorkspaceSaver saver(f.doc.get(), path, true, false, QStringLiteral("/tmp/inspect"));
    QVERIFY2(saver.saveAll(false, false), qPrintable(saver.errorText()));
    f.doc->objectsToRun.clear();
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    TranslationFile file;
    QString error;
    QVERIFY2(file.read(path, &error), qPrintable(error));
    QVERIFY(file.hasRun);
    QCOMPARE(file.run.value("OBJECTS").toString(), QStringLiteral("%1 %2").arg(f.am).arg(f.clipper));
    QCOMPARE(file.run.value("FEATURE_COUNTS").toString(), QStringLiteral("true"));
    QCOMPARE(file.run.value("CACHING").toString(), QStringLiteral("true"));
    QCOMPARE(file.run.value("BREAKPOINTS").toString(), QStringLiteral("false"));
    QCOMPARE(file.run.value("INSPECTOR_FOLDER").toString(), QStringLiteral("/tmp/inspect"));
    QCOMPARE(file.run.value("CACHE_FOLDER").toString(), f.doc->featureCacheManager->cacheFolder());
    QCOMPARE(file.documentGuid, kGuid);
    const TranslationFile::Dataset* roads = file.dataset(f.doc->mainDocument()->readers().value(0));
    QVERIFY(roads);
    QCOMPARE(roads->parameters.value(QStringLiteral("SourceDataset_") + roads->keyword),
             QStringLiteral("/data/in/roads.csv"));

    int checked = 0;
    for (const TranslationFile::Node& n : std::as_const(file.nodes)) {
      auto* node = f.node(n.id.toULongLong());
      QVERIFY2(node, qPrintable(n.id));
      if (n.name == QLatin1String("AM"))
        QCOMPARE(n.parameters.value(QStringLiteral("ATTR_TABLE")), QStringLiteral("/data/in/table"));
      for (const TranslationFile::Port& p : n.ports) {
        DovFeatPort* port = node->featPortFromID(p.key);
        QVERIFY2(port, qPrintable(p.key));
        QCOMPARE(p.portId, quint64(port->id()));
        QCOMPARE(p.cacheFile, port->uniqueIdentifier() + QStringLiteral(".vxs"));
        // The engine's own arithmetic agrees with what the model wrote.
        QCOMPARE(TranslationFile::cacheFileFor(n.uid, p.key), p.cacheFile);
        ++checked;
      }
    }
    QCOMPARE(checked, 2 + 2 + 1 + 4 + 4); // readers, AM, T, C, writer

    // A saved workspace carries none of it.
    const QString saved = Folders::tempFolder() + QStringLiteral("/saved.vxw");
    QVERIFY(f.doc->saveContent(saved));
    QFile in(saved);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    for (const char* extra : {"RESOLVED_VALUE", "PORT_ID", "CACHE_FILE", "<RUN"})
      QVERIFY2(!bytes.contains(extra), extra);
    // And the translation file loads like any workspace.
    DovSuperDoc again(nullptr);
    WorkspaceLoader loader(&again, path);
    QVERIFY2(loader.loadFile(true, false, 0), qPrintable(loader.errorText()));
    QCOMPARE(again.mainDocument()->networkNodes().size(), f.main()->networkNodes().size());
  }

  // The engine program runs a translation file the model wrote: a partial
  // caching run writes its caches where the model looks for them (though
  // the engine's own cache folder is elsewhere), and the model then counts
  // exactly those as up to date.
  void engineRunOfAModelTranslationFile()
  {
    Fixture f;
    setCaching(true);
    f.doc->recordFeatureCounts = true;
    const QList<DovObject*> nodes{f.node(f.r1), f.node(f.am), f.node(f.tester)};
    f.doc->objectsToRun = nodes;
    f.doc->featureCacheManager->updateCacheBeforeRun();
    const QString runFolder = Folders::tempFolder() + QStringLiteral("/run");
    QDir().mkpath(runFolder);
    const QString path = runFolder + QStringLiteral("/dov-xlate-e2e");
    QVERIFY(WorkspaceSaver(f.doc.get(), path, true, false, {}).saveAll(false, false));
    f.doc->objectsToRun.clear();
    // Four roads in the source folder; the Tester passes those above 2.
    const QString source = Folders::tempFolder() + QStringLiteral("/in");
    QDir().mkpath(source);
    {
      QFile roads(source + QStringLiteral("/roads.csv"));
      QVERIFY(roads.open(QIODevice::WriteOnly));
      roads.write("ROAD_ID,NAME\n1,Main\n2,Elm\n3,Mill\n4,Ring\n");
    }
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QByteArray text = file.readAll();
      file.close();
      text.replace("RESOLVED_VALUE=\"/data/in/table\"", "RESOLVED_VALUE=\"\"");
      text.replace("/data/in", source.toUtf8());
      QVERIFY(text.contains("PARM_NAME=\"TEST_CLAUSE\""));
      QString edited = QString::fromUtf8(text);
      edited.replace(QRegularExpression(QStringLiteral(
                         "PARM_NAME=\"TEST_CLAUSE\" PARM_VALUE=\"[^\"]*\"( RESOLVED_VALUE=\"[^\"]*\")?")),
                     QStringLiteral("PARM_NAME=\"TEST_CLAUSE\" PARM_VALUE=\"@Value(ROAD_ID) &gt; 2\""));
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(edited.toUtf8());
    }

    const QString record = Folders::tempFolder() + QStringLiteral("/record.jsonl");
    QProcess engine;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEX_TEMP"), runFolder);
    env.insert(QStringLiteral("VEX_CACHE_DIR"), Folders::tempFolder() + QStringLiteral("/engine-caches"));
    env.insert(QStringLiteral("VEX_STANDIN_ENGINE_RECORD"), record);
    env.remove(QStringLiteral("VEX_STANDIN_ENGINE_SCRIPT"));
    engine.setProcessEnvironment(env);
    engine.setWorkingDirectory(runFolder);
    engine.start(Folders::installFolder() + QStringLiteral("vex"), {path});
    QVERIFY2(engine.waitForFinished(30000), qPrintable(engine.errorString()));
    QVERIFY2(engine.exitCode() == 0, engine.readAllStandardOutput().constData());
    f.doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Succeeded);

    QFile in(record);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QJsonObject run = QJsonDocument::fromJson(in.readAll().trimmed().split('\n').last())
                                .object()
                                .value(QStringLiteral("run"))
                                .toObject();
    QCOMPARE(run.value(QStringLiteral("OBJECTS")).toString(),
             QStringLiteral("%1 %2 %3").arg(f.r1).arg(f.am).arg(f.tester));
    // Four roads through AM, split by the Tester.
    const QList<int> states{f.out(f.r1)->cacheState(),     f.out(f.am)->cacheState(),
                            f.out(f.tester)->cacheState(), f.out(f.tester, 1)->cacheState(),
                            f.out(f.r2)->cacheState(),     f.out(f.clipper)->cacheState()};
    QCOMPARE(states, (QList<int>{2, 2, 2, 2, 0, 0}));
    QCOMPARE(QDir(Folders::tempFolder() + QStringLiteral("/engine-caches")).entryList(QDir::Files),
             QStringList());
  }

  // A workspace with an embedded custom transformer, its published
  // parameter set on the instance in the model: the translation file the
  // model writes runs the inner Tester with the instance's value, not the
  // definition's default the file resolves it to, and counts on the
  // instance's connections.
  void customTransformerOfAModelTranslationFile()
  {
    const QString data = qEnvironmentVariable("VEX_SOURCE_DIR") + QStringLiteral("/tests/vexengine/data");
    auto* delegate = new RecordingDelegate;
    auto doc = std::make_unique<DovSuperDoc>(delegate);
    delegate->setParent(doc.get());
    WorkspaceLoader loader(doc.get(), data + QStringLiteral("/custom.vxw"));
    QVERIFY2(loader.loadFile(true, false, 0), qPrintable(loader.errorText()));
    DovTransformerNode* instance = nullptr;
    for (DovTransformerNode* t : doc->mainDocument()->transformerNodes())
      if (t->name() == QLatin1String("BigCities_1"))
        instance = t;
    QVERIFY(instance && instance->subDocument());
    instance->setParameterValue(QStringLiteral("MIN_POPULATION"), QStringLiteral("300000"), false);
    doc->recordFeatureCounts = true;
    const QString folder = Folders::tempFolder() + QStringLiteral("/custom");
    QDir().mkpath(folder);
    QVERIFY(QFile::copy(data + QStringLiteral("/cities.csv"), folder + QStringLiteral("/cities.csv")));
    const QString path = folder + QStringLiteral("/dov-xlate-custom");
    QVERIFY(WorkspaceSaver(doc.get(), path, true, false, {}).saveAll(false, false));

    TranslationFile file;
    QString error;
    QVERIFY2(file.read(path, &error), qPrintable(error));
    TranslationExecutor executor(file, folder + QStringLiteral("/caches"), folder);
    QVERIFY2(executor.run({}, &error), qPrintable(error));
    QHash<QByteArray, qint64> counts;
    for (const TranslationExecutor::Step& step : executor.steps())
      counts.insert(step.counts);
    QCOMPARE(counts.value("LINK 1 6"), 5);
    QCOMPARE(counts.value("LINK 1 7"), 1); // Lyon alone is over 300,000
    QCOMPARE(counts.value("LINK 1 8"), 4);
    QFile big(folder + QStringLiteral("/out/big.csv"));
    QVERIFY(big.open(QIODevice::ReadOnly));
    QCOMPARE(big.readAll(), QByteArray("city,population,country\nLyon,522000,FR\n"));
  }

  // A run of no runnable node keeps its ids, so that the engine runs
  // nothing rather than everything; a bookmark stands for its nodes; a
  // whole run names no objects.
  void runObjectsOfUnusualRuns()
  {
    DovModelBuilder b;
    const DovObjectID first = b.transformer(QStringLiteral("Logger"), QStringLiteral("L1"), QPointF(0, 0));
    const DovObjectID second = b.transformer(QStringLiteral("Logger"), QStringLiteral("L2"), QPointF(300, 0));
    const DovObjectID link = b.link(first, QStringLiteral("out:Logged"), second, QStringLiteral("in:Input"));
    const DovObjectID bookmark = b.bookmark({first, second}, true);
    auto doc = b.build();
    DovDoc* main = doc->mainDocument();
    auto objects = [&](const QList<DovObjectID>& ids) {
      doc->objectsToRun.clear();
      for (DovObjectID id : ids)
        doc->objectsToRun << main->objectWithID(id);
      const QString path = Folders::tempFolder() + QStringLiteral("/dov-xlate-run");
      WorkspaceSaver(doc.get(), path, true, false, {}).saveAll(false, false);
      TranslationFile file;
      QString error;
      return file.read(path, &error) ? file.run.value("OBJECTS").toString(QStringLiteral("(absent)")) : error;
    };
    QCOMPARE(objects({}), QStringLiteral("(absent)"));
    QCOMPARE(objects({link}), QString::number(link));
    QCOMPARE(objects({bookmark}), QStringLiteral("%1 %2").arg(first).arg(second));
    QCOMPARE(objects({second, bookmark, link}), QStringLiteral("%1 %2").arg(second).arg(first));
  }

  // Deployment parameters the run hands to the engine.
  void deploymentParametersForRun()
  {
    DovModelBuilder b;
    b.deploymentParameter(QStringLiteral("DB"), QStringLiteral("pg://local"), true)
        .deploymentParameter(QStringLiteral("KEY"), QString(), false)
        .deploymentParameter(QStringLiteral("UNUSED"), QString(), false);
    b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {}, {{"LOG_PREFIX", "$(DB) $(KEY)"}});
    auto doc = b.build();
    QHash<QString, QString> values;
    QString server = QStringLiteral("stale");
    WorkspaceSaver saver(doc.get(), Folders::tempFolder() + QStringLiteral("/x"), true, false, {});
    QVERIFY(!saver.fetchDeploymentParametersForRun(values, server));
    QCOMPARE(server, QString());
    QVERIFY(saver.errorText().contains(QStringLiteral("KEY")));
    QVERIFY(!saver.errorText().contains(QStringLiteral("UNUSED")));

    doc->mainDocument()->globalParameterMgr()->setDeploymentParameterOverride(QStringLiteral("KEY"),
                                                                              QStringLiteral("k1"));
    QVERIFY(saver.fetchDeploymentParametersForRun(values, server));
    QCOMPARE(values, (QHash<QString, QString>{{"DB", "pg://local"}, {"KEY", "k1"}}));
  }

  // Run questions of the super document.
  void runQuestions()
  {
    Fixture f;
    QVERIFY(f.doc->isVexMfDirMoved(QStringLiteral("/tmp/x/dov-xlate-1"))); // never saved
    const QString folder = Folders::tempFolder() + QStringLiteral("/ws");
    QDir().mkpath(folder);
    QVERIFY(f.doc->saveContent(folder + QStringLiteral("/a.vxw")));
    QVERIFY(!f.doc->isVexMfDirMoved(folder + QStringLiteral("/dov-xlate-1")));
    QVERIFY(!f.doc->isVexMfDirMoved(folder + QStringLiteral("/./dov-xlate-1")));
    QVERIFY(f.doc->isVexMfDirMoved(Folders::tempFolder() + QStringLiteral("/dov-xlate-1")));

    DovModelBuilder b;
    b.subDocument(QStringLiteral("Custom")).input(QStringLiteral("In")).output(QStringLiteral("Out"));
    b.instance(QStringLiteral("Custom"), QStringLiteral("Parallel"));
    b.instance(QStringLiteral("Custom"), QStringLiteral("Serial"));
    auto doc = b.build();
    for (DovTransformerNode* t : doc->mainDocument()->transformerNodes())
      t->setParameterValue(QStringLiteral("VEX_PROCESS_COUNT"),
                           t->name() == QLatin1String("Parallel") ? QStringLiteral("4")
                                                                  : QStringLiteral("NO_PARALLELISM"),
                           false);
    QCOMPARE(doc->transformersWithDisabledParallelProcessing(), QStringList());
    setCaching(true);
    QCOMPARE(doc->transformersWithDisabledParallelProcessing(), QStringList{"Parallel"});
  }
};

QTEST_GUILESS_MAIN(TestModelRun)
#include "tst_vexuiwkspmodel_run.moc"
