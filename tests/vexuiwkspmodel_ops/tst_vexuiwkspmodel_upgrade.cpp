// Embedded custom transformers against the catalogue: when an embedded copy
// is older than the catalogue's newest version, what an upgrade replaces and
// keeps, its undo inside a bracket, and the Python question of a workspace.

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "seams/catalogue.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "ui/xform/def/vxtfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shared by the catalogue definition, the custom transformers built in the tests and the removal
// in cleanup(), so these refer to the same entry. The .vxt file name in registerDefinition() is
// spelled out separately.
const QString kName = QStringLiteral("ZoneFilter");

// The content of the catalogue's newest version: input "In", outputs
// "Kept" and "Added", description "newest".
QByteArray newestContent(const QString& folder)
{
  DovModelBuilder b;
  b.documentType(3);
  DovModelBuilder::SubDocument sub = b.subDocument(kName);
  sub.input(QStringLiteral("In")).output(QStringLiteral("Kept")).output(QStringLiteral("Added"));
  // The upgrade test gives its embedded copy the description "old", so reading "newest" afterwards
  // shows that the content came from here.
  sub.document()->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("newest"), false);
  const QString path = folder + QStringLiteral("/body.vxw");
  // Returns empty bytes when saving fails, as does a failed open below; registerDefinition() takes
  // an empty body as failure.
  if (!b.superDoc()->saveAsVDS(path))
    return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts "ZoneFilter" versions 1..newest into the catalogue.
bool registerDefinition(const QString& folder, int newest)
{
  ui::xform::def::VxtFile vxt;
  vxt.name = kName;
  vxt.header.insert(QStringLiteral("TITLE"), kName);
  const QByteArray body = newestContent(folder);
  if (body.isEmpty())
    return false;
  // Versions are appended newest first: for newest = 2 the list is 2, 1. They share one body and
  // one port list, so the tests tell them apart by number alone.
  for (int v = newest; v >= 1; --v) {
    ui::xform::def::VxtVersion version;
    version.number = v;
    version.inputs = {QStringLiteral("In")};
    version.outputs = {QStringLiteral("Kept"), QStringLiteral("Added")};
    version.workspace = body;
    vxt.versions << version;
  }
  const QString defs = folder + QStringLiteral("/defs");
  QDir().mkpath(defs);
  QString error;
  if (!ui::xform::def::writeVxtFile(defs + QStringLiteral("/ZoneFilter.vxt"), vxt, &error))
    return false;
  TransformerMgr::getTransformerMgr()->loadTransformersFromSubdirs(defs);
  // Loading is judged by what the catalogue answers afterwards. If another version counts as
  // current, the result is false and the calling test stops at its QVERIFY.
  return TransformerMgr::getTransformerMgr()->currentTransformerVersion(kName) == newest;
}

// Every document's dump (the super document's dump also lists the stack's
// entries, which an undo keeps).
QString documentsDump(const DovSuperDoc& doc)
{
  QString text;
  // Concatenates the dumps in the order documents() gives, so a changed document order also makes
  // two results differ.
  for (DovDoc* d : doc.documents())
    text += dovDump(*d) + QLatin1Char('\n');
  return text;
}

// Gives a transformer's ports as sorted "direction:name" strings, such as "in:In" and "out:Kept".
// Sorting keeps the comparison independent of port order, and the prefix tells an input from an
// output of the same name. A direction other than InputPort is written as "out".
QStringList portNames(DovTransformerNode* t)
{
  QStringList names;
  for (DovFeatureType* ft : t->allFeatureTypes())
    names << QStringLiteral("%1:%2").arg(ft->direction() == DovObjProps::InputPort ? "in" : "out",
                                         ft->name());
  names.sort();
  return names;
}

} // namespace

// Each test builds its own workspace with a DovModelBuilder, but the catalogue is reached through
// the TransformerMgr singleton and outlives a single test. Definitions therefore have to be
// removed again between tests and between data rows.
class TestSubDocUpgrade : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup()
  {
    // Qt Test runs this after each data row, also when a QVERIFY ended the test early. The row
    // "not in the catalogue" and upgradeWithoutSourceChangesNothing() rely on it, since earlier
    // rows register the same name.
    TransformerMgr::getTransformerMgr()->removeDefinition(kName);
    VEX_SEAMS_CHECK();
  }

  // Where a row registers the definition, the catalogue's newest version is 2, so a copy is older
  // only with version "1". Kind 2 stands for an embedded copy and kind 3 for a linked one.
  void upgradable_data()
  {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subDocName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("upgradable");
    QTest::newRow("older copy") << true << kName << kName << "1" << 2 << true;
    QTest::newRow("same version") << true << kName << kName << "2" << 2 << false;
    QTest::newRow("newer copy") << true << kName << kName << "3" << 2 << false;
    // An empty or non-numeric version can't be ordered against 2, and the expected answer is then
    // "not upgradable" rather than "older than everything".
    QTest::newRow("origin version unknown") << true << kName << kName << "" << 2 << false;
    QTest::newRow("version not a number") << true << kName << kName << "two" << 2 << false;
    QTest::newRow("linked, not embedded") << true << kName << kName << "1" << 3 << false;
    QTest::newRow("not in the catalogue") << false << kName << kName << "1" << 2 << false;
    // Title and SUB_DOC_NAME differ here: the copy is called "Zones" but still names ZoneFilter as
    // its definition, and that is enough to find version 2. In the next row both say "Zones",
    // which the catalogue doesn't hold, so version 1 has nothing to be compared with.
    QTest::newRow("renamed copy found by its name") << true << "Zones" << kName << "1" << 2 << true;
    QTest::newRow("other definition") << true << "Zones"
                                      << "Zones"
                                      << "1" << 2 << false;
  }
  void upgradable()
  {
    QFETCH(bool, registered);
    QFETCH(QString, title);
    QFETCH(QString, subDocName);
    QFETCH(QString, version);
    QFETCH(int, kind);
    QFETCH(bool, upgradable);
    QTemporaryDir dir;
    if (registered)
      QVERIFY(registerDefinition(dir.path(), 2));
    DovModelBuilder b;
    DovSubDoc* sub = b.subDocument(title).input(QStringLiteral("In")).document();
    // Set explicitly because the title passed to the builder may differ from the name of the
    // definition.
    sub->setParameterValue(QStringLiteral("SUB_DOC_NAME"), subDocName, false);
    sub->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), version, false);
    sub->setSubDocKind(kind);
    // With false the question is silent: it must give the answer without calling the delegate. It
    // is asked first so that the count of 0 below isn't mixed with the call made by the second
    // question.
    QCOMPARE(sub->isUpgradable(false), upgradable);
    QCOMPARE(b.delegate()->calls(QStringLiteral("upgradeEmbeddedTransformer")).size(), 0);
    // Asking offers an upgradable copy to the delegate; declined, it stays older.
    QCOMPARE(sub->isUpgradable(true), upgradable);
    // The recorded calls add up over both questions, so exactly 1 means that the silent one added
    // none. A copy that can't be upgraded is never offered.
    QCOMPARE(b.delegate()->calls(QStringLiteral("upgradeEmbeddedTransformer")).size(), upgradable ? 1 : 0);
  }

  // The content becomes the newest version's; IO nodes that survive by
  // name keep their ids, the instance keeps the connection on the
  // surviving port and loses the vanished one with its connection; the
  // upgraded copy is no longer upgradable. Undo of the bracket restores
  // everything exactly.
  void upgradeReplacesContentAndUndoRestores()
  {
    QTemporaryDir dir;
    QVERIFY(registerDefinition(dir.path(), 2));
    DovModelBuilder b;
    // The old copy shares "In" with the newest version, has "Gone", which that version lacks, and
    // lacks "Kept" and "Added". One upgrade thus covers a surviving, a vanished and two new ports.
    DovSubDoc* sub =
        b.subDocument(kName).input(QStringLiteral("In")).output(QStringLiteral("Gone")).document();
    sub->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), QStringLiteral("1"), false);
    sub->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("old"), false);
    // Taken before the upgrade to compare with afterwards; the copy has a single input, so index 0
    // is "In" both times.
    const DovObjectID inId = sub->subDocNodes(true, false).value(0)->id();
    const DovObjectID instance = b.instance(kName, QStringLiteral("ZoneFilter_1"));
    const DovObjectID reader = b.reader(QStringLiteral("CSV"), QStringLiteral("roads"), {{"a", "char(10)"}});
    const DovObjectID writer = b.writer(QStringLiteral("CSV"), QStringLiteral("zones"), {{"a", "char(10)"}});
    const DovObjectID kept = b.link(reader, QStringLiteral("out:roads"), instance, QStringLiteral("in:In"));
    const DovObjectID lost = b.link(instance, QStringLiteral("out:Gone"), writer, QStringLiteral("in:zones"));
    QVERIFY(instance && kept && lost);
    DovSuperDoc* doc = b.superDoc();
    // Drops what building the workspace may have left on the stack, so that the count of 1 further
    // down stands for the upgrade alone.
    doc->operationStack->reset();
    QVERIFY(sub->isUpgradable(false));
    // Taken after the setup and before the bracket opens, as this is the state the undo has to
    // reach.
    const QString before = documentsDump(*doc);

    doc->operationStack->onBeginOperation();
    sub->upgrade();
    doc->operationStack->onEndOperation(QStringLiteral("Upgrade Embedded Custom Transformer"));

    // The same object must still be registered under the name: the upgrade changes the
    // sub-document in place, and pointers to it stay valid.
    QCOMPARE(doc->subDocument(kName), sub);
    QCOMPARE(sub->parameterValue(QStringLiteral("DESCRIPTION"), 2), QStringLiteral("newest"));
    QCOMPARE(sub->parameterValue(QStringLiteral("SUB_DOC_NAME"), 2), kName);
    QVERIFY(!sub->isUpgradable(false));
    QStringList ioNames;
    for (DovSubDocIONode* io : sub->subDocIONodes())
      ioNames << io->name();
    ioNames.sort();
    QCOMPARE(ioNames, (QStringList{"Added", "In", "Kept"}));
    QCOMPARE(sub->subDocNodes(true, false).value(0)->id(), inId);
    // Looked up again by id; the cast gives null if the node is gone or of another type, so the
    // check has to come before portNames() dereferences it.
    auto* t = dynamic_cast<DovTransformerNode*>(doc->mainDocument()->nodeWithID(instance));
    QVERIFY(t);
    QCOMPARE(portNames(t), (QStringList{"in:In", "out:Added", "out:Kept"}));
    QVERIFY(doc->mainDocument()->linkWithID(kept));
    QVERIFY(!doc->mainDocument()->linkWithID(lost));
    QVERIFY(!b.delegate()->calls(QStringLiteral("rebindCanvas")).isEmpty());
    // However many changes the upgrade made, the bracket turns them into one step, which is why a
    // single undoLast() is enough.
    QCOMPARE(doc->operationStack->count(), 1);

    doc->operationStack->undoLast();
    QCOMPARE(documentsDump(*doc), before);
    // Fetched by name again instead of through sub, so the check doesn't depend on the undo
    // keeping the same object. The restored copy is at version 1 again and so older than 2.
    QVERIFY(doc->subDocument(kName)->isUpgradable(false));
  }

  // Nothing in the catalogue to upgrade to: nothing changes.
  void upgradeWithoutSourceChangesNothing()
  {
    DovModelBuilder b;
    DovSubDoc* sub = b.subDocument(kName).input(QStringLiteral("In")).document();
    sub->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), QStringLiteral("1"), false);
    // The whole super document can be compared here, stack entries included, because no undo is
    // involved. A call that changes nothing must not leave an entry either.
    const QString before = dovDump(*b.superDoc());
    sub->upgrade();
    QCOMPARE(dovDump(*b.superDoc()), before);
  }

  void python_data()
  {
    QTest::addColumn<QString>("python");     // the catalogue's "python" of the type; empty: none
    QTest::addColumn<bool>("inSubDocument"); // placed in a custom transformer's definition
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain transformer") << "" << false << false;
    QTest::newRow("Python transformer") << "python3" << false << true;
    QTest::newRow("Python inside a custom transformer") << "python3" << true << true;
  }
  void python()
  {
    QFETCH(QString, python);
    QFETCH(bool, inSubDocument);
    QFETCH(bool, expected);
    QJsonObject version{{"version", 1}, {"inputs", QJsonArray{"Input"}}, {"outputs", QJsonArray{"Output"}}};
    QJsonObject def{{"name", "ScriptRunner"}, {"versions", QJsonArray{version}}};
    // For the plain transformer the key is left out of the definition altogether, not written as
    // an empty string.
    if (!python.isEmpty())
      def.insert("python", python);
    // Clears a definition left by an earlier row that failed before reaching the removal at the
    // end; cleanup() removes ZoneFilter only.
    TransformerMgr::getTransformerMgr()->removeDefinition(QStringLiteral("ScriptRunner"));
    QVERIFY(platform::seams::Catalogue::addDefinition(QJsonDocument(def).toJson()));
    DovModelBuilder b;
    // The catalogue already knows the type, but nothing is placed yet: a definition alone must not
    // make the workspace count as using Python.
    QVERIFY(!b.superDoc()->containsUserDefinedPython());
    // The custom transformer has to exist before the next call can place ScriptRunner in it by
    // name. The main document then holds no Python transformer itself, so a true answer requires
    // looking into sub-documents.
    if (inSubDocument)
      b.subDocument(kName).input(QStringLiteral("In"));
    QVERIFY(b.transformer(QStringLiteral("ScriptRunner"), QStringLiteral("S"), {}, {},
                          inSubDocument ? kName : QString()));
    QCOMPARE(b.superDoc()->containsUserDefinedPython(), expected);
    TransformerMgr::getTransformerMgr()->removeDefinition(QStringLiteral("ScriptRunner"));
  }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSubDocUpgrade)
#include "tst_vexuiwkspmodel_upgrade.moc"
