// Tests of workspace-model members beside the core ones: the parameter
// manager as an object, dynamic ports rebuilt from parameters, parameter
// clipboard records, definition forms of the manager, type mappings added
// through the managers, feature types to read, edit routing to the editor,
// and the dataset, document and node queries.

#include "dovdoc.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "recordingnotifier.h"

#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/userparametermime.h"
#include "vexobj/datatypes.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"
#include "vexuicore/valuetypes.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace {

// A transformer whose input ports are named by a parameter (one port per
// blank-separated, encoded entry of JOIN_INPUTS).
const char* kJoiner = R"({"vexdef":1,"name":"TestJoiner","displayName":"TestJoiner","kind":0,
"categories":["Tests"],"versions":[{"version":1,"lastEditBuild":24000,
"inputs":[{"name":"Input","dynamic":true,"fromParameter":"JOIN_INPUTS"}],"outputs":[{"name":"Output"}],
"parameters":["GUI OPTIONAL TEXT JOIN_INPUTS Inputs:","GUI TEXT KEY Key:"]}]})";

// Adds the definition only if the catalogue does not have it yet, so a test can call this first
// without caring which tests ran before. QVERIFY returns from this helper only; if the definition
// is refused, the test is marked as failed but carries on.
void ensureJoiner()
{
  DovModelBuilder::ensureCatalogue();
  if (!TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("TestJoiner")))
    QVERIFY(platform::seams::Catalogue::addDefinition(kJoiner));
}

// The cast gives null for a notifier of another class, and the callers use the result without
// asking. It is meant for documents whose notifier is a RecordingNotifier.
RecordingNotifier* notifierOf(DovDoc* doc) { return qobject_cast<RecordingNotifier*>(doc->appNotifier()); }

// Keeps the order of the ports, so comparing the result checks the order as well, unless the test
// sorts the names first.
QStringList portNames(const QList<DovFeatPort*>& ports)
{
  QStringList names;
  for (DovFeatPort* p : ports)
    names << p->name();
  return names;
}

// Saves the document under the given name in the temporary folder and loads it into a new super
// document, which the caller owns. Null means that the save or the load failed. The bytes are read
// before loading starts, so they show what was saved even when the load fails.
std::unique_ptr<DovSuperDoc> saveAndReload(DovSuperDoc* doc, const QString& name, QByteArray* bytes = nullptr)
{
  const QString path = platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
  if (!doc->saveContent(path))
    return nullptr;
  if (bytes) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
      *bytes = f.readAll();
  }
  auto* delegate = new RecordingDelegate;
  auto loaded = std::make_unique<DovSuperDoc>(delegate);
  // The document's constructor needs the delegate, so the delegate is made first and becomes the
  // document's child afterwards. Qt then deletes both together.
  delegate->setParent(loaded.get());
  WorkspaceLoader loader(loaded.get(), path);
  return loader.loadFile(true, true, 0) ? std::move(loaded) : nullptr;
}

// Records every editor call as "<operation> <argument>" and answers with
// the scripted result.
class RecordingEditor : public DovEditor
{
public:
  // One entry per recorded call, in the order of the calls. Comparing the whole list shows that
  // exactly one editor function was reached and with which argument.
  QStringList calls;
  bool answer = true;
  // The answer for transformers, whose edit function returns a number instead of a bool. The
  // routing test pairs 0 with an accepted edit and 1 with a refused one.
  int code = 0;

  bool editBookmark(DovBookmarkNode* b) override { return log("editBookmark " + b->name()); }
  int editTransformerParameters(DovTransformerNode* n, const QString&) override
  {
    // The result of log() is dropped here, because this function answers with the number and not
    // with the scripted bool.
    log("editTransformerParameters " + n->name());
    return code;
  }
  // Upgrades leave no entry in the list of calls, so a test that looks only at the calls cannot
  // see them.
  int upgradeTransformer(DovTransformerNode*) override { return code; }
  QList<int> upgradeMultipleTransformers(const QList<DovTransformerNode*>&) override { return {}; }
  bool editFeatureType(DovRecordNode* n, int mode, const QString& attribute,
                       const QString& parameter) override
  {
    // Attribute and parameter stand in quotes so that an empty one stays visible, as in
    // "editFeatureType pts 0 '' ''". They are filled in by one call of arg(), so a percent sign in
    // the attribute is not taken for a place marker.
    return log(QStringLiteral("editFeatureType %1 %2 '%3' '%4'")
                   .arg(n->featureTypeName())
                   .arg(mode)
                   .arg(attribute, parameter));
  }
  bool editLinkStyle(DovFeatLink*) override { return log("editLinkStyle"); }
  bool editLoopTarget(DovSubDocIONode* n) override { return log("editLoopTarget " + n->name()); }
  bool editIONode(DovSubDocIONode* n) override { return log("editIONode " + n->name()); }
  bool editAttributeDefinition(DovFeatureType*, const vxw::AttributeDef& d) override
  {
    return log("editAttributeDefinition " + d.name);
  }
  bool editUserParameter(GlobalParameterMgr*, const QString& name) override
  {
    return log("editUserParameter " + name);
  }
  bool defineUserParameter(GlobalParameterMgr*, const QString&, const QList<ftprops::AttributeDef>&,
                           DatasetMgr*, ui::param::def::Parameter&, void*) override
  {
    return log("defineUserParameter");
  }
  bool editDescription(DovDoc* doc, const QString& name) override
  {
    return log("editDescription " + doc->title() + " " + name);
  }
  bool editParameters(DovParameterList* list, const QString& name) override
  {
    return log("editParameters " + list->ownerName() + " " + name);
  }
  bool editDataset(DatasetMgr* ds, const QString& name) override
  {
    return log("editDataset " + ds->keyword + " " + name);
  }

private:
  // Notes the call and hands back the scripted answer, so an override can do both in a single
  // return statement.
  bool log(const QString& text)
  {
    calls << text;
    return answer;
  }
};

} // namespace

class TestModelMembers : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // Saving stamps the primary document with the time (to the second):
    // two saves compared byte for byte must not straddle a second.
    DovModelTestHooks::setClock([] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); });
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void parameterManagerIsAnObjectOfItsDocument();
  void dynamicPortsFollowTheirParameter_data();
  void dynamicPortsFollowTheirParameter();
  void dynamicPortRebuildIsUndoneByItsParameter();
  void instancesOfOneDefinitionKeepTheirOwnEdits();
  void parameterClipboardRecords_data();
  void parameterClipboardRecords();
  void managerDefinitionFormsAndQueries();
  void ownerDefinitionsAndGuiLines();
  void typeMappingsAddedThroughTheManagersAreSaved();
  void featureTypesToRead_data();
  void featureTypesToRead();
  void datasetEnableKeepsFeatureTypeStates();
  void editRouting_data();
  void editRouting();
  void datasetQueries();
  void datasetParameters();
  void documentQueries();
  void customTransformerNesting();
  void subDocumentMembers();
  void nodeMembers();
  void uniqueTransformerNamesFollowEveryNameChange();
  void linkStyleAndAttributeLinks();
  void recordNodeManagerOrder();
  void indexedLookupsFollowEdits();
  void datasetsAreFoundByKeywordThroughEveryChange();
};

// ---------------------------------------------------------------------------
// The global parameter manager as a model object

void TestModelMembers::parameterManagerIsAnObjectOfItsDocument()
{
  DovModelBuilder b;
  DovSuperDoc* sd = b.superDoc();
  DovMainDoc* main = sd->mainDocument();
  GlobalParameterMgr* gpm = main->globalParameterMgr();
  DovSubDoc* sub = sd->createSubDocument(QStringLiteral("Def"));

  QVERIFY(gpm->id() != DovObject::INVALID_ID);
  // The main document and a sub-document have a manager each, and their ids must differ although
  // they belong to different documents.
  QVERIFY(sub->globalParameterMgr()->id() != gpm->id());
  // The manager can be found by its id in its own document and in no other. Walking over
  // getAllObjects() does not meet it, so code that needs it has to ask for it.
  QCOMPARE(main->objectWithID(gpm->id()), static_cast<DovObject*>(gpm));
  QVERIFY(!sub->objectWithID(gpm->id()));
  QCOMPARE(gpm->objectType(), 0);
  QVERIFY(!gpm->isDisplayed());
  QCOMPARE(gpm->document(), static_cast<DovDoc*>(main));
  // The document is asked for once through the manager's own class and once through its DovObject
  // base. Both ways have to name the same document.
  QCOMPARE(static_cast<DovObject*>(gpm)->document(), static_cast<DovDoc*>(main));
  QVERIFY(!main->getAllObjects().contains(gpm));

  // It takes no id that files record or the counter gives: the first
  // objects still get 1, 2, ... and a wanted id 1 in a new document is free.
  const DovObjectID t = b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {});
  QCOMPARE(t, DovObjectID(1));
  // Ordinary objects count up from 1 in the top-level part of their id. The manager has 0 there
  // and so can never stand in their way.
  QCOMPARE(DovObject::TopLevelIDPart(gpm->id()), DovObjectID(0));
  QVERIFY(sub->addBookmark(2));
  QVERIFY(DovModelTestHooks::errors().isEmpty());

  // Changes are reported on it (0x1); the canvas registers nothing for it.
  notifierOf(main)->takeEvents();
  b.userParameter(QStringLiteral("P"), QStringLiteral("GUI TEXT P P:"), QStringLiteral("1"));
  gpm->setParameterValue(QStringLiteral("P"), QStringLiteral("2"), true);
  // Adding the parameter may report changes of its own, so only the last event is compared. Taking
  // the events also empties the list, which the check after the next change relies on.
  QCOMPARE(notifierOf(main)->takeEvents().last(), QStringLiteral("modified %1 0x1").arg(gpm->id()));
  // The same kind of change with false as the last argument must stay silent: the flag decides
  // whether the notifier hears of it.
  gpm->setParameterValue(QStringLiteral("P"), QStringLiteral("3"), false);
  QVERIFY(notifierOf(main)->takeEvents().isEmpty());

  // Its record says what it is without showing it.
  class Record : public DovObjPropsSetter
  {
  public:
    // The start values are the opposite of what is expected: no id, an impossible kind, and
    // visible. If writeProperties() left out one of the three calls, the check after it would
    // fail.
    DovObjectID id = 0;
    int kind = -1;
    bool visible = true;
    void clear() override {}
    void setObjectId(DovObjectID v) override { id = v; }
    void setOwnerId(DovObjectID) override {}
    void setObjectType(int v) override { kind = v; }
    void setPosition(QPointF) override {}
    void setSize(QSizeF) override {}
    void setZValue(double) override {}
    void setTitle(QString) override {}
    void setName(QString) override {}
    void setText(QString) override {}
    void setToolTip(QString) override {}
    void setStatusText(QString) override {}
    void setVisible(bool v) override { visible = v; }
    void setImageName(QString) override {}
    void setProperty(int, QVariant) override {}
    void setDisplayText(QString) override {}
    void setTaggedText(std::pair<QString, int>) override {}
    QVariant property(int) const override { return {}; }
  } record;
  gpm->writeProperties(&record);
  QCOMPARE(record.id, gpm->id());
  QCOMPARE(record.kind, 0);
  QVERIFY(!record.visible);

  // A new document's manager never takes an id a session gave before.
  const DovObjectID old = gpm->id();
  // The old id was copied before clear(), and the main document is asked for again afterwards.
  // Neither the manager nor the document held from before is used from here on.
  sd->clear();
  QVERIFY(sd->mainDocument()->globalParameterMgr()->id() != old);
  QVERIFY(!sd->mainDocument()->objectWithID(old));
}

// ---------------------------------------------------------------------------
// Dynamic ports (D2, D20)

void TestModelMembers::dynamicPortsFollowTheirParameter_data()
{
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // The names are given in sorted order, since the test sorts the ports before it compares them.
  QTest::addColumn<QStringList>("ports");
  QTest::addColumn<bool>("connectionSurvives"); // the connection to "b"

  QTest::newRow("entry removed") << "a b"
                                 << "a" << QStringList{"a"} << false;
  QTest::newRow("entry renamed") << "a b"
                                 << "a c" << QStringList{"a", "c"} << false;
  QTest::newRow("entry added") << "a b"
                               << "a b c" << QStringList{"a", "b", "c"} << true;
  // Swapping the entries neither adds nor removes a name. The ports stay, and with them the
  // connection to "b".
  QTest::newRow("order changed keeps ports") << "a b"
                                             << "b a" << QStringList{"a", "b"} << true;
  // The list is split at blanks, so a name that contains one has to be encoded. "a" and the
  // encoded "two words" give two ports, not three; "b" is gone and its connection with it.
  QTest::newRow("encoded names") << "a b" << QString("a %1").arg(ui::core::vexParsableTextEncode("two words"))
                                 << QStringList{"a", "two words"} << false;
  // An empty value means no ports at all, not one port with an empty name.
  QTest::newRow("emptied") << "a b"
                           << "" << QStringList{} << false;
}

void TestModelMembers::dynamicPortsFollowTheirParameter()
{
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QStringList, ports);
  QFETCH(bool, connectionSurvives);
  ensureJoiner();
  DovModelBuilder b;
  DovDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* join = main->addTransformer(QStringLiteral("TestJoiner"), 0, true, true);
  QVERIFY(join);
  QVERIFY(join->inputs().isEmpty()); // the declared port itself is not a port of the node
  join->setParameterValue(QStringLiteral("JOIN_INPUTS"), first, true);
  // Setting the parameter alone does not touch the ports. This call reads the list and creates the
  // ports "a" and "b", which the connection made next needs.
  join->updatePorts(true);
  QCOMPARE(portNames(join->inputs()), (QStringList{"a", "b"}));
  QCOMPARE(portNames(join->outputs()), QStringList{"Output"});

  const DovObjectID src = b.transformer(QStringLiteral("Junction"), QStringLiteral("Src"), {});
  const DovObjectID link = b.link(src, QStringLiteral("out:Output"), join->id(), QStringLiteral("in:b"));
  QVERIFY(link);
  // The id of the port is remembered here because the port itself may be removed below. The last
  // step compares it with the id of the port that comes back.
  const DovObjectID portB = join->featPortFromID(QStringLiteral("in:b"))->id();

  notifierOf(main)->takeEvents();
  join->setParameterValue(QStringLiteral("JOIN_INPUTS"), second, true);
  QCOMPARE(portNames(join->inputs()), (QStringList{"a", "b"})); // only updatePorts rebuilds
  join->updatePorts(true);
  QStringList got = portNames(join->inputs());
  // Only the set of names matters after a change, so the order is taken out of the comparison.
  got.sort();
  QCOMPARE(got, ports);
  QCOMPARE(main->linkWithID(link) != nullptr, connectionSurvives);
  // This holds for the rows that remove or replace "b" but keep "a". The emptied list and the rows
  // that keep "b" are not asked for the event.
  if (!connectionSurvives && ports.contains("a") && !ports.contains("b")) {
    // The removal is reported before the port goes, as a child of a surviving node.
    const QStringList events = notifierOf(main)->takeEvents();
    QVERIFY(events.contains(QStringLiteral("removed %1 false").arg(link)));
  }
  // A port that comes back takes its old id.
  join->setParameterValue(QStringLiteral("JOIN_INPUTS"), QStringLiteral("a b"), true);
  join->updatePorts(true);
  // For the rows that lost "b" this is a new port under the old id, so ids noted before the
  // rebuild are valid again afterwards.
  QCOMPARE(join->featPortFromID(QStringLiteral("in:b"))->id(), portB);
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

void TestModelMembers::dynamicPortRebuildIsUndoneByItsParameter()
{
  // D5: the dynamic-port operation's undo sets the old value and rebuilds;
  // the model must then be exactly as before (ids included).
  ensureJoiner();
  DovModelBuilder b;
  b.userParameter(QStringLiteral("P"), QStringLiteral("GUI TEXT P P:"), QStringLiteral("1"));
  DovDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* join = main->addTransformer(QStringLiteral("TestJoiner"), 0, true, true);
  join->setParameterValue(QStringLiteral("JOIN_INPUTS"), QStringLiteral("a b c"), true);
  join->updatePorts(true);
  // The reference is taken once the three ports exist, because this is the state that setting the
  // old value has to bring back.
  const QString before = dovDump(*b.superDoc());
  // The three values cover the ways a rebuild can go: some ports removed, all replaced by others,
  // and all removed.
  for (const QString& value : {QStringLiteral("a"), QStringLiteral("x y"), QString()}) {
    join->setParameterValue(QStringLiteral("JOIN_INPUTS"), value, true);
    join->updatePorts(true);
    // The dump must differ in between. If it did not show the ports, the equality after the way
    // back would prove nothing.
    QVERIFY(dovDump(*b.superDoc()) != before);
    join->setParameterValue(QStringLiteral("JOIN_INPUTS"), QStringLiteral("a b c"), true);
    join->updatePorts(true);
    QCOMPARE(dovDump(*b.superDoc()), before);
  }
  // A saved and reloaded node keeps its ports and rebuilds from there.
  auto reloaded = saveAndReload(b.superDoc(), QStringLiteral("dynamic.vxw"));
  QVERIFY(reloaded);
  // The document holds a single transformer, so the first one in the loaded copy is the joiner.
  DovTransformerNode* again = reloaded->mainDocument()->transformerNodes().first();
  QCOMPARE(portNames(again->inputs()), (QStringList{"a", "b", "c"}));
  // This rebuild starts from ports that came out of the file. Dropping "b" must leave the other
  // two in their old order.
  again->setParameterValue(QStringLiteral("JOIN_INPUTS"), QStringLiteral("a c"), true);
  again->updatePorts(true);
  QCOMPARE(portNames(again->inputs()), (QStringList{"a", "c"}));
}

void TestModelMembers::instancesOfOneDefinitionKeepTheirOwnEdits()
{
  // Transformers of one type share the catalogue's definition: a parameter
  // that names ports, or a change of the definition itself, on one of them
  // leaves the others and the catalogue as they were, also through a save
  // and a reload.
  ensureJoiner();
  DovModelBuilder b;
  DovDoc* main = b.superDoc()->mainDocument();
  DovTransformerNode* first = main->addTransformer(QStringLiteral("TestJoiner"), 0, true, true);
  DovTransformerNode* second = main->addTransformer(QStringLiteral("TestJoiner"), 0, true, true);
  QVERIFY(first && second);
  // The catalogue's own definition is held to be read again after each step; whatever is done to
  // an instance, it has to stay without values and without input ports.
  const TransformerCfg* catalogue =
      TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("TestJoiner"));
  const QString joinInputs = QStringLiteral("JOIN_INPUTS");
  first->setParameterValue(joinInputs, QStringLiteral("a b"), true);
  first->updatePorts(true);
  second->setParameterValue(QStringLiteral("KEY"), QStringLiteral("id"), true);
  // Updating the ports of the second node must not bring in the ports of the first, although both
  // started from the same definition.
  second->updatePorts(true);
  QCOMPARE(portNames(first->inputs()), (QStringList{"a", "b"}));
  QVERIFY(second->inputs().isEmpty());
  QCOMPARE(first->transformerCfg()->parameterValue(joinInputs), QStringLiteral("a b"));
  // The instance whose parameter was never set answers an empty text. A value that leaked through
  // the shared definition would show up here as "a b".
  QCOMPARE(second->transformerCfg()->parameterValue(joinInputs), QString());
  QCOMPARE(second->transformerCfg()->parameterValue(QStringLiteral("KEY")), QStringLiteral("id"));
  QCOMPARE(first->transformerCfg()->parameterValue(QStringLiteral("KEY")), QString());
  QCOMPARE(catalogue->parameterValue(joinInputs), QString());
  QCOMPARE(catalogue->parameterValue(QStringLiteral("KEY")), QString());
  // The declared input is a pattern that ports are made from. Building ports for an instance must
  // not leave any in the catalogue.
  QVERIFY(catalogue->inputPorts().isEmpty());

  QByteArray saved;
  auto reloaded = saveAndReload(b.superDoc(), QStringLiteral("shared.vxw"), &saved);
  QVERIFY(reloaded);
  QCOMPARE(dovDump(*reloaded), dovDump(*b.superDoc()));
  const QList<DovTransformerNode*> again = reloaded->mainDocument()->transformerNodes();
  QCOMPARE(again.size(), 2);
  QByteArray savedAgain;
  QVERIFY(saveAndReload(reloaded.get(), QStringLiteral("shared-again.vxw"), &savedAgain));
  // Saving the loaded copy has to give the same bytes as the first save. This relies on the clock
  // that init() sets, because a saved file carries the time.
  QCOMPARE(savedAgain, saved);
  QCOMPARE(catalogue->parameterValue(joinInputs), QString());

  // A definition changed on one instance (as a custom transformer's edit
  // does) reaches that instance only.
  TransformerCfg* own = second->transformerCfg();
  // setGuiLines() replaces the whole list, so the present lines are passed along with the new ones
  // at the end.
  own->setGuiLines(own->guiLines() << QStringLiteral("GUI TEXT EXTRA Extra:")
                                   << QStringLiteral("DEFAULT_VALUE EXTRA 5"));
  // The node takes over the changed definition only with this call. EXTRA then has its value 5
  // from the DEFAULT_VALUE line without having been set on the node.
  second->propagateTransformerCfgChanges();
  QCOMPARE(second->parameterValue(QStringLiteral("EXTRA"), 0), QStringLiteral("5"));
  QVERIFY(!first->transformerCfg()->hasParameter(QStringLiteral("EXTRA")));
  QVERIFY(!catalogue->hasParameter(QStringLiteral("EXTRA")));
  QVERIFY(!first->parameterNames().contains(QStringLiteral("EXTRA")));
  QCOMPARE(first->transformerCfg()->parameterValue(joinInputs), QStringLiteral("a b"));
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

// ---------------------------------------------------------------------------
// GlobalParameterMgr: clipboard records and definition forms

void TestModelMembers::parameterClipboardRecords_data()
{
  QTest::addColumn<bool>("sameDocument"); // pasted where the names are taken
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("valueOfA");
  QTest::newRow("into another workspace") << false << QStringList{"B", "A"} << "$(B)/x";
  // A and B exist already, so the copies become A_2 and B_2. The reference inside the value has to
  // follow, from $(B)/x to $(B_2)/x, or the copy would still depend on the old parameter.
  QTest::newRow("into the same workspace") << true << QStringList{"B_2", "A_2"} << "$(B_2)/x";
}

void TestModelMembers::parameterClipboardRecords()
{
  QFETCH(bool, sameDocument);
  QFETCH(QStringList, added);
  QFETCH(QString, valueOfA);
  DovModelBuilder b;
  b.userParameter(QStringLiteral("A"), QStringLiteral("GUI TEXT A Path:"), QStringLiteral("$(B)/x"))
      .userParameter(QStringLiteral("B"), QStringLiteral("GUI TEXT B Base:"), QStringLiteral("base"))
      .userParameter(QStringLiteral("C"), QStringLiteral("GUI TEXT C Other:"), QStringLiteral("c"));
  GlobalParameterMgr* gpm = b.superDoc()->mainDocument()->globalParameterMgr();

  // Dependencies come first and travel with the named parameter.
  const QList<GlobalParameterMgr::ParameterMimeData> records = gpm->toMimeData({QStringLiteral("A")});
  // A refers to B in its value, so asking for A alone gives two records. C is not referenced and
  // stays out.
  QCOMPARE(records.size(), 2);
  QCOMPARE(records[0].definition.name, QStringLiteral("B"));
  QCOMPARE(records[1].definition.name, QStringLiteral("A"));
  QCOMPARE(records[1].value, QStringLiteral("$(B)/x"));
  QCOMPARE(records[1].definition.prompt, QStringLiteral("Path:"));
  QCOMPARE(records[1].guiType.getName(), QStringLiteral("A"));
  // A name the manager does not know adds no record, and so the answer is an empty list.
  QVERIFY(gpm->toMimeData({QStringLiteral("Missing")}).isEmpty());

  // Through the clipboard's own format and back.
  QMimeData mime;
  ui::param::model::userparametermime::toMimeData(records, &mime);
  const auto read = ui::param::model::userparametermime::fromMimeData(&mime);
  QCOMPARE(read.size(), 2);

  DovModelBuilder other;
  GlobalParameterMgr* target = sameDocument ? gpm : other.superDoc()->mainDocument()->globalParameterMgr();
  // The second argument names the parameter to paste after. An empty name leaves the place to the
  // manager. The answer lists the names that were really given, which may differ from those in the
  // records.
  const QStringList names = target->addFromMimeData(read, sameDocument ? QStringLiteral("B") : QString());
  QCOMPARE(names, added);
  QCOMPARE(target->parameterValue(added[1], UnpackStored), valueOfA);
  // The stored value keeps the reference, while the resolved one follows it: the pasted B holds
  // "base", so the result is "base/x" in both rows.
  QCOMPARE(target->parameterValue(added[1], UnpackResolved), QStringLiteral("base/x"));
  QCOMPARE(target->parameterDefinition(added[1])->prompt, QStringLiteral("Path:"));
  // The name is also part of the GUI type, so a renamed copy has to carry its new name there as
  // well.
  QCOMPARE(target->getParameterType(added[1]).getName(), added[1]);
  if (sameDocument) // pasted right after the parameter they were dropped on, in order
    QCOMPARE(target->getParameters(UserParameterKind), (QStringList{"A", "B", "B_2", "A_2", "C"}));
}

void TestModelMembers::managerDefinitionFormsAndQueries()
{
  using ui::param::def::guitype::Type;
  DovModelBuilder b;
  const DovObjectID r = b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {{"A", "vex_int32"}});
  DovMainDoc* main = b.superDoc()->mainDocument();
  GlobalParameterMgr* gpm = main->globalParameterMgr();
  auto* node = dynamic_cast<DovRecordNode*>(main->nodeWithID(r));
  DatasetMgr* ds = main->datasetMgr(node->keyword());

  // Type form: the name comes from the type when none is given; invalid
  // characters and clashes are mended.
  const QString a = gpm->addGlobalParameter(nullptr, QString(), Type::fromGuiLine("GUI TEXT out_dir Folder:"),
                                            QStringLiteral("/tmp"), PublishedScope, nullptr);
  // No name was given, so the one in the GUI line is used, in capitals: out_dir becomes OUT_DIR.
  QCOMPARE(a, QStringLiteral("OUT_DIR"));
  QCOMPARE(gpm->getParameterType(a).getName(), a);
  QCOMPARE(gpm->getParameterType(a).getDescription(), QStringLiteral("Folder:"));
  const QString a2 = gpm->addParameterToDefaultLocation(
      nullptr, QStringLiteral("OUT DIR"), Type::fromGuiLine("GUI TEXT x X:"), QString(), PublishedScope, ds);
  // The blank in "OUT DIR" is turned into an underscore. That gives OUT_DIR, which the first
  // parameter already has, so a number is added.
  QCOMPARE(a2, QStringLiteral("OUT_DIR_2"));
  QCOMPARE(gpm->getParameters(UserParameterKind).last(), a2);

  // Definition form: whole definition kept, placed in a group.
  gpm->addGroup(QStringLiteral("G"));
  ui::param::def::Parameter def = ui::param::def::Parameter::fromGuiType(
      Type::fromGuiLine("GUI CHOICE MODE fast%slow Mode:"), QVariant(QStringLiteral("fast")));
  const QString m = gpm->addGlobalParameter(nullptr, QStringLiteral("MODE"), QStringLiteral("G"), 0, def,
                                            PublishedScope, nullptr);
  QCOMPARE(m, QStringLiteral("MODE"));
  QString group, after;
  // This call returns the group through its arguments and says by its result whether the parameter
  // was found.
  QVERIFY(gpm->getParameterGroupLocation(m, group, after));
  QCOMPARE(group, QStringLiteral("G"));
  QCOMPARE(gpm->parameterValue(m, UnpackStored), QStringLiteral("fast"));
  QCOMPARE(gpm->getParameterType(m).getType(), QStringLiteral("CHOICE"));
  // The answer depends on how a parameter was added: false for the one added with a whole
  // definition, true for the one added with only a type. Localization is answered the same way.
  QVERIFY(!gpm->getIsStandAlone(m));
  QVERIFY(gpm->getIsStandAlone(a));
  QVERIFY(gpm->supportsLocalization(a));
  QVERIFY(!gpm->supportsLocalization(m));
  QVERIFY(!gpm->getParameterType(QStringLiteral("G")).isValid()); // groups have no type

  // updateGuiType replaces the type and drops the kept definition.
  gpm->updateGuiType(Type::fromGuiLine("GUI CHOICE MODE fast%slow%auto Mode:"), true);
  // The definition kept so far offered fast and slow. Seeing three choices shows that the type now
  // comes from the new line.
  QCOMPARE(gpm->getParameterType(m).choices().size(), 3);

  // References from datasets: feature types to read.
  ds->setParameterValue(QStringLiteral("FEATURE_TYPES"), gpm->getParameterReference(a), true);
  // A counts as a list of feature types because the dataset's FEATURE_TYPES refers to it. Nothing
  // refers to MODE, so it does not.
  QVERIFY(gpm->isParmFeatureTypesToRead(a));
  QVERIFY(!gpm->isParmFeatureTypesToRead(m));
  // With an empty second argument a reference from any parameter of the dataset is enough. With
  // COORDSYS given, only that parameter would count, and it does not refer to A.
  QCOMPARE(gpm->getDatasetManagerForParameter(a, QString()), ds);
  QVERIFY(!gpm->getDatasetManagerForParameter(a, QStringLiteral("COORDSYS")));
  QVERIFY(gpm->ownerIsReferenced(a, {ds}));
  QVERIFY(!gpm->ownerIsReferenced(a, {gpm}));
  QVERIFY(gpm->anyOwnerEnabled(a));
  main->setDatasetEnabled(node->keyword(), false);
  // The dataset is the only owner that refers to A at this point, so disabling it leaves no
  // enabled owner.
  QVERIFY(!gpm->anyOwnerEnabled(a));

  // A transformer that references it is told when the references change.
  const DovObjectID t =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {}, {{"LOG_PREFIX", "$(OUT_DIR)"}});
  notifierOf(main)->takeEvents();
  gpm->rebuildParameterPropertyReferences(a);
  // The dataset refers to A as well, but the only event expected is the one for the transformer.
  QCOMPARE(notifierOf(main)->takeEvents(), QStringList{QStringLiteral("modified %1 0x1").arg(t)});

  // The value-change entry reports only a change.
  gpm->parameterValueChanged(a, QStringLiteral("/tmp"), QStringLiteral("/tmp"));
  QVERIFY(notifierOf(main)->takeEvents().isEmpty());
  gpm->parameterValueChanged(a, QStringLiteral("/tmp"), QStringLiteral("/var"));
  QCOMPARE(gpm->parameterValue(a, UnpackStored), QStringLiteral("/var"));
  QCOMPARE(notifierOf(main)->takeEvents().size(), 1);
}

void TestModelMembers::ownerDefinitionsAndGuiLines()
{
  DovModelBuilder b;
  GlobalParameterMgr* gpm = b.superDoc()->mainDocument()->globalParameterMgr();
  gpm->addGroup(QStringLiteral("G"));
  b.userParameter(QStringLiteral("A"), QStringLiteral("GUI TEXT A Prompt:"), QStringLiteral("v"),
                  QStringLiteral("G"));
  QString defaultLine, guiLine, leading;
  // The flag starts at -1, a value the call does not answer here, so a call that left it alone
  // would be noticed.
  int changed = -1;
  // Splits a parameter into the lines that describe it: the default with its value, the GUI line
  // and the line that places it in its group. The flag tells whether the value was changed; it is
  // 0 after adding and 1 once the value went from v to w.
  gpm->getParameterGuiLines(QStringLiteral("A"), defaultLine, guiLine, leading, 1, &changed);
  QCOMPARE(defaultLine, QStringLiteral("DEFAULT_MACRO A v"));
  QCOMPARE(guiLine, QStringLiteral("GUI TEXT A Prompt:"));
  QCOMPARE(leading, QStringLiteral("GUI GROUP A G"));
  QCOMPARE(changed, 0);
  gpm->setParameterValue(QStringLiteral("A"), QStringLiteral("w"), true);
  gpm->getParameterGuiLines(QStringLiteral("A"), defaultLine, guiLine, leading, 1, &changed);
  QCOMPARE(changed, 1);
  gpm->getParameterGuiLines(QStringLiteral("Nope"), defaultLine, guiLine, leading, 1, &changed);
  // Both strings still held the lines of A from the call before, so an unknown name must empty
  // them and not just leave them alone.
  QVERIFY(defaultLine.isEmpty() && guiLine.isEmpty());

  // The nullable form stays valid until the next request for that name.
  const ui::param::def::Parameter* p = gpm->parameterDefinitionPtr(QStringLiteral("A"));
  QVERIFY(p);
  QCOMPARE(p->prompt, QStringLiteral("Prompt:"));
  QVERIFY(!gpm->parameterDefinitionPtr(QStringLiteral("Nope")));
  QCOMPARE(gpm->parameterType(QStringLiteral("A")).getType(), QStringLiteral("TEXT"));
  QCOMPARE(gpm->value(QStringLiteral("A"), UnpackStored), QStringLiteral("w"));

  // Entries describe themselves by the prompt.
  const DovObjectID t =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {}, {{"LOG_PREFIX", "$(A)"}});
  const QList<DovParameterOwnerEntry> owners = gpm->getOwners(QStringLiteral("A"));
  // The transformer refers to A in a single parameter, which makes one entry.
  QCOMPARE(owners.size(), 1);
  auto* node = dynamic_cast<DovTransformerNode*>(b.superDoc()->mainDocument()->nodeWithID(t));
  const auto definition = node->parameterDefinition(QStringLiteral("LOG_PREFIX"));
  // An owner entry is described by the prompt of the referring parameter, or by its plain name
  // where there is no definition. The check allows for both, so it does not depend on what the
  // catalogue knows about LOG_PREFIX.
  QCOMPARE(owners.first().description(), definition ? definition->prompt : QStringLiteral("LOG_PREFIX"));
  QCOMPARE(node->parameterType(QStringLiteral("LOG_PREFIX")).getName(),
           definition ? QStringLiteral("LOG_PREFIX") : QString());

  // IO feature types are owners: their attribute values reference parameters.
  auto sub = b.subDocument(QStringLiteral("Def"));
  sub.input(QStringLiteral("In"));
  // The first flag asks for input nodes and the second for output nodes, so the only node found
  // here is the input "In".
  DovSubDocIONode* io = sub.document()->subDocNodes(true, false).first();
  auto* ft = dynamic_cast<IOFeatureType*>(io->featureType());
  QVERIFY(ft);
  ft->addAttribute({QStringLiteral("att"), QStringLiteral("vex_char(20)"), QString(), QString()}, false, -1,
                   0);
  GlobalParameterMgr* subGpm = sub.document()->globalParameterMgr();
  subGpm->addGlobalParameter(QStringLiteral("S"), QStringLiteral("GUI TEXT S S:"), QStringLiteral("s"), 1);
  ft->setParameterValue(QStringLiteral("att"), QStringLiteral("$(S)"), true);
  // The document also finds the feature type as an owner by a text key, "io:" followed by the id
  // of its node.
  QCOMPARE(sub.document()->parameterOwner(QStringLiteral("io:%1").arg(io->id())),
           static_cast<DovParameterOwner*>(ft));
  QCOMPARE(subGpm->getOwners(QStringLiteral("S")).size(), 1);
  // The attribute's reference counts as a use, so S must not be listed among the parameters that
  // nothing refers to.
  QVERIFY(subGpm->getUnreferencedParameters().isEmpty());
  QCOMPARE(ft->parameterValue(QStringLiteral("att"), UnpackResolved), QStringLiteral("s"));
}

// ---------------------------------------------------------------------------
// Type mappings

void TestModelMembers::typeMappingsAddedThroughTheManagersAreSaved()
{
  DovModelBuilder b;
  b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {{"A", "vex_int32"}});
  DovSuperDoc* sd = b.superDoc();
  sd->vexDataTypeMgr(QStringLiteral("CSV"), true)
      ->addDataTypeMapping(QStringLiteral("vex_test"), QStringLiteral("test_type"));
  // The added third argument is 0, and the check on the saved bytes looks for an encoding of "0".
  // The mapping above was made without one.
  sd->vexDataTypeMgr(QStringLiteral("CSV"), true)
      ->addDataTypeMapping(QStringLiteral("gen_name"), QStringLiteral("fmt_name"), 0);
  sd->vexGeomTypeMgr(QStringLiteral("CSV"), false, true)
      ->addGeomType(QStringLiteral("vex_point"), QStringLiteral("csv_point"));
  QByteArray bytes;
  auto loaded = saveAndReload(sd, QStringLiteral("types.vxw"), &bytes);
  QVERIFY(loaded);
  QVERIFY(bytes.contains("NAME=\"vex_test\""));
  QVERIFY(bytes.contains("ATTR_TYPE_ENCODING=\"0\""));
  QVERIFY(bytes.contains("NAME=\"vex_point\""));
  // The reloaded manager answers as the one the mappings were added to.
  VEXDataTypeMgr* data = loaded->vexDataTypeMgr(QStringLiteral("CSV"), true);
  VEXDataTypeMgr* original = sd->vexDataTypeMgr(QStringLiteral("CSV"), true);
  QCOMPARE(data->fromGeneric(QStringLiteral("vex_test")), QStringLiteral("test_type"));
  // Both directions are asked for all four names, also for names that are known on one side only.
  // What counts is that the loaded manager gives the same answer as the first, whatever that
  // answer is.
  for (const char* name : {"gen_name", "fmt_name", "vex_test", "test_type"}) {
    QCOMPARE(data->toGeneric(QLatin1String(name)), original->toGeneric(QLatin1String(name)));
    QCOMPARE(data->fromGeneric(QLatin1String(name)), original->fromGeneric(QLatin1String(name)));
  }
  VEXGeomTypeMgr* geom = loaded->vexGeomTypeMgr(QStringLiteral("CSV"), false, false);
  QVERIFY(geom);
  QCOMPARE(geom->makeFormatSpecific(false, QStringLiteral("vex_point")), QStringLiteral("csv_point"));

  // A second round gives the same bytes; a mapping changed through the API
  // is saved with its new value, once.
  QByteArray again;
  auto second = saveAndReload(loaded.get(), QStringLiteral("types2.vxw"), &again);
  QVERIFY(second);
  // Loading and saving again must neither add, drop nor reorder anything, so the two files are
  // compared byte for byte.
  QCOMPARE(again, bytes);
  second->vexDataTypeMgr(QStringLiteral("CSV"), true)
      ->addDataTypeMapping(QStringLiteral("vex_test"), QStringLiteral("other"));
  QByteArray changed;
  QVERIFY(saveAndReload(second.get(), QStringLiteral("types3.vxw"), &changed));
  // The name is mapped already, so adding it again has to replace the value. A second entry would
  // raise the count to 2.
  QCOMPARE(changed.count("NAME=\"vex_test\""), 1);
  QVERIFY(changed.contains("VALUE=\"other\""));

  // A new workspace carries none of them.
  second->clear();
  QByteArray empty;
  QVERIFY(saveAndReload(second.get(), QStringLiteral("types4.vxw"), &empty));
  QVERIFY(!empty.contains("vex_test"));

  // Loading another workspace replaces them as well; a failed load keeps them.
  DovModelBuilder c;
  c.superDoc()
      ->vexDataTypeMgr(QStringLiteral("CSV"), true)
      ->addDataTypeMapping(QStringLiteral("vex_kept"), QStringLiteral("k"));
  // A file cut short fails after the old content was set aside.
  const QString cut = platform::seams::Folders::tempFolder() + QStringLiteral("/cut.vxw");
  {
    QFile f(cut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The last 40 bytes are left off, so reading starts normally and breaks only near the end of
    // the file.
    f.write(bytes.left(bytes.size() - 40));
  }
  QVERIFY(!WorkspaceLoader(c.superDoc(), cut).loadFile(true, true, 0));
  QByteArray kept;
  QVERIFY(saveAndReload(c.superDoc(), QStringLiteral("types5.vxw"), &kept));
  // The load above failed, so the document has to be as it was before, including the mapping that
  // was added to it by hand.
  QVERIFY(kept.contains("vex_kept"));
  // This file was saved after clear() and loads without trouble. A successful load replaces the
  // content, and so vex_kept must disappear.
  QVERIFY(
      WorkspaceLoader(c.superDoc(), platform::seams::Folders::tempFolder() + QStringLiteral("/types4.vxw"))
          .loadFile(true, true, 0));
  QByteArray replaced;
  QVERIFY(saveAndReload(c.superDoc(), QStringLiteral("types6.vxw"), &replaced));
  QVERIFY(!replaced.contains("vex_kept"));
}

// ---------------------------------------------------------------------------
// Feature types to read

void TestModelMembers::featureTypesToRead_data()
{
  QTest::addColumn<QString>("mode"); // static, dynamic, auto
  QTest::addColumn<QStringList>("afterDisable");
  QTest::newRow("static list follows the nodes") << "static" << QStringList{"two words"};
  // The user's list holds "x", which no node is named after. It must survive the disabling of a
  // node, since a dynamic list does not follow the nodes by itself.
  QTest::newRow("dynamic list is the user's") << "dynamic" << QStringList{"x"};
  QTest::newRow("dynamic list following the nodes") << "auto" << QStringList{"two words"};
}

void TestModelMembers::featureTypesToRead()
{
  QFETCH(QString, mode);
  QFETCH(QStringList, afterDisable);
  DovModelBuilder b;
  const DovObjectID first =
      b.reader(QStringLiteral("CSV"), QStringLiteral("roads"), {}, QStringLiteral("CSV_1"));
  b.reader(QStringLiteral("CSV"), QStringLiteral("two words"), {}, QStringLiteral("CSV_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  DatasetMgr* ds = main->datasetMgr(QStringLiteral("CSV_1"));
  // Reads the parameter as a list: the stored text is split at blanks first and each entry decoded
  // afterwards. The other order would split "two words" in two.
  auto listOf = [ds]() {
    QStringList names;
    for (const QString& e : ds->parameterValue(QStringLiteral("FEATURE_TYPES"), UnpackStored)
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts))
      names << ui::core::vexParsableTextDecode(e);
    return names;
  };
  ds->updateFeatureTypesToRead();
  // Names are encoded, so a blank inside one cannot split it.
  QCOMPARE(listOf(), (QStringList{"roads", "two words"}));

  if (mode != "static") {
    ds->makeFeatureTypesToReadDynamic();
    QCOMPARE(ds->parameterType(QStringLiteral("FEATURE_TYPES")).getType(),
             DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);
    // A name that no node has is stored, so the later check can tell a list the user made from one
    // rebuilt from the nodes.
    ds->setParameterValue(QStringLiteral("FEATURE_TYPES"), QStringLiteral("x"), true);
    if (mode == "auto")
      main->setAutoDynamicListOn(QStringLiteral("CSV_1"));
  }
  // Only "roads" is disabled. A list that follows the nodes is then left with "two words".
  main->nodeWithID(first)->setEnabled(false);
  main->updateFeatureTypesToRead();
  QCOMPARE(listOf(), afterDisable);

  // Back to a static list: fixed choices again, following the nodes.
  ds->makeFeatureTypesToReadStatic();
  QCOMPARE(ds->parameterType(QStringLiteral("FEATURE_TYPES")).getType(), QStringLiteral("LISTBOX"));
  // In the dynamic case the list held "x" until now. Going back to static throws that away and
  // takes the enabled nodes again.
  QCOMPARE(listOf(), QStringList{"two words"});
  ds->addFeatureTypesToRead({QStringLiteral("roads"), QStringLiteral("two words")});
  // "two words" was listed already and keeps its place without being repeated; "roads" is added at
  // the end.
  QCOMPARE(listOf(), (QStringList{"two words", "roads"}));
  ds->removeFeatureTypesToRead({QStringLiteral("two words")});
  QCOMPARE(listOf(), QStringList{"roads"});

  // The GUI line can be replaced; the value stays.
  ds->updateFeatureTypesToReadGuiType(
      QStringLiteral("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:"));
  // The mode follows the type in the GUI line, so a LISTBOX_DYNAMIC line makes the list dynamic.
  QCOMPARE(ds->featureTypesMode, QStringLiteral("dynamic"));
  QCOMPARE(listOf(), QStringList{"roads"});

  // Modified list: names of the dataset's nodes among the ids.
  main->setModifiedFeatureTypesList(QStringLiteral("CSV_1"), {first, 999});
  // The id 999 belongs to no node of the dataset and is passed over, which leaves the name of the
  // first node.
  QCOMPARE(main->modifiedFeatureTypesList(QStringLiteral("CSV_1")), QStringList{"roads"});
  // This list names the feature types of the workspace whether they are enabled or not, so "roads"
  // is in it although it was disabled above.
  QCOMPARE(main->workspaceFeatureTypesList(QStringLiteral("CSV_1")), (QStringList{"roads", "two words"}));
  QVERIFY(!main->hasFeatureTypeMerge(QStringLiteral("CSV_1")));
  // A single feature type that merges is enough for the dataset as a whole to count as merging.
  dynamic_cast<DovRecordNode*>(main->nodeWithID(first))->setMergeFeatureTypes(true);
  QVERIFY(main->hasFeatureTypeMerge(QStringLiteral("CSV_1")));
}

void TestModelMembers::datasetEnableKeepsFeatureTypeStates()
{
  DovModelBuilder b;
  const DovObjectID a = b.reader(QStringLiteral("CSV"), QStringLiteral("a"), {}, QStringLiteral("CSV_1"));
  const DovObjectID c = b.reader(QStringLiteral("CSV"), QStringLiteral("c"), {}, QStringLiteral("CSV_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  // This node is switched off before the dataset is, so the two nodes enter the round with
  // different states of their own.
  main->nodeWithID(c)->setEnabled(false);
  main->setDatasetEnabled(QStringLiteral("CSV_1"), false);
  QVERIFY(!main->nodeWithID(a)->isEnabled() && !main->nodeWithID(c)->isEnabled());
  // While the dataset is off both nodes answer "disabled". What they were before is kept in this
  // map under the feature type's name, and enabling the dataset reads it from there.
  QCOMPARE(main->recordNodeState(QStringLiteral("CSV_1"))->value(QStringLiteral("a")), true);
  main->setDatasetEnabled(QStringLiteral("CSV_1"), true);
  QVERIFY(main->nodeWithID(a)->isEnabled());
  QVERIFY(!main->nodeWithID(c)->isEnabled()); // its own state survives the round
  // The state is shared with whoever holds it (the dataset-enable operation).
  auto state = main->recordNodeState(QStringLiteral("CSV_1"));
  // A change in the map alone does not reach the nodes; updateRecordNodeState() below carries it
  // over.
  state->insert(QStringLiteral("c"), true);
  main->updateRecordNodeState(QStringLiteral("CSV_1"));
  QVERIFY(main->nodeWithID(c)->isEnabled());
}

// ---------------------------------------------------------------------------
// Edit routing to the editor

void TestModelMembers::editRouting_data()
{
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("answer");
  QTest::newRow("document metadata") << "doc:TITLE"
                                     << "editDescription Main TITLE" << true;
  QTest::newRow("document setting") << "doc:LOG_FILE"
                                    << "editParameters doc:Main LOG_FILE" << true;
  // Some rows script a refusal, so that a function which always answered true would be caught.
  QTest::newRow("dataset parameter") << "ds"
                                     << "editDataset CSV_1 FEATURE_TYPES" << false;
  QTest::newRow("user parameters") << "gpm"
                                   << "editParameters gpm P" << true;
  QTest::newRow("transformer") << "transformer"
                               << "editTransformerParameters L" << true;
  QTest::newRow("transformer refused") << "transformer"
                                       << "editTransformerParameters L" << false;
  QTest::newRow("feature type node") << "record"
                                     << "editFeatureType pts 0 '' ''" << true;
  // The number tells the editor what to open: 0 stands for the feature type as a whole and 1 for
  // its attributes, where the name says which one. The format attribute row expects 1 with an
  // empty name.
  QTest::newRow("attribute of a feature type") << "field"
                                               << "editFeatureType pts 1 'A' ''" << false;
  QTest::newRow("format attribute") << "format"
                                    << "editFeatureType pts 1 '' ''" << true;
  QTest::newRow("bookmark") << "bookmark"
                            << "editBookmark Bookmark" << true;
  QTest::newRow("connection") << "link"
                              << "editLinkStyle" << true;
  QTest::newRow("input node") << "io"
                              << "editIONode In" << true;
  QTest::newRow("loop node") << "loop"
                             << "editLoopTarget Loop" << true;
}

void TestModelMembers::editRouting()
{
  QFETCH(QString, target);
  QFETCH(QString, expected);
  QFETCH(bool, answer);
  DovModelBuilder b;
  const DovObjectID r =
      b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {{"A", "vex_int32"}}, QStringLiteral("CSV_1"));
  const DovObjectID t = b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {});
  const DovObjectID l = b.link(r, QStringLiteral("out:pts"), t, QStringLiteral("in:Input"));
  const DovObjectID bm = b.bookmark({t}, false);
  b.userParameter(QStringLiteral("P"), QStringLiteral("GUI TEXT P P:"), QString());
  auto sub = b.subDocument(QStringLiteral("Def"));
  sub.input(QStringLiteral("In")).loop();
  DovMainDoc* main = b.superDoc()->mainDocument();
  RecordingEditor editor;
  editor.answer = answer;
  // Transformers are answered with a number and the rest with a bool. Both are set from the same
  // column, so that 0 has to come back from edit() as true and 1 as false.
  editor.code = answer ? 0 : 1;
  auto* record = dynamic_cast<DovRecordNode*>(main->nodeWithID(r));
  // The result starts as the opposite of what is expected. A target that no branch below handles
  // therefore fails instead of passing by chance.
  bool result = !answer;
  // The text after the four characters "doc:" is the name of the setting, so "doc:TITLE" asks for
  // TITLE.
  if (target.startsWith("doc:"))
    result = main->editParameter(&editor, target.mid(4));
  else if (target == "ds")
    result =
        main->datasetMgr(QStringLiteral("CSV_1"))->editParameter(&editor, QStringLiteral("FEATURE_TYPES"));
  else if (target == "gpm")
    result = main->globalParameterMgr()->editParameter(&editor, QStringLiteral("P"));
  else if (target == "transformer")
    result = main->nodeWithID(t)->edit(&editor);
  else if (target == "record")
    result = record->edit(&editor);
  else if (target == "field") {
    DovRecordField field{QStringLiteral("A"), DovRecordField::Format};
    result = record->edit(&editor, &field);
  } else if (target == "format")
    result = record->editFormatAttribute(&editor);
  else if (target == "bookmark")
    result = main->nodeWithID(bm)->edit(&editor);
  else if (target == "link")
    result = main->linkWithID(l)->edit(&editor);
  else if (target == "io")
    result = sub.document()->subDocNodes(true, false).first()->edit(&editor);
  else if (target == "loop")
    result = sub.document()->getLoopIONodeList().first()->edit(&editor);
  // The list is compared as a whole, so a second call to the editor would fail the test just like
  // a wrong one.
  QCOMPARE(editor.calls, QStringList{expected});
  QCOMPARE(result, answer); // the editor's answer comes back unchanged
  // Without an editor there is nobody to ask, and the answer is false.
  QVERIFY(!main->nodeWithID(t)->edit(nullptr));
}

// ---------------------------------------------------------------------------
// Datasets

void TestModelMembers::datasetQueries()
{
  DovModelBuilder b;
  b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {}, QStringLiteral("CSV_1"));
  b.reader(QStringLiteral("SQLDB"), QStringLiteral("t"), {}, QStringLiteral("SQLDB_1"));
  const DovObjectID w = b.writer(QStringLiteral("VXS"), QStringLiteral("out"), {}, QStringLiteral("VXS_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  DatasetMgr* csv = main->datasetMgr(QStringLiteral("CSV_1"));
  const QString folder = platform::seams::Folders::tempFolder();
  // The file object lives only for this statement and closes the file when it goes, leaving an
  // empty file on the disk. That is enough for the checks on existence.
  QFile(folder + "/a.csv").open(QIODevice::WriteOnly);
  QFile(folder + "/b c.csv").open(QIODevice::WriteOnly);
  csv->addFormatParameter(QStringLiteral("GUI MULTIFILE SourceDataset_CSV_1 CSV Files:"),
                          QStringLiteral("SourceDataset_CSV_1"), QString(), 0);
  // A value for several files separates the paths by blanks. The second path contains a blank
  // itself and has to be quoted; keywordDataset() gives both back without quotes.
  csv->setParameterValue(QStringLiteral("SourceDataset_CSV_1"),
                         QStringLiteral("%1/a.csv \"%1/b c.csv\"").arg(folder), true);
  QCOMPARE(main->keywordDataset(QStringLiteral("CSV_1")),
           (QStringList{folder + "/a.csv", folder + "/b c.csv"}));
  QVERIFY(main->keywordDatasetExists(QStringLiteral("CSV_1")));
  QFile::remove(folder + "/b c.csv");
  // One of the two files is gone, and that is enough: the dataset counts as existing only while
  // all of its files do.
  QVERIFY(!main->keywordDatasetExists(QStringLiteral("CSV_1")));

  QCOMPARE(main->keywordType(QStringLiteral("CSV_1")), 0);
  QCOMPARE(main->keywordType(QStringLiteral("SQLDB_1")), 2);
  // 4 is the answer for a keyword that no dataset has. With true as the second argument the text
  // is taken as a format's name, so SQLDB gives the same kind as its dataset.
  QCOMPARE(main->keywordType(QStringLiteral("NOPE")), 4);
  QCOMPARE(main->keywordType(QStringLiteral("SQLDB"), true), 2);
  // With true only the first extension is given, otherwise all of them, separated by semicolons.
  QCOMPARE(main->keywordExtension(QStringLiteral("CSV"), true), QStringLiteral("csv"));
  QCOMPARE(main->keywordExtension(QStringLiteral("CSV"), false), QStringLiteral("csv;txt"));
  // The number added to 60000000 selects the dataset: 1 gives SQLDB_1, the second one built. With
  // 7 there is no dataset to match, and the answer is empty.
  QCOMPARE(main->keywordFromId(60000000 + 1), QStringLiteral("SQLDB_1"));
  QVERIFY(main->keywordFromId(60000000 + 7).isEmpty());
  QCOMPARE(main->defaultReader(QStringLiteral("VXS_1")), QStringLiteral("VXS"));
  const QHash<QString, QString> dict = main->keywordDescriptionDict(true, false);
  // Two of the three datasets are readers, and only those are listed. The map leads from the
  // description shown to the user back to the keyword.
  QCOMPARE(dict.size(), 2);
  QCOMPARE(dict.value(main->keywordDescription(QStringLiteral("CSV_1"), true, -1)), QStringLiteral("CSV_1"));

  // A reader that gives writer feature types their schema cannot go.
  auto* writerNode = dynamic_cast<DovRecordNode*>(main->nodeWithID(w));
  QString reason;
  QVERIFY(main->canRemoveDataset(QStringLiteral("CSV_1"), &reason));
  writerNode->schemaSources << QStringLiteral("CSV_1");
  // The answer groups the dependent feature types by the keyword of their writer, here "out" under
  // VXS_1.
  QCOMPARE(main->featureTypesWhereReaderUsedAsSchemaSource(QStringLiteral("CSV_1")),
           (QHash<QString, QStringList>{{"VXS_1", {"out"}}}));
  QVERIFY(!main->canRemoveDataset(QStringLiteral("CSV_1"), &reason));
  QVERIFY(!reason.isEmpty());
  // An unknown keyword cannot be removed either. The text for the reason is optional, so null may
  // be passed for it.
  QVERIFY(!main->canRemoveDataset(QStringLiteral("NOPE"), nullptr));

  // Writers: feature types for a run need a connection.
  QVERIFY(main->hasEnabledFeatureTypes(QStringLiteral("VXS_1")));
  // The feature type is enabled but nothing leads into it. Having enabled feature types and having
  // some for a run are two questions, and only the second one changes with the connection below.
  QVERIFY(!main->hasFeatureTypesForRun(QStringLiteral("VXS_1")));
  const DovObjectID r = main->recordNodeMgr()->getList(QStringLiteral("CSV_1")).first()->id();
  QVERIFY(b.link(r, QStringLiteral("out:pts"), w, QStringLiteral("in:out")));
  QVERIFY(main->hasFeatureTypesForRun(QStringLiteral("VXS_1")));

  // Data virtualization: the primary reader is locked.
  main->setPrimaryReader(QStringLiteral("CSV_1"));
  // Being the primary reader does not lock the dataset by itself. It takes the document type set
  // in the next line as well, and the same call then answers true.
  QVERIFY(!main->isDatasetToggleLocked(QStringLiteral("CSV_1")));
  b.superDoc()->setDocumentType(5);
  QVERIFY(main->isDatasetToggleLocked(QStringLiteral("CSV_1")));
  QVERIFY(!main->canRenameDataset(QStringLiteral("CSV_1")));
  QVERIFY(!main->recordNodeMgr()->getList(QStringLiteral("CSV_1")).first()->performsOperation(2));
  QVERIFY(main->recordNodeMgr()->getList(QStringLiteral("CSV_1")).first()->performsOperation(1));

  // Generation directives and new-dataset flags are kept per keyword.
  main->setReaderGenDirectives(QStringLiteral("CSV_1"), QStringLiteral("a=1"));
  QCOMPARE(main->readerGenDirectives(QStringLiteral("CSV_1")), QStringLiteral("a=1"));
  // Directives of readers and writers are kept apart, so the text stored for the reader is not
  // found when the same keyword is asked for as a writer.
  QVERIFY(main->writerGenDirectives(QStringLiteral("CSV_1")).isEmpty());
  main->setNewDatasetProperties(QStringLiteral("VXS_1"), true);
  QVERIFY(main->newDatasetProperties(QStringLiteral("VXS_1")));
}

void TestModelMembers::datasetParameters()
{
  using ui::param::def::guitype::Type;
  DovModelBuilder b;
  b.userParameter(QStringLiteral("SRC"), QStringLiteral("GUI TEXT SRC Source:"), QStringLiteral("in.csv"));
  b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {}, QStringLiteral("CSV_1"));
  b.writer(QStringLiteral("VXS"), QStringLiteral("out"), {}, QStringLiteral("VXS_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  DatasetMgr* csv = main->datasetMgr(QStringLiteral("CSV_1"));
  DatasetMgr* vxs = main->datasetMgr(QStringLiteral("VXS_1"));
  csv->addFormatParameter(QStringLiteral("GUI FILENAME SourceDataset_CSV_1 Source:"),
                          QStringLiteral("SourceDataset_CSV_1"), QString(), 0);
  csv->setParameterValue(QStringLiteral("SourceDataset_CSV_1"), QStringLiteral("$(SRC)"), true);
  csv->addFormatParameter(Type::fromGuiLine("GUI CHOICE SEPARATOR comma%tab Separator:"),
                          QStringLiteral("comma"), -1);
  csv->addFormatParameter(Type::fromGuiLine("GUI NAMED_CONNECTION CONN Connection:"), QString(), -1);
  // No GUI line was added for this name, so it ends up among the hard-coded parameters and not
  // among those the user can edit.
  csv->setParameterValue(QStringLiteral("FIXED"), QStringLiteral("1"), false);
  csv->addMetafileParameter(QStringLiteral("META_X"), QStringLiteral("m"));

  // The dataset's path is nothing but a reference to SRC, and so SRC is the user parameter through
  // which the dataset is published.
  QCOMPARE(csv->getDatasetPublishedParameterName(), QStringLiteral("SRC"));
  // The path parameter, the metafile parameter and FIXED are not in the list. FEATURE_TYPES is,
  // although the test never added it.
  QCOMPARE(csv->getFormatParameters(), (QStringList{"FEATURE_TYPES", "SEPARATOR", "CONN"}));
  QCOMPARE(csv->getHardCodedParameters(), QStringList{"FIXED"});
  // This one is found by its type, NAMED_CONNECTION, and not by its name.
  QCOMPARE(csv->embeddedConnectionParameters(), QStringList{"CONN"});
  QCOMPARE(csv->parameterType(QStringLiteral("SEPARATOR")).getType(), QStringLiteral("CHOICE"));
  QCOMPARE(csv->parameterCategory(QStringLiteral("META_X")), QStringLiteral("METAFILE"));
  QVERIFY(!csv->countsAsFormParameter(QStringLiteral("SourceDataset_CSV_1")));

  // Invalid values: a choice not offered, a required value missing.
  QVERIFY(!csv->isInvalidValue(QStringLiteral("SEPARATOR")));
  csv->setParameterValue(QStringLiteral("SEPARATOR"), QStringLiteral("pipe"), true);
  QVERIFY(csv->isInvalidValue(QStringLiteral("SEPARATOR")));
  csv->setParameterValue(QStringLiteral("SEPARATOR"), QStringLiteral("$(SRC)"), true);
  // A reference cannot be checked against the choices, so it passes although SRC holds "in.csv",
  // which is not one of them.
  QVERIFY(!csv->isInvalidValue(QStringLiteral("SEPARATOR")));
  // The GUI line of CONN does not say OPTIONAL and there is no value, which makes it invalid.
  QVERIFY(csv->isInvalidValue(QStringLiteral("CONN")));

  QString format, dataset, macros;
  csv->setParameterValue(QStringLiteral("SEPARATOR"), QStringLiteral("tab"), true);
  csv->getConnectionParameters(format, dataset, macros);
  QCOMPARE(format, QStringLiteral("CSV"));
  // The dataset parameter stores $(SRC), but a connection needs a real path, so the reference is
  // followed to "in.csv".
  QCOMPARE(dataset, QStringLiteral("in.csv"));
  QVERIFY(macros.startsWith(QStringLiteral("--SEPARATOR tab")));
  QString coordSys, runtime;
  main->getCoordSysRuntimeMacrosExceptExtraDatasets(QStringLiteral("CSV_1"), nullptr, false, coordSys,
                                                    runtime);
  // Both functions build the same macro text for the dataset, so the two are compared with each
  // other and the whole text need not be spelled out.
  QCOMPARE(runtime, macros);

  // Fan-out of writers.
  QCOMPARE(vxs->fanoutMode(), 0);
  vxs->setParameterValue(QStringLiteral("FANOUT_GROUP"), QStringLiteral("YES"), true);
  QVERIFY(vxs->supportsDatasetFanout());
  // Grouping alone gives mode 1. Adding an expression below raises it to 2, while the group
  // setting stays on.
  QCOMPARE(vxs->fanoutMode(), 1);
  vxs->setParameterValue(QStringLiteral("FANOUT_EXPRESSION"), QStringLiteral("@Value(a)"), true);
  QCOMPARE(vxs->fanoutMode(), 2);
  QVERIFY(!csv->supportsDatasetFanout());

  // Header macros: dataset parameters -> DEFAULT_MACRO lines and back.
  main->writeMacrosToHeader();
  QVERIFY(main->headerMgr()
              ->lines(QStringLiteral("CSV_1"))
              .contains(QStringLiteral("DEFAULT_MACRO SEPARATOR tab")));
  // The line written a moment ago says "tab". Replacing it by "comma" shows that the parser takes
  // the value from the header and puts it into the dataset's parameter.
  main->headerMgr()->setLines(QStringLiteral("CSV_1"), {QStringLiteral("DEFAULT_MACRO SEPARATOR comma")});
  main->parseHeaderMacros();
  QCOMPARE(csv->parameterValue(QStringLiteral("SEPARATOR"), UnpackStored), QStringLiteral("comma"));
  main->headerMgr()->setLines(QStringLiteral("CSV_1"), {QStringLiteral("DEFAULT_MACRO SRC x")});
  main->scanHeadersForConflictingPublishedParameters();
  // SRC is also the name of a user parameter, and two macros of one name would get in each other's
  // way. The header line is therefore renamed by adding the keyword, and its value stays.
  QCOMPARE(main->headerMgr()->lines(QStringLiteral("CSV_1")), QStringList{"DEFAULT_MACRO SRC_CSV_1 x"});
}

// ---------------------------------------------------------------------------
// Documents, sub-documents, nodes

void TestModelMembers::documentQueries()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  struct Row
  {
    const char* python;
    const char* ombrelmap;
    bool compatible;
  };
  // 27 goes with OMBRELMAP_NOT_SET and 3x with OMBRELMAP_AUTO, and the crossed pairs are refused.
  // Names that neither side knows count as compatible.
  for (const Row& row : {Row{"27", "OMBRELMAP_NOT_SET", true}, Row{"27", "OMBRELMAP_AUTO", false},
                         Row{"3x", "OMBRELMAP_AUTO", true}, Row{"3x", "OMBRELMAP_NOT_SET", false},
                         Row{"other", "OTHER", true}})
    QVERIFY2(main->isPythonOmbrelmapCompatible(row.python, row.ombrelmap) == row.compatible, row.python);
  QCOMPARE(main->compatibleOmbrelmap(QStringLiteral("27")), QStringLiteral("OMBRELMAP_NOT_SET"));
  QCOMPARE(main->compatiblePython(QStringLiteral("OMBRELMAP_AUTO")), QStringLiteral("3x"));
  QCOMPARE(main->pythonCompatibilityDisplayName(QStringLiteral("3x")), QStringLiteral("Python 3.x"));
  // A value without a display name is shown as it is.
  QCOMPARE(main->ombrelmapCompatibilityDisplayName(QStringLiteral("X")), QStringLiteral("X"));

  b.reader(QStringLiteral("CSV"), QStringLiteral("pts"), {}, QStringLiteral("CSV_1"));
  QVERIFY(!main->isDatasetRestricted(QStringLiteral("CSV_1")));
  main->datasetMgr(QStringLiteral("CSV_1"))->api = true;
  QVERIFY(main->isDatasetRestricted(QStringLiteral("CSV_1")));

  // Hidden input ports: only unconnected ones hide; showing reports the nodes.
  const DovObjectID a = b.transformer(QStringLiteral("Junction"), QStringLiteral("A"), {});
  const DovObjectID c = b.transformer(QStringLiteral("Junction"), QStringLiteral("C"), {});
  QVERIFY(b.link(a, QStringLiteral("out:Output"), c, QStringLiteral("in:Input")));
  auto* ta = dynamic_cast<DovTransformerNode*>(main->nodeWithID(a));
  auto* tc = dynamic_cast<DovTransformerNode*>(main->nodeWithID(c));
  // The connection ends at the input of C and nothing leads into A. Asked to hide the inputs of
  // both, the document hides only that of A.
  main->hideTransformerInputPorts({ta, tc});
  QVERIFY(ta->inputs().first()->isHidden());
  QVERIFY(!tc->inputs().first()->isHidden());
  QCOMPARE(main->showAllHiddenInputPorts(), QList<DovTransformerNode*>{ta});
  QVERIFY(!ta->inputs().first()->isHidden());
  // Nothing is hidden any more, so a second call has no node to report.
  QVERIFY(main->showAllHiddenInputPorts().isEmpty());
}

void TestModelMembers::customTransformerNesting()
{
  DovModelBuilder b;
  auto outer = b.subDocument(QStringLiteral("Outer"));
  outer.input(QStringLiteral("In")).output(QStringLiteral("Out"));
  auto inner = b.subDocument(QStringLiteral("Inner"));
  inner.input(QStringLiteral("In")).output(QStringLiteral("Out"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  // The definitions are nested here: the main document holds Outer, and Outer holds Inner. The
  // checks below ask which further nesting would close a circle.
  QVERIFY(main->addSubDocTransformer(outer.document(), true, true, 0, QStringLiteral("o1")));
  QVERIFY(outer.document()->addSubDocTransformer(inner.document(), true, true, 0, QStringLiteral("i1")));

  QVERIFY(main->canAddSubDocument(outer.document()));
  QVERIFY(!outer.document()->canAddSubDocument(outer.document())); // itself
  // Inner is already inside Outer. Putting Outer into Inner would make each contain the other, so
  // it is refused although Inner has no direct link to Outer.
  QVERIFY(!inner.document()->canAddSubDocument(outer.document())); // through nesting
  QVERIFY(!inner.document()->canAddCustomTransformer(QStringLiteral("Outer")));
  QVERIFY(outer.document()->canAddCustomTransformer(QStringLiteral("Inner")));
  // A name without an embedded definition cannot take part in a circle, so it is allowed.
  QVERIFY(main->canAddCustomTransformer(QStringLiteral("NotEmbedded")));
  QCOMPARE(inner.document()->network()->getInstances(), 1);

  // Removing a definition with its instances takes their connections.
  const DovObjectID src = b.transformer(QStringLiteral("Junction"), QStringLiteral("S"), {});
  // The instance of Outer was added before the Junction, so it comes first in the list.
  const DovObjectID inst = main->transformerNodes().first()->id();
  const DovObjectID link = b.link(src, QStringLiteral("out:Output"), inst, QStringLiteral("in:In"));
  QVERIFY(link);
  b.superDoc()->removeSubDocWithRefs(outer.document());
  QVERIFY(!main->nodeWithID(inst));
  QVERIFY(!main->linkWithID(link));
  QVERIFY(!b.superDoc()->subDocument(QStringLiteral("Outer")));
  QVERIFY(b.delegate()->calls().contains(QStringLiteral("notifyDocumentRemoved Outer")));
  b.superDoc()->deleteRemovedDocs();
  // The only instance of Inner was inside Outer. Its count is checked after deleteRemovedDocs(),
  // when the removed definition is really gone.
  QCOMPARE(inner.document()->network()->getInstances(), 0);
}

void TestModelMembers::subDocumentMembers()
{
  DovModelBuilder b;
  auto sub = b.subDocument(QStringLiteral("Def"));
  sub.input(QStringLiteral("In"));
  DovSubDoc* doc = sub.document();
  doc->setParameterValue(QStringLiteral("CATEGORY"), QStringLiteral("Geometry Tools"), true);
  doc->setParameterValue(QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("Yes"), true);
  QVERIFY(doc->network()->blockedLooping());
  QVERIFY(!doc->network()->containsBlockingTransformers());

  // Search: name, category, description, parameter values; case ignored.
  QVERIFY(doc->searchText(QStringLiteral("def")));
  QVERIFY(doc->searchText(QStringLiteral("geometry")));
  // Nothing in the definition mentions this word yet. The transformer added next carries it in a
  // parameter value, and the same search then succeeds, with a small first letter too.
  QVERIFY(!doc->searchText(QStringLiteral("raster")));
  b.transformer(QStringLiteral("Logger"), QStringLiteral("L"), {}, {{"LOG_PREFIX", "Raster here"}},
                QStringLiteral("Def"));
  QVERIFY(doc->searchText(QStringLiteral("raster")));

  // Export bracket is recorded.
  DovModelTestHooks::clearCalls();
  doc->prepareForExport();
  QVERIFY(doc->isExporting());
  doc->doneExport();
  QVERIFY(!doc->isExporting());
  QCOMPARE(DovModelTestHooks::calls(), (QStringList{"prepareForExport Def", "doneExport Def"}));

  // Password: none passes; a wrong or empty answer fails; the right one clears.
  QVERIFY(doc->promptPassword());
  DovModelBuilder p;
  auto locked = p.subDocument(QStringLiteral("Locked"));
  // The cipher used for the test puts "sealed:" in front of the text, and the way back cuts off
  // these seven characters.
  DovModelTestHooks::setPasswordCipher([](const QString& plain) { return QStringLiteral("sealed:") + plain; },
                                       [](const QString& sealed) { return sealed.mid(7); });
  locked.document()->setParameterValue(QStringLiteral("PASSWORD"), QStringLiteral("sealed:secret"), true);
  // The three answers are used up one per call of promptPassword(): a wrong one, an empty one and
  // the right one.
  p.delegate()->script(QStringLiteral("askPassword"),
                       {QStringLiteral("wrong"), QString(), QStringLiteral("secret")});
  QVERIFY(!locked.document()->promptPassword());
  QVERIFY(!locked.document()->promptPassword());
  // The failed attempts must not count as cleared, and they must not block the next try either.
  QVERIFY(!locked.document()->passwordCleared());
  QVERIFY(locked.document()->promptPassword());
  QVERIFY(locked.document()->passwordCleared());

  // Deployment parameters and automatic publication.
  GlobalParameterMgr* gpm = doc->globalParameterMgr();
  gpm->addOrUpdateDeploymentParameter({QStringLiteral("D1"), QStringLiteral("v1"), false}, true);
  gpm->addOrUpdateDeploymentParameter({QStringLiteral("D2"), QStringLiteral("v2"), false}, true);
  gpm->setDeploymentParameterOverride(QStringLiteral("D2"), QStringLiteral("local"));
  QHash<QString, QString> published, values;
  doc->publishDeploymentParameters(published, values);
  // D1 has no override, so its own value is answered among the values. D2 was overridden locally
  // and is the only entry that gets published, with "local" instead of "v2".
  QCOMPARE(values.value(QStringLiteral("D1")), QStringLiteral("v1"));
  QCOMPARE(published, (QHash<QString, QString>{{"D2", "local"}}));
}

void TestModelMembers::uniqueTransformerNamesFollowEveryNameChange()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  TransformerNodeMgr* names = main->transformerNodeMgr();
  const DovObjectID a = b.transformer(QStringLiteral("Renamer"), QStringLiteral("Sorter"), {});
  b.transformer(QStringLiteral("Renamer"), QStringLiteral("Sorter_2"), {});
  b.transformer(QStringLiteral("Renamer"), QStringLiteral("SorterX"), {});
  // Sorter and Sorter_2 are taken, so the next free number is 3. SorterX begins with the same
  // letters but has no number and does not count.
  QCOMPARE(names->uniqueName(QStringLiteral("Sorter")), QStringLiteral("Sorter_3"));
  // A name that is only the beginning of others is still free and comes back unchanged.
  QCOMPARE(names->uniqueName(QStringLiteral("Sort")), QStringLiteral("Sort"));

  // A rename frees the old name and takes the new one.
  auto* node = dynamic_cast<DovTransformerNode*>(main->nodeWithID(a));
  node->setName(QStringLiteral("Merger"));
  QCOMPARE(names->uniqueName(QStringLiteral("Merger")), QStringLiteral("Merger_2"));
  QCOMPARE(names->uniqueName(QStringLiteral("Sorter")), QStringLiteral("Sorter"));
  // The name is stored as the parameter XFORMER_NAME, so replacing the list renames the node
  // without a call of setName(). The manager has to notice this way too.
  node->setParameterList({{QStringLiteral("XFORMER_NAME"), QStringLiteral("Joiner")}});
  QCOMPARE(names->uniqueName(QStringLiteral("Merger")), QStringLiteral("Merger"));
  QCOMPARE(names->uniqueName(QStringLiteral("Joiner")), QStringLiteral("Joiner_2"));

  // A new definition keeps the transformer's own name (it used to fall
  // back to the type's name).
  node->setTransformerCfg(new TransformerCfg, false, true);
  QCOMPARE(node->name(), QStringLiteral("Joiner"));

  // Deleted, the name is free.
  delete node;
  QCOMPARE(names->uniqueName(QStringLiteral("Joiner")), QStringLiteral("Joiner"));
}

void TestModelMembers::nodeMembers()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  // Transformer state: a required parameter without a value, or a lost
  // definition, makes a node incomplete, and revalidate reports the change once.
  const DovObjectID r1 = b.transformer(QStringLiteral("Renamer"), QStringLiteral("R"), {});
  auto* renamer = dynamic_cast<DovTransformerNode*>(main->nodeWithID(r1));
  QCOMPARE(renamer->nodeState(), int(DovTransformerNode::Incomplete));
  renamer->setParameterValue(QStringLiteral("NEW_NAME"), QStringLiteral("renamed"), false);
  QCOMPARE(renamer->nodeState(), int(DovTransformerNode::Complete));
  // The first call settles the state the node has reached and may report it. The events are then
  // thrown away, so the second call has nothing new to say.
  renamer->revalidate();
  notifierOf(main)->takeEvents();
  renamer->revalidate();
  QVERIFY(notifierOf(main)->takeEvents().isEmpty());
  const DovObjectID lost =
      b.transformer(QStringLiteral("Renamer"), QStringLiteral("Lost"), QPointF(), {{"NEW_NAME", "x"}});
  auto* orphan = dynamic_cast<DovTransformerNode*>(main->nodeWithID(lost));
  // The node is complete here and the document takes note of that, so losing the definition
  // afterwards is a change that can be reported.
  orphan->revalidate();
  orphan->setTransformerCfg(nullptr, false, true);
  QCOMPARE(orphan->nodeState(), int(DovTransformerNode::Incomplete));
  notifierOf(main)->takeEvents();
  orphan->revalidate();
  QCOMPARE(notifierOf(main)->takeEvents(), QStringList{QStringLiteral("modified %1 0x1").arg(lost)});
  // The value holds "old" twice, once inside @Value() and once as plain text, and "x" between them
  // for the second rename.
  renamer->setParameterValue(QStringLiteral("NEW_NAME"), QStringLiteral("@Value(old) x old"), true);

  // Renames of attributes and feature types in parameter values.
  renamer->renameItem(0, QStringLiteral("old"), QStringLiteral("new"));
  QCOMPARE(renamer->parameterValue(QStringLiteral("NEW_NAME"), UnpackStored),
           QStringLiteral("@Value(new) x new"));
  // The first argument tells what is renamed: 0 stands for attributes, as above, and 1 for feature
  // types.
  renamer->renameItem(1, QStringLiteral("x"), QStringLiteral("y"));
  QCOMPARE(renamer->parameterValue(QStringLiteral("NEW_NAME"), UnpackStored),
           QStringLiteral("@Value(new) y new"));

  // Port renames between versions come from the catalogue's mapping.
  // The catalogue keeps its definitions.
  TransformerCfg* v1 = TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("Renamer"), 1);
  QVERIFY(v1);
  const DovObjectID r2 = b.transformer(QStringLiteral("Renamer"), QStringLiteral("R2"), {});
  auto* newest = dynamic_cast<DovTransformerNode*>(main->nodeWithID(r2));
  QCOMPARE(newest->version(), 2);
  // The map leads from a port's name to the names it is matched with. The list can be empty, as it
  // is for IN below, so callers must not count on a first entry.
  QCOMPARE(newest->renamedPorts(1, DovObjProps::OutputPort, v1),
           (QHash<QString, QStringList>{{"OUT", {"Output"}}}));
  QCOMPARE(newest->renamedPorts(1, DovObjProps::InputPort, v1), (QHash<QString, QStringList>{{"IN", {}}}));

  // Record nodes: duplicate on a writer with the schema; data type manager.
  const DovObjectID r = b.reader(QStringLiteral("CSV"), QStringLiteral("pts"),
                                 {{"A", "vex_int32"}, {"B", "vex_real64"}}, QStringLiteral("CSV_1"));
  b.writer(QStringLiteral("VXS"), QStringLiteral("other"), {}, QStringLiteral("VXS_1"));
  auto* reader = dynamic_cast<DovRecordNode*>(main->nodeWithID(r));
  QVERIFY(!reader->duplicateOnDestination(QStringLiteral("CSV_1"))); // not a writer
  DovRecordNode* copy = reader->duplicateOnDestination(QStringLiteral("VXS_1"));
  QVERIFY(copy);
  QCOMPARE(copy->keyword(), QStringLiteral("VXS_1"));
  // The copy belongs to the writer's dataset but brings the attributes of the reader with it, in
  // the same order.
  QCOMPARE(copy->featureType()->attributeNames(), (QStringList{"A", "B"}));
  // The manager belongs to the format and is shared: node, feature type and super document hand
  // out the same object.
  QCOMPARE(reader->vexDataTypeMgr(), b.superDoc()->vexDataTypeMgr(QStringLiteral("CSV"), true));
  QCOMPARE(reader->featureType()->dataTypeMgr(), reader->vexDataTypeMgr());
  QCOMPARE(reader->attributeDefinitions(QString()).size(), 2);
  QVERIFY(!reader->getVexSession());

  // Feature type helpers.
  DovFeatureType* ft = reader->featureType();
  // A blank is not allowed in the name, so it is replaced by an underscore.
  QCOMPARE(ft->adjustedAttributeName(QStringLiteral("a b"), false), QStringLiteral("a_b"));
  QCOMPARE(ft->adjustedAttributeName(QStringLiteral("A"), false),
           QStringLiteral("A")); // its own name is free
  // Names are matched without regard to case, so "a" finds the attribute "A". A name without a
  // match is mapped to itself.
  QCOMPARE(ft->nameMapping({QStringLiteral("a"), QStringLiteral("z")}),
           (QHash<QString, QString>{{"a", "A"}, {"z", "z"}}));
  QCOMPARE(ft->offeredAttributeDefinitions(QStringLiteral("own")).size(), 2);
  reader->setGeomString(QString(), QStringLiteral("vex_point"));
  QCOMPARE(ft->namedGeometries(), reader->geometryNames());

  // Annotation and bookmark colours come from the settings.
  const DovObjectID bm1 = b.bookmark({}, false, QStringLiteral("B1"));
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(main->nodeWithID(bm1));
  const QString firstColour = bookmark->getNextPaletteColour();
  QVERIFY(!firstColour.isEmpty());
  // Once a bookmark wears the proposed colour, the next proposal has to be a different one.
  bookmark->setColour(bookmark->colour(), firstColour);
  QVERIFY(bookmark->getNextPaletteColour() != firstColour);
  const DovObjectID note = b.annotation(r, QStringLiteral("<b>x</b>"));
  auto* annotation = dynamic_cast<DovAnnotationNode*>(main->nodeWithID(note));
  QCOMPARE(annotation->defaultColor(), ui::core::SettingsManager::instance()->getDefaultAnnotationColor(
                                           ui::core::SettingsManager::instance()->getActiveTheme()));

  // IO nodes: output attributes (enabled) and fixed ones (format attributes).
  auto sub = b.subDocument(QStringLiteral("Def"));
  sub.output(QStringLiteral("Out"));
  DovSubDocIONode* out = sub.document()->subDocNodes(false, true).first();
  // The flag after the braces makes the difference: false adds an ordinary attribute and true a
  // format attribute. Both count as output, but only the format attribute is fixed.
  out->featureType()->addAttribute({QStringLiteral("x"), QStringLiteral("vex_int32"), QString(), QString()},
                                   false, -1, 0);
  out->featureType()->addAttribute({QStringLiteral("fmt"), QStringLiteral("vex_int32"), QString(), QString()},
                                   true, -1, 0);
  QCOMPARE(out->outputAttributes().size(), 2);
  QCOMPARE(out->fixedAttributes().size(), 1);
  QCOMPARE(out->fixedAttributes().first().name, QStringLiteral("fmt"));
  // A new output node shows on the instances after an update request.
  main->addSubDocTransformer(sub.document(), true, true, 0, QStringLiteral("inst"));
  // This node is added when an instance of the definition already exists, so the instance has to
  // learn of it later.
  DovSubDocIONode* out2 = sub.document()->addSubDocIONode(SubDocOutput);
  out2->setName(QStringLiteral("Out2"));
  // The instance shows the new output only after this call, which is made once the node has its
  // final name.
  out2->requestUpdate(true);
  QVERIFY(main->transformerNodes().last()->featureType(QStringLiteral("Out2"), DovObjProps::OutputPort));
}

void TestModelMembers::linkStyleAndAttributeLinks()
{
  DovModelBuilder b;
  const DovObjectID r =
      b.reader(QStringLiteral("CSV"), QStringLiteral("src"), {{"A", "vex_int32"}, {"B", "vex_int32"}});
  const DovObjectID w =
      b.writer(QStringLiteral("VXS"), QStringLiteral("dst"), {{"X", "vex_int32"}, {"Y", "vex_int32"}});
  const DovObjectID l = b.link(r, QStringLiteral("out:src"), w, QStringLiteral("in:dst"));
  auto* link = dynamic_cast<DovFeatLink*>(b.superDoc()->mainDocument()->linkWithID(l));

  struct Row
  {
    const char* pen;
    const char* width;
    int style;
    int pixels;
  };
  // The style numbers are those of Qt::PenStyle, from 1 for a solid line to 5 for dash-dot-dot.
  // The widths Normal, Thick and ExtraThick become 2, 6 and 10 pixels. Names nobody knows fall
  // back to a solid line of normal width.
  for (const Row& row : {Row{"SolidLine", "Normal", 1, 2}, Row{"DashLine", "Thick", 2, 6},
                         Row{"DotLine", "ExtraThick", 3, 10}, Row{"DashDotLine", "Normal", 4, 2},
                         Row{"DashDotDotLine", "Normal", 5, 2}, Row{"Unknown", "Unknown", 1, 2}}) {
    ui::core::LinkStyle style{QStringLiteral("S"), ui::core::Colour<int>::fromQColor(QColor(1, 2, 3)),
                              ui::core::Colour<int>::fromQColor(QColor(9, 9, 9)), QLatin1String(row.pen),
                              QLatin1String(row.width)};
    // Only the row with style 3 runs in dark mode, so both colours of a link style get checked in
    // a single pass.
    ui::core::SettingsManager::darkMode_ = row.style == 3;
    link->setLinkStyle(style);
    QCOMPARE(link->penStyle(), row.style);
    QCOMPARE(link->penWidth(), row.pixels);
    QCOMPARE(link->colour(), row.style == 3 ? style.darkColour : style.colour);
    QCOMPARE(link->linkStyleName(), QStringLiteral("S"));
  }
  // The switch is static and would otherwise stay set for the tests that follow.
  ui::core::SettingsManager::darkMode_ = false;

  // The writer has no attribute called Missing, so this pair is left out while the other two are
  // connected.
  link->addAttributeLinks({{"A", "X"}, {"B", "Y"}, {"A", "Missing"}});
  QCOMPARE(link->attributeConnections(), (QSet<std::pair<QString, QString>>{{"A", "X"}, {"B", "Y"}}));
  const int count = link->attributeLinks().size();
  link->addAttributeLinks({{"A", "X"}}); // already there: nothing added
  QCOMPARE(link->attributeLinks().size(), count);
}

void TestModelMembers::recordNodeManagerOrder()
{
  DovModelBuilder b;
  for (const char* name : {"zeta", "Alpha", "mid"})
    b.reader(QStringLiteral("CSV"), QLatin1String(name), {{"A", "vex_int32"}}, QStringLiteral("CSV_1"));
  // This name would come first if the sorting went across datasets. It belongs to another keyword
  // and has to stay last.
  const DovObjectID other =
      b.reader(QStringLiteral("VXS"), QStringLiteral("aaa"), {{"Q", "vex_int32"}}, QStringLiteral("VXS_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  RecordNodeMgr* mgr = main->recordNodeMgr();
  const QList<DovObject*> before = main->getAllObjects();
  mgr->sortRecordNodeList(QStringLiteral("CSV_1"));
  QStringList names;
  for (DovRecordNode* n : mgr->getList(QStringLiteral("CSV_1")))
    names << n->featureTypeName();
  QCOMPARE(names, (QStringList{"Alpha", "mid", "zeta"}));
  QCOMPARE(main->getAllObjects().last()->id(), other); // others keep their places
  // Sorting moves nodes around in the document's list, and none may be lost or listed twice on the
  // way.
  QCOMPARE(main->getAllObjects().size(), before.size());

  mgr->setFormatAttributeList(QStringLiteral("CSV_1"), {QStringLiteral("csv_line")});
  DovRecordNode* first = mgr->getList(QStringLiteral("CSV_1")).first();
  // The list of format attributes belongs to the keyword. A node that already exists gets them
  // only when it is updated.
  mgr->updateNode(first);
  QVERIFY(first->featureType()->attribute(QStringLiteral("csv_line")));
  QVERIFY(first->featureType()->attribute(QStringLiteral("csv_line"))->isFormatAttribute());
  // The feature types of the dataset all have an attribute A, yet the name is listed once.
  QCOMPARE(mgr->getAttributesForContext(QStringLiteral("CSV_1")), (QStringList{"A", "csv_line"}));
}

// Feature types and anchored annotations are answered from sets and an index
// the document keeps: they must follow every addition, removal, re-anchoring
// and reordering exactly as a walk over the document would.
void TestModelMembers::indexedLookupsFollowEdits()
{
  DovModelBuilder b;
  const DovObjectID first =
      b.reader(QStringLiteral("CSV"), QStringLiteral("first"), {{"A", "vex_int32"}}, QStringLiteral("CSV_1"));
  const DovObjectID t = b.transformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF(300, 0));
  const DovObjectID second = b.reader(QStringLiteral("CSV"), QStringLiteral("second"), {{"A", "vex_int32"}},
                                      QStringLiteral("CSV_1"));
  const DovObjectID note = b.annotation(t, QStringLiteral("on T"));
  const DovObjectID summary = b.summaryAnnotation(t);
  const DovObjectID loose = b.annotation(DovObject::INVALID_ID, QStringLiteral("loose"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  // The slow way to the answer: it walks over the objects of the document and picks out the
  // feature types. The result of recordNodes() is measured against it.
  auto walkedRecords = [main] {
    QList<DovObjectID> ids;
    for (DovObject* o : main->getAllObjects())
      if (o->objectType() == DovObjProps::RecordNode)
        ids << o->id();
    return ids;
  };
  auto records = [main] {
    QList<DovObjectID> ids;
    for (DovRecordNode* n : main->recordNodes())
      ids << n->id();
    return ids;
  };
  auto anchoredTo = [main](DovObjectID id) {
    QList<DovObjectID> ids;
    for (DovObject* o : main->objectWithID(id)->attachedObjects())
      ids << o->id();
    return ids;
  };
  QCOMPARE(records(), (QList<DovObjectID>{first, second}));
  QCOMPARE(anchoredTo(t), (QList<DovObjectID>{note, summary}));
  auto* tNode = main->nodeWithID(t);
  QCOMPARE(tNode->summaryAnnotation()->id(), summary);

  // Re-anchored, the note leaves T and lands on the reader.
  auto* noteNode = static_cast<DovAnnotationNode*>(main->nodeWithID(note));
  // Attaching the note elsewhere has to do two things at once: take it off the old anchor and put
  // it on the new one. The two lines below check both sides.
  noteNode->attach(first);
  QCOMPARE(anchoredTo(t), (QList<DovObjectID>{summary}));
  QCOMPARE(anchoredTo(first), (QList<DovObjectID>{note}));
  static_cast<DovAnnotationNode*>(main->nodeWithID(loose))->attach(first);
  // The annotations are listed in the order in which they were attached here, with the note before
  // the loose one.
  QCOMPARE(anchoredTo(first), (QList<DovObjectID>{note, loose}));

  // A removed annotation is no longer anchored; a removed anchor lets go of
  // its annotations.
  delete main->objectWithID(note);
  QCOMPARE(anchoredTo(first), (QList<DovObjectID>{loose}));
  delete main->objectWithID(first);
  // The annotation outlives its anchor but must not keep the id of an object that no longer
  // exists.
  QCOMPARE(static_cast<DovAnnotationNode*>(main->nodeWithID(loose))->anchorID(), DovObject::INVALID_ID);
  QCOMPARE(records(), (QList<DovObjectID>{second}));
  delete main->objectWithID(summary);
  QVERIFY(!tNode->summaryAnnotation());
  QVERIFY(anchoredTo(t).isEmpty());

  // A reordering of the feature types shows in the list at once.
  b.reader(QStringLiteral("CSV"), QStringLiteral("Alpha"), {{"A", "vex_int32"}}, QStringLiteral("CSV_1"));
  main->recordNodeMgr()->sortRecordNodeList(QStringLiteral("CSV_1"));
  // The list has to agree with the walk in order as well as in content, since sorting changes only
  // the order.
  QCOMPARE(records(), walkedRecords());
  QStringList names;
  for (DovRecordNode* n : main->recordNodeMgr()->getList(QStringLiteral("CSV_1")))
    names << n->featureTypeName();
  QCOMPARE(names, (QStringList{"Alpha", "second"}));
}

// Datasets are found by keyword through an index: it must follow datasets
// that come, go, move and are renamed by a direct write of their field.
void TestModelMembers::datasetsAreFoundByKeywordThroughEveryChange()
{
  DovModelBuilder b;
  b.reader(QStringLiteral("CSV"), QStringLiteral("a"), {}, QStringLiteral("CSV_1"));
  b.reader(QStringLiteral("CSV"), QStringLiteral("b"), {}, QStringLiteral("CSV_2"));
  b.reader(QStringLiteral("SQLDB"), QStringLiteral("c"), {}, QStringLiteral("SQLDB_1"));
  b.writer(QStringLiteral("VXS"), QStringLiteral("out"), {}, QStringLiteral("VXS_1"));
  DovMainDoc* main = b.superDoc()->mainDocument();
  // The list mixes keywords that exist, some that come into use only later, one that never does
  // and an empty one, so that each step is checked for false hits too.
  const QStringList asked{"CSV_1", "CSV_2", "CSV_3", "SQLDB_1", "VXS_1", "VXS_2", "NOPE", ""};
  // Every keyword, listed or not, is found where a search in order finds it.
  const auto check = [&](const char* step) {
    // The reference is a plain search through the keywords in document order. It gives -1 for one
    // that is not there, and keywordIdx() has to say the same.
    const QStringList order = main->keywords(true, true);
    for (const QString& keyword : asked) {
      const int expected = int(order.indexOf(keyword));
      QVERIFY2(main->keywordIdx(keyword) == expected, qPrintable(QString("%1: %2").arg(step, keyword)));
      DatasetMgr* found = main->datasetMgr(keyword);
      // An unlisted keyword must find no dataset. A listed one must find a dataset that bears this
      // keyword now, so an index entry from before a rename is noticed.
      QVERIFY2(expected < 0 ? !found : found && found->keyword == keyword,
               qPrintable(QString("%1: %2").arg(step, keyword)));
    }
  };
  check("as built");
  main->moveDataset(QStringLiteral("CSV_1"), false, 2, false);
  check("moved");
  // The field is written directly, and the document is not told. The lookup has to find out by
  // itself that CSV_2 no longer leads to this dataset.
  main->datasetMgr(QStringLiteral("CSV_2"))->keyword = QStringLiteral("CSV_3");
  check("renamed");
  // CSV_2 was the keyword of another dataset until the step before. It must now lead to this one
  // and not to its former owner.
  main->datasetMgr(QStringLiteral("SQLDB_1"))->keyword = QStringLiteral("CSV_2");
  check("renamed to a former keyword");
  // The dataset leaves the document and belongs to the test until it is put back, so its keyword
  // must find nothing in the meantime.
  std::unique_ptr<DatasetMgr> taken = main->takeDataset(QStringLiteral("CSV_3"));
  QVERIFY(taken);
  check("taken");
  // Put back at 0, the dataset pushes the others along by one, so their positions change although
  // nobody touched them.
  main->insertDataset(std::move(taken), 0);
  check("put back first");
  QVERIFY(main->addDataset(QStringLiteral("VXS_2"), QStringLiteral("WRITER"), QStringLiteral("VXS")));
  check("added");
  // A keyword that is in use is refused, and so the document stays as it was.
  QVERIFY(!main->addDataset(QStringLiteral("CSV_1"), QStringLiteral("READER"), QStringLiteral("CSV")));
  main->removeDatasetWithKeyword(QStringLiteral("CSV_1"), true);
  check("removed");
  main->clearDatasets();
  check("cleared");
}

// Unlike the guiless variant, this main creates a GUI application object when the test is built
// with the GUI modules.
QTEST_MAIN(TestModelMembers)
#include "tst_vexuiwkspmodel_members.moc"
