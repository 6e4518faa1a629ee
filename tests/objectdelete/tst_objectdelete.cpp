// Deleting in the running program, on a copy of the sample workspace with a
// few published parameters added: every deletion is one history entry whose
// undo gives back the exact workspace under the same ids and whose redo gives
// the same result again. The questions about readers, writers and embedded
// definitions are answered from a script.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvasobjectinfo.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"
#include "objectkinddisplayname.h"
#include "smartdeleteoperation.h"
#include "smartdeleteplan.h"

#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

// The documents without the history lines.
QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

// Other kinds of dialog are skipped. The tests compare the size of this list with the number of
// questions they expect, so it must hold nothing from an earlier test.
QList<DialogRecord> questions()
{
  QList<DialogRecord> found;
  for (const DialogRecord& record : DialogScript::records())
    if (record.kind == "messagebox")
      found << record;
  return found;
}

// Objects of the workspace by a short name: "T:<transformer>",
// "FT:<keyword>:<feature type>", "B:<bookmark>".
DovObject* find(const QString& spec)
{
  // The spec is cut at each colon, so "FT:CSV_1:zones" looks up the feature type zones of CSV_1.
  // value() gives an empty string for a missing part, so a short spec finds nothing instead of
  // failing. Just the main document is searched; nodes inside an embedded definition have to be
  // reached through their own document.
  const QStringList parts = spec.split(':');
  if (parts.value(0) == "T") {
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->name() == parts.value(1))
        return node;
  } else if (parts.value(0) == "FT") {
    return mainDoc()->recordNodeMgr()->findNode(parts.value(1), parts.value(2));
  } else if (parts.value(0) == "B") {
    for (DovBookmarkNode* bookmark : mainDoc()->bookmarks())
      if (bookmark->name() == parts.value(1))
        return bookmark;
  }
  return nullptr;
}

// The feature connections from the first node to the second.
QList<DovFeatLink*> linksBetween(const QString& from, const QString& to)
{
  // An end that cannot be found gives an empty list. An "unlinked" expectation therefore also
  // holds when one of the two nodes went with the deletion, as in the first row of
  // deleteRoundTrip.
  QList<DovFeatLink*> found;
  DovObject* a = find(from);
  DovObject* b = find(to);
  for (DovFeatLink* link : mainDoc()->featureLinks())
    if (a && b && link->fromPort()->parentNode() == a && link->toPort()->parentNode() == b)
      found << link;
  return found;
}

// The sample with published parameters: LOG_TEXT is referenced only by the
// Logger and itself references PREFIX_BASE; LIMIT is shared by the Logger
// and the AttributeManager; USER_UNUSED is referenced by nothing from the
// start. Two extra readers have no feature types (one a schema reader); an
// annotation hangs on the zones feature type.
QByteArray fixture(QByteArray text)
{
  // Each edit needs its search text to match the sample byte for byte: replace() leaves the text
  // alone when it finds nothing, and changes every place where it finds a match.
  text.replace(
      "VALUE=\"data\"/>",
      "VALUE=\"data\"/>\n"
      "      <GLOBAL_PARAMETER NAME=\"PREFIX_BASE\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT PREFIX_BASE "
      "Prefix:\" DEFAULT_VALUE=\"outside\" VALUE=\"outside\"/>\n"
      "      <GLOBAL_PARAMETER NAME=\"LOG_TEXT\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT LOG_TEXT Log "
      "text:\" DEFAULT_VALUE=\"$(PREFIX_BASE) zone\" VALUE=\"$(PREFIX_BASE) zone\"/>\n"
      "      <GLOBAL_PARAMETER NAME=\"LIMIT\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT LIMIT Limit:\" "
      "DEFAULT_VALUE=\"10\" VALUE=\"10\"/>\n"
      "      <GLOBAL_PARAMETER NAME=\"USER_UNUSED\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT USER_UNUSED "
      "Unused:\" DEFAULT_VALUE=\"x\" VALUE=\"x\"/>");
  text.replace("PARM_NAME=\"LOG_PREFIX\" PARM_VALUE=\"outside zone\"", "PARM_NAME=\"LOG_PREFIX\" "
                                                                       "PARM_VALUE=\"$(LOG_TEXT)\"");
  // This edit and the next give LIMIT its two references. Deleting one of the two transformers
  // must leave the parameter, deleting both must take it away.
  text.replace("PARM_NAME=\"MAX_FEATURES\" PARM_VALUE=\"\"",
               "PARM_NAME=\"MAX_FEATURES\" PARM_VALUE=\"$(LIMIT)\"");
  text.replace("PARM_NAME=\"ATTR_TABLE\" PARM_VALUE=\"\"",
               "PARM_NAME=\"ATTR_TABLE\" PARM_VALUE=\"$(LIMIT)\"");
  // readersKeepTheirListsUnlessTheyLoseAFeatureType searches for parts of these lines, down to the
  // spaces and line breaks, to change or drop the FEATURE_TYPES setting. A change of layout here
  // has to be repeated in its csv8 and csv9 strings.
  text.replace(
      "    </DATASETS>",
      "      <DATASET KEYWORD=\"CSV_8\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"empty\" ENABLED=\"true\" "
      "UID=\"ds-CSV_8\">\n"
      "        <DATASET_PARM NAME=\"SourceDataset_CSV_8\" VALUE=\"empty.csv\" GUI_LINE=\"GUI "
      "FILEMUSTEXIST SourceDataset_CSV_8 All_Files(*)|* Source Dataset:\"/>\n"
      "        <DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"\" GUI_LINE=\"GUI OPTIONAL LISTBOX "
      "FEATURE_TYPES  Feature Types to Read:\"/>\n"
      "      </DATASET>\n"
      "      <DATASET KEYWORD=\"CSV_9\" ROLE=\"SCHEMA_READER\" FORMAT=\"CSV\" NAME=\"schema\" "
      "ENABLED=\"true\" UID=\"ds-CSV_9\">\n"
      "        <DATASET_PARM NAME=\"SourceDataset_CSV_9\" VALUE=\"schema.csv\" GUI_LINE=\"GUI "
      "FILEMUSTEXIST SourceDataset_CSV_9 All_Files(*)|* Source Dataset:\"/>\n"
      "        <DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"\" GUI_LINE=\"GUI OPTIONAL LISTBOX "
      "FEATURE_TYPES  Feature Types to Read:\"/>\n"
      "      </DATASET>\n"
      "    </DATASETS>");
  // An annotation on the zones feature type.
  text.replace("NEXT_ID=\"21\"", "NEXT_ID=\"31\"");
  // The annotation takes id 30 and is anchored to node 2, the zones feature type. NEXT_ID is
  // raised to 31 just before, so the next id handed out lies above it; connectionOrderAtPorts
  // searches for that same 31 to make room for one more object.
  text.replace(
      "    </COMMENTS>",
      "      <COMMENT ID=\"30\" UID=\"8-30\" INFO_NODE=\"false\" ANCHORED_NODE=\"2\" FOLLOW_ANCHOR=\"true\" "
      "ANCHOR_POSITION=\"0.5\" POSITION=\"0 -300\" SIZE=\"300 100\" SIZE_POLICY=\"10\" "
      "CUSTOM_USER_COLOR=\"false\">\n"
      "        <COMMENT_VALUE>&lt;p&gt;Zones.&lt;/p&gt;</COMMENT_VALUE>\n"
      "      </COMMENT>\n"
      "    </COMMENTS>");
  return text;
}

QString featureTypesToRead(const QString& keyword)
{
  // The marker text keeps a reader that is gone apart from a reader whose list is empty. Without
  // it the expectation "ftr:CSV_1=" would also pass after CSV_1 had been deleted.
  DatasetMgr* m = mainDoc()->datasetMgr(keyword);
  return m ? m->parameterValue("FEATURE_TYPES", 0) : QString("<no dataset>");
}

bool hasParameter(const QString& name) { return mainDoc()->globalParameterMgr()->getIsParameter(name); }

// Checks one expectation of the table after a redo.
void expect(const QString& expectation)
{
  // The kind is the part before the first colon and the rest stays whole: "gone:FT:CSV_1:zones"
  // gives "gone" and "FT:CSV_1:zones". Connections are cut further at the arrow sign and feature
  // lists at the equals sign. An unknown kind fails, so a mistyped row cannot pass unnoticed. A
  // failed check returns from this function alone, so the caller has to ask currentTestFailed().
  const QString kind = expectation.section(':', 0, 0);
  const QString what = expectation.section(':', 1);
  if (kind == "gone")
    QVERIFY2(!find(what), qPrintable(expectation));
  else if (kind == "kept")
    QVERIFY2(find(what), qPrintable(expectation));
  else if (kind == "dataset-gone")
    QVERIFY2(!mainDoc()->datasetMgr(what), qPrintable(expectation));
  else if (kind == "dataset-kept")
    QVERIFY2(mainDoc()->datasetMgr(what), qPrintable(expectation));
  else if (kind == "param-gone")
    QVERIFY2(!hasParameter(what), qPrintable(expectation));
  else if (kind == "param-kept")
    QVERIFY2(hasParameter(what), qPrintable(expectation));
  else if (kind == "subdoc-gone")
    QVERIFY2(!superDoc()->subDocument(what), qPrintable(expectation));
  else if (kind == "subdoc-kept")
    QVERIFY2(superDoc()->subDocument(what), qPrintable(expectation));
  else if (kind == "linked")
    QVERIFY2(linksBetween(what.section('>', 0, 0), what.section('>', 1)).size() == 1,
             qPrintable(expectation));
  else if (kind == "unlinked")
    QVERIFY2(linksBetween(what.section('>', 0, 0), what.section('>', 1)).isEmpty(), qPrintable(expectation));
  else if (kind == "ftr")
    QCOMPARE(featureTypesToRead(what.section('=', 0, 0)), what.section('=', 1));
  else
    QFAIL(qPrintable("unknown expectation " + expectation));
}

} // namespace

// Each test builds its own DovApp and opens a freshly edited sample, so the expected history
// counts of 0 and 1 are absolute. Operations are created first, which is when their questions are
// asked, and then executed; no test touches the pointer again after execute().
class TestObjectDelete : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // The program with a copy of the fixture open and shown.
  void openFixture(DovApp& app, std::function<QByteArray(QByteArray)> edit = {})
  {
    // The fixture is applied before the test's own edit, so an edit can search for text that the
    // fixture has just added, such as the CSV_8 reader or the raised NEXT_ID.
    openEditedSample(
        app, m_dir, [&](QByteArray text) { return edit ? edit(fixture(text)) : fixture(text); }, QSize());
    // A failed check inside openEditedSample returns from that function alone. Without this test
    // the next line would look for the Clipper in a document that may not have opened.
    if (QTest::currentTestFailed())
      return;
    QVERIFY(find("T:Clipper"));
  }

  // Redo, undo, redo of the last history entry: the workspace before and
  // after, each time the same.
  void roundTrip(const QStringList& before)
  {
    // The operation must be in its executed state on entry, with before taken ahead of execute();
    // it is left executed again. The second undo and redo matter because the first pair has
    // replaced the deleted objects by new ones under the old ids: an operation that held on to old
    // pointers could pass one round and fail the next.
    const QStringList after = dump();
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    history()->redoLast();
    COMPARE_DUMP(dump(), after);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    history()->redoLast();
    COMPARE_DUMP(dump(), after);
  }

private slots:
  void init()
  {
    // Qt Test calls init() and cleanup() around every data row, not once per test function, so the
    // dialog script is set up and checked for each row by itself.
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void deleteRoundTrip_data()
  {
    // An empty collapse leaves the bookmark expanded; otherwise it is the text that replaces the
    // bookmark's attributes. The answers are listed in the order in which the questions appear,
    // one for each expected question, so an empty list also states that nothing may be asked. The
    // expectations use the notation read by expect().
    QTest::addColumn<QByteArray>("collapse");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("reconnect");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("expectations");

    const QVariantList none;
    QTest::newRow("transformer with connections and annotation")
        << QByteArray() << QStringList{"T:Clipper"} << true << false << none
        << QStringList{"gone:T:Clipper", "kept:T:Logger", "unlinked:T:AttributeManager>T:Clipper"};
    // Here one node feeds the AttributeManager and one node is fed by it, so the gap can be closed
    // in just one way: from roads to the Clipper. LIMIT stays because the Logger still refers to
    // it.
    QTest::newRow("transformer between two nodes, reconnect")
        << QByteArray() << QStringList{"T:AttributeManager"} << true << true << none
        << QStringList{"gone:T:AttributeManager", "linked:FT:LINEFILE_1:roads>T:Clipper", "param-kept:LIMIT"};
    QTest::newRow("transformer between two nodes, no reconnect")
        << QByteArray() << QStringList{"T:AttributeManager"} << true << false << none
        << QStringList{"gone:T:AttributeManager", "unlinked:FT:LINEFILE_1:roads>T:Clipper"};
    // The Clipper is fed by the AttributeManager and by zones, and feeds the writer and the
    // Logger. With two ports on either side there is no single pair to join, so no new connection
    // may appear although reconnect is on.
    QTest::newRow("fan-out of the Clipper is not bridged")
        << QByteArray() << QStringList{"T:Clipper"} << false << true << none
        << QStringList{"gone:T:Clipper", "unlinked:T:AttributeManager>T:Logger"};
    // The clean-up has to follow references between parameters. With the Logger gone nothing
    // refers to LOG_TEXT, and once LOG_TEXT is gone nothing refers to PREFIX_BASE, so both go.
    // LIMIT stays for the AttributeManager.
    QTest::newRow("parameters referenced only by the deleted object")
        << QByteArray() << QStringList{"T:Logger"} << true << false << none
        << QStringList{"gone:T:Logger", "param-gone:LOG_TEXT", "param-gone:PREFIX_BASE", "param-kept:LIMIT",
                       "param-kept:SOURCE_DIR"};
    QTest::newRow("shared parameter goes with its last reference")
        << QByteArray() << QStringList{"T:Logger", "T:AttributeManager"} << true << false << none
        << QStringList{"param-gone:LOG_TEXT", "param-gone:LIMIT"};
    // zones is the last feature type of CSV_1, which is what brings up the question. SOURCE_DIR
    // outlives this one reader; it goes in the last row, where both readers and the writer are
    // emptied.
    QTest::newRow("last reader feature type, Yes")
        << QByteArray() << QStringList{"FT:CSV_1:zones"} << true << false << QVariantList{true}
        << QStringList{"gone:FT:CSV_1:zones", "dataset-gone:CSV_1", "dataset-kept:LINEFILE_1",
                       "param-kept:SOURCE_DIR"};
    QTest::newRow("last reader feature type, No keeps the reader and updates its list")
        << QByteArray() << QStringList{"FT:CSV_1:zones"} << true << false << QVariantList{false}
        << QStringList{"gone:FT:CSV_1:zones", "dataset-kept:CSV_1", "ftr:CSV_1=", "ftr:LINEFILE_1=roads"};
    // The question covers all emptied datasets together: one answer is queued for two readers, and
    // a second question would break the count in deleteRoundTrip().
    QTest::newRow("two readers emptied, one question")
        << QByteArray() << QStringList{"FT:CSV_1:zones", "FT:LINEFILE_1:roads"} << true << false
        << QVariantList{true} << QStringList{"dataset-gone:CSV_1", "dataset-gone:LINEFILE_1"};
    QTest::newRow("reader feature type, not interactive")
        << QByteArray() << QStringList{"FT:CSV_1:zones"} << false << false << none
        << QStringList{"gone:FT:CSV_1:zones", "dataset-kept:CSV_1"};
    QTest::newRow("last writer feature type, Yes")
        << QByteArray() << QStringList{"FT:PACKSTORE_1:roads_clipped"} << true << false << QVariantList{true}
        << QStringList{"gone:FT:PACKSTORE_1:roads_clipped", "dataset-gone:PACKSTORE_1"};
    QTest::newRow("last instance of an embedded definition, Yes")
        << QByteArray() << QStringList{"T:ZoneFilter_1"} << true << false << QVariantList{true}
        << QStringList{"gone:T:ZoneFilter_1", "subdoc-gone:ZoneFilter"};
    QTest::newRow("last instance of an embedded definition, No")
        << QByteArray() << QStringList{"T:ZoneFilter_1"} << true << false << QVariantList{false}
        << QStringList{"gone:T:ZoneFilter_1", "subdoc-kept:ZoneFilter"};
    // Without questions the two kinds of leftovers are treated in opposite ways: an emptied reader
    // stays, as in the row for the reader feature type, while an embedded definition without
    // instances goes.
    QTest::newRow("last instance of an embedded definition, not interactive")
        << QByteArray() << QStringList{"T:ZoneFilter_1"} << false << false << none
        << QStringList{"subdoc-gone:ZoneFilter"};
    QTest::newRow("expanded bookmark leaves its contents")
        << QByteArray() << QStringList{"B:Sources"} << true << false << none
        << QStringList{"gone:B:Sources", "kept:FT:CSV_1:zones", "kept:FT:LINEFILE_1:roads"};
    // The contents 1 and 2 are the roads and zones feature types. Just the bookmark is named as a
    // target, so both must go through the bookmark's collapsed state alone; the row before has the
    // same target expanded and keeps them.
    QTest::newRow("collapsed bookmark takes its contents")
        << QByteArray("COLLAPSED=\"true\" ENABLED=\"true\" CONTENTS=\"1 2\"") << QStringList{"B:Sources"}
        << false << false << none
        << QStringList{"gone:B:Sources", "gone:FT:CSV_1:zones", "gone:FT:LINEFILE_1:roads"};
    QTest::newRow("collapsed bookmark takes the last feature types, Yes")
        << QByteArray("COLLAPSED=\"true\" ENABLED=\"true\" CONTENTS=\"1 2\"") << QStringList{"B:Sources"}
        << true << false << QVariantList{true}
        << QStringList{"gone:FT:CSV_1:zones", "dataset-gone:CSV_1", "dataset-gone:LINEFILE_1"};
    // The bookmark is deleted together with objects it contains, so the same object can be reached
    // in two ways and must still be deleted and restored once. Two answers are enough: one for the
    // three emptied datasets, one for the embedded definition.
    QTest::newRow("everything, Yes to both questions")
        << QByteArray() << QStringList{"B:Sources",          "FT:LINEFILE_1:roads",
                                       "FT:CSV_1:zones",     "FT:PACKSTORE_1:roads_clipped",
                                       "T:AttributeManager", "T:Clipper",
                                       "T:Logger",           "T:ZoneFilter_1"}
        << true << true << QVariantList{true, true}
        << QStringList{"dataset-gone:PACKSTORE_1", "subdoc-gone:ZoneFilter", "param-gone:LOG_TEXT",
                       "param-gone:SOURCE_DIR"};
  }

  void deleteRoundTrip()
  {
    QFETCH(QByteArray, collapse);
    QFETCH(QStringList, targets);
    QFETCH(bool, interactive);
    QFETCH(bool, reconnect);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, expectations);

    DovApp app;
    openFixture(app, [&](QByteArray text) {
      if (!collapse.isEmpty())
        text.replace("COLLAPSED=\"false\" ENABLED=\"true\" CONTENTS=\"1 2\"", collapse);
      return text;
    });
    // The objects are looked up while they still exist and then handed over by id. Ids stay valid
    // across undo and redo, whereas a pointer to a deleted object does not.
    QList<DovObjectID> ids;
    for (const QString& target : targets) {
      DovObject* object = find(target);
      QVERIFY2(object, qPrintable(target));
      ids << object->id();
    }
    // The answers must be queued before the operation is created, because its constructor asks the
    // questions; the checks right after it, ahead of execute(), depend on that.
    for (const QVariant& answer : answers)
      DialogScript::push("messagebox", answer);
    const QStringList before = dump();

    auto* operation = new ObjectDeleteOperation(mainDoc(), ids, interactive, reconnect);
    // The two checks together pin the dialogue down: as many questions as answers, and no answer
    // left over. A question too many or too few shows here, before the document has changed.
    QCOMPARE(questions().size(), answers.size());
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    operation->execute("Delete Selected Objects");
    // Parameters, datasets and definitions that go along with the objects must not add entries of
    // their own, or a single undo would bring back just a part.
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Delete Selected Objects"));

    for (const QString& expectation : expectations) {
      expect(expectation);
      if (QTest::currentTestFailed())
        return;
    }
    // Nothing referenced it before: no deletion removes it.
    QVERIFY(hasParameter("USER_UNUSED"));
    // For a look at the result: OBJECTDELETE_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("OBJECTDELETE_SCREENSHOTS"); !folder.isEmpty()) {
      // The wait lets the window paint the result before it is grabbed. Each run of characters
      // that are not word characters becomes one underscore in the file name: "last reader feature
      // type, Yes" is saved as "last_reader_feature_type_Yes.png".
      QTest::qWait(300);
      DovApp::mainWindow()->grab().save(QDir(folder).filePath(
          QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_") + ".png"));
    }
    roundTrip(before);
  }

  // The questions: their texts, and that an answer never cancels the
  // deletion of the objects themselves.
  void deleteQuestions()
  {
    DovApp app;
    openFixture(app);
    // The order counts: the first answer goes to the question about readers and writers, the
    // second to the one about embedded definitions.
    DialogScript::push("messagebox", true);
    DialogScript::push("messagebox", false);
    auto* operation = new ObjectDeleteOperation(
        mainDoc(), QList<DovObjectID>{find("FT:CSV_1:zones")->id(), find("T:ZoneFilter_1")->id()}, true,
        false);
    const QList<DialogRecord> asked = questions();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).texts.value(0),
             QString("This will remove the last feature type for some readers and/or "
                     "writers.  Do you also want to remove these readers and writers?"));
    QCOMPARE(asked.at(0).title, DovApp::applicationDisplayName());
    QCOMPARE(asked.at(1).texts.value(0),
             QString("This will remove the last instance(s) of embedded transformer(s): ZoneFilter."));
    QCOMPARE(asked.at(1).texts.value(1),
             QString("Do you also want to delete the embedded definition of these transformer(s)?"));
    // The operation lists what was agreed to, not what was asked about. CSV_1 is there after the
    // Yes, while ZoneFilter is missing after the No.
    QCOMPARE(operation->datasetKeywords(), QStringList{"CSV_1"});
    QVERIFY(operation->embeddedDefinitions().isEmpty());
    operation->execute("Delete Selected Objects");
    QVERIFY(!find("T:ZoneFilter_1"));
    QVERIFY(superDoc()->subDocument("ZoneFilter"));
    QVERIFY(!mainDoc()->datasetMgr("CSV_1"));
  }

  // Only the readers that lose a feature type have their lists of feature
  // types to read brought up to date: any other reader keeps its list as it
  // was, even one that no longer matches its feature types, and a reader
  // without the setting is not given one. Undo and redo keep to that.
  void readersKeepTheirListsUnlessTheyLoseAFeatureType_data()
  {
    // zonesList is what CSV_1 must list after the deletion. The last row deletes its one feature
    // type without questions, so the reader stays and its list becomes empty; the null string
    // compares equal to an empty one.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("zonesList");
    QTest::newRow("a transformer") << "T:Clipper"
                                   << "zones";
    QTest::newRow("a writer feature type") << "FT:PACKSTORE_1:roads_clipped"
                                           << "zones";
    QTest::newRow("a reader feature type") << "FT:CSV_1:zones" << QString();
  }
  void readersKeepTheirListsUnlessTheyLoseAFeatureType()
  {
    QFETCH(QString, target);
    QFETCH(QString, zonesList);
    // The FEATURE_TYPES lines of the two added readers are alike, so each search text begins with
    // the line before, which carries the reader's own keyword.
    const QByteArray csv8 = "SourceDataset_CSV_8 All_Files(*)|* Source Dataset:\"/>\n"
                            "        <DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"\"";
    const QByteArray csv9 = "SourceDataset_CSV_9 All_Files(*)|* Source Dataset:\"/>\n"
                            "        <DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"\" GUI_LINE=\"GUI OPTIONAL "
                            "LISTBOX FEATURE_TYPES  Feature Types to Read:\"/>";
    DovApp app;
    // For CSV_8 the empty value becomes "stale", a name that matches no feature type of that
    // reader. For CSV_9 the replacement ends after the source line, which removes the whole
    // FEATURE_TYPES setting.
    openFixture(app, [&](QByteArray text) {
      text.replace(csv8, QByteArray(csv8).replace("VALUE=\"\"", "VALUE=\"stale\""));
      return text.replace(csv9, "SourceDataset_CSV_9 All_Files(*)|* Source Dataset:\"/>");
    });
    // Asking for the name and not for the value keeps a missing setting apart from an empty one.
    // The keyword must name a dataset that exists, since the result of the lookup is used
    // unchecked.
    const auto hasSetting = [](const QString& keyword) {
      return mainDoc()->datasetMgr(keyword)->parameterNames().contains("FEATURE_TYPES");
    };
    // These checks prove that the edits of the text took hold; otherwise the loop below could pass
    // without testing anything.
    QCOMPARE(featureTypesToRead("CSV_8"), QString("stale"));
    QCOMPARE(featureTypesToRead("CSV_1"), QString("zones"));
    QVERIFY(!hasSetting("CSV_9"));
    DovObject* object = find(target);
    QVERIFY(object);
    const QStringList before = dump();

    (new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{object->id()}, false, false))
        ->execute("Delete Selected Objects");
    // The first pass looks at the state after execute(), the second at the state after a redo;
    // both then look at the state after an undo. CSV_8 has no feature types, so a refresh of every
    // reader would have emptied "stale".
    for (int pass = 0; pass < 2; ++pass) {
      QCOMPARE(featureTypesToRead("CSV_8"), QString("stale"));
      QCOMPARE(featureTypesToRead("CSV_1"), zonesList);
      QCOMPARE(featureTypesToRead("LINEFILE_1"), QString("roads"));
      QVERIFY(!hasSetting("CSV_9"));
      history()->undoLast();
      COMPARE_DUMP(dump(), before);
      QCOMPARE(featureTypesToRead("CSV_8"), QString("stale"));
      QCOMPARE(featureTypesToRead("CSV_1"), QString("zones"));
      QVERIFY(!hasSetting("CSV_9"));
      history()->redoLast();
    }
  }

  // With the clean-up off (the dataset update) no parameter goes, neither
  // at redo nor at undo.
  void parameterCleanUpOff()
  {
    DovApp app;
    openFixture(app);
    const QStringList before = dump();
    auto* operation =
        new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{find("T:Logger")->id()}, false, false);
    // The flag is set after the constructor and has to be set before execute(). With the clean-up
    // on, deleting the Logger takes both parameters checked below, as a row of deleteRoundTrip
    // shows.
    operation->parameterCleanUp = false;
    operation->execute("Delete Selected Objects");
    QVERIFY(hasParameter("LOG_TEXT"));
    QVERIFY(hasParameter("PREFIX_BASE"));
    roundTrip(before);
  }

  // The roads reader's output feeds the AttributeManager first and, added
  // here, the Logger second: whatever takes the first connection away, undo
  // puts it back first (the order at a port is the order features go).
  void connectionOrderAtPorts_data()
  {
    // The prefix "L:" is understood by this test alone and not by find(). In the reconnect row the
    // bridge from roads to the Clipper is a further connection at the same port, which undo has to
    // remove as well.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("reconnect");
    QTest::newRow("the connection itself") << "L:FT:LINEFILE_1:roads>T:AttributeManager" << false;
    QTest::newRow("the node it feeds") << "T:AttributeManager" << false;
    QTest::newRow("the node it feeds, reconnect") << "T:AttributeManager" << true;
  }

  void connectionOrderAtPorts()
  {
    QFETCH(QString, target);
    QFETCH(bool, reconnect);
    DovApp app;
    openFixture(app, [](QByteArray text) {
      text.replace("NEXT_ID=\"31\"", "NEXT_ID=\"32\"");
      // The new connection uses id 31, hence the NEXT_ID of 32. It starts at node 1, the roads
      // feature type, and is added behind the existing connections.
      text.replace(
          "\n    </FEAT_LINKS>",
          "\n      <FEAT_LINK ID=\"31\" UID=\"256-31\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:roads\" "
          "TARGET_NODE=\"5\" TARGET_PORT_DESC=\"in:Input\" ENABLED=\"true\" HIDDEN=\"false\" "
          "EXECUTION_IDX=\"1\" NEXT_CHILD=\"1\"/>\n    </FEAT_LINKS>");
      return text;
    });
    // The pointer can be kept through undo and redo because none of the rows deletes the roads
    // node itself, just a connection or the node behind it.
    auto* roads = dynamic_cast<DovNetworkNode*>(find("FT:LINEFILE_1:roads"));
    QVERIFY(roads);
    // Ids: the connections that come back are new objects under the old ids.
    auto order = [roads] {
      QList<DovObjectID> ids;
      for (DovLink* link : roads->outputs().first()->connections())
        ids << link->id();
      return ids;
    };
    const QList<DovObjectID> before = order();
    // Two connections show that the added one was read, and the next check that the one to the
    // AttributeManager really comes first. Without both, the order after undo would prove nothing.
    QCOMPARE(before.size(), 2);
    QCOMPARE(before.first(), linksBetween("FT:LINEFILE_1:roads", "T:AttributeManager").value(0)->id());

    // "L:FT:LINEFILE_1:roads>T:AttributeManager" loses its "L:" and is cut at the arrow sign,
    // which gives two specs that find() understands.
    DovObject* object =
        target.startsWith("L:")
            ? linksBetween(target.section(':', 1).section('>', 0, 0), target.section('>', 1)).value(0)
            : find(target);
    QVERIFY(object);
    const QStringList dumpBefore = dump();
    (new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{object->id()}, false, reconnect))
        ->execute("Delete Selected Objects");
    QCOMPARE(history()->count(), 1);
    // The check is for the old id and not for the number of connections, because with reconnect a
    // new connection may stand at the port in place of the old one.
    QVERIFY(!order().contains(before.first()));
    history()->undoLast();
    QCOMPARE(order(), before);
    // roundTrip() starts with an undo and takes the current state as the result, so the deletion
    // has to be in force again first.
    history()->redoLast();
    roundTrip(dumpBefore);
  }

  void emptyDeleteIsNoOp()
  {
    DovApp app;
    openFixture(app);
    const QStringList before = dump();
    // The id belongs to no object in the workspace. With nothing found there is also nothing to
    // bridge, although reconnect is on, and execute() must leave no empty entry in the history.
    auto* operation = new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{0xdeadbeefULL}, true, true);
    QVERIFY(operation->isNoOp());
    QVERIFY(!operation->hasReconnection());
    operation->execute("Delete Selected Objects");
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
  }

  // The plan of a deletion: a transformer between two nodes, a chain, and
  // a fan-in.
  void smartDeletePlan()
  {
    DovApp app;
    openFixture(app);
    DovObject* manager = find("T:AttributeManager");
    DovObject* clipper = find("T:Clipper");
    SmartDeletePlan plan = computeSmartDeleteReconnections({manager});
    QCOMPARE(plan.kinds, int(DovObjProps::Transformer));
    QCOMPARE(plan.upstreamPorts.size(), 1);
    QCOMPARE(plan.downstreamPorts.size(), 1);
    QCOMPARE((*plan.upstreamPorts.begin())->parentNode(), find("FT:LINEFILE_1:roads"));
    QCOMPARE((*plan.downstreamPorts.begin())->parentNode(), clipper);
    QCOMPARE(plan.objectsToDelete.size(), 3);
    QCOMPARE(plan.attributeConnections.size(), 1);

    // A chain deleted at once is one region: the link inside it only goes.
    plan = computeSmartDeleteReconnections({manager, clipper});
    QCOMPARE(plan.upstreamPorts.size(), 2);   // roads, zones
    QCOMPARE(plan.downstreamPorts.size(), 2); // writer, Logger
    QCOMPARE(plan.enteringConnections.size(), 2);
    QCOMPARE(plan.leavingConnections.size(), 2);
    // Two ports on each side leave no single pair to join, so the operation counts no reconnection
    // and calls itself a no-op, even though the plan covers two nodes.
    SmartDeleteOperation none(mainDoc(), plan);
    QVERIFY(none.isNoOp());
    QCOMPARE(none.reconnectionCount(), 0);
    // Releasing empties the plan, so it comes last, after every check that reads from it.
    releaseSmartDeleteReconnections(plan);
    QVERIFY(plan.objectsToDelete.isEmpty());
  }

  void deleteDataset_data()
  {
    // An invalid answer means that no question is expected and none is queued. An empty entry
    // means that the history stays empty, either because the user declined or because the deletion
    // was silent.
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("entry");

    const QString reader = "Deleting this reader will remove all of its feature types.\nContinue?";
    const QString writer = "Deleting this writer will remove all of its feature types.\nContinue?";
    const QString schema = "Deleting this schema reader will remove all of its references in feature types "
                           "of other writers.\nContinue?";
    QTest::newRow("reader, Yes") << "CSV_1" << true << QVariant(true) << reader << "Delete Reader";
    QTest::newRow("reader, No") << "CSV_1" << true << QVariant(false) << reader << "";
    QTest::newRow("writer, Yes") << "PACKSTORE_1" << true << QVariant(true) << writer << "Delete Writer";
    QTest::newRow("writer, No") << "PACKSTORE_1" << true << QVariant(false) << writer << "";
    // The silent deletion does remove the reader and its feature types but leaves no history
    // entry, so the test stops before roundTrip(), which would have nothing to undo.
    QTest::newRow("silent") << "LINEFILE_1" << false << QVariant() << ""
                            << "";
    // A schema reader is asked about even when it has no feature types, because writers may refer
    // to it. The ordinary reader in the last row is just as empty and goes without a question, yet
    // still gets its history entry.
    QTest::newRow("schema reader without feature types, Yes")
        << "CSV_9" << true << QVariant(true) << schema << "Delete Reader";
    QTest::newRow("schema reader without feature types, No")
        << "CSV_9" << true << QVariant(false) << schema << "";
    QTest::newRow("reader without feature types") << "CSV_8" << true << QVariant() << ""
                                                  << "Delete Reader";
  }

  void deleteDataset()
  {
    QFETCH(QString, keyword);
    QFETCH(bool, interactive);
    QFETCH(QVariant, answer);
    QFETCH(QString, question);
    QFETCH(QString, entry);

    DovApp app;
    openFixture(app);
    if (answer.isValid())
      DialogScript::push("messagebox", answer);
    const QStringList before = dump();
    const QList<DovRecordNode*> featureTypes = mainDoc()->recordNodeMgr()->getList(keyword);

    DovApp::activeDocumentController()->deleteDataset(mainDoc(), keyword, interactive, true);

    const QList<DialogRecord> asked = questions();
    QCOMPARE(asked.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
      QCOMPARE(asked.at(0).texts.value(0), question);
      QCOMPARE(asked.at(0).title, DovApp::applicationDisplayName());
    }
    if (answer.isValid() && !answer.toBool()) {
      // Declined: the document exactly as it was, nothing in the history.
      COMPARE_DUMP(dump(), before);
      QCOMPARE(history()->count(), 0);
      return;
    }
    QVERIFY(!mainDoc()->datasetMgr(keyword));
    QVERIFY(mainDoc()->recordNodeMgr()->getList(keyword).isEmpty());
    Q_UNUSED(featureTypes);
    if (entry.isEmpty()) {
      QCOMPARE(history()->count(), 0);
      return;
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), entry);
    roundTrip(before);
  }

  // Custom format documents keep their writer.
  void deleteDatasetCustomFormatWriter()
  {
    DovApp app;
    openFixture(app);
    superDoc()->setDocumentType(DovSuperDoc::CustomFormatType);
    // The dump is taken after the change of document type, so that change does not count as a
    // difference. No answer is queued: the deletion has to be refused before any question appears.
    const QStringList before = dump();
    DovApp::activeDocumentController()->deleteDataset(mainDoc(), "PACKSTORE_1", true, true);
    QVERIFY(questions().isEmpty());
    COMPARE_DUMP(dump(), before);
  }

  void objectKindNames_data()
  {
    // "L" and "IO:" are handled in the test itself. "L" stands for the first feature connection,
    // and "IO:Passed" for the node Passed inside the embedded definition ZoneFilter, which find()
    // does not search.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("toForm");
    QTest::newRow("transformer") << "T:Clipper"
                                 << "Transformer"
                                 << "to Transformer";
    QTest::newRow("feature type") << "FT:CSV_1:zones"
                                  << "Feature Type"
                                  << "to Feature Type";
    QTest::newRow("bookmark") << "B:Sources"
                              << "Bookmark"
                              << "to Bookmark";
    QTest::newRow("connection") << "L"
                                << "Connection"
                                << "to Connection";
    QTest::newRow("transformer output") << "IO:Passed"
                                        << "Transformer Output"
                                        << "to Transformer Output";
  }

  void objectKindNames()
  {
    QFETCH(QString, target);
    QFETCH(QString, plain);
    QFETCH(QString, toForm);
    DovApp app;
    openFixture(app);
    DovObject* object = nullptr;
    if (target == "L")
      object = mainDoc()->featureLinks().value(0);
    else if (target.startsWith("IO:")) {
      for (DovSubDocIONode* node : superDoc()->subDocument("ZoneFilter")->subDocIONodes())
        if (node->name() == target.mid(3))
          object = node;
    } else {
      object = find(target);
    }
    QVERIFY(object);
    // The name is worked out from the properties that the object writes and not from the object,
    // so writeProperties() has to come first. The second argument 1 selects the form with "to";
    // leaving it out gives the plain name.
    DovCanvasObjectInfo props;
    object->writeProperties(&props);
    QCOMPARE(objectKindDisplayName(&props), plain);
    QCOMPARE(objectKindDisplayName(&props, 1), toForm);
  }

  void objectsForIdsKeepsFeatureConnections()
  {
    DovApp app;
    openFixture(app);
    const QList<DovFeatLink*> links = mainDoc()->featureLinks();
    // The list mixes two feature connections, in the reverse of their document order, with a
    // transformer, an attribute connection and an id without an object. The result must keep the
    // order of the ids and drop the other three without failing.
    QList<DovObjectID> ids{links.at(1)->id(), find("T:Clipper")->id(),
                           mainDoc()->attributeLinks().at(0)->id(), links.at(0)->id(), 0xdeadbeefULL};
    QCOMPARE(objectsForIds(mainDoc(), ids), (QList<DovFeatLink*>{links.at(1), links.at(0)}));
  }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included here, after the class, for the program to link.
QTEST_MAIN(TestObjectDelete)
#include "tst_objectdelete.moc"
