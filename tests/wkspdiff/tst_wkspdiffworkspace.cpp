// Whole-workspace comparisons: main documents, custom transformer
// definitions matched by title, the lookups the comparison screens run,
// and the comparison caches of the compared documents.

#include "ui/wksp/diff/documentutil.h"
#include "ui/wksp/diff/workspace.h"

#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "transformermgr.h"

#include "seams/catalogue.h"
#include "seams/seamstest.h"

#include "ui/param/model/form.h"

#include <tmk/exceptions.h>

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>

using namespace ui::wksp::diff;

namespace {

// A reader, a manager, a junction, two loggers and a writer, with one user
// parameter and a custom transformer definition.
std::unique_ptr<DovSuperDoc> smallWorkspace(const QStringList& subDocuments = {QStringLiteral("ZoneFilter")})
{
  // Tests build both sides of a comparison here and then change one of them, so two calls with the
  // same titles must give workspaces that compare as identical. That depends on the deterministic
  // keys switched on in initTestCase and init; with keys that differed from call to call, nodes
  // would show up as deleted and added.
  DovModelBuilder b;
  b.userParameter(QStringLiteral("SOURCE_DIR"), QStringLiteral("GUI DIRNAME SOURCE_DIR Source Folder:"),
                  QStringLiteral("data"));
  const DovObjectID roads = b.reader(QStringLiteral("CSV"), QStringLiteral("roads"),
                                     {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  const DovObjectID manager =
      b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("Manager"), QPointF(300, 0));
  const DovObjectID junction =
      b.transformer(QStringLiteral("Junction"), QStringLiteral("Junction"), QPointF(450, 0));
  // B_Logger and C_Logger share a type and differ in name, position and prefix. Mutations find
  // them by name, and the run order row needs two transformers whose places can be swapped.
  b.transformer(QStringLiteral("Logger"), QStringLiteral("B_Logger"), QPointF(600, 0),
                {{"LOG_PREFIX", "first"}});
  b.transformer(QStringLiteral("Logger"), QStringLiteral("C_Logger"), QPointF(600, 100),
                {{"LOG_PREFIX", "second"}});
  // The version row of singleChanges_data replaces this node's configuration with the one returned
  // for 1 and expects a version change, so the node placed here must carry another version.
  b.transformer(QStringLiteral("Renamer"), QStringLiteral("Renamer"), QPointF(600, 200), {{"NEW_NAME", "x"}});
  const DovObjectID out =
      b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  // The path runs roads, manager, junction, out. The loggers and the Renamer hang on no link, so
  // changing them can't disturb the links result. Through this path out receives ID and NAME from
  // roads, which the propagated attribute row relies on.
  b.link(roads, QStringLiteral("out:roads"), manager, QStringLiteral("in:Input"));
  b.link(manager, QStringLiteral("out:Output"), junction, QStringLiteral("in:Input"));
  b.link(junction, QStringLiteral("out:Output"), out, QStringLiteral("in:out"));
  // Each title adds one definition with an input, an output and its own Logger. That Logger is
  // called Inner in each of them, so a test must pick the sub-document before it searches by name.
  // An empty list gives a workspace with a main document only.
  for (const QString& title : subDocuments) {
    b.subDocument(title).input(QStringLiteral("Features")).output(QStringLiteral("Passed"));
    b.transformer(QStringLiteral("Logger"), QStringLiteral("Inner"), QPointF(300, 0),
                  {{"LOG_PREFIX", "inner"}}, title);
  }
  return b.build();
}

// Returns the first match, or null for an unknown name. The mutations use the result without a
// check, so they may only name transformers that smallWorkspace creates. Junctions are found here
// too.
DovTransformerNode* transformerNamed(DovDoc* doc, const QString& name)
{
  for (DovTransformerNode* n : doc->transformerNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

// Reader and writer records sit in one list, so the name alone decides which one is returned. That
// works while their names differ, as roads and out do. An unknown name gives null.
DovRecordNode* recordNamed(DovDoc* doc, const QString& name)
{
  for (DovRecordNode* n : doc->recordNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

std::unique_ptr<DovSuperDoc> load(const QString& path)
{
  // The document takes the delegate in its constructor, so the delegate must exist first. Giving
  // it the document as QObject parent afterwards hands over ownership: it is deleted with the
  // document, also when loading fails below.
  auto* delegate = new RecordingDelegate;
  auto doc = std::make_unique<DovSuperDoc>(delegate);
  delegate->setParent(doc.get());
  WorkspaceLoader loader(doc.get(), path);
  // On failure the half-loaded document is destroyed and the caller gets null, which the sample
  // test turns into a failed check before it uses either side.
  if (!loader.loadFile(true, true, 0))
    return nullptr;
  // The path is stored here because the sample test expects the comparison to report the file name
  // of each side.
  doc->filePath = path;
  return doc;
}

// Compare mode has every document generate its comparison form first.
void generateDiffForms(DovSuperDoc& superDoc)
{
  // Tests that call this do so after their mutation, so that the forms are made from the changed
  // documents. singleChangesAfterAnEarlierComparison leaves the call out and compares without it.
  for (DovDoc* doc : superDoc.documents())
    doc->generateDiffForm();
}

// Works for a result of any kind that has the three lists. A modified pair counts once, not once
// per side: two transformers that swap their run order give 2. Identical pairs are left out, so 0
// means no change.
template <typename Result>
int changed(const Result& r)
{
  return int(r.deleted.size() + r.added.size() + r.modified.size());
}

// Deleted, added and modified items of every result of the main document,
// by result name ("transformers", "junctions", ...).
QMap<QString, int> changesByResult(const MainDocument& m)
{
  // Results without changes get no entry, so an unchanged document gives an empty map. Tests
  // compare the whole map, which also catches a change that leaks into a result where it doesn't
  // belong.
  QMap<QString, int> changes;
  auto note = [&](const char* name, int n) {
    if (n)
      changes.insert(QLatin1String(name), n);
  };
  // These names are the values of the result column in singleChanges_data, and singleChanges
  // branches on them. A name altered here has to be altered in both places.
  note("transformers", changed(m.transformers()));
  note("junctions", changed(m.junctions()));
  note("readerDatasets", changed(m.readerDatasets()));
  note("writerDatasets", changed(m.writerDatasets()));
  note("readerRecords", changed(m.readerRecords()));
  note("writerRecords", changed(m.writerRecords()));
  note("links", changed(m.links()));
  note("metaParameters", changed(m.metaParameters()));
  note("userGlobalParameters", changed(m.userGlobalParameters()));
  note("serverGlobalParameters", changed(m.serverGlobalParameters()));
  return changes;
}

// The fields a transformer change record holds ("version", "parameters",
// "enabled", "runtimeOrder").
QStringList fieldsOf(const ModifiedTransformerProperties& p)
{
  // The names are appended in a fixed order and compared as a list, so an expected list with
  // several fields has to follow the order used here.
  QStringList fields;
  if (p.version)
    fields << QStringLiteral("version");
  if (p.parameters)
    fields << QStringLiteral("parameters");
  // This asks whether a change was recorded, not what the new state is: switching C_Logger off
  // still lists the field.
  if (p.enabled)
    fields << QStringLiteral("enabled");
  if (p.runtimeOrder)
    fields << QStringLiteral("runtimeOrder");
  return fields;
}

QStringList fieldsOf(const ModifiedRecordProperties& p)
{
  // The overload for feature type records follows the same scheme, with its own set of fields and
  // its own order.
  QStringList fields;
  if (p.parameters)
    fields << QStringLiteral("parameters");
  if (p.attributes)
    fields << QStringLiteral("attributes");
  if (p.enabled)
    fields << QStringLiteral("enabled");
  if (p.properties)
    fields << QStringLiteral("properties");
  return fields;
}

template <typename Result>
std::uint32_t listsSelected(const Result& r, std::uint32_t mask)
{
  // The sizes must be passed in the order identical, added, deleted, modified; swapping two of
  // them would tie the mask to the wrong lists. Tests use this to work out the count they expect
  // from a nested parameter result.
  return countSelected(mask, r.identical.size(), r.added.size(), r.deleted.size(), r.modified.size());
}

// A comparison may fill caches in the documents while it runs, but they must be gone once the
// Workspace constructor has ended, also when it ended by an exception. Tests call this while the
// Workspace is still alive. A failed check leaves only this helper, so the calling test is marked
// as failed but runs on.
void verifyCachesEmpty(const DovSuperDoc& superDoc)
{
  for (DovDoc* doc : superDoc.documents())
    QVERIFY2(!doc->hasComparisonCache(), qPrintable(doc->title()));
}

using Mutation = std::function<void(DovSuperDoc*)>;

} // namespace

// The macro specialises a Qt template and therefore has to stand at global scope, outside the
// unnamed namespace. Without it the mutations could not be a column of the test table.
Q_DECLARE_METATYPE(Mutation)

class TestWkspDiffWorkspace : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs this once, while init and cleanup run around each test function and each data
  // row. init sets the keys again, so no row depends on what the row before left behind.
  void initTestCase() { DovModelTestHooks::setDeterministicKeys(true); }
  void init()
  {
    VEX_SEAMS_INIT();
    DovModelTestHooks::setDeterministicKeys(true);
    // The catalogue folder is named before the catalogue is asked for. The transformers that
    // smallWorkspace places and the configuration that the version row fetches depend on it.
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    DovModelBuilder::ensureCatalogue();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void sampleComparedWithItselfIsIdentical_data();
  void sampleComparedWithItselfIsIdentical();
  void singleChanges_data();
  void singleChanges();
  // Both tests run over the same table, so a new row is tried on fresh documents and on documents
  // that have been compared before.
  void singleChangesAfterAnEarlierComparison_data() { singleChanges_data(); }
  void singleChangesAfterAnEarlierComparison();
  void subDocumentsMatchedByTitle();
  void documentRefsOfOneSidedPairs();
  void datasetChangeKinds();
  void duplicateKeyLeavesCachesEmpty();
};

void TestWkspDiffWorkspace::sampleComparedWithItselfIsIdentical_data()
{
  QTest::addColumn<QString>("path");
  const QDir examples(QStringLiteral(VEX_EXAMPLES));
  const QStringList files = examples.entryList({QStringLiteral("*.vxw")}, QDir::Files, QDir::Name);
  // Without this check an empty or wrong folder would give a table without rows and hide that
  // nothing was compared.
  QVERIFY(!files.isEmpty());
  for (const QString& file : files) {
    // The engine compares loaded workspaces; a control file is read by the
    // program into one first.
    QFile content(examples.filePath(file));
    // Only the first 4096 bytes are searched, and peek doesn't move the reading position. A file
    // that can't be opened still gets its row, so it isn't dropped unnoticed.
    if (content.open(QIODevice::ReadOnly) && !content.peek(4096).contains("<?xml"))
      continue;
    QTest::newRow(qPrintable(file)) << examples.filePath(file);
  }
}

// Loads one file twice and expects no difference at all. It then checks the sizes of the identical
// lists against the document, because an empty list of changes could also mean that some nodes
// were not looked at.
void TestWkspDiffWorkspace::sampleComparedWithItselfIsIdentical()
{
  QFETCH(QString, path);
  // Two separate loads share no node objects, so pairs have to be found by key and not by address.
  auto before = load(path);
  auto after = load(path);
  QVERIFY(before && after);
  generateDiffForms(*before);
  generateDiffForms(*after);

  // The results refer to nodes inside both documents, so before and after must outlive the
  // Workspace. Declaring them first ensures this.
  const Workspace w(*before, *after);
  QCOMPARE(w.fileNameBefore(), QFileInfo(path).fileName());
  QCOMPARE(w.fileNameAfter(), QFileInfo(path).fileName());
  QVERIFY(w.mainDocument().has_value());
  const MainDocument& m = *w.mainDocument();
  QCOMPARE(changesByResult(m), (QMap<QString, int>()));
  QVERIFY(!m.hasChanges());
  DovMainDoc* main = before->mainDocument();
  QCOMPARE(qsizetype(m.transformers().identical.size()), main->nonJunctionTransformerNodes().size());
  QCOMPARE(qsizetype(m.junctions().identical.size()), main->junctionNodes().size());
  QCOMPARE(qsizetype(m.links().identical.size()), main->featureLinks().size());
  // Records are split into a reader and a writer result; only the sum of both can match the
  // document's single list. The same goes for the datasets below.
  QCOMPARE(qsizetype(m.readerRecords().identical.size() + m.writerRecords().identical.size()),
           main->recordNodes().size());
  QCOMPARE(qsizetype(m.readerDatasets().identical.size() + m.writerDatasets().identical.size()),
           main->datasets().size());
  for (const auto& [b, a] : m.transformers().identical)
    QCOMPARE(b.get().persistentKey(), a.get().persistentKey());
  QVERIFY(deletedNodes(m).isEmpty() && addedNodes(m).isEmpty() && modifiedNodes(m, true).isEmpty());

  QVERIFY(w.deletedSubDocuments().empty() && w.addedSubDocuments().empty() &&
          w.modifiedSubDocuments().empty());
  QCOMPARE(qsizetype(w.identicalSubDocuments().size()), before->subDocuments().size());
  for (const SubDocumentEntry& entry : w.identicalSubDocuments()) {
    // The tests pin three states: 2 for a pair with both sides, 1 for a deleted sub-document and 4
    // for an added one. A pair with both sides keeps 2 even when its content has changed, so the
    // state does not replace hasChanges.
    QCOMPARE(entry.result.state(), std::uint8_t(2));
    QVERIFY(!entry.result.hasChanges());
    QCOMPARE(entry.before->title(), entry.after->title());
    QCOMPARE(qsizetype(entry.result.transformers().identical.size()),
             entry.before->nonJunctionTransformerNodes().size());
    QCOMPARE(qsizetype(entry.result.ioNodes().identical.size()), entry.before->subDocIONodes().size());
  }
  // Every document of either side finds its pair; none is one-sided.
  for (DovSuperDoc* side : {before.get(), after.get()}) {
    // findDocument takes a document of either workspace, so the before and the after documents are
    // looked up in turn.
    for (DovDoc* doc : side->documents()) {
      const auto ref = w.findDocument(*doc);
      QVERIFY2(ref.has_value(), qPrintable(doc->title()));
      QCOMPARE(documentTitle(*ref), doc->title());
      QVERIFY(!isOneSidedDocument(*ref));
    }
  }
  verifyCachesEmpty(*before);
  verifyCachesEmpty(*after);
}

// Each row changes one thing in the after workspace and names the single result that may react.
// Rows with an empty result describe edits that the comparison must ignore.
void TestWkspDiffWorkspace::singleChanges_data()
{
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<QString>("result"); // the only main-document result that changes; "" none
  QTest::addColumn<QString>("list");   // deleted, added or modified
  QTest::addColumn<int>("count");
  QTest::addColumn<QStringList>("fields"); // of every change record

  // The mutations run after this function has returned, so they capture this helper by value; a
  // reference to it would be dangling by then.
  auto main = [](DovSuperDoc* s) { return s->mainDocument(); };
  QTest::newRow("transformer parameter") << Mutation([=](DovSuperDoc* s) {
    transformerNamed(main(s), QStringLiteral("B_Logger"))
        ->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("changed"), false);
  }) << "transformers"
                                         << "modified" << 1 << QStringList{"parameters"};
  QTest::newRow("transformer version") << Mutation([=](DovSuperDoc* s) {
    // The node receives a copy, so the document doesn't share the configuration object that the
    // manager returned.
    transformerNamed(main(s), QStringLiteral("Renamer"))
        ->setTransformerCfg(
            TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("Renamer"), 1)->copy(), true,
            true);
  }) << "transformers"
                                       << "modified" << 1 << QStringList{"version"};
  QTest::newRow("transformer enabled") << Mutation([=](DovSuperDoc* s) {
    transformerNamed(main(s), QStringLiteral("C_Logger"))->setEnabled(false);
  }) << "transformers"
                                       << "modified" << 1 << QStringList{"enabled"};
  // Moving one transformer in the run order moves the one it passes too.
  QTest::newRow("transformer run order") << Mutation([=](DovSuperDoc* s) {
    // The indices are first made distinct, because swapping two equal values would change nothing.
    // The expected count of 2 also says that numbering the other transformers in list order is not
    // reported as a change.
    int index = 0;
    for (DovTransformerNode* n : main(s)->transformerNodes())
      n->executionIndex = index++;
    std::swap(transformerNamed(main(s), QStringLiteral("B_Logger"))->executionIndex,
              transformerNamed(main(s), QStringLiteral("C_Logger"))->executionIndex);
  }) << "transformers"
                                         << "modified" << 2 << QStringList{"runtimeOrder"};
  QTest::newRow("transformer added") << Mutation([=](DovSuperDoc* s) {
    // The new Logger has no partner by key on the before side, so it counts as added; the reversed
    // comparison in singleChanges must show it as deleted.
    main(s)->addTransformer(QStringLiteral("Logger"), -1, true, true);
  }) << "transformers"
                                     << "added" << 1 << QStringList();
  // Renaming keeps the key: the transformer pairs with itself, and its name
  // is not compared.
  QTest::newRow("transformer renamed") << Mutation([=](DovSuperDoc* s) {
    transformerNamed(main(s), QStringLiteral("B_Logger"))->setName(QStringLiteral("Z_Logger"));
  }) << ""
                                       << "" << 0 << QStringList();
  // A junction is a transformer node in the document but has a result of its own, so the
  // transformers result must stay empty here.
  QTest::newRow("junction enabled") << Mutation([=](DovSuperDoc* s) {
    transformerNamed(main(s), QStringLiteral("Junction"))->setEnabled(false);
  }) << "junctions"
                                    << "modified" << 1 << QStringList{"enabled"};
  QTest::newRow("junction moved") << Mutation([=](DovSuperDoc* s) {
    // Only the position changes, and the layout on the canvas is not compared.
    auto* j = transformerNamed(main(s), QStringLiteral("Junction"));
    j->setBoundingRect(j->boundingRect().translated(50, 50), false);
  }) << ""
                                  << "" << 0 << QStringList();
  QTest::newRow("feature type attribute added") << Mutation([=](DovSuperDoc* s) {
    recordNamed(main(s), QStringLiteral("roads"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << "readerRecords"
                                                << "modified" << 1 << QStringList{"attributes"};
  QTest::newRow("feature type attribute deleted") << Mutation([=](DovSuperDoc* s) {
    DovFeatureType* ft = recordNamed(main(s), QStringLiteral("roads"))->featureType();
    ft->removeAttribute(ft->attribute(QStringLiteral("NAME")));
  }) << "readerRecords"
                                                  << "modified" << 1 << QStringList{"attributes"};
  // The writer's NAME arrives from the reader: losing it there is no change
  // of the writer's feature type.
  QTest::newRow("propagated attribute deleted") << Mutation([=](DovSuperDoc* s) {
    DovFeatureType* ft = recordNamed(main(s), QStringLiteral("out"))->featureType();
    ft->removeAttribute(ft->attribute(QStringLiteral("NAME")));
  }) << ""
                                                << "" << 0 << QStringList();
  QTest::newRow("feature type attribute changed") << Mutation([=](DovSuperDoc* s) {
    // Unlike the loss of a propagated attribute, a changed definition is reported on the writer:
    // NAME goes from vex_char(80) to vex_char(100).
    recordNamed(main(s), QStringLiteral("out"))
        ->featureType()
        ->attribute(QStringLiteral("NAME"))
        ->setAttributeDef({QStringLiteral("NAME"), QStringLiteral("vex_char(100)"), {}, {}});
  }) << "writerRecords"
                                                  << "modified" << 1 << QStringList{"attributes"};
  QTest::newRow("feature type attribute exposed") << Mutation([=](DovSuperDoc* s) {
    // The flag is toggled instead of set to a fixed value, so the row makes a real change whatever
    // state the builder starts with.
    DovAttribute* a =
        recordNamed(main(s), QStringLiteral("out"))->featureType()->attribute(QStringLiteral("ID"));
    a->setExposed(!a->exposed());
  }) << "writerRecords"
                                                  << "modified" << 1 << QStringList{"attributes"};
}

// Runs one mutation and checks it in several ways: the counts by result, the comparison with the
// sides exchanged, the lists of changed nodes, and the change record with its mask-dependent
// counts.
void TestWkspDiffWorkspace::singleChanges()
{
  QFETCH(Mutation, mutation);
  QFETCH(QString, result);
  QFETCH(QString, list);
  QFETCH(int, count);
  QFETCH(QStringList, fields);

  auto before = smallWorkspace();
  auto after = smallWorkspace();
  mutation(after.get());
  // The forms come after the mutation; made earlier, they would describe the unchanged document.
  generateDiffForms(*before);
  generateDiffForms(*after);

  const Workspace w(*before, *after);
  const MainDocument& m = *w.mainDocument();
  const QMap<QString, int> changes = changesByResult(m);
  QMap<QString, int> expected;
  if (!result.isEmpty())
    expected.insert(result, count);
  QCOMPARE(changes, expected);
  QCOMPARE(m.hasChanges(), !result.isEmpty());
  // The custom transformer definitions are untouched.
  QCOMPARE(int(w.identicalSubDocuments().size()), 1);
  QVERIFY(w.modifiedSubDocuments().empty() && w.deletedSubDocuments().empty() &&
          w.addedSubDocuments().empty());

  // The same comparison the other way round turns added into deleted.
  const Workspace reverse(*after, *before);
  const QString reverseList = list == QLatin1String("added") ? QStringLiteral("deleted") : list;
  // The totals are the same in both directions because added and deleted items are summed. The
  // added row gives transformers 1 here as well, and verifyTransformers checks which list holds
  // it.
  QCOMPARE(changesByResult(*reverse.mainDocument()), changes);

  // Only the added row reads the reversed result r. A failed check inside the lambda leaves the
  // lambda, not the test.
  auto verifyTransformers = [&](const Transformers& t, const Transformers& r) {
    if (list == QLatin1String("added")) {
      QCOMPARE(int(t.added.size()), count);
      QCOMPARE(int(r.deleted.size()), count);
      QCOMPARE(addedNodes(m).size(), count);
      return;
    }
    QCOMPARE(int(t.modified.size()), count);
    QCOMPARE(modifiedNodes(m, true).size(), count);
    QCOMPARE(modifiedNodes(m, false).size(), count);
    for (const auto& change : t.modified) {
      // A modified entry joins two nodes with one key, which shows that the pair was matched and
      // not put together from two different transformers.
      QCOMPARE(change.before.get().persistentKey(), change.after.get().persistentKey());
      QCOMPARE(fieldsOf(change.properties), fields);
      // Single-value changes count one each whatever the mask; nested
      // parameters count the lists the mask selects.
      const auto& p = change.properties;
      const std::uint32_t singles =
          (p.version ? 1u : 0u) + (p.enabled ? 1u : 0u) + (p.runtimeOrder ? 1u : 0u);
      // The masks cover each of the four bits alone and two combinations, so a list tied to the
      // wrong bit shows up.
      for (std::uint32_t mask : {1u, 2u, 4u, 7u, 8u, 15u})
        QCOMPARE(p.changeCount(mask), singles + (p.parameters ? listsSelected(*p.parameters, mask) : 0u));
      // With mask 7 each changed field counts one in these rows. For the parameter row singles is
      // 0 and the single changed LOG_PREFIX gives 1, which equals the one entry in fields; for the
      // enabled row singles alone gives the 1.
      QCOMPARE(p.changeCount(7), std::uint32_t(fields.size()));
    }
  };
  if (result == QLatin1String("transformers")) {
    verifyTransformers(m.transformers(), reverse.mainDocument()->transformers());
  } else if (result == QLatin1String("junctions")) {
    QCOMPARE(int(m.junctions().modified.size()), 1);
    const auto& change = m.junctions().modified[0];
    // The recorded pair is before, then after: the junction was on and is now off. The count below
    // stays 1 under mask 8, since a single value does not depend on the mask.
    QCOMPARE(change.properties.enabled.value(), std::make_pair(true, false));
    QCOMPARE(change.properties.changeCount(8), 1u);
    // The second argument of modifiedNodes selects the side: false gives the after nodes, true the
    // before nodes.
    QCOMPARE(modifiedNodes(m, false), QList<const DovNetworkNode*>{&change.after.get()});
  } else if (result.endsWith(QLatin1String("Records"))) {
    const Records& records = result == QLatin1String("readerRecords") ? m.readerRecords() : m.writerRecords();
    QCOMPARE(int(records.modified.size()), 1);
    const auto& p = records.modified[0].properties;
    // This check must come before the next one. The record rows expect the attributes field, and a
    // failure returns here, so attributes is known to be present when it is dereferenced.
    QCOMPARE(fieldsOf(p), fields);
    QCOMPARE(p.changeCount(7), p.attributes->changeCount(7));
    QCOMPARE(p.changeCount(7), 1u);
    QCOMPARE(modifiedNodes(m, true), QList<const DovNetworkNode*>{&records.modified[0].before.get()});
  }
  verifyCachesEmpty(*before);
  verifyCachesEmpty(*after);
}

// The documents keep what a comparison made of them (object lists, run
// orders, forms) for the next one: a change made in between is found as if
// they had never been compared.
void TestWkspDiffWorkspace::singleChangesAfterAnEarlierComparison()
{
  QFETCH(Mutation, mutation);
  QFETCH(QString, result);
  QFETCH(int, count);

  auto before = smallWorkspace();
  auto after = smallWorkspace();
  {
    // The inner block ends the first comparison before the mutation, so none of its results still
    // refers to nodes that are about to change.
    const Workspace first(*before, *after);
    QVERIFY(!first.mainDocument()->hasChanges());
  }
  mutation(after.get());

  const Workspace w(*before, *after);
  QMap<QString, int> expected;
  if (!result.isEmpty())
    expected.insert(result, count);
  QCOMPARE(changesByResult(*w.mainDocument()), expected);
  const Workspace reverse(*after, *before);
  QCOMPARE(changesByResult(*reverse.mainDocument()), expected);
  verifyCachesEmpty(*before);
  verifyCachesEmpty(*after);
}

// Sub-documents are matched by their exact title, case included, and a title with no partner
// becomes a one-sided entry whose other side is an empty dummy.
void TestWkspDiffWorkspace::subDocumentsMatchedByTitle()
{
  // Before: ZoneFilter, Buffer, Cleaner. After: ZoneFilter with a changed
  // inner transformer, buffer (other case), Cleaner unchanged, Extra.
  auto before =
      smallWorkspace({QStringLiteral("ZoneFilter"), QStringLiteral("Buffer"), QStringLiteral("Cleaner")});
  auto after = smallWorkspace({QStringLiteral("ZoneFilter"), QStringLiteral("buffer"),
                               QStringLiteral("Cleaner"), QStringLiteral("Extra")});
  // The sub-document is chosen first, since each definition contains a transformer called Inner.
  transformerNamed(after->subDocument(QStringLiteral("ZoneFilter")), QStringLiteral("Inner"))
      ->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("changed"), false);
  generateDiffForms(*before);
  generateDiffForms(*after);

  const Workspace w(*before, *after);
  QVERIFY(!w.mainDocument()->hasChanges()); // sub-documents do not count
  // ZoneFilter is modified and Cleaner identical. Buffer and buffer differ in case and do not
  // pair, so Buffer is deleted and buffer is added; with Extra that makes two added.
  QCOMPARE(int(w.modifiedSubDocuments().size()), 1);
  QCOMPARE(int(w.identicalSubDocuments().size()), 1);
  QCOMPARE(int(w.deletedSubDocuments().size()), 1);
  QCOMPARE(int(w.addedSubDocuments().size()), 2);

  const SubDocumentEntry& modified = w.modifiedSubDocuments()[0];
  QCOMPARE(modified.after->title(), QStringLiteral("ZoneFilter"));
  QCOMPARE(modified.result.state(), std::uint8_t(2));
  QCOMPARE(int(modified.result.transformers().modified.size()), 1);
  QCOMPARE(modifiedNodes(modified.result, true).size(), modifiedNodes(modified.result, false).size());
  // The addresses are compared: the list must hold the node of the before document itself, not an
  // equal one.
  QCOMPARE(modifiedNodes(modified.result, true)[0], &modified.result.transformers().modified[0].before.get());
  QVERIFY(w.findModifiedSubDocument(QStringLiteral("ZoneFilter")).has_value());
  QVERIFY(!w.findModifiedSubDocument(QStringLiteral("zonefilter")).has_value());
  QCOMPARE(w.identicalSubDocuments()[0].before->title(), QStringLiteral("Cleaner"));

  // Deleted: the after side is the after workspace's empty dummy, and the
  // before side's content shows as deleted.
  const auto deleted = w.findDeletedSubDocument(QStringLiteral("Buffer"));
  QVERIFY(deleted.has_value());
  const SubDocumentEntry& d = deleted->get();
  QCOMPARE(d.after, after->emptyDummySubDoc());
  QCOMPARE(d.result.after(), d.after);
  QCOMPARE(d.result.state(), std::uint8_t(1));
  QCOMPARE(qsizetype(d.result.transformers().deleted.size()), d.before->nonJunctionTransformerNodes().size());
  QCOMPARE(qsizetype(d.result.ioNodes().deleted.size()), d.before->subDocIONodes().size());
  // For a sub-document the deleted nodes are gathered from three results: transformers, junctions
  // and IO nodes. The expected size is therefore the sum of the three lists of the before side.
  QCOMPARE(deletedNodes(d.result).size(), d.before->nonJunctionTransformerNodes().size() +
                                              d.before->junctionNodes().size() +
                                              d.before->subDocIONodes().size());
  QVERIFY(addedNodes(d.result).isEmpty());

  // Added, by the after title; the other case is another sub-document.
  QVERIFY(w.findAddedSubDocument(QStringLiteral("buffer")).has_value());
  QVERIFY(!w.findAddedSubDocument(QStringLiteral("Buffer")).has_value());
  const auto extra = w.findAddedSubDocument(QStringLiteral("Extra"));
  QVERIFY(extra.has_value());
  // This mirrors the deleted case: the dummy now belongs to the before workspace.
  QCOMPARE(extra->get().before, before->emptyDummySubDoc());
  QCOMPARE(extra->get().result.state(), std::uint8_t(4));
  QCOMPARE(qsizetype(extra->get().result.transformers().added.size()),
           extra->get().after->nonJunctionTransformerNodes().size());
  verifyCachesEmpty(*before);
  verifyCachesEmpty(*after);
}

// Checks the reference that findDocument returns and the free functions that read title, sides and
// parameters from it, for an added, a deleted and a paired document.
void TestWkspDiffWorkspace::documentRefsOfOneSidedPairs()
{
  auto before = smallWorkspace({QStringLiteral("Buffer")});
  auto after = smallWorkspace({QStringLiteral("Extra")});
  generateDiffForms(*before);
  generateDiffForms(*after);
  const Workspace w(*before, *after);

  // Added: titled by its after side; the before side is the empty dummy.
  const auto added = w.findDocument(*after->subDocument(QStringLiteral("Extra")));
  QVERIFY(added.has_value());
  QVERIFY(isOneSidedDocument(*added));
  QCOMPARE(documentTitle(*added), QStringLiteral("Extra"));
  // Both sides of the check need the same pointer type, so the sub-document pointer is cast to its
  // base. Comparing addresses shows that the reference leads to the very document.
  QCOMPARE(&documentBefore(*added), static_cast<const DovDoc*>(before->emptyDummySubDoc()));
  QCOMPARE(&documentAfter(*added), static_cast<const DovDoc*>(after->subDocument(QStringLiteral("Extra"))));

  // Deleted: documentAfter is the after workspace's dummy, not an error.
  const auto deleted = w.findDocument(*before->subDocument(QStringLiteral("Buffer")));
  QVERIFY(deleted.has_value());
  QVERIFY(isOneSidedDocument(*deleted));
  QCOMPARE(documentTitle(*deleted), QStringLiteral("Buffer"));
  QCOMPARE(&documentAfter(*deleted), static_cast<const DovDoc*>(after->emptyDummySubDoc()));
  // A sub-document reference holds a pointer to its SubDocument result. The accessor must hand out
  // that result's own list, not a copy, hence the comparison by address.
  QCOMPARE(&userParametersOf(*deleted), &std::get<const SubDocument*>(*deleted)->userParameters());

  // The main document pairs by the before title and is never one-sided.
  const auto main = w.findDocument(*after->mainDocument());
  QVERIFY(main.has_value());
  QVERIFY(!isOneSidedDocument(*main));
  QCOMPARE(&documentBefore(*main), static_cast<const DovDoc*>(before->mainDocument()));
  QCOMPARE(&metaParametersOf(*main), &w.mainDocument()->metaParameters());
  QCOMPARE(&userParametersOf(*main), &w.mainDocument()->userGlobalParameters());

  // A document of neither workspace's lists finds nothing.
  DovSubDoc stray(before.get(), QStringLiteral("Stray"));
  // stray is created after the Workspace, so none of its entries can contain it, although it was
  // given the before workspace.
  QVERIFY(!w.findDocument(stray).has_value());
}

// Looks datasets up by their comparison key: a disabled writer is Modified, and a reader present
// on one side only is Added or Deleted depending on the direction.
void TestWkspDiffWorkspace::datasetChangeKinds()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DovMainDoc* a = after->mainDocument();
  const QString writer = a->writers().value(0);
  a->setDatasetEnabled(writer, false);
  generateDiffForms(*before);
  generateDiffForms(*after);
  const Workspace w(*before, *after);
  const MainDocument& m = *w.mainDocument();
  QCOMPARE(int(m.writerDatasets().modified.size()), 1);
  QCOMPARE(datasetChangeKind(a->datasetMgr(writer)->diffComparisonKey(), m), Modified);
  QCOMPARE(datasetChangeKind(a->datasetMgr(a->readers().value(0))->diffComparisonKey(), m), Identical);
  // Identical is also the answer for an unknown key, so it doesn't prove that such a dataset
  // exists.
  QCOMPARE(datasetChangeKind(QStringLiteral("no such dataset"), m), Identical);
  QCOMPARE(toModelDiffType(datasetChangeKind(a->datasetMgr(writer)->diffComparisonKey(), m)), 3);

  // Only on one side: added one way, deleted the other.
  auto without = smallWorkspace();
  without->mainDocument()->removeDatasetWithKeyword(without->mainDocument()->readers().value(0), true);
  generateDiffForms(*without);
  // The key is read from before, because the other workspace has just lost this reader dataset.
  const QString key =
      before->mainDocument()->datasetMgr(before->mainDocument()->readers().value(0))->diffComparisonKey();
  const Workspace gained(*without, *before);
  QCOMPARE(datasetChangeKind(key, *gained.mainDocument()), Added);
  const Workspace lost(*before, *without);
  QCOMPARE(datasetChangeKind(key, *lost.mainDocument()), Deleted);
}

// Gives two transformers of one side the same key, expects the comparison to fail with an
// exception, and then checks that the documents can still be compared.
void TestWkspDiffWorkspace::duplicateKeyLeavesCachesEmpty()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DovMainDoc* a = after->mainDocument();
  // The key of B_Logger now stands for two transformers in the after workspace and for one in the
  // before workspace, while the old key of C_Logger is missing after.
  transformerNamed(a, QStringLiteral("C_Logger"))
      ->setPersistentKey(transformerNamed(a, QStringLiteral("B_Logger"))->persistentKey());
  generateDiffForms(*before);
  generateDiffForms(*after);
  try {
    const Workspace w(*before, *after);
    QFAIL("a key standing for two transformers on one side must fail the comparison");
  } catch (const tmk::ex::FatalError& e) {
    QCOMPARE(e.messages().value(0), QStringLiteral("Internal error running translation"));
    QCOMPARE(e.messages().value(1), QStringLiteral("Assertion: Expression: before.size() == after.size()\n"));
  }
  // The constructor was left by an exception, so the caches must have been cleared on that way out
  // too.
  verifyCachesEmpty(*before);
  verifyCachesEmpty(*after);
  // The documents compare again afterwards.
  transformerNamed(a, QStringLiteral("C_Logger"))->setPersistentKey(QStringLiteral("another key"));
  const Workspace again(*before, *after);
  // C_Logger now has a key that before doesn't know. It therefore counts once as added and once as
  // deleted instead of as one modified transformer.
  QCOMPARE(int(again.mainDocument()->transformers().added.size()), 1);
  QCOMPARE(int(again.mainDocument()->transformers().deleted.size()), 1);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc file has to be included after it;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TestWkspDiffWorkspace)
#include "tst_wkspdiffworkspace.moc"
