// The comparisons of reader and writer datasets, custom-transformer input
// and output nodes and feature links, and the comparison names of dataset
// parameters, over small workspaces built in code.

#include "ui/wksp/diff/datasetparameterrenaming.h"
#include "ui/wksp/diff/datasets.h"
#include "ui/wksp/diff/ionodes.h"
#include "ui/wksp/diff/links.h"
#include "ui/wksp/diff/records.h"
#include "ui/wksp/diff/userparameters.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "seams/catalogue.h"
#include "seams/seamstest.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <tmk/exceptions.h>

#include <QtTest>
#include <functional>

using namespace ui::wksp::diff;

namespace {

// What differs between two builds of the small workspace.
struct Variant
{
  // The defaults make two builds compare as unchanged, so a test sets only the field it wants to
  // differ. CSV_3 belongs to the zones reader in smallWorkspace(), so a variant picks other
  // keywords.
  QString roadsKeyword = QStringLiteral("CSV_1");
  QString outKeyword = QStringLiteral("CSV_2");
  // The writer dataset without a dataset name: its description is its keyword.
  bool unnamedOut = false;
};

// Two CSV readers (roads, read through a user parameter named after its
// keyword, and zones), a logger, a CSV writer, two connections and a custom
// transformer with one input and one output.
std::unique_ptr<DovSuperDoc> smallWorkspace(const Variant& v = {})
{
  DovModelBuilder b;
  // The parameter name follows the keyword: CSV_1 gives SourceDataset_CSV_1. A variant with CSV_5
  // therefore changes the keyword, this name and the reference below together, while the path
  // stays the same.
  const QString roadsParameter = QStringLiteral("SourceDataset_") + v.roadsKeyword;
  b.userParameter(roadsParameter, QStringLiteral("GUI FILENAME %1 Source CSV File:").arg(roadsParameter),
                  QStringLiteral("data/roads.csv"));
  // The reader holds a reference such as $(SourceDataset_CSV_1) instead of the path, so editing
  // the user parameter alone changes what it reads. The "user parameter path" row depends on this.
  const DovObjectID roads =
      b.reader(QStringLiteral("CSV"), QStringLiteral("roads"), {{"ID", "vex_int32"}}, v.roadsKeyword,
               QPointF(0, 0), QStringLiteral("$(%1)").arg(roadsParameter));
  // This reader has its path as plain text, so its parameters can be edited without touching a
  // user parameter. It has no connection either, which keeps link changes out of the result when
  // it is removed.
  b.reader(QStringLiteral("CSV"), QStringLiteral("zones"), {{"ZONE", "vex_char(20)"}},
           QStringLiteral("CSV_3"), QPointF(0, -150), QStringLiteral("data/zones.csv"));
  const DovObjectID logger =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger"), QPointF(300, 0));
  const DovObjectID out = b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}},
                                   v.outKeyword, QPointF(600, 0), QStringLiteral("output/out.csv"));
  // Tests address the connections by position in featureLinks(): value(0) is this one and value(1)
  // the one to the writer. Swapping the two calls would change which connection they disable.
  b.link(roads, QStringLiteral("out:roads"), logger, QStringLiteral("in:Input"));
  b.link(logger, QStringLiteral("out:Logged"), out, QStringLiteral("in:out"));
  b.subDocument(QStringLiteral("Filter")).input(QStringLiteral("Features")).output(QStringLiteral("Passed"));
  auto superDoc = b.build();
  DovMainDoc* main = superDoc->mainDocument();
  // A format parameter named after the keyword, like the dataset parameter.
  main->datasetMgr(v.roadsKeyword)
      ->addFormatParameter(QStringLiteral("GUI TEXT SEPARATOR_%1 Separator:").arg(v.roadsKeyword),
                           QStringLiteral("SEPARATOR_") + v.roadsKeyword, QStringLiteral(","));
  // The name is cleared only after the build, because the connection above finds the writer's port
  // as "in:out", which is spelled with that name.
  if (v.unnamedOut)
    main->datasetMgr(v.outKeyword)->datasetName.clear();
  return superDoc;
}

// Looks a node up by its current name in the "Filter" sub-document, which must exist. Callers use
// the result without a null test, so they must pass a name the workspace has; after a setName()
// only the new name finds the node.
DovSubDocIONode* ioNodeNamed(DovSuperDoc* superDoc, const QString& name)
{
  for (DovSubDocIONode* n : superDoc->subDocument(QStringLiteral("Filter"))->subDocIONodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

// Returns the first transformer of that name, or null. As with ioNodeNamed(), the caller has to
// know that the name exists.
DovTransformerNode* transformerNamed(DovDoc* doc, const QString& name)
{
  for (DovTransformerNode* n : doc->transformerNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

// Keeps the names whose condition is true, in the order given: {true, "published"}, {false, "x"},
// {true, "attributes"} gives "published,attributes". With no condition true the result is empty,
// so a modified record without any member set shows as a line ending in a bare colon.
QString flags(std::initializer_list<std::pair<bool, const char*>> members)
{
  QStringList present;
  for (const auto& [on, name] : members)
    if (on)
      present << QLatin1String(name);
  return present.join(QLatin1Char(','));
}

// One line per change of the datasets of one kind; identical pairs must
// carry equal keys.
void describe(QStringList& lines, const char* kind, const Datasets& d)
{
  // A wrong pairing becomes a line of its own, so it makes the comparison with the expected lines
  // fail instead of passing silently as an identical pair.
  for (const auto& [b, a] : d.identical)
    if (b.get().diffComparisonKey() != a.get().diffComparisonKey())
      lines << QStringLiteral("%1 paired across keys %2/%3").arg(kind, b.get().keyword, a.get().keyword);
  for (const auto& x : d.deleted)
    lines << QStringLiteral("%1 deleted %2").arg(kind, x.get().keyword);
  for (const auto& x : d.added)
    lines << QStringLiteral("%1 added %2").arg(kind, x.get().keyword);
  // Both keywords are written because a pair may join different ones, as in "writer modified
  // CSV_2/CSV_9: description".
  for (const auto& m : d.modified)
    lines << QStringLiteral("%1 modified %2/%3: %4")
                 .arg(kind, m.before.get().keyword, m.after.get().keyword,
                      flags({{m.description.has_value(), "description"},
                             {m.parameters.has_value(), "parameters"},
                             {m.enabled.has_value(), "enabled"},
                             {m.runTimeOrder.has_value(), "runTimeOrder"}}));
}

// The same for objects keyed by persistent identity (links, input and
// output nodes).
template <typename Result, typename FlagsOf>
void describeKeyed(QStringList& lines, const char* kind, const Result& r, FlagsOf flagsOf)
{
  // The elements only need persistentID() and name(), which is why links and nodes can share this
  // template. The members of a modified record differ by type, so the caller passes flagsOf to
  // spell them.
  for (const auto& [b, a] : r.identical)
    if (b.get().persistentID() != a.get().persistentID())
      lines << QStringLiteral("%1 paired across keys %2/%3").arg(kind, b.get().name(), a.get().name());
  for (const auto& x : r.deleted)
    lines << QStringLiteral("%1 deleted %2").arg(kind, x.get().name());
  for (const auto& x : r.added)
    lines << QStringLiteral("%1 added %2").arg(kind, x.get().name());
  for (const auto& m : r.modified) {
    // Modified pairs are held to the same key rule as identical ones: a pair joined across
    // identities would otherwise look like an ordinary modification.
    if (m.before.get().persistentID() != m.after.get().persistentID())
      lines << QStringLiteral("%1 paired across keys %2/%3")
                   .arg(kind, m.before.get().name(), m.after.get().name());
    // The after side gives the name, so a moved connection is listed with its new start, as in
    // "zones.zones -> Logger.Input".
    lines << QStringLiteral("%1 modified %2: %3").arg(kind, m.after.get().name(), flagsOf(m));
  }
}

// Every change between the two workspaces that the dataset, link, input and
// output node and user-parameter comparisons report, one line each.
QStringList changesBetween(DovSuperDoc* before, DovSuperDoc* after)
{
  // The order of the lines is part of what tests compare: readers, writers, links, nodes, user
  // parameters, and within each group deleted, then added, then modified. Moving a block here
  // means reordering the expected lists.
  QStringList lines;
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  before->mainDocument()->getDatasets(readersBefore, writersBefore);
  after->mainDocument()->getDatasets(readersAfter, writersAfter);
  // The last argument tells Datasets whether it holds readers; it must agree with the lists
  // passed, since getDatasets() has already split them by role.
  describe(lines, "reader", Datasets(readersBefore, readersAfter, true));
  describe(lines, "writer", Datasets(writersBefore, writersAfter, false));

  const auto linkFlags = [](const ModifiedLinkProperties& m) {
    return flags({{m.enabled.has_value(), "enabled"},
                  {m.runTimeOrder.has_value(), "runTimeOrder"},
                  {m.fromPort.has_value(), "fromPort"},
                  {m.toPort.has_value(), "toPort"}});
  };
  const QList<DovFeatLink*> linksBefore = before->mainDocument()->featureLinks();
  const QList<DovFeatLink*> linksAfter = after->mainDocument()->featureLinks();
  const Links links(linksBefore, linksAfter);
  describeKeyed(lines, "link", links, linkFlags);

  // Both workspaces must have this sub-document, as its pointer is used at once. singleChanges()
  // verifies that before it calls this function.
  DovSubDoc* subBefore = before->subDocument(QStringLiteral("Filter"));
  DovSubDoc* subAfter = after->subDocument(QStringLiteral("Filter"));
  const QList<DovSubDocIONode*> nodesBefore = subBefore->subDocIONodes();
  const QList<DovSubDocIONode*> nodesAfter = subAfter->subDocIONodes();
  const IONodes nodes(nodesBefore, nodesAfter);
  describeKeyed(lines, "node", nodes, [](const ModifiedIONodeProperties& m) {
    return flags({{m.published.has_value(), "published"}, {m.attributes.has_value(), "attributes"}});
  });

  // The maps lead from a parameter's real name to its comparison name and must be filled before
  // UserParameters is built. Each side gets its own map: SourceDataset_CSV_1 and
  // SourceDataset_CSV_5 both point at data/roads.csv, so they meet under one comparison name and
  // count as unchanged.
  QHash<QString, QString> renamedBefore, renamedAfter;
  renameDatasetParameters(*before->mainDocument(), &renamedBefore);
  renameDatasetParameters(*after->mainDocument(), &renamedAfter);
  const UserParameters users(before->mainDocument()->globalParameterMgr()->getQuery(0),
                             after->mainDocument()->globalParameterMgr()->getQuery(0), renamedBefore,
                             renamedAfter);
  // The real name is printed, not the comparison name. A parameter whose path changed can
  // therefore appear as deleted and as added under one and the same name.
  for (const auto* p : users.deleted)
    lines << QStringLiteral("user parameter deleted %1").arg(p->name());
  for (const auto* p : users.added)
    lines << QStringLiteral("user parameter added %1").arg(p->name());
  for (const auto& m : users.modified)
    lines << QStringLiteral("user parameter modified %1").arg(m.after->name());
  return lines;
}

using Mutation = std::function<void(DovSuperDoc*)>;
using Check = std::function<void()>;

// The record of the only modified dataset pair, or null.
const ModifiedDatasetProperties* onlyModifiedReader(const Datasets& readers)
{
  // No modified pair and several modified pairs both give null, so one null test in the caller
  // covers either case. The pointer leads into the given Datasets and is valid only as long as
  // that object lives.
  return readers.modified.size() == 1 ? &readers.modified.front() : nullptr;
}

} // namespace

// QtTest stores table values by meta-type, so the non-Qt column types need these declarations.
// They have to stand at global scope and before the first addColumn() or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(Check)

class TestWkspDiffIO : public QObject
{
  Q_OBJECT

private slots:
  // The two workspaces of a comparison are built independently, and links and nodes are matched by
  // persistentID(). They can only meet if both builds hand out the same keys.
  void initTestCase() { DovModelTestHooks::setDeterministicKeys(true); }
  void init()
  {
    // QtTest calls init() and cleanup() around every data row, not once per test function, so each
    // row starts from this setup and is checked on its own.
    VEX_SEAMS_INIT();
    DovModelTestHooks::setDeterministicKeys(true);
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void singleChanges_data();
  void singleChanges();
  void datasetRecordMembers();
  void pairsByKeyWhenDisplayOrderDiffers();
  void sameNamedFeatureTypesOfTwoWritersAreNotPaired();
  void resultsFollowNameOrder();
  void runOrderNeedsBothDocuments();
  void internalChecks_data();
  void internalChecks();
  void comparisonNames_data();
  void comparisonNames();
  void documentsByTitleKeepsTheLast();
  void resultsKeepTheirInputListsPastTemporaries();
};

// The mutations are only stored here. singleChanges() runs them later, on the after workspace
// alone, so each expected line describes a step from the untouched build to the changed one.
void TestWkspDiffIO::singleChanges_data()
{
  QTest::addColumn<Variant>("beforeVariant");
  QTest::addColumn<Variant>("afterVariant");
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<QStringList>("expected");

  const Variant plain;
  // A table value must have exactly the column's type, so this lambda is held as a Mutation and
  // the rows below wrap theirs in Mutation(...). A bare lambda has a type of its own that the
  // column does not accept.
  const Mutation none = [](DovSuperDoc*) {};
  QTest::newRow("unchanged") << plain << plain << none << QStringList();
  // The builder gave the separator the value ",", so ";" is a real change. It touches a format
  // parameter of the dataset, hence no user-parameter line is expected.
  QTest::newRow("dataset parameter") << plain << plain << Mutation([](DovSuperDoc* s) {
    s->mainDocument()
        ->datasetMgr(QStringLiteral("CSV_1"))
        ->setParameterValue(QStringLiteral("SEPARATOR_CSV_1"), QStringLiteral(";"), false);
  }) << QStringList{"reader modified CSV_1/CSV_1: parameters"};
  QTest::newRow("dataset path") << plain << plain << Mutation([](DovSuperDoc* s) {
    s->mainDocument()
        ->datasetMgr(QStringLiteral("CSV_3"))
        ->setParameterValue(QStringLiteral("SourceDataset_CSV_3"), QStringLiteral("data/other.csv"), false);
  }) << QStringList{"reader modified CSV_3/CSV_3: parameters"};
  // Without a dataset name the description falls back to the keyword, so going from CSV_2 to CSV_9
  // changes the description. The two writers are still expected to pair, and not to show up as one
  // deleted and one added.
  Variant unnamed;
  unnamed.unnamedOut = true;
  Variant unnamedRenamed = unnamed;
  unnamedRenamed.outKeyword = QStringLiteral("CSV_9");
  QTest::newRow("dataset description")
      << unnamed << unnamedRenamed << none << QStringList{"writer modified CSV_2/CSV_9: description"};
  QTest::newRow("dataset enabled") << plain << plain << Mutation([](DovSuperDoc* s) {
    s->mainDocument()->datasetMgr(QStringLiteral("CSV_3"))->enabled = false;
  }) << QStringList{"reader modified CSV_3/CSV_3: enabled"};
  // No reader of the before side is called "parcels", so the new dataset has nothing to pair with
  // and can only be reported as added.
  QTest::newRow("dataset added") << plain << plain << Mutation([](DovSuperDoc* s) {
    DatasetMgr* d = s->mainDocument()->addDataset(QStringLiteral("CSV_7"), QStringLiteral("READER"),
                                                  QStringLiteral("CSV"));
    d->datasetName = QStringLiteral("parcels");
  }) << QStringList{"reader added CSV_7"};
  QTest::newRow("dataset deleted") << plain << plain << Mutation([](DovSuperDoc* s) {
    s->mainDocument()->removeDatasetWithKeyword(QStringLiteral("CSV_3"), true);
  }) << QStringList{"reader deleted CSV_3"};
  // value(1) is the second connection made in smallWorkspace(), from the logger to the writer,
  // which the expected line names.
  QTest::newRow("connection enabled") << plain << plain << Mutation([](DovSuperDoc* s) {
    s->mainDocument()->featureLinks().value(1)->setEnabled(false);
  }) << QStringList{"link modified Logger.Logged -> out.out: enabled"};
  // A connection whose start was moved to the other reader: the same link
  // joins other ports, which the user sees as a change.
  QTest::newRow("connection moved") << plain << plain << Mutation([](DovSuperDoc* s) {
    // Both pointers start as null and the searches may leave them so; the QVERIFY below tests them
    // before reconnecting. QVERIFY leaves the enclosing function with a plain return, which works
    // here because the lambda returns nothing.
    DovFeatLink* link = nullptr;
    for (DovFeatLink* l : s->mainDocument()->featureLinks())
      if (l->displayName().startsWith(QStringLiteral("roads")))
        link = l;
    DovRecordNode* zones = nullptr;
    for (DovRecordNode* node : s->mainDocument()->recordNodes())
      if (node->name() == QStringLiteral("zones"))
        zones = node;
    QVERIFY(link && zones && link->reconnect(zones->featPortFromID(QStringLiteral("out:zones"))));
  }) << QStringList{"link modified zones.zones -> Logger.Input: fromPort"};
  QTest::newRow("input published") << plain << plain << Mutation([](DovSuperDoc* s) {
    ioNodeNamed(s, QStringLiteral("Features"))->setPublished(false);
  }) << QStringList{"node modified Features: published"};
  // The attribute is added to the after side only. Publishing is left alone, so "attributes" has
  // to be the single member reported.
  QTest::newRow("output attribute added") << plain << plain << Mutation([](DovSuperDoc* s) {
    ioNodeNamed(s, QStringLiteral("Passed"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << QStringList{"node modified Passed: attributes"};
  // The reader's keyword, and with it its dataset parameter's name, differ;
  // the path is the same.
  Variant renamed;
  // This changes the keyword, the user parameter's name, the SEPARATOR_CSV_5 parameter and the
  // reference inside the reader. The empty expected list means that none of these derived names
  // may count as a change by itself.
  renamed.roadsKeyword = QStringLiteral("CSV_5");
  QTest::newRow("dataset parameter renamed with its keyword") << plain << renamed << none << QStringList();
  // The comparison name of the user parameter is derived from its path, so data/roads.csv and
  // data/lanes.csv do not meet and the parameter is expected as deleted and added. The reader is
  // expected as modified too, although its own text still refers to SourceDataset_CSV_1.
  QTest::newRow("user parameter path")
      << plain << plain << Mutation([](DovSuperDoc* s) {
           s->mainDocument()->globalParameterMgr()->setParameterValue(
               QStringLiteral("SourceDataset_CSV_1"), QStringLiteral("data/lanes.csv"), false);
         })
      << QStringList{"reader modified CSV_1/CSV_1: parameters", "user parameter deleted SourceDataset_CSV_1",
                     "user parameter added SourceDataset_CSV_1"};
}

void TestWkspDiffIO::singleChanges()
{
  QFETCH(Variant, beforeVariant);
  QFETCH(Variant, afterVariant);
  QFETCH(Mutation, mutation);
  QFETCH(QStringList, expected);

  // Both sides are built afresh for each row, so a mutation cannot leak into the next one.
  auto before = smallWorkspace(beforeVariant);
  auto after = smallWorkspace(afterVariant);
  QVERIFY(before->subDocument(QStringLiteral("Filter")) && after->subDocument(QStringLiteral("Filter")));
  // Some mutations pick a connection by index, so the count is checked before the mutation runs.
  QCOMPARE(before->mainDocument()->featureLinks().size(), 2);
  mutation(after.get());
  QCOMPARE(changesBetween(before.get(), after.get()), expected);
}

void TestWkspDiffIO::datasetRecordMembers()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DatasetMgr* zones = after->mainDocument()->datasetMgr(QStringLiteral("CSV_3"));
  // Two independent edits on one dataset must end up in one record: the enabled state and a
  // parameter value. The roads reader is left alone and forms the one identical pair.
  zones->enabled = false;
  zones->setParameterValue(QStringLiteral("SourceDataset_CSV_3"), QStringLiteral("data/other.csv"), false);
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  before->mainDocument()->getDatasets(readersBefore, writersBefore);
  after->mainDocument()->getDatasets(readersAfter, writersAfter);
  const Datasets readers(readersBefore, readersAfter, true);
  QCOMPARE(readers.datasetsBefore, readersBefore);
  QCOMPARE(readers.datasetsAfter, readersAfter);
  QVERIFY(readers.readers);
  QCOMPARE(int(readers.identical.size()), 1);
  const ModifiedDatasetProperties* m = onlyModifiedReader(readers);
  QVERIFY(m);
  // Comparing addresses shows that the record refers to the model's own dataset and not to a copy
  // of it.
  QCOMPARE(&m->after.get(), zones);
  // Value pairs read (before, after): the reader was enabled and is now disabled.
  QCOMPARE(m->enabled.value(), std::make_pair(true, false));
  QVERIFY(!m->description && !m->runTimeOrder);
  QVERIFY(m->parameters);
  QCOMPARE(m->parameters->modified.size(), 1);
  QCOMPARE(m->parameters->modified[0].valueChange.value(),
           std::make_pair(QStringLiteral("data/zones.csv"), QStringLiteral("data/other.csv")));
  // One changed parameter and the enabled state; identical parameters count
  // only when asked for.
  QCOMPARE(m->changeCount(7), 2u);
  // The argument 15 is 7 with the bit 8 added, and the count grows by exactly the number of
  // identical parameters.
  QCOMPARE(m->changeCount(15), 2u + uint(m->parameters->identical.size()));
}

void TestWkspDiffIO::pairsByKeyWhenDisplayOrderDiffers()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  // Renaming the logger reverses the display order of the two connections,
  // renaming the input node that of the two nodes. The first connection and
  // the input node are disabled (unpublished) on both sides: paired by
  // position instead of by key they would meet an enabled partner.
  for (DovSuperDoc* s : {before.get(), after.get()}) {
    // The same state is set on both sides, so it is no change in itself. It only makes the two
    // objects of each list distinguishable, which turns a wrong pairing into a visible
    // modification.
    s->mainDocument()->featureLinks().value(0)->setEnabled(false);
    ioNodeNamed(s, QStringLiteral("Features"))->setPublished(false);
  }
  // A connection's display name contains the names of its nodes. Before, "Logger.Logged..." sorts
  // ahead of "roads..."; afterwards "roads..." sorts ahead of "z_Logger...". Likewise Features
  // precedes Passed, while z_Features follows it.
  transformerNamed(after->mainDocument(), QStringLiteral("Logger"))->setName(QStringLiteral("z_Logger"));
  ioNodeNamed(after.get(), QStringLiteral("Features"))->setName(QStringLiteral("z_Features"));

  const QList<DovFeatLink*> linksBefore = before->mainDocument()->featureLinks();
  const QList<DovFeatLink*> linksAfter = after->mainDocument()->featureLinks();
  const Links links(linksBefore, linksAfter);
  // The connections' display names now differ between the sides, yet nothing may be listed as
  // modified: a renamed end node is not a change of the link.
  QVERIFY(links.deleted.empty() && links.added.empty() && links.modified.empty());
  QCOMPARE(int(links.identical.size()), 2);
  for (const auto& [b, a] : links.identical)
    QCOMPARE(b.get().persistentID(), a.get().persistentID());
  // Listed in the before side's display order.
  QCOMPARE(links.identical[0].first.get().displayName(), QStringLiteral("Logger.Logged -> out.out"));

  const QList<DovSubDocIONode*> nodesBefore = before->subDocument(QStringLiteral("Filter"))->subDocIONodes();
  const QList<DovSubDocIONode*> nodesAfter = after->subDocument(QStringLiteral("Filter"))->subDocIONodes();
  const IONodes nodes(nodesBefore, nodesAfter);
  QVERIFY(nodes.deleted.empty() && nodes.added.empty() && nodes.modified.empty());
  QCOMPARE(int(nodes.identical.size()), 2);
  for (const auto& [b, a] : nodes.identical)
    QCOMPARE(b.get().persistentID(), a.get().persistentID());
}

void TestWkspDiffIO::sameNamedFeatureTypesOfTwoWritersAreNotPaired()
{
  // The two writers agree in format, name and attributes, so the keyword is all that tells them
  // apart.
  const auto build = [] {
    DovModelBuilder b;
    b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}}, QStringLiteral("CSV_A"));
    b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}}, QStringLiteral("CSV_B"));
    return b.build();
  };
  auto before = build();
  auto after = build();
  QList<DovRecordNode*> readersBefore, writersBefore, readersAfter, writersAfter;
  collectRecordNodes(*before->mainDocument(), readersBefore, writersBefore);
  collectRecordNodes(*after->mainDocument(), readersAfter, writersAfter);
  QCOMPARE(writersAfter.size(), 2);
  QCOMPARE(writersAfter[0]->name(), writersAfter[1]->name());
  // The order in which the two nodes are collected is not relied on; the node is picked by its
  // keyword.
  DovRecordNode* changed =
      writersAfter[1]->keyword() == QLatin1String("CSV_B") ? writersAfter[1] : writersAfter[0];
  changed->featureType()->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});

  const Records writers(writersBefore, writersAfter);
  QVERIFY(writers.deleted.empty() && writers.added.empty());
  // The counts alone would not reveal a crossed pairing. Both before nodes look alike, so joining
  // A with B and B with A would also give one identical and one modified pair. Only the keywords
  // checked next show that each node met its own counterpart.
  QCOMPARE(int(writers.identical.size()), 1);
  QCOMPARE(writers.identical[0].first.get().keyword(), QStringLiteral("CSV_A"));
  QCOMPARE(writers.identical[0].second.get().keyword(), QStringLiteral("CSV_A"));
  QCOMPARE(int(writers.modified.size()), 1);
  QCOMPARE(writers.modified[0].before.get().keyword(), QStringLiteral("CSV_B"));
  QCOMPARE(&writers.modified[0].after.get(), changed);

  // The two writer datasets share their comparison key (role, format and
  // name): two on each side are paired, each with its own counterpart.
  QList<DatasetMgr*> dsReadersBefore, dsWritersBefore, dsReadersAfter, dsWritersAfter;
  before->mainDocument()->getDatasets(dsReadersBefore, dsWritersBefore);
  after->mainDocument()->getDatasets(dsReadersAfter, dsWritersAfter);
  const Datasets datasets(dsWritersBefore, dsWritersAfter, false);
  QVERIFY(datasets.modified.empty() && datasets.deleted.empty() && datasets.added.empty());
  QCOMPARE(int(datasets.identical.size()), 2);
  // As with the nodes, two identical pairs would also result from crossing these equal datasets,
  // so the keywords have to be compared.
  for (const auto& [b, a] : datasets.identical)
    QCOMPARE(b.get().keyword, a.get().keyword);
}

void TestWkspDiffIO::resultsFollowNameOrder()
{
  // Datasets listed in the document as zeta, alpha, mid; each list of the
  // result comes in name order whatever the document order.
  const auto build = [](const QStringList& names, const QString& changed) {
    // Keywords are numbered by position, so gone_b and new_b both get CSV_4, and gone_a and new_a
    // both CSV_5. They must still come out as deleted and added: an equal keyword does not make a
    // pair when the names differ.
    DovModelBuilder b;
    int n = 1;
    for (const QString& name : names)
      b.reader(QStringLiteral("CSV"), name, {{"ID", "vex_int32"}}, QStringLiteral("CSV_%1").arg(n++));
    auto superDoc = b.build();
    for (DatasetMgr* d : superDoc->mainDocument()->datasets())
      if (d->datasetName == changed)
        d->enabled = false;
    return superDoc;
  };
  auto before = build({"zeta", "alpha", "mid", "gone_b", "gone_a", "kept_z", "kept_a"}, {});
  auto after = build({"zeta", "alpha", "mid", "new_b", "new_a", "kept_z", "kept_a"}, QStringLiteral("alpha"));
  // build() disables one dataset by name; zeta is the second. It takes two modified datasets to
  // show an order at all, and in the document zeta stands before alpha.
  for (DatasetMgr* d : after->mainDocument()->datasets())
    if (d->datasetName == QLatin1String("zeta"))
      d->enabled = false;
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  before->mainDocument()->getDatasets(readersBefore, writersBefore);
  after->mainDocument()->getDatasets(readersAfter, writersAfter);
  const Datasets readers(readersBefore, readersAfter, true);
  const auto names = [](const auto& refs) {
    QStringList list;
    for (const auto& r : refs)
      list << r.get().name();
    return list;
  };
  // These two lists hold pairs where deleted and added hold single references, so names() cannot
  // read them. The before side supplies the name; paired datasets here have equal names.
  QStringList modified, identical;
  for (const auto& m : readers.modified)
    modified << m.before.get().name();
  for (const auto& [b, a] : readers.identical)
    identical << b.get().name();
  QCOMPARE(modified, (QStringList{"alpha", "zeta"}));
  // The document order of these three is mid, kept_z, kept_a, so the expected list cannot come
  // from simply keeping the input order.
  QCOMPARE(identical, (QStringList{"kept_a", "kept_z", "mid"}));
  QCOMPARE(names(readers.deleted), (QStringList{"gone_a", "gone_b"}));
  QCOMPARE(names(readers.added), (QStringList{"new_a", "new_b"}));
  // New keywords moved the run order of nothing that both sides share.
  for (const auto& m : readers.modified)
    QVERIFY(!m.runTimeOrder);
}

void TestWkspDiffIO::runOrderNeedsBothDocuments()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  // The zones reader moves ahead of the roads reader.
  after->mainDocument()->moveDataset(QStringLiteral("CSV_3"), true, -1, false);
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  before->mainDocument()->getDatasets(readersBefore, writersBefore);
  after->mainDocument()->getDatasets(readersAfter, writersAfter);
  // Confirms that the move took effect, since the checks below would have nothing to find
  // otherwise.
  QCOMPARE(readersAfter.value(0)->keyword, QStringLiteral("CSV_3"));
  {
    const Datasets readers(readersBefore, readersAfter, true);
    // One move shifts two datasets: zones goes from second to first and roads from first to
    // second. Both must be reported, with the run order as their only change.
    QCOMPARE(int(readers.modified.size()), 2);
    for (const auto& m : readers.modified) {
      QVERIFY(m.runTimeOrder);
      QVERIFY(!m.description && !m.parameters && !m.enabled);
    }
  }
  // A dataset outside any main document has no run order to compare.
  DatasetMgr detached(nullptr, QStringLiteral("CSV_3"));
  const DatasetMgr* zones = after->mainDocument()->datasetMgr(QStringLiteral("CSV_3"));
  // Role, format and name make up the key by which datasets pair, so copying them lets this
  // dataset meet the zones reader of the before side. The parameters are copied so that the two
  // also agree in path.
  detached.role = zones->role;
  detached.format = zones->format;
  detached.datasetName = zones->datasetName;
  detached.parameters = zones->parameters;
  // The list points at a local object, so detached has to be declared before the comparison and
  // outlive it.
  const QList<DatasetMgr*> detachedList{&detached};
  const QList<DatasetMgr*> zonesBefore{before->mainDocument()->datasetMgr(QStringLiteral("CSV_3"))};
  const Datasets alone(zonesBefore, detachedList, true);
  QCOMPARE(int(alone.modified.size()), 1);
  QVERIFY(!alone.modified[0].runTimeOrder);
}

void TestWkspDiffIO::internalChecks_data()
{
  // The condition column holds the text of the asserted expression as the library spells it.
  // Rewording an assertion there, even without changing its meaning, requires the same edit here.
  QTest::addColumn<Check>("comparison");
  QTest::addColumn<QString>("condition");
  QTest::addColumn<QString>("function");
  QTest::addColumn<QString>("file");

  // Lists that name one object twice stand for two objects of one key.
  QTest::newRow("datasets") << Check([] {
    auto doc = smallWorkspace();
    DatasetMgr* roads = doc->mainDocument()->datasetMgr(QStringLiteral("CSV_1"));
    const QList<DatasetMgr*> twice{roads, roads};
    const QList<DatasetMgr*> once{roads};
    const Datasets datasets(twice, once, true);
    Q_UNUSED(datasets);
  }) << "before.size() == after.size()"
                            << "Datasets::handleExistsBoth"
                            << "libs/wksp/diff/src/datasets";
  // Equal totals, but one key stands for two datasets before and another
  // for two after.
  QTest::newRow("datasets, equal totals") << Check([] {
    auto doc = smallWorkspace();
    DatasetMgr* roads = doc->mainDocument()->datasetMgr(QStringLiteral("CSV_1"));
    DatasetMgr* zones = doc->mainDocument()->datasetMgr(QStringLiteral("CSV_3"));
    // Both lists have three entries, but roads stands 2 to 1 and zones 1 to 2. Equal sizes
    // therefore pass the check that the row above trips, and the expected condition is the one on
    // the number of pairs formed.
    const QList<DatasetMgr*> b{roads, roads, zones};
    const QList<DatasetMgr*> a{roads, zones, zones};
    const Datasets datasets(b, a, true);
    Q_UNUSED(datasets);
  }) << "pairs.size() == before.size()"
                                          << "Datasets::handleExistsBoth"
                                          << "libs/wksp/diff/src/datasets";
  QTest::newRow("links") << Check([] {
    auto doc = smallWorkspace();
    DovFeatLink* link = doc->mainDocument()->featureLinks().value(0);
    const QList<DovFeatLink*> twice{link, link};
    const QList<DovFeatLink*> once{link};
    // The surplus is on the after side here, while the rows for datasets and nodes have it on the
    // before side.
    const Links links(once, twice);
    Q_UNUSED(links);
  }) << "before.size() == after.size()"
                         << "handleExistsBoth(Links&"
                         << "libs/wksp/diff/src/links";
  QTest::newRow("input and output nodes") << Check([] {
    auto doc = smallWorkspace();
    DovSubDocIONode* node = ioNodeNamed(doc.get(), QStringLiteral("Features"));
    const QList<DovSubDocIONode*> twice{node, node};
    const QList<DovSubDocIONode*> once{node};
    const IONodes ioNodes(twice, once);
    Q_UNUSED(ioNodes);
  }) << "before.size() == after.size()"
                                          << "handleExistsBoth(IONodes&"
                                          << "libs/wksp/diff/src/ionodes";
  QTest::newRow("node without feature type") << Check([] {
    // This node is created directly and never gets a feature type. It stands on both sides and so
    // pairs with itself, which takes the comparison past the size check and into the one on its
    // properties.
    DovSubDocIONode node(0);
    const QList<DovSubDocIONode*> nodes{&node};
    const IONodes ioNodes(nodes, nodes);
    Q_UNUSED(ioNodes);
  }) << "beforeFeatType != nullptr"
                                             << "compareProperties(IONodes&"
                                             << "libs/wksp/diff/src/ionodes";
}

void TestWkspDiffIO::internalChecks()
{
  QFETCH(Check, comparison);
  QFETCH(QString, condition);
  QFETCH(QString, function);
  QFETCH(QString, file);
  try {
    comparison();
    // Reached only if the comparison returned normally, which means the internal check did not
    // fire. Only FatalError is caught, so an exception of another type does not count as the
    // expected failure.
    QFAIL("the comparison must fail its internal check");
  } catch (const tmk::ex::FatalError& e) {
    QCOMPARE(e.messages().value(0), QStringLiteral("Internal error running translation"));
    // The first message is general and the second carries the expression, ending in a newline that
    // is part of the compared text.
    QCOMPARE(e.messages().value(1), QStringLiteral("Assertion: Expression: %1\n").arg(condition));
    QCOMPARE(e.frames().size(), 1);
    QCOMPARE(e.frames()[0].file, file);
    // Compilers spell signatures differently ("Links&" or
    // "ui::wksp::diff::Links &"): compare without blanks and qualifiers.
    QString spelled = e.frames()[0].function;
    // For example "handleExistsBoth(ui::wksp::diff::Links &" becomes "handleExistsBoth(Links&".
    // The expected text loses its blanks as well, and it needs to be only a part of the signature,
    // so the remaining arguments do not matter.
    spelled.remove(QLatin1Char(' ')).remove(QStringLiteral("ui::wksp::diff::"));
    QVERIFY2(spelled.contains(QString(function).remove(QLatin1Char(' '))),
             qPrintable(e.frames()[0].function));
    // The exact line is left open, so moving code within the library does not break this test.
    QVERIFY(e.frames()[0].line > 0);
  }
}

void TestWkspDiffIO::comparisonNames_data()
{
  QTest::addColumn<QString>("workspaceFile");
  QTest::addColumn<QStringList>("parameters"); // name=value, in manager order
  QTest::addColumn<QStringList>("renamed");    // name>comparison name, sorted

  QTest::newRow("no user parameters") << "/ws/a.vxw" << QStringList() << QStringList();
  // A parameter that keeps its name has no entry in the map at all; it is not mapped to itself.
  QTest::newRow("plain names stay") << "/ws/a.vxw" << QStringList{"COUNT=3", "TITLE_TEXT=x"} << QStringList();
  // The path is taken relative to the workspace folder and then made fit for a name:
  // /ws/data/roads.csv becomes data/roads.csv, then data_roads_csv. The prefix stays and the
  // keyword is replaced. DestDataset_ parameters are treated alike.
  QTest::newRow("path inside the workspace folder")
      << "/ws/a.vxw"
      << QStringList{"SourceDataset_CSV_1=/ws/data/roads.csv", "DestDataset_CSV_2=/ws/out/r.gdb"}
      << QStringList{"DestDataset_CSV_2>DestDataset_out_r_gdb",
                     "SourceDataset_CSV_1>SourceDataset_data_roads_csv"};
  // With DIR=data the value $(DIR)/roads.csv becomes data/roads.csv before the name is made. DIR
  // itself is not renamed.
  QTest::newRow("relative path, references resolved")
      << "/ws/a.vxw" << QStringList{"DIR=data", "SourceDataset_CSV_1=$(DIR)/roads.csv"}
      << QStringList{"SourceDataset_CSV_1>SourceDataset_data_roads_csv"};
  // The leading slash turns into an underscore too, which explains the two underscores in a row.
  QTest::newRow("path outside stays absolute")
      << "/ws/a.vxw" << QStringList{"SourceDataset_CSV_1=/other/roads.csv"}
      << QStringList{"SourceDataset_CSV_1>SourceDataset__other_roads_csv"};
  // The parameter that comes first in manager order gets the plain name and the next one the
  // suffix _2, so the result depends on the order of the list.
  QTest::newRow("two parameters, one path")
      << "/ws/a.vxw" << QStringList{"SourceDataset_CSV_1=data/x.csv", "SourceDataset_CSV_2=data/x.csv"}
      << QStringList{"SourceDataset_CSV_1>SourceDataset_data_x_csv",
                     "SourceDataset_CSV_2>SourceDataset_data_x_csv_2"};
  // Names that differ only in letter case count as taken.
  QTest::newRow("name taken by an earlier comparison name")
      << "/ws/a.vxw" << QStringList{"SourceDataset_CSV_1=data/x.csv", "COUNT=1", "sourcedataset_data_x_csv=2"}
      << QStringList{"SourceDataset_CSV_1>SourceDataset_data_x_csv",
                     "sourcedataset_data_x_csv>sourcedataset_data_x_csv_2"};
  // The prefix is matched by exact letter case, unlike the test for names already taken, which
  // ignores case.
  QTest::newRow("other letter case is no dataset parameter")
      << "/ws/a.vxw" << QStringList{"sourcedataset_CSV_1=data/x.csv"} << QStringList();
}

void TestWkspDiffIO::comparisonNames()
{
  QFETCH(QString, workspaceFile);
  QFETCH(QStringList, parameters);
  QFETCH(QStringList, renamed);

  DovModelBuilder b;
  for (const QString& p : parameters) {
    const QString name = p.section(QLatin1Char('='), 0, 0);
    // Only the first "=" separates name and value; section() from index 1 returns all the rest,
    // including any further "=".
    b.userParameter(name, QStringLiteral("GUI TEXT %1 %1:").arg(name), p.section(QLatin1Char('='), 1));
  }
  auto superDoc = b.build();
  // The file path must be set before renaming, because the workspace folder, here /ws, is what
  // paths are made relative to.
  superDoc->filePath = workspaceFile;
  QCOMPARE(superDoc->mainDocument()->globalParameterMgr()->getParameters(0).size(), parameters.size());

  QHash<QString, QString> map;
  renameDatasetParameters(*superDoc->mainDocument(), &map);
  QStringList actual;
  for (auto it = map.cbegin(); it != map.cend(); ++it)
    actual << it.key() + QLatin1Char('>') + it.value();
  // QHash iterates in no fixed order, so the entries are sorted first; the expected lists in the
  // table have to be in that order too.
  actual.sort();
  QCOMPARE(actual, renamed);
  // Comparison names are distinct: every parameter keeps its own key.
  const QStringList names = superDoc->mainDocument()->globalParameterMgr()->getParameters(0);
  // Parameters sharing a key would collapse into one entry and make the map smaller than the list.
  // Since keys ignore letter case, a parameter that is itself called sourcedataset_data_x_csv must
  // give way to the earlier comparison name SourceDataset_data_x_csv.
  QCOMPARE(parameterNamesByKey(names, map).size(), names.size());
}

void TestWkspDiffIO::documentsByTitleKeepsTheLast()
{
  DovModelBuilder b;
  // Titles that differ only in letter case belong to two documents, and each must be found under
  // its exact spelling.
  b.subDocument(QStringLiteral("Buffer"));
  b.subDocument(QStringLiteral("buffer"));
  auto superDoc = b.build();
  QList<DovSubDoc*> documents = superDoc->subDocuments();
  QCOMPARE(documents.size(), 2);
  documents << documents.first();
  const auto byTitle = documentsByTitle(documents);
  // The list now has three entries but only two titles, so the repeated one must not add a third.
  QCOMPARE(byTitle.size(), 2);
  QCOMPARE(byTitle.value(QStringLiteral("Buffer")), documents.first());
  QCOMPARE(byTitle.value(QStringLiteral("buffer")), documents.at(1));
  QVERIFY(documentsByTitle(QList<DovSubDoc*>()).isEmpty());
}

// The macro only needs the class declaration, so a slot may be defined below it. QtTest finds the
// slots through the meta-object code included at the end of the file.
QTEST_MAIN(TestWkspDiffIO)
// The model hands its lists out as temporaries; a result built from them
// keeps lists of its own that outlive them (the summary reads them later).
void TestWkspDiffIO::resultsKeepTheirInputListsPastTemporaries()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DovSubDoc* subBefore = before->subDocument(QStringLiteral("Filter"));
  DovSubDoc* subAfter = after->subDocument(QStringLiteral("Filter"));
  QVERIFY(subBefore && subAfter);
  // The lists passed here are gone at the end of this statement. If the result merely referred to
  // them, every later read of linksBefore or linksAfter would touch freed memory.
  const Links links(before->mainDocument()->featureLinks(), after->mainDocument()->featureLinks());
  const IONodes nodes(subBefore->subDocIONodes(), subAfter->subDocIONodes());
  // Returns its list by value, so the Datasets below is built from temporaries just like the other
  // two results.
  auto readers = [](DovSuperDoc* s) {
    QList<DatasetMgr*> r, w;
    s->mainDocument()->getDatasets(r, w);
    return r;
  };
  const Datasets datasets(readers(before.get()), readers(after.get()), true);
  // The model is not changed in between, so asking it again gives the contents the kept lists must
  // have.
  QCOMPARE(links.linksBefore, before->mainDocument()->featureLinks());
  QCOMPARE(links.linksAfter, after->mainDocument()->featureLinks());
  QCOMPARE(nodes.nodesBefore, subBefore->subDocIONodes());
  QCOMPARE(nodes.nodesAfter, subAfter->subDocIONodes());
  QCOMPARE(datasets.datasetsBefore, readers(before.get()));
  QCOMPARE(datasets.datasetsAfter, readers(after.get()));
  // Two empty lists would compare equal as well, so this makes sure that the comparisons above had
  // something to compare.
  QVERIFY(!links.linksBefore.isEmpty() && !nodes.nodesBefore.isEmpty() && !datasets.datasetsBefore.isEmpty());
}

#include "tst_wkspdiffio.moc"
