// Live parameter forms, validators, the parameter clipboard, the format
// catalogue view, the defaults store and the named connections.

#include "seams/calls.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/userparametermime.h"
#include "ui/param/model/validatefields.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace ui::param::model;
namespace def = ui::param::def;

namespace {

const QStringList kLines = {
    "# dataset parameters",
    "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2  Version:",
    "DEFAULT_MACRO CHOICEMAC Current",
    "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%UNITS Coordinate System",
    "GUI COORDSYS COORDSYS  Coordinate System:",
    "GUI CHOICE UNITS Metres%Feet Units:",
    "DEFAULT_VALUE UNITS Feet",
    "DEFAULT_VALUE UNITS Metres",
    "GUI MESSAGE Selected Template is 'Run Only'.<br>",
    "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:",
    "GUI TEXT UNITS Duplicate:",
    "GUI TEXT",
    "GUI PRIVATE TEXT __HELPER Helper",
    "DEFAULT_VALUE __HELPER hidden",
};

class TextSource : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
  QString text() const { return text_; }
  void setText(const QString& t) {
    text_ = t;
    emit textChanged();
  }
signals:
  void textChanged();

private:
  QString text_;
};

class RejectFoo : public StringValidateFunc {
public:
  bool validate(const QString& text, QString& message) const override {
    if (text.contains("foo")) {
      message += "no foo";
      return false;
    }
    return true;
  }
};

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

class TstVexUiParamModel : public QObject {
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void formFromGuiLines() {
    Form form(kLines);
    QCOMPARE(form.parameterNames(),
             QStringList({"CHOICEMAC", "COORD_SYS_GRP", "COORDSYS", "UNITS", "__MESSAGE_1", "FEATURE_TYPES", "__HELPER"}));
    QCOMPARE(form.rootParameterNames(),
             QStringList({"CHOICEMAC", "COORD_SYS_GRP", "__MESSAGE_1", "FEATURE_TYPES", "__HELPER"}));
    // The duplicate name and the line without a name are rejected.
    QCOMPARE(form.rejectedLines(), QStringList({"GUI TEXT UNITS Duplicate:", "GUI TEXT"}));

    QVERIFY(!form.parameterByName("COORD_SYS_GRP"));
    QVERIFY(form.parameterByName("COORD_SYS_GRP", true));
    QVERIFY(!form.parameterByName("MISSING", true));
    Parameter* choice = form.parameterByName("CHOICEMAC");
    QCOMPARE(choice->type(), QString("CHOICE_ENCODED"));
    QCOMPARE(choice->value(), QString("Current")); // default line after... before the GUI line
    QCOMPARE(form.parameterByName("UNITS")->value(), QString("Metres")); // the last default wins
    QCOMPARE(form.parameterByName("UNITS")->captionNoColon(), QString("Units"));
    QCOMPARE(form.groupContainingParameter("UNITS")->name(), QString("COORD_SYS_GRP"));
    QVERIFY(form.parameterByName("FEATURE_TYPES")->optional());

    const auto dict = form.toDict();
    QCOMPARE(dict.value("UNITS"), QString("Metres"));
    QVERIFY(!dict.contains("__HELPER"));
    QVERIFY(!dict.contains("__MESSAGE_1"));
    QVERIFY(!dict.contains("COORD_SYS_GRP"));
    QCOMPARE(form.toDict(true).value("__HELPER"), QString("hidden"));
  }

  void formPrintsItsLinesBack() {
    Form form(kLines);
    form.parameterByName("FEATURE_TYPES")->setValue("roads rivers");
    const QStringList lines = form.toStringList(true);
    QVERIFY(lines.contains("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:"));
    QVERIFY(lines.contains("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%UNITS Coordinate System"));
    QVERIFY(lines.contains("GUI MESSAGE Selected Template is 'Run Only'.<br>"));
    Form again(lines);
    QCOMPARE(again.parameterNames(), form.parameterNames());
    QCOMPARE(again.toDict(true), form.toDict(true));
    QVERIFY(again.rejectedLines().isEmpty());
    QCOMPARE(again.toStringList(true), lines); // a fixed point
  }

  void structureEdits() {
    Form form(kLines);
    QSignalSpy changed(&form, &Form::definitionChanged);
    form.parameterByName("UNITS")->setValue("Feet");
    const def::Parameter extra = def::Parameter::fromGuiType(
        def::guitype::Type::fromGuiLine("GUI INTEGER ZONE 1%60 Zone:"), QVariant("33"));
    form.insertParameter(extra, "COORDSYS");
    QCOMPARE(form.parameterNames().mid(2, 3), QStringList({"COORDSYS", "ZONE", "UNITS"}));
    QCOMPARE(form.parameterByName("UNITS")->value(), QString("Feet")); // values survive edits
    QString group, predecessor;
    QVERIFY(form.parameterGroupLocation("ZONE", group, predecessor));
    QCOMPARE(group, QString("COORD_SYS_GRP"));
    QCOMPARE(predecessor, QString("COORDSYS"));
    QVERIFY(form.toStringList(false).contains("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%ZONE%UNITS Coordinate System"));

    form.removeParameter("COORDSYS");
    QVERIFY(!form.parameterByName("COORDSYS"));
    QVERIFY(form.toStringList(false).contains("GUI DISCLOSUREGROUP COORD_SYS_GRP ZONE%UNITS Coordinate System"));
    QVERIFY(!form.parameterGroupLocation("COORDSYS", group, predecessor));

    form.appendGroup("MORE_GRP", "More", {"CHOICEMAC", "FEATURE_TYPES"});
    QCOMPARE(form.rootParameterNames(), QStringList({"COORD_SYS_GRP", "__MESSAGE_1", "__HELPER", "MORE_GRP"}));
    form.appendMessage("NOTE", "Read <b>this</b>");
    QCOMPARE(form.parameterByName("NOTE", true)->definition().settings.index(), size_t(def::kMessageKind));
    form.removeUnreferencedHiddenParameters();
    QVERIFY(!form.parameterByName("__HELPER"));
    QCOMPARE(changed.count(), 5);
  }

  void valuesBatchAndConditions() {
    def::Form definition = Form::definitionFromLines({"GUI CHOICE MODE ALL%SOME Mode:", "GUI TEXT ATTRS Attributes:"});
    def::Parameter* attrs = definition.findParameterDefinition("ATTRS");
    attrs->condition = def::ConditionalVisibility{
        1, {{ui::condexpr::Equal{ui::condexpr::ParameterName{"MODE"}, ui::condexpr::Literal{"ALL"}}, 0}}, std::nullopt};
    Form form(definition);
    QSignalSpy values(&form, &Form::parameterValueChanged);
    QSignalSpy batches(&form, &Form::valuesChanged);
    form.parameterByName("MODE")->setValue("ALL");
    QVERIFY(form.parameterByName("ATTRS")->hiddenForAnyReason());
    QVERIFY(!form.toDict().contains("ATTRS"));
    QCOMPARE(form.parameterByName("ATTRS")->state(), int(Parameter::kCondition));
    form.setValues({{"MODE", "SOME"}, {"ATTRS", "a b"}, {"UNKNOWN", "x"}});
    QVERIFY(!form.parameterByName("ATTRS")->hidden());
    QCOMPARE(values.count(), 3);
    QCOMPARE(batches.count(), 2); // one for the single change, one for the batch
    form.parameterByName("ATTRS")->setValue("a b"); // unchanged: no signal
    QCOMPARE(values.count(), 3);

    const QStringList lines = Form::commandLinesForForm(form, "VEX_SAVE_TO_WORKSPACE", "/tmp/w s.vxw",
                                                        {{"ATTRS", "say \"hi\""}});
    QCOMPARE(lines, QStringList({"    --VEX_SAVE_TO_WORKSPACE \"/tmp/w s.vxw\"", "    MODE \"SOME\"",
                                 "    ATTRS \"say \\\"hi\\\"\""}));
  }

  void validators() {
    SingleStringValidator single;
    QVERIFY(single.isIdle());
    QSignalSpy validity(&single, &Validator::validityChanged);
    single.setText("");
    QVERIFY(!single.isValid()); // empty is invalid unless allowed
    single.setOptions(SingleStringValidator::kEmptyIsValid);
    QVERIFY(single.isValid());
    single.setFunction(new RejectFoo);
    single.setText("a foo b");
    QVERIFY(!single.isValid());
    QCOMPARE(single.message(), QString("no foo"));
    single.setText("bar");
    QVERIFY(single.isValid());
    QVERIFY(single.message().isEmpty());
    QCOMPARE(validity.count(), 4);

    auto* file = new FileValidateFunc;
    file->setRequiredExtension("vxw");
    SingleStringValidator path;
    path.setFunction(file);
    path.setText("/data/work.VXW");
    QVERIFY(path.isValid());
    path.setText("/data/work.txt");
    QVERIFY(!path.isValid());
    QVERIFY(path.message().contains(".vxw"));

    TextSource source;
    StringValidator bound;
    bound.setSource(&source);
    source.setText("x");
    QVERIFY(!bound.isIdle());

    ValidateFields fields;
    QSignalSpy fieldsValidity(&fields, &ValidateFields::validityChanged);
    auto* a = new SingleStringValidator;
    fields.add(&single);
    fields.add(a);
    QVERIFY(fields.isValid());
    a->setText("");
    QVERIFY(!fields.isValid());
    delete a; // a destroyed member leaves the set
    QVERIFY(fields.isValid());
    QCOMPARE(fields.count(), 1);
    QCOMPARE(fieldsValidity.count(), 2);

    Form form(QStringList{"GUI TEXT NEEDED Needed:", "GUI OPTIONAL TEXT MAYBE Maybe:"});
    ValidateFields* formValidity = form.validator();
    QVERIFY(!formValidity->isValid());
    form.parameterByName("NEEDED")->setValue("v");
    QVERIFY(formValidity->isValid());
  }

  void clipboardRoundTrip() {
    using namespace userparametermime;
    ParameterMimeData entry;
    entry.guiType = def::guitype::Type::fromGuiLine("GUI LOOKUP_CHOICE MODE \"All Attributes\",ALL%Some,SOME Mode:");
    entry.definition = def::Parameter::fromGuiType(entry.guiType, QVariant("ALL"));
    entry.value = "SOME";
    entry.text2 = "user";
    ParameterMimeData second;
    second.guiType = def::guitype::Type::fromGuiLine("GUI NAMEDGROUP GRP \"\" Group");
    second.definition = def::Parameter::fromGuiType(second.guiType);
    QMimeData mime;
    QVERIFY(!mimeDataContainsParameters(&mime));
    toMimeData({entry, second}, &mime);
    QVERIFY(mime.hasFormat("application/x-vex-published-parameter_v3"));
    QVERIFY(mimeDataContainsParameters(&mime));
    const auto back = fromMimeData(&mime);
    QCOMPARE(back.size(), 2);
    QVERIFY(back[0] == entry);
    QCOMPARE(back[1].guiType.getAsString(), QString("GUI NAMEDGROUP GRP \"\" Group"));

    // A payload of another program: older type, entries with only a GUI
    // line, and entries that cannot be read.
    const QJsonArray foreign{
        QJsonObject{{"name", "COUNT"}, {"guiLine", "GUI INTEGER COUNT 1%9 Count:"}, {"default", "3"}, {"value", "4"}},
        QJsonObject{{"guiLine", "not a gui line"}},
        QJsonValue("text"),
        QJsonObject{{"name", "BROKEN"}, {"definition", QJsonObject{{"parameters", "nope"}}}}};
    QMimeData old;
    old.setData("application/x-vex-published-parameter_v2", QJsonDocument(foreign).toJson());
    QVERIFY(mimeDataContainsParameters(&old));
    const auto read = fromMimeData(&old);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].definition.name, QString("COUNT"));
    QCOMPARE(read[0].definition.defaultValue.value(), QVariant("3"));
    QCOMPARE(read[0].value, QString("4"));

    QMimeData garbage;
    garbage.setData("application/x-vex-published-parameter_v3", "{\"not\": \"an array\"}");
    QVERIFY(fromMimeData(&garbage).isEmpty());
    QVERIFY(fromMimeData(nullptr).isEmpty());
  }

  void formatCatalogue() {
    FormatUtil* util = FormatUtil::instance();
    QVERIFY(!util->loaded());
    QVERIFY(util->formatNames().contains("SQLDB")); // loads on first use
    QVERIFY(util->loaded());
    const auto vxs = util->properties("vxs"); // by upper-case name
    QCOMPARE(vxs.value("FORMAT_LONG_NAME"), QString("VEX Feature Store"));
    QCOMPARE(vxs.value("FORMAT_TYPE"), QString("FILE"));
    QVERIFY(util->properties("NO_SUCH_FORMAT").isEmpty());
    QVERIFY(util->isReader("VXS") && util->isWriter("VXS"));
    QVERIFY(!util->isReader("VISUALIZER"));
    QVERIFY(util->formatCategories("CSV").contains("Tabular"));
    QCOMPARE(util->helpContext("VXS", 1), QString("vxs_writer"));
    QVERIFY(util->helpContext("VXS", 6).isEmpty());
    QCOMPARE(util->errorMessages("SQLDB", true).value(2), QString("The SQL database client library is not installed."));
    QVERIFY(util->properties("ROADS").value("VDS_FILE").endsWith("roads.vds"));
    QCOMPARE(getFormatProperty("CSV", "FORMAT_FAMILY", "x"), QString("CSV"));
    QCOMPARE(getFormatProperty("CSV", "NOPE", "x"), QString("x"));
    QCOMPARE(getFormatForFamily("sql"), QString("SQLITE3"));
    QCOMPARE(Catagories::instance()->localizedName("point_cloud"), QString("Point Cloud"));

    // A reload reads the registry the fixture root now names.
    const QString root = platform::seams::Folders::tempFolder() + "/fixtures/";
    writeFile(root + "formats.json",
              R"([{"name": "ONLY", "longName": "Only Format", "type": "FILE", "reader": true, "writer": false,
                   "dependenciesMet": false, "platformSupported": false}])");
    const QString fixtureRoot = platform::seams::Folders::fixtureRoot();
    platform::seams::Folders::setFixtureRoot(root);
    QSignalSpy loadedSpy(util, &FormatUtil::formatsLoaded);
    util->setReloadFormats(true);
    util->loadFormats();
    QCOMPARE(loadedSpy.count(), 1);
    QVERIFY(util->formatNames().contains("ONLY"));
    QVERIFY(!util->formatNames().contains("VXS"));
    QVERIFY(!util->formatDependenciesMet("ONLY", true));
    QVERIFY(!util->isPlatformSupported("ONLY"));
    QCOMPARE(util->errorMessages("ONLY", true).keys(), QList<int>({0, 2}));
    platform::seams::Folders::setFixtureRoot(fixtureRoot);
  }

  void defaultsPersist() {
    {
      DefaultManager manager("Reader/CSV");
      QCOMPARE(manager.primaryDefaultSet(), QString("VEX_DEFAULT"));
      manager.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"SEPARATOR", ";"}, {"SKIP", "1"}});
      manager.updateDefaultSetValues("MINE", {{"SEPARATOR", "|"}});
      manager.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"SEPARATOR", ","}}); // replaces the set
      DefaultManager other("Reader");
      other.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"SEPARATOR", "tab"}});
    }
    DefaultManager::closeStaticDatabase();
    QVERIFY(QFile::exists(platform::seams::Folders::settingsFolder() + "/defaults.ini"));

    DefaultManager manager("Reader/CSV");
    const QHash<QString, QString> expected{{"SEPARATOR", ","}};
    QCOMPARE(manager.getValuesForPrimaryDefaultSet(), expected);
    QCOMPARE(DefaultManager("Reader").getValuesForPrimaryDefaultSet().value("SEPARATOR"), QString("tab"));
    QStringList sets = manager.defaultSets();
    sets.sort();
    QCOMPARE(sets, QStringList({"MINE", "VEX_DEFAULT"}));

    DefaultManager::copyContext("Reader/CSV", "Writer/CSV");
    manager.setContext("Writer/CSV");
    QCOMPARE(manager.getDefaultSetValues("MINE").value("SEPARATOR"), QString("|"));
    manager.removeDefaultSet("MINE");
    QCOMPARE(manager.defaultSets(), QStringList({"VEX_DEFAULT"}));
    QCOMPARE(DefaultManager("Reader/CSV").defaultSets().size(), 2);
  }

  void namedConnections() {
    NamedConnectionMgr* mgr = NamedConnectionMgr::instance();
    QVERIFY(mgr->getNamedConnections().contains("Roads Database"));
    QVERIFY(!mgr->getNamedConnection("No Such Connection"));
    auto db = mgr->getNamedConnection("Roads Database");
    QVERIFY(db);
    QCOMPARE(db->type(), QString("database"));
    auto* database = dynamic_cast<IVEXDatabaseConnection*>(db.get());
    QVERIFY(database);
    QVERIFY(database->connectionText().contains("host=db.example.test"));
    auto token = mgr->getNamedConnection("Map Tiles Token");
    QCOMPARE(dynamic_cast<IVEXTokenConnection*>(token.get())->values(), QStringList{"tile-token-123"});
    auto oauth = mgr->getNamedConnection("Cloud Drive");
    QCOMPARE(dynamic_cast<IVEXOAuthV2Connection*>(oauth.get())->webService()->clientId(), QString("cloud-client"));

    bool thrown = false;
    try {
      mgr->getNamedConnection("Broken Server");
    } catch (const WebServiceException& e) {
      thrown = true;
      QVERIFY(getWebServiceErrorMsg(e).contains("Broken Server"));
    }
    QVERIFY(thrown);

    QCOMPARE(mgr->getNamedConnectionsByService("vex server"), QStringList({"Publishing Server", "Broken Server"}));
    QCOMPARE(mgr->getNamedConnectionsByService("SQLDB", QString("web")), QStringList());
    QCOMPARE(QVEXDependentConnections(*mgr->getNamedConnection("Roads Replica")), QStringList{"Roads Database"});

    QSignalSpy changed(mgr, &NamedConnectionMgr::connectionChanged);
    QSignalSpy deleted(mgr, &NamedConnectionMgr::connectionDeleted);
    mgr->updateNamedConnection(*db, "Changed");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mgr->getNamedConnection("Roads Database")->description(), QString("Changed"));
    mgr->removeNamedConnection("Roads Database");
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!mgr->getNamedConnection("Roads Database"));

    std::unique_ptr<NcThread> thread(mgr->getNcThread());
    thread->start();
    QVERIFY(thread->wait(5000));
    QVERIFY(thread->ok);
    QVERIFY(thread->allNames.contains("Roads Database")); // the thread reads the store itself
    QCOMPARE(thread->serverNames, QStringList({"Publishing Server", "Broken Server"}));

    QVERIFY(namedConnectionShouldBeDataset("SQLDB"));
    QVERIFY(!namedConnectionShouldBeDataset("CSV"));
    std::unique_ptr<Form> query(getNamedConnectionQuery("SQLDB", nullptr));
    QVERIFY(query->parameterByName("NAMED_CONNECTION"));
    QVERIFY(!VEXSettingsBoxUtils::getSettingsBoxQuery("NO_SUCH", true, nullptr));

    Form dataset(QStringList{"GUI TEXT FIRST First:", "GUI FILENAME DATASET All_Files(*)|* Dataset:", "GUI TEXT LAST Last:"});
    dataset.parameterByName("DATASET")->setValue("Roads Database");
    convertNamedConnectionDataset(dataset, true);
    QCOMPARE(dataset.parameterNames(), QStringList({"FIRST", "NAMED_CONNECTION", "LAST"}));
    QCOMPARE(dataset.parameterByName("NAMED_CONNECTION")->value(), QString("Roads Database"));
  }
};

QTEST_GUILESS_MAIN(TstVexUiParamModel)
#include "tst_vexuiparammodel.moc"
