// What the authoring program does with the design program's definitions:
// a ".vxtj" opened there starts the design program, and a workspace using
// an older version of a designed transformer upgrades through the port
// mapping the design program saved.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovsuperdoccompoundoperation.h"
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "transformerupgrade.h"

#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Installs transformer definitions as ".vxtj" files in the user's resource folder, reloads
// TransformerMgr, and builds a small reader-transformer-writer document around an old version. The
// upgrade operation then runs on that node, and the test reads back the port names of the links
// leaving it, since a wrong mapping shows up there. A further test opens a definition through the
// application's document controller and inspects the launch that was recorded. Definitions have to
// be on disk before reloadTransformers(), and the reload has to come before addTransformer().
class TestMendrelHandoff : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so "form
    // 1" and "form 2" both begin with this setup.
    VEX_SEAMS_INIT();
    DovSettingsMgr::setCreateSummaryAnnotations(false);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void designedVersionUpgradesThroughItsMapping_data();
  void designedVersionUpgradesThroughItsMapping();
  void replacedTransformerUpgradesThroughItsMapping();
  void definitionOpenedForDesignStartsTheDesignProgram();
};

// Version 2 renames the output "Output" to "Greeted". Form 1 kept the
// mapping on version 2 (from version 1's ports), form 2 keeps it on
// version 1 (onto the newest version's ports).
void TestMendrelHandoff::designedVersionUpgradesThroughItsMapping_data()
{
  QTest::addColumn<QByteArray>("content");
  QFile fixture(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"));
  QVERIFY(fixture.open(QIODevice::ReadOnly));
  const QByteArray formOne = fixture.readAll();
  QByteArray formTwo = formOne;
  // The text stops after the array's "]" and leaves the "upgrade" object open. On version 2 the
  // fixture's own closing brace still follows the replaced text; on version 1 the brace is added
  // by hand.
  const QByteArray mapping =
      "\"upgrade\": {\"portMappings\": [{\"current\": \"Output\", \"new\": \"Greeted\", \"direction\": 1}]";
  // QByteArray::replace() does nothing when its search text is absent, so this check stops a
  // reformatted fixture from passing as form 2. The line break and six spaces must match the
  // fixture exactly.
  QVERIFY(formTwo.contains(",\n      " + mapping));
  // Has to run before the mapping is inserted on version 1. The inserted text begins with the same
  // comma, line break and indent, so in the other order this replacement would empty the new
  // mapping too.
  formTwo.replace(",\n      " + mapping, ",\n      \"upgrade\": {\"portMappings\": []");
  formTwo.replace("\"outputPorts\": [{\"name\": \"Output\"}]",
                  "\"outputPorts\": [{\"name\": \"Output\"}],\n      " + mapping + "}");
  formTwo.replace("\"vxtj\": 1", "\"vxtj\": 2");
  QTest::newRow("form 1") << formOne;
  QTest::newRow("form 2") << formTwo;
}

void TestMendrelHandoff::designedVersionUpgradesThroughItsMapping()
{
  QFETCH(QByteArray, content);
  const QString folder = platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers");
  QVERIFY(QDir().mkpath(folder));
  QFile file(folder + QStringLiteral("/greeter.vxtj"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  // Closing flushes the buffered bytes, so the reload below reads a complete definition.
  file.close();
  TransformerMgr::getTransformerMgr()->reloadTransformers();
  // Separates a definition that failed to load from a failing upgrade.
  QVERIFY(TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("demo.Greeter"), 1));

  DovModelBuilder builder;
  DovMainDoc* doc = builder.superDoc()->mainDocument();
  DovTransformerNode* node = doc->addTransformer(QStringLiteral("demo.Greeter"), 1, true, false, 0);
  QVERIFY(node);
  // The id, not the node pointer, is used after the upgrade, because the operation may put another
  // node object under the same id.
  const DovObjectID greeter = node->id();
  const DovObjectID reader = builder.reader("CSV", "r", {{"id", "int"}}, {}, QPointF(0, 0));
  const DovObjectID writer = builder.writer("CSV", "w", {{"id", "int"}}, {}, QPointF(1200, 0));
  builder.link(reader, "out:r", greeter, "in:Input");
  builder.link(greeter, "out:Output", writer, "in:w");
  QVERIFY(transformerupgrade::isUpgradable(node));

  DovSuperDocCompoundOperation* op = buildTransformerUpgradeOperation(builder.superDoc(), node, nullptr);
  QVERIFY(op);
  op->execute("Upgrade");
  auto* upgraded = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(greeter));
  QVERIFY(upgraded);
  QCOMPARE(upgraded->transformerCfg()->version(), 2);
  // Only links that start at the upgraded node count; the reader's link ends there and is left
  // out. A lost link would give an empty list, an unmapped one would not give "Greeted".
  QStringList from;
  for (DovFeatLink* link : doc->featureLinks())
    if (link->fromPort() && link->fromPort()->parentNode() == upgraded)
      from << link->fromPort()->name();
  QCOMPARE(from, QStringList({"Greeted"}));
}

// The newest version of demo.Old is replaced by demo.Successor; its
// mapping leads its "Output" onto the successor's "Result", and version 1
// reaches it through its own mapping onto version 2's "Output".
void TestMendrelHandoff::replacedTransformerUpgradesThroughItsMapping()
{
  const QString folder = platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers");
  QVERIFY(QDir().mkpath(folder));
  // True only if the whole content was accepted. The file closes when the lambda returns, so it is
  // flushed before the reload.
  const auto write = [&folder](const QString& name, const QByteArray& content) {
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
  };
  QVERIFY(write(QStringLiteral("old.vxtj"),
                "{\"vxtj\": 2, \"name\": \"demo.Old\", \"versions\": ["
                "{\"version\": 2, \"inputPorts\": [{\"name\": \"Input\"}], \"outputPorts\": [{\"name\": "
                "\"Output\"}], \"upgrade\": {\"replacedBy\": {\"name\": \"demo.Successor\", \"version\": 1}, "
                "\"portMappings\": [{\"current\": \"Output\", \"new\": \"Result\"}]}}, "
                "{\"version\": 1, \"inputPorts\": [{\"name\": \"Input\"}], \"outputPorts\": [{\"name\": "
                "\"Before\"}], \"upgrade\": {\"portMappings\": [{\"current\": \"Before\", \"new\": "
                "\"Output\"}]}}]}"));
  QVERIFY(write(QStringLiteral("successor.vxtj"),
                "{\"vxtj\": 2, \"name\": \"demo.Successor\", \"versions\": [{\"version\": 1, "
                "\"inputPorts\": [{\"name\": \"Input\"}], \"outputPorts\": [{\"name\": \"Result\"}]}]}"));
  TransformerMgr::getTransformerMgr()->reloadTransformers();
  QVERIFY(TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("demo.Successor"), 1));

  // From version 2 the link goes "Output" to "Result" in one step; from version 1 it goes "Before"
  // to "Output" to "Result". Each pass builds its own document.
  for (int version : {2, 1}) {
    DovModelBuilder builder;
    DovMainDoc* doc = builder.superDoc()->mainDocument();
    DovTransformerNode* node = doc->addTransformer(QStringLiteral("demo.Old"), version, true, false, 0);
    QVERIFY(node);
    const DovObjectID old = node->id();
    const DovObjectID reader = builder.reader("CSV", "r", {{"id", "int"}}, {}, QPointF(0, 0));
    const DovObjectID writer = builder.writer("CSV", "w", {{"id", "int"}}, {}, QPointF(1200, 0));
    builder.link(reader, "out:r", old, "in:Input");
    // The link must name an output that the placed version has: "Output" on 2, "Before" on 1.
    builder.link(old, version == 2 ? "out:Output" : "out:Before", writer, "in:w");
    QVERIFY(transformerupgrade::isUpgradable(node));
    DovSuperDocCompoundOperation* op = buildTransformerUpgradeOperation(builder.superDoc(), node, nullptr);
    QVERIFY(op);
    op->execute("Upgrade");
    auto* upgraded = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(old));
    QVERIFY(upgraded);
    QCOMPARE(upgraded->transformerCfg()->name(), QStringLiteral("demo.Successor"));
    QStringList from;
    for (DovFeatLink* link : doc->featureLinks())
      if (link->fromPort() && link->fromPort()->parentNode() == upgraded)
        from << link->fromPort()->name();
    // For version 1 this needs both mappings applied in turn; stopping after the first would leave
    // "Output".
    QCOMPARE(from, QStringList({"Result"}));
  }
}

void TestMendrelHandoff::definitionOpenedForDesignStartsTheDesignProgram()
{
  // Recording is switched on before the application exists, so the launch caused by openFile() is
  // among the records read below.
  platform::seams::Launcher::record(true);
  DovApp app;
  // Only a program name is passed, so the command line names no document to open.
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  const QString path = QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj");
  DovApp::activeDocumentController()->openFile(path, -1);
  const auto launches = platform::seams::Launcher::records();
  // A mismatch returns from the test here, so launches[0] is not read from an empty list.
  QCOMPARE(launches.size(), 1);
  QCOMPARE(launches[0].programKind, 2);
  // Only the end is compared, as the directory part depends on where the program is located.
  QVERIFY(launches[0].program.endsWith(QStringLiteral("vexmendrel")));
  QCOMPARE(launches[0].arguments, QStringList({path}));
}

QTEST_MAIN(TestMendrelHandoff)
#include "tst_mendrelhandoff.moc"
