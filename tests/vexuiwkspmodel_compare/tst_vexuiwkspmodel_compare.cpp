// Tests of what the workspace model answers the comparison engine: diff
// forms of transformers, feature types, datasets and documents, run orders,
// dataset comparison keys, the comparison cache, the empty stand-in
// sub-document, change marks and the definition-line settings of datasets.

#include "dovdoc.h"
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
#include "transformercfg.h"

#include "ui/param/model/form.h"

#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QtTest>
#include <functional>

// An edit of the document between two comparisons, given its transformers
// and connections (which it updates).
using RunOrderEdit = std::function<void(DovMainDoc*, QList<DovTransformerNode*>&, QList<DovFeatLink*>&)>;
// QtTest stores the values of a data column by metatype. The function type therefore has to be
// declared here before addColumn<RunOrderEdit>() can take lambdas as rows and QFETCH can read them
// back.
Q_DECLARE_METATYPE(RunOrderEdit)

namespace {

using Values = QList<QPair<QString, QString>>;

// Turns a form into one line of text that a data row can spell out. A parameter that is present
// but empty gives "D=", a form without parameters gives an empty text and a null form gives
// "<null>", so the three cases stay apart in a failed comparison.
QString dictText(const ui::param::model::Form* form)
{
  if (!form)
    return QStringLiteral("<null>");
  const QHash<QString, QString> dict = form->toDict(true);
  QStringList parts;
  // toDict() answers a QHash, which iterates in no fixed order, so the order of the text comes
  // from parameterNames(). A name the dictionary lacks is left out rather than shown as empty.
  for (const QString& name : form->parameterNames())
    if (dict.contains(name))
      parts << name + QLatin1Char('=') + dict.value(name);
  return parts.join(QLatin1Char(';'));
}

// A transformer whose type the catalogue lacks: it keeps its recorded
// parameters and has no definition.
DovTransformerNode* addUnknownTransformer(DovDoc* doc, const QList<std::pair<QString, QString>>& parameters)
{
  auto* node = new DovTransformerNode(QStringLiteral("Vanished"), 1, nullptr);
  // A refused insertion is answered with null, which the caller's QVERIFY on the node turns into a
  // failure before the parameters are looked at.
  if (!doc->insertTopLevel(node, 0, true))
    return nullptr;
  node->setParameterList(parameters);
  return node;
}

// Saves a workspace to the temporary folder and loads the file into a new super document, so that
// a test can compare what was written with what comes back. The result is null when either the
// save or the load fails. The caller owns the new document.
std::unique_ptr<DovSuperDoc> reload(DovSuperDoc* doc, const QString& name)
{
  const QString path = platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
  WorkspaceSaver saver(doc, path, false, false, QString());
  if (!saver.saveAll(true, true))
    return nullptr;
  auto* delegate = new RecordingDelegate;
  auto loaded = std::make_unique<DovSuperDoc>(delegate);
  // The delegate must exist before the document whose constructor takes it, so it starts without a
  // parent. Making the document its parent afterwards lets Qt delete it together with the
  // document.
  delegate->setParent(loaded.get());
  WorkspaceLoader loader(loaded.get(), path);
  // A failed load yields an empty pointer, and the partly filled document is destroyed with the
  // local variable when the function returns.
  return loader.loadFile(true, true, 0) ? std::move(loaded) : nullptr;
}

} // namespace

class TestModelComparison : public QObject
{
  Q_OBJECT

private slots:
  // QtTest calls this before each test function and, for tests with a data table, before each row.
  // A row therefore cannot count on state that an earlier row set up.
  void init()
  {
    VEX_SEAMS_INIT();
    DovModelTestHooks::setDeterministicKeys(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A slot whose name ends in _data fills the table for the test of the same name, which QtTest
  // then runs once per row. The two names must stay in step, because QtTest pairs them by name
  // alone.
  void transformerDiffForm_data();
  void transformerDiffForm();
  void diffFormFollowsChangesAndKeepsItsAddress();
  void recordAndDocumentDiffForms();
  void runOrders_data();
  void runOrders();
  void datasetRunOrdersAndKeys_data();
  void datasetRunOrdersAndKeys();
  void cachePrepareAndClear();
  void keptRunOrdersFollowEdits_data();
  void keptRunOrdersFollowEdits();
  void runPositionsAnswerOnlyForTheirDocument();
  void emptyDummySubDoc();
  void changeMarks();
  void deflineSettingsRoundTrip_data();
  void deflineSettingsRoundTrip();
  void deflineSettingsAreSavedWithTheDataset();
};

// ---------------------------------------------------------------------------
// Diff forms

void TestModelComparison::transformerDiffForm_data()
{
  QTest::addColumn<bool>("withDefinition");
  QTest::addColumn<Values>("values");
  QTest::addColumn<QString>("expected");

  // The definition's GUI lines decide which parameters the form has; the
  // node's name is not one of them.
  QTest::newRow("definition, value set") << true << Values{{"NEW_NAME", "road"}} << "NEW_NAME=road";
  // The definition names the parameter, so it is in the form although no value was set. The
  // expected text is "NEW_NAME=" and not an empty one.
  QTest::newRow("definition, nothing set") << true << Values{} << "NEW_NAME=";
  QTest::newRow("definition, stray value ignored")
      << true << Values{{"NEW_NAME", "a"}, {"OTHER", "b"}} << "NEW_NAME=a";
  // Without a definition every stored parameter becomes a text parameter;
  // names a form cannot hold (blanks) are left out.
  QTest::newRow("no definition") << false
                                 << Values{{"XFORMER_NAME", "T"}, {"A", "1"}, {"B C", "2"}, {"D", ""}}
                                 << "XFORMER_NAME=T;A=1;D=";
  // No stored parameters still means a form, only one without entries. The expected text is empty,
  // whereas a null form would have given "<null>".
  QTest::newRow("no definition, no parameters") << false << Values{} << "";
}

void TestModelComparison::transformerDiffForm()
{
  QFETCH(bool, withDefinition);
  QFETCH(Values, values);
  QFETCH(QString, expected);

  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* node = nullptr;
  if (withDefinition) {
    node = dynamic_cast<DovTransformerNode*>(main->nodeWithID(b.transformer("Renamer", "R", {})));
    QVERIFY(node && node->transformerCfg());
    for (const auto& v : values)
      node->setParameterValue(v.first, v.second, false);
  } else {
    QList<std::pair<QString, QString>> list;
    for (const auto& v : values)
      list.append({v.first, v.second});
    node = addUnknownTransformer(main, list);
    // This branch is only worth running if the type is really unknown, so the absence of a
    // definition is checked before the form is built.
    QVERIFY(node && !node->transformerCfg());
  }
  QCOMPARE(dictText(node->diffForm()), expected);
  // Stray values and names a form cannot hold are dropped quietly; leaving them out must not be
  // reported as an error of the model.
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

void TestModelComparison::diffFormFollowsChangesAndKeepsItsAddress()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* node = dynamic_cast<DovTransformerNode*>(
      main->nodeWithID(b.transformer("Renamer", "R", {}, {{"NEW_NAME", "x"}})));
  QVERIFY(node);
  const ui::param::model::Form* first = node->diffForm();
  QCOMPARE(node->diffForm(), first); // unchanged node: the same form
  // The pointer from the first call is read here, while the node is still unchanged. After the
  // changes below the form is asked from the node again instead of being read through this
  // pointer.
  QCOMPARE(dictText(first), QStringLiteral("NEW_NAME=x"));

  // A form built before a change must not answer the old value.
  node->setParameterValue(QStringLiteral("NEW_NAME"), QStringLiteral("y"), true);
  QCOMPARE(dictText(node->diffForm()), QStringLiteral("NEW_NAME=y"));

  // Losing the definition turns the form into the stored parameters, and
  // getting it back into the definition's form again.
  TransformerCfg* definition = node->transformerCfg()->copy();
  // The definition goes only after it has been copied, since the copy is what the node is given
  // back a few lines further on.
  node->setTransformerCfg(nullptr, false, true);
  const QString plain = dictText(node->diffForm());
  // The stored parameters hold more than the one the definition's GUI lines name, among them the
  // node's name. The text must therefore contain "NEW_NAME=y" and yet be longer than that.
  QVERIFY(plain.contains(QStringLiteral("NEW_NAME=y")) && plain != QStringLiteral("NEW_NAME=y"));
  node->setTransformerCfg(definition, false, true);
  QCOMPARE(dictText(node->diffForm()), QStringLiteral("NEW_NAME=y"));
  // The definition is removed once more so that generateDiffForm() has to build its form from the
  // stored parameters.
  node->setTransformerCfg(nullptr, false, true);

  // generateDiffForm builds a fresh one.
  node->generateDiffForm();
  QVERIFY(node->diffForm());
}

void TestModelComparison::recordAndDocumentDiffForms()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* record = dynamic_cast<DovRecordNode*>(
      main->nodeWithID(b.reader("CSV", "roads", {{"id", "int"}}, {}, {}, "in.csv")));
  QVERIFY(record);
  record->setDeflineParm(QStringLiteral("csv_type"), QStringLiteral("text"));
  record->setDeflineParm(QStringLiteral("bad name"), QStringLiteral("x"));
  // The name "bad name" contains a blank, so a form cannot hold it and only csv_type is left. This
  // is the same rule as for transformers without a definition.
  QCOMPARE(dictText(record->diffForm()), QStringLiteral("csv_type=text"));
  record->setDeflineParm(QStringLiteral("csv_type"), QStringLiteral("binary"));
  // The form was already built once with "text", so this also shows that a later setDeflineParm()
  // is not hidden by the earlier form.
  QCOMPARE(dictText(record->diffForm()), QStringLiteral("csv_type=binary"));

  // Document settings: their own GUI line when they have one, else text.
  main->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Roads"), false);
  main->setSettingDefinition(QStringLiteral("LOG_FILE"),
                             QStringLiteral("GUI OPTIONAL FILENAME LOG_FILE Log File:"), QString());
  main->setParameterValue(QStringLiteral("LOG_FILE"), QStringLiteral("/tmp/x.log"), false);
  const ui::param::model::Form* form = main->diffForm();
  QVERIFY(form);
  // Single values are looked up here instead of comparing the whole text, so that other settings
  // the document may carry do not matter.
  QCOMPARE(form->toDict(true).value(QStringLiteral("TITLE")), QStringLiteral("Roads"));
  QCOMPARE(form->toDict(true).value(QStringLiteral("LOG_FILE")), QStringLiteral("/tmp/x.log"));
  // The last argument is false, and still the next call of diffForm() has to show the new title.
  main->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Rivers"), false);
  QCOMPARE(main->diffForm()->toDict(true).value(QStringLiteral("TITLE")), QStringLiteral("Rivers"));

  // Dataset: its parameters with values.
  DatasetMgr* dataset = main->datasetMgr(record->keyword());
  QVERIFY(dataset);
  // The name of the path parameter is asked from the dataset, so the test does not depend on how
  // it is spelled. Its value is the "in.csv" given to the builder.
  const QString datasetParameter = dataset->getDatasetParameterName();
  QCOMPARE(dataset->diffForm()->toDict(true).value(datasetParameter), QStringLiteral("in.csv"));
}

// ---------------------------------------------------------------------------
// Run orders

void TestModelComparison::runOrders_data()
{
  QTest::addColumn<QList<int>>("executionIndexes"); // of T1, T2, T3
  QTest::addColumn<QList<int>>("transformerOrder"); // of T1, T2, T3
  QTest::addColumn<QList<int>>("linkOrder");        // of reader->T1, T1->T2, T3->T1

  // Equal indexes: document order.
  QTest::newRow("document order") << QList<int>{0, 0, 0} << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
  // The lowest index runs first: T3 with 1 gets place 0, T2 place 1 and T1 place 2. The
  // connections follow the place of their source, with the reader ahead of the transformers:
  // reader->T1 is 0, T3->T1 is 1 because T3 runs first, and T1->T2 is 2.
  QTest::newRow("reversed") << QList<int>{3, 2, 1} << QList<int>{2, 1, 0} << QList<int>{0, 2, 1};
  // T2 and T3 share index 1, so their order in the document decides: T2 gets 0, T3 gets 1, and T1
  // with index 5 comes last at 2. T3->T1 then goes before T1->T2, which gives 0, 2, 1 for the
  // connections.
  QTest::newRow("tie keeps document order")
      << QList<int>{5, 1, 1} << QList<int>{2, 0, 1} << QList<int>{0, 2, 1};
}

void TestModelComparison::runOrders()
{
  QFETCH(QList<int>, executionIndexes);
  QFETCH(QList<int>, transformerOrder);
  QFETCH(QList<int>, linkOrder);

  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  const DovObjectID reader = b.reader("CSV", "roads", {});
  QList<DovTransformerNode*> t;
  for (int i = 0; i < 3; ++i) {
    auto* node = dynamic_cast<DovTransformerNode*>(
        main->nodeWithID(b.transformer("Renamer", QStringLiteral("T%1").arg(i + 1), QPointF(100 * i, 0))));
    QVERIFY(node);
    node->executionIndex = executionIndexes.at(i);
    t << node;
  }
  // A port id is "out:" or "in:" followed by the port's name, and the port of a reader bears the
  // name of its feature type. The entries of a braced list are evaluated from left to right, so
  // the connections are made in the order in which linkOrder lists them.
  QList<DovObjectID> links{b.link(reader, "out:roads", t[0]->id(), "in:Input"),
                           b.link(t[0]->id(), "out:Output", t[1]->id(), "in:Input"),
                           b.link(t[2]->id(), "out:Output", t[0]->id(), "in:Input")};
  for (DovObjectID id : links)
    QVERIFY(id);

  // A QCOMPARE that fails in here leaves the lambda only. The test is marked as failed, but the
  // calls after this one still run.
  auto check = [&]() {
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(main->transformerRunTimeOrder(t[i]->persistentKey()), transformerOrder.at(i));
      QCOMPARE(main->featureLinkRunTimeOrder(main->linkWithID(links[i])->persistentKey()), linkOrder.at(i));
    }
    // A key that no object of the document has gives -1, with or without a cache. The valid places
    // start at 0, so -1 cannot be mistaken for one.
    QCOMPARE(main->transformerRunTimeOrder(QStringLiteral("no-such-key")), -1);
    QCOMPARE(main->featureLinkRunTimeOrder(QStringLiteral("no-such-key")), -1);
  };
  check();
  // The same expectations are checked before the cache exists, while it exists and after it is
  // gone: the cache may change how an answer is found but never the answer.
  main->prepareComparisonCache();
  check();
  main->clearComparisonCache();
  check();
}

void TestModelComparison::datasetRunOrdersAndKeys_data()
{
  QTest::addColumn<QString>("role");
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("key");

  QTest::newRow("reader") << "READER"
                          << "CSV"
                          << "roads"
                          << "/data/roads.csv"
                          << "READER/CSV/roads";
  QTest::newRow("writer") << "WRITER"
                          << "GML"
                          << "out"
                          << "/data/out.gml"
                          << "WRITER/GML/out";
  // The key is made of role, format and name. The path has no part in it, so a dataset without a
  // path still gets a complete key, while diffDatasetValue() answers an empty text.
  QTest::newRow("no dataset path") << "READER"
                                   << "LINEFILE"
                                   << "lines"
                                   << ""
                                   << "READER/LINEFILE/lines";
}

void TestModelComparison::datasetRunOrdersAndKeys()
{
  QFETCH(QString, role);
  QFETCH(QString, format);
  QFETCH(QString, name);
  QFETCH(QString, path);
  QFETCH(QString, key);

  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  // Two datasets of each kind before the one under test.
  b.reader("CSV", "first", {}, {}, {}, "a.csv");
  b.reader("CSV", "second", {}, {}, {}, "b.csv");
  b.writer("GML", "w1", {}, {}, {}, "w1.gml");
  b.writer("GML", "w2", {}, {}, {}, "w2.gml");
  const DovObjectID id =
      role == "WRITER" ? b.writer(format, name, {}, {}, {}, path) : b.reader(format, name, {}, {}, {}, path);
  auto* record = dynamic_cast<DovRecordNode*>(main->nodeWithID(id));
  QVERIFY(record);
  const QString kw = record->keyword();
  DatasetMgr* dataset = main->datasetMgr(kw);
  QVERIFY(dataset);
  // The last part of the key is compared with the row's name, so the dataset's own name is set to
  // a known value before the key is asked for.
  dataset->datasetName = name;

  QCOMPARE(dataset->diffComparisonKey(), key);
  QCOMPARE(main->diffKeyword(kw), key);
  QCOMPARE(dataset->diffDatasetValue(), path);
  // A keyword no dataset has gives an empty key, which callers can tell from a real one.
  QCOMPARE(main->diffKeyword(QStringLiteral("NO_SUCH_1")), QString());
  // Readers and writers are counted apart. The dataset under test is the fifth in the document but
  // the third of its role, so its place is 2 and not 4. Asked for the other role, the same keyword
  // gives -1.
  if (role == "WRITER") {
    QCOMPARE(main->writerRunTimeOrder(kw), 2);
    QCOMPARE(main->readerRunTimeOrder(kw), -1);
  } else {
    QCOMPARE(main->readerRunTimeOrder(kw), 2);
    QCOMPARE(main->writerRunTimeOrder(kw), -1);
  }
  // An answer of 0 means that no mark is set. An unknown keyword gives the same answer, so 0 does
  // not prove that the dataset exists.
  QCOMPARE(main->datasetDiffType(kw), 0);
  main->setDatasetDiffType(kw, DiffModified);
  QCOMPARE(main->datasetDiffType(kw), int(DiffModified));
  main->setDatasetDiffType(QStringLiteral("NO_SUCH_1"), DiffAdded); // ignored
  QCOMPARE(main->datasetDiffType(QStringLiteral("NO_SUCH_1")), 0);
}

// ---------------------------------------------------------------------------
// Cache, empty document, marks

void TestModelComparison::cachePrepareAndClear()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* t1 = dynamic_cast<DovTransformerNode*>(main->nodeWithID(b.transformer("Renamer", "T1", {})));
  auto* t2 = dynamic_cast<DovTransformerNode*>(main->nodeWithID(b.transformer("Renamer", "T2", {})));
  const DovObjectID reader = b.reader("CSV", "roads", {});
  auto* record = dynamic_cast<DovRecordNode*>(main->nodeWithID(reader));
  QVERIFY(t1 && t2 && record);

  // A new document has no cache; it exists only between prepareComparisonCache() and
  // clearComparisonCache().
  QVERIFY(!main->hasComparisonCache());
  main->prepareComparisonCache();
  QVERIFY(main->hasComparisonCache());
  // Forms are built by the preparation and handed out as they are.
  const ui::param::model::Form* form = t1->diffForm();
  QVERIFY(form);
  QCOMPARE(t1->diffForm(), form);
  QVERIFY(record->diffForm());
  QVERIFY(main->datasetMgr(record->keyword())->diffForm());
  QVERIFY(main->diffForm());
  // T1 and T2 were built alike and in this order, so the document order decides and T2 gets place
  // 1.
  QCOMPARE(main->transformerRunTimeOrder(t2->persistentKey()), 1);

  // Cleared, the orders follow the document again.
  main->clearComparisonCache();
  QVERIFY(!main->hasComparisonCache());
  // This writes the field directly, without a call that could tell the document. With -1 T2 moves
  // ahead of T1, so the places 0 and 1 swap, which shows that nothing of the cleared cache is used
  // any more.
  t2->executionIndex = -1;
  QCOMPARE(main->transformerRunTimeOrder(t2->persistentKey()), 0);
  QCOMPARE(main->transformerRunTimeOrder(t1->persistentKey()), 1);
  QVERIFY(main->diffForm()); // built again on demand
}

// The object lists and run orders a document keeps from one comparison to
// the next answer, after an edit in between, what the document answers
// without them.
void TestModelComparison::keptRunOrdersFollowEdits_data()
{
  QTest::addColumn<RunOrderEdit>("edit");

  QTest::newRow("execution index") << RunOrderEdit(
      [](DovMainDoc*, QList<DovTransformerNode*>& t, QList<DovFeatLink*>&) { t[2]->executionIndex = -5; });
  // Only the connection changes here, no transformer. Its place depends on where its source runs,
  // so an order that was kept must not be reused just because the transformers are the same.
  QTest::newRow("connection's source moved")
      << RunOrderEdit([](DovMainDoc*, QList<DovTransformerNode*>& t, QList<DovFeatLink*>& l) {
           // T1 -> T2 comes from T3 instead.
           QVERIFY(l[1]->reconnect(t[2]->featPortFromID(QStringLiteral("out:Output"))));
         });
  QTest::newRow("transformer added") << RunOrderEdit(
      [](DovMainDoc* main, QList<DovTransformerNode*>& t, QList<DovFeatLink*>&) {
        auto* added = main->addTransformer(QStringLiteral("Renamer"), -1, true, true);
        QVERIFY(added);
        // With -1 the new transformer runs before the others, which pushes each of them back by
        // one place. Kept places would then be wrong for the old transformers too.
        added->executionIndex = -1;
        t << added;
      });
  QTest::newRow("transformer deleted")
      << RunOrderEdit([](DovMainDoc*, QList<DovTransformerNode*>& t, QList<DovFeatLink*>& l) {
           // Its connections go with it.
           delete t.takeAt(1);
           // The connection T1 -> T2 ended at the deleted transformer, so its pointer must leave
           // the list before the test asks for the places of what remains.
           l.removeAt(1);
         });
  QTest::newRow("document order") << RunOrderEdit(
      [](DovMainDoc* main, QList<DovTransformerNode*>& t, QList<DovFeatLink*>&) {
        // T2 and T3 have equal execution indexes, so the document order alone ranks them. Moving
        // T3 to the front turns T2, T3, T1 into T3, T2, T1 although no index was touched.
        main->setTransformerIndex(t[2]->id(), 0);
      });
}

void TestModelComparison::keptRunOrdersFollowEdits()
{
  QFETCH(RunOrderEdit, edit);

  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  const DovObjectID reader = b.reader("CSV", "roads", {});
  QList<DovTransformerNode*> t;
  for (int i = 0; i < 3; ++i)
    t << dynamic_cast<DovTransformerNode*>(
        main->nodeWithID(b.transformer("Renamer", QStringLiteral("T%1").arg(i + 1), QPointF(100 * i, 0))));
  QList<DovFeatLink*> l;
  for (const DovObjectID id : {b.link(reader, "out:roads", t[0]->id(), "in:Input"),
                               b.link(t[0]->id(), "out:Output", t[1]->id(), "in:Input"),
                               b.link(t[2]->id(), "out:Output", t[0]->id(), "in:Input")})
    l << dynamic_cast<DovFeatLink*>(main->linkWithID(id));
  t[0]->executionIndex = 2; // T2, T3, T1
  for (const auto* link : std::as_const(l))
    QVERIFY(link);

  // One round of preparing and clearing comes before the edit, so that the document has lists and
  // orders from an earlier comparison. Without it the edit would have nothing outdated to expose.
  main->prepareComparisonCache();
  main->clearComparisonCache();
  edit(main, t, l);
  // A QVERIFY inside the edit returns from the lambda but not from this function, so the failure
  // has to be asked for before the test goes on.
  if (QTest::currentTestFailed())
    return;

  // What the document answers without a comparison cache.
  QList<int> transformerOrder;
  // The reference places are collected while no cache exists, and the places answered after the
  // next preparation are measured against them.
  QList<int> linkOrder;
  for (const auto* node : std::as_const(t))
    transformerOrder << main->transformerRunTimeOrder(*node);
  for (const auto* link : std::as_const(l))
    linkOrder << main->featureLinkRunTimeOrder(*link);
  QCOMPARE(transformerOrder.size(), t.size());

  main->prepareComparisonCache();
  QList<DovTransformerNode*> transformers;
  QList<DovFeatLink*> links;
  main->comparisonObjects(transformers, links);
  // The lists handed to the comparison must hold the same objects in the same order as the
  // document's own lists, not merely as many.
  QCOMPARE(transformers, main->transformerNodes());
  QCOMPARE(links, main->featureLinks());
  for (int i = 0; i < t.size(); ++i) {
    // A place can be asked for by object or by persistent key. Both ways are checked, since they
    // need not share the same lookup.
    QCOMPARE(main->transformerRunTimeOrder(*t[i]), transformerOrder[i]);
    QCOMPARE(main->transformerRunTimeOrder(t[i]->persistentKey()), transformerOrder[i]);
  }
  for (int i = 0; i < l.size(); ++i) {
    QCOMPARE(main->featureLinkRunTimeOrder(*l[i]), linkOrder[i]);
    QCOMPARE(main->featureLinkRunTimeOrder(l[i]->persistentKey()), linkOrder[i]);
  }
  main->clearComparisonCache();
}

// Transformers and connections keep their places in their own document's
// run order: asked of another document, also one whose places they share,
// they have none, and a deleted one's place is not handed on.
void TestModelComparison::runPositionsAnswerOnlyForTheirDocument()
{
  // Builds the chain reader, T1, T2, T3. Called for two builders it gives two documents of the
  // same shape, whose objects take the same places.
  auto make = [](DovModelBuilder& b, QList<DovTransformerNode*>& t, QList<DovFeatLink*>& l) {
    DovMainDoc* main = b.superDoc()->mainDocument();
    const DovObjectID reader = b.reader("CSV", "roads", {});
    for (int i = 0; i < 3; ++i)
      t << dynamic_cast<DovTransformerNode*>(
          main->nodeWithID(b.transformer("Renamer", QStringLiteral("T%1").arg(i + 1), QPointF(100 * i, 0))));
    for (const DovObjectID id : {b.link(reader, "out:roads", t[0]->id(), "in:Input"),
                                 b.link(t[0]->id(), "out:Output", t[1]->id(), "in:Input"),
                                 b.link(t[1]->id(), "out:Output", t[2]->id(), "in:Input")})
      l << dynamic_cast<DovFeatLink*>(main->linkWithID(id));
    return main;
  };
  DovModelBuilder b1;
  DovModelBuilder b2;
  QList<DovTransformerNode*> t1, t2;
  QList<DovFeatLink*> l1, l2;
  DovMainDoc* first = make(b1, t1, l1);
  DovMainDoc* second = make(b2, t2, l2);
  // Both caches exist at once, so an object of either document does have a place in its own when
  // the other document is asked about it.
  first->prepareComparisonCache();
  second->prepareComparisonCache();
  for (int i = 0; i < 3; ++i) {
    // The places are equal in both documents. A lookup that trusted a place without checking its
    // document would return a believable number, so the checks below insist on -1.
    QCOMPARE(first->transformerRunTimeOrder(*t1[i]), second->transformerRunTimeOrder(*t2[i]));
    QVERIFY(first->transformerRunTimeOrder(*t1[i]) >= 0);
    QCOMPARE(first->transformerRunTimeOrder(*t2[i]), -1);
    QCOMPARE(second->transformerRunTimeOrder(*t1[i]), -1);
    QVERIFY(first->featureLinkRunTimeOrder(*l1[i]) >= 0);
    QCOMPARE(first->featureLinkRunTimeOrder(*l2[i]), -1);
    QCOMPARE(second->featureLinkRunTimeOrder(*l1[i]), -1);
  }
  first->clearComparisonCache();

  // T1 goes with its connections: the others move up in the order made next.
  delete t1.takeAt(0);
  // T1 was an end of the first two connections, whose pointers no longer lead anywhere. The third
  // one, T2 -> T3, lives on but is fetched from the document below, so the whole list can go.
  l1.clear();
  first->prepareComparisonCache();
  // T2 and T3 now stand at the front of the list and take the places 0 and 1. The one connection
  // left moves up from 2 to 0.
  QCOMPARE(first->transformerRunTimeOrder(*t1[0]), 0);
  QCOMPARE(first->transformerRunTimeOrder(*t1[1]), 1);
  QCOMPARE(first->featureLinkRunTimeOrder(*first->featureLinks().value(0)), 0);
  QCOMPARE(first->featureLinks().size(), 1);
  first->clearComparisonCache();
  second->clearComparisonCache();
}

void TestModelComparison::emptyDummySubDoc()
{
  DovModelBuilder b;
  b.subDocument(QStringLiteral("Custom")).input(QStringLiteral("In"));
  DovSuperDoc* doc = b.superDoc();
  const int documents = int(doc->documents().size());

  DovSubDoc* dummy = doc->emptyDummySubDoc();
  QVERIFY(dummy);
  QCOMPARE(doc->emptyDummySubDoc(), dummy);
  QVERIFY(!doc->documents().contains(dummy));
  QVERIFY(!doc->subDocuments().contains(dummy));
  QCOMPARE(int(doc->documents().size()), documents);
  QCOMPARE(doc->document(QString()), nullptr);
  QCOMPARE(dummy->objectCount(), 0);
  QVERIFY(dummy->appNotifier());
  QCOMPARE(dummy->parent(), doc);
  QVERIFY(dummy->transformerNodes().isEmpty());
  QVERIFY(dummy->subDocNodes(true, true).isEmpty());

  // It stays empty whatever is put into it.
  QVERIFY(dummy->addComment(QStringLiteral("<p>stray</p>")));
  QCOMPARE(doc->emptyDummySubDoc()->objectCount(), 0);

  // Clearing the super document keeps it usable.
  doc->clear();
  QVERIFY(doc->emptyDummySubDoc());
  QVERIFY(!doc->documents().contains(doc->emptyDummySubDoc()));
}

void TestModelComparison::changeMarks()
{
  DovModelBuilder b;
  b.userParameter(QStringLiteral("P"), QStringLiteral("GUI TEXT P P:"), QStringLiteral("1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  DovObject* t = main->nodeWithID(b.transformer("Renamer", "T", {}));
  QVERIFY(t);

  QCOMPARE(t->changeMark(), 0);
  t->setChangeMark(DiffDeleted);
  QCOMPARE(t->changeMark(), int(DiffDeleted));

  QCOMPARE(main->parameterDiffType(QStringLiteral("TITLE")), 0);
  main->setParameterDiffType(QStringLiteral("TITLE"), DiffModified);
  main->setParameterDiffType(QStringLiteral("LOG_FILE"), DiffAdded);
  QCOMPARE(main->parameterDiffType(QStringLiteral("TITLE")), int(DiffModified));
  // Setting DiffNone is how a single mark is taken back: the answer is 0 again, as for a parameter
  // that was never marked.
  main->setParameterDiffType(QStringLiteral("LOG_FILE"), DiffNone);
  QCOMPARE(main->parameterDiffType(QStringLiteral("LOG_FILE")), 0);
  main->resetParameterDiffTypes();
  QCOMPARE(main->parameterDiffType(QStringLiteral("TITLE")), 0);

  GlobalParameterMgr* gpm = main->globalParameterMgr();
  gpm->setParameterDiffType(QStringLiteral("P"), DiffAdded);
  QCOMPARE(gpm->getParameterDiffType(QStringLiteral("P")), int(DiffAdded));
  QCOMPARE(gpm->getParameterDiffType(QStringLiteral("Q")), 0);
  // Marking P as added does not put it on the list of parameters to merge. That list is filled by
  // addParameterToMerge() and emptied by clearParametersToMerge().
  QVERIFY(gpm->parametersToMergeEmpty());
  gpm->addParameterToMerge(QStringLiteral("P"), DiffModified);
  QVERIFY(!gpm->parametersToMergeEmpty());
  QCOMPARE(gpm->parametersToMerge().value(QStringLiteral("P")), int(DiffModified));
  gpm->clearParametersToMerge();
  QVERIFY(gpm->parametersToMergeEmpty());
}

// ---------------------------------------------------------------------------
// Definition-line settings

void TestModelComparison::deflineSettingsRoundTrip_data()
{
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QVariant>("value");
  // The expected empty answer is given for each setting because it also fixes the type: an empty
  // list, false, 0 or an empty text, each wrapped in a QVariant like the value itself.
  QTest::addColumn<QVariant>("unset");

  QTest::newRow("deflineParms") << "deflineParms" << QVariant(QStringList{"csv_type 3", "csv_sep"})
                                << QVariant(QStringList());
  QTest::newRow("deflineAttrs") << "deflineAttrs" << QVariant(true) << QVariant(false);
  // One entry contains a blank, so the list must come back with two entries and not be split into
  // three.
  QTest::newRow("allowedFeatureTypes")
      << "allowedFeatureTypes" << QVariant(QStringList{"a b", "c"}) << QVariant(QStringList());
  QTest::newRow("attrCase") << "attrCase" << QVariant(QStringLiteral("UPPER")) << QVariant(QString());
  QTest::newRow("attrMaxLength") << "attrMaxLength" << QVariant(31) << QVariant(0);
  QTest::newRow("multiGeomTypesAllowed") << "multiGeomTypesAllowed" << QVariant(true) << QVariant(false);
  QTest::newRow("formatNeedsDefs") << "formatNeedsDefs" << QVariant(true) << QVariant(false);
  QTest::newRow("attributeIndexTypes")
      << "attributeIndexTypes" << QVariant(QStringList{"btree", "hash"}) << QVariant(QStringList());
  QTest::newRow("deflineTemplate") << "deflineTemplate" << QVariant(QStringLiteral("csv_type %s"))
                                   << QVariant(QString());
  QTest::newRow("attrNameInvalidChars")
      << "attrNameInvalidChars" << QVariant(QStringLiteral(" ,;\"")) << QVariant(QString());
  QTest::newRow("featTypeValidationScript")
      << "featTypeValidationScript" << QVariant(QStringLiteral("return 1\nend")) << QVariant(QString());
  QTest::newRow("supportsFeatureTypeFanout")
      << "supportsFeatureTypeFanout" << QVariant(true) << QVariant(false);
}

namespace {

// Sets (when `set`) and reads one definition-line setting through its pair
// of members.
QVariant deflineSetting(DovMainDoc* main, const QString& kw, const QString& setting, const QVariant* set)
{
  // The new value comes as a pointer so that null can mean "only read". A pointer to an empty
  // value is a real write, which the last step of the round trip uses.
  if (setting == "deflineParms") {
    if (set)
      main->setDeflineParms(kw, set->toStringList());
    return main->deflineParms(kw);
  }
  if (setting == "deflineAttrs") {
    if (set)
      main->setDeflineAttrs(kw, set->toBool());
    return main->deflineAttrs(kw);
  }
  if (setting == "allowedFeatureTypes") {
    if (set)
      main->setAllowedFeatureTypes(kw, set->toStringList());
    return main->allowedFeatureTypes(kw);
  }
  if (setting == "attrCase") {
    if (set)
      main->setAttrCase(kw, set->toString());
    return main->attrCase(kw);
  }
  if (setting == "attrMaxLength") {
    if (set)
      main->setAttrMaxLength(kw, set->toInt());
    return main->attrMaxLength(kw);
  }
  if (setting == "multiGeomTypesAllowed") {
    if (set)
      main->setMultiGeomTypesAllowed(kw, set->toBool());
    return main->multiGeomTypesAllowed(kw);
  }
  if (setting == "formatNeedsDefs") {
    if (set)
      main->setFormatNeedsDefs(kw, set->toBool());
    return main->formatNeedsDefs(kw);
  }
  if (setting == "attributeIndexTypes") {
    if (set)
      main->setAttributeIndexTypes(kw, set->toStringList());
    return main->attributeIndexTypes(kw);
  }
  if (setting == "deflineTemplate") {
    if (set)
      main->setDeflineTemplate(kw, set->toString());
    return main->deflineTemplate(kw);
  }
  if (setting == "attrNameInvalidChars") {
    if (set)
      main->setAttrNameInvalidChars(kw, set->toString());
    return main->attrNameInvalidChars(kw);
  }
  if (setting == "featTypeValidationScript") {
    if (set)
      main->setFeatTypeValidationScript(kw, set->toString());
    return main->featTypeValidationScript(kw);
  }
  if (setting == "supportsFeatureTypeFanout") {
    if (set)
      main->setSupportsFeatureTypeFanout(kw, set->toBool());
    return main->supportsFeatureTypeFanout(kw);
  }
  // A setting name without a branch above ends here with an invalid QVariant. It does not equal
  // the value just set, so a new row needs its own branch to pass.
  return QVariant();
}

} // namespace

void TestModelComparison::deflineSettingsRoundTrip()
{
  QFETCH(QString, setting);
  QFETCH(QVariant, value);
  QFETCH(QVariant, unset);

  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* record = dynamic_cast<DovRecordNode*>(main->nodeWithID(b.writer("CSV", "out", {})));
  QVERIFY(record);
  const QString kw = record->keyword();
  const QString other =
      dynamic_cast<DovRecordNode*>(main->nodeWithID(b.writer("GML", "other", {})))->keyword();

  // The first read comes before any write and shows what a new dataset answers. The same empty
  // value is expected again at the end, after it was set on purpose.
  QCOMPARE(deflineSetting(main, kw, setting, nullptr), unset);
  QCOMPARE(deflineSetting(main, kw, setting, &value), value);
  // Per dataset: the other writer is untouched; an unknown keyword keeps nothing.
  QCOMPARE(deflineSetting(main, other, setting, nullptr), unset);
  QCOMPARE(deflineSetting(main, QStringLiteral("NO_SUCH_1"), setting, &value), unset);
  // Setting it back to the empty value.
  QCOMPARE(deflineSetting(main, kw, setting, &unset), unset);
}

void TestModelComparison::deflineSettingsAreSavedWithTheDataset()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* reader =
      dynamic_cast<DovRecordNode*>(main->nodeWithID(b.reader("CSV", "roads", {}, {}, {}, "roads.csv")));
  auto* writer =
      dynamic_cast<DovRecordNode*>(main->nodeWithID(b.writer("GML", "out", {}, {}, {}, "out.gml")));
  QVERIFY(reader && writer);
  main->setDeflineParms(reader->keyword(), {"csv_type 3", "csv_sep"});
  main->setDeflineAttrs(reader->keyword(), true);
  main->setSupportsFeatureTypeFanout(writer->keyword(), true);
  main->setFeatTypeValidationScript(writer->keyword(), QStringLiteral("line 1\nline 2"));
  // A number after the name is the type, so "csv_type 3" gives 3. A name without a number gives 0,
  // and so does a name that is not listed at all.
  QCOMPARE(main->deflineParameterType(reader->keyword(), QStringLiteral("csv_type")), 3);
  QCOMPARE(main->deflineParameterType(reader->keyword(), QStringLiteral("csv_sep")), 0);
  QCOMPARE(main->deflineParameterType(reader->keyword(), QStringLiteral("missing")), 0);
  QVERIFY(reader->readerHonorsDeflineAttributes());
  QVERIFY(!writer->readerHonorsDeflineAttributes()); // writers never do

  std::unique_ptr<DovSuperDoc> loaded = reload(b.superDoc(), QStringLiteral("defline.vxw"));
  QVERIFY(loaded);
  DovMainDoc* copy = loaded->mainDocument();
  // The keywords and the id are taken from the old nodes and used in the loaded document, which
  // works only if both survive saving and loading.
  QCOMPARE(copy->deflineParms(reader->keyword()), (QStringList{"csv_type 3", "csv_sep"}));
  QVERIFY(copy->deflineAttrs(reader->keyword()));
  QVERIFY(copy->supportsFeatureTypeFanout(writer->keyword()));
  // The setting was made on the writer alone. The reader must not pick it up when the file is
  // read.
  QVERIFY(!copy->supportsFeatureTypeFanout(reader->keyword()));
  QCOMPARE(copy->featTypeValidationScript(writer->keyword()), QStringLiteral("line 1\nline 2"));
  auto* copiedReader = dynamic_cast<DovRecordNode*>(copy->nodeWithID(reader->id()));
  QVERIFY(copiedReader && copiedReader->readerHonorsDeflineAttributes());
}

// This main creates a QCoreApplication, so nothing in these tests may need a GUI application. The
// .moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestModelComparison)
#include "tst_vexuiwkspmodel_compare.moc"
