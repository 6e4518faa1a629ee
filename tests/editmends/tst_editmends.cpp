// Edits that change the workspace as one undoable entry or not at all,
// driven through the running program on the sample workspace: "Edit
// Attribute" answered with OK and nothing changed, the feature types a
// reader with a dynamic list reads, and an attribute connection's end
// dropped on another attribute port.

#include "addoreditattributeaction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "undocheck.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

DovAttribute* attributeOf(const QString& featureType, const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (auto* record = dynamic_cast<DovRecordNode*>(node); record && record->featureTypeName() == featureType)
      if (DovFeatureType* type = record->featureType())
        if (DovAttribute* attribute = type->attribute(name))
          return attribute;
  return nullptr;
}

} // namespace

class TestEditMends : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app, const std::function<QByteArray(QByteArray)>& edit = {})
  {
    openEditedSample(app, m_dir, edit);
  }

  void undoIsExact(const QStringList& before) { verifyUndoIsExact(before, dump); }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DialogScript::setMode(DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The attribute's Properties... entry: OK with the name and value as
  // they were records nothing and keeps the attribute's incoming
  // connection; a changed value is one entry that undo takes back exactly.
  void editAttributeUnchangedRecordsNothing()
  {
    DovApp app;
    openSample(app);
    DovAttribute* roadId = attributeOf("roads_clipped", "ROAD_ID");
    QVERIFY(roadId);
    QCOMPARE(mainDoc()->attributeLinks().size(), 1);
    const QStringList before = dump();

    DialogScript::push("query", QVariantMap{});
    AddOrEditAttributeAction(canvas(), roadId->id(), nullptr).onTriggered();
    QCOMPARE(recordsOfKind("query").size(), 1);
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
    QCOMPARE(mainDoc()->attributeLinks().size(), 1);

    DialogScript::push("query", QVariantMap{{"VALUE", "42"}});
    AddOrEditAttributeAction(canvas(), roadId->id(), nullptr).onTriggered();
    QCOMPARE(history()->count(), 1);
    QCOMPARE(roadId->value(UnpackStored), QString("42"));
    undoIsExact(before);
  }

  // A reader whose feature types to read are a dynamic list: the choice is
  // offered, and the answer is one entry with an exact undo; Cancel, or the
  // same choice again, leaves the workspace and the history alone.
  void dynamicFeatureTypesToReadAreOneEntry_data()
  {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("value"); // empty: nothing changes
    QTest::newRow("one left out") << QVariant(QStringList{"zones"}) << QString("zones");
    QTest::newRow("same choice") << QVariant(QStringList{"zones", "extra"}) << QString();
    QTest::newRow("cancelled") << QVariant(false) << QString();
  }
  void dynamicFeatureTypesToReadAreOneEntry()
  {
    QFETCH(QVariant, answer);
    QFETCH(QString, value);
    DovApp app;
    openSample(app, [](QByteArray text) {
      return text
          .replace("NAME=\"zones\" ENABLED=\"true\" GENERATE_VEX_BUILD_NUM=\"24627\" "
                   "FEATURE_TYPES_MODE=\"static\"",
                   "NAME=\"zones\" ENABLED=\"true\" GENERATE_VEX_BUILD_NUM=\"24627\" "
                   "FEATURE_TYPES_MODE=\"dynamic\"")
          .replace("GUI OPTIONAL LISTBOX FEATURE_TYPES zones",
                   "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES zones")
          .replace("NAME=\"FEATURE_TYPES\" VALUE=\"zones\"", "NAME=\"FEATURE_TYPES\" VALUE=\"zones extra\"");
    });
    DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
    QVERIFY(zones);
    QCOMPARE(zones->parameterType("FEATURE_TYPES").getType(), DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);
    const QStringList before = dump();
    DialogScript::push("selection", answer);
    DovDialogEditor editor(DovApp::dialogParent());
    editor.editDataset(zones, "FEATURE_TYPES");
    QCOMPARE(recordsOfKind("selection").size(), 1);
    if (value.isNull()) {
      QCOMPARE(history()->count(), 0);
      COMPARE_DUMP(dump(), before);
      return;
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(zones->parameterValue("FEATURE_TYPES", UnpackStored), value);
    undoIsExact(before);
  }

  // An attribute connection's end dropped on another attribute port: the
  // drop is refused, the connection stays and nothing is recorded.
  void attributeConnectionEndDropIsRefused()
  {
    DovApp app;
    openSample(app);
    QCOMPARE(mainDoc()->attributeLinks().size(), 1);
    DovAttLink* link = mainDoc()->attributeLinks().first();
    const DovObjectID linkId = link->id();
    DovAttribute* other = attributeOf("roads", "NAME");
    QVERIFY(other && other->port());
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(linkId);
    QVERIFY(item);
    const QStringList before = dump();
    canvas()->sceneController()->reconnectLink(item, other->port()->id());
    QCoreApplication::processEvents();
    QCOMPARE(history()->count(), 0);
    QVERIFY(mainDoc()->linkWithID(linkId));
    COMPARE_DUMP(dump(), before);
  }
};

QTEST_MAIN(TestEditMends)
#include "tst_editmends.moc"
