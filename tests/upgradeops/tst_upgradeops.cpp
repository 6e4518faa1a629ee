// Transformer upgrades and dynamic ports: the upgrade operation as redo,
// undo, redo round trips with its connections following renamed ports; the
// renames reaching collapsed bookmarks; the parameter texts a connection to
// a dynamic input writes, against golden texts; the report rows, the CSV
// file and the backup beside the workspace; the results dialog; the batch
// procedure with its report; and, through the running program, the
// object menu's "Upgrade Transformer..." and the rejected-port menu.

#include "batchupgradeselectedtransformeraction.h"
#include "batchupgradetypedtransformeraction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovportcanvasitem.h"
#include "dovrejectedfeathandlingaction.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "dovterminatedportitem.h"
#include "loadwait.h"
#include "postupgradedialog.h"
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "transformerdynamicportconnectionopertion.h"
#include "transformerupgrade.h"
#include "transformerupgradeoperation.h"
#include "transformerupgradereport.h"
#include "upgradetransformeraction.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexparametereditor.h"
#include "recordingdelegate.h"
#include "seams/catalogue.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/def/parameter.h"
#include "ui/xform/view/editparms.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

// A file that cannot be opened gives an empty array and no failure here. addFixtureCatalogue()
// hands the bytes straight to the catalogue and checks the result there.
QByteArray fixture(const QString& name)
{
  QFile file(QStringLiteral(UPGRADE_FIXTURES "/") + name + QStringLiteral(".vxdef.json"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds only the definitions the transformer manager does not know yet, so init() and the Routed
// constructor can both call it without adding a type twice. A failing QVERIFY in here marks the
// test as failed but returns from this helper only; the caller goes on.
void addFixtureCatalogue()
{
  for (const char* name : {"RouteSplitter", "NoticeRouter", "OldRouter"})
    if (!TransformerMgr::getTransformerMgr()->getTransformer(QString::fromLatin1(name)))
      QVERIFY(platform::seams::Catalogue::addDefinition(fixture(QString::fromLatin1(name))));
}

// The connections of a document as "node.port->node.port", sorted.
QStringList connections(DovDoc* doc)
{
  // A link with an open end is skipped, because its names are read through both ports. Sorting
  // makes the result independent of the order in which an upgrade or undo creates the links.
  // Repeated entries are kept, so a doubled connection shows up in a comparison.
  QStringList out;
  for (DovFeatLink* feature : doc->featureLinks()) {
    if (!feature->fromPort() || !feature->toPort())
      continue;
    out << feature->fromPort()->parentNode()->name() + "." + feature->fromPort()->name() + "->" +
               feature->toPort()->parentNode()->name() + "." + feature->toPort()->name();
  }
  out.sort();
  return out;
}

// The connections that carry a breakpoint, as "node.port->node.port:name",
// sorted.
QStringList breakpointsOf(DovDoc* doc)
{
  // The part before the colon has the same form as an entry of connections(), and the same links
  // with an open end are left out. A connection without a breakpoint gives no entry, so this list
  // can be shorter than that of connections().
  QStringList out;
  for (DovFeatLink* feature : doc->featureLinks())
    if (feature->breakpoint() && feature->fromPort() && feature->toPort())
      out << feature->fromPort()->parentNode()->name() + "." + feature->fromPort()->name() + "->" +
                 feature->toPort()->parentNode()->name() + "." + feature->toPort()->name() + ":" +
                 feature->breakpoint()->name();
  out.sort();
  return out;
}

// A workspace with a RouteSplitter (or another type) of version 1 between
// readers and writers, one connection on every port.
struct Routed
{
  // The tests reach the document through the builder, and the router is kept as an id. node()
  // looks that id up on each call, so no pointer to the router has to outlive an undo or redo.
  DovModelBuilder builder;
  DovObjectID router = 0;

  // A port gets its connection only if the type has it, so one constructor serves types with
  // different ports. RouteSplitter version 1 has all seven and gets r0, r1 and r2 on its inputs
  // and w0 to w3 on its outputs; OldRouter ends up with r0 on IN and w0 on PASSED only.
  explicit Routed(const QString& type = QStringLiteral("RouteSplitter"), int version = 1)
  {
    addFixtureCatalogue();
    DovMainDoc* doc = builder.superDoc()->mainDocument();
    DovTransformerNode* node = doc->addTransformer(type, version, true, false, 0);
    // The suffix matters to the row where the type is replaced: OldRouter_3 must become
    // RouteSplitter_3, with the new type in front and the number kept.
    node->setName(type + QStringLiteral("_3"));
    node->setPosition({600, -200});
    router = node->id();
    const QStringList inputs{"IN", "SIDE", "GONE"};
    for (int i = 0; i < inputs.size(); ++i) {
      // The reader is made even when the router lacks the port; it then stays unconnected. The
      // numbering therefore stays fixed, and r2 belongs to GONE whatever the type.
      const DovObjectID reader =
          builder.reader("CSV", QStringLiteral("r%1").arg(i), {{"id", "int"}}, {}, QPointF(0, -200.0 * i));
      if (node->featureType(inputs.at(i), DovObjProps::InputPort))
        builder.link(reader, QStringLiteral("out:r%1").arg(i), router, "in:" + inputs.at(i));
    }
    const QStringList outputs{"PASSED", "FAILED", "extra", "DROPPED"};
    for (int i = 0; i < outputs.size(); ++i) {
      const DovObjectID writer =
          builder.writer("CSV", QStringLiteral("w%1").arg(i), {{"id", "int"}}, {}, QPointF(1400, -200.0 * i));
      if (node->featureType(outputs.at(i), DovObjProps::OutputPort))
        builder.link(router, "out:" + outputs.at(i), writer, QStringLiteral("in:w%1").arg(i));
    }
  }
  DovSuperDoc* superDoc() const { return builder.superDoc(); }
  DovMainDoc* doc() const { return superDoc()->mainDocument(); }
  // Gives null when the id no longer names a transformer.
  DovTransformerNode* node() const { return dynamic_cast<DovTransformerNode*>(doc()->nodeWithID(router)); }
  DovSuperDocOperationStack* stack() const { return superDoc()->operationStack; }
  QString dump() const { return dovDumpWithoutHistory(*superDoc()); }
};

// Expects the operation under test to be the last one on the stack and applied. It ends with a
// redo, so the operation is applied again afterwards and the caller can undo it once more. The
// second round finds state that only the first undo or redo left behind.
void roundTrip(Routed& w, const QString& before, const QString& after)
{
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), after);
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), after);
}

// An unreadable file gives empty text, which the line counts in the report tests then catch.
QString readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The one file of a folder.
QString onlyFileIn(const QString& folder)
{
  // Gives an empty path when the folder holds no file or more than one. readAll() turns that into
  // empty text, so a missing or a surplus report fails at the line count.
  const QStringList files = QDir(folder).entryList(QDir::Files);
  return files.size() == 1 ? QDir(folder).filePath(files.first()) : QString();
}

} // namespace

// QtTest runs all the slots on one object, so the temporary folder is shared by the whole run.
// Each test that writes into it uses a name of its own (beside, failing, batch, program.vxw); a
// new test should do the same, or the files of another one may get into its checks.
class TestUpgradeOps : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  // QtTest calls this before each test function and again before each data row, so a scripted
  // dialog answer or a setting does not have to be reset by the tests themselves.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setCreateSummaryAnnotations(false);
    addFixtureCatalogue();
  }
  // Runs after each row too, also after one that failed, so the check of the seams is made row by
  // row and not once at the end.
  void cleanup() { VEX_SEAMS_CHECK(); }

  // QtTest pairs a slot ending in _data with the slot of the same name: the first fills the table,
  // and the second runs once for each row.
  void upgradeRoundTrip_data();
  void upgradeRoundTrip();
  void renamesReachCollapsedBookmark();
  void cancelledReviewLeavesTransformer();
  void reviewKeepsAnnotationsParametersAndFloatSwitch();
  void dynamicPortTexts_data();
  void dynamicPortTexts();
  void reportRows_data();
  void reportRows();
  void csvFields_data();
  void csvFields();
  void reportAndBackupBesideWorkspace();
  void failingBackupWarnsAndUpgradeGoesOn();
  void neverSavedWorkspaceIsSavedBeforeBackup();
  void resultsDialog();
  void resultsDialogShowsTypesAsWritten();
  void batchUpgradeWithReport();
  void batchUpgradeOpensNoReview();
  void upgradeEntriesOnTheCanvasMenu();
  void programUpgradeAndRejectedPortMenu();
};

// In the first row seven connections become eight, because FAILED has two successors and its link
// to w1 is made twice. The breakpoints stay at seven: Failed1 takes the one named FAILED, and
// Failed2 has none. Input and Passed each end up with two connections, their own and that of the
// vanished port.
void TestUpgradeOps::upgradeRoundTrip_data()
{
  QTest::addColumn<QString>("type");
  QTest::addColumn<int>("version");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QString>("name");
  // The connections with a breakpoint after the upgrade, ":" and the
  // breakpoint's name (the source port's name before): a moved connection
  // keeps its breakpoint, of two made for one the first takes it.
  QTest::addColumn<QStringList>("breakpoints");
  // Renamed (IN, PASSED), one to two (FAILED), letter case only (SIDE,
  // extra), vanished without successor (GONE, DROPPED: first port).
  QTest::newRow("ports renamed")
      << "RouteSplitter" << 1
      << QStringList{"r0.r0->RouteSplitter_3.Input",   "r1.r1->RouteSplitter_3.Side",
                     "r2.r2->RouteSplitter_3.Input",   "RouteSplitter_3.EXTRA->w2.w2",
                     "RouteSplitter_3.Failed1->w1.w1", "RouteSplitter_3.Failed2->w1.w1",
                     "RouteSplitter_3.Passed->w0.w0",  "RouteSplitter_3.Passed->w3.w3"}
      << "RouteSplitter_3"
      << QStringList{"r0.r0->RouteSplitter_3.Input:r0",       "r1.r1->RouteSplitter_3.Side:r1",
                     "r2.r2->RouteSplitter_3.Input:r2",       "RouteSplitter_3.EXTRA->w2.w2:extra",
                     "RouteSplitter_3.Failed1->w1.w1:FAILED", "RouteSplitter_3.Passed->w0.w0:PASSED",
                     "RouteSplitter_3.Passed->w3.w3:DROPPED"};
  // A type replaced by another: the name follows the new type, suffix kept.
  QTest::newRow("type replaced") << "OldRouter" << 1
                                 << QStringList{"r0.r0->RouteSplitter_3.Input",
                                                "RouteSplitter_3.Passed->w0.w0"}
                                 << "RouteSplitter_3"
                                 << QStringList{"r0.r0->RouteSplitter_3.Input:r0",
                                                "RouteSplitter_3.Passed->w0.w0:PASSED"};
}

void TestUpgradeOps::upgradeRoundTrip()
{
  QFETCH(QString, type);
  QFETCH(int, version);
  QFETCH(QStringList, expected);
  QFETCH(QString, name);
  QFETCH(QStringList, breakpoints);
  // connections() and breakpointsOf() return sorted lists and QCOMPARE compares entry by entry, so
  // the golden lists are sorted the same way. The rows can then be written in any readable order.
  expected.sort();
  breakpoints.sort();
  Routed w(type, version);
  QVERIFY(w.node());
  QVERIFY(transformerupgrade::isUpgradable(w.node()));
  // Breakpoints on every connection, one disabled: undo puts each back on
  // the connection it restores, under its id and with its settings.
  for (DovFeatLink* link : w.doc()->featureLinks()) {
    // The name given below is that of the source port before the upgrade. It stays readable
    // afterwards: a breakpoint named DROPPED on Passed->w3 shows which connection it came from.
    Breakpoint* breakpoint = link->addBreakpoint();
    QVERIFY(breakpoint);
    breakpoint->setParmValue(Breakpoint::kParmBreakpointName, link->fromPort()->name());
    breakpoint->setParmValue(Breakpoint::kParmBreakpointHitCountClause, "HITCOUNT == 2");
  }
  w.doc()->featureLinks().first()->setBreakpointEnabled(false);
  // Taken after the breakpoints are set, because the dump is what undo has to give back and they
  // belong to it.
  const QString before = w.dump();
  const QStringList connectionsBefore = connections(w.doc());
  const QString clauseBefore = w.node()->parameterValue("TEST_CLAUSE", 0);
  // Once executed, the operation is on the document's undo stack, where roundTrip() finds it as
  // the last entry. The test keeps no use for the pointer and does not delete it.
  DovSuperDocCompoundOperation* op = buildTransformerUpgradeOperation(w.superDoc(), w.node(), nullptr);
  op->execute("Upgrade");
  // The definition and the type name are checked separately. In the row with OldRouter both have
  // to change to RouteSplitter, and undo must later bring the type name back.
  QCOMPARE(w.node()->transformerCfg()->name(), QString("RouteSplitter"));
  QCOMPARE(w.node()->transformerCfg()->version(), 2);
  QCOMPARE(w.node()->transformerTypeName(), QString("RouteSplitter"));
  QCOMPARE(w.node()->name(), name);
  QCOMPARE(connections(w.doc()), expected);
  QCOMPARE(breakpointsOf(w.doc()), breakpoints);
  QCOMPARE(w.node()->parameterValue("TEST_CLAUSE", 0), clauseBefore);
  const QString after = w.dump();
  roundTrip(w, before, after);
  // roundTrip() has left the upgrade applied, so this one undo leads back to the start. The checks
  // after it name the connection, version or type that differs, which a difference between two
  // whole dumps shows less directly.
  w.stack()->undoLast();
  QCOMPARE(connections(w.doc()), connectionsBefore);
  QCOMPARE(w.node()->transformerCfg()->version(), 1);
  QCOMPARE(w.node()->transformerTypeName(), type);
  w.stack()->redoLast();
  QCOMPARE(w.node()->transformerTypeName(), QString("RouteSplitter"));
}

// The renames go to the collapsed bookmark holding the transformer: its
// remembered port names follow on redo and come back on undo.
void TestUpgradeOps::renamesReachCollapsedBookmark()
{
  Routed w;
  // The bookmark holds the router alone, so the readers and writers stay outside and the router's
  // connections cross its border.
  const DovObjectID id = w.builder.bookmark({w.router}, false);
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(w.doc()->nodeWithID(id));
  QVERIFY(bookmark);
  // A list of key and name pairs, not a map: the output key occurs twice, once for each remembered
  // port. The order counts as well, since the lists are compared entry by entry further down.
  bookmark->savedProperties = {{DovBookmarkSavedFeatureTypeInfo::inputKey(), "IN"},
                               {DovBookmarkSavedFeatureTypeInfo::outputKey(), "FAILED"},
                               {DovBookmarkSavedFeatureTypeInfo::outputKey(), "PASSED"}};
  bookmark->setCollapsed(true);
  QVERIFY(w.node()->isHiddenInCollapsedBookmark());
  // Copied after collapsing, so it is the state that undo must return to, whatever collapsing did
  // to the list.
  const auto saved = bookmark->savedProperties;

  QList<DovBookmarkSavedFeatureTypeInfo::FTMappingPair> reported;
  // The result has three parts that work together: an operation to run before the upgrade, one to
  // run after it, and a callback through which the upgrade tells them the renames.
  auto ops = RestoreExposedBookmarkFeatureTypesOperation::getOperations({w.node()});
  QCOMPARE(ops.after->savedBookmarkCount(), 1);
  auto forward = ops.callback;
  // The callback records each report for the checks and then passes it on. Without the forwarding
  // the bookmark operations would not learn the new names and savedProperties would keep the old
  // ones.
  auto* upgrade = new TransformerUpgradeOperation(
      w.node(),
      [&reported, forward](DovObjectID node, const DovBookmarkSavedFeatureTypeInfo::FTMappingPair& pair) {
        reported << pair;
        forward(node, pair);
      });
  // The order is part of the contract: the upgrade stands between the two bookmark operations,
  // because the renames it reports are needed by the one that follows. release() gives up the
  // ownership held by the unique pointers, so ops must not be used for these two afterwards.
  auto* compound = new DovSuperDocCompoundOperation(w.superDoc());
  compound->addOperation(ops.before.release());
  compound->addOperation(upgrade);
  compound->addOperation(ops.after.release());
  compound->execute("Upgrade");

  // One transformer gives one report, with the input names in the first map and the output names
  // in the second. A map has room for one successor only, so FAILED, which is split into Failed1
  // and Failed2, is reported with the first.
  QCOMPARE(reported.size(), 1);
  QCOMPARE(reported.first().first.value("IN"), QString("Input"));
  QCOMPARE(reported.first().second.value("FAILED"), QString("Failed1"));
  QCOMPARE(reported.first().second.value("PASSED"), QString("Passed"));
  const QList<std::pair<QString, QString>> renamed{{DovBookmarkSavedFeatureTypeInfo::inputKey(), "Input"},
                                                   {DovBookmarkSavedFeatureTypeInfo::outputKey(), "Failed1"},
                                                   {DovBookmarkSavedFeatureTypeInfo::outputKey(), "Passed"}};
  QCOMPARE(bookmark->savedProperties, renamed);
  w.stack()->undoLast();
  QCOMPARE(bookmark->savedProperties, saved);
  w.stack()->redoLast();
  QCOMPARE(bookmark->savedProperties, renamed);
  // The bookmark gone: the restore skips it.
  w.stack()->undoLast();
  // Deleted directly and not through an operation, so the stack has no record of it. The redo that
  // follows has to notice by itself that the bookmark is gone.
  delete bookmark;
  w.stack()->redoLast();
  // Still one report after the first execution and two redos: the renames are reported when the
  // upgrade first runs, and a redo does not call the callback again.
  QCOMPARE(reported.size(), 1);
}

// The dialog editor's upgrade: a review the user cancels leaves the
// transformer with its definition, values, ports and connections, and no
// history entry; an accepted one records one entry.
void TestUpgradeOps::cancelledReviewLeavesTransformer()
{
  Routed w;
  // A value set by hand, so the check after the accepted upgrade shows that the user's text came
  // through and not merely a default of the new version.
  w.node()->setParameterValue("TEST_CLAUSE", "y<2", true);
  // The review marks the transformer's parameters as edited, whatever the answer.
  w.node()->setParmsEdited(true);
  const QString before = w.dump();
  DovDialogEditor editor(nullptr);
  // The script answers the next dialog of this kind without opening it. Here 1 is the cancelled
  // review and 0 the accepted one, and upgradeTransformer() returns the same code.
  DialogScript::push("editparms", 1);
  QCOMPARE(editor.upgradeTransformer(w.node()), 1);
  COMPARE_DUMP(w.dump(), before);
  // The stack must stay empty: an entry for a cancelled upgrade would give the user an undo step
  // that changes nothing.
  QCOMPARE(w.stack()->count(), 0);

  DialogScript::push("editparms", 0);
  QCOMPARE(editor.upgradeTransformer(w.node()), 0);
  QCOMPARE(w.stack()->count(), 1);
  // Only the beginning is compared, so the entry may carry more text after the versions.
  QVERIFY2(
      w.stack()->text(0).startsWith("Upgrade 'RouteSplitter_3' Transformer from 'RouteSplitter' version 1 "
                                    "to 'RouteSplitter' version 2"),
      qPrintable(w.stack()->text(0)));
  QCOMPARE(w.node()->parameterValue("TEST_CLAUSE", 0), QString("y<2"));
  const QString after = w.dump();
  // The dump from before the cancelled review still serves as the starting state, because the
  // comparison above has shown that the cancelling changed nothing.
  roundTrip(w, before, after);
}

// What the user did in the review besides changing values is part of the
// upgrade's one entry: an annotation, a user parameter made from a field
// and the switch of every transformer to floating-point division; undo
// takes all of it back with the upgrade.
void TestUpgradeOps::reviewKeepsAnnotationsParametersAndFloatSwitch()
{
  Routed w;
  // A second transformer that is not upgraded itself. It shows that the switch to floating-point
  // division reaches the rest of the workspace and is undone there too.
  DovTransformerNode* other = w.doc()->addTransformer("RouteSplitter", 1, true, false, 0);
  other->setName("Other");
  // Both transformers start at 15000, below the 15178 that the checks after the upgrade require to
  // be exceeded. One that the switch missed would still show 15000.
  other->setLastEditBuild(15000);
  w.node()->setLastEditBuild(15000);
  // The review marks the parameters as edited whatever the answer.
  w.node()->setParmsEdited(true);
  const QString before = w.dump();
  GlobalParameterMgr* parameters = w.doc()->globalParameterMgr();
  QVERIFY(!parameters->getIsParameter("CLAUSE"));

  // An answer with a callback plays the user: the callback gets the dialog object, changes what
  // the user would change, and its return value is the answer. Returning 0 accepts the review.
  DialogAnswer review;
  review.kind = "editparms";
  review.callback = [](QObject* dialog) {
    auto* request = qobject_cast<ui::xform::view::EditParamsRequest*>(dialog);
    // QVERIFY contains a plain return, which does not compile in a lambda that returns a QVariant.
    // Wrapping it in a lambda without a result solves that; a failure is recorded, and the
    // callback still runs to its end.
    [&] { QVERIFY(QVEXParameterEditor::promptForFloatDivision); }();
    request->input->current->setParameterAnnotation("TEST_CLAUSE", {"why this clause", true});
    // The new user parameter is only listed in the output of the request here. It must exist in
    // the document after the upgrade, since TEST_CLAUSE then refers to it as $(CLAUSE).
    ui::param::def::Parameter definition("CLAUSE", "Clause:", 0);
    definition.guiType = ui::param::def::guitype::Type::fromGuiLine("GUI TEXT CLAUSE Clause:");
    definition.defaultValue = QVariant("x>1");
    request->output->createdParameters.append(definition);
    request->input->current->setParameterValue("TEST_CLAUSE", "$(CLAUSE)");
    // These two are static members of the editor and not fields of the request, so they speak for
    // all transformers and not just for the one under review.
    QVEXParameterEditor::updateAllTransformersToFloat = true;
    QVEXParameterEditor::promptForFloatDivision = false;
    return QVariant(0);
  };
  DialogScript::push(review);
  DovDialogEditor editor(nullptr);
  QCOMPARE(editor.upgradeTransformer(w.node()), 0);
  // One entry for the upgrade, the annotation, the new parameter and the switch together. With
  // more entries a single undo would leave part of the review behind.
  QCOMPARE(w.stack()->count(), 1);
  QCOMPARE(w.node()->version(), 2);
  QCOMPARE(w.node()->parameterValue("TEST_CLAUSE", 0), QString("$(CLAUSE)"));
  QVERIFY(parameters->getIsParameter("CLAUSE"));
  QCOMPARE(w.node()->parameterAnnotations.size(), 1);
  QCOMPARE(w.node()->parameterAnnotations.first().second, QString("why this clause"));
  QVERIFY(w.node()->lastEditBuild() > 15178);
  // This transformer was neither upgraded nor reviewed, so only the switch can have raised its
  // build.
  QVERIFY(other->lastEditBuild() > 15178);
  const QString after = w.dump();
  roundTrip(w, before, after);
  // The round trip ended with a redo, so one undo takes the upgrade back. The annotation, the
  // parameter and the other transformer's build are then checked one by one.
  w.stack()->undoLast();
  QVERIFY(!parameters->getIsParameter("CLAUSE"));
  QVERIFY(w.node()->parameterAnnotations.isEmpty());
  QCOMPARE(other->lastEditBuild(), 15000);
}

// Both lists are flat, with a name followed by its value: "TABLE_DEF", "old,x" is one pair. The
// expected list may name parameters that the preset does not, and these are compared too.
void TestUpgradeOps::dynamicPortTexts_data()
{
  QTest::addColumn<QString>("type");
  QTest::addColumn<QStringList>("preset"); // name, value pairs
  QTest::addColumn<QString>("featureType");
  QTest::addColumn<QStringList>("expected"); // name, value pairs after redo

  // The attribute list is encoded as one unit, so its own commas cannot be mistaken for the comma
  // between the table name and its definition. The reader's id is an int, yet it is declared as
  // text like name.
  QTest::newRow("querier, empty start")
      << "InlineQuerier" << QStringList{"TABLE_DEF", ""} << "roads"
      << QStringList{"TABLE_DEF", "roads," + ui::core::vexParsableTextEncode("id,text,name,text")};
  // With text already there the new pair goes behind it after a comma, and the earlier entry stays
  // as it was.
  QTest::newRow("querier, appended") << "InlineQuerier" << QStringList{"TABLE_DEF", "old,x"} << "roads"
                                     << QStringList{"TABLE_DEF",
                                                    "old,x,roads," +
                                                        ui::core::vexParsableTextEncode("id,text,name,text")};
  // A name that begins with a digit gets an X in front, so 2roads becomes X2roads.
  QTest::newRow("R caller") << "RCaller" << QStringList{"TABLE_DEF", ""} << "2roads"
                            << QStringList{"TABLE_DEF",
                                           "X2roads," + ui::core::vexParsableTextEncode("id,text,name,text")};
  // The blank at the end of the earlier text is kept, and the new entry ends with a blank of its
  // own. The blank inside the name is written as <space>, so it does not read as the end of the
  // entry.
  QTest::newRow("page formatter") << "PDFPageFormatter" << QStringList{"PAGE_OBJECTS", "a "} << "main roads"
                                  << QStringList{"PAGE_OBJECTS", "a ,main<space>roads "};
  // The tag list is comma-separated: a name with a comma goes in encoded.
  QTest::newRow("labeller, name with comma and blank")
      << "MapTextLabeller" << QStringList{"LABELEZ_DEF", "", "INPUT_TAGS", "old"} << "a,b c"
      << QStringList{"LABELEZ_DEF", "a<comma>b<space>c,id<space>name,NO,", "INPUT_TAGS",
                     "old,a<comma>b<space>c"};
  // Each entry consists of the name and a kind, both closed by a semicolon. On an empty start
  // nothing is put in front.
  QTest::newRow("rasterizer, empty start") << "MapnikRasterizer" << QStringList{"MAPNIK_CONFIG", ""}
                                           << "roads" << QStringList{"MAPNIK_CONFIG", "roads;line;"};
  // ":" escaped in all three places; the name is made valid against the
  // names in use, the metafile information entry left out.
  QTest::newRow("writer, colon and names in use")
      << "FeatureWriter"
      << QStringList{"FORMAT", "CSV", "WRITER_FEATURE_TYPE_PARAMS",
                     "WRITER_METAFILE_INFO,FORMAT_NAME,CSV;a<u003a>b:a<u003a>b,ftp_writer,CSV"}
      << "a:b"
      << QStringList{
             "WRITER_FEATURE_TYPE_PARAMS",
             "WRITER_METAFILE_INFO,FORMAT_NAME,CSV;a<u003a>b:a<u003a>b,ftp_writer,CSV;"
             "a<u003a>b_2:a<u003a>b_2,ftp_feature_type_name,a<u003a>b_2,ftp_writer,CSV,ftp_geometry,csv_none,"
             "ftp_attribute_source,0,ftp_user_attributes,id<comma>string<comma>name<comma>string"};
  // Compared with the CSV row, the attribute types are those of the other format (json_string) and
  // there is no ftp_geometry pair. OUTPUT_PORTS was empty and still gets a blank before its first
  // entry, so the text starts with one.
  QTest::newRow("writer, empty start, per-input outputs")
      << "FeatureWriter" << QStringList{"FORMAT",
                                        "FEATJSON",
                                        "WRITER_FEATURE_TYPE_PARAMS",
                                        "",
                                        "OUTPUT_PORTS_MODE",
                                        "PER_EACH_INPUT",
                                        "OUTPUT_PORTS",
                                        ""}
      << "roads"
      << QStringList{"WRITER_FEATURE_TYPE_PARAMS",
                     "roads:roads,ftp_feature_type_name,roads,ftp_writer,FEATJSON,ftp_attribute_source,0,"
                     "ftp_user_attributes,id<comma>json_string<comma>name<comma>json_string",
                     "OUTPUT_PORTS", " roads roads"};
}

// Redo writes the golden texts; undo gives back the exact earlier texts;
// redo the same texts again.
void TestUpgradeOps::dynamicPortTexts()
{
  QFETCH(QString, type);
  QFETCH(QStringList, preset);
  QFETCH(QString, featureType);
  QFETCH(QStringList, expected);
  DovModelBuilder builder;
  // The feature type carries the name under test and two attributes, id and name. These are the
  // ones that the golden texts list.
  const DovObjectID reader =
      builder.reader("CSV", featureType, {{"id", "int"}, {"name", "string"}}, {}, {0, 0});
  const DovObjectID id = builder.transformer(type, type, {600, 0});
  DovMainDoc* doc = builder.superDoc()->mainDocument();
  auto* node = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(id));
  QVERIFY(node);
  // The step of two walks over the pairs, and the bound i + 1 keeps the value's index inside the
  // list.
  for (int i = 0; i + 1 < preset.size(); i += 2)
    node->setParameterValue(preset.at(i), preset.at(i + 1), true);
  // Read after the presets are written and for the names in the expected list, so parameters that
  // the operation changes without a preset are covered by the undo check as well.
  QHash<QString, QString> before;
  for (int i = 0; i + 1 < expected.size(); i += 2)
    before.insert(expected.at(i), node->parameterValue(expected.at(i), 0));
  auto* source = dynamic_cast<DovRecordNode*>(doc->nodeWithID(reader));
  QVERIFY(source && !source->outputFeatureTypes().isEmpty());
  // The operation is given the id of the feature type and not a pointer to it. It is a single
  // operation, so one undo and one redo cover the whole connection.
  auto* op = new TransformerDynamicPortConnectionOpertion(node, source->outputFeatureTypes().first()->id());
  op->execute("Create Dynamic Port Connection");
  for (int i = 0; i + 1 < expected.size(); i += 2)
    QCOMPARE(node->parameterValue(expected.at(i), 0), expected.at(i + 1));
  DovSuperDocOperationStack* stack = builder.superDoc()->operationStack;
  stack->undoLast();
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    QCOMPARE(node->parameterValue(it.key(), 0), it.value());
  stack->redoLast();
  for (int i = 0; i + 1 < expected.size(); i += 2)
    QCOMPARE(node->parameterValue(expected.at(i), 0), expected.at(i + 1));
}

// The outcome picks the status, and the validity matters only for an upgraded transformer: 0 with
// a valid result is SUCCESS, and 0 with an invalid one is PARTIAL SUCCESS with the validation text
// at the end of the message. The other outcomes listed here are FAILURE.
void TestUpgradeOps::reportRows_data()
{
  QTest::addColumn<int>("outcome");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QString>("validation");
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("message");
  // Built with the same function the report uses, so the row checks that this message is chosen
  // and not how it is worded.
  const QString notFound = transformerupgrade::definitionsNotFoundText({"RouteSplitter"});
  QTest::newRow("upgraded") << 0 << true << ""
                            << "SUCCESS"
                            << "N/A";
  // A validation text does not make a valid upgrade worse. It merely takes the place of N/A in the
  // message.
  QTest::newRow("upgraded, note") << 0 << true << "note"
                                  << "SUCCESS"
                                  << "note";
  QTest::newRow("upgraded, invalid") << 0 << false << "TEST_CLAUSE has no value"
                                     << "PARTIAL SUCCESS"
                                     << "Transformer upgraded successfully but it is invalid. Manual "
                                        "intervention required. TEST_CLAUSE has no "
                                        "value";
  QTest::newRow("not found") << 1 << true << ""
                             << "FAILURE" << notFound;
  QTest::newRow("cancelled") << 3 << true << ""
                             << "FAILURE"
                             << "User cancelled upgrade";
  // An outcome without a text of its own falls back to "Internal error. " followed by the
  // validation text, so an unexpected code still gives a readable row.
  QTest::newRow("outside the table") << 9 << true << "x"
                                     << "FAILURE"
                                     << "Internal error. x";
}

void TestUpgradeOps::reportRows()
{
  QFETCH(int, outcome);
  QFETCH(bool, valid);
  QFETCH(QString, validation);
  QFETCH(QString, status);
  QFETCH(QString, message);
  const TransformerUpgradeItem item{"R_1", "RouteSplitter", "main", outcome};
  // The two versions are passed in and come back unchanged even for the failing outcomes. It is
  // therefore up to the caller to pass the version that the transformer really has after the
  // attempt.
  const TransformerUpgradeReportRow row =
      transformerupgrade::reportRowFor(item, valid, 1, 2, "log", validation);
  QCOMPARE(row.upgradeStatus, status);
  QCOMPARE(row.errorMessage, message);
  QCOMPARE(row.versionBefore, 1);
  QCOMPARE(row.versionAfter, 2);
}

// Two rules apply one after the other. A text starting with =, @ or - gets an apostrophe in front;
// then a text with a comma, a quote or a line feed is put in quotes with its own quotes doubled.
// So @x,y first becomes '@x,y and then "'@x,y", with the apostrophe inside the quotes.
void TestUpgradeOps::csvFields_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("field");
  QTest::newRow("plain") << "Tester"
                         << "Tester";
  QTest::newRow("comma") << "a, b"
                         << "\"a, b\"";
  QTest::newRow("quote") << "say \"hi\""
                         << "\"say \"\"hi\"\"\"";
  QTest::newRow("line feed") << "a\nb"
                             << "\"a\nb\"";
  // The apostrophe makes a spreadsheet take the field as text instead of working out the formula.
  QTest::newRow("formula") << "=1+2"
                           << "'=1+2";
  QTest::newRow("at, with comma") << "@x,y"
                                  << "\"'@x,y\"";
  // The first character alone decides, so a plain negative number gets the apostrophe as well.
  QTest::newRow("minus") << "-3"
                         << "'-3";
}

void TestUpgradeOps::csvFields()
{
  QFETCH(QString, text);
  QFETCH(QString, field);
  QCOMPARE(transformerupgrade::csvField(text), field);
}

// A saved workspace: the backup holds the bytes of the workspace before the
// upgrade, in "<base>_backup"; the report goes to "<base>_upgradeReport",
// sorted, header and fields quoted alike; a label with path separators stays
// inside the folder.
void TestUpgradeOps::reportAndBackupBesideWorkspace()
{
  Routed w;
  const QString folder = m_dir.filePath("beside");
  QDir().mkpath(folder);
  const QString path = folder + "/roads.vxw";
  WorkspaceSaver saver(w.superDoc(), path, false, false, QString());
  QVERIFY(saver.saveAll(false, false));
  // The folders of the backup and the report are derived from this path: roads.vxw gives
  // roads_backup and roads_upgradeReport beside it.
  w.superDoc()->filePath = path;
  const QString workspaceBytes = readAll(path);

  // The label becomes part of the file name, so its slash must be replaced. If it stayed, "../All"
  // would lead out of the backup folder; the folder comparison below would show that.
  const QString backup = transformerupgrade::backUpWorkspace(w.superDoc(), "../All");
  QVERIFY(!backup.isEmpty());
  QCOMPARE(QFileInfo(backup).absolutePath(), QFileInfo(folder + "/roads_backup").absoluteFilePath());
  // Both forms are accepted, with the dots kept or replaced. What counts is that the separator has
  // become an underscore.
  QVERIFY2(QFileInfo(backup).fileName().startsWith(".._All_") ||
               QFileInfo(backup).fileName().startsWith("___All_"),
           qPrintable(backup));
  QVERIFY(backup.endsWith(".vxw"));
  QCOMPARE(readAll(backup), workspaceBytes);

  // B stands before A on purpose, so the order in the file shows the sorting. The fields "=cmd"
  // and "Renamed IN, split FAILED" bring the apostrophe and the quoting into a whole line.
  std::vector<TransformerUpgradeReportRow> rows{
      {"B", "Tester", "main", "SUCCESS", 1, 2, "Renamed IN, split FAILED", "N/A"},
      {"A", "Tester", "main", "FAILURE", 1, 1, "N/A", "=cmd"}};
  const QString report = transformerupgrade::writeUpgradeReport(rows, w.superDoc(), "All");
  QCOMPARE(QFileInfo(report).absolutePath(), QFileInfo(folder + "/roads_upgradeReport").absoluteFilePath());
  QVERIFY(QFileInfo(report).fileName().startsWith("All_"));
  // Splitting at line feeds is enough here because no field in these rows contains one. The empty
  // part after the last line is skipped, which leaves the header and two rows.
  const QStringList lines = readAll(report).split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines.at(0),
           QString("Transformer Name,Transformer Type,Document Title,Upgrade Status,Original Version,"
                   "Destination Version,Change Log,Error Message"));
  QCOMPARE(lines.at(1), QString("A,Tester,main,FAILURE,1,1,N/A,'=cmd"));
  QCOMPARE(lines.at(2), QString("B,Tester,main,SUCCESS,1,2,\"Renamed IN, split FAILED\",N/A"));
  // The workspace file itself is untouched.
  QCOMPARE(readAll(path), workspaceBytes);
}

// A backup that cannot be written warns; the upgrade goes on.
void TestUpgradeOps::failingBackupWarnsAndUpgradeGoesOn()
{
  Routed w;
  const QString folder = m_dir.filePath("failing");
  QDir().mkpath(folder);
  const QString path = folder + "/roads.vxw";
  QVERIFY(WorkspaceSaver(w.superDoc(), path, false, false, QString()).saveAll(false, false));
  w.superDoc()->filePath = path;
  // A file where the backup folder should be.
  QFile blocker(folder + "/roads_backup");
  // Opening for writing creates the file. A folder of the same name cannot be made beside it, so
  // the backup has nowhere to go.
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  // The answers are queued before the call, in the order in which the dialogs come: the
  // confirmation, the warning about the backup, and then the review. A new dialog in this sequence
  // needs its answer at the matching place.
  DialogScript::push("messagebox", QMessageBox::Yes, true); // confirm, with backup
  DialogScript::push("messagebox", true);                   // the backup warning
  DialogScript::push("editparms", 0);
  transformerupgrade::upgradeSingleTransformer(w.node(), w.superDoc(), "RouteSplitter");
  // The warning is looked for in the records of all the dialogs shown, because the confirmation is
  // a message box too and its text must not be taken for the warning.
  bool warned = false;
  for (const auto& record : DialogScript::records())
    warned = warned || record.texts.contains("Workspace backup failed");
  QVERIFY(warned);
  QCOMPARE(w.node()->transformerCfg()->version(), 2);
  QCOMPARE(w.stack()->count(), 1);
}

// A workspace never saved is saved first and backed up beside the saved
// file: the backup is never the workspace file itself. When the user does
// not save, there is no backup and a warning says so.
void TestUpgradeOps::neverSavedWorkspaceIsSavedBeforeBackup()
{
  Routed w;
  QVERIFY(w.superDoc()->filePath.isEmpty());
  // The delegate answers the request to save with false, as if the user had declined.
  w.builder.delegate()->script("save", {false});
  DialogScript::push("messagebox", true);
  QVERIFY(transformerupgrade::backUpWorkspace(w.superDoc(), "All").isEmpty());
  // Asked exactly once: a refusal is final, and the backup does not ask a second time.
  QCOMPARE(w.builder.delegate()->calls("save").size(), 1);
}

void TestUpgradeOps::resultsDialog()
{
  // Two types in two documents, with Gone missing its definition twice. That covers the folding
  // into rows, the column for each document and the naming of a type once only.
  std::vector<TransformerUpgradeItem> items{{"B", "Tester", "main", 0},
                                            {"C", "Gone", "main", 1},
                                            {"D", "Gone", "main", 1},
                                            {"A", "Tester", "custom", 0}};
  // Starting at -1 makes the comparisons below fail if the callback never runs, where 0 could pass
  // for an empty table.
  int rows = -1;
  int columns = -1;
  QString notFound;
  DialogAnswer answer;
  answer.kind = "dialog";
  answer.value = 1;
  // The values are copied out while the dialog is being answered, since showPostUpgradeDialog()
  // gives back only a bool and not the dialog.
  answer.callback = [&](QObject* object) {
    auto* dialog = qobject_cast<detail::PostUpgradeDialog*>(object);
    if (!dialog)
      return QVariant();
    rows = dialog->model()->rowCount();
    columns = dialog->model()->columnCount();
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->objectName().endsWith("DOWNLOAD_FAIL_ERROR_LABEL"))
        notFound = label->text();
    // The dialog itself is accepted with 1, so the false expected from showPostUpgradeDialog()
    // comes from this cleared box: no report is wanted.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      if (box->objectName().endsWith("EXPORT_REPORT_CHECKBOX"))
        box->setChecked(false);
    return QVariant(1);
  };
  DialogScript::push(answer);
  QVERIFY(!transformerupgrade::showPostUpgradeDialog(items));
  // The four items are folded into two rows.
  QCOMPARE(rows, 2);
  QCOMPARE(columns, 3); // two documents
  QCOMPARE(notFound, transformerupgrade::definitionsNotFoundText({"Gone"}));
  // C and D are both of the type Gone, yet the message names it once.
  QCOMPARE(notFound.count("Gone"), 1);
}

// The types the report names come from the workspace: a type written as
// markup shows as written and its picture is never read.
void TestUpgradeOps::resultsDialogShowsTypesAsWritten()
{
  QTemporaryDir dir;
  const QString picture = dir.filePath("tall.png");
  // At 600 pixels the picture is taller than the limit of 400 used below. If a label loaded it,
  // the size hint and the dialog's height would give it away.
  QImage tall(8, 600, QImage::Format_ARGB32);
  tall.fill(Qt::red);
  QVERIFY(tall.save(picture));
  const QString hostile = QString("<img src=\"file://%1\">").arg(picture);
  // The outcomes 1 and 4 fill the two different message labels, so both places that print a type
  // name are covered.
  std::vector<TransformerUpgradeItem> items{{"B", hostile, "main", 1}, {"C", hostile + "2", "main", 4}};
  detail::PostUpgradeDialog dialog(items);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  int shown = 0;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->objectName().endsWith("DOWNLOAD_FAIL_ERROR_LABEL") &&
        !label->objectName().endsWith("WARNING_SKIP_ERROR_LABEL"))
      continue;
    ++shown;
    QTextDocument document;
    // Reads the label's text as markup, the way a label showing rich text does. The plain text
    // contains the tag only if it was escaped; a real image tag would leave no such characters
    // behind.
    document.setHtml(label->text());
    QVERIFY2(document.toPlainText().contains(hostile), qPrintable(label->text()));
    QVERIFY2(label->sizeHint().height() < 400, qPrintable(QString::number(label->sizeHint().height())));
  }
  // The loop skips other labels, so without this count it could pass without having checked
  // anything.
  QCOMPARE(shown, 2);
  QVERIFY2(dialog.height() < 400, qPrintable(QString::number(dialog.height())));
  // The picture is written only when the environment variable names a folder; a normal run leaves
  // no file.
  if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
    dialog.grab().save(QDir(shots).filePath("hostileupgradereport.png"));
}

// The batch: the transformer with an upgrade notice is not upgraded and is
// reported as such; the others are upgraded in one history entry; the
// report holds each one's version and change log from before the upgrade.
void TestUpgradeOps::batchUpgradeWithReport()
{
  Routed w;
  DovTransformerNode* notice = w.doc()->addTransformer("NoticeRouter", 1, true, false, 0);
  notice->setName("NoticeRouter_1");
  const QString folder = m_dir.filePath("batch");
  QDir().mkpath(folder);
  w.superDoc()->filePath = folder + "/roads.vxw";
  QVERIFY(
      WorkspaceSaver(w.superDoc(), w.superDoc()->filePath, false, false, QString()).saveAll(false, false));

  // All three answers have to be queued before the batch starts, because it runs from the
  // confirmation to the results dialog within one call.
  DialogScript::push("messagebox", QMessageBox::Yes, false); // no backup
  DialogScript::push("editparms", 0);
  DialogScript::push("dialog", 1);
  const QList<DovTransformerNode*> nodes =
      transformerupgrade::upgradableTransformers(w.doc()->transformerNodes());
  // The transformer with the notice counts as upgradable here. It is left out only during the
  // batch itself, which is why it still gets a row in the report.
  QCOMPARE(nodes.size(), 2);
  transformerupgrade::upgradeTransformers(transformerupgrade::orderForUpgrade(nodes), w.superDoc(),
                                          "Selection");
  // One entry for the whole batch, so the single undo at the end takes everything back.
  QCOMPARE(w.stack()->count(), 1);
  QCOMPARE(w.stack()->text(0), QString("Upgrade Multiple Transformers"));
  QCOMPARE(w.node()->transformerCfg()->version(), 2);
  QCOMPARE(notice->transformerCfg()->version(), 1);
  QVERIFY(!QDir(folder + "/roads_backup").exists());
  const QStringList lines =
      readAll(onlyFileIn(folder + "/roads_upgradeReport")).split('\n', Qt::SkipEmptyParts);
  // The header and one row for each transformer. The rows are sorted by name, so NoticeRouter_1
  // comes before RouteSplitter_3.
  QCOMPARE(lines.size(), 3);
  // The version after the attempt equals the one before, 1 and 1, because this transformer was not
  // touched.
  QVERIFY2(lines.at(1).startsWith("NoticeRouter_1,NoticeRouter,Main,FAILURE,1,1,N/A,\"The following"),
           qPrintable(lines.at(1)));
  QVERIFY2(lines.at(1).endsWith(". Review the new routing mode.\""), qPrintable(lines.at(1)));
  QVERIFY2(lines.at(2).startsWith("RouteSplitter_3,RouteSplitter,Main,SUCCESS,1,2,"),
           qPrintable(lines.at(2)));
  QVERIFY2(lines.at(2).contains("First version."), qPrintable(lines.at(2)));
  w.stack()->undoLast();
  QCOMPARE(w.node()->transformerCfg()->version(), 1);
}

// A batch upgrade reviews nothing: with no scripted answers no parameter
// dialog opens, and every transformer takes its new version with its values.
void TestUpgradeOps::batchUpgradeOpensNoReview()
{
  Routed w;
  DovTransformerNode* second = w.doc()->addTransformer("RouteSplitter", 1, true, true, 0);
  QVERIFY(second);
  const QString clause = w.node()->parameterValue("TEST_CLAUSE", 0);
  // In this mode a dialog really opens instead of taking a scripted answer, so a review that
  // should not be there can be seen and counted.
  DialogScript::setMode(DialogScript::Interactive);
  int dialogs = 0;
  QTimer guard;
  // A modal dialog runs its own event loop, in which this timer still fires. Closing the dialog
  // keeps the test from hanging, and the count then makes it fail with a clear number.
  connect(&guard, &QTimer::timeout, [&dialogs] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++dialogs;
      modal->close();
    }
  });
  guard.start(50);
  DovDialogEditor editor(nullptr);
  const QList<int> codes = editor.upgradeMultipleTransformers({w.node(), second});
  // The timer and the mode are put back before the first check, because a failing QCOMPARE returns
  // at once and would skip whatever follows it.
  guard.stop();
  DialogScript::setMode(DialogScript::Scripted);
  QCOMPARE(dialogs, 0);
  // One code for each transformer, in the order in which they were passed; 0 means upgraded.
  QCOMPARE(codes, QList<int>({0, 0}));
  QCOMPARE(w.node()->transformerCfg()->version(), 2);
  QCOMPARE(second->transformerCfg()->version(), 2);
  QCOMPARE(w.node()->parameterValue("TEST_CLAUSE", 0), clause);
  QCOMPARE(w.stack()->text(0), QString("Upgrade Multiple Transformers"));
}

// The canvas menu of one transformer offers "Upgrade Transformer..." and,
// with a second upgradable one of its type, "Upgrade All ... Transformers...";
// a selection without upgradable transformers offers nothing.
void TestUpgradeOps::upgradeEntriesOnTheCanvasMenu()
{
  Routed w;
  DovCanvas canvas(w.doc());
  // The actions look at the workspace when they are created. That is why the test makes a new one
  // after each change instead of asking an earlier one again.
  UpgradeTransformerAction single(&canvas, w.router, nullptr);
  QVERIFY(single.isVisible());
  BatchUpgradeTypedTransformerAction typedOne(w.doc(), w.router, false, nullptr);
  // With a single upgradable transformer of the type the entry would only repeat "Upgrade
  // Transformer...", so it stays hidden.
  QVERIFY(!typedOne.isVisible());
  DovTransformerNode* second = w.doc()->addTransformer("RouteSplitter", 1, true, true, 0);
  BatchUpgradeTypedTransformerAction typedTwo(w.doc(), w.router, false, nullptr);
  QVERIFY(typedTwo.isVisible());
  QCOMPARE(typedTwo.text(), QString("Upgrade All RouteSplitter Transformers..."));
  // Already at version 2, so there is nothing to upgrade, although its type is the same as that of
  // the others.
  DovTransformerNode* newest = w.doc()->addTransformer("RouteSplitter", 2, true, true, 0);
  UpgradeTransformerAction current(&canvas, newest->id(), nullptr);
  QVERIFY(!current.isVisible());
  BatchUpgradeSelectedTransformerAction none(w.doc(), {newest->id()}, nullptr);
  QVERIFY(!none.hasTransformers());
  // One upgradable transformer in the selection is enough; the up-to-date one beside it does not
  // hide the entry.
  BatchUpgradeSelectedTransformerAction some(w.doc(), {newest->id(), second->id()}, nullptr);
  QVERIFY(some.hasTransformers());
}

// Through the running program: right click on the old transformer, "Upgrade
// Transformer...", confirm, accept the review: the connections follow the
// renamed ports and the entry can be undone from the history. A right click
// on the rejected-port symbol offers Continue and Terminate; Terminate sets
// the workspace's handling.
void TestUpgradeOps::programUpgradeAndRejectedPortMenu()
{
  QStringList stubs;
  DovApp app;
  app.commandLineInfo().parse({"vexdovel"});
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  QVERIFY(app.init());
  DovMainWindow* window = DovApp::mainWindow();
  window->resize(1500, 950);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));

  QString path;
  {
    // The block ends the life of this workspace before the program opens the file, so everything
    // checked afterwards was saved and loaded again.
    Routed w;
    QVERIFY(w.builder.transformer("FeatureReader", "FeatureReader_1", {0, 400}));
    // Saved as YES so that the rejected port shows its stop symbol after loading and the menu has
    // Terminate ticked. The FeatureReader added above provides that port.
    w.superDoc()->primaryDocument()->setParameterValue("TERMINATE_REJECTED", "YES", false);
    for (DovFeatLink* link : w.doc()->featureLinks())
      if (link->toPort()->name() == "IN")
        link->addBreakpoint()->setParmValue(Breakpoint::kParmBreakpointName, "Into the router");
    path = m_dir.filePath("program.vxw");
    QVERIFY(WorkspaceSaver(w.superDoc(), path, false, false, QString()).saveAll(false, false));
  }
  DovApp::activeDocumentController()->openFile(path, -1);
  DovSuperDoc* superDoc = DovApp::activeDocument();
  window->tabWidget()->setActiveDocument(superDoc->primaryDocument());
  DovCanvas* canvas = window->currentCanvas();
  QVERIFY(canvas);
  // The scene is filled after the file has been opened, so the test waits for it before it looks
  // for items to click on.
  VERIFY_LOADED(canvas->sceneController());
  QTest::qWait(200);
  DovDoc* doc = superDoc->primaryDocument();
  DovTransformerNode* router = nullptr;
  for (DovTransformerNode* node : doc->transformerNodes())
    if (node->name() == "RouteSplitter_3")
      router = node;
  QVERIFY(router);
  const QStringList before = connections(doc);
  // The name of the breakpoint on the connection into the router's IN port.
  const auto breakpointIntoRouter = [doc] {
    // Looks for the old port name, so it gives an empty string while the upgrade is applied and
    // the port is called Input. After the undo it must find the breakpoint again.
    for (DovFeatLink* link : doc->featureLinks())
      if (link->toPort() && link->toPort()->name() == "IN" && link->hasBreakpoint())
        return link->breakpoint()->name();
    return QString();
  };
  QCOMPARE(breakpointIntoRouter(), QString("Into the router"));

  // The context menu of the transformer, as the canvas makes it.
  DovGraphicsItem* item = canvas->sceneController()->itemForObject(router->id());
  QVERIFY(item);
  // The event needs viewport coordinates, so the middle of the item is mapped from the scene to
  // the view.
  const QPoint at = canvas->view()->mapFromScene(item->sceneBoundingRect().center());
  QString entries;
  // Scheduled before the event is sent, because the menu runs its own event loop and sendEvent()
  // does not return until it closes. Code placed after sendEvent() would come too late to use the
  // menu.
  QTimer::singleShot(300, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    for (QAction* action : menu->actions())
      if (action->isVisible())
        entries += action->text() + "|";
    for (QAction* action : menu->actions())
      if (action->objectName() == "UpgradeTransformerAction") {
        // The answers must be queued before the entry is chosen, since the confirmation and the
        // review follow at once.
        DialogScript::push("messagebox", QMessageBox::Yes, false);
        DialogScript::push("editparms", 0);
        // The entry is chosen with the keyboard as a user would do it, which also closes the menu.
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    // Reached only when the entry is missing. The menu has to be closed even so, or sendEvent()
    // would go on waiting and the check of the entries below would never report.
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->view()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(canvas->view()->viewport(), &event);
  // Waits up to five seconds for the version to change instead of reading it once, so the upgrade
  // may finish after sendEvent() has returned.
  QTRY_VERIFY_WITH_TIMEOUT(router->transformerCfg()->version() == 2, 5000);
  QVERIFY2(entries.contains("Upgrade Transformer..."), qPrintable(entries));
  QVERIFY(connections(doc).contains("RouteSplitter_3.Failed2->w1.w1"));
  QVERIFY(!connections(doc).contains("r0.r0->RouteSplitter_3.IN"));
  // The breakpoint moved with its connection to the renamed port.
  QVERIFY2(breakpointsOf(doc).contains("r0.r0->RouteSplitter_3.Input:Into the router"),
           qPrintable(breakpointsOf(doc).join(", ")));
  QVERIFY(window->editMenu());
  superDoc->operationStack->undoLast();
  QCOMPARE(connections(doc), before);
  QCOMPARE(breakpointIntoRouter(), QString("Into the router"));
  // Applied again, so the rest of the test works on the upgraded workspace.
  superDoc->operationStack->redoLast();

  // The stop symbol of the reader's rejected port and its menu.
  DovTerminatedPortItem* symbol = nullptr;
  for (QGraphicsItem* graphics : canvas->scene()->items())
    if (auto* port = dynamic_cast<DovPortCanvasItem*>(graphics))
      if (port->terminatedSymbol() && port->terminatedSymbol()->isVisible())
        symbol = port->terminatedSymbol();
  QVERIFY2(symbol, "no rejected port shows its symbol");
  // Two steps of mapping: from the symbol to the scene, then from the scene to the view.
  const QPoint symbolAt = canvas->view()->mapFromScene(symbol->mapToScene(symbol->symbolRect().center()));
  QStringList handling;
  QTimer::singleShot(300, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The handling is a submenu and must be the first entry of the menu. If it is not, the menu is
    // closed, the list stays empty and the comparison below fails.
    QMenu* sub = menu && !menu->actions().isEmpty() ? menu->actions().first()->menu() : nullptr;
    if (!sub) {
      if (menu)
        menu->close();
      return;
    }
    handling << sub->title();
    // A ticked entry is marked with a star, so the one comparison below covers the texts, their
    // order and the tick.
    for (QAction* action : sub->actions())
      handling << action->text() + (action->isChecked() ? "*" : "");
    // The first entry is Continue, which is why the parameter is expected to be NO afterwards.
    // Triggering it from code does not close the menu, so that is done separately.
    sub->actions().first()->trigger();
    menu->close();
  });
  QContextMenuEvent symbolEvent(QContextMenuEvent::Mouse, symbolAt,
                                canvas->view()->viewport()->mapToGlobal(symbolAt));
  QApplication::sendEvent(canvas->view()->viewport(), &symbolEvent);
  QCOMPARE(handling, (QStringList{"Workspace: Rejected Feature Handling", "Continue", "Terminate*"}));
  QCOMPARE(superDoc->primaryDocument()->parameterValue("TERMINATE_REJECTED", 2), QString("NO"));
  // Continue takes the stop symbol away.
  const auto shownSymbols = [canvas] {
    // Counts over all ports and not only the symbol clicked on, because the setting belongs to the
    // whole workspace.
    int shown = 0;
    for (QGraphicsItem* graphics : canvas->scene()->items())
      if (auto* port = dynamic_cast<DovPortCanvasItem*>(graphics))
        shown += port->terminatedSymbol() && port->terminatedSymbol()->isVisible() ? 1 : 0;
    return shown;
  };
  QTRY_COMPARE_WITH_TIMEOUT(shownSymbols(), 0, 2000);
  // The menu freed its actions.
  QCOMPARE(symbol->findChildren<DovRejectedFeatHandlingAction*>().size(), 0);
  // The program's log is searched after the menu has been used, so a stub line about
  // DovTerminatedPortItem from any step above would be found.
  stubs = window->logWidget()->lines().filter("stand-in stub");
  for (const QString& line : stubs)
    QVERIFY2(!line.contains("DovTerminatedPortItem"), qPrintable(line));
  // A picture of the window is saved only when the environment variable gives a path.
  const QString shot = qEnvironmentVariable("UPGRADEOPS_SCREENSHOT");
  if (!shot.isEmpty())
    window->grab().save(shot);
}

// Makes the main function with a QApplication, which the widgets need. The class with Q_OBJECT is
// declared in a source file and not in a header, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestUpgradeOps)
#include "tst_upgradeops.moc"
