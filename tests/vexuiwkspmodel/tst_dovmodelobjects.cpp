// Tests of the workspace model's objects: ids, change reports, the file form
// of every object, clips, snapshots and the sample workspaces.

#include "exampleworkspaces.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovidkey.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsnapshot.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "recordingnotifier.h"

#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexuicore/index.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <map>

namespace {
// An empty array stands both for an empty file and for one that cannot be opened, so a caller that
// needs to tell success from failure checks isEmpty() or compares with bytes known not to be
// empty.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and took every byte. An existing file of that name is truncated
// first, and the QFile closes as the function returns, so a loader can open the path straight
// afterwards.
bool writeAll(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString tempPath(const QString& name)
{
  return platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
}

// Gives null when the document's notifier is of another class, which is why the first test to use
// it checks the pointer before reading events.
RecordingNotifier* notifierOf(DovDoc* doc) { return qobject_cast<RecordingNotifier*>(doc->appNotifier()); }

// Saves through a real file in the test's temporary folder and reads it back. The file stays there
// under the given name, so a test can pass the same name to tempPath() and load what was just
// saved. An empty result means the save failed.
QByteArray saveBytes(DovSuperDoc* doc, const QString& name)
{
  WorkspaceSaver saver(doc, tempPath(name), false, false, QString());
  if (!saver.saveAll(true, true))
    return QByteArray();
  return readAll(tempPath(name));
}

// Loads a file into a fresh super document (its delegate is a child of it).
std::unique_ptr<DovSuperDoc> load(const QString& path, QString* error = nullptr)
{
  // The delegate has to exist before the document, whose constructor takes it, and can get its
  // parent only afterwards. From then on the document owns it, and the caller of load() has one
  // pointer to look after.
  auto* delegate = new RecordingDelegate;
  auto doc = std::make_unique<DovSuperDoc>(delegate);
  delegate->setParent(doc.get());
  WorkspaceLoader loader(doc.get(), path);
  const bool ok = loader.loadFile(true, true, 0);
  if (error)
    *error = loader.errorText();
  // On failure the document is destroyed here together with its delegate, so the error text has to
  // be copied out of the loader before this line.
  return ok ? std::move(doc) : nullptr;
}

// Writes the clip into memory instead of a file. The bytes are copied for the return value before
// saver, writer and buffer are destroyed, so saveClip() must have written everything out by the
// time it returns. An empty array means that it failed.
QByteArray clipOf(DovSuperDoc* doc, DovDoc* source, const QSet<DovObject*>& objects)
{
  QByteArray clip;
  QBuffer buffer(&clip);
  XMLComponentWriter writer(&buffer, doc->documentType());
  DovSuperDocSaver saver(doc, &writer, false);
  return saver.saveClip(objects, source) ? clip : QByteArray();
}

} // namespace

// Each slot builds its own workspace, so the tests share no documents. What they do share is the
// process-wide state behind DovModelTestHooks: a test that provokes errors on purpose clears them
// again with clearErrors(), and others check that the list is empty. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row.
class TestDovModelObjects : public QObject
{
  Q_OBJECT

private slots:
  // Runs before every test function and again before each data row, so the catalogue folders are
  // set anew each time and do not depend on what ran earlier.
  void init()
  {
    VEX_SEAMS_INIT();
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void idsFollowTheAllocatorAndWantedIds();
  void childIdsComeBackUnderTheirOldIds();
  void renamedFeatureTypeIsFoundAndSavedByItsNewName();
  void idKeysFindEveryIdOfAnyPattern_data();
  void idKeysFindEveryIdOfAnyPattern();
  void portKeysResolveOnSmallAndLargeNodes_data();
  void portKeysResolveOnSmallAndLargeNodes();
  void notifierReceivesExactlyTheReports();
  void deletingANodeTakesItsConnections();
  void changeJournalNamesWhatChanged();
  void searchFindsWhatItsPatternMatches_data();
  void searchFindsWhatItsPatternMatches();
  void annotationSearchReadsTheTextWithoutMarkup_data();
  void annotationSearchReadsTheTextWithoutMarkup();
  void smallFixtureLoads();
  void saveLoadSaveIsByteIdentical_data();
  void saveLoadSaveIsByteIdentical();
  void badInputFailsOrIsRefusedSafely_data();
  void badInputFailsOrIsRefusedSafely();
  void clipRestoreKeepsRecordedIds();
  void clipTreeLoadsAsItsText();
  void clipOfPartHoldsWhatAWholeDocumentWalkFinds_data();
  void clipOfPartHoldsWhatAWholeDocumentWalkFinds();
  void clipPasteUsesAndFillsTheTables();
  void clipCarriesDatasetsParametersAndDefinitions();
  void malformedClipChangesNothing();
  void snapshotRestoresInPlace();
  void headerWriteParseIdentity();
  void unreferencedParametersAndRenames();
  void checkedInExamplesAreCurrent();
  void bookmarkRectanglesReachDownward();
};

void TestDovModelObjects::idsFollowTheAllocatorAndWantedIds()
{
  // A new builder starts with an unused id counter, which is why the first transformer can be
  // expected to get id 1.
  DovModelBuilder b;
  DovDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* a = main->addTransformer(QStringLiteral("Logger"), 0, true, true);
  QVERIFY(a);
  QCOMPARE(a->id(), DovObjectID(1));
  // The last argument is a wanted id. Taking 40 leaves 2 to 39 unused, and the counter goes to 41
  // instead of filling the gap.
  DovTransformerNode* c = main->addTransformer(QStringLiteral("Logger"), 0, true, true, 40);
  QVERIFY(c);
  QCOMPARE(c->id(), DovObjectID(40));
  QCOMPARE(b.superDoc()->nextID(), DovObjectID(41)); // the counter moves past a wanted id
  // The number in a default name counts names, not ids: the second Logger is Logger_2 although its
  // id is 40.
  QCOMPARE(c->name(), QStringLiteral("Logger_2"));

  // A used id is refused, recorded, and changes nothing.
  const int before = main->objectCount();
  // Id 40 belongs to a transformer and a bookmark asks for it: kinds of objects do not have id
  // ranges of their own.
  QVERIFY(!main->addBookmark(40));
  QCOMPARE(main->objectCount(), before);
  QCOMPARE(DovModelTestHooks::errors().size(), 1);
  QVERIFY(DovModelTestHooks::errors().first().contains(QLatin1String("40")));
  DovModelTestHooks::clearErrors();
  // Ids are unique across the documents of a super document.
  DovSubDoc* sub = b.superDoc()->createSubDocument(QStringLiteral("Def"));
  // Id 1 is held by the transformer in the main document, so the sub-document has to refuse it
  // too. The recorded error is cleared so that it does not count in later checks.
  QVERIFY(!sub->addBookmark(1));
  DovModelTestHooks::clearErrors();
  // An unknown type is refused.
  QVERIFY(!main->addTransformer(QStringLiteral("NoSuchTransformer"), 0, true, true));
  DovModelTestHooks::clearErrors();

  // Ports: the owner's id with bit 31 of the child serial set.
  DovFeatPort* in = a->inputs().first();
  // A feature type and its port share one child serial and differ only in the port bit, so either
  // id can be worked out from the other without a look-up.
  QCOMPARE(in->id(), a->inputFeatureTypes().first()->id() | DovObject::PORT_BIT);
  QCOMPARE(DovObject::TopLevelIDPart(in->id()), a->id());
  QCOMPARE(main->objectWithID(in->id()), in);
  // The low 32 bits hold the top-level id and the high 32 bits the child serial:
  // 0x0000000200000003 is child 2 of object 3.
  QCOMPARE(DovObject::TopLevelIDPart(0x0000000200000003ull), DovObjectID(3));

  // The allocator never reaches the navigator's reserved range: at the
  // ceiling it goes on with the free serials from the bottom.
  b.superDoc()->setNextID(49999999);
  // The counter was set to 49999999, the last serial given out before the ceiling, so this
  // bookmark still gets it and the one after it has to wrap round.
  DovBookmarkNode* top = main->addBookmark();
  QVERIFY(top);
  QCOMPARE(top->id(), DovObjectID(49999999));
  DovBookmarkNode* next = main->addBookmark();
  QVERIFY(next);
  // Which free serial comes next is left open. It must lie below the ceiling and must not be 1 or
  // 40, which are still in use by the two transformers.
  QVERIFY(next->id() < top->id() && next->id() != a->id() && next->id() != c->id());
  QCOMPARE(main->objectWithID(next->id()), next);
}

void TestDovModelObjects::childIdsComeBackUnderTheirOldIds()
{
  DovModelBuilder b;
  const DovObjectID r =
      b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {{"A", "vex_int32"}, {"B", "vex_int32"}});
  // The builder hands back ids, so the object is looked up by id and cast. The cast gives null for
  // a node of another kind, hence the check after it.
  auto* node = dynamic_cast<DovRecordNode*>(b.superDoc()->mainDocument()->nodeWithID(r));
  QVERIFY(node);
  DovFeatureType* ft = node->featureType();
  // The feature type is the first child of its node and so has serial 1; the attributes follow
  // with higher serials.
  QCOMPARE(ft->id(), DovObject::makeChildID(r, 1));
  DovAttribute* attrB = ft->attribute(QStringLiteral("B"));
  // Both ids are copied out before the removal, since attrB and its port must not be touched after
  // removeAttribute().
  const DovObjectID idB = attrB->id();
  const DovObjectID portB = attrB->port()->id();
  QCOMPARE(portB, idB | DovObject::PORT_BIT);
  ft->removeAttribute(attrB);
  QVERIFY(!b.superDoc()->mainDocument()->objectWithID(idB));
  QVERIFY(!b.superDoc()->mainDocument()->objectWithID(portB));
  // Index 1 puts the attribute back behind A, and the last argument asks for its old id. This is
  // what an undo needs: whatever refers to the attribute by id finds it again.
  DovAttribute* again =
      ft->addAttribute({QStringLiteral("B"), QStringLiteral("vex_int32"), {}, {}}, false, 1, idB);
  QVERIFY(again);
  // The port is asked for only once the attribute is exposed. No port id is passed in: it follows
  // from the attribute's id, so restoring the one restores the other.
  again->setExposed(true);
  QCOMPARE(again->id(), idB);
  QCOMPARE(again->port()->id(), portB);
  QCOMPARE(ft->attributeNames(), (QStringList{"A", "B"}));
  // A new attribute takes the next serial, never an old one.
  DovAttribute* c = ft->addAttribute({QStringLiteral("C"), {}, {}, {}}, false, -1, 0);
  // Child serials only go up. If a freed serial were handed out again, an old reference to a
  // removed child could end up at a different one.
  QVERIFY(DovObject::childSerialPart(c->id()) > DovObject::childSerialPart(idB));
  // A wanted child id in use is refused.
  QVERIFY(!ft->addAttribute({QStringLiteral("D"), {}, {}, {}}, false, -1, idB));
  // Exactly one error, for the refused D: adding B again under its old id and adding C with no
  // wanted id recorded none.
  QCOMPARE(DovModelTestHooks::errors().size(), 1);
  DovModelTestHooks::clearErrors();
}

// A feature type keeps its name in the object's own field: the lookup by
// name, the save and the read all see a rename.
void TestDovModelObjects::renamedFeatureTypeIsFoundAndSavedByItsNewName()
{
  DovModelBuilder b;
  DovTransformerNode* node =
      b.superDoc()->mainDocument()->addTransformer(QStringLiteral("Logger"), 0, true, true);
  QVERIFY(node && !node->allFeatureTypes().isEmpty());
  DovFeatureType* ft = node->allFeatureTypes().first();
  const QString old = ft->name();
  QVERIFY(!old.isEmpty());
  // A feature type is looked up by name and direction together, so the direction is passed along
  // in every look-up here. The check before the rename shows that the old name did work until
  // then.
  QCOMPARE(node->featureType(old, ft->direction()), ft);
  ft->setName(QStringLiteral("Renamed"));
  QCOMPARE(ft->name(), QStringLiteral("Renamed"));
  QCOMPARE(node->featureType(QStringLiteral("Renamed"), ft->direction()), ft);
  QVERIFY(!node->featureType(old, ft->direction()));

  // The rename has to survive the file form as well, so the document is saved, loaded into a fresh
  // one and asked again.
  QVERIFY(!saveBytes(b.superDoc(), QStringLiteral("renamed.vxw")).isEmpty());
  QString error;
  auto loaded = load(tempPath(QStringLiteral("renamed.vxw")), &error);
  QVERIFY2(loaded, qPrintable(error));
  // A loaded node keeps the id it was saved with, so the node of the first document can name its
  // counterpart here.
  auto* again = dynamic_cast<DovTransformerNode*>(loaded->mainDocument()->nodeWithID(node->id()));
  QVERIFY(again);
  DovFeatureType* read = again->featureType(QStringLiteral("Renamed"), ft->direction());
  QVERIFY(read);
  QCOMPARE(read->name(), QStringLiteral("Renamed"));
  // Without this check, a file that carried both names, or a reader that fell back to the default
  // name, would go unnoticed.
  QVERIFY(!again->featureType(old, ft->direction()));
}

void TestDovModelObjects::idKeysFindEveryIdOfAnyPattern_data()
{
  QTest::addColumn<QList<DovObjectID>>("ids");
  // makeChildID() takes the child serial on its own, so the port bit is moved down from the top of
  // the 64-bit id to bit 31 of the serial.
  const DovObjectID port = DovObject::PORT_BIT >> 32;
  // Counts from 1, so no pattern contains the id made from 0. Each pattern gives a different id
  // for every i, which the removals in the test depend on: a repeated id could not be removed
  // twice.
  auto make = [](int count, auto&& id) {
    QList<DovObjectID> ids;
    for (int i = 1; i <= count; ++i)
      ids << id(DovObjectID(i));
    return ids;
  };
  // Five ids for each of 5000 nodes, 25000 in all: the node itself (serial 0), children 1 and 2,
  // and the ports of both.
  QList<DovObjectID> nodes;
  for (DovObjectID top = 1; top <= 5000; ++top)
    for (DovObjectID serial : {DovObjectID(0), DovObjectID(1), DovObjectID(2), port | 1, port | 2})
      nodes << DovObject::makeChildID(top, serial);
  QTest::newRow("nodes with children and ports") << nodes;
  // The low 32 bits are 7 in every id and only the serial differs. A hash that passed the low bits
  // through would send all 20000 to the same bucket.
  QTest::newRow("children of one node")
      << make(20000, [](DovObjectID i) { return DovObject::makeChildID(7, i); });
  // As the row before, with the port bit set in every serial, so the highest bit of the id is
  // constant and carries no information.
  QTest::newRow("ports of one node") << make(
      20000, [port](DovObjectID i) { return DovObject::makeChildID(7, port | i); });
  // The two halves together are i shifted left by 20: i = 1 gives 0x100000, and i = 4096 leaves
  // the low half empty and sets the high half to 1. The low 20 bits are zero in every id.
  QTest::newRow("top-level ids far apart")
      << make(20000, [](DovObjectID i) { return ((i << 20) & 0xFFFFFFFFull) | ((i >> 12) << 32); });
  QTest::newRow("serials alone") << make(20000, [](DovObjectID i) { return i << 32; });
  // The low four bits are zero in every id, so a hash that kept them would use one bucket in
  // sixteen.
  QTest::newRow("every sixteenth top-level id") << make(20000, [](DovObjectID i) { return i * 16; });
}

// Every id is found, with its own value, after removals and re-insertions
// under the same ids, and no pattern of ids crowds the buckets of a table
// the size Qt gives it: no span of 128 buckets is given more ids than it
// holds (the rest would spill over and every look-up near it walk).
void TestDovModelObjects::idKeysFindEveryIdOfAnyPattern()
{
  // The std::map is the reference: it orders by the id itself and needs no hash, so the two tables
  // can differ only through DovIdKey or its hash.
  QFETCH(QList<DovObjectID>, ids);
  QHash<DovIdKey, qsizetype> table;
  std::map<DovObjectID, qsizetype> expected;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    table.insert(ids[i], i);
    expected[ids[i]] = i;
  }
  // Every third id goes, and every sixth comes back with its index negated so that an old value
  // can be told from the new one. Index 6 ends with value -6, index 3 stays absent, and index 4
  // keeps value 4.
  for (qsizetype i = 0; i < ids.size(); i += 3) {
    QVERIFY(table.remove(ids[i]));
    expected.erase(ids[i]);
  }
  for (qsizetype i = 0; i < ids.size(); i += 6) {
    table.insert(ids[i], -i);
    expected[ids[i]] = -i;
  }
  QCOMPARE(size_t(table.size()), expected.size());
  // Goes over all ids, including the removed ones, so a removed id that is still found fails as
  // surely as a lost one.
  for (DovObjectID id : std::as_const(ids)) {
    const auto it = expected.find(id);
    QCOMPARE(table.contains(id), it != expected.end());
    if (it != expected.end())
      QCOMPARE(table.value(id), it->second);
  }
  // The other direction: a key read back from the table must be one of the expected ids, so the
  // key has to give back the whole id and not a shortened form.
  for (auto it = table.cbegin(); it != table.cend(); ++it)
    QCOMPARE(expected.count(it.key()), size_t(1));

  // The bucket count is the first power of two, from 128 up, that is at least twice the number of
  // ids. For 20000 ids that is 65536, or 512 spans with about 39 ids each if they spread evenly.
  size_t buckets = 128;
  while (buckets < size_t(2 * ids.size()))
    buckets *= 2;
  std::map<size_t, int> perSpan;
  int fullest = 0;
  // The low bits of the hash choose the bucket, and dropping seven of them gives the span of 128
  // it lies in. The seed is fixed at 0, so the count is the same in every run.
  for (DovObjectID id : std::as_const(ids))
    fullest = std::max(fullest, ++perSpan[(qHash(DovIdKey(id), 0) & (buckets - 1)) >> 7]);
  QVERIFY2(fullest <= 128, qPrintable(QStringLiteral("%1 ids in one span of 128 buckets").arg(fullest)));
}

void TestDovModelObjects::portKeysResolveOnSmallAndLargeNodes_data()
{
  // Nodes up to the threshold are searched in place, larger ones through
  // the index; both answer alike, also when a node grows across it.
  constexpr int threshold = int(DovNetworkNode::kFeatureTypeIndexThreshold);
  // The number of feature types the node has in the end, including those it starts with, and not
  // the number the test adds.
  QTest::addColumn<int>("total");
  QTest::newRow("few") << 8;
  QTest::newRow("at the threshold") << threshold;
  QTest::newRow("just over") << threshold + 1;
  QTest::newRow("many") << 60;
}

void TestDovModelObjects::portKeysResolveOnSmallAndLargeNodes()
{
  QFETCH(int, total);
  DovModelBuilder b;
  // The feature types a Tester has from the start count towards the total, so the test works out
  // how many to add instead of assuming a number.
  const DovObjectID id = b.transformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF());
  auto* node = dynamic_cast<DovNetworkNode*>(b.superDoc()->mainDocument()->nodeWithID(id));
  QVERIFY(node);
  // A name twice in one direction (the first in port order answers) and
  // once in the other.
  DovFeatureType* first =
      node->addFeatureTypeComponent(QStringLiteral("Same"), DovObjProps::OutputPort, 0, false);
  DovFeatureType* second =
      node->addFeatureTypeComponent(QStringLiteral("Same"), DovObjProps::OutputPort, 0, false);
  // The same name in the other direction, so that a look-up which ignored the "in:" or "out:"
  // prefix would give the wrong port.
  DovFeatureType* input =
      node->addFeatureTypeComponent(QStringLiteral("Same"), DovObjProps::InputPort, 0, false);
  // Fills the node up to the wanted total. At least one has to be added, because the first and the
  // last of them are used below.
  const int outputs = total - int(node->allFeatureTypes().size());
  QVERIFY(outputs >= 1);
  QList<DovFeatureType*> made;
  for (int i = 0; i < outputs; ++i)
    made << node->addFeatureTypeComponent(QStringLiteral("O%1").arg(i), DovObjProps::OutputPort, 0, false);
  QCOMPARE(node->allFeatureTypes().size(), total);
  // With two outputs called Same the earlier one answers. An index that let a later entry replace
  // an earlier one would return the second and fail on the large nodes only.
  QCOMPARE(node->featPortFromID(QStringLiteral("out:Same")), first->port());
  QCOMPARE(node->featPortFromID(QStringLiteral("in:Same")), input->port());
  QCOMPARE(node->featPortFromID(QStringLiteral("out:O%1").arg(outputs - 1)), made.last()->port());
  // Case counts unless the second argument is false. The look-up that ignores case must still
  // choose the first of the two.
  QVERIFY(!node->featPortFromID(QStringLiteral("out:same")));
  QCOMPARE(node->featPortFromID(QStringLiteral("out:same"), false), first->port());
  // O0 exists, but as an output, so asking for it as an input finds nothing.
  QVERIFY(!node->featPortFromID(QStringLiteral("in:O0")));
  // After a removal and a rename the next lookups see the change.
  node->removeFeatureTypeComponent(first);
  // The second Same now answers, so the removal must uncover the later entry and not lose the
  // name. In the "just over" row this also brings the node from one above the threshold down to
  // it.
  QCOMPARE(node->featPortFromID(QStringLiteral("out:Same")), second->port());
  // The look-ups above may already have filled an index, so a rename has to drop the old name from
  // it as well as make the new one known.
  made.first()->setName(QStringLiteral("Renamed"));
  QVERIFY(!node->featPortFromID(QStringLiteral("out:O0")));
  QCOMPARE(node->featPortFromID(QStringLiteral("out:Renamed")), made.first()->port());
  // Adding one more brings the count back to the total, so in the "just over" row the node crosses
  // the threshold again, this time with look-ups made before.
  DovFeatureType* added =
      node->addFeatureTypeComponent(QStringLiteral("Late"), DovObjProps::OutputPort, 0, false);
  QCOMPARE(node->featPortFromID(QStringLiteral("out:Late")), added->port());
}

void TestDovModelObjects::notifierReceivesExactlyTheReports()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  RecordingNotifier* n = notifierOf(main);
  QVERIFY(n);
  // Events are taken, and with that removed, before each step, so that every comparison covers
  // just the calls since the last one.
  n->takeEvents();

  // Add: one report for a complete node (its ports are present during it).
  DovTransformerNode* a = main->addTransformer(QStringLiteral("AttributeManager"), 0, true, true);
  DovTransformerNode* c = main->addTransformer(QStringLiteral("Logger"), 0, true, true);
  // The expected list has one entry per node, in the order the nodes were added. A separate report
  // for a port or feature type would make it longer and fail.
  QCOMPARE(n->takeEvents(),
           (QStringList{QStringLiteral("added %1").arg(a->id()), QStringLiteral("added %1").arg(c->id())}));
  QCOMPARE(a->inputs().size(), 1);

  DovFeatLink* l = main->addFeatureLink(a->outputs().first(), c->inputs().first(), 0, true, -1, true);
  QVERIFY(l);
  QCOMPARE(n->takeEvents(), (QStringList{QStringLiteral("added %1").arg(l->id())}));

  // Modify: the flags of the change.
  a->setPosition(QPointF(10, 20));
  a->setName(QStringLiteral("Renamed"));
  l->setPoints({QPointF(1, 2)});
  l->movePoint(0, QPointF(3, 4));
  // Each kind of change has its own flag: 0x2 for the position, 0x1 for the name, 0x80 for
  // replacing the list of points and 0x40 for moving one point. The four calls give four reports
  // in call order; they are not merged.
  QCOMPARE(n->takeEvents(), (QStringList{QStringLiteral("modified %1 0x2").arg(a->id()),
                                         QStringLiteral("modified %1 0x1").arg(a->id()),
                                         QStringLiteral("modified %1 0x80").arg(l->id()),
                                         QStringLiteral("modified %1 0x40").arg(l->id())}));
  a->setPosition(QPointF(10, 20)); // no change, no report
  QVERIFY(n->takeEvents().isEmpty());

  // A child added to an existing object is reported once; removed with reportToParent.
  Breakpoint* bp = l->addBreakpoint();
  // The breakpoint is gone after removeBreakpoint(), so its id is kept for the second comparison.
  const DovObjectID bpId = bp->id();
  // Adding a child gives two reports, first the child itself and then its owner as modified, so a
  // view that only follows top-level objects still hears of it.
  QCOMPARE(n->takeEvents(), (QStringList{QStringLiteral("added %1").arg(bpId),
                                         QStringLiteral("modified %1 0x1").arg(l->id())}));
  l->removeBreakpoint();
  QCOMPARE(n->takeEvents(), (QStringList{QStringLiteral("removed %1 true").arg(bpId),
                                         QStringLiteral("modified %1 0x1").arg(l->id())}));

  // Remove: a top-level object with false, before it is destroyed.
  const DovObjectID lid = l->id();
  delete l;
  QCOMPARE(n->takeEvents(), (QStringList{QStringLiteral("removed %1 false").arg(lid)}));
  QVERIFY(!main->objectWithID(lid));
  // Deleting a link has to take it off the ports at its ends too; otherwise the port would keep a
  // pointer to a destroyed object.
  QVERIFY(a->outputs().first()->connections().isEmpty());

  // Clear: onGraphCleared once; reload: cleared then one add per top-level object.
  main->clearObjects(true);
  // Clearing gives this single event and no "removed" for the two nodes, so a listener has to drop
  // everything it holds when it sees it.
  QCOMPARE(n->takeEvents(), QStringList{QStringLiteral("cleared")});
  QCOMPARE(main->objectCount(), 0);
}

// A reader of the journal learns every top-level object changed since its
// stamp, each once, also changes made without a report and deletions; after
// a clear or a burst larger than the document it is told to read it all.
void TestDovModelObjects::changeJournalNamesWhatChanged()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* a = main->addTransformer(QStringLiteral("AttributeManager"), 0, true, true);
  DovTransformerNode* c = main->addTransformer(QStringLiteral("Logger"), 0, true, true);
  DovTransformerNode* untouched = main->addTransformer(QStringLiteral("Logger"), 0, true, true);
  // A stamp marks a point in the journal. Taken after the three nodes are made, it leaves their
  // creation out of what changedSince() names.
  const quint64 start = main->changeStamp();
  QSet<DovObjectID> ids;
  // The result says whether the set can be relied on. True with an empty set means that nothing
  // changed; false means that the reader has to go through the whole document.
  QVERIFY(main->changedSince(start, ids));
  QVERIFY(ids.isEmpty());

  DovFeatLink* l = main->addFeatureLink(a->outputs().first(), c->inputs().first(), 0, true, -1, true);
  QVERIFY(l);
  // Two changes to one node, which the set below must show as a single entry.
  a->setName(QStringLiteral("Renamed"));
  a->setPosition(QPointF(5, 5));
  // Set without a report (loaders, restores): still noted.
  c->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("quiet"), false);
  l->setEnabled(false);
  QVERIFY(main->changedSince(start, ids));
  QCOMPARE(ids, (QSet<DovObjectID>{a->id(), c->id(), l->id()}));
  // The node nobody touched shows that the answer is not simply the list of everything.
  QVERIFY(!ids.contains(untouched->id()));

  // Only what came after a later stamp; a deleted object is named too.
  const quint64 later = main->changeStamp();
  // The ids are read before the delete, which destroys the node and with it the link at its port.
  const DovObjectID gone = c->id();
  const DovObjectID goneLink = l->id(); // goes with its end node
  delete c;
  // The set is emptied first, so that ids from the earlier question cannot pass for an answer to
  // this one.
  ids.clear();
  QVERIFY(main->changedSince(later, ids));
  // Only membership is checked: whether the node at the other end of the deleted link is named as
  // well is left open.
  QVERIFY(ids.contains(gone));
  QVERIFY(!main->objectWithID(goneLink));
  QVERIFY(ids.contains(goneLink));
  QVERIFY(!ids.contains(untouched->id()));

  // A burst far larger than the document: the journal lets go of it.
  const quint64 beforeBurst = main->changeStamp();
  // Odd rounds rename one node, even rounds another, each time to a name not used before. Every
  // call is therefore a real change, and the 6000 notes concern just two objects.
  for (int i = 0; i < 6000; ++i)
    (i % 2 ? a : untouched)->setName(QStringLiteral("n%1").arg(i));
  ids.clear();
  QVERIFY(!main->changedSince(beforeBurst, ids));
  // After a refusal the reader takes a new stamp, and from there the journal answers again. Losing
  // old entries must not spoil it for good.
  const quint64 afterBurst = main->changeStamp();
  QVERIFY(main->changedSince(afterBurst, ids));

  main->clearObjects(false);
  // The stamp was good a moment ago, so it is the clear alone that makes it useless. The objects
  // are not listed one by one; the reader is told to start over.
  QVERIFY(!main->changedSince(afterBurst, ids));
}

void TestDovModelObjects::searchFindsWhatItsPatternMatches_data()
{
  // What a user would type. In these rows a leading ** marks a wildcard search and a leading '' an
  // advanced one; without either, the text is looked for as it stands.
  QTest::addColumn<QString>("text");
  // The regular expression a transformer's texts must match (the terms of
  // an advanced search compiled as they are).
  QTest::addColumn<QString>("reference");
  // Unanchored, because a wildcard search finds its pattern anywhere in the text: row_[13] has to
  // find xrow_1y as well.
  const auto wildcard = [](const QString& p) {
    return QRegularExpression::wildcardToRegularExpression(p,
                                                           QRegularExpression::UnanchoredWildcardConversion);
  };
  // Case is ignored, but ß and ss stay different: STRASSE is found and Straße_1 is not.
  QTest::newRow("plain, any case") << "stRAsse"
                                   << "strasse";
  // The question mark needs a character after _1, so Row_10, row_12 and xrow_1y match while row_1
  // does not.
  QTest::newRow("wildcard star and question mark") << "**Row*_1?" << wildcard("Row*_1?");
  QTest::newRow("wildcard class") << "**row_[13]" << wildcard("row_[13]");
  // The reference expression does not compile either, which sends the test down its branch for
  // refused patterns.
  QTest::newRow("wildcard unclosed class: refused") << "**row_[1" << wildcard("row_[1");
  QTest::newRow("wildcard non-ASCII") << "**STRAßE*" << wildcard("STRAßE*");
  QTest::newRow("wildcard with a backslash") << "**a\\b*" << wildcard("a\\b*");
  // Logger is also the type name of every node in the test, so this row finds nodes whose own name
  // does not contain the word.
  QTest::newRow("advanced plain word") << "''Logger"
                                       << "Logger";
  // The anchors must reach the pattern engine: Row_10 and row_12 match, row_1 is one character
  // short and xrow_1y starts with another letter. A plain substring test could not give this
  // result.
  QTest::newRow("advanced pattern") << "''^row_1.$"
                                    << "^row_1.$";
  // OR separates terms that each may match: Straße_1 is found by the first and row_2 by the
  // second.
  QTest::newRow("advanced plain words or") << "''STRAßE OR row_2"
                                           << "straße|row_2";
}

// The search's own tests (a cheap test before a pattern, a plain word
// matched as a substring) find exactly what the pattern itself finds.
void TestDovModelObjects::searchFindsWhatItsPatternMatches()
{
  QFETCH(QString, text);
  QFETCH(QString, reference);
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  const QStringList names{"row_1",   "Row_10", "row_12",  "ROW_3",      "row_2",  "Straße_1",
                          "STRASSE", "a\\b",   "xrow_1y", "Logger_row", "straÃŸe"};
  // All nodes have the same type and differ in name, so what tells them apart in the results is
  // the name.
  for (const QString& name : names)
    main->addTransformer(QStringLiteral("Logger"), 0, true, true)->setName(name);
  const QRegularExpression re(reference, QRegularExpression::CaseInsensitiveOption);
  // The reference decides which outcome is right, so a row for a broken pattern needs no column of
  // its own.
  if (!re.isValid()) {
    // A pattern that does not compile is refused with its error.
    main->search(text);
    QVERIFY(!main->searchError().isEmpty());
    QVERIFY(main->uniqueSearchContexts().isEmpty());
    return;
  }
  QSet<DovObjectID> expected;
  // The expected set comes from matching the expression against name, description and type name,
  // one match being enough. If the search is to cover another text of a transformer, it has to be
  // added here too.
  for (DovTransformerNode* t : main->transformerNodes())
    if (re.match(t->name()).hasMatch() || re.match(t->description()).hasMatch() ||
        re.match(t->transformerTypeName()).hasMatch())
      expected.insert(t->id());
  main->search(text);
  QVERIFY(main->searchError().isEmpty());
  ui::core::IndexResultSet hits;
  main->searchResultsForContext(hits, DovTransformerNode::getContext());
  // Collected into a set, since the order of the hits is not part of what is promised.
  QSet<DovObjectID> found;
  for (int i = 0; i < hits.numObjects(); ++i)
    found.insert(hits.objectAtIndex(i).id());
  QCOMPARE(found, expected);
}

void TestDovModelObjects::annotationSearchReadsTheTextWithoutMarkup_data()
{
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("found");
  QTest::newRow("words across a tag") << "<p>two <b>bold</b> words</p>"
                                      << "two bold words" << true;
  // The characters b> occur only inside the markup, so finding them would mean that the raw text
  // is searched.
  QTest::newRow("a tag's name") << "<p>two <b>bold</b> words</p>"
                                << "b>" << false;
  QTest::newRow("an attribute") << "<span style=\"color:red\">x</span>"
                                << "color" << false;
  // An opening bracket starts a tag only if a closing one follows. Here none does, so the
  // character is text and has to stay.
  QTest::newRow("a '<' no '>' closes") << "a < b"
                                       << "a < b" << true;
  // The tag runs from the first '<' to the next '>', so <a<b> goes as a whole and leaves xy.
  QTest::newRow("a tag holding a '<'") << "x<a<b>y"
                                       << "xy" << true;
  QTest::newRow("plain text") << "no markup here"
                              << "markup" << true;
}

// An annotation is found by the text it shows, not by its markup.
void TestDovModelObjects::annotationSearchReadsTheTextWithoutMarkup()
{
  QFETCH(QString, html);
  QFETCH(QString, text);
  QFETCH(bool, found);
  DovModelBuilder b;
  // The builder attaches an annotation to a node, so there has to be one, even though the search
  // is only asked for annotations.
  const DovObjectID anchor = b.transformer("Logger", "Logger_1", {0, 0});
  const DovObjectID note = b.annotation(anchor, html);
  DovMainDoc* main = b.superDoc()->mainDocument();
  main->search(text);
  ui::core::IndexResultSet hits;
  main->searchResultsForContext(hits, DovAnnotationNode::getContext());
  // The count is tested first, so the hit is read only when there is one. The comparison after
  // this one also rejects a result with extra hits.
  QCOMPARE(hits.numObjects() == 1 && hits.objectAtIndex(0).id() == note, found);
  QCOMPARE(hits.numObjects(), found ? 1 : 0);
}

void TestDovModelObjects::deletingANodeTakesItsConnections()
{
  auto doc = examples::sampleWorkspace();
  DovMainDoc* main = doc->mainDocument();
  DovTransformerNode* clipper = nullptr;
  for (DovTransformerNode* t : main->transformerNodes())
    if (t->name() == QLatin1String("Clipper"))
      clipper = t;
  QVERIFY(clipper);
  // Link ids are kept instead of pointers, because deleting the node destroys the links. A link
  // counts if either of its ends is on the node.
  QList<DovObjectID> linkIds;
  for (DovFeatLink* l : main->featureLinks())
    if (l->fromPort()->parentNode() == clipper || l->toPort()->parentNode() == clipper)
      linkIds << l->id();
  QCOMPARE(linkIds.size(), 4);
  DovAnnotationNode* note = main->annotationNodes().first();
  // Makes sure that the sample still has a note on this very node; without that the checks on the
  // detached note would say nothing.
  QCOMPARE(note->anchorID(), clipper->id());
  RecordingNotifier* n = notifierOf(main);
  n->takeEvents();
  const DovObjectID id = clipper->id();
  delete clipper;
  const QStringList events = n->takeEvents();
  // Connections first, then the annotation detached, then the node.
  QCOMPARE(events.last(), QStringLiteral("removed %1 false").arg(id));
  // Each link must have been reported as removed, and before the node itself, which is the last
  // event. A listener can therefore still find the node while its connections go.
  for (DovObjectID l : linkIds) {
    QVERIFY(events.contains(QStringLiteral("removed %1 false").arg(l)));
    QVERIFY(events.indexOf(QStringLiteral("removed %1 false").arg(l)) < events.size() - 1);
    QVERIFY(!main->objectWithID(l));
  }
  // The note outlives its node. Its anchor becomes INVALID_ID so that it does not name an object
  // that is gone, and the change is reported like any other.
  QCOMPARE(note->anchorID(), DovObject::INVALID_ID);
  QVERIFY(events.contains(QStringLiteral("modified %1 0x1").arg(note->id())));
}

void TestDovModelObjects::smallFixtureLoads()
{
  // The fixture is copied to the temporary folder and the copy is loaded, so the test does not
  // work on the file in the source tree.
  const QString path = tempPath(QStringLiteral("small.vxw"));
  QVERIFY(writeAll(path, readAll(QStringLiteral(VEX_WORKSPACE_FIXTURES "/small.vxw"))));
  QString error;
  auto doc = load(path, &error);
  QVERIFY2(doc, qPrintable(error));
  DovMainDoc* main = doc->mainDocument();
  QCOMPARE(main->readers(), (QStringList{"LINEFILE_1", "CSV_1"}));
  QCOMPARE(main->writers(), QStringList{"PACKSTORE_1"});
  QList<DovObjectID> nodes;
  // Sorted before the comparison, because only the set of ids matters. Bookmark 14 is among the
  // nodes this mask selects and annotation 15 is not.
  for (DovNode* node : main->getNodes(0x71))
    nodes << node->id();
  std::sort(nodes.begin(), nodes.end());
  QCOMPARE(nodes, (QList<DovObjectID>{3, 4, 5, 6, 7, 8, 14}));
  auto* clipper = dynamic_cast<DovTransformerNode*>(main->nodeWithID(6));
  DovFeatPort* outside = clipper->featPortFromID(QStringLiteral("out:Outside"), true);
  QCOMPARE(outside->connectedFeatureLinks().size(), 1);
  QCOMPARE(outside->connectedFeatureLinks().first()->id(), DovObjectID(13));
  QCOMPARE(doc->linkFromBreakpointId(QStringLiteral("13")), main->linkWithID(13));
  QCOMPARE(main->linkWithID(13)->objectType(), int(DovObjProps::FeatureLink));
  // The stored value is the whole condition, name included, and not just the number.
  QCOMPARE(
      static_cast<DovFeatLink*>(main->linkWithID(13))->breakpoint()->parmValue(QStringLiteral("HITCOUNT")),
      QStringLiteral("HITCOUNT == 1"));
  const QList<DovParameterOwnerEntry> owners =
      main->globalParameterMgr()->getOwners(QStringLiteral("SOURCE_DIR"));
  QCOMPARE(owners.size(), 2);
  // Mode 2 gives the value with parameter references replaced, mode 0 the text as stored; the test
  // of renames shows both for one value.
  QCOMPARE(main->datasetMgr(QStringLiteral("LINEFILE_1"))
               ->parameterValue(QStringLiteral("SourceDataset_LINEFILE_1"), 2),
           QStringLiteral("data/roads.lnf"));
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(main->nodeWithID(14));
  // A bookmark stores the ids of its contents. containedObjects() turns them into objects, which
  // works only if nodes 3 and 4 were loaded under their own ids.
  QCOMPARE(bookmark->contents(), (QSet<DovObjectID>{3, 4}));
  QVERIFY(bookmark->containedObjects().contains(main->nodeWithID(3)));
  QCOMPARE(dynamic_cast<DovAnnotationNode*>(main->nodeWithID(15))->anchorID(), DovObjectID(6));
  QVERIFY(dynamic_cast<DovCommentNode*>(main->nodeWithID(15)));
  // Child serial 2 of node 3, an attribute: children are found by their full id just as top-level
  // objects are.
  QCOMPARE(main->objectWithID(0x0000000200000003ull)->name(), QStringLiteral("ROAD_ID"));
  QCOMPARE(main->persistentKey(), QStringLiteral("4f0c6a1e-2d35-4a51-9e0f-0b7c1a2d3e41"));
  QCOMPARE(main->nodeWithID(5)->persistentKey(), QStringLiteral("7e1f0000-0000-4000-8000-000000000005"));
  QCOMPARE(main->headerMgr()->lines(QStringLiteral("CSV_1")).size(), 2);
  // Writing it again: a second reload gives the same bytes.
  const QByteArray first = saveBytes(doc.get(), QStringLiteral("small-1.vxw"));
  auto again = load(tempPath(QStringLiteral("small-1.vxw")));
  QVERIFY(again);
  QCOMPARE(saveBytes(again.get(), QStringLiteral("small-2.vxw")), first);
}

void TestDovModelObjects::saveLoadSaveIsByteIdentical_data()
{
  QTest::addColumn<int>("which");
  QTest::newRow("sample") << 0;
  QTest::newRow("large") << 1;
}

void TestDovModelObjects::saveLoadSaveIsByteIdentical()
{
  QFETCH(int, which);
  auto doc = which == 0 ? examples::sampleWorkspace() : examples::largeWorkspace(300);
  // Taken before the save, so a save that altered the document would show up as a difference too.
  const QString before = dovDump(*doc->mainDocument());
  const QByteArray first = saveBytes(doc.get(), QStringLiteral("first.vxw"));
  QVERIFY(!first.isEmpty());
  QString error;
  auto loaded = load(tempPath(QStringLiteral("first.vxw")), &error);
  QVERIFY2(loaded, qPrintable(error));
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));
  // Ids, keys, positions, parameters, bookmarks, annotations, connections.
  const QStringList a = dovDump(*loaded->mainDocument()).split('\n'), e = before.split('\n');
  for (int i = 0; i < qMin(a.size(), e.size()); ++i)
    QCOMPARE(a[i], e[i]);
  QCOMPARE(dovDump(*loaded->mainDocument()), before);
  for (DovSubDoc* sub : doc->subDocuments())
    QCOMPARE(dovDump(*loaded->subDocument(sub->title())), dovDump(*sub));
  // The counter has to survive as well. If it came back lower, a loaded workspace could hand out
  // ids that had already been used and deleted.
  QCOMPARE(loaded->nextID(), doc->nextID());
  // Equal dumps show that the model came back; equal bytes show that the saver's order does not
  // depend on how the document came about.
  QCOMPARE(saveBytes(loaded.get(), QStringLiteral("second.vxw")), first);
}

void TestDovModelObjects::badInputFailsOrIsRefusedSafely_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("loads");
  QTest::addColumn<QString>("errorPart");
  QTest::addColumn<int>("objects"); // top-level objects of the main document after a load
  // A workspace file starts with a line of its own ahead of the XML declaration, so each row meant
  // to get past that check begins with it.
  const QByteArray head = "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const QByteArray ws =
      head + "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\" NEXT_ID=\"9\"><DOCUMENT TITLE=\"Main\">";
  const QByteArray end = "</DOCUMENT></WORKSPACE>\n";
  // Leaves TRANSFORMERS open, so a row can put more elements beside this one before closing the
  // section itself.
  const QByteArray logger = "<TRANSFORMERS><TRANSFORMER ID=\"2\" TYPE=\"Logger\" NAME=\"L\"><PORT ID=\"2.1\" "
                            "DIR=\"in\" NAME=\"Input\"/>"
                            "<PORT ID=\"2.2\" DIR=\"out\" NAME=\"Logged\"/></TRANSFORMER>";
  QTest::newRow("newer version") << head + "<WORKSPACE FORMAT_VERSION=\"2\"><DOCUMENT/></WORKSPACE>" << false
                                 << "newer format version" << 0;
  QTest::newRow("wrong first line") << QByteArray("<?xml version=\"1.0\"?><WORKSPACE/>") << false
                                    << "Not a workspace file" << 0;
  // Cuts the file 40 bytes into the section, right after the opening quote of TYPE, in the middle
  // of a start tag. Nothing has been closed, so the load must fail as a whole and not keep a part.
  QTest::newRow("truncated") << (ws + logger).left(ws.size() + 40) << false << "damaged" << 0;
  QTest::newRow("unknown elements ignored")
      << ws + "<GADGETS><GADGET ID=\"1\"/></GADGETS>" + logger + "<SPROCKET/></TRANSFORMERS>" + end << true
      << QString() << 1;
  // The first element with id 2 stays and the second is dropped, while the load as a whole
  // succeeds.
  QTest::newRow("duplicate id refused")
      << ws + logger + "<TRANSFORMER ID=\"2\" TYPE=\"Logger\" NAME=\"M\"/></TRANSFORMERS>" + end << true
      << QString() << 1;
  // There is no node 77, so the connection is left out. The node at its other end is complete in
  // itself and stays.
  QTest::newRow("dangling connection")
      << ws + logger +
             "</TRANSFORMERS><FEAT_LINKS><FEAT_LINK ID=\"5\" SOURCE_NODE=\"2\" "
             "SOURCE_PORT_DESC=\"out:Logged\" "
             "TARGET_NODE=\"77\" TARGET_PORT_DESC=\"in:Input\"/></FEAT_LINKS>" +
             end
      << true << QString() << 1;
  QTest::newRow("connection to itself and wrong directions")
      << ws + logger +
             "</TRANSFORMERS><FEAT_LINKS><FEAT_LINK ID=\"5\" SOURCE_NODE=\"2\" SOURCE_PORT_DESC=\"in:Input\" "
             "TARGET_NODE=\"2\" TARGET_PORT_DESC=\"out:Logged\"/></FEAT_LINKS>" +
             end
      << true << QString() << 1;
  // Five elements, of which three must be left. The first id has twenty digits and is larger than
  // 18446744073709551615, the highest 64-bit value, and that value itself stands in the bookmark's
  // contents. The comment is anchored to itself and the bookmark lists itself.
  QTest::newRow("wrong types and huge numbers")
      << ws +
             "<TRANSFORMERS><TRANSFORMER ID=\"99999999999999999999\" TYPE=\"Logger\"/>"
             "<TRANSFORMER ID=\"3\" TYPE=\"\" VERSION=\"abc\" POSITION=\"1e400 nan\" SIZE=\"x\" "
             "NEXT_CHILD=\"-5\"/>"
             "<TRANSFORMER ID=\"3.7\" TYPE=\"Logger\"/></TRANSFORMERS>"
             "<COMMENTS><COMMENT ID=\"4\" ANCHORED_NODE=\"4\" ANCHOR_POSITION=\"1e308\" "
             "SIZE_POLICY=\"zz\"/></COMMENTS>"
             "<BOOKMARKS><BOOKMARK ID=\"6\" CONTENTS=\"6 4 3 x 18446744073709551615\"/></BOOKMARKS>" +
             end
      << true << QString() << 3;
  // Renumbered below the reserved range (tst_dovloadlimits has the details).
  QTest::newRow("ids in the reserved range")
      << ws + "<TRANSFORMERS><TRANSFORMER ID=\"50000000\" TYPE=\"Logger\"/></TRANSFORMERS>" + end << true
      << QString() << 1;
}

void TestDovModelObjects::badInputFailsOrIsRefusedSafely()
{
  QFETCH(QByteArray, bytes);
  QFETCH(bool, loads);
  QFETCH(QString, errorPart);
  QFETCH(int, objects);
  DovModelBuilder b;
  // The workspace is not empty before the load, so a failed load can be seen to leave this node
  // alone.
  const DovObjectID kept = b.transformer(QStringLiteral("Logger"), QStringLiteral("Kept"), QPointF());
  const QString path = tempPath(QStringLiteral("bad.vxw"));
  QVERIFY(writeAll(path, bytes));
  WorkspaceLoader loader(b.superDoc(), path);
  QCOMPARE(loader.loadFile(true, true, 0), loads);
  if (!loads) {
    QVERIFY2(loader.errorText().contains(errorPart), qPrintable(loader.errorText()));
    QVERIFY(b.superDoc()->mainDocument()->nodeWithID(kept)); // nothing changed
    return;
  }
  // The node put in beforehand is not in the expected number: a successful load replaces the
  // contents of the workspace and does not add to them.
  QCOMPARE(b.superDoc()->mainDocument()->getAllObjects().size(), objects);
  if (QByteArray(QTest::currentDataTag()) == "duplicate id refused") {
    QCOMPARE(DovModelTestHooks::errors().size(), 1);
    QVERIFY(DovModelTestHooks::errors().first().contains(QLatin1String("in use")));
  }
  // Whatever was loaded saves and loads again.
  QVERIFY(!saveBytes(b.superDoc(), QStringLiteral("bad-again.vxw")).isEmpty());
  // A repaired document must be sound enough for its own file form, so a broken reference left
  // inside would show here even if the count above was right.
  QVERIFY(load(tempPath(QStringLiteral("bad-again.vxw"))));
  // Rows that drop elements may have recorded errors on the way, which are expected here and must
  // not reach the next row.
  DovModelTestHooks::clearErrors();
}

void TestDovModelObjects::clipRestoreKeepsRecordedIds()
{
  auto source = examples::sampleWorkspace();
  DovMainDoc* main = source->mainDocument();
  QSet<DovObject*> selection;
  // Bookmarks are left out of the selection; everything else at the top level goes into the clip.
  for (DovObject* o : main->getAllObjects())
    if (o->objectType() != DovObjProps::Bookmark)
      selection.insert(o);
  const QByteArray clip = clipOf(source.get(), main, selection);
  QVERIFY(clip.startsWith("<?xml"));

  DovModelBuilder target;
  VXWLoader loader(target.superDoc(), 6);
  RecordingNotifier* n = notifierOf(target.superDoc()->mainDocument());
  n->takeEvents();
  // With these flags the loader works as a restore: objects come back under their recorded ids and
  // keys. The paste tests pass other flags and get fresh ones.
  QVERIFY(loader.loadClipboardBuffer(clip, target.superDoc()->mainDocument(), false, false, {}, false, true,
                                     false, nullptr, true));
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));
  DovMainDoc* copy = target.superDoc()->mainDocument();
  for (DovObject* o : std::as_const(selection)) {
    // Looked up by the id it has in the source, so an object restored under another id counts as
    // missing.
    DovObject* c = copy->objectWithID(o->id());
    QVERIFY2(c, qPrintable(QString::number(o->id())));
    QCOMPARE(c->objectType(), o->objectType());
    QCOMPARE(c->persistentKey(), o->persistentKey()); // restores keep keys
    QCOMPARE(c->name(), o->name());
  }
  QCOMPARE(copy->readers(), main->readers());
  QCOMPARE(copy->headerMgr()->lines(QStringLiteral("CSV_1")),
           main->headerMgr()->lines(QStringLiteral("CSV_1")));
  // One add per loaded top-level object.
  QCOMPARE(n->takeEvents().size(), selection.size());
  // The same clip again: every recorded id is in use now; refused and recorded.
  VXWLoader second(target.superDoc(), 6);
  // The load still returns true: refused objects are recorded as errors, and only the empty list
  // of loaded objects shows that none came in. A caller cannot go by the return value alone.
  QVERIFY(second.loadClipboardBuffer(clip, copy, false, false, {}, false, true, false, nullptr, false));
  QVERIFY(second.loadedObjects().isEmpty());
  QVERIFY(!DovModelTestHooks::errors().isEmpty());
  DovModelTestHooks::clearErrors();
}

// A clip kept in parsed form is the clip the text form holds: the same
// text, and loaded (twice from one tree) the same documents. An empty tree
// is refused and changes nothing.
void TestDovModelObjects::clipTreeLoadsAsItsText()
{
  auto source = examples::sampleWorkspace();
  DovMainDoc* main = source->mainDocument();
  QSet<DovObject*> selection;
  for (DovObject* o : main->getAllObjects())
    if (o->objectType() != DovObjProps::Bookmark)
      selection.insert(o);
  const QByteArray text = clipOf(source.get(), main, selection);
  DovClipTree tree;
  QVERIFY(tree.isEmpty());
  // No writer is needed, because this form of saveClip() puts its result into the tree.
  QVERIFY(DovSuperDocSaver(source.get(), static_cast<XMLComponentWriter*>(nullptr))
              .saveClip(selection, main, tree));
  QCOMPARE(tree.bytes(), text);

  // The document loaded from the text is the measure for both rounds with the tree.
  DovModelBuilder fromText;
  QVERIFY(VXWLoader(fromText.superDoc(), 6)
              .loadClipboardBuffer(text, fromText.superDoc()->mainDocument(), false, false, {}, false, true,
                                   false, nullptr, true));
  // Two rounds from one tree, each into a fresh document: loading must neither use the tree up nor
  // change it.
  for (int round = 0; round < 2; ++round) {
    DovModelBuilder fromTree;
    VXWLoader loader(fromTree.superDoc(), 6);
    QVERIFY(loader.loadClipTree(tree, fromTree.superDoc()->mainDocument(), false, false, {}, false, true,
                                false, nullptr, true));
    QCOMPARE(loader.loadedObjects().size(), selection.size());
    QCOMPARE(dovDump(*fromTree.superDoc()), dovDump(*fromText.superDoc()));
  }
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));

  DovModelBuilder untouched;
  const QString before = dovDump(*untouched.superDoc());
  VXWLoader loader(untouched.superDoc(), 6);
  QVERIFY(!loader.loadClipTree(DovClipTree(), untouched.superDoc()->mainDocument(), false, false, {}, false,
                               true, false, nullptr, true));
  QVERIFY(!loader.errorText().isEmpty());
  QCOMPARE(dovDump(*untouched.superDoc()), before);
  DovModelTestHooks::clearErrors();
}

// A clip of part of a document is written from the selected objects and the
// connections at their ports: it holds what a walk over every object of the
// document finds (the selected objects, and each connection that is selected
// or whose two ends are), each kind in document order, also where document
// order is not the order of ids.
void TestDovModelObjects::clipOfPartHoldsWhatAWholeDocumentWalkFinds_data()
{
  QTest::addColumn<QString>("part");
  QTest::newRow("every node") << "nodes";
  QTest::newRow("every other object") << "alternate";
  QTest::newRow("the ends of the attribute connection") << "attribute ends";
  QTest::newRow("one end of every connection") << "sources";
  QTest::newRow("connections alone") << "links";
}

void TestDovModelObjects::clipOfPartHoldsWhatAWholeDocumentWalkFinds()
{
  QFETCH(QString, part);
  auto source = examples::sampleWorkspace();
  DovMainDoc* main = source->mainDocument();
  // The transformers in reverse document order.
  QList<DovObject*> transformers;
  for (DovTransformerNode* t : main->transformerNodes())
    transformers << t;
  QList<DovObject*> reversed(transformers.crbegin(), transformers.crend());
  // The order of the document and the order of ids now differ, so a clip written by sorting ids
  // would fail the comparison of the lists below.
  main->reorderTopLevel(transformers, reversed);
  QCOMPARE(main->transformerNodes().first(), reversed.first());
  QVERIFY(!main->attributeLinks().isEmpty());

  // The node at one end of a connection. Null for an object that is no connection and for an end
  // without a port, so callers have to expect null.
  auto endNode = [](const DovObject* o, bool from) -> const DovObject* {
    if (auto* l = dynamic_cast<const DovLink*>(o)) {
      const DovPort* port = from ? l->fromPort() : l->toPort();
      return port ? port->parentNode() : nullptr;
    }
    return nullptr;
  };
  const DovAttLink* attribute = main->attributeLinks().first();
  const QList<DovObject*> all = main->getAllObjects();
  QSet<DovObject*> selection;
  for (qsizetype i = 0; i < all.size(); ++i) {
    DovObject* o = all.at(i);
    const bool link = dynamic_cast<DovLink*>(o) != nullptr;
    // "alternate" goes by position in the document, so it mixes nodes and connections and selects
    // some connections without their ends.
    if ((part == "nodes" && dynamic_cast<DovNetworkNode*>(o)) || (part == "alternate" && i % 2 == 0) ||
        (part == "links" && link) ||
        (part == "attribute ends" && (o == endNode(attribute, true) || o == endNode(attribute, false))))
      selection.insert(o);
    // Only the node at the start of each connection is selected, never the connection itself. It
    // gets into the clip only if its other end is the start of another connection.
    if (part == "sources" && link)
      selection.insert(const_cast<DovObject*>(endNode(o, true)));
  }
  // endNode() can have put a null in. It has to go before the selection is used, and also because
  // a connection lacking an end would otherwise seem to have that end selected.
  selection.remove(nullptr);
  QVERIFY(!selection.isEmpty());

  // What a walk over every object finds, by element, in document order.
  QHash<QString, QStringList> expected;
  for (DovObject* o : all) {
    const bool taken =
        selection.contains(o) ||
        (dynamic_cast<DovLink*>(o) && selection.contains(const_cast<DovObject*>(endNode(o, true))) &&
         selection.contains(const_cast<DovObject*>(endNode(o, false))));
    if (!taken)
      continue;
    if (dynamic_cast<DovAttLink*>(o))
      expected[QStringLiteral("ATTR_LINK")] << QString::number(o->id());
    else if (dynamic_cast<DovFeatLink*>(o))
      expected[QStringLiteral("FEAT_LINK")] << QString::number(o->id());
    else if (dynamic_cast<DovTransformerNode*>(o))
      expected[QStringLiteral("TRANSFORMER")] << QString::number(o->id());
    else if (dynamic_cast<DovRecordNode*>(o))
      expected[QStringLiteral("FEATURE_TYPE")] << QString::number(o->id());
  }
  // Guards against an empty comparison: apart from the row for the attribute connection, every
  // selection must lead to at least one feature connection.
  QVERIFY(!expected.value(QStringLiteral("FEAT_LINK")).isEmpty() || part == "attribute ends");

  const QByteArray clip = clipOf(source.get(), main, selection);
  QVERIFY(!clip.isEmpty());
  const QStringList kinds = {QStringLiteral("ATTR_LINK"), QStringLiteral("FEAT_LINK"),
                             QStringLiteral("TRANSFORMER"), QStringLiteral("FEATURE_TYPE")};
  QHash<QString, QStringList> written;
  QXmlStreamReader reader(clip);
  int depth = 0;
  // The depth goes up at a start element and down at an end element. The clip's root is 1, its
  // sections are 2 and the objects in them are 3.
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isEndElement())
      --depth;
    if (!reader.isStartElement())
      continue;
    ++depth;
    // The objects' own elements, not those inside a definition's document.
    const QString name = reader.name().toString();
    // A definition carried along contains elements of the same names, but deeper down; the test
    // for depth 3 keeps those out of the lists.
    if (depth == 3 && kinds.contains(name))
      written[name] << reader.attributes().value(QStringLiteral("ID")).toString();
  }
  // A kind missing on one side reads as an empty list, so something written that was not expected
  // fails as much as something left out.
  for (const QString& kind : kinds)
    QCOMPARE(written.value(kind), expected.value(kind));
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));
}

void TestDovModelObjects::clipPasteUsesAndFillsTheTables()
{
  auto source = examples::sampleWorkspace();
  DovMainDoc* main = source->mainDocument();
  DovTransformerNode* manager = main->transformerNodes().first();
  DovTransformerNode* clipper = main->transformerNodes().at(1);
  // Two nodes are selected and not the connection between them, which must come along because both
  // of its ends are in the clip.
  const QByteArray clip = clipOf(source.get(), main, {manager, clipper});

  // Paste into the same document: fresh ids, tables filled, positions moved.
  VXWLoader paste(source.get(), 0);
  paste.applyRenames = true;
  QVERIFY(paste.loadClipboardBuffer(clip, main, true, false, QPointF(5000, 5000), true, false, true, nullptr,
                                    true));
  // The tables run from the id recorded in the clip to the id given to the copy. They are kept,
  // because the second load has to arrive at the same result.
  const QHash<DovObjectID, DovObjectID> nodes = paste.getNodeMapping(main);
  QCOMPARE(nodes.size(), 2);                      // the two transformers
  QCOMPARE(paste.getLinkMapping(main).size(), 1); // and the connection between them
  QVERIFY(nodes.value(manager->id()) != manager->id());
  auto* pasted = dynamic_cast<DovTransformerNode*>(main->nodeWithID(nodes.value(manager->id())));
  QVERIFY(pasted);
  QVERIFY(pasted->persistentKey() != manager->persistentKey());
  // The name AttributeManager is taken by the node the clip came from, so the copy gets the next
  // free number.
  QCOMPARE(pasted->name(), QStringLiteral("AttributeManager_2"));
  QCOMPARE(pasted->position().x(), 5000.0);
  QCOMPARE(pasted->outputs().first()->connectedFeatureLinks().size(), 1);
  QVERIFY(notifierOf(main)->events().last().startsWith(QLatin1String("select ")));

  // Delete what was pasted, then load again with the tables: the same ids.
  const QList<DovObjectID> loaded = paste.loadedObjects();
  // Connections go first, because deleting a node takes its connections with it. Each object is
  // looked up afresh by id, so one that is already gone gives null, and deleting null does
  // nothing.
  for (DovObjectID id : loaded)
    if (DovObject* o = main->objectWithID(id); o && o->objectType() == DovObjProps::FeatureLink)
      delete o;
  for (DovObjectID id : loaded)
    delete main->objectWithID(id);
  VXWLoader again(source.get(), 0);
  // The tables have to be handed over before the load. With them the loader uses the recorded new
  // ids instead of taking fresh ones, which is what redoing a paste needs.
  again.existingNodeMapping(main, paste.getNodeMapping(main));
  again.existingLinkMapping(main, paste.getLinkMapping(main));
  QVERIFY(again.loadClipboardBuffer(clip, main, true, false, QPointF(5000, 5000), true, false, false, nullptr,
                                    true));
  QCOMPARE(again.getNodeMapping(main), nodes);
  QCOMPARE(again.getLinkMapping(main), paste.getLinkMapping(main));
  // Going over a QHash gives its values, so these are the ids of the copies and not those of the
  // clip.
  for (DovObjectID id : nodes)
    QVERIFY(main->objectWithID(id));
}

void TestDovModelObjects::clipCarriesDatasetsParametersAndDefinitions()
{
  auto source = examples::sampleWorkspace();
  DovMainDoc* main = source->mainDocument();
  QSet<DovObject*> selection;
  DovTransformerNode* instance = nullptr;
  // Only an instance of a custom transformer has a sub-document title, so this picks the node
  // whose definition must travel with the clip.
  for (DovTransformerNode* t : main->transformerNodes())
    if (!t->subDocumentTitle().isEmpty())
      instance = t;
  QVERIFY(instance);
  selection << instance << main->recordNodes().first(); // the roads reader's feature type
  const QByteArray clip = clipOf(source.get(), main, selection);

  // Into a workspace that already has a SOURCE_DIR of another value and a LINEFILE_1.
  DovModelBuilder target;
  target.userParameter(QStringLiteral("SOURCE_DIR"), QStringLiteral("GUI DIRNAME SOURCE_DIR Folder:"),
                       QStringLiteral("elsewhere"));
  // A dataset that already has the clip's keyword forces a rename, just as the parameter of the
  // same name but another value does.
  target.reader(QStringLiteral("LINEFILE"), QStringLiteral("other"), {}, QStringLiteral("LINEFILE_1"), {},
                QStringLiteral("other.lnf"));
  VXWLoader loader(target.superDoc(), 0);
  DovMainDoc* copy = target.superDoc()->mainDocument();
  QVERIFY(loader.loadClipboardBuffer(clip, copy, true, false, {}, false, false, false, nullptr, true));
  // The table leads from the name in the clip to the name used here. The parameter already present
  // keeps its name and value.
  QCOMPARE(loader.parameterNameTable().value(QStringLiteral("SOURCE_DIR")), QStringLiteral("SOURCE_DIR_2"));
  QCOMPARE(loader.addedParameters(), QStringList{"SOURCE_DIR_2"});
  // The added parameter's definition under its new name, outside any group.
  const auto definitions = loader.parameterDefinitions();
  QCOMPARE(definitions.size(), 1);
  QCOMPARE(definitions.first().first.name, QStringLiteral("SOURCE_DIR_2"));
  QCOMPARE(definitions.first().second, QString());
  QVERIFY(definitions.first().first.guiType);
  QCOMPARE(definitions.first().first.guiType->getName(), QStringLiteral("SOURCE_DIR_2"));
  // Lists what an undo of this paste would have to remove: the parameter and the dataset it added,
  // under their new names.
  QCOMPARE(loader.parametersToDelete(), QStringList{"SOURCE_DIR_2"});
  QCOMPARE(loader.keywordTable().value(QStringLiteral("LINEFILE_1")), QStringLiteral("LINEFILE_2"));
  QCOMPARE(loader.keywordSet(), QSet<QString>{"LINEFILE_1"});
  QCOMPARE(loader.datasetsToDelete(), QStringList{"LINEFILE_2"});
  DatasetMgr* ds = copy->datasetMgr(QStringLiteral("LINEFILE_2"));
  QVERIFY(ds);
  // Both renames meet in one entry: the new keyword is part of the parameter's name and the new
  // parameter is in the reference. Mode 0 shows the text as stored, so the reference is still
  // visible.
  QCOMPARE(ds->parameterValue(QStringLiteral("SourceDataset_LINEFILE_2"), 0),
           QStringLiteral("$(SOURCE_DIR_2)/roads.lnf"));
  // The record node has to be listed under the new keyword; under the old one it would count as
  // belonging to the dataset that was here before.
  QCOMPARE(copy->recordNodeMgr()->getList(QStringLiteral("LINEFILE_2")).size(), 1);
  // The custom transformer's definition came along; the instance uses it.
  QVERIFY(target.superDoc()->subDocument(QStringLiteral("ZoneFilter")));
  DovTransformerNode* copied = nullptr;
  for (DovTransformerNode* t : copy->transformerNodes())
    if (t->subDocumentTitle() == QLatin1String("ZoneFilter"))
      copied = t;
  QVERIFY(copied);
  QCOMPARE(copied->inputs().size(), 1);
  QCOMPARE(target.superDoc()->subDocument(QStringLiteral("ZoneFilter"))->transformerNodes().size(), 1);
  // A second paste reuses the equal definition and the same dataset.
  VXWLoader second(target.superDoc(), 0);
  QVERIFY(second.loadClipboardBuffer(clip, copy, true, false, {}, false, false, false, nullptr, true));
  // Still one definition after two pastes, so an equal definition is recognised and not added
  // under a second name.
  QCOMPARE(target.superDoc()->subDocuments().size(), 1);
}

void TestDovModelObjects::malformedClipChangesNothing()
{
  DovModelBuilder b;
  b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), QPointF());
  const QString before = dovDump(*b.superDoc());
  // One clip breaks off, one has another root element, one has a version that is not accepted and
  // one is empty. Each must fail with an error text.
  for (const QByteArray& clip : {QByteArray("<CLIP><TRANSFORMERS>"), QByteArray("<WORKSPACE/>"),
                                 QByteArray("<CLIP FORMAT_VERSION=\"7\"/>"), QByteArray()}) {
    VXWLoader loader(b.superDoc(), 0);
    QVERIFY(!loader.loadClipboardBuffer(clip, b.superDoc()->mainDocument(), true, false, {}, false, false,
                                        false, nullptr, true));
    QVERIFY(!loader.errorText().isEmpty());
  }
  // Makes the next load fail on demand, so that even a well-formed clip can be used to test the
  // way back.
  DovModelTestHooks::failNextClipLoad();
  VXWLoader loader(b.superDoc(), 0);
  QVERIFY(!loader.loadClipboardBuffer("<CLIP/>", b.superDoc()->mainDocument(), true, false, {}, false, false,
                                      false, nullptr, true));
  QCOMPARE(dovDump(*b.superDoc()), before);
  // Four clips and the forced failure, one error for each. The dump compared just before covers
  // all five attempts at once.
  QCOMPARE(DovModelTestHooks::errors().size(), 5);
  DovModelTestHooks::clearErrors();
}

void TestDovModelObjects::snapshotRestoresInPlace()
{
  auto doc = examples::sampleWorkspace();
  DovMainDoc* main = doc->mainDocument();
  DovSubDoc* sub = doc->subDocument(QStringLiteral("ZoneFilter"));
  const QString mainBefore = dovDump(*main);
  const QString subBefore = dovDump(*sub);
  // Taken before any change; the two dumps above are the measure for what it must bring back.
  const QByteArray snapshot = dovSnapshotSuperDoc(doc.get());

  // Change the main document and add a sub-document; the sub-document stays as it was.
  delete main->transformerNodes().first();
  main->addBookmark()->setName(QStringLiteral("new"));
  // Parameters are part of the document's state without being objects in it, so restoring only the
  // objects would leave this change in place.
  main->globalParameterMgr()->setParameterValue(QStringLiteral("SOURCE_DIR"), QStringLiteral("changed"),
                                                true);
  doc->createSubDocument(QStringLiteral("Extra"));
  RecordingNotifier* mainNotifier = notifierOf(main);
  RecordingNotifier* subNotifier = notifierOf(sub);
  // The changes above were reported too. Emptying the lists leaves just the events of the restore.
  mainNotifier->takeEvents();
  subNotifier->takeEvents();
  auto* delegate = qobject_cast<RecordingDelegate*>(doc->delegate());
  delegate->clearCalls();

  QVERIFY(dovRestoreSuperDoc(doc.get(), snapshot));
  // The same document objects must be there afterwards, because views and other holders keep
  // pointers to them; the restore changes their contents and does not replace them.
  QCOMPARE(doc->mainDocument(), main); // identity kept
  QCOMPARE(doc->subDocument(QStringLiteral("ZoneFilter")), sub);
  QCOMPARE(dovDump(*main), mainBefore);
  QCOMPARE(dovDump(*sub), subBefore);
  QVERIFY(!doc->subDocument(QStringLiteral("Extra")));
  const QStringList events = mainNotifier->takeEvents();
  QCOMPARE(events.first(), QStringLiteral("cleared"));
  // The cleared event and then one per top-level object, the same sequence a listener gets when a
  // document is loaded again.
  QCOMPARE(events.size(), 1 + main->getAllObjects().size());
  QVERIFY(subNotifier->takeEvents().isEmpty()); // unchanged documents are left alone
  QVERIFY(delegate->calls().contains(QStringLiteral("notifyDocumentRemoved Extra")));
  // Only the document whose contents were replaced has its canvas bound again.
  QVERIFY(delegate->calls().contains(QStringLiteral("rebindCanvas Main")));
  QVERIFY(!delegate->calls().contains(QStringLiteral("rebindCanvas ZoneFilter")));
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));
  QVERIFY(!dovRestoreSuperDoc(doc.get(), "garbage"));
  DovModelTestHooks::clearErrors();
}

void TestDovModelObjects::headerWriteParseIdentity()
{
  auto doc = examples::sampleWorkspace();
  HeaderMgr* header = doc->mainDocument()->headerMgr();
  header->addLines(QString(), {QStringLiteral("DEFAULT_MACRO SOURCE_DIR data"),
                               QStringLiteral("GUI DIRNAME SOURCE_DIR Folder:")});
  const QString text = header->headerText();
  QVERIFY(text.startsWith(QLatin1String("DEFAULT_MACRO SOURCE_DIR data\n")));
  QVERIFY(text.contains(QLatin1String("#! START_SOURCE_HEADER LINEFILE LINEFILE_1\n")));
  QVERIFY(text.contains(QLatin1String("#! START_DEST_HEADER PACKSTORE PACKSTORE_1\n")));
  QStringList lines = text.split(QLatin1Char('\n'));
  // The text ends in a line break, so split() gives an empty last entry that is no line of the
  // header. Left in, it could come back as an extra line.
  lines.removeLast();
  header->parseText(lines, {}, nullptr, {}, true, false);
  QCOMPARE(header->headerText(), text);

  // Selected sections only, renamed through the table; others untouched.
  QSet<QString> keywords{QStringLiteral("CSV_1")};
  // Gives the target section contents of its own, so the check below can tell whether the incoming
  // section took their place.
  header->setLines(QStringLiteral("LINEFILE_1"), {QStringLiteral("MINE")});
  header->parseText(lines, {{QStringLiteral("CSV_1"), QStringLiteral("LINEFILE_1")}}, &keywords,
                    {{QStringLiteral("SOURCE_DIR"), QStringLiteral("SRC")}}, false, false);
  // The set works in both directions: it goes in with the keyword as written in the text, CSV_1,
  // and comes out with the one it was stored under, LINEFILE_1.
  QCOMPARE(keywords, QSet<QString>{"LINEFILE_1"});
  // The table for keywords changes the section the lines go to, not the lines: this one still says
  // SourceDataset_CSV_1.
  QCOMPARE(header->lines(QStringLiteral("LINEFILE_1")).first(),
           QStringLiteral("DEFAULT_MACRO SourceDataset_CSV_1 $(SOURCE_DIR)/zones.csv"));
  QVERIFY(header->lines(QString()).contains(QStringLiteral("DEFAULT_MACRO SRC data")));
}

void TestDovModelObjects::unreferencedParametersAndRenames()
{
  DovModelBuilder b;
  b.userParameter(QStringLiteral("A"), QStringLiteral("GUI TEXT A A:"), QStringLiteral("a"))
      .userParameter(QStringLiteral("B"), QStringLiteral("GUI TEXT B B:"), QStringLiteral("$(A)/b"))
      .userParameter(QStringLiteral("C"), QStringLiteral("GUI TEXT C C:"), QStringLiteral("c"));
  const DovObjectID t =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), QPointF(), {{"LOG_PREFIX", "x$(C)y"}});
  GlobalParameterMgr* gpm = b.superDoc()->mainDocument()->globalParameterMgr();
  // A is used by the value of B and C by the transformer's parameter, so at first only B has no
  // user.
  QCOMPARE(gpm->getUnreferencedParameters(), QStringList{"B"});
  // Removing B leaves A unreferenced: the clean-up loops.
  gpm->removeAllUnreferencedParameters();
  // B goes first, and then nothing uses A any more, so it goes too. C stays because the
  // transformer refers to it.
  QCOMPARE(gpm->getParameters(UserParameterKind), QStringList{"C"});
  QVERIFY(!gpm->removeUnreferencedParameter(QStringLiteral("C")));
  // A rename has to reach the references as well. If x$(C)y were left as it was, it would point to
  // a parameter that no longer exists.
  QVERIFY(gpm->renameParameter(QStringLiteral("C"), QStringLiteral("PREFIX")));
  auto* node = dynamic_cast<DovTransformerNode*>(b.superDoc()->mainDocument()->nodeWithID(t));
  QCOMPARE(node->parameterValue(QStringLiteral("LOG_PREFIX"), 0), QStringLiteral("x$(PREFIX)y"));
  // Mode 2 puts in the value, so the name of the parameter disappears: x, then c, then y.
  QCOMPARE(node->parameterValue(QStringLiteral("LOG_PREFIX"), 2), QStringLiteral("xcy"));
  // The space becomes an underscore, a leading digit gets one in front, and as _9_lives is already
  // on the list of taken names, a number is added.
  QCOMPARE(gpm->validateParameterName(QStringLiteral("9 lives"), {QStringLiteral("_9_lives")}),
           QStringLiteral("_9_lives_2"));
  // Deployment overrides.
  b.deploymentParameter(QStringLiteral("SERVER"), QStringLiteral("prod"), false);
  gpm->setDeploymentParameterOverride(QStringLiteral("SERVER"), QStringLiteral("test"));
  QCOMPARE(gpm->parameterValue(QStringLiteral("SERVER"), 0), QStringLiteral("test"));
  // An override lies on top of the value and does not replace it: passing nullopt takes it away,
  // and prod shows again.
  gpm->setDeploymentParameterOverride(QStringLiteral("SERVER"), std::nullopt);
  QCOMPARE(gpm->parameterValue(QStringLiteral("SERVER"), 0), QStringLiteral("prod"));
  // Three updates: defining SERVER, overriding it and dropping the override.
  QCOMPARE(b.delegate()->calls(QStringLiteral("notifyDeploymentParametersUpdated")).size(), 3);
}

void TestDovModelObjects::checkedInExamplesAreCurrent()
{
  // Has to come before the workspaces are built, because persistent keys are written to the file.
  // With keys that differ from run to run the bytes could not match the stored examples.
  DovModelTestHooks::setDeterministicKeys(true);
  auto sample = examples::sampleWorkspace();
  auto large = examples::largeWorkspace(200);
  QCOMPARE(saveBytes(sample.get(), QStringLiteral("sample.vxw")),
           readAll(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw")));
  QCOMPARE(saveBytes(large.get(), QStringLiteral("large.vxw")),
           readAll(QStringLiteral(VEX_EXAMPLES_DIR "/large.vxw")));
  // The stored file itself is loaded as well, so it is known to open and not only to have the
  // right bytes.
  auto loaded = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  QVERIFY(loaded);
  QCOMPARE(loaded->mainDocument()->transformerNodes().size(), 4); // three plus the custom transformer
  QCOMPARE(loaded->mainDocument()->readers().size(), 2);
  QCOMPARE(loaded->mainDocument()->writers().size(), 1);
}

// Positions are top-left corners and y grows upward: a node reaches down
// from its position, and a bookmark's box, its contents, its growth around
// them (header band above) and the point lookup all agree with that.
void TestDovModelObjects::bookmarkRectanglesReachDownward()
{
  DovModelBuilder b;
  const DovObjectID upper = b.transformer(QStringLiteral("Logger"), QStringLiteral("Upper"), QPointF(0, 0));
  const DovObjectID lower =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("Lower"), QPointF(0, -150));
  const DovObjectID outside = b.transformer(QStringLiteral("Logger"), QStringLiteral("Out"), QPointF(0, 400));
  DovDoc* main = b.superDoc()->mainDocument();
  // Fixed sizes, so that the numbers below do not depend on the default size of a Logger.
  for (DovObjectID id : {upper, lower, outside})
    main->nodeWithID(id)->setSize(QSizeF(200, 50), false);
  DovNode* top = main->nodeWithID(upper);
  // The top edge is at y = 0 and the node is 50 high, so the rectangle's y, its lowest value, is
  // -50.
  QCOMPARE(top->boundingRect(), QRectF(0, -50, 200, 50));

  // The builder's box: margins of 30 and the header band of 60 above.
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(main->nodeWithID(b.bookmark({upper, lower}, false)));
  QVERIFY(bookmark);
  // The two nodes cover x from 0 to 200 and y from 0 down to -200. A margin of 30 gives x from -30
  // to 230 and a bottom of -230; margin and header band put the top at 0 + 30 + 60 = 90. That
  // makes 260 by 320.
  QCOMPARE(bookmark->position(), QPointF(-30, 90));
  QCOMPARE(bookmark->size(), QSizeF(260, 320));
  QCOMPARE(bookmark->boundingRect(), QRectF(-30, -230, 260, 320));

  // Loose: the contents are what lies inside, the node above is not.
  bookmark->clearContents();
  // The contents were emptied just before, so what is found now comes from the geometry alone and
  // not from the list the builder passed.
  bookmark->updateContents();
  QCOMPARE(bookmark->contents(), (QSet<DovObjectID>{upper, lower}));
  QVERIFY(!bookmark->containedObjects().contains(main->nodeWithID(outside)));
  // The box covers y from -230 to 90: the point at -10 is inside and the one at 200 is above it.
  // If y were taken to grow downward, the first would still be found but the second check guards
  // the top edge.
  QCOMPARE(main->bookmarkNodes(QPointF(10, -10)), QList<DovBookmarkNode*>{bookmark});
  QVERIFY(main->bookmarkNodes(QPointF(10, 200)).isEmpty());

  // Sticky: a content moved down and right grows the box there, the top
  // edge (and with it the header) stays.
  bookmark->setSticky(true);
  main->nodeWithID(lower)->setPosition(QPointF(100, -300));
  bookmark->updateContents();
  QCOMPARE(bookmark->position(), QPointF(-30, 90));
  // The moved node reaches to x = 300 and y = -350. With the margin the right edge is 330 and the
  // bottom -380, so the box is 360 wide and, up to the unchanged top at 90, 470 high.
  QCOMPARE(bookmark->boundingRect(), QRectF(-30, -380, 360, 470));
  // A content moved above the box lifts the top edge by the header band.
  top->setPosition(QPointF(0, 200));
  bookmark->updateContents();
  // The node's top edge is now at 200, and 200 + 30 + 60 = 290. The left edge stays at -30.
  QCOMPARE(bookmark->position(), QPointF(-30, 290));

  // setBoundingRect takes a rectangle in the same form, in either orientation.
  bookmark->setBoundingRect(QRectF(10, -100, 300, 200), true);
  // The rectangle covers y from -100 to 100. The position is its upper left corner, so the larger
  // y is used.
  QCOMPARE(bookmark->position(), QPointF(10, 100));
  QCOMPARE(bookmark->size(), QSizeF(300, 200));
  bookmark->setBoundingRect(QRectF(10, 100, 300, -200), true);
  // A negative height describes the same area from the other edge, so it must give the same
  // position and a positive size.
  QCOMPARE(bookmark->position(), QPointF(10, 100));
  QCOMPARE(bookmark->boundingRect(), QRectF(10, -100, 300, 200));
}

// Creates an application object without a GUI, so the tests run where there is no display, but
// nothing here may use widgets. The include after it is needed because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDovModelObjects)
#include "tst_dovmodelobjects.moc"
