// The comparison engine's keyed matching, parameter-form, transformer,
// junction and attribute comparisons over workspaces built in code.

#include "ui/wksp/diff/attributes.h"
#include "ui/wksp/diff/datasets.h"
#include "ui/wksp/diff/documentutil.h"
#include "ui/wksp/diff/ionodes.h"
#include "ui/wksp/diff/links.h"
#include "ui/wksp/diff/records.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/transformers.h"
#include "ui/wksp/diff/userparameters.h"

#include "exampleworkspaces.h"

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

// A reader, three transformers in a chain, a junction and a writer.
std::unique_ptr<DovSuperDoc> smallWorkspace()
{
  // Only roads, Manager, Junction and out are linked, in that order; B_Logger and C_Logger stand
  // alone. Tests that change a logger therefore leave the path from reader to writer untouched.
  DovModelBuilder b;
  // Reader and writer start with the same two attributes, ID and NAME. The attribute tests add to,
  // remove from or alter this common schema, so a row's expected difference comes from its
  // mutation alone.
  const DovObjectID roads = b.reader(QStringLiteral("CSV"), QStringLiteral("roads"),
                                     {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  const DovObjectID manager =
      b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("Manager"), QPointF(300, 0));
  const DovObjectID junction =
      b.transformer(QStringLiteral("Junction"), QStringLiteral("Junction"), QPointF(450, 0));
  const DovObjectID first = b.transformer(QStringLiteral("Logger"), QStringLiteral("B_Logger"),
                                          QPointF(600, 0), {{"LOG_PREFIX", "first"}});
  b.transformer(QStringLiteral("Logger"), QStringLiteral("C_Logger"), QPointF(600, 100),
                {{"LOG_PREFIX", "second"}});
  const DovObjectID out =
      b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  b.link(roads, QStringLiteral("out:roads"), manager, QStringLiteral("in:Input"));
  b.link(manager, QStringLiteral("out:Output"), junction, QStringLiteral("in:Input"));
  b.link(junction, QStringLiteral("out:Output"), out, QStringLiteral("in:out"));
  Q_UNUSED(first);
  // The caller owns the document. The nodes and attributes that the comparisons refer to belong to
  // it, so it has to outlive the results built from it.
  return b.build();
}

// Takes the first match in list order and gives null when there is none. Callers dereference the
// result directly, so the name must exist in the document. The search covers junctions too, which
// is how tests reach "Junction"; nonJunctionTransformerNodes() leaves it out.
DovTransformerNode* transformerNamed(DovDoc* doc, const QString& name)
{
  for (DovTransformerNode* n : doc->transformerNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

// Searches readers and writers together, first match wins, null if none. With smallWorkspace() the
// names are "roads" for the reader and "out" for the writer.
DovRecordNode* recordNamed(DovDoc* doc, const QString& name)
{
  for (DovRecordNode* n : doc->recordNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

// Keeps the order of the result vector, so comparing the list with an expected one checks the
// sorting as well as the content.
QStringList names(const std::vector<ItemRef<DovTransformerNode>>& nodes)
{
  QStringList list;
  for (const auto& n : nodes)
    list << n.get().name();
  return list;
}

// Like names(), it keeps the order, so an expected list also fixes the order in which attributes
// are reported.
QStringList attributeNames(const QList<const DovAttribute*>& attributes)
{
  QStringList list;
  for (const auto* a : attributes)
    list << a->name();
  return list;
}

// The lines define the parameters and the hash gives their values by parameter name. The
// comparisons take raw pointers to forms, so the returned form must stay alive as long as a result
// built from it is read.
std::unique_ptr<ui::param::model::Form> formOf(const QStringList& lines,
                                               const QHash<QString, QString>& values)
{
  auto form = std::make_unique<ui::param::model::Form>(lines);
  form->setValues(values);
  return form;
}

using Mutation = std::function<void(DovMainDoc*)>;

} // namespace

// Makes the alias usable as a column type in the data tables and in QFETCH. The macro has to stand
// outside any namespace, which is why it follows the anonymous one.
Q_DECLARE_METATYPE(Mutation)

class TestWkspDiff : public QObject
{
  Q_OBJECT

private slots:
  void userParameters_data();
  void userParameters();
  void userParametersMatchByComparisonName();
  void visibilityClauses();
  // Qt Test calls this once before the first test, wherever it is declared among the slots.
  void initTestCase() { DovModelTestHooks::setDeterministicKeys(true); }
  void init()
  {
    // Qt Test runs init() before each test function and again before each data row, so a row
    // starts from fresh seams whatever the previous one recorded.
    VEX_SEAMS_INIT();
    // The tests build the same workspace twice and expect corresponding nodes to carry equal
    // persistent keys. If the two builds gave different keys, a node would show up as deleted on
    // one side and added on the other.
    DovModelTestHooks::setDeterministicKeys(true);
    // The folder is a string literal set when the test is compiled, since QStringLiteral accepts
    // nothing else.
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  }
  // Qt Test runs cleanup() after each test function and data row, also when the test has failed.
  void cleanup() { VEX_SEAMS_CHECK(); }

  void workspaceComparedWithItselfIsIdentical();
  void singleTransformerChanges_data();
  void singleTransformerChanges();
  void renamedTransformerPairsWithItself();
  void swappedRunOrderReportsOnlyRunTimeOrder();
  void oneSidedTransformersAreDeletedOrAddedInNameOrder();
  void duplicateKeyFailsTheComparison();
  void sameIdentifierDifferentKindsAreDifferentKeys();
  void parameterForms_data();
  void parameterForms();
  void singleAttributeChanges_data();
  void singleAttributeChanges();
  void singleFeatureTypeChanges_data();
  void singleFeatureTypeChanges();
  void singleLinkAndIONodeChanges_data();
  void singleLinkAndIONodeChanges();
  void singleDatasetChanges_data();
  void singleDatasetChanges();
  void duplicateFeatureTypeKeyFailsInRecords();
};

// Builds the sample twice and compares main document with main document and sub-document with
// sub-document. Two separate builds are used, so equality has to come from keys and content and
// not from shared pointers.
void TestWkspDiff::workspaceComparedWithItselfIsIdentical()
{
  auto before = examples::sampleWorkspace();
  auto after = examples::sampleWorkspace();
  QVERIFY(before && after);
  QList<DovDoc*> docsBefore{before->mainDocument()};
  QList<DovDoc*> docsAfter{after->mainDocument()};
  for (DovSubDoc* s : before->subDocuments())
    docsBefore << s;
  for (DovSubDoc* s : after->subDocuments())
    docsAfter << s;
  // The documents are paired by position in the loop below, so both lists must have the same
  // length. QCOMPARE leaves the function on a mismatch, before docsAfter[i] could run past the
  // end.
  QCOMPARE(docsBefore.size(), docsAfter.size());
  // Requires at least one sub-document besides the main one; otherwise the loop could pass without
  // having compared any sub-document.
  QVERIFY(docsBefore.size() >= 2);
  for (int i = 0; i < docsBefore.size(); ++i) {
    const Transformers t(docsBefore[i]->nonJunctionTransformerNodes(),
                         docsAfter[i]->nonJunctionTransformerNodes());
    QVERIFY(t.deleted.empty() && t.added.empty() && t.modified.empty());
    // Empty change lists alone would also result if nodes were dropped. Requiring as many
    // identical pairs as there are nodes proves that each one was paired.
    QCOMPARE(qsizetype(t.identical.size()), docsBefore[i]->nonJunctionTransformerNodes().size());
    for (const auto& [b, a] : t.identical)
      QCOMPARE(b.get().persistentKey(), a.get().persistentKey());
    // Junctions have a comparison of their own and are not part of the Transformers result, so
    // they need a separate check.
    const Junctions j(docsBefore[i]->junctionNodes(), docsAfter[i]->junctionNodes());
    QVERIFY(j.deleted.empty() && j.added.empty() && j.modified.empty());
    const Links l(docsBefore[i]->featureLinks(), docsAfter[i]->featureLinks());
    QVERIFY(l.deleted.empty() && l.added.empty() && l.modified.empty());
    QCOMPARE(qsizetype(l.identical.size()), docsBefore[i]->featureLinks().size());
    const IONodes io(docsBefore[i]->subDocIONodes(), docsAfter[i]->subDocIONodes());
    QVERIFY(io.deleted.empty() && io.added.empty() && io.modified.empty());
    QCOMPARE(qsizetype(io.identical.size()), docsBefore[i]->subDocIONodes().size());
  }
  // Titles are looked up with their exact case: "ZoneFilter" is found and "zonefilter" is not.
  const auto byTitle = hashSubDocumentsByTitle(after->subDocuments());
  QVERIFY(byTitle.contains(QStringLiteral("ZoneFilter")));
  QVERIFY(!byTitle.contains(QStringLiteral("zonefilter")));
  // Every feature type compares equal with itself, attribute by attribute.
  for (DovRecordNode* r : before->mainDocument()->recordNodes()) {
    // The nodes are paired by name here, so this part does not depend on the keyed matching
    // checked above.
    DovRecordNode* other = recordNamed(after->mainDocument(), r->name());
    QVERIFY(other);
    QVERIFY(!compareAttributes(r->featureType(), other->featureType()).hasDifferences());
  }
}

// Each row changes one thing in the second workspace and states where the difference must appear.
// An empty name in "changed" means that no difference may be reported at all.
void TestWkspDiff::singleTransformerChanges_data()
{
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<QString>("changed");
  QTest::addColumn<bool>("parameters");
  QTest::addColumn<bool>("enabled");
  // Chooses which of the two results, Transformers or Junctions, must hold the change. The other
  // one must then have nothing modified.
  QTest::addColumn<bool>("junction");

  // B_Logger starts with LOG_PREFIX "first", so the expected value change is the pair ("first",
  // "changed"), which the test function checks literally. A new row with a parameter change would
  // need those same two values.
  QTest::newRow("parameter") << Mutation([](DovMainDoc* d) {
    transformerNamed(d, QStringLiteral("B_Logger"))
        ->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("changed"), false);
  }) << "B_Logger" << true << false
                             << false;
  QTest::newRow("enabled") << Mutation([](DovMainDoc* d) {
    transformerNamed(d, QStringLiteral("C_Logger"))->setEnabled(false);
  }) << "C_Logger" << false << true
                           << false;
  QTest::newRow("junction enabled") << Mutation([](DovMainDoc* d) {
    transformerNamed(d, QStringLiteral("Junction"))->setEnabled(false);
  }) << "Junction" << false << true << true;
  // A move by 50 in both directions alters the layout and nothing else. The empty name makes the
  // test expect no modified transformer and no modified junction.
  QTest::newRow("moved junction") << Mutation([](DovMainDoc* d) {
    auto* j = transformerNamed(d, QStringLiteral("Junction"));
    j->setBoundingRect(j->boundingRect().translated(50, 50), false);
  }) << "" << false << false << true;
}

void TestWkspDiff::singleTransformerChanges()
{
  QFETCH(Mutation, mutation);
  QFETCH(QString, changed);
  QFETCH(bool, parameters);
  QFETCH(bool, enabled);
  QFETCH(bool, junction);

  // Only the second workspace is changed, so in each reported pair the first value is the original
  // and the second is the mutated one.
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  mutation(after->mainDocument());
  DovMainDoc* b = before->mainDocument();
  DovMainDoc* a = after->mainDocument();

  const Transformers t(b->nonJunctionTransformerNodes(), a->nonJunctionTransformerNodes());
  const Junctions j(b->junctionNodes(), a->junctionNodes());
  // The mutations keep the persistent keys, so no node may lose its partner. This holds for all
  // rows, hence the check before the cases part.
  QVERIFY(t.deleted.empty() && t.added.empty() && j.deleted.empty() && j.added.empty());
  // Must come before the junction case: the "moved junction" row has "junction" set as well, and
  // there would be no modified entry to look at.
  if (changed.isEmpty()) {
    QVERIFY(t.modified.empty() && j.modified.empty());
    return;
  }
  if (junction) {
    QVERIFY(t.modified.empty());
    QCOMPARE(int(j.modified.size()), 1);
    QCOMPARE(j.modified[0].after.get().name(), changed);
    // The pair is (before, after): the junction was enabled and is now disabled.
    QCOMPARE(j.modified[0].properties.enabled.value(), std::make_pair(true, false));
    QCOMPARE(j.modified[0].properties.changeCount(7), 1u);
    return;
  }
  QVERIFY(j.modified.empty());
  QCOMPARE(int(t.modified.size()), 1);
  const auto& change = t.modified[0];
  QCOMPARE(change.before.get().name(), changed);
  // Equal keys on both sides show that the change belongs to one and the same transformer and not
  // to two neighbours.
  QCOMPARE(change.after.get().persistentKey(), change.before.get().persistentKey());
  const ModifiedTransformerProperties& p = change.properties;
  // Presence is compared in both directions, so a difference that the row does not name fails the
  // test just as a missing one does.
  QCOMPARE(p.parameters.has_value(), parameters);
  QCOMPARE(p.enabled.has_value(), enabled);
  // No row touches the version or the run order, so neither may be reported as a side effect of
  // another change.
  QVERIFY(!p.version && !p.runtimeOrder);
  if (parameters) {
    // The size is checked before the first entry is read, and it also shows that the transformer's
    // other parameters are not listed as modified.
    QCOMPARE(p.parameters->modified.size(), 1);
    QCOMPARE(p.parameters->modified[0].valueChange.value(),
             std::make_pair(QStringLiteral("first"), QStringLiteral("changed")));
    QVERIFY(!p.parameters->modified[0].captionChange);
  }
  // The change summary asks with 7: one difference, whichever it is.
  QCOMPARE(p.changeCount(7), 1u);
  // One of the three non-junction transformers is modified, so two remain identical: 2 + 1 = 3. A
  // transformer lost from all lists would break the sum.
  QCOMPARE(int(t.identical.size()) + 1, b->nonJunctionTransformerNodes().size());
}

void TestWkspDiff::renamedTransformerPairsWithItself()
{
  // Renaming B_Logger to Z_Logger makes it sort after C_Logger; pairing by
  // position would pair B with C and report both as changed.
  auto before = smallWorkspace();
  // The documents differ from here on in one name only; the renamed node keeps its persistent key.
  auto after = smallWorkspace();
  transformerNamed(after->mainDocument(), QStringLiteral("B_Logger"))->setName(QStringLiteral("Z_Logger"));
  const Transformers t(before->mainDocument()->nonJunctionTransformerNodes(),
                       after->mainDocument()->nonJunctionTransformerNodes());
  // A new name on its own does not count as a modification, so the renamed transformer belongs to
  // the identical pairs.
  QVERIFY(t.modified.empty());
  QVERIFY(t.deleted.empty() && t.added.empty());
  // The three are Manager, C_Logger and the pair B_Logger and Z_Logger.
  QCOMPARE(int(t.identical.size()), 3);
  for (const auto& [b, a] : t.identical)
    QCOMPARE(b.get().persistentKey(), a.get().persistentKey());

  // With a real change on C_Logger besides, exactly C_Logger is modified.
  transformerNamed(after->mainDocument(), QStringLiteral("C_Logger"))
      ->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("other"), false);
  // A second comparison is built after the further mutation. The rename is still in place, so this
  // also shows that a renamed node does not disturb the report of a real change next to it.
  const Transformers t2(before->mainDocument()->nonJunctionTransformerNodes(),
                        after->mainDocument()->nonJunctionTransformerNodes());
  QCOMPARE(int(t2.modified.size()), 1);
  // Both sides are checked by name: a pairing by sorted position would have put C_Logger next to
  // another logger.
  QCOMPARE(t2.modified[0].before.get().name(), QStringLiteral("C_Logger"));
  QCOMPARE(t2.modified[0].after.get().name(), QStringLiteral("C_Logger"));
}

void TestWkspDiff::swappedRunOrderReportsOnlyRunTimeOrder()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  // Run C_Logger before B_Logger: both change position, nothing else.
  DovMainDoc* a = after->mainDocument();
  // All transformers, the junction included, first get their list position as index. The swap
  // below then exchanges two different values; with equal indices it would change nothing.
  int index = 0;
  for (DovTransformerNode* n : a->transformerNodes())
    n->executionIndex = index++;
  std::swap(transformerNamed(a, QStringLiteral("B_Logger"))->executionIndex,
            transformerNamed(a, QStringLiteral("C_Logger"))->executionIndex);
  const Transformers t(before->mainDocument()->nonJunctionTransformerNodes(),
                       a->nonJunctionTransformerNodes());
  // Reading identical[0] of an empty vector would be undefined, so an empty list is used in that
  // case and the comparison fails in the normal way. The pair's first element is the node from the
  // unchanged document.
  QCOMPARE(names(t.identical.empty() ? std::vector<ItemRef<DovTransformerNode>>{}
                                     : std::vector<ItemRef<DovTransformerNode>>{t.identical[0].first}),
           QStringList{QStringLiteral("Manager")});
  // Swapping two transformers moves both of them, so two modifications are expected, while Manager
  // keeps its place.
  QCOMPARE(int(t.modified.size()), 2);
  for (const auto& change : t.modified) {
    const auto& p = change.properties;
    // Two loggers that merely trade places must not be reported as having traded parameters:
    // "first" and "second" stay with their own keys.
    QVERIFY(p.runtimeOrder && !p.version && !p.parameters && !p.enabled);
    QCOMPARE(p.changeCount(7), 1u);
  }
  // B_Logger comes first in the modified list, so the order check below can rely on the index 0.
  QCOMPARE(t.modified[0].before.get().name(), QStringLiteral("B_Logger"));
  // The two loggers are neighbours in run order. B_Logger moves from place n to n + 1, directly
  // behind C_Logger.
  QCOMPARE(t.modified[0].properties.runtimeOrder.before() + 1, t.modified[0].properties.runtimeOrder.after());
}

void TestWkspDiff::oneSidedTransformersAreDeletedOrAddedInNameOrder()
{
  auto doc = smallWorkspace();
  QList<DovTransformerNode*> all = doc->mainDocument()->nonJunctionTransformerNodes();
  // With nothing on the first side, every transformer is added. Manager is created before the
  // loggers but expected last, which shows that the result is sorted by name and not by creation.
  const Transformers added({}, all);
  QCOMPARE(names(added.added), QStringList({"B_Logger", "C_Logger", "Manager"}));
  QVERIFY(added.identical.empty() && added.deleted.empty() && added.modified.empty());

  QList<DovTransformerNode*> fewer = all;
  // Takes the node out of the copied list only. The document still owns it, and "all" still holds
  // it, so the next comparison sees C_Logger on the first side alone.
  fewer.removeIf([](DovTransformerNode* n) { return n->name() == QLatin1String("C_Logger"); });
  const Transformers deleted(all, fewer);
  QCOMPARE(names(deleted.deleted), QStringList{"C_Logger"});
  // Manager and B_Logger are the same objects on both sides and pair as identical.
  QCOMPARE(int(deleted.identical.size()), 2);

  // Two empty sides are valid input and give four empty lists, not an error.
  const Transformers none({}, {});
  QVERIFY(none.identical.empty() && none.deleted.empty() && none.added.empty() && none.modified.empty());
}

// A persistent key must stand for one transformer per side. The comparison does not pick one of
// the duplicates; it stops with a fatal error whose text and origin are checked here.
void TestWkspDiff::duplicateKeyFailsTheComparison()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DovMainDoc* a = after->mainDocument();
  // After this, B_Logger's key occurs twice in the second document and once in the first. The
  // sizes 1 and 2 for that key violate the asserted before.size() == after.size().
  transformerNamed(a, QStringLiteral("C_Logger"))
      ->setPersistentKey(transformerNamed(a, QStringLiteral("B_Logger"))->persistentKey());
  try {
    const Transformers t(before->mainDocument()->nonJunctionTransformerNodes(),
                         a->nonJunctionTransformerNodes());
    // Reached only if the constructor did not throw. QFAIL records the failure and leaves the
    // function.
    QFAIL("a key standing for two transformers on one side must fail the comparison");
  } catch (const tmk::ex::FatalError& e) {
    // value() gives an empty string for a missing message, so a shorter message list fails the
    // comparison instead of reading out of range.
    QCOMPARE(e.messages().value(0), QStringLiteral("Internal error running translation"));
    // The trailing line break is part of the message and takes part in the comparison.
    QCOMPARE(e.messages().value(1), QStringLiteral("Assertion: Expression: before.size() == after.size()\n"));
    // Has to precede the checks below, which index the first frame directly.
    QCOMPARE(e.frames().size(), 1);
    QCOMPARE(e.frames()[0].file, QStringLiteral("libs/wksp/diff/include/ui/wksp/diff/transformers"));
    // The function text is searched for two parts and not compared as a whole: the function that
    // failed and the property type it was working with.
    QVERIFY(e.frames()[0].function.contains(QLatin1String("handleExistsBoth")));
    QVERIFY(e.frames()[0].function.contains(QLatin1String("ModifiedTransformerProperties")));
  }
}

void TestWkspDiff::sameIdentifierDifferentKindsAreDifferentKeys()
{
  // Written one after the other, both identifiers read "abc64": "abc" with 64 and "abc6" with 4.
  // They must still differ, so the two parts may not be compared as one joined string.
  const DovObjProps::PersistentID transformer{QStringLiteral("abc"), 64};
  const DovObjProps::PersistentID other{QStringLiteral("abc6"), 4};
  QVERIFY(transformer != other);
  // A set lookup uses the hash and the equality together, the way keys are used in keyed matching.
  QSet<DovObjProps::PersistentID> keys{transformer};
  QVERIFY(!keys.contains(other));
  // The same identifier with another kind, 32 instead of 64, is a different key too.
  QVERIFY(!keys.contains(DovObjProps::PersistentID{QStringLiteral("abc"), 32}));
}

// Each row gives two forms with their values and the expected outcome. The expected lists hold
// parameter names in result order, and "identical" is a plain count. A parameter that is in none
// of them is left out of the comparison.
void TestWkspDiff::parameterForms_data()
{
  QTest::addColumn<QStringList>("linesBefore");
  QTest::addColumn<QStringList>("linesAfter");
  QTest::addColumn<QStringList>("valuesBefore"); // name=value
  QTest::addColumn<QStringList>("valuesAfter");
  QTest::addColumn<bool>("ignoreDocumentInfo");
  QTest::addColumn<bool>("ignoreEmptyTitle");
  // An ending that names in the first form may carry. It is disregarded when the two forms are
  // matched.
  QTest::addColumn<QString>("suffixBefore");
  QTest::addColumn<int>("identical");
  QTest::addColumn<QStringList>("deleted");
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QStringList>("modified");

  const QStringList ab{"GUI TEXT A First:", "GUI TEXT B Second:"};
  QTest::newRow("equal") << ab << ab << QStringList{"A=1", "B=2"} << QStringList{"A=1", "B=2"} << false
                         << false << "" << 2 << QStringList() << QStringList() << QStringList();
  QTest::newRow("one sided") << QStringList{"GUI TEXT A First:"} << QStringList{"GUI TEXT B Second:"}
                             << QStringList{"A=1"} << QStringList{"B=2"} << false << false << "" << 0
                             << QStringList{"A"} << QStringList{"B"} << QStringList();
  // Text values are compared with case: "x" against "X" is a change of A, while B stays identical.
  QTest::newRow("value case") << ab << ab << QStringList{"A=x", "B=2"} << QStringList{"A=X", "B=2"} << false
                              << false << "" << 1 << QStringList() << QStringList() << QStringList{"A"};
  // A different caption makes a parameter modified even though its value is the same.
  QTest::newRow("caption") << QStringList{"GUI TEXT A First:"} << QStringList{"GUI TEXT A Other:"}
                           << QStringList{"A=1"} << QStringList{"A=1"} << false << false << "" << 0
                           << QStringList() << QStringList() << QStringList{"A"};
  // The message exists on one side only and would count as deleted if it were treated like a
  // parameter with a value.
  QTest::newRow("message never listed")
      << QStringList{"GUI MESSAGE Read me"} << QStringList() << QStringList() << QStringList() << false
      << false << "" << 0 << QStringList() << QStringList() << QStringList();
  // The values differ, 1 against 2, yet nothing is expected in any list: a parameter whose name is
  // a UUID is left out altogether, not counted as identical.
  QTest::newRow("uuid named") << QStringList{"GUI TEXT 0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51 Id:"}
                              << QStringList{"GUI TEXT 0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51 Id:"}
                              << QStringList{"0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51=1"}
                              << QStringList{"0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51=2"} << false << false << ""
                              << 0 << QStringList() << QStringList() << QStringList();
  const QStringList guid{"GUI TEXT VEX_DOCUMENT_GUID Guid:"};
  // This row and the next differ in the first flag alone. Without it the document GUID is compared
  // like any other value; with it the parameter drops out of the lists completely.
  QTest::newRow("guid compared") << guid << guid << QStringList{"VEX_DOCUMENT_GUID=a"}
                                 << QStringList{"VEX_DOCUMENT_GUID=b"} << false << false << "" << 0
                                 << QStringList() << QStringList() << QStringList{"VEX_DOCUMENT_GUID"};
  QTest::newRow("guid ignored") << guid << guid << QStringList{"VEX_DOCUMENT_GUID=a"}
                                << QStringList{"VEX_DOCUMENT_GUID=b"} << true << false << "" << 0
                                << QStringList() << QStringList() << QStringList();
  const QStringList title{"GUI TEXT TITLE Title:"};
  // An empty TITLE that exists on one side is left out when both flags are set.
  QTest::newRow("empty title left out")
      << title << QStringList() << QStringList{"TITLE="} << QStringList() << true << true << "" << 0
      << QStringList() << QStringList() << QStringList();
  // The second flag has no effect by itself: without the rule for document information, the
  // missing empty TITLE is reported as deleted.
  QTest::newRow("empty title without document rule")
      << title << QStringList() << QStringList{"TITLE="} << QStringList() << false << true << "" << 0
      << QStringList{"TITLE"} << QStringList() << QStringList();
  // "A_1" without the ending "_1" is "A", so the two match. The differing names are no change,
  // which leaves one identical pair.
  QTest::newRow("suffix") << QStringList{"GUI TEXT A_1 First:"} << QStringList{"GUI TEXT A First:"}
                          << QStringList{"A_1=1"} << QStringList{"A=1"} << false << false << "_1" << 1
                          << QStringList() << QStringList() << QStringList();

  // Groups: only the switchable ones hold a value, an on/off choice.
  const QStringList active{"GUI ACTIVEGROUP G A Options:", "GUI TEXT A First:"};
  // The switch of the group is a value like any other, so turning it off modifies G. The parameter
  // A inside the group is still compared by itself and stays identical.
  QTest::newRow("active group switched off")
      << active << active << QStringList{"G=YES", "A=1"} << QStringList{"G=NO", "A=1"} << false << false << ""
      << 1 << QStringList() << QStringList() << QStringList{"G"};
  // An on/off choice ignores case, unlike the text values above: YES and yes are equal, so both G
  // and A are identical.
  QTest::newRow("active group same choice in other case")
      << active << active << QStringList{"G=YES", "A=1"} << QStringList{"G=yes", "A=1"} << false << false
      << "" << 2 << QStringList() << QStringList() << QStringList();
  // A switchable group present on one side is reported as deleted; its member A, which exists on
  // both sides, still pairs.
  QTest::newRow("active group only on one side")
      << active << QStringList{"GUI TEXT A First:"} << QStringList{"G=YES", "A=1"} << QStringList{"A=1"}
      << false << false << "" << 1 << QStringList{"G"} << QStringList() << QStringList();
  const QStringList checkable{"GUI ACTIVEDISCLOSUREGROUP G A Options:", "GUI TEXT A First:"};
  // The value holds the choice before the percent sign and the open or closed state after it. Only
  // the choice counts: YES and yes agree, and the change from closed to open is ignored.
  QTest::newRow("checkable disclosure opened is no change")
      << checkable << checkable << QStringList{"G=YES%VEX_DISCLOSURE_CLOSED", "A=1"}
      << QStringList{"G=yes%VEX_DISCLOSURE_OPEN", "A=1"} << false << false << "" << 2 << QStringList()
      << QStringList() << QStringList();
  // The counterpart to the row above: the state is open on both sides and the choice goes from YES
  // to NO, so G is modified.
  QTest::newRow("checkable disclosure switched off")
      << checkable << checkable << QStringList{"G=YES%VEX_DISCLOSURE_OPEN", "A=1"}
      << QStringList{"G=NO%VEX_DISCLOSURE_OPEN", "A=1"} << false << false << "" << 1 << QStringList()
      << QStringList() << QStringList{"G"};
  const QStringList disclosure{"GUI DISCLOSUREGROUP G A Options:", "GUI TEXT A First:"};
  // This kind of group stores just its open or closed state and no choice, so there is nothing to
  // compare. The single identical parameter is A.
  QTest::newRow("plain disclosure group never listed")
      << disclosure << disclosure << QStringList{"G=VEX_DISCLOSURE_OPEN", "A=1"}
      << QStringList{"G=VEX_DISCLOSURE_CLOSED", "A=1"} << false << false << "" << 1 << QStringList()
      << QStringList() << QStringList();
  const QStringList plain{"GUI GROUP G A Options:", "GUI TEXT A First:"};
  // The group line is missing on the second side, yet nothing is reported as deleted, because a
  // plain group has no value.
  QTest::newRow("plain group never listed")
      << plain << QStringList{"GUI TEXT A First:"} << QStringList{"A=1"} << QStringList{"A=1"} << false
      << false << "" << 1 << QStringList() << QStringList() << QStringList();
}

void TestWkspDiff::parameterForms()
{
  QFETCH(QStringList, linesBefore);
  QFETCH(QStringList, linesAfter);
  QFETCH(QStringList, valuesBefore);
  QFETCH(QStringList, valuesAfter);
  QFETCH(bool, ignoreDocumentInfo);
  QFETCH(bool, ignoreEmptyTitle);
  QFETCH(QString, suffixBefore);
  QFETCH(int, identical);
  QFETCH(QStringList, deleted);
  QFETCH(QStringList, added);
  QFETCH(QStringList, modified);

  // Splits at the first equals sign and keeps the rest whole: "A=1" gives A with "1", "TITLE="
  // gives TITLE with an empty value, and "A=1=2" would give A with "1=2".
  auto toHash = [](const QStringList& pairs) {
    QHash<QString, QString> h;
    for (const QString& p : pairs)
      h.insert(p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1));
    return h;
  };
  auto before = formOf(linesBefore, toHash(valuesBefore));
  auto after = formOf(linesAfter, toHash(valuesAfter));
  // The result refers to parameters of both forms, so the two forms are held in local variables
  // until the end of the test.
  const RegularParameters r(before.get(), after.get(), ignoreDocumentInfo, ignoreEmptyTitle, suffixBefore);
  auto nameList = [](const QList<FormParameter>& params) {
    QStringList l;
    for (auto* p : params)
      l << p->name();
    return l;
  };
  QCOMPARE(int(r.identical.size()), identical);
  QCOMPARE(nameList(r.deleted), deleted);
  QCOMPARE(nameList(r.added), added);
  QStringList modifiedNames;
  for (const auto& c : r.modified) {
    // Each modified entry must say why it is there; a pair without a differing value or caption
    // belongs to the identical ones.
    QVERIFY(c.valueChange || c.captionChange);
    modifiedNames << c.before->name();
  }
  // Names are taken from the first side, and their order is compared too.
  QCOMPARE(modifiedNames, modified);
  // Asked with 7, the result counts deleted, added and modified parameters together; asked with 8,
  // it counts the identical ones. For "active group switched off" that is 0 + 0 + 1 = 1 and 1.
  QCOMPARE(r.changeCount(7), std::uint32_t(deleted.size() + added.size() + modified.size()));
  QCOMPARE(r.changeCount(8), std::uint32_t(identical));
}

// The rows change one feature type of the second workspace, or in two cases also the reader
// upstream of it. The comparison then looks only at the feature type named in the first column.
void TestWkspDiff::singleAttributeChanges_data()
{
  QTest::addColumn<QString>("featureType");
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<QStringList>("deleted");
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("modified"); // "<name>:<fields>" with fields among d, v, e

  // Returns the attribute of the document passed in, so a mutation changes the second workspace
  // and not the one it is compared with. The feature type and the attribute must exist.
  auto attributeOf = [](DovMainDoc* d, const QString& ft, const QString& name) {
    return recordNamed(d, ft)->featureType()->attribute(name);
  };
  QTest::newRow("reader gains") << "roads" << Mutation([](DovMainDoc* d) {
    recordNamed(d, QStringLiteral("roads"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << QStringList() << QStringList{"EXTRA"}
                                << "";
  QTest::newRow("reader loses") << "roads" << Mutation([=](DovMainDoc* d) {
    recordNamed(d, QStringLiteral("roads"))
        ->featureType()
        ->removeAttribute(attributeOf(d, QStringLiteral("roads"), QStringLiteral("NAME")));
  }) << QStringList{"NAME"} << QStringList()
                                << "";
  // EXTRA exists on the writer but on nothing upstream of it, so it is reported as added.
  QTest::newRow("writer gains unknown") << "out" << Mutation([](DovMainDoc* d) {
    recordNamed(d, QStringLiteral("out"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << QStringList() << QStringList{"EXTRA"}
                                        << "";
  // Here the reader gets EXTRA as well. It reaches out through Manager and Junction, so its
  // appearance on the writer follows from upstream and is not reported.
  QTest::newRow("writer gains propagated") << "out" << Mutation([](DovMainDoc* d) {
    recordNamed(d, QStringLiteral("roads"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
    recordNamed(d, QStringLiteral("out"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << QStringList() << QStringList() << "";
  // The upstream attribute is called "Extra" and the writer's "EXTRA". Names are matched with
  // case, so the writer's attribute does not count as coming from upstream and is reported as
  // added.
  QTest::newRow("upstream name differs in case") << "out" << Mutation([](DovMainDoc* d) {
    recordNamed(d, QStringLiteral("roads"))
        ->featureType()
        ->addAttribute({QStringLiteral("Extra"), QStringLiteral("vex_int32"), {}, {}});
    recordNamed(d, QStringLiteral("out"))
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << QStringList() << QStringList{"EXTRA"} << "";
  // The name stays NAME, so the attribute still pairs with itself. The changed width, from 80 to
  // 100, shows up as a differing definition and not as one attribute deleted and another added.
  QTest::newRow("definition") << "out" << Mutation([=](DovMainDoc* d) {
    attributeOf(d, QStringLiteral("out"), QStringLiteral("NAME"))
        ->setAttributeDef({QStringLiteral("NAME"), QStringLiteral("vex_char(100)"), {}, {}});
  }) << QStringList() << QStringList()
                              << "NAME:d";
  QTest::newRow("value") << "out" << Mutation([=](DovMainDoc* d) {
    attributeOf(d, QStringLiteral("out"), QStringLiteral("NAME"))->setValue(QStringLiteral("x"));
  }) << QStringList() << QStringList()
                         << "NAME:v";
  // The flag is inverted instead of set to a fixed value, so the row causes a change whatever the
  // builder's default is.
  QTest::newRow("exposed") << "out" << Mutation([=](DovMainDoc* d) {
    auto* a = attributeOf(d, QStringLiteral("out"), QStringLiteral("ID"));
    a->setExposed(!a->exposed());
  }) << QStringList() << QStringList()
                           << "ID:e";
}

void TestWkspDiff::singleAttributeChanges()
{
  QFETCH(QString, featureType);
  QFETCH(Mutation, mutation);
  QFETCH(QStringList, deleted);
  QFETCH(QStringList, added);
  QFETCH(QString, modified);

  auto before = smallWorkspace();
  auto after = smallWorkspace();
  mutation(after->mainDocument());
  // Both feature types are looked up by name, each in its own workspace, after the mutation. The
  // mutations in the table must therefore not rename the node.
  const Attributes r = compareAttributes(recordNamed(before->mainDocument(), featureType)->featureType(),
                                         recordNamed(after->mainDocument(), featureType)->featureType());
  QCOMPARE(attributeNames(r.deleted), deleted);
  QCOMPARE(attributeNames(r.added), added);
  if (modified.isEmpty()) {
    QVERIFY(r.modified.isEmpty());
  } else {
    QCOMPARE(r.modified.size(), 1);
    const auto& c = r.modified[0];
    // "NAME:d" is split at the colon: NAME is the attribute's name and "d" lists the fields that
    // must differ.
    QCOMPARE(c.before->name(), modified.section(QLatin1Char(':'), 0, 0));
    const QString fields = modified.section(QLatin1Char(':'), 1);
    // Each field is checked for presence and absence. With "d" alone, a value or exposed
    // difference fails the test.
    QCOMPARE(c.definition.has_value(), fields.contains(QLatin1Char('d')));
    QCOMPARE(c.value.has_value(), fields.contains(QLatin1Char('v')));
    QCOMPARE(c.exposed.has_value(), fields.contains(QLatin1Char('e')));
  }
  // At most one attribute is modified per row, so it adds 0 or 1. The two rows about an attribute
  // that comes from upstream show both outcomes: a total of 0 when it matches and 1 when the case
  // differs.
  QCOMPARE(r.changeCount(7), std::uint32_t(deleted.size() + added.size() + (modified.isEmpty() ? 0 : 1)));
  // Identical attributes are not counted here, although ID or NAME stays unchanged in all rows.
  // This differs from RegularParameters, where 8 gives the number of identical parameters.
  QCOMPARE(r.changeCount(8), 0u);
}

// One mutation per row on the reader "roads" or the writer "out", with the parts of the change
// record that must be set. Rows about general properties give 1 as kind for the reader and 2 for
// the writer.
void TestWkspDiff::singleFeatureTypeChanges_data()
{
  QTest::addColumn<QString>("featureType");
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<bool>("parameters");
  QTest::addColumn<bool>("attributes");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<int>("kind"); // 0 when no general property differs
  // The general properties that must be reported, in result order. The same property has different
  // codes by kind: the qualifier is 7 on the reader and 1 on the writer.
  QTest::addColumn<QList<int>>("codes");
  QTest::addColumn<QList<int>>("attributeDefinition");
  // The number of differences the summary must count. It is not the number of modified feature
  // types, which is at most one per row.
  QTest::addColumn<uint>("count");

  // Returns the record node, not its feature type, so rows that need attributes still call
  // featureType() on it.
  auto ft = [](DovMainDoc* d, const char* name) { return recordNamed(d, QString::fromLatin1(name)); };
  QTest::newRow("unchanged") << "roads" << Mutation([](DovMainDoc*) {}) << false << false << false << 0
                             << QList<int>() << QList<int>() << 0u;
  QTest::newRow("reader renamed") << "roads" << Mutation([=](DovMainDoc* d) {
    ft(d, "roads")->setFeatureTypeName(QStringLiteral("streets"));
  }) << false << false << false << 1
                                  << QList<int>{0} << QList<int>() << 1u;
  QTest::newRow("reader qualifier") << "roads" << Mutation([=](DovMainDoc* d) {
    ft(d, "roads")->setNameQualifier(QStringLiteral("gis"));
  }) << false << false << false << 1 << QList<int>{7}
                                    << QList<int>() << 1u;
  QTest::newRow("reader merge filter")
      << "roads" << Mutation([=](DovMainDoc* d) { ft(d, "roads")->setMergeFilterType(2); }) << false << false
      << false << 1 << QList<int>{5} << QList<int>() << 1u;
  QTest::newRow("writer qualifier") << "out" << Mutation([=](DovMainDoc* d) {
    ft(d, "out")->setNameQualifier(QStringLiteral("gis"));
  }) << false << false << false << 2 << QList<int>{1}
                                    << QList<int>() << 1u;
  // Setting this one flag is reported under two codes, 4 and 5, and each of them counts, which
  // gives 2.
  QTest::newRow("writer dynamic schema")
      << "out" << Mutation([=](DovMainDoc* d) { ft(d, "out")->dynamicSchema = true; }) << false << false
      << false << 2 << QList<int>{4, 5} << QList<int>() << 2u;
  // The attribute definition is reported in its own list and not among the codes. Its two entries,
  // 0 and 1, count as one difference.
  QTest::newRow("writer attribute definition")
      << "out" << Mutation([=](DovMainDoc* d) { ft(d, "out")->setAttributeDefinition(2); }) << false << false
      << false << 2 << QList<int>() << QList<int>{0, 1} << 1u;
  // Being enabled is not a general property, so the kind stays 0 and only the enabled difference
  // is set.
  QTest::newRow("disabled") << "out" << Mutation([=](DovMainDoc* d) { ft(d, "out")->setEnabled(false); })
                            << false << false << true << 0 << QList<int>() << QList<int>() << 1u;
  QTest::newRow("parameter") << "roads" << Mutation([=](DovMainDoc* d) {
    ft(d, "roads")->setDeflineParm(QStringLiteral("CSV_SKIP"), QStringLiteral("2"));
  }) << true << false << false
                             << 0 << QList<int>() << QList<int>() << 1u;
  // The reader gains an attribute while the writer stays as it was. Only "roads" may be reported
  // as modified.
  QTest::newRow("attribute") << "roads" << Mutation([=](DovMainDoc* d) {
    ft(d, "roads")
        ->featureType()
        ->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
  }) << false << true << false
                             << 0 << QList<int>() << QList<int>() << 1u;
}

void TestWkspDiff::singleFeatureTypeChanges()
{
  QFETCH(QString, featureType);
  QFETCH(Mutation, mutation);
  QFETCH(bool, parameters);
  QFETCH(bool, attributes);
  QFETCH(bool, enabled);
  QFETCH(int, kind);
  QFETCH(QList<int>, codes);
  QFETCH(QList<int>, attributeDefinition);
  QFETCH(uint, count);

  auto before = smallWorkspace();
  auto after = smallWorkspace();
  // The key is read before the mutation because a row may rename the feature type, after which a
  // lookup by the old name could miss it. The key remains the same.
  const QString key = recordNamed(after->mainDocument(), featureType)->persistentKey();
  mutation(after->mainDocument());
  QList<DovRecordNode*> readersBefore, writersBefore, readersAfter, writersAfter;
  // Fills the two lists passed in, readers first, so that each kind can be compared with its own
  // kind.
  collectRecordNodes(*before->mainDocument(), readersBefore, writersBefore);
  collectRecordNodes(*after->mainDocument(), readersAfter, writersAfter);
  QCOMPARE(readersBefore.size(), 1);
  QCOMPARE(writersBefore.size(), 1);
  const Records readers(readersBefore, readersAfter);
  const Records writers(writersBefore, writersAfter);
  for (const Records* r : {&readers, &writers})
    QVERIFY(r->deleted.empty() && r->added.empty());
  const std::size_t modifiedCount = readers.modified.size() + writers.modified.size();
  // Without a difference there is no modified entry to inspect. The two identical ones are the
  // reader and the writer.
  if (count == 0) {
    QCOMPARE(int(modifiedCount), 0);
    QCOMPARE(int(readers.identical.size() + writers.identical.size()), 2);
    return;
  }
  QCOMPARE(int(modifiedCount), 1);
  // Exactly one of the two lists has an entry at this point, as the count above is 1, so the other
  // one can be indexed at 0.
  const Records::Change& change = readers.modified.empty() ? writers.modified[0] : readers.modified[0];
  QCOMPARE(change.after.get().persistentKey(), key);
  QCOMPARE(change.before.get().persistentKey(), key);
  const ModifiedRecordProperties& p = change.properties;
  QCOMPARE(p.parameters.has_value(), parameters);
  QCOMPARE(p.attributes.has_value(), attributes);
  QCOMPARE(p.enabled.has_value(), enabled);
  // The general properties are present exactly when the row gives a kind; their kind and codes may
  // be read only inside the check below.
  QCOMPARE(p.properties.has_value(), kind != 0);
  if (p.properties) {
    QCOMPARE(p.properties->kind, kind);
    QCOMPARE(QList<int>(p.properties->codes.begin(), p.properties->codes.end()), codes);
    QCOMPARE(p.properties->attributeDefinition.has_value(), !attributeDefinition.isEmpty());
    if (p.properties->attributeDefinition)
      QCOMPARE(
          QList<int>(p.properties->attributeDefinition->begin(), p.properties->attributeDefinition->end()),
          attributeDefinition);
  }
  QCOMPARE(p.changeCount(7), count);
}

void TestWkspDiff::singleLinkAndIONodeChanges_data()
{
  QTest::addColumn<QString>("change");
  QTest::newRow("link enabled") << "link";
  QTest::newRow("node published") << "published";
  QTest::newRow("node attribute added") << "attribute";
}

// Makes one change in a second sample workspace and runs the link and the node comparison for all
// three cases, so a change in one must also leave the other without differences.
void TestWkspDiff::singleLinkAndIONodeChanges()
{
  QFETCH(QString, change);
  auto before = examples::sampleWorkspace();
  auto after = examples::sampleWorkspace();
  DovSubDoc* subBefore = before->subDocument(QStringLiteral("ZoneFilter"));
  DovSubDoc* subAfter = after->subDocument(QStringLiteral("ZoneFilter"));
  QVERIFY(subBefore && subAfter);
  // value(0) gives null for an empty list, which the check below turns into a normal test failure.
  // The two cases about nodes change this input.
  DovSubDocIONode* input = subAfter->subDocNodes(true, false).value(0);
  QVERIFY(input);
  if (change == QLatin1String("link"))
    after->mainDocument()->featureLinks().value(1)->setEnabled(false);
  else if (change == QLatin1String("published"))
    input->setPublished(!input->published());
  else
    input->featureType()->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});

  // The links are those of the main document and the nodes those of ZoneFilter, so the two
  // comparisons look at different documents.
  const Links links(before->mainDocument()->featureLinks(), after->mainDocument()->featureLinks());
  const IONodes nodes(subBefore->subDocIONodes(), subAfter->subDocIONodes());
  QVERIFY(links.deleted.empty() && links.added.empty() && nodes.deleted.empty() && nodes.added.empty());
  if (change == QLatin1String("link")) {
    QVERIFY(nodes.modified.empty());
    QCOMPARE(int(links.modified.size()), 1);
    const auto& p = links.modified[0];
    QCOMPARE(p.enabled.value(), std::make_pair(true, false));
    QVERIFY(!p.runTimeOrder);
    // This single link change is counted when asked with 8, whereas the node change below is
    // counted when asked with 7.
    QCOMPARE(p.changeCount(8), 1u);
    // value(1) is the link that was disabled, so the report must name that one and not just any
    // link.
    QCOMPARE(links.modified[0].after.get().persistentKey(),
             after->mainDocument()->featureLinks().value(1)->persistentKey());
    return;
  }
  QVERIFY(links.modified.empty());
  QCOMPARE(int(nodes.modified.size()), 1);
  const auto& p = nodes.modified[0];
  QCOMPARE(nodes.modified[0].after.get().persistentKey(), input->persistentKey());
  // The two node cases exclude each other: publishing must not appear as an attribute change, nor
  // the other way round.
  QCOMPARE(p.published.has_value(), change == QLatin1String("published"));
  QCOMPARE(p.attributes.has_value(), change == QLatin1String("attribute"));
  if (p.attributes)
    QCOMPARE(attributeNames(p.attributes->added), QStringList{"EXTRA"});
  QCOMPARE(p.changeCount(7), 1u);
}

// All rows change the dataset of the first reader in the second workspace. A description
// difference is expected in none of them, so the column checks that it stays absent.
void TestWkspDiff::singleDatasetChanges_data()
{
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<bool>("description");
  QTest::addColumn<bool>("parameters");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<uint>("count");

  // Gets the dataset of the first reader, so the sample's main document must have at least one.
  // The test function expects the change on that same first dataset.
  auto reader = [](DovMainDoc* d) { return d->datasetMgr(d->readers().value(0)); };
  QTest::newRow("unchanged") << Mutation([](DovMainDoc*) {}) << false << false << false << 0u;
  QTest::newRow("enabled") << Mutation(
                                  [=](DovMainDoc* d) { d->setDatasetEnabled(reader(d)->keyword, false); })
                           << false << false << true << 1u;
  // A parameter that exists on one side alone also counts as a parameter difference of the
  // dataset, once.
  QTest::newRow("format parameter") << Mutation([=](DovMainDoc* d) {
    reader(d)->addFormatParameter(QStringLiteral("GUI TEXT SKIP_LINES Lines to Skip:"),
                                  QStringLiteral("SKIP_LINES"), QStringLiteral("2"));
  }) << false << true << false << 1u;
  // The dataset parameter's name is asked from the manager, since it depends on the dataset and is
  // not fixed in the test.
  QTest::newRow("data value") << Mutation([=](DovMainDoc* d) {
    DatasetMgr* m = reader(d);
    m->setParameterValue(m->getDatasetParameterName(), QStringLiteral("other.csv"), false);
  }) << false << true << false << 1u;
}

void TestWkspDiff::singleDatasetChanges()
{
  QFETCH(Mutation, mutation);
  QFETCH(bool, description);
  QFETCH(bool, parameters);
  QFETCH(bool, enabled);
  QFETCH(uint, count);

  auto before = examples::sampleWorkspace();
  auto after = examples::sampleWorkspace();
  mutation(after->mainDocument());
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  // Fills the two lists passed in, readers first. The dataset objects stay with their workspaces,
  // which live until the end of the test.
  before->mainDocument()->getDatasets(readersBefore, writersBefore);
  after->mainDocument()->getDatasets(readersAfter, writersAfter);
  // One of the two reader datasets is changed, so the single modified entry expected below also
  // shows that the other is left alone.
  QCOMPARE(readersBefore.size(), 2);
  // The last argument is true for the readers' comparison and false for the writers'.
  const Datasets readers(readersBefore, readersAfter, true);
  const Datasets writers(writersBefore, writersAfter, false);
  QVERIFY(readers.deleted.empty() && readers.added.empty() && writers.deleted.empty() &&
          writers.added.empty());
  // No row touches a writer, so all writer datasets must be identical in every case.
  QVERIFY(writers.modified.empty());
  QCOMPARE(int(writers.identical.size()), writersBefore.size());
  if (count == 0) {
    QVERIFY(readers.modified.empty());
    return;
  }
  QCOMPARE(int(readers.modified.size()), 1);
  const auto& change = readers.modified[0];
  // The keyword identifies the dataset: the modified entry must be the first reader's, the one the
  // mutation changed.
  QCOMPARE(change.after.get().keyword, readersAfter.value(0)->keyword);
  const auto& p = change;
  QCOMPARE(p.description.has_value(), description);
  QCOMPARE(p.parameters.has_value(), parameters);
  QCOMPARE(p.enabled.has_value(), enabled);
  QVERIFY(!p.runTimeOrder);
  QCOMPARE(p.changeCount(7), count);
}

// The same rule as for transformers: one key per side. The record lists hold readers and writers
// together, so a reader and a writer sharing a key is enough to break it.
void TestWkspDiff::duplicateFeatureTypeKeyFailsInRecords()
{
  auto before = smallWorkspace();
  auto after = smallWorkspace();
  DovRecordNode* roads = recordNamed(after->mainDocument(), QStringLiteral("roads"));
  // The key of "roads" now occurs twice on the second side and once on the first, so the sizes
  // compared for that key are 1 and 2.
  recordNamed(after->mainDocument(), QStringLiteral("out"))->setPersistentKey(roads->persistentKey());
  try {
    const Records r(before->mainDocument()->recordNodes(), after->mainDocument()->recordNodes());
    QFAIL("two feature types under one key must fail the comparison");
  } catch (const tmk::ex::FatalError& e) {
    QCOMPARE(e.messages().value(1), QStringLiteral("Assertion: Expression: before.size() == after.size()\n"));
    // value(0) gives an empty frame if there is none, so a missing frame fails the comparison
    // instead of reading out of range.
    QCOMPARE(e.frames().value(0).file, QStringLiteral("libs/wksp/diff/src/records"));
  }
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWkspDiff)

void TestWkspDiff::userParameters_data()
{
  // The rows give the definition lines of both forms. A has the value "a" on the first side, and
  // the third column sets its value on the second.
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QString>("afterValueOfA");
  // "identical", "modified:<properties>", "deleted", "added" or "none", per name in form order.
  QTest::addColumn<QStringList>("expected");
  const QStringList a{"GUI TEXT A Name of A:"};
  QTest::newRow("same") << a << a << "a" << QStringList{"A identical"};
  // An equivalent definition with a new value is still a change.
  QTest::newRow("value only") << a << a << "changed" << QStringList{"A modified:value"};
  QTest::newRow("prompt") << a << QStringList{"GUI TEXT A Another prompt:"} << "a"
                          << QStringList{"A modified:prompt"};
  // Different names without a mapping do not pair, so A is deleted and B is added. Deleted names
  // are listed before added ones.
  QTest::newRow("deleted and added") << a << QStringList{"GUI TEXT B Name of B:"} << "a"
                                     << QStringList{"A deleted", "B added"};
  // Name, prompt and value agree, so only the configuration differs: its settings and its kind,
  // with no single setting code, which leaves nothing after "codes=".
  QTest::newRow("text against folder") << a << QStringList{"GUI DIRNAME A Name of A:"} << "a"
                                       << QStringList{"A modified:configuration(settings,kind,codes=)"};
  // Both parameters exist on the first side alone and would be reported as deleted if messages and
  // UUID names were not skipped.
  QTest::newRow("messages and uuid names are left out")
      << QStringList{"GUI MESSAGE M Note", "GUI TEXT 7b0d4c1e-2a3b-4c5d-8e9f-0a1b2c3d4e5f Id:"}
      << QStringList{} << "a" << QStringList{};
}

void TestWkspDiff::userParameters()
{
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  QFETCH(QString, afterValueOfA);
  QFETCH(QStringList, expected);
  // The first form always gives A the value "a", so a row shows a value change exactly when its
  // third column is something else.
  auto first = formOf(before, {{"A", "a"}});
  // B gets a value in all rows, although only the row that adds B defines it.
  auto second = formOf(after, {{"A", afterValueOfA}, {"B", "b"}});
  // The two empty maps would give parameters a comparison name. Without an entry, a parameter is
  // matched by its own name.
  ui::wksp::diff::UserParameters result(first.get(), second.get(), {}, {});
  QStringList got;
  for (const auto& pair : result.identical)
    got << pair.first->name() + " identical";
  for (const auto& m : result.modified) {
    // Collects the differing properties in a fixed order. A changed value and prompt together
    // would read "A modified:value+prompt", so a property that a row does not expect makes the
    // comparison fail.
    QStringList props;
    if (m.properties.value)
      props << "value";
    if (m.properties.prompt)
      props << "prompt";
    if (m.properties.defaultValue)
      props << "default";
    if (m.properties.configuration) {
      const auto& c = *m.properties.configuration;
      QStringList codes;
      for (int code : c.settingsCodes)
        codes << QString::number(code);
      // Changed settings and kind without codes read "configuration(settings,kind,codes=)"; codes
      // 1 and 2 would end in "codes=1,2".
      props << QString("configuration(%1%2codes=%3)")
                   .arg(c.settingsChanged ? "settings," : "", c.kindChanged ? "kind," : "", codes.join(','));
    }
    if (m.properties.conditionalVisibility)
      props << "visibility";
    got << m.before->name() + " modified:" + props.join('+');
  }
  for (const auto* p : result.deleted)
    got << p->name() + " deleted";
  for (const auto* p : result.added)
    got << p->name() + " added";
  QCOMPARE(got, expected);
}

// Dataset parameters of different names but one comparison name are one pair.
void TestWkspDiff::userParametersMatchByComparisonName()
{
  auto first = formOf({"GUI TEXT SourceDataset_CSV Source:"}, {{"SourceDataset_CSV", "a.csv"}});
  auto second = formOf({"GUI TEXT SourceDataset_CSV_2 Source:"}, {{"SourceDataset_CSV_2", "b.csv"}});
  // Each map leads from a parameter's own name to its comparison name. Both lead to
  // "DATASET_zones", so the two become one pair; without the maps they would be one deleted and
  // one added parameter.
  ui::wksp::diff::UserParameters result(first.get(), second.get(), {{"SourceDataset_CSV", "DATASET_zones"}},
                                        {{"SourceDataset_CSV_2", "DATASET_zones"}});
  // The pair is modified and not identical because the values differ, "a.csv" against "b.csv".
  QCOMPARE(result.modified.size(), 1);
  QVERIFY(result.deleted.isEmpty() && result.added.isEmpty());
  // The second element of the pair is the value from the second form.
  QCOMPARE(result.modified.first().properties.value->second, QString("b.csv"));
  // With an empty map each name is its own key. The extra parentheses around the expected hash
  // keep the commas in its braces from being read as separators of macro arguments.
  QCOMPARE(ui::wksp::diff::parameterNamesByKey({"X", "Y"}, {}),
           (QHash<QString, QString>{{"X", "X"}, {"Y", "Y"}}));
}

void TestWkspDiff::visibilityClauses()
{
  using namespace ui::condexpr;
  using Clause = ui::param::def::ConditionalVisibility::Clause;
  // Builds the clause "parameter equals text" with the state it results in, so each of the three
  // parts can be varied by itself.
  auto equal = [](const QString& name, const QString& text, int state) {
    return Clause{Term(Equal{ParameterName{name}, Literal{text}}), state};
  };
  // Three against five: the last two positions differ in everything.
  const QList<Clause> three{equal("A", "1", 1), equal("B", "2", 1), equal("C", "3", 0)};
  // A copy of the first list. Assigning to its elements detaches it, so "three" keeps its clauses.
  QList<Clause> five = three;
  // Another text, "9" instead of "2", changes the value and with it the condition, but neither the
  // parameter nor the result: 0110.
  five[1] = equal("B", "9", 1);
  // The condition is the same and only the state goes from 0 to 2, so just the last flag is set:
  // 0001.
  five[2] = equal("C", "3", 2);
  five << equal("D", "4", 1) << equal("E", "5", 1);
  const auto d = ui::wksp::diff::compareVisibilityClauses(three, five);
  // Clauses are compared by position, and the result is as long as the longer list: max(3, 5) = 5.
  QCOMPARE(d.size(), 5);
  // Writes the four flags as digits in the order parameter, condition, value, result; true becomes
  // 1 and false 0.
  auto flags = [](const ui::wksp::diff::ClauseDifference& c) {
    return QString("%1%2%3%4")
        .arg(c.parameterDiffers)
        .arg(c.conditionDiffers)
        .arg(c.valueDiffers)
        .arg(c.resultDiffers);
  };
  QCOMPARE(flags(d[0]), QString("0000"));
  QCOMPARE(flags(d[1]), QString("0110"));
  QCOMPARE(flags(d[2]), QString("0001"));
  // Positions 3 and 4 have no partner in the shorter list, which sets all four flags, even though
  // no clause was edited there.
  QCOMPARE(flags(d[3]), QString("1111"));
  QCOMPARE(flags(d[4]), QString("1111"));
  // Two empty conditions name no parameter and no value, yet are the same condition.
  const auto empty = ui::wksp::diff::compareVisibilityClauses({Clause{Term(), 1}}, {Clause{Term(), 1}});
  // Parameter and value are flagged while condition and result are not. Those two flags can thus
  // be set for clauses that are equal, so they do not by themselves mean that the condition has
  // changed.
  QCOMPARE(flags(empty.first()), QString("1010"));
}

#include "tst_wkspdiff.moc"
