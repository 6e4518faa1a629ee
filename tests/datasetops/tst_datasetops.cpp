// Edits of readers, writers and feature types as one undoable step each:
// every operation's redo, undo and redo leave the workspace exactly as it
// was before and after, under the same ids; the carry-over of a
// regenerated dataset keeps what the user built on the old one.

#include "bookmarkmoveupdownoperation.h"
#include "datasetaddoperation.h"
#include "datasetenableoperation.h"
#include "datasetmoveupdownoperation.h"
#include "datasetrenameoperation.h"
#include "datasetsettingssnapshot.h"
#include "datasetupdateoperation.h"
#include "feattypeeditpropsoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "featuretypeeditrecords.h"
#include "recordingdelegate.h"
#include "seams/seamstest.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Removes datasets as the document controller does when the delete
// operations ask it to (without questions).
class RemovingDelegate : public RecordingDelegate
{
public:
  using RecordingDelegate::RecordingDelegate;
  void deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive, bool removalFlag) override
  {
    RecordingDelegate::deleteDataset(mainDoc, keyword, interactive, removalFlag);
    for (DovRecordNode* node : mainDoc->recordNodeMgr()->getIterator(keyword))
      delete node;
    mainDoc->removeDatasetWithKeyword(keyword, removalFlag);
    mainDoc->updateRecordNodeState(keyword);
  }
};

// Reader CSV_1 "roads" -> Renamer -> writer PACKSTORE_1 "out"; a second
// reader; a breakpoint, an annotation and a bookmark on the reader side.
struct Fixture
{
  DovModelBuilder builder;
  DovObjectID roads = 0, rivers = 0, renamer = 0, out = 0, link = 0, note = 0, bookmark = 0, bookmark2 = 0;
  std::unique_ptr<DovSuperDoc> sd;

  Fixture()
  {
    DovModelBuilder::ensureCatalogue();
    roads = builder.reader("CSV", "roads", {{"id", "vex_int32"}, {"name", "vex_char(20)"}}, "CSV_1", {0, 0},
                           "/data/roads.csv");
    rivers = builder.reader("CSV", "rivers", {{"id", "vex_int32"}}, "CSV_2", {0, -200}, "/data/rivers.csv");
    renamer = builder.transformer("Renamer", "Renamer_1", {300, 0});
    out = builder.writer("PACKSTORE", "out", {{"id", "vex_int32"}, {"name", "vex_char(20)"}}, "PACKSTORE_1",
                         {600, 0});
    link = builder.link(roads, "out:roads", renamer, "in:Input");
    builder.link(renamer, "out:Output", out, "in:out");
    builder.breakpoint(link, {{"NAME", "stop here"}, {"CONDITION", "ID = 3"}});
    note = builder.annotation(roads, "<p>the roads</p>");
    bookmark = builder.bookmark({roads}, false, "Sources");
    bookmark2 = builder.bookmark({out}, false, "Targets");
    sd = builder.build();
    sd->setDelegate(new RemovingDelegate(sd.get()));
    // As a workspace read from a file has them: the dataset macros in the
    // header.
    sd->mainDocument()->writeMacrosToHeader();
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return sd->operationStack; }
  DovRecordNode* node(DovObjectID id) const { return dynamic_cast<DovRecordNode*>(main()->nodeWithID(id)); }
  // A regenerated reader as the worker's result adds it: a new dataset with
  // feature types of the given names.
  QString regeneratedReader(const QStringList& names, QList<DovRecordNode*>& nodes) const
  {
    const QString keyword = main()->addReader("CSV", QString());
    for (const QString& name : names) {
      DovRecordNode* node = main()->addFeatureType(name, true, keyword, true);
      if (DovFeatureType* type = node ? node->featureType() : nullptr) {
        type->addAttribute({"id", "vex_int32", "CSV", "vex_int32"}, false);
        type->addAttribute({"name", "vex_char(20)", "CSV", "vex_char(20)"}, false);
      }
      nodes << node;
    }
    return keyword;
  }
};

// The document's dump with object lines in id order: objects made again
// under their recorded ids come back at the end of the model's order.
QString state(const DovSuperDoc& sd)
{
  QStringList lines = dovDump(*sd.mainDocument()).split('\n');
  QStringList out;
  QStringList objects;
  for (const QString& l : std::as_const(lines)) {
    if (l.startsWith(QLatin1String("  object "))) {
      objects << l;
      continue;
    }
    std::sort(objects.begin(), objects.end());
    out << objects << l;
    objects.clear();
  }
  std::sort(objects.begin(), objects.end());
  out << objects;
  return out.join('\n');
}

QString difference(const QString& actual, const QString& expected)
{
  const QStringList a = actual.split('\n'), e = expected.split('\n');
  for (int i = 0; i < qMax(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i)) {
      // From a little before the first differing character.
      const QString x = a.value(i), y = e.value(i);
      qsizetype at = 0;
      while (at < x.size() && at < y.size() && x.at(at) == y.at(at))
        ++at;
      const qsizetype from = qMax<qsizetype>(0, at - 40);
      return QStringLiteral("line %1: actual [...%2] expected [...%3]")
          .arg(i)
          .arg(x.mid(from, 160), y.mid(from, 160));
    }
  return QString();
}

#define COMPARE_STATE(actual, expected) QCOMPARE(difference((actual), (expected)), QString())

// A feature type edit of the roads reader: renamed with a qualifier and
// merge settings, one user attribute added with a value, one changed, one
// deleted, a format attribute added and a format parameter set.
// The operation takes the record's parts; the record itself stays the caller's.
std::unique_ptr<FeatureTypeChangeInfo> roadsEdit(DovRecordNode* roads)
{
  auto* general = new FeatureTypeSourceGeneralInfo;
  general->oldName = roads->name();
  general->newName = "streets";
  general->oldQualifier = "";
  general->newQualifier = "public";
  general->changeMask = 0x10;
  general->oldMerge = false;
  general->newMerge = true;
  general->oldMergeFilter = "";
  general->newMergeFilter = "st*";
  general->newMergeFilterType = 1;
  general->oldCaseSensitive = true;
  general->newCaseSensitive = false;

  auto* user = new FeatureTypeUserAttrInfo;
  user->deriveFromNames = false;
  user->adds << new FeatureTypeAttrToAddInfo("width", "vex_int32", "3", false);
  auto* change = new FeatureTypeAttrToChangeInfo;
  change->name = "name";
  change->oldType = "vex_char(20)";
  change->newType = "vex_char(40)";
  change->newValue = "unnamed";
  user->changes << change;
  user->removals << "id";
  user->names << "name"
              << "width";
  user->definitions.insert("name", new QStringList{"vex_char(40)", "unnamed"});
  user->definitions.insert("width", new QStringList{"vex_int32", "3"});
  user->oldAttributeDefinition = roads->attributeDefinition();
  user->newAttributeDefinition = 1;
  user->oldReadSelected = roads->readSelectedAttributes();
  user->newReadSelected = !user->oldReadSelected;

  auto* format = new FeatureTypeFormatAttrInfo;
  format->adds << new FeatureTypeAttrToAddInfo("csv_line_number", "vex_int32", "", true);

  auto record = std::make_unique<FeatureTypeChangeInfo>();
  record->general = general;
  record->userAttributes = user;
  record->formatAttributes = format;
  record->parameterEdits =
      new QList<FormatParameterEdit>{{"CSV_SKIP_LINES", roads->deflineParm("CSV_SKIP_LINES"), "2"}};
  return record;
}

} // namespace

class TestDatasetOps : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Every operation: execute, then undo and redo twice; the workspace is
  // exactly as before and after each time, with the same ids.
  void roundTrip_data()
  {
    QTest::addColumn<QString>("operation");
    for (const char* name :
         {"rename dataset", "move dataset down one step", "move dataset to a row", "move bookmark down",
          "move first bookmark up", "disable reader", "enable disabled reader", "edit feature type",
          "add reader", "update reader, rebuild", "update reader, carry over", "update writer, rebuild"})
      QTest::newRow(name) << QString(name);
  }
  void roundTrip()
  {
    QFETCH(QString, operation);
    Fixture f;
    DovMainDoc* main = f.main();
    QString before = state(*f.sd);
    QString undoText = operation;
    DovSuperDocOperation* op = nullptr;
    QList<DovRecordNode*> nodes;
    if (operation == "rename dataset") {
      op = new DatasetRenameOperation(main, "CSV_1", "Road network", main->datasetName("CSV_1"));
    } else if (operation == "move dataset down one step") {
      op = new DatasetMoveUpDownOperation(main, "CSV_1", false, -1);
    } else if (operation == "move dataset to a row") {
      op = new DatasetMoveUpDownOperation(main, "CSV_2", true, 0);
    } else if (operation == "move bookmark down") {
      op = new BookmarkMoveUpDownOperation(main, f.bookmark, false, -1);
    } else if (operation == "move first bookmark up") {
      op = new BookmarkMoveUpDownOperation(main, f.bookmark, true, -1);
    } else if (operation == "disable reader") {
      f.node(f.roads)->setEnabled(false);
      main->addFeatureType("lakes", true, "CSV_1", true);
      before = state(*f.sd);
      op = new DatasetEnableOperation(main, "CSV_1", false);
    } else if (operation == "enable disabled reader") {
      main->setDatasetEnabled("CSV_1", false);
      before = state(*f.sd);
      op = new DatasetEnableOperation(main, "CSV_1", true);
    } else if (operation == "edit feature type") {
      f.node(f.roads)->setDeflineParm("CSV_SKIP_LINES", "0");
      before = state(*f.sd);
      op = new FeatTypeEditPropsOperation(f.node(f.roads), main, roadsEdit(f.node(f.roads)).get());
    } else if (operation.startsWith("add reader")) {
      const QString keyword = f.regeneratedReader({"lakes", "ponds"}, nodes);
      const QStringList destinations =
          operation.contains("copies") ? QStringList{"PACKSTORE_1"} : QStringList();
      op = new DatasetAddOperation(main, nodes, keyword, destinations, {});
    } else if (operation.startsWith("update reader")) {
      const bool rebuild = operation.endsWith("rebuild");
      const QString keyword = f.regeneratedReader({"roads", "highways"}, nodes);
      auto* update = new DatasetUpdateOperation(main, "CSV_1", false, rebuild);
      update->prepare(main, keyword, nodes, DatasetSettingsSnapshot::CarryOver);
      op = update;
    } else if (operation == "update writer, rebuild") {
      const QString keyword = main->addWriter("PACKSTORE");
      nodes << main->addFeatureType("out", false, keyword, true);
      auto* update = new DatasetUpdateOperation(main, "PACKSTORE_1", true, true);
      update->prepare(main, keyword, nodes, DatasetSettingsSnapshot::CarryOver);
      op = update;
    }
    QVERIFY(op);
    op->execute(undoText);
    QCOMPARE(f.stack()->count(), 1);
    const QString after = state(*f.sd);
    if (operation != "move first bookmark up")
      QVERIFY(after != before);
    for (int i = 0; i < 2; ++i) {
      f.stack()->undoLast();
      COMPARE_STATE(state(*f.sd), before);
      f.stack()->redoLast();
      COMPARE_STATE(state(*f.sd), after);
    }
  }

  // A one-step bookmark move keeps the target it computed the first time;
  // undo puts the bookmark back at the index it had.
  void bookmarkMoveKeepsItsTarget()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    const DovObjectID third = main->addBookmark()->id();
    QCOMPARE(main->indexOfBookmark(f.bookmark), 0);
    (new BookmarkMoveUpDownOperation(main, f.bookmark, false, -1))->execute("Move Bookmark Down");
    QCOMPARE(main->indexOfBookmark(f.bookmark), 1);
    f.stack()->undoLast();
    QCOMPARE(main->indexOfBookmark(f.bookmark), 0);
    // Another bookmark moves meanwhile: redo still goes to index 1.
    main->moveBookmark(third, 0);
    f.stack()->redoLast();
    QCOMPARE(main->indexOfBookmark(f.bookmark), 1);
  }

  // Undo of a disabling gives each feature type its own former state; one
  // that appeared since comes back enabled.
  void enableRestoresEachFeatureType()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    DovRecordNode* lakes = main->addFeatureType("lakes", true, "CSV_1", true);
    lakes->setEnabled(false);
    (new DatasetEnableOperation(main, "CSV_1", false))->execute("Disable Reader");
    QVERIFY(!f.node(f.roads)->isEnabled());
    QVERIFY(!main->datasetEnabled("CSV_1"));
    DovRecordNode* ponds = main->addFeatureType("ponds", true, "CSV_1", true);
    ponds->setEnabled(false);
    f.stack()->undoLast();
    QVERIFY(main->datasetEnabled("CSV_1"));
    QVERIFY(f.node(f.roads)->isEnabled());
    QVERIFY(!lakes->isEnabled());
    QVERIFY(ponds->isEnabled());
  }

  // Undo of a dataset move uses the index before the move, not one step
  // back: a drop two rows away comes back two rows.
  void datasetMoveUndoUsesFormerIndex()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    main->addReader("CSV", QString());
    const QStringList order = main->keywords(true, true);
    const int from = main->keywordIdx("CSV_1");
    (new DatasetMoveUpDownOperation(main, "CSV_1", false, from + 2))->execute("Move Dataset Down");
    QCOMPARE(main->keywordIdx("CSV_1"), from + 2);
    f.stack()->undoLast();
    QCOMPARE(main->keywords(true, true), order);
  }

  // A regenerated reader in rebuild mode: the new namesake gets the old
  // feature type's connection, breakpoint (condition in lower case),
  // annotation, bookmark and position; the one without a namesake is
  // selected but laid out; the dataset keeps its name and state.
  void rebuildCarriesTheUsersWorkOver()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    main->setDatasetName("CSV_1", "Road network");
    f.node(f.roads)->setPosition({-40, 80});
    f.node(f.roads)->setSize({180, 70}, true);
    QList<DovRecordNode*> nodes;
    const QString keyword = f.regeneratedReader({"roads", "highways"}, nodes);
    auto* update = new DatasetUpdateOperation(main, "CSV_1", false, true);
    QVERIFY(update->rebuilds());
    QCOMPARE(update->recordedNames(), QStringList{"roads"});
    QVERIFY(!main->datasetMgr("CSV_1"));
    update->prepare(main, keyword, nodes, DatasetSettingsSnapshot::CarryOver);
    update->execute("Update Reader");

    DovRecordNode* roads = nodes.first();
    QCOMPARE(roads->position(), QPointF(-40, 80));
    QCOMPARE(roads->size(), QSizeF(180, 70));
    QCOMPARE(main->datasetName(keyword), QString("Road network"));
    const QList<DovFeatLink*> links = roads->outputs().first()->connectedFeatureLinks();
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first()->id(), f.link);
    QVERIFY(links.first()->hasBreakpoint());
    QCOMPARE(links.first()->breakpoint()->parmValue(Breakpoint::kParmBreakpointCondition), QString("id = 3"));
    QCOMPARE(links.first()->breakpoint()->parmValue(Breakpoint::kParmBreakpointName), QString("stop here"));
    QList<QString> notes;
    for (DovObject* attached : roads->attachedObjects())
      notes << attached->name();
    QCOMPARE(notes, QList<QString>{"<p>the roads</p>"});
    QVERIFY(dynamic_cast<DovBookmarkNode*>(main->nodeWithID(f.bookmark))->contents().contains(roads->id()));
    QVERIFY(!main->nodeWithID(f.roads));
    // The note is the old one, under its id, on the new feature type.
    auto* note = dynamic_cast<DovAnnotationNode*>(main->nodeWithID(f.note));
    QVERIFY(note);
    QCOMPARE(note->anchorID(), roads->id());
  }

  // Carry-over mode: the old feature types themselves, with their
  // connections, move to the new dataset; undo moves them back.
  void carryOverMovesTheOldFeatureTypes()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    QList<DovRecordNode*> nodes;
    const QString keyword = f.regeneratedReader({"roads"}, nodes);
    auto* update = new DatasetUpdateOperation(main, "CSV_1", false, false);
    QVERIFY(!update->rebuilds());
    update->prepare(main, keyword, nodes, DatasetSettingsSnapshot::CarryOver);
    update->execute("Update Reader");
    QVERIFY(!main->datasetMgr("CSV_1"));
    QCOMPARE(f.node(f.roads)->keyword(), keyword);
    QCOMPARE(f.node(f.roads)->outputs().first()->connectedFeatureLinks().first()->id(), f.link);
    f.stack()->undoLast();
    QVERIFY(main->datasetMgr("CSV_1"));
    QVERIFY(!main->datasetMgr(keyword));
    QCOMPARE(f.node(f.roads)->keyword(), QString("CSV_1"));
  }

  // The feature type edit writes the new half of each pair and undo the
  // old one; a field left null is not touched.
  void featureTypeEditAppliesTheRecord()
  {
    Fixture f;
    DovRecordNode* roads = f.node(f.roads);
    (new FeatTypeEditPropsOperation(roads, f.main(), roadsEdit(roads).get()))->execute("Edit Feature Type");
    QCOMPARE(roads->keyword(), QString("CSV_1"));
    QCOMPARE(roads->nameWithoutQualifier(), QString("streets"));
    QCOMPARE(roads->nameQualifier(), QString("public"));
    QVERIFY(roads->mergeFeatureTypes());
    QCOMPARE(roads->mergeFilter(), QString("st*"));
    QCOMPARE(roads->deflineParm("CSV_SKIP_LINES"), QString("2"));
    DovFeatureType* type = roads->featureType();
    QVERIFY(!type->attribute("id"));
    QCOMPARE(type->attribute("width")->value(), QString("3"));
    QCOMPARE(type->attribute("name")->attributeDef().type, QString("vex_char(40)"));
    QCOMPARE(type->attribute("name")->value(), QString("unnamed"));
    QVERIFY(type->attribute("csv_line_number"));
    f.stack()->undoLast();
    QCOMPARE(roads->nameWithoutQualifier(), QString("roads"));
    QVERIFY(type->attribute("id"));
    QVERIFY(!type->attribute("width"));
    QVERIFY(!type->attribute("csv_line_number"));
    QVERIFY(!roads->mergeFeatureTypes());
  }

  // Parameter keys drop the format prefix and the keyword suffix; a
  // snapshot with an empty name does not write it; restore mode 2 leaves
  // the values alone.
  void settingsSnapshot()
  {
    Fixture f;
    DovMainDoc* main = f.main();
    QCOMPARE(DatasetSettingsSnapshot::normalisedKey(main, "CSV_1", "CSV_IN_SEPARATOR_CSV_1"),
             QString("SEPARATOR"));
    QCOMPARE(DatasetSettingsSnapshot::normalisedKey(main, "PACKSTORE_1", "PACKSTORE_OUT_MODE_PACKSTORE_1"),
             QString("MODE"));
    QCOMPARE(DatasetSettingsSnapshot::normalisedKey(main, "NONE", "CSV_IN_X_NONE"), QString("CSV_IN_X_NONE"));

    main->setDatasetName("CSV_2", "Rivers");
    DatasetSettingsSnapshot snapshot(main, "CSV_1");
    QVERIFY(snapshot.name.isEmpty() || snapshot.name == main->datasetName("CSV_1"));
    snapshot.name.clear();
    snapshot.enabled = false;
    DatasetMgr* rivers = main->datasetMgr("CSV_2");
    QList<DatasetParameterRecord> parameters = rivers->parameters;
    snapshot.restore(main, "CSV_2", DatasetSettingsSnapshot::RelinkOnly);
    QCOMPARE(main->datasetName("CSV_2"), QString("Rivers"));
    QVERIFY(!main->datasetEnabled("CSV_2"));
    QCOMPARE(rivers->parameters, parameters);
  }
};

QTEST_MAIN(TestDatasetOps)
#include "tst_datasetops.moc"
