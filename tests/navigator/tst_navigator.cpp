// The navigator tree over built workspaces (the groups and their order, lazy
// children, labels shown as text, invalid entries, the search and its bad
// input, drops that must be refused) and in the running program on the
// sample workspace: the tree follows and drives the canvas, and a rename, a
// drag and a disable from the tree are one history entry each whose undo
// gives back the exact workspace.

#include "addannotationoperation.h"
#include "builtinmacros.h"
#include "clipboardtransfer.h"
#include "dovnaturalsortkey.h"
#include "dovnavigatorview.h"
#include "dovtreerowlooks.h"
#include "dovworkspacedocumentbreakpointsitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentglobalparametersitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentsearchitem.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "dovworkspacedocumenttreebuilder.h"
#include "dovworkspacedocumentview.h"
#include "dovworkspacesearchdlg.h"
#include "enabledisabledatasetaction.h"
#include "objectdeleteoperation.h"
#include "sampleprogram.h"
#include "transformermgr.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovmodeltypes.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexres/qvexresourcemanager.h"
#include "recordingdelegate.h"
#include "seams/dialogscript.h"
#include "seams/exchange.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/userparametermime.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/index.h"
#include "vexuicore/text.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <tuple>

using platform::seams::DialogScript;

namespace {

// Two readers, a writer, a schema reader, transformers (one disabled), a
// breakpoint, a bookmark, user parameters (one a group) and a value with
// markup in it.
struct Built
{
  DovModelBuilder builder;
  DovObjectID roads = 0, zones = 0, out = 0, renamer = 0, logger = 0, link = 0, bookmark = 0;
  std::unique_ptr<DovSuperDoc> sd;

  Built()
  {
    DovModelBuilder::ensureCatalogue();
    roads = builder.reader("CSV", "roads", {{"id", "vex_int32"}}, "CSV_1", {0, 0}, "/data/roads.csv");
    zones = builder.reader("CSV", "zones", {{"zone", "vex_char(20)"}}, "CSV_2", {0, -200}, "/data/zones.csv");
    builder.schemaReader("CSV", "schema", {{"id", "vex_int32"}}, "CSV_3");
    renamer = builder.transformer("Renamer", "Renamer_10", {300, 0});
    logger = builder.transformer("Logger", "Logger_2", {300, 200}, {{"LOG_PREFIX", "<b>bold</b> prefix"}});
    out = builder.writer("PACKSTORE", "out", {{"id", "vex_int32"}}, "PACKSTORE_1", {600, 0});
    link = builder.link(roads, "out:roads", renamer, "in:Input");
    builder.link(renamer, "out:Output", out, "in:out");
    builder.breakpoint(link, {{"NAME", "stop here"}});
    bookmark = builder.bookmark({roads, renamer}, false, "Sources");
    builder.userParameter("SOURCE_DIR", "GUI DIRNAME SOURCE_DIR Source Folder:", "data");
    builder.userParameter("TITLE", "GUI TEXT TITLE Title:", "<i>not italic</i>");
    sd = builder.build();
    main()->nodeWithID(logger)->setEnabled(false);
    // A prompt with markup in it (the GUI line cannot carry one).
    GlobalParameterMgr* globals = main()->globalParameterMgr();
    ui::param::def::Parameter title = *globals->parameterDefinition("TITLE");
    title.prompt = "<u>Title</u>:";
    globals->setParameterDefinition(title);
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
};

QStringList topLevelNames(DovWorkspaceDocumentModel& model)
{
  QStringList names;
  for (int i = 0; i < model.rowCount(); ++i)
    names << model.index(i, 0).data().toString();
  return names;
}

QModelIndex findRow(DovWorkspaceDocumentModel& model, const QModelIndex& parent, const QString& startsWith)
{
  for (int i = 0; i < model.rowCount(parent); ++i) {
    const QModelIndex index = model.index(i, 0, parent);
    if (index.data().toString().startsWith(startsWith))
      return index;
  }
  return {};
}

// Every row of a tree, built whole, one line each: the label, the object
// and the flags a user meets.
QStringList treeLines(DovWorkspaceDocumentModel& model, const QModelIndex& parent = {}, int depth = 0)
{
  QStringList lines;
  for (int i = 0; i < model.rowCount(parent); ++i) {
    const QModelIndex index = model.index(i, 0, parent);
    lines << QStringLiteral("%1%2 #%3 f%4")
                 .arg(QString(depth * 2, QLatin1Char(' ')), index.data().toString())
                 .arg(model.itemFromIndex(index)->objectId())
                 .arg(int(model.flags(index)));
    lines << treeLines(model, index, depth + 1);
  }
  return lines;
}

// What a user reads in the row's tool tip.
QString plainToolTip(const QModelIndex& index)
{
  QTextDocument document;
  document.setHtml(index.data(Qt::ToolTipRole).toString());
  // Without the marks that keep a line from breaking.
  return document.toPlainText().remove(QChar(0x2060)).replace(QChar(0x2011), QLatin1Char('-'));
}

DovObjectID nodeNamed(DovDoc* doc, const QString& name)
{
  for (DovNode* n : doc->allNodes())
    if (n->name() == name)
      return n->id();
  return 0;
}

} // namespace

class TestNavigator : public QObject
{
  Q_OBJECT
  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void groupsInTheirOrderWithoutBuildingChildren()
  {
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    auto* root = model.rootItem();
    // Counted before anything is built: readers, writer, transformers,
    // incomplete (the renamer lacks a required value), disabled, breakpoints,
    // bookmarks, user parameters, resources, workspace parameters, search.
    QCOMPARE(root->childCount(), 12);
    QCOMPARE(root->builtChildCount(), 0);
    const QStringList names = topLevelNames(model);
    QVERIFY(names.at(0).startsWith("roads"));
    QVERIFY(names.at(1).startsWith("zones"));
    QVERIFY(names.at(2).startsWith("out"));
    QCOMPARE(names.at(3), QString("Transformers (2)"));
    QCOMPARE(names.mid(4),
             (QStringList{"Incomplete Transformers (1)", "Disabled Transformers (1)", "Breakpoints (1)",
                          "Bookmarks (1)", "User Parameters (2)", "Workspace Resources (1)",
                          "Workspace Parameters", "Search Results"}));
    // The transformers group lists in natural order and has not built
    // their parameter entries.
    const QModelIndex transformers = model.index(3, 0);
    auto* group = model.itemFromIndex(transformers);
    QCOMPARE(model.rowCount(transformers), 2);
    QCOMPARE(model.index(0, 0, transformers).data().toString(), QString("Logger_2"));
    QCOMPARE(model.index(1, 0, transformers).data().toString(), QString("Renamer_10"));
    QCOMPARE(group->child(0)->builtChildCount(), 0);
    QCOMPARE(model.index(1, 0, transformers).data(DovWorkspaceDocumentModel::kPathRole).toString(),
             QString("Transformers.Renamer_10"));
    // The bookmark lists what lies inside it.
    const QModelIndex bookmarks = model.index(7, 0);
    QCOMPARE(model.index(0, 0, bookmarks).data().toString(), QString("Sources (2)"));
    // The workspace's own parameters open at start, listed right under
    // their group.
    const QModelIndex settings = findRow(model, {}, "Workspace Parameters");
    QVERIFY(model.itemFromIndex(settings)->isExpandedByDefault());
    QVERIFY(!findRow(model, settings, "Parameters").isValid());
    // The transformers stay closed until the user opens them.
    QVERIFY(!group->isExpandedByDefault());
    QVERIFY(!model.defaultExpandedIndexes().contains(transformers));
  }

  void valuesAreShownAsTextAndMissingParametersSayWhy()
  {
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex users = findRow(model, {}, "User Parameters");
    const QModelIndex title = findRow(model, users, "[TITLE]");
    QVERIFY(title.isValid());
    QCOMPARE(title.data().toString(), QString("[TITLE] <u>Title</u>: <i>not italic</i>"));
    // The tool tips are rich text that shows the markup as typed.
    QCOMPARE(plainToolTip(title),
             QString("Parameter Name: TITLE [required]\n<u>Title</u>: <i>not italic</i>"));
    const QModelIndex logger = findRow(model, findRow(model, {}, "Disabled Transformers"), "Logger_2");
    const QModelIndex prefix = findRow(model, findRow(model, logger, "Parameters"), "Message Prefix:");
    QVERIFY(prefix.isValid());
    QVERIFY(prefix.data().toString().endsWith(": <b>bold</b> prefix"));
    QCOMPARE(prefix.data().toString(), QString("Message Prefix: <b>bold</b> prefix"));
    QCOMPARE(plainToolTip(prefix), QString("Message Prefix: <b>bold</b> prefix"));

    // A value that refers to a user parameter the workspace no longer has
    // is marked, and its menu says why.
    DovTransformerNode* node = dynamic_cast<DovTransformerNode*>(w.main()->nodeWithID(w.logger));
    node->setParameterValue("LOG_PREFIX", "$(GONE)", false);
    DovWorkspaceDocumentModel stale(w.main(), nullptr);
    const QModelIndex staleLogger = findRow(stale, findRow(stale, {}, "Disabled Transformers"), "Logger_2");
    const QModelIndex gone = findRow(stale, findRow(stale, staleLogger, "Parameters"), "Message Prefix:");
    QVERIFY(plainToolTip(gone).contains("The user parameter 'GONE' does not exist in this workspace."));
    QCOMPARE(
        gone.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
        QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError).pixmap(16).toImage());
    std::unique_ptr<QMenu> goneMenu(stale.itemFromIndex(gone)->contextMenu());
    QVERIFY(goneMenu && !goneMenu->actions().first()->isEnabled());
    QVERIFY(goneMenu->actions().first()->text().contains("'GONE' is not defined"));
    // A plain tool tip that looks like markup is shown as typed.
    w.main()->nodeWithID(w.renamer)->setName("<s>Renamer</s>");
    DovWorkspaceDocumentModel renamed(w.main(), nullptr);
    const QModelIndex marked = findRow(renamed, findRow(renamed, {}, "Transformers"), "<s>Renamer</s>");
    QVERIFY(marked.isValid());
    QCOMPARE(plainToolTip(marked), QString("<s>Renamer</s>"));

    // A name the workspace does not define (as a search hit or a stale
    // reference gives it) is shown as missing, and its menu says why.
    DovWorkspaceDocumentRootOptions options;
    DovWorkspaceDocumentGlobalParameterItem missing(w.main(), UserParameterKind, "GONE", &options,
                                                    model.rootItem());
    QVERIFY(missing.isMissing());
    QVERIFY(missing.displayText().contains("GONE"));
    std::unique_ptr<QMenu> menu(missing.contextMenu());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QVERIFY(!menu->actions().first()->isEnabled());
    QVERIFY(menu->actions().first()->text().contains("not defined"));
    QVERIFY(!missing.copyToClipboard());
  }

  // Deployment parameters as the server cannot answer for them (here no
  // server is connected): each says so, the group counts them in its tool
  // tip and shows the error icon; the rest are listed by name, and one that
  // nothing uses is listed all the same, under "Unreferenced": the workspace
  // holds it.
  void deploymentParametersTheServerCannotAnswerForAreInvalid()
  {
    Built w;
    GlobalParameterMgr* globals = w.main()->globalParameterMgr();
    for (const auto& [name, value, local] : {std::tuple<QString, QString, bool>{"B_FOLDER", "b", false},
                                             {"A_FOLDER", "a", true},
                                             {"UNUSED", "u", false}}) {
      DeploymentParameterStruct parameter;
      parameter.name = name;
      parameter.value = value;
      parameter.local = local;
      globals->addOrUpdateDeploymentParameter(parameter, false);
    }
    DatasetMgr* roads = w.main()->datasetMgr("CSV_1");
    roads->setParameterValue("SourceDataset_CSV_1", "$(B_FOLDER)/roads.csv", false);
    DatasetMgr* zones = w.main()->datasetMgr("CSV_2");
    zones->setParameterValue("SourceDataset_CSV_2", "$(A_FOLDER)/zones.csv", false);
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex group = findRow(model, {}, "Deployment Parameters");
    QVERIFY(group.isValid());
    QCOMPARE(group.data().toString(), QString("Deployment Parameters (3)"));
    QCOMPARE(model.rowCount(group), 3);
    QCOMPARE(model.index(0, 0, group).data().toString(), QString("A_FOLDER: a [local value]"));
    QCOMPARE(model.index(1, 0, group).data().toString(), QString("B_FOLDER: <disconnected>"));
    const QModelIndex unreferenced = model.index(2, 0, group);
    QCOMPARE(unreferenced.data().toString(), QString("Unreferenced (1)"));
    QCOMPARE(model.rowCount(unreferenced), 1);
    QCOMPARE(model.index(0, 0, unreferenced).data().toString(), QString("UNUSED: <disconnected>"));
    QVERIFY(plainToolTip(model.index(1, 0, group)).contains("Please connect to Vessen"));
    QCOMPARE(plainToolTip(group), QString("2 Deployment Parameters in this workspace are invalid"));
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    QCOMPARE(image(group.data(Qt::DecorationRole).value<QIcon>()),
             image(QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError)));
    QCOMPARE(image(model.index(1, 0, group).data(Qt::DecorationRole).value<QIcon>()),
             image(QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError)));
    // Only a user parameter can be dropped on its group.
    QVERIFY(!(model.flags(group) & Qt::ItemIsDropEnabled));
    QVERIFY(model.flags(findRow(model, {}, "User Parameters")) & Qt::ItemIsDropEnabled);
  }

  void searchGroupsHitsByContext_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("contexts");
    QTest::addColumn<QString>("message");
    // A transformer's name is also the value of its name parameter.
    QTest::newRow("transformer name")
        << "renamer" << QStringList{"Parameter Values", "Transformers"} << QString();
    QTest::newRow("parameter name and value")
        << "prefix" << QStringList{"Parameter Names", "Parameter Values"} << QString();
    QTest::newRow("wildcard") << "**Ren*_1?" << QStringList{"Parameter Values", "Transformers"} << QString();
    QTest::newRow("advanced or") << "''Renamer OR SOURCE_DIR"
                                 << QStringList{"Parameter Names", "Parameter Values", "Transformers"}
                                 << QString();
    QTest::newRow("advanced not") << "''Logger AND NOT Renamer"
                                  << QStringList{"Parameter Values", "Transformers"} << QString();
    QTest::newRow("advanced matches nothing")
        << "''Renamer AND Logger" << QStringList{} << "No results found";
    QTest::newRow("advanced bad pattern") << "''Ren(amer" << QStringList{} << "not a valid pattern";
    QTest::newRow("advanced dangling") << "''Renamer AND" << QStringList{} << "missing";
    QTest::newRow("nothing") << "no such thing" << QStringList{} << "No results found";
    QTest::newRow("very long") << QString(10000, 'x') << QStringList{} << "No results found";
    QTest::newRow("regex syntax exact") << "(.*" << QStringList{} << "No results found";
  }

  void searchGroupsHitsByContext()
  {
    QFETCH(QString, text);
    QFETCH(QStringList, contexts);
    QFETCH(QString, message);
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    model.search(text);
    // The search group shows the hits once control is back in the loop.
    QTRY_VERIFY(model.index(model.rowCount() - 1, 0).data().toString().startsWith("Search Results for"));
    const QModelIndex search = model.index(model.rowCount() - 1, 0);
    QStringList shown;
    for (int i = 0; i < model.rowCount(search); ++i)
      shown << model.index(i, 0, search).data().toString();
    if (message.isEmpty()) {
      QCOMPARE(shown, contexts);
    } else {
      QCOMPARE(shown.size(), 1);
      QVERIFY2(shown.first().contains(message), qPrintable(shown.first()));
      QCOMPARE(model.flags(model.index(0, 0, search)), Qt::NoItemFlags);
    }
  }

  // The hits of a context are listed in natural order by description,
  // whatever order the search found them in.
  void searchHitsOpenInNaturalOrder()
  {
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    for (const char* name : {"Renamer_10", "renamer_9", "Renamer_1", "Renamer_02"})
      builder.transformer("Renamer", name, {0, 0});
    auto sd = builder.build();
    DovWorkspaceDocumentModel model(sd->mainDocument(), nullptr);
    model.search("renamer");
    QTRY_VERIFY(model.rowCount(model.index(model.rowCount() - 1, 0)) > 0);
    const QModelIndex search = model.index(model.rowCount() - 1, 0);
    const QModelIndex transformers = findRow(model, search, "Transformers");
    QVERIFY(transformers.isValid());
    QStringList shown;
    for (int i = 0; i < model.rowCount(transformers); ++i)
      shown << model.index(i, 0, transformers).data().toString();
    QCOMPARE(shown, QStringList({"Renamer_1", "Renamer_02", "renamer_9", "Renamer_10"}));
  }

  void searchHitsAreOrdinaryEntries()
  {
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    model.search("''roads OR prefix");
    QTRY_VERIFY(model.rowCount(model.index(model.rowCount() - 1, 0)) > 0);
    const QModelIndex search = model.index(model.rowCount() - 1, 0);
    const QModelIndex values = findRow(model, search, "Parameter Values");
    QVERIFY(values.isValid());
    // Datasets first, then the transformer whose parameter matched, each as
    // the entry of its kind.
    QVERIFY(dynamic_cast<DovWorkspaceDocumentDatasetItem*>(model.itemFromIndex(model.index(0, 0, values))));
    QCOMPARE(model.index(0, 0, values).data().toString(), QString("roads [CSV]"));
    const QModelIndex logger = findRow(model, values, "Logger_2");
    QVERIFY(logger.isValid());
    QCOMPARE(model.itemFromIndex(logger)->objectId(), w.logger);
    // The search dialog refuses an advanced pattern that does not compile.
    QVERIFY(!DovWorkspaceSearchDlg::patternError("a( OR b", 2).isEmpty());
    QVERIFY(DovWorkspaceSearchDlg::patternError("a( OR b", 0).isEmpty());
  }

  void dropsThatCannotGoAreRefused()
  {
    Built w;
    w.builder.superDoc();
    GlobalParameterMgr* globals = w.main()->globalParameterMgr();
    globals->addGroup("GROUP");
    globals->addGlobalParameter("MEMBER", "GUI TEXT MEMBER Member:", "m", 1, "GROUP");
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex roads = model.index(0, 0);
    const QModelIndex out = model.index(2, 0);
    std::unique_ptr<QMimeData> reader(model.mimeData({roads}));
    QVERIFY(model.acceptsDrop(reader.get(), model.index(1, 0)));
    // A reader among the writers, or onto anything that is no dataset.
    QVERIFY(!model.acceptsDrop(reader.get(), out));
    QVERIFY(!model.acceptsDrop(reader.get(), findRow(model, {}, "Bookmarks")));
    const QModelIndex users = findRow(model, {}, "User Parameters");
    const QModelIndex group = findRow(model, users, "GROUP");
    QVERIFY(group.isValid());
    QCOMPARE(group.data().toString(), QString("GROUP (1)"));
    const QModelIndex member = model.index(0, 0, group);
    std::unique_ptr<QMimeData> memberData(model.mimeData({member}));
    QVERIFY(ui::param::model::userparametermime::mimeDataContainsParameters(memberData.get()));
    // A parameter onto itself or into the group that holds it.
    QVERIFY(!model.acceptsDrop(memberData.get(), member));
    QVERIFY(!model.acceptsDrop(memberData.get(), group));
    QVERIFY(model.acceptsDrop(memberData.get(), users));
    QVERIFY(model.acceptsDrop(memberData.get(), findRow(model, users, "[SOURCE_DIR]")));
    QVERIFY(!model.acceptsDrop(memberData.get(), roads));
    // Nothing changed while asking.
    QCOMPARE(w.sd->operationStack->count(), 0);
  }

  void droppedReaderMovesOnceAndUndoesExactly()
  {
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QStringList before = dovDumpLines(dovDumpWithoutHistory(*w.sd));
    std::unique_ptr<QMimeData> zones(model.mimeData({model.index(1, 0)}));
    // zones dropped in the gap above roads.
    QVERIFY(model.dropMimeData(zones.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    QCOMPARE(w.sd->operationStack->count(), 1);
    QCOMPARE(w.main()->readers().first(), QString("CSV_2"));
    const QStringList after = dovDumpLines(dovDumpWithoutHistory(*w.sd));
    w.sd->operationStack->undoLast();
    QCOMPARE(dovDumpLines(dovDumpWithoutHistory(*w.sd)), before);
    w.sd->operationStack->redoLast();
    QCOMPARE(dovDumpLines(dovDumpWithoutHistory(*w.sd)), after);
  }

  // A shown tree is updated in place after a change; whatever the change,
  // it must then show what a tree built afresh shows.
  // An update in place after each kind of edit shows what a tree built
  // afresh shows, and keeps (the very same entries, no rows taken out or
  // put in) every group the edit left as it was.
  void updatedTreeEqualsAFreshBuild_data()
  {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QStringList>("kept");
    const QStringList all{
        "roads", "zones", "out", "Transformers (", "Bookmarks", "User Parameters", "Workspace Parameters"};
    const auto except = [&all](const QStringList& changed) {
      QStringList kept = all;
      for (const QString& group : changed)
        kept.removeAll(group);
      return kept;
    };
    QTest::newRow("delete a transformer and a writer's links") << 0 << except({"Bookmarks"});
    QTest::newRow("delete and undo") << 1 << all;
    QTest::newRow("rename: the entry moves to its sorted place") << 2 << all;
    QTest::newRow("enable: the disabled group goes, the entry's icon changes") << 3 << all;
    QTest::newRow("disable: both transformers in a new disabled group") << 4 << all;
    QTest::newRow("a search: only its group changes") << 5 << all;
    QTest::newRow("a connection disabled: its group comes") << 6 << all;
    QTest::newRow("a name set without a report") << 7 << all;
    QTest::newRow("more changes than the document has objects: read whole") << 8 << all;
    QTest::newRow("a transformer added") << 9 << all;
    QTest::newRow("delete, undo and redo") << 10 << except({"Bookmarks"});
    QTest::newRow("a transformer pasted") << 11 << all;
    QTest::newRow("the breakpoint removed: its group goes") << 12 << all;
    QTest::newRow("the bookmark deleted") << 13 << except({"Bookmarks"});
    QTest::newRow("a reader disabled: its entry alone is new") << 14 << except({"roads"});
    // What a dataset's entry shows changes without a word to the journal.
    QTest::newRow("a dataset renamed") << 15 << except({"roads"});
    QTest::newRow("a dataset's format changed") << 16 << except({"zones"});
    QTest::newRow("a feature type added") << 17 << except({"roads"});
    QTest::newRow("a feature type removed") << 18 << except({"zones"});
    // An unopened entry shows no feature type names.
    QTest::newRow("a feature type renamed") << 19 << all;
    QTest::newRow("a user parameter turns a writer's fan-out on") << 20 << except({"out"});
    QTest::newRow("a dataset's named connection: the connections group comes") << 21 << except({"roads"});
  }

  void updatedTreeEqualsAFreshBuild()
  {
    QFETCH(int, edit);
    QFETCH(QStringList, kept);
    Built w;
    w.builder.superDoc();
    GlobalParameterMgr* globals = w.main()->globalParameterMgr();
    if (edit == 20) {
      globals->addGlobalParameter("FAN", "GUI TEXT FAN Fan out:", "NO", 1, QString());
      w.main()->datasetMgr("PACKSTORE_1")->setParameterValue("FANOUT_GROUP", "$(FAN)", false);
    }
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    // Any inconsistent row change fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = treeLines(model);
    // A second tree whose groups stay unopened, as the program holds them
    // before the user opens one (the tester opens every row of the first).
    DovWorkspaceDocumentModel unopened(w.main(), nullptr);
    QHash<QString, DovWorkspaceDocumentItem*> groups;
    for (int row = 0; row < unopened.rowCount(); ++row)
      for (const QString& name : kept)
        if (unopened.index(row, 0).data().toString().startsWith(name))
          groups.insert(name, unopened.itemFromIndex(unopened.index(row, 0)));
    QCOMPARE(groups.size(), kept.size());
    QSignalSpy topLevelRemovals(&unopened, &QAbstractItemModel::rowsRemoved);
    const qint64 readerIcon = unopened.itemFromIndex(findRow(unopened, {}, "roads"))->icon().cacheKey();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    auto* renamer = dynamic_cast<DovTransformerNode*>(w.main()->nodeWithID(w.renamer));
    auto* logger = dynamic_cast<DovTransformerNode*>(w.main()->nodeWithID(w.logger));
    QVERIFY(renamer && logger);
    switch (edit) {
    case 0:
    case 1:
    case 10:
      (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.renamer}, false, true))
          ->execute(QStringLiteral("Delete"), false);
      if (edit != 0)
        w.sd->operationStack->undoLast();
      if (edit == 10)
        w.sd->operationStack->redoLast();
      break;
    case 2:
      renamer->setName(QStringLiteral("Aardvark"));
      break;
    case 3:
      logger->setEnabled(true);
      break;
    case 4:
      renamer->setEnabled(false);
      break;
    case 5:
      model.search(QStringLiteral("Logger"));
      QTRY_VERIFY(findRow(model, {}, "Search Results for").isValid());
      break;
    case 6:
      w.main()->linkWithID(w.link)->setEnabled(false);
      break;
    case 7:
      renamer->setParameterValue(QStringLiteral("XFORMER_NAME"), QStringLiteral("Zebra"), false);
      break;
    case 8:
      for (int i = 0; i < 6000; ++i)
        (i % 2 ? renamer : logger)->setName(QStringLiteral("n%1").arg(i));
      logger->setEnabled(true);
      break;
    case 9:
      QVERIFY(w.main()->addTransformer(QStringLiteral("Renamer"), 0, true, false, 0));
      break;
    case 11:
      copySelectionToClipboard(w.main(), {w.logger});
      QVERIFY(pasteObjectsFromClipboard(w.main(), QPointF(300, 600)));
      break;
    case 12:
      dynamic_cast<DovFeatLink*>(w.main()->linkWithID(w.link))->removeBreakpoint();
      break;
    case 13:
      (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.bookmark}, false, true))
          ->execute(QStringLiteral("Delete"), false);
      break;
    case 14: {
      EnableDisableDatasetAction disable(w.main(), QStringLiteral("CSV_1"), nullptr);
      disable.onTriggered();
      break;
    }
    case 15:
      w.main()->setDatasetName("CSV_1", "highways");
      break;
    case 16:
      w.main()->datasetMgr("CSV_2")->format = "PACKSTORE";
      break;
    case 17:
      QVERIFY(w.main()->addFeatureType("bridges", true, "CSV_1", true));
      break;
    case 18:
      (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.zones}, false, true))
          ->execute(QStringLiteral("Delete"), false);
      break;
    case 19:
      w.main()->objectWithID(w.zones)->setName("areas");
      break;
    case 20:
      globals->setParameterValue("FAN", "YES", false);
      break;
    case 21:
      w.main()->datasetMgr("CSV_1")->addFormatParameter(
          "GUI NAMED_CONNECTION SourceDataset_CONNECTION Connection:", "SourceDataset_CONNECTION", "archive");
      break;
    }
    model.refresh();
    unopened.refresh();
    QCOMPARE(resets.count(), 0);
    for (int row = 0; row < unopened.rowCount(); ++row)
      for (const QString& name : kept)
        if (unopened.index(row, 0).data().toString().startsWith(name))
          QVERIFY2(unopened.itemFromIndex(unopened.index(row, 0)) == groups.take(name), qPrintable(name));
    QVERIFY2(groups.isEmpty(), qPrintable(QStringList(groups.keys()).join(", ")));
    // An edit of transformers alone takes no group out of the tree.
    int groupsTakenOut = 0;
    for (const QList<QVariant>& removal : std::as_const(topLevelRemovals))
      groupsTakenOut += removal.at(0).value<QModelIndex>().isValid() ? 0 : 1;
    if (edit == 1 || edit == 2 || edit == 7 || edit == 9 || edit == 11)
      QCOMPARE(groupsTakenOut, 0);
    const QStringList updated = treeLines(model);
    DovWorkspaceDocumentModel fresh(w.main(), nullptr);
    QCOMPARE(updated, treeLines(fresh));
    QCOMPARE(treeLines(unopened), updated);
    // The datasets' icons too (a fan-out or a disabled dataset shows only
    // there).
    for (int row = 0; row < 3; ++row)
      QCOMPARE(unopened.index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
               fresh.index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage());
    if (edit == 21)
      QVERIFY(findRow(unopened, {}, "Web Connections").isValid());
    if (edit == 1)
      QCOMPARE(updated, before);
    else if (edit == 14)
      QVERIFY(unopened.itemFromIndex(findRow(unopened, {}, "roads"))->icon().cacheKey() != readerIcon);
    else
      QVERIFY(updated != before);
  }

  // The key the large groups sort by orders texts exactly as the natural
  // comparison does: digit runs by value whatever their leading zeros,
  // letters case-folded, digits against other characters, and equal texts
  // in that order told apart by their exact characters.
  void naturalKeysOrderAsTheTexts()
  {
    QStringList all{"",
                    "a",
                    "A",
                    "a0",
                    "a00",
                    "a1",
                    "a01",
                    "a001",
                    "a9",
                    "a10",
                    "a 1",
                    "a_1",
                    "a/1",
                    "a:1",
                    "Logger_2",
                    "Logger_10",
                    "logger_10",
                    "LOGGER_010",
                    "x007y",
                    "x7y",
                    "x7z",
                    "x07",
                    "1",
                    "01",
                    "0",
                    "00",
                    "_1",
                    "/",
                    ":",
                    "Z",
                    "z",
                    "e",
                    "a1b2",
                    "a1b10",
                    "a01b2",
                    "a1b02",
                    "Renamer",
                    "Renamer_",
                    "Renamer_1",
                    "Renamer 1",
                    "Strasse",
                    "12345678901234567890",
                    "99999999999999999999x"};
    // Letters that fold: an accented pair and one that folds to itself.
    all << QString(QChar(0xe9)) << QString(QChar(0xc9)) << QStringLiteral("Stra") + QChar(0xdf) + "e";
    for (const QString& a : std::as_const(all))
      for (const QString& b : std::as_const(all)) {
        const DovNaturalSortKey ka(a);
        const DovNaturalSortKey kb(b);
        QVERIFY(ka.isExact() && kb.isExact());
        QVERIFY2((ka < kb) == ui::core::naturalStringCompare(a, b),
                 qPrintable(QStringLiteral("'%1' against '%2'").arg(a, b)));
      }
    // Digits of other scripts cannot be keyed: such a text says so.
    QVERIFY(!DovNaturalSortKey(QStringLiteral("Logger_") + QChar(0x0663)).isExact());
  }

  // The transformer group lists in natural order, also names the key cannot
  // stand for (digits of another script among them).
  void transformerGroupListsInNaturalOrder_data()
  {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("numbered") << QStringList{"Logger_10", "logger_9", "Logger_010", "Logger_1", "A", "a"};
    QTest::newRow("another script's digits")
        << QStringList{QStringLiteral("Logger_") + QChar(0x0663), "Logger_2", "Logger_10"};
  }
  void transformerGroupListsInNaturalOrder()
  {
    QFETCH(QStringList, names);
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    for (int i = 0; i < names.size(); ++i)
      builder.transformer("Logger", names.at(i), {300.0 * i, 0});
    auto sd = builder.build();
    DovWorkspaceDocumentModel model(sd->mainDocument(), nullptr);
    const QModelIndex group = findRow(model, {}, "Transformers");
    QStringList shown;
    for (int row = 0; row < model.rowCount(group); ++row)
      shown << model.index(row, 0, group).data().toString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), ui::core::naturalStringCompare);
    QCOMPARE(shown, sorted);
  }

  // A tree built in passes from the event loop is the tree a model builds
  // at once, also when the document changed between passes (a transformer
  // deleted while the walk held it, one renamed); once the object that
  // keeps the document goes, the building ends with no tree.
  void treeBuiltInPassesEqualsAFreshBuild_data()
  {
    QTest::addColumn<int>("change");
    QTest::newRow("unchanged") << 0;
    QTest::newRow("a transformer deleted during the walk") << 1;
    QTest::newRow("a transformer renamed during the walk") << 2;
    QTest::newRow("the keeper goes") << 3;
  }
  void treeBuiltInPassesEqualsAFreshBuild()
  {
    QFETCH(int, change);
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    // Enough objects that the shortest passes walk them in several.
    DovObjectID previous = 0;
    QList<DovObjectID> loggers;
    for (int i = 0; i < 300; ++i) {
      const DovObjectID logger =
          builder.transformer("Logger", QStringLiteral("Logger_%1").arg(i), {300.0 * i, 0});
      if (previous)
        builder.link(previous, "out:Logged", logger, "in:Input");
      previous = logger;
      loggers << logger;
    }
    auto sd = builder.build();
    DovMainDoc* doc = sd->mainDocument();
    auto keeper = std::make_unique<QObject>();
    DovWorkspaceDocumentTreeBuilder tree(doc, keeper.get(), nullptr);
    tree.setPassMilliseconds(0);
    QSignalSpy done(&tree, &DovWorkspaceDocumentTreeBuilder::done);
    tree.start();
    while (tree.passes() < 2 && !tree.isDone())
      QCoreApplication::processEvents();
    QVERIFY(!tree.isDone());
    switch (change) {
    case 1:
      (new ObjectDeleteOperation(doc, QList<DovObjectID>{loggers.at(150)}, false, true))
          ->execute(QStringLiteral("Delete"), false);
      break;
    case 2:
      dynamic_cast<DovTransformerNode*>(doc->nodeWithID(loggers.at(7)))->setName(QStringLiteral("Aardvark"));
      break;
    case 3:
      keeper.reset();
      break;
    }
    QTRY_VERIFY(tree.isDone());
    QCOMPARE(done.count(), 1);
    std::unique_ptr<DovWorkspaceDocumentRootItem> root = tree.take();
    if (change == 3) {
      QVERIFY(!root);
      return;
    }
    QVERIFY(root);
    QCOMPARE(tree.restarts(), change == 0 ? 0 : 1);
    DovWorkspaceDocumentModel built(doc, std::move(root), nullptr);
    DovWorkspaceDocumentModel fresh(doc, nullptr);
    QCOMPARE(treeLines(built), treeLines(fresh));
    QCOMPARE(built.rowCount(findRow(built, {}, "Transformers")), change == 1 ? 299 : 300);
  }

  // Entries that stay keep their place in the view: expanded rows stay
  // open and the selection stays, also on an entry that was built anew; an
  // entry whose object went takes its selection along, and the update
  // selects nothing on the canvas by itself.
  void updateKeepsWhatTheViewShows()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex transformers = findRow(*model, {}, "Transformers");
    const QModelIndex clipper = findRow(*model, transformers, "Clipper");
    const QModelIndex users = findRow(*model, {}, "User Parameters");
    QVERIFY(clipper.isValid() && users.isValid());
    tree->expand(clipper);
    tree->expand(users);
    // With the focus in the tree, so that a selection made by the update
    // would reach the canvas.
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->selectionModel()->setCurrentIndex(clipper, QItemSelectionModel::ClearAndSelect);
    QTRY_COMPARE(canvas()->selectedObjects().size(), 1);

    // Another transformer goes: the tree is updated, not rebuilt.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(model, &QAbstractItemModel::rowsAboutToBeRemoved);
    const int clipperRow = clipper.row();
    DovWorkspaceDocumentItem* transformersItem = model->itemFromIndex(transformers);
    // The first reader or writer: the delete leaves it as it is.
    DovWorkspaceDocumentItem* dataset = model->itemFromIndex(model->index(0, 0));
    QVERIFY(dynamic_cast<DovWorkspaceDocumentDatasetItem*>(dataset));
    const DovObjectID logger = nodeNamed(mainDoc(), "Logger");
    QVERIFY(logger);
    (new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{logger}, false, true))
        ->execute(QStringLiteral("Delete"), false);
    navigator->flushRefresh();
    QCOMPARE(resets.count(), 0);
    QVERIFY(!findRow(*model, findRow(*model, {}, "Transformers"), "Logger").isValid());
    const QModelIndex clipperNow = findRow(*model, findRow(*model, {}, "Transformers"), "Clipper");
    // Its parameters were shown: the entry was built anew (its row went,
    // whatever address the new one has), and opened and selected again.
    bool clipperRowWent = false;
    for (const QList<QVariant>& removal : std::as_const(removals)) {
      const QModelIndex parent = removal.at(0).value<QModelIndex>();
      clipperRowWent =
          clipperRowWent || (parent.internalPointer() == transformersItem &&
                             removal.at(1).toInt() <= clipperRow && clipperRow <= removal.at(2).toInt());
    }
    QVERIFY(clipperRowWent);
    QVERIFY(tree->isExpanded(clipperNow));
    QVERIFY(tree->selectionModel()->isSelected(clipperNow));
    QVERIFY(tree->isExpanded(findRow(*model, {}, "User Parameters")));
    QCOMPARE(model->itemFromIndex(model->index(0, 0)), dataset);
    QCOMPARE(model->itemFromIndex(findRow(*model, {}, "Transformers")), transformersItem);
    // The rows answer where they are now: a click on the first and Down
    // select it and the next transformer on the canvas.
    const QModelIndex transformersNow = findRow(*model, {}, "Transformers");
    tree->collapse(clipperNow);
    const QModelIndex next = model->index(0, 0, transformersNow);
    QVERIFY(next.isValid());
    tree->scrollTo(next);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(next).center());
    const auto selectedOnCanvas = [] {
      const QList<const DovObjProps*> objects = canvas()->selectedObjects();
      return objects.size() == 1 ? objects.first()->objectId() : DovObject::INVALID_ID;
    };
    QTRY_COMPARE(selectedOnCanvas(), model->itemFromIndex(next)->objectId());
    QTest::keyClick(tree, Qt::Key_Down);
    const QModelIndex after = model->index(next.row() + 1, 0, transformersNow);
    QCOMPARE(tree->currentIndex(), after);
    QTRY_COMPARE(selectedOnCanvas(), model->itemFromIndex(after)->objectId());
    tree->expand(clipperNow);
    tree->selectionModel()->setCurrentIndex(clipperNow, QItemSelectionModel::ClearAndSelect);

    // The selected transformer goes (its neighbours are left unconnected,
    // which selects nothing): nothing is selected in its place.
    const DovObjectID clipperId = model->itemFromIndex(clipperNow)->objectId();
    (new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{clipperId}, false, false))
        ->execute(QStringLiteral("Delete"), false);
    navigator->flushRefresh();
    QVERIFY(tree->selectionModel()->selectedIndexes().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(canvas()->selectedObjects().isEmpty());

    // Undone twice: the same tree as a fresh one of the same document.
    history()->undoLast();
    history()->undoLast();
    navigator->flushRefresh();
    QCOMPARE(resets.count(), 0);
    DovWorkspaceDocumentModel fresh(mainDoc(), nullptr);
    QCOMPARE(treeLines(*model), treeLines(fresh));
  }

  // An update in place draws again only the rows on screen that look
  // different or that the model announced as changed, not the whole dock:
  // an annotation added and taken back again shows nowhere in the tree, and
  // only the transformers' row (announced at each update) is drawn again.
  void updateDrawsOnlyTheRowsThatChanged()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    QVERIFY(QTest::qWaitForWindowExposed(tree->window()));
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const auto rowRect = [&](const QString& name) {
      const QRect rect = tree->visualRect(findRow(*model, {}, name));
      return QRect(0, rect.top(), tree->viewport()->width(), rect.height());
    };
    for (const QString name : {"Transformers (4)", "Bookmarks (1)", "User Parameters"})
      QVERIFY2(tree->viewport()->rect().contains(rowRect(name)), qPrintable(name));

    struct PaintRecorder : QObject
    {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* event) override
      {
        if (event->type() == QEvent::Paint)
          painted += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } recorder;
    tree->viewport()->installEventFilter(&recorder);
    // The window's first layout settles before.
    QTest::qWait(200);
    const int entries = history()->count();
    for (const bool undo : {false, true}) {
      tree->viewport()->repaint();
      recorder.painted = QRegion();
      if (undo)
        history()->undoLast();
      else
        (new AddAnnotationOperation(mainDoc()))->execute(QStringLiteral("Add Annotation"), false);
      QCOMPARE(history()->count(), entries + 1);
      navigator->flushRefresh();
      QTest::qWait(50);
      QVERIFY2((recorder.painted - QRegion(rowRect("Transformers (4)"))).isEmpty(), undo ? "undo" : "edit");
    }
    tree->viewport()->removeEventFilter(&recorder);
  }

  // What each row looked like when drawn: a row whose look changed without
  // the view being told is found again, and only that one.
  void rowsThatLookDifferentAreFound()
  {
    QStandardItemModel model;
    for (const char* text : {"alpha", "beta", "gamma"})
      model.appendRow(new QStandardItem(QString::fromLatin1(text)));
    model.item(1)->appendRow(new QStandardItem("inside"));
    QTreeView view;
    view.setModel(&model);
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    DovTreeRowLooks looks(&view);
    const auto noteAll = [&] {
      for (int row = 0; row < model.rowCount(); ++row)
        looks.noteDrawn(model.index(row, 0), view.visualRect(model.index(row, 0)));
    };
    const auto rowOf = [&](int row) {
      const QRect rect = view.visualRect(model.index(row, 0));
      return QRect(0, rect.top(), view.viewport()->width(), rect.height());
    };
    // Never drawn: every row on screen.
    QCOMPARE(looks.changedRows(), (QList<QRect>{rowOf(0), rowOf(1), rowOf(2)}));
    noteAll();
    QVERIFY(looks.changedRows().isEmpty());
    {
      const QSignalBlocker quiet(&model);
      model.item(2)->setText("delta");
    }
    QCOMPARE(looks.changedRows(), QList<QRect>{rowOf(2)});
    noteAll();
    // Opened: the rows below moved, and the new one was never drawn.
    view.expand(model.index(1, 0));
    const QRect inside = view.visualRect(model.index(0, 0, model.index(1, 0)));
    QCOMPARE(looks.changedRows(),
             (QList<QRect>{rowOf(1), QRect(0, inside.top(), view.viewport()->width(), inside.height()),
                           rowOf(2)}));
  }

  // Typed into the navigator's search box: the hits come opened, grouped by
  // where they were found (a parameter value, a transformer's name).
  void programSearchBoxShowsTheHitsOpened()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    DovWorkspaceDocumentModel* model = tree->documentModel();
    QLineEdit* box = navigator->searchBox()->lineEdit();
    QVERIFY(box);
    box->setFocus();
    QTest::keyClicks(box, "Clip");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(findRow(*model, {}, "Search Results for 'Clip'").isValid());
    const QModelIndex results = findRow(*model, {}, "Search Results for 'Clip'");
    QTRY_VERIFY(tree->isExpanded(results));
    QStringList contexts;
    for (int row = 0; row < model->rowCount(results); ++row) {
      const QModelIndex context = model->index(row, 0, results);
      QVERIFY(tree->isExpanded(context));
      contexts << context.data().toString();
    }
    QVERIFY2(contexts.contains("Transformer Names") || contexts.contains("Transformers"),
             qPrintable(contexts.join('|')));
    QVERIFY2(contexts.contains("Parameter Values"), qPrintable(contexts.join('|')));

    // A search typed again after closing the group opens it again; an
    // empty one opens nothing.
    tree->collapse(results);
    box->clear();
    QTest::keyClicks(box, "data");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(findRow(*model, {}, "Search Results for 'data'").isValid());
    QTRY_VERIFY(tree->isExpanded(findRow(*model, {}, "Search Results for 'data'")));
  }

  // A refresh that replaces the rows around the selected one, in place or
  // by a whole rebuild, leaves the same row at the top and the selected row
  // selected and in view.
  void refreshKeepsTheViewAndTheSelectedRow_data()
  {
    QTest::addColumn<bool>("rebuild");
    QTest::newRow("update") << false;
    QTest::newRow("rebuild") << true;
  }
  void refreshKeepsTheViewAndTheSelectedRow()
  {
    QFETCH(bool, rebuild);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovApp::mainWindow()->resize(900, 420);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const auto transformers = [&] { return findRow(*model, {}, "Transformers"); };
    tree->expand(transformers());
    for (int row = 0; row < model->rowCount(transformers()); ++row) {
      const QModelIndex transformer = model->index(row, 0, transformers());
      tree->expand(transformer);
      tree->expand(model->index(0, 0, transformer));
    }
    // The workspace's own parameters are open from the start.
    QTRY_VERIFY(tree->isExpanded(findRow(*model, {}, "Workspace Parameters")));
    QVERIFY(model->rowCount(findRow(*model, {}, "Workspace Parameters")) > 0);
    QTRY_VERIFY(tree->verticalScrollBar()->maximum() > 0);
    const auto selected = [&] { return findRow(*model, transformers(), "ZoneFilter_1"); };
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->selectionModel()->setCurrentIndex(selected(), QItemSelectionModel::ClearAndSelect);
    // The transformer before it at the top, so that the selected row sits
    // below rows that the refresh replaces.
    tree->scrollTo(findRow(*model, transformers(), "Clipper"), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QString topText = tree->indexAt(QPoint(1, 1)).data().toString();
    QCOMPARE(topText, QString("Clipper"));
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(selected())));

    if (rebuild) {
      tree->rebuild(false);
    } else {
      const DovObjectID first = nodeNamed(mainDoc(), "AttributeManager");
      (new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{first}, false, true))
          ->execute(QStringLiteral("Delete"), false);
      navigator->flushRefresh();
    }
    QApplication::processEvents();
    QVERIFY(tree->selectionModel()->isSelected(selected()));
    QCOMPARE(tree->currentIndex(), selected());
    QCOMPARE(tree->indexAt(QPoint(1, 1)).data().toString(), topText);
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(selected())));
  }

  // The row of a transformer (the navigator selects it when the canvas
  // does) is found by its name in the group's order once the group has read
  // the document as it is, by the whole group's index before: each way the
  // row found is the transformer's own, also among transformers of one name
  // and for a name changed since the last reading.
  void rowForTransformerFollowsTheDocument()
  {
    Built w;
    for (const QString& name : {QStringLiteral("Renamer_10"), QStringLiteral("Aardvark")}) {
      DovTransformerNode* added = w.main()->addTransformer(QStringLiteral("Renamer"), 0, true, false, 0);
      QVERIFY(added);
      added->setName(name);
    }
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    // Open, as the view keeps it by default.
    const auto open = [&] {
      const QModelIndex transformers = findRow(model, {}, "Transformers");
      QVERIFY(transformers.isValid());
      model.itemFromIndex(transformers)->setExpanded(true);
    };
    open();
    auto rowIsOwn = [&](DovObjectID id) {
      const QModelIndex index = model.indexForObject(id, {});
      DovWorkspaceDocumentItem* item = model.itemFromIndex(index);
      return index.isValid() && item && item->objectId() == id;
    };
    auto allOwn = [&] {
      for (DovTransformerNode* node : w.main()->transformerNodes())
        if (!rowIsOwn(node->id()))
          return false;
      return true;
    };
    QVERIFY(allOwn());
    // Read again after an edit: the rows are found by name.
    w.main()->nodeWithID(w.renamer)->setName(QStringLiteral("Zebra"));
    model.refresh();
    QVERIFY(findRow(model, findRow(model, {}, "Transformers"), "Zebra").isValid());
    open();
    QVERIFY(allOwn());
    // A name changed since the last reading: the old order no longer holds.
    w.main()->nodeWithID(w.renamer)->setName(QStringLiteral("Aaa"));
    QVERIFY(rowIsOwn(w.renamer));
    QVERIFY(allOwn());
  }

  // While an entry's menu or dialog runs, its tree stays as it is; what was
  // asked for meanwhile happens once control is back in the event loop.
  void heldTreeChangesAfterwards()
  {
    Built w;
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex transformers = findRow(model, {}, "Transformers");
    DovWorkspaceDocumentItem* renamer = model.itemFromIndex(findRow(model, transformers, "Renamer_10"));
    QVERIFY(renamer);
    {
      const DovWorkspaceDocumentModel::Hold hold(&model);
      w.main()->nodeWithID(w.renamer)->setName(QStringLiteral("Aardvark"));
      model.refresh();
      model.reset();
      // The entry is still there to be used.
      QCOMPARE(model.itemFromIndex(findRow(model, transformers, "Renamer_10")), renamer);
      QCOMPARE(renamer->name(), QString("Renamer_10"));
    }
    QCOMPARE(model.itemFromIndex(findRow(model, transformers, "Renamer_10")), renamer);
    QTRY_VERIFY(findRow(model, findRow(model, {}, "Transformers"), "Aardvark").isValid());
  }

  // Between a change and the refresh that follows it, the view may build
  // entries it had not asked for yet (its layout runs first): they come from
  // what the group recorded, never from the transformers, which may be gone.
  void entriesBuiltBeforeTheRefreshReadNoDeletedTransformer()
  {
    Built w;
    w.builder.superDoc();
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex transformers = findRow(model, {}, "Transformers");
    QCOMPARE(model.itemFromIndex(transformers)->builtChildCount(), 0);
    (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.renamer}, false, true))
        ->execute(QStringLiteral("Delete"), false);
    const QModelIndex renamer = findRow(model, transformers, "Renamer_10");
    QVERIFY(renamer.isValid());
    QCOMPARE(model.rowCount(renamer), 0);
    QCOMPARE(model.rowCount(findRow(model, transformers, "Logger_2")), 1);
    model.refresh();
    QCOMPARE(topLevelNames(model).at(3), QString("Transformers (1)"));
  }

  // The breakpoints group keeps ids: a connection deleted after the group
  // was made and before the tree is refreshed is neither counted nor read.
  void breakpointsGroupReadsNoDeletedConnection()
  {
    Built w;
    w.builder.superDoc();
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex breakpoints = findRow(model, {}, "Breakpoints (1)");
    QVERIFY(breakpoints.isValid());
    QCOMPARE(model.itemFromIndex(breakpoints)->builtChildCount(), 0);
    (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.link}, false, true))
        ->execute(QStringLiteral("Delete"), false);
    QCOMPARE(model.rowCount(breakpoints), 0);
    model.refresh();
    QVERIFY(!findRow(model, {}, "Breakpoints").isValid());
  }

  // The built-in parameters' record: local and server names apart, each
  // with its description, the folder names, the GUI lines of the server's
  // path parameters.
  void builtInParameterRecord()
  {
    const ui::core::BuiltInMacros& macros = ui::core::BuiltInMacros::instance();
    QVERIFY(macros.isLocalParameter("VEX_MF_DIR") && !macros.isServerParameter("VEX_MF_DIR"));
    QVERIFY(macros.isServerParameter("VEX_SERVER_HOST") && !macros.isLocalParameter("VEX_SERVER_HOST"));
    QCOMPARE(macros.description("VEX_SERVER_HOST"), QString("Vessen Host"));
    QCOMPARE(macros.folderMacros, (QStringList{"VEX_MF_DIR", "VEX_HOME"}));
    QVERIFY(macros.description("NOT_BUILT_IN").isEmpty());
    for (const QString& name : macros.guiLines.keys()) {
      QVERIFY(macros.isServerParameter(name));
      QVERIFY(macros.guiLine(name).endsWith(macros.description(name)));
    }
  }

  // Several parameters may be selected together, except the server's
  // built-ins (also with the server's suffixes); Paste goes into the group
  // of a selected member, to the top level for a top-level parameter.
  void parameterSelectionAndPasteTarget()
  {
    Built w;
    GlobalParameterMgr* globals = w.main()->globalParameterMgr();
    globals->addGlobalParameter("VEX_SERVER_HOST_ENCODED", "GUI TEXT VEX_SERVER_HOST_ENCODED Host:", "h", 1);
    globals->addGlobalParameter("VEX_SERVER_HOST_USERTYPED_ENCODED",
                                "GUI TEXT VEX_SERVER_HOST_USERTYPED_ENCODED H:", "h", 1);
    globals->addGroup("PATHS", QString());
    globals->addGlobalParameter("OUT_DIR", "GUI DIRNAME OUT_DIR Output:", "out", 1, "PATHS");
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex users = findRow(model, {}, "User Parameters");
    const QModelIndex title = findRow(model, users, "[TITLE]");
    QVERIFY(title.isValid());
    QVERIFY(model.allowsMultiSelection(title));
    for (const char* name : {"[VEX_SERVER_HOST_ENCODED]", "[VEX_SERVER_HOST_USERTYPED_ENCODED]"}) {
      const QModelIndex builtIn = findRow(model, users, name);
      QVERIFY2(builtIn.isValid(), name);
      QVERIFY2(!model.allowsMultiSelection(builtIn), name);
      QCOMPARE(model.selectedUserParameters({builtIn, title}), QStringList{"TITLE"});
    }

    auto clip = std::make_unique<QMimeData>();
    ui::param::model::userparametermime::ParameterMimeData copied;
    copied.definition = *globals->parameterDefinition("TITLE");
    copied.value = "t";
    ui::param::model::userparametermime::toMimeData({copied}, clip.get());
    QVERIFY(ui::param::model::userparametermime::mimeDataContainsParameters(clip.get()));
    const QModelIndex paths = findRow(model, users, "PATHS");
    QVERIFY2(paths.isValid(), qPrintable(treeLines(model, users).join('|')));
    const QModelIndex member = findRow(model, paths, "[OUT_DIR]");
    QVERIFY2(member.isValid(), qPrintable(treeLines(model, users).join('|')));
    QCOMPARE(model.pasteTargetGroup(clip.get(), {member}), QString("PATHS"));
    QCOMPARE(model.pasteTargetGroup(clip.get(), {paths}), QString("PATHS"));
    QCOMPARE(model.pasteTargetGroup(clip.get(), {title}), QString());
    QCOMPARE(model.pasteTargetGroup(clip.get(), {}), QString());
    QMimeData text;
    text.setText("TITLE");
    QCOMPARE(model.pasteTargetGroup(&text, {member}), QString());
  }

  // A dataset lists its feature types, each its attributes with their
  // values; entries made before their feature type or attribute goes list
  // only what is still there when they are opened.
  void featureTypeAndAttributeEntriesFollowTheDocument()
  {
    Built w;
    w.builder.superDoc();
    auto findEntry = [](DovWorkspaceDocumentModel& model, DovObjectID id) {
      std::function<QModelIndex(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int i = 0; depth < 3 && i < model.rowCount(parent); ++i) {
          const QModelIndex index = model.index(i, 0, parent);
          if (model.itemFromIndex(index)->objectId() == id)
            return index;
          if (const QModelIndex found = walk(index, depth + 1); found.isValid())
            return found;
        }
        return QModelIndex();
      };
      return walk({}, 0);
    };
    {
      // Each dataset lists its own feature types only, readers and writers
      // alike (two readers of one format, a schema reader that shows none).
      DovWorkspaceDocumentModel model(w.main(), nullptr);
      QMap<QString, QStringList> listed;
      for (int i = 0; i < model.rowCount(); ++i)
        if (auto* dataset =
                dynamic_cast<DovWorkspaceDocumentDatasetItem*>(model.itemFromIndex(model.index(i, 0))))
          for (DovWorkspaceDocumentRecordItem* record : dataset->featureTypeItems())
            listed[dataset->datasetKeyword()] << record->name();
      const QMap<QString, QStringList> expected{
          {"CSV_1", {"roads"}}, {"CSV_2", {"zones"}}, {"PACKSTORE_1", {"out"}}};
      QCOMPARE(listed, expected);
    }
    {
      DovWorkspaceDocumentModel model(w.main(), nullptr);
      const QModelIndex out = findEntry(model, w.out);
      QVERIFY(out.isValid());
      QCOMPARE(out.data().toString(), QString("out"));
      const QModelIndex attributes = findRow(model, out, "Attributes");
      QVERIFY(attributes.isValid());
      QCOMPARE(model.rowCount(attributes), 1);
      QCOMPARE(model.index(0, 0, attributes).data().toString(), QString("id"));
    }
    // Made, not opened; then the feature type goes.
    DovWorkspaceDocumentModel model(w.main(), nullptr);
    const QModelIndex out = findEntry(model, w.out);
    QVERIFY(out.isValid());
    QCOMPARE(model.itemFromIndex(out)->builtChildCount(), 0);
    (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.out}, false, true))->execute("Delete", false);
    QVERIFY(!w.main()->objectWithID(w.out));
    QCOMPARE(model.rowCount(out), 0);
    w.main()->parent()->operationStack->undoLast();
    model.refresh();
    const QModelIndex back = findEntry(model, w.out);
    QVERIFY(back.isValid());
    QCOMPARE(model.rowCount(findRow(model, back, "Attributes")), 1);
  }

  // A bookmark's entry lists the feature types inside it as feature type
  // entries of their own (attributes below); one inside a nested bookmark
  // is listed under that bookmark only; an entry made before its feature
  // type goes lists only what is still there when it is opened.
  void bookmarkEntryListsItsFeatureTypes()
  {
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    const DovObjectID roads =
        builder.reader("CSV", "roads", {{"id", "vex_int32"}}, "CSV_1", {0, 0}, "/data/roads.csv");
    const DovObjectID zones =
        builder.reader("CSV", "zones", {{"zone", "vex_char(20)"}}, "CSV_2", {0, -200}, "/data/zones.csv");
    const DovObjectID renamer = builder.transformer("Renamer", "Renamer_1", {300, 0});
    builder.link(roads, "out:roads", renamer, "in:Input");
    const DovObjectID inner = builder.bookmark({zones}, false, "Inner");
    const DovObjectID outer = builder.bookmark({roads, renamer, inner, zones}, false, "Outer");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    auto children = [](DovWorkspaceDocumentModel& model, const QModelIndex& parent) {
      QStringList lines;
      for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex index = model.index(i, 0, parent);
        lines << QStringLiteral("%1 #%2")
                     .arg(index.data().toString())
                     .arg(model.itemFromIndex(index)->objectId());
      }
      return lines;
    };
    auto bookmarkRow = [](DovWorkspaceDocumentModel& model, DovObjectID id) {
      const QModelIndex group = findRow(model, {}, "Bookmarks");
      for (int i = 0; i < model.rowCount(group); ++i)
        if (model.itemFromIndex(model.index(i, 0, group))->objectId() == id)
          return model.index(i, 0, group);
      return QModelIndex();
    };
    {
      DovWorkspaceDocumentModel model(main, nullptr);
      const QModelIndex outerRow = bookmarkRow(model, outer);
      QVERIFY(outerRow.isValid());
      QCOMPARE(children(model, outerRow),
               (QStringList{QString("Inner (1) #%1").arg(inner), QString("roads #%1").arg(roads),
                            QString("Renamer_1 #%1").arg(renamer)}));
      const QModelIndex roadsRow = model.index(1, 0, outerRow);
      const QModelIndex attributes = findRow(model, roadsRow, "Attributes");
      QVERIFY(attributes.isValid());
      QCOMPARE(model.rowCount(attributes), 1);
      QCOMPARE(model.index(0, 0, attributes).data().toString(), QString("id"));
      QCOMPARE(children(model, model.index(0, 0, outerRow)), QStringList{QString("zones #%1").arg(zones)});
    }
    // Made, not opened; then the feature type goes.
    DovWorkspaceDocumentModel model(main, nullptr);
    const QModelIndex outerRow = bookmarkRow(model, outer);
    QVERIFY(outerRow.isValid());
    QCOMPARE(model.itemFromIndex(outerRow)->builtChildCount(), 0);
    (new ObjectDeleteOperation(main, QList<DovObjectID>{roads}, false, true))->execute("Delete", false);
    QVERIFY(!main->objectWithID(roads));
    QCOMPARE(children(model, outerRow),
             (QStringList{QString("Inner (1) #%1").arg(inner), QString("Renamer_1 #%1").arg(renamer)}));
  }

  // The running program: the dock holds the tree, the tree follows and
  // drives the canvas, and edits from the tree are single undoable steps.
  void programNavigatorFollowsAndDrivesTheCanvas()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    QVERIFY(navigator);
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex transformers = findRow(*model, {}, "Transformers");
    QVERIFY(transformers.isValid());
    // Closed at first: the canvas selection has no entry to show.
    QVERIFY(!tree->isExpanded(transformers));
    tree->setFocus();
    tree->setCurrentIndex(transformers);
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(tree->isExpanded(transformers));
    const QModelIndex clipper = findRow(*model, transformers, "Clipper");
    QVERIFY(clipper.isValid());

    // Tree to canvas: a click on the entry with the focus in the tree.
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->scrollTo(clipper);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(clipper).center());
    const DovObjectID clipperId = model->itemFromIndex(clipper)->objectId();
    QTRY_COMPARE(canvas()->selectedObjects().size(), 1);
    QCOMPARE(canvas()->selectedObjects().first()->objectId(), clipperId);

    // Canvas to tree, with the focus on the canvas.
    canvas()->setFocus();
    QTRY_VERIFY(!tree->hasFocus());
    DovObjectID loggerId = 0;
    for (DovNode* n : mainDoc()->allNodes())
      if (n->name() == "Logger")
        loggerId = n->id();
    canvas()->selectObject(loggerId);
    QTRY_VERIFY(!tree->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(model->itemFromIndex(tree->selectionModel()->selectedIndexes().first())->objectId(), loggerId);
  }

  // A large workspace's tree is built from the event loop while the window
  // answers: the navigator shows no tree of another canvas meanwhile, shows
  // the whole tree once built, the same as one built at once, and gives
  // the tree at once to whoever asks for it before.
  void programLargeTreeComesInPasses_data()
  {
    QTest::addColumn<bool>("askEarly");
    QTest::newRow("waited for") << false;
    QTest::newRow("asked for before it is done") << true;
  }
  void programLargeTreeComesInPasses()
  {
    QFETCH(bool, askEarly);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    QVERIFY(navigator);
    // The canvas comes back as if first shown, its document counted large.
    navigator->removeView(canvas());
    QVERIFY(!navigator->existingView(canvas()));
    DovNavigatorView::setObjectsBuiltAtOnce(0);
    QMetaObject::invokeMethod(navigator, "onCanvasChanged", Q_ARG(DovCanvas*, canvas()));
    DovNavigatorView::setObjectsBuiltAtOnce(DovNavigatorView::kObjectsBuiltAtOnce);
    QVERIFY(navigator->isBuildingTree());
    QVERIFY(!navigator->existingView(canvas()));
    DovWorkspaceDocumentView* tree = nullptr;
    if (askEarly) {
      tree = navigator->currentView();
      QVERIFY(tree);
      QVERIFY(!navigator->isBuildingTree());
    } else {
      QTRY_VERIFY(!navigator->isBuildingTree());
      tree = navigator->existingView(canvas());
      QVERIFY(tree);
      QCOMPARE(navigator->currentView(), tree);
    }
    QVERIFY(tree->isVisible());
    DovWorkspaceDocumentModel fresh(mainDoc(), nullptr);
    QCOMPARE(treeLines(*tree->documentModel()), treeLines(fresh));
  }

  void programRenameDragDisableAreOneEntryEach()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    const QStringList original = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
    const int start = history()->count();

    // F2 on the reader renames it through the rename form.
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex roads = findRow(*model, {}, "roads");
    QVERIFY(roads.isValid());
    tree->setFocus();
    tree->selectionModel()->setCurrentIndex(roads, QItemSelectionModel::ClearAndSelect);
    DialogScript::push("query", QVariantMap{{"NAME", "main roads"}});
    QTest::keyClick(tree, Qt::Key_F2);
    QCOMPARE(history()->count(), start + 1);
    QCOMPARE(mainDoc()->datasetName("LINEFILE_1"), QString("main roads"));
    QTRY_VERIFY(findRow(*tree->documentModel(), {}, "main roads").isValid());

    // Dragged below the other reader: one move.
    model = tree->documentModel();
    std::unique_ptr<QMimeData> data(model->mimeData({findRow(*model, {}, "main roads")}));
    QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, 2, 0, QModelIndex()));
    QCOMPARE(history()->count(), start + 2);
    QCOMPARE(mainDoc()->readers().first(), QString("CSV_1"));

    // Disabled from its menu.
    navigator->flushRefresh();
    model = tree->documentModel();
    auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(
        model->itemFromIndex(findRow(*model, {}, "main roads")));
    QVERIFY(dataset);
    std::unique_ptr<QMenu> menu(dataset->contextMenu());
    QAction* disable = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().startsWith("Disable '"))
        disable = a;
    QVERIFY(disable);
    disable->trigger();
    QCOMPARE(history()->count(), start + 3);
    QVERIFY(!mainDoc()->datasetEnabled("LINEFILE_1"));

    for (int i = 0; i < 3; ++i)
      history()->undoLast();
    QCOMPARE(dovDumpLines(dovDumpWithoutHistory(*superDoc())), original);
  }

  // The Delete key on a row that deletes itself follows that row's rule
  // alone: a reader's attribute stays, a writer's goes as "Delete
  // Attribute", a breakpoint goes and its connection stays.
  void programDeleteKeyFollowsTheRowsOwnRule()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovWorkspaceDocumentView* tree = DovApp::mainWindow()->navigatorView()->currentView();
    QVERIFY(tree);
    const QStringList original = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
    auto rowOf = [&](const std::function<bool(DovWorkspaceDocumentItem*)>& wanted) {
      DovWorkspaceDocumentModel* model = tree->documentModel();
      std::function<QModelIndex(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int i = 0; depth < 6 && i < model->rowCount(parent); ++i) {
          const QModelIndex index = model->index(i, 0, parent);
          if (wanted(model->itemFromIndex(index)))
            return index;
          if (const QModelIndex found = walk(index, depth + 1); found.isValid())
            return found;
        }
        return QModelIndex();
      };
      return walk({}, 0);
    };
    auto attributeOf = [&](const QString& featureType, const QString& attribute) {
      return rowOf([&](DovWorkspaceDocumentItem* item) {
        auto* row = dynamic_cast<DovWorkspaceDocumentAttributeItem*>(item);
        DovObject* owner = row ? mainDoc()->objectWithID(row->ownerObjectId()) : nullptr;
        return row && row->name() == attribute && owner && owner->name() == featureType;
      });
    };
    auto pressDelete = [&](const QModelIndex& index) {
      tree->setFocus();
      tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
      QTest::keyClick(tree, Qt::Key_Delete);
    };
    auto featureTypeNamed = [&](const QString& name) -> DovFeatureType* {
      for (DovNode* n : mainDoc()->allNodes())
        if (auto* record = dynamic_cast<DovRecordNode*>(n); record && record->name() == name)
          return record->featureType();
      return nullptr;
    };
    const int start = history()->count();

    const QModelIndex readerAttribute = attributeOf("roads", "ROAD_ID");
    QVERIFY(readerAttribute.isValid());
    pressDelete(readerAttribute);
    QCOMPARE(history()->count(), start);
    QVERIFY(featureTypeNamed("roads")->attribute("ROAD_ID"));
    QCOMPARE(dovDumpLines(dovDumpWithoutHistory(*superDoc())), original);

    const QModelIndex writerAttribute = attributeOf("roads_clipped", "ZONE");
    QVERIFY(writerAttribute.isValid());
    pressDelete(writerAttribute);
    QCOMPARE(history()->count(), start + 1);
    QCOMPARE(history()->text(start), QString("Delete Attribute"));
    QVERIFY(!featureTypeNamed("roads_clipped")->attribute("ZONE"));
    QVERIFY(mainDoc()->objectWithID(featureTypeNamed("roads_clipped")->attribute("ROAD_ID")->id()));

    DovWorkspaceDocumentModel* model = tree->documentModel();
    model->refresh();
    const QModelIndex breakpointRow = rowOf([](DovWorkspaceDocumentItem* item) {
      return dynamic_cast<DovWorkspaceDocumentBreakpointItem*>(item);
    });
    QVERIFY(breakpointRow.isValid());
    const DovObjectID connection =
        static_cast<DovWorkspaceDocumentBreakpointItem*>(tree->documentModel()->itemFromIndex(breakpointRow))
            ->connectionId();
    pressDelete(breakpointRow);
    QCOMPARE(history()->count(), start + 2);
    QCOMPARE(history()->text(start + 1), QString("Remove Breakpoint"));
    auto* link = dynamic_cast<DovFeatLink*>(mainDoc()->linkWithID(connection));
    QVERIFY(link);
    QVERIFY(!link->breakpoint());

    history()->undoLast();
    history()->undoLast();
    QCOMPARE(dovDumpLines(dovDumpWithoutHistory(*superDoc())), original);
  }

  // An attribute of a custom transformer's input or output node goes only
  // where neither the node's exposure bar nor its definition forbids it;
  // an attribute's value reads as the parameter model shows it, a feature
  // type's icon is its node's own.
  void attributeEntriesOfInputOutputNodes_data()
  {
    QTest::addColumn<bool>("exposureBar");
    QTest::addColumn<bool>("noExposure");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("free") << false << false << true;
    QTest::newRow("exposure bar") << true << false << false;
    QTest::newRow("definition exposes none") << false << true << false;
  }
  void attributeEntriesOfInputOutputNodes()
  {
    QFETCH(bool, exposureBar);
    QFETCH(bool, noExposure);
    QFETCH(bool, deleted);
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    DovSubDoc* sub = builder.subDocument("Filter").input("Features").document();
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovSubDocIONode* io = sub->subDocNodes(true, false).value(0);
    QVERIFY(io && io->featureType());
    DovAttribute* attribute =
        io->featureType()->addAttribute(vxw::AttributeDef{"zone", "vex_char(20)", {}, {}});
    QVERIFY(attribute);
    const DovObjectID id = attribute->id();
    io->exposureBar = exposureBar;
    sub->network()->noInputAttributeExposure = noExposure;
    const int start = sd->operationStack->count();
    DovWorkspaceDocumentAttributeItem row(attribute, nullptr);
    QCOMPARE(row.ownerObjectId(), io->id());
    row.deleteObject();
    QCOMPARE(!sub->objectWithID(id), deleted);
    QCOMPARE(sd->operationStack->count(), start + (deleted ? 1 : 0));
  }

  void attributeValueAndFeatureTypeIcon()
  {
    Built w;
    auto* record = dynamic_cast<DovRecordNode*>(w.main()->nodeWithID(w.out));
    QVERIFY(record && record->featureType());
    DovAttribute* valued =
        record->featureType()->addAttribute(vxw::AttributeDef{"road_name", "vex_char(80)", {}, {}});
    QVERIFY(valued);
    valued->setValue(QStringLiteral("Main<space>Street <u>É</u>"));
    QVERIFY(valued->hasValue());
    DovWorkspaceDocumentAttributeItem row(valued, nullptr);
    QCOMPARE(row.name(), valued->name() + ": " +
                             ui::param::model::Parameter::getValueAsDisplayString(valued->value(0), true));
    QVERIFY(row.name().endsWith(": Main Street <u>É</u>"));

    DovWorkspaceDocumentRecordItem shown(record, nullptr);
    QCOMPARE(QVEXResourceManager::resourcePathOf(shown.icon()), record->iconKey(true));
    record->setEnabled(false);
    DovWorkspaceDocumentRecordItem greyed(record, nullptr);
    QCOMPARE(QVEXResourceManager::resourcePathOf(greyed.icon()), record->iconKey(false));
    QVERIFY(record->iconKey(false) != record->iconKey(true));
  }

  // A transformer of the online exchange that comes in a package is listed
  // under its package, with the package's installed and offered versions;
  // without the exchange it falls back to its own versions. Disabled
  // junctions are listed the last made first.
  void upgradeLabelsAndDisabledJunctions()
  {
    QString installed;
    QVERIFY(QVEXPackageInstaller::install(platform::seams::Folders::fixtureRoot() + "/packages/pkg.geo.vpkg",
                                          installed, false, nullptr));
    QVERIFY(platform::seams::Exchange::install());
    TransformerMgr* transformers = TransformerMgr::getTransformerMgr();
    QVERIFY(transformers->loadRemoteTransformer(
        platform::seams::Folders::fixtureRoot() + "/exchange/payloads/pkg.geo.Densify.vxdef.json", -1));
    QVERIFY(transformers->getTransformer("pkg.geo.Densify")->fromExchange());
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    const DovObjectID densify = builder.transformer("pkg.geo.Densify", "Densify_1", {0, 0});
    const DovObjectID first = builder.transformer("Junction", "Junction_1", {100, 0});
    const DovObjectID second = builder.transformer("Junction", "Junction_2", {200, 0});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    auto* node = dynamic_cast<DovTransformerNode*>(main->nodeWithID(densify));
    QVERIFY(node);
    const QString installedVersion = QVEXPackageManager::instance()->packageVersion("pkg.geo");
    QVERIFY(!installedVersion.isEmpty());
    auto labels = [&] {
      std::unique_ptr<DovWorkspaceDocumentTransformersItem> group(
          DovWorkspaceDocumentTransformersItem::makeUpgradeableGroup({node}, nullptr));
      QStringList names;
      for (int i = 0; i < group->childCount(); ++i)
        names << group->child(i)->name();
      return names;
    };
    QCOMPARE(labels(),
             QStringList{QString("pkg.geo [Version %1 - Latest Version is 1.3.0]").arg(installedVersion)});
    platform::seams::Exchange::uninstall();
    QCOMPARE(labels(), QStringList{QString("pkg.geo.Densify [Version %1 - Latest Version is %2]")
                                       .arg(node->version(false))
                                       .arg(node->version(true))});

    for (DovObjectID id : {first, second})
      main->nodeWithID(id)->setEnabled(false);
    DovWorkspaceDocumentModel model(main, nullptr);
    const QModelIndex junctions = findRow(model, {}, "Disabled Junctions");
    QVERIFY(junctions.isValid());
    QCOMPARE(model.rowCount(junctions), 2);
    QCOMPARE(model.itemFromIndex(model.index(0, 0, junctions))->objectId(), second);
    QCOMPARE(model.itemFromIndex(model.index(1, 0, junctions))->objectId(), first);
  }

  // A dataset's tip names the release that added it, from its build.
  void datasetTipNamesTheReleaseOfItsBuild()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    DovWorkspaceDocumentModel* model = DovApp::mainWindow()->navigatorView()->currentView()->documentModel();
    const QModelIndex roads = findRow(*model, {}, "roads");
    QVERIFY(roads.isValid());
    QVERIFY2(plainToolTip(roads).endsWith("Version Added: 2024.0 (Build 24627)"),
             qPrintable(plainToolTip(roads)));
  }

  // In the running program's navigator: user parameters are picked
  // together with Ctrl, a server built-in never joins them, and Delete on
  // the built-in deletes nothing.
  void programServerBuiltInStaysOutOfSelectionAndDelete()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    GlobalParameterMgr* globals = mainDoc()->globalParameterMgr();
    globals->addGlobalParameter("TITLE", "GUI TEXT TITLE Title:", "Roads", 1);
    globals->addGlobalParameter("VEX_SERVER_HOST_ENCODED", "GUI TEXT VEX_SERVER_HOST_ENCODED Host:", "h", 1);
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    tree->documentModel()->refresh();
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex users = findRow(*model, {}, "User Parameters");
    QVERIFY(users.isValid());
    tree->expand(users);
    const QModelIndex source = findRow(*model, users, "[SOURCE_DIR]");
    const QModelIndex title = findRow(*model, users, "[TITLE]");
    const QModelIndex host = findRow(*model, users, "[VEX_SERVER_HOST_ENCODED]");
    QVERIFY(source.isValid() && title.isValid() && host.isValid());
    tree->setFocus();
    auto click = [tree](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
      tree->scrollTo(index);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualRect(index).center());
    };
    click(source, {});
    click(title, Qt::ControlModifier);
    QCOMPARE(tree->selectionModel()->selectedIndexes().size(), 2);
    click(host, Qt::ControlModifier);
    QCOMPARE(tree->selectionModel()->selectedIndexes(), QModelIndexList{host});
    const int start = history()->count();
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(history()->count(), start);
    QVERIFY(globals->parameterDefinition("VEX_SERVER_HOST_ENCODED"));
    QVERIFY(globals->parameterDefinition("TITLE"));
  }

  // The running program's navigator opens with the workspace parameters
  // shown; server parameters nothing uses are listed under the
  // "Unreferenced" group, without references.
  void programWorkspaceAndUnreferencedParameters()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    for (const char* name : {"UNUSED_A", "UNUSED_B"}) {
      GlobalParameterRecord unused;
      unused.name = name;
      unused.kind = ServerParameterKind;
      unused.guiLine = QString("GUI TEXT %1 Unused:").arg(name);
      unused.value = "x";
      QVERIFY(mainDoc()->globalParameterMgr()->addRecord(unused));
    }
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    navigator->removeView(canvas());
    QMetaObject::invokeMethod(navigator, "onCanvasChanged", Q_ARG(DovCanvas*, canvas()));
    QTRY_VERIFY(!navigator->isBuildingTree());
    DovWorkspaceDocumentView* tree = navigator->currentView();
    QVERIFY(tree);
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex workspace = findRow(*model, {}, "Workspace Parameters");
    QVERIFY(workspace.isValid());
    QVERIFY(tree->isExpanded(workspace));
    QVERIFY(!tree->isExpanded(findRow(*model, {}, "Transformers")));
    QModelIndex unreferenced;
    for (int i = 0; i < model->rowCount() && !unreferenced.isValid(); ++i)
      unreferenced = findRow(*model, model->index(i, 0), "Unreferenced");
    QVERIFY2(unreferenced.isValid(), qPrintable(topLevelNames(*model).join('|')));
    QCOMPARE(unreferenced.data().toString(), QString("Unreferenced (2)"));
    QCOMPARE(unreferenced.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             unreferenced.parent().data(Qt::DecorationRole).value<QIcon>().cacheKey());
    for (int i = 0; i < model->rowCount(unreferenced); ++i)
      QCOMPARE(model->rowCount(model->index(i, 0, unreferenced)), 0);
  }

  // The breakpoints and disabled-connections groups list only the
  // connections still there when their rows are made: a merge in the
  // compare view deletes a connection before the navigator refreshes.
  void groupRowsSkipDeletedConnections()
  {
    Built w;
    auto* link = dynamic_cast<DovFeatLink*>(w.main()->linkWithID(w.link));
    QVERIFY(link && link->breakpoint());
    link->setEnabled(false);
    DovWorkspaceDocumentBreakpointsItem breakpoints(w.main(), {link}, nullptr);
    DovWorkspaceDocumentDisabledLinksItem disabled(w.main(), {link}, nullptr);
    DovWorkspaceDocumentBreakpointsItem kept(w.main(), {link}, nullptr);
    QVERIFY(kept.child(0));
    QCOMPARE(kept.child(0)->objectId(), link->breakpoint()->id());
    (new ObjectDeleteOperation(w.main(), QList<DovObjectID>{w.link}, false, false))
        ->execute(QStringLiteral("Delete"), false);
    QVERIFY(!w.main()->linkWithID(w.link));
    QVERIFY(!breakpoints.child(0));
    QCOMPARE(breakpoints.childCount(), 0);
    QVERIFY(!disabled.child(0));
    QCOMPARE(disabled.childCount(), 0);
  }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
