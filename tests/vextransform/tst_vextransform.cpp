// The transformer catalogue: definition files, the starter set, versions,
// ports, parameters, linked custom transformers and the file readers.

#include "compoundtransformercfg.h"
#include "featurewritertransformercfg.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/def/vxtfile.h"
#include "vxwcomponentreader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// QStringLiteral accepts only a literal, so the build has to define this macro as a quoted path.
const QString kStarter = QStringLiteral(VEX_STARTER_TRANSFORMERS);
// Definitions only the catalogue's own tests read: hidden, deprecated,
// unmet and package items beside the starter ones.
const QString kTestDefinitions = QStringLiteral(VEX_TEST_TRANSFORMERS);

// No separator is inserted, so the fixture root has to end with one.
QString fixtures() { return platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers"); }

// Returns false when the file cannot be opened or not all bytes are accepted. An existing file is
// overwritten, but a missing folder is not created. The file is closed on return, so the catalogue
// can read it straight away.
bool writeFile(const QString& path, const QByteArray& data)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Keeps the order of the ports, which the tests compare as well, and drops their flags.
QStringList names(const QList<TransformerCfg::PortDefinition>& ports)
{
  QStringList out;
  for (const auto& p : ports)
    out << p.name;
  return out;
}

// Loads the starter set, the test definitions and the fixtures, in that order of precedence. The
// fixtures add MyCustom and Protected but also a broken definition, so tests that demand a
// catalogue without read errors must choose their folders themselves. The returned manager is the
// shared one and is not owned by the caller.
TransformerMgr* useStarterAndFixtures()
{
  platform::seams::Catalogue::useFolders({kStarter, kTestDefinitions, fixtures()});
  return TransformerMgr::getTransformerMgr();
}

// Everything a copy answers, as text: two copies compare equal when no
// edit of one reached the other.
QString describe(const TransformerCfg& cfg)
{
  QStringList lines;
  lines << cfg.name() << cfg.displayName() << QString::number(cfg.version()) << QString::number(cfg.kind())
        << cfg.getIdentifier() << cfg.filePath() << cfg.categories().join(QLatin1Char(','))
        << cfg.descriptionLines().join(QLatin1Char(',')) << cfg.guiLines().join(QLatin1Char('|'))
        << names(cfg.inputPorts()).join(QLatin1Char(',')) << names(cfg.outputPorts()).join(QLatin1Char(','))
        << QString::number(cfg.fromExchange());
  // Values appear only for names the definition declares. A value set under another name leaves
  // the text unchanged.
  for (const QString& name : cfg.getParameterNames())
    lines << name + QLatin1Char('=') + cfg.parameterValue(name);
  const auto annotations = cfg.getParameterAnnotations();
  for (auto it = annotations.begin(); it != annotations.end(); ++it)
    lines << QStringLiteral("note ") + it.key() + QLatin1Char('=') + it.value().text;
  const auto attributes = cfg.getInputAttributes();
  // Just the number of attributes per port is written, so an edit that is meant to show up here
  // has to change that number.
  for (auto it = attributes.begin(); it != attributes.end(); ++it)
    lines << QStringLiteral("attributes ") + it.key() + QLatin1Char('=') + QString::number(it.value().size());
  return lines.join(QLatin1Char('\n'));
}

using CfgEdit = std::function<void(TransformerCfg&)>;
} // namespace
// QTest columns and QFETCH store values as QVariant, which needs this declaration. It must stand
// at global scope, which is why the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(CfgEdit)
namespace {} // namespace

// The tests share one TransformerMgr. Those that look up definitions first choose their folders
// through useFolders(), so none of them depends on what an earlier test loaded.
class TestCatalogue : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void starterCatalogue_data();
  void starterCatalogue();
  void starterVersions_data();
  void starterVersions();
  void starterFacts();
  void exampleWorkspaceTypes();
  void malformedDefinitionsGiveReadErrors();
  void versionsAndNewest();
  void firstFolderWins();
  void browsingAndIteration();
  void dynamicPorts();
  void parametersAndCopies();
  void copiesKeepTheirChangesToThemselves_data();
  void copiesKeepTheirChangesToThemselves();
  void validationAndAttributeReferences();
  void queryFormsCarryCurrentValues();
  void upgrades();
  void reloadKeepsSubdirsAndAddedDefinitions();
  void linkedCustomTransformers();
  void damagedCustomTransformerIsAReadError();
  void remoteAndDeletedDefinitions();
  void featureWriterUserAttributes();
  void isValidVXWFile_data();
  void isValidVXWFile();
  void componentReaderOnContainers();
};

void TestCatalogue::starterCatalogue_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("category");
  // Listed in ascending order: the test compares with a sorted list and takes the last entry as
  // the newest version.
  QTest::addColumn<QList<int>>("versions");
  // The ports and parameters describe the newest version. Older ones are covered by
  // starterVersions_data().
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<QStringList>("outputs");
  QTest::addColumn<QStringList>("parameters");
  const QStringList io = {QStringLiteral("Input")};
  // The lambda fixes the column types. Passing the values directly would need the exact QList and
  // QStringList types spelled out in each row, because QTest checks them against the columns.
  const auto row = [](const char* name, const char* category, QList<int> versions, QStringList inputs,
                      QStringList outputs, QStringList parameters) {
    QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(category) << versions << inputs
                        << outputs << parameters;
  };
  row("Junction", "Workflow", {1}, io, {"Output"}, {});
  row("Logger", "Debugging", {1}, io, {"Logged"}, {"LOG_PREFIX", "LOG_LEVEL", "MAX_FEATURES"});
  row("Inspector", "Debugging", {1}, io, {}, {"VIEW_NAME"});
  row("Terminator", "Workflow", {1}, io, {}, {"MESSAGE"});
  row("AttributeManager", "Attributes", {1, 2, 3}, io, {"Output"}, {"ATTR_TABLE"});
  row("Tester", "Filters", {1, 2}, {"INPUT"}, {"PASSED", "FAILED"},
      {"TEST_CLAUSE", "BOOL_OP", "COMPOSITE_TEST"});
  row("OldTester", "Filters", {1}, {"INPUT"}, {"PASSED", "FAILED"}, {"TEST_CLAUSE"});
  row("Clipper", "Geometry", {1, 2}, {"Clipper", "Candidate"}, {"Inside", "Outside", "<Rejected>"},
      {"MERGE_ATTRIBUTES"});
  row("PortRenamer", "Testing", {1, 2}, {"IN"}, {"a", "B1", "B2", "C"}, {});
  row("FeatureReader", "Integrations", {1}, {"Initiator"}, {"<Schema>", "<Rejected>"},
      {"FORMAT", "DATASET", "FEATURE_TYPES", "FORMAT_PROMPT", "AUTHENTICATION", "XML_FLATTENING"});
  row("FeatureWriter", "Integrations", {1}, io, {"Summary"},
      {"FORMAT", "DATASET", "WRITER_METAFILE", "WRITER_FEATURE_TYPE_PARAMS", "OUTPUT_PORTS",
       "OUTPUT_PORTS_MODE", "FORMAT_DIRECTIVES", "FORMAT_PROMPT", "WRITER_OPTIONS"});
  row("Creator", "Creators", {1}, {}, {"Created"}, {"NUMBER_TO_CREATE", "ATEND"});
  row("VariableSetter", "Workflow", {1}, io, {"Output"}, {"VAR_NAME", "VALUE"});
  row("VariableRetriever", "Workflow", {1}, io, {"Output"}, {"VAR_NAME", "ATTR"});
  row("InlineQuerier", "Databases", {1}, io, {"Result"}, {"TABLE_DEF"});
  row("MapTextLabeller", "Cartography", {1}, io, {"Output"}, {"LABELEZ_DEF", "INPUT_TAGS"});
  row("MapnikRasterizer", "Cartography", {1}, io, {"Raster"}, {"MAPNIK_CONFIG"});
  row("PDFPageFormatter", "Cartography", {1}, io, {"Output"}, {"PAGE_OBJECTS"});
  // The slash belongs to one category name; the test expects a list with this single entry, not
  // two categories.
  row("RCaller", "Calculators/Statistics", {1}, io, {"Result"}, {"TABLE_DEF"});
  row("PythonCaller", "Integrations", {1}, io, {"Output"}, {"PYTHON_SYMBOL", "PYTHON_SOURCE"});
  row("PythonCreator", "Integrations", {1}, {}, {"Output"}, {"PYTHON_SYMBOL", "PYTHON_SOURCE"});
  row("Calculator", "Calculators", {1}, io, {"Output", "<Rejected>"}, {"EXPRESSION"});
  row("AttributeValueMapper", "Attributes", {1}, io, {"Output"},
      {"SOURCE_ATTR", "OUTPUT_ATTR", "VALUE_MAP", "DEFAULT_OUTPUT"});
  row("AttributeRangeMapper", "Attributes", {1}, io, {"Output"},
      {"SOURCE_ATTR", "OUTPUT_ATTR", "RANGES", "DEFAULT_OUTPUT"});
  // The versions have a gap and start at 0, so code that counts upwards from 1 or assumes
  // consecutive numbers fails on this row.
  row("pkg.geo.Splitter", "Geometry", {0, 2, 3}, io, {"Parts"}, {"PART_COUNT"});
  row("NeedsLibrary", "A/X", {1}, io, {"Output"}, {});
  row("HiddenHelper", "B/X", {1}, io, {"Output"}, {});
  row("AllCategoryItem", "All", {1}, io, {"Output"}, {});
}

void TestCatalogue::starterCatalogue()
{
  QFETCH(QString, name);
  QFETCH(QString, category);
  QFETCH(QList<int>, versions);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(QStringList, parameters);
  // The fixtures folder is left out because it holds a broken definition, and the check below
  // allows no read errors.
  platform::seams::Catalogue::useFolders({kStarter, kTestDefinitions});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  // value(0) gives an empty error for an empty list, whereas first() would not be allowed there.
  // That matters because the message may be built even when the check passes.
  QVERIFY2(mgr->transformerReadErrors().isEmpty(),
           qPrintable(mgr->transformerReadErrors().value(0).messages.join(' ')));
  QList<int> found;
  for (const TransformerCfg* cfg : mgr->allVersions(name))
    found << cfg->version();
  // The order in which allVersions() answers is not part of what is tested, so the numbers are
  // sorted before they are compared.
  std::sort(found.begin(), found.end());
  QCOMPARE(found, versions);
  const TransformerCfg* newest = mgr->getTransformer(name);
  QVERIFY(newest);
  // A lookup without a version gives the highest one: 3 for AttributeManager with 1, 2 and 3, and
  // also 3 for the Splitter with 0, 2 and 3.
  QCOMPARE(newest->version(), versions.last());
  // Kind 0 is what these definition files give. A linked custom transformer answers 3, see
  // linkedCustomTransformers().
  QCOMPARE(newest->kind(), 0);
  QCOMPARE(newest->categories(), QStringList{category});
  QCOMPARE(names(newest->inputPorts()), inputs);
  QCOMPARE(names(newest->outputPorts()), outputs);
  QCOMPARE(newest->getParameterNames(), parameters);
  QVERIFY(!newest->descriptionLines().isEmpty());
}

namespace {
// Finds a version by its literal number. getTransformer() is no substitute for version 0:
// versionsAndNewest() shows it answering 0 with the newest version. Gives null when the number is
// not there.
const TransformerCfg* exactVersion(const QString& name, int version)
{
  for (const TransformerCfg* cfg : TransformerMgr::getTransformerMgr()->allVersions(name))
    if (cfg->version() == version)
      return cfg;
  return nullptr;
}
} // namespace

// The older versions of the starter set, which the upgrade and port-rename
// tests of the model rely on.
void TestCatalogue::starterVersions_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("version");
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<QStringList>("outputs");
  QTest::addColumn<QStringList>("parameters");
  // Compared with version 2 this one has OLD_MODE and lacks COMPOSITE_TEST. upgrades() relies on
  // both differences.
  QTest::newRow("Tester 1") << "Tester" << 1 << QStringList{"INPUT"} << QStringList{"PASSED", "FAILED"}
                            << QStringList{"TEST_CLAUSE", "BOOL_OP", "OLD_MODE"};
  // Version 2 names the same inputs Clipper and Candidate. upgrades() checks the alias that leads
  // from CLIPPEE to Candidate.
  QTest::newRow("Clipper 1") << "Clipper" << 1 << QStringList{"CLIPPER", "CLIPPEE"}
                             << QStringList{"INSIDE", "OUTSIDE", "DISCARDED"}
                             << QStringList{"MERGE_ATTRIBUTES"};
  // Version 2 has the outputs a, B1, B2 and C instead, so the change covers a port that is split
  // in two and one that has no namesake left.
  QTest::newRow("PortRenamer 1") << "PortRenamer" << 1 << QStringList{"IN"} << QStringList{"A", "B", "C", "D"}
                                 << QStringList{};
  QTest::newRow("AttributeManager 1") << "AttributeManager" << 1 << QStringList{"Input"}
                                      << QStringList{"Output"} << QStringList{"ATTR_TABLE"};
  QTest::newRow("AttributeManager 2") << "AttributeManager" << 2 << QStringList{"Input"}
                                      << QStringList{"Output"} << QStringList{"ATTR_TABLE"};
  QTest::newRow("Splitter 0") << "pkg.geo.Splitter" << 0 << QStringList{"Input"} << QStringList{"Parts"}
                              << QStringList{"PART_COUNT"};
  QTest::newRow("Splitter 2") << "pkg.geo.Splitter" << 2 << QStringList{"Input"} << QStringList{"Parts"}
                              << QStringList{"PART_COUNT"};
}

void TestCatalogue::starterVersions()
{
  QFETCH(QString, name);
  QFETCH(int, version);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(QStringList, parameters);
  platform::seams::Catalogue::useFolders({kStarter, kTestDefinitions});
  const TransformerCfg* cfg = exactVersion(name, version);
  QVERIFY(cfg);
  QCOMPARE(names(cfg->inputPorts()), inputs);
  QCOMPARE(names(cfg->outputPorts()), outputs);
  QCOMPARE(cfg->getParameterNames(), parameters);
  // The form has to list the parameters in the same order as the definition, because the
  // comparison covers the order too.
  QCOMPARE(cfg->form().parameterNames(), parameters);
  // Version 0 is left out since getTransformer() can take 0 as a request for the newest. For the
  // others the same object must come back, as the pointers are compared.
  if (version > 0)
    QCOMPARE(TransformerMgr::getTransformerMgr()->getTransformer(name, version), cfg);
  // copy() hands over a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<TransformerCfg> copy(cfg->copy());
  QCOMPARE(copy->version(), version);
  QCOMPARE(names(copy->outputPorts()), outputs);
}

// The catalogue facts of the starter table that the gallery, the run and the
// views read.
void TestCatalogue::starterFacts()
{
  platform::seams::Catalogue::useFolders({kStarter, kTestDefinitions});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  // Looks up the newest version by name. The results are used without a null check, so a name
  // passed here has to exist in the loaded folders.
  const auto get = [mgr](const char* name) { return mgr->getTransformer(QLatin1String(name)); };
  QVERIFY(get("Junction")->isJunction());
  QVERIFY(!get("Logger")->isJunction());
  QVERIFY(get("OldTester")->deprecated());
  // Three states are kept apart: a deprecated type and a hidden one are missing from the gallery,
  // while a type with unmet dependencies stays in it and reports them separately.
  QVERIFY(!get("OldTester")->availableInGallery());
  QVERIFY(!get("HiddenHelper")->availableInGallery());
  QVERIFY(get("NeedsLibrary")->availableInGallery());
  QVERIFY(!get("NeedsLibrary")->dependenciesMet());
  QCOMPARE(get("Tester")->aliases(), QStringList{"Filter"});
  QVERIFY(!get("Tester")->helpKeywordEntries().isEmpty());
  for (const char* python : {"PythonCaller", "PythonCreator"}) {
    QCOMPARE(get(python)->pythonRequirement(), QStringLiteral("python311"));
    QCOMPARE(get(python)->pythonValue(), QStringLiteral("python311"));
  }
  QVERIFY(get("Logger")->pythonRequirement().isEmpty());
  // The reader answers 1, the writer 2, and a type without a dataset such as the Logger 0.
  QCOMPARE(get("FeatureReader")->dataViewKind(), 1);
  QVERIFY(get("FeatureReader")->supportsOpenFolder());
  QCOMPARE(get("FeatureWriter")->dataViewKind(), 2);
  QVERIFY(!get("FeatureWriter")->supportsOpenFolder());
  QCOMPARE(get("Logger")->dataViewKind(), 0);
  QVERIFY(get("Logger")->datasetDescription().isEmpty());
  QVERIFY(!get("Logger")->featureTypeViewKind(QStringLiteral("roads")));
  std::unique_ptr<TransformerCfg> reader(mgr->getTransformerCopy(QStringLiteral("FeatureReader"), 1));
  reader->setParameterValue(QStringLiteral("FORMAT"), QStringLiteral("CSV"));
  // SOURCE is not a declared parameter of the reader, yet its value can be set and referred to.
  reader->setParameterValue(QStringLiteral("DATASET"), QStringLiteral("$(SOURCE)"));
  reader->setParameterValue(QStringLiteral("SOURCE"), QStringLiteral("/data/a.csv"));
  // The description holds resolved values: DATASET is $(SOURCE), SOURCE is /data/a.csv, so PATH
  // becomes /data/a.csv. The extra parentheses keep the commas inside the braces from splitting
  // the macro's arguments.
  QCOMPARE(reader->datasetDescription(),
           (QHash<QString, QString>{{"FORMAT", "CSV"}, {"PATH", "/data/a.csv"}}));
  // The result is optional. The reader gives 1 for a feature type, while the Logger above gives no
  // value at all, which differs from a kind of 0.
  QCOMPARE(reader->featureTypeViewKind(QStringLiteral("roads")), std::optional<int>(1));

  // Kinds and forms of the parameters as the lines declare them.
  const auto& logLevel = *get("Logger")->form().findParameterDefinition(QStringLiteral("LOG_LEVEL"));
  QCOMPARE(logLevel.guiType->getType(), QStringLiteral("CHOICE"));
  QCOMPARE(logLevel.choiceSettings->entries->size(), 3);
  QCOMPARE(logLevel.defaultValue->toString(), QStringLiteral("Information"));
  const auto& atEnd = *get("Creator")->form().findParameterDefinition(QStringLiteral("ATEND"));
  QCOMPARE(atEnd.guiType->getType(), QStringLiteral("CHECKBOX"));
  // A checkbox parameter keeps its value as text, so the default is the word NO and not a bool.
  QCOMPARE(get("Creator")->parameterValue(QStringLiteral("ATEND")), QStringLiteral("NO"));
  QCOMPARE(get("Clipper")->parameterValue(QStringLiteral("MERGE_ATTRIBUTES")), QStringLiteral("NO"));

  // Splitter: package, exchange, builds per version; version 0 is a real
  // version next to the newest.
  const TransformerCfg* splitter3 = exactVersion(QStringLiteral("pkg.geo.Splitter"), 3);
  // The required build belongs to a single version: version 3 asks for 24627, whereas version 0
  // asks for none and answers 0.
  QCOMPARE(splitter3->minimumBuild(), 24627);
  QCOMPARE(exactVersion(QStringLiteral("pkg.geo.Splitter"), 0)->minimumBuild(), 0);
  QVERIFY(exactVersion(QStringLiteral("pkg.geo.Splitter"), 0)->fromExchange());
  QCOMPARE(exactVersion(QStringLiteral("pkg.geo.Splitter"), 0)->packageName(), QStringLiteral("pkg.geo"));
  // An existence check takes the number literally: 0 is there, and the missing 1 is not replaced
  // by a neighbouring version.
  QVERIFY(mgr->transformerExists(QStringLiteral("pkg.geo.Splitter"), 0));
  QVERIFY(!mgr->transformerExists(QStringLiteral("pkg.geo.Splitter"), 1));
  // The default is read from the requested version's own definition.
  QCOMPARE(mgr->getTransformer(QStringLiteral("pkg.geo.Splitter"), 2)
               ->parameterValue(QStringLiteral("PART_COUNT")),
           QStringLiteral("2"));
  QVERIFY(!mgr->getTransformer(QStringLiteral("SubDocumentTransformer")));
}

// The model's example workspace loads against exactly these ports.
void TestCatalogue::exampleWorkspaceTypes()
{
  // The lookups name the version, as a saved workspace needs them to. A newer version added later
  // may change its ports without affecting these checks.
  TransformerMgr* mgr = useStarterAndFixtures();
  QCOMPARE(names(mgr->getTransformer(QStringLiteral("AttributeManager"), 3)->outputPorts()),
           QStringList{"Output"});
  QCOMPARE(names(mgr->getTransformer(QStringLiteral("Clipper"), 2)->inputPorts()),
           (QStringList{"Clipper", "Candidate"}));
  QCOMPARE(names(mgr->getTransformer(QStringLiteral("Logger"), 1)->outputPorts()), QStringList{"Logged"});
  QVERIFY(mgr->getTransformer(QStringLiteral("Logger"), 1)->hasParameter(QStringLiteral("LOG_PREFIX")));
  QVERIFY(
      mgr->getTransformer(QStringLiteral("AttributeManager"), 3)->hasParameter(QStringLiteral("ATTR_TABLE")));
  // Embedded custom transformers are the model's definitions.
  QVERIFY(!mgr->getTransformer(QStringLiteral("SubDocumentTransformer")));
}

void TestCatalogue::malformedDefinitionsGiveReadErrors()
{
  QTemporaryDir dir;
  // One good definition lies among the damaged ones, to show that reading goes on past a file that
  // fails.
  QVERIFY(QFile::copy(kStarter + QStringLiteral("/Logger.vxdef.json"),
                      dir.filePath(QStringLiteral("Logger.vxdef.json"))));
  QVERIFY(
      writeFile(dir.filePath(QStringLiteral("a_truncated.vxdef.json")), R"({"name": "Cut", "versions": [)"));
  QVERIFY(writeFile(dir.filePath(QStringLiteral("b_noname.vxdef.json")), R"({"versions": []})"));
  QVERIFY(writeFile(dir.filePath(QStringLiteral("c_noversions.vxdef.json")), R"({"name": "NoVersions"})"));
  // Four entries with different fates: version 1 is good, the second has no version number, the
  // third has text where a list of outputs belongs, and the fourth is a number instead of an
  // object.
  QVERIFY(writeFile(dir.filePath(QStringLiteral("d_badversion.vxdef.json")),
                    R"({"name": "Half", "versions": [{"version": 1, "inputs": [{"name": "In"}]},
                                                     {"inputs": []}, {"version": 3, "outputs": "x"}, 7]})"));
  QVERIFY(writeFile(dir.filePath(QStringLiteral("e_array.vxdef.json")), "[1, 2]"));
  QVERIFY(writeFile(dir.filePath(QStringLiteral("f_newer.vxdef.json")),
                    R"({"vexdef": 2, "name": "Newer", "versions": [{"version": 1}]})"));
  // The suffix is not that of a definition, so the file must be passed over without an error. If
  // it were read, the count below would be ten.
  QVERIFY(writeFile(dir.filePath(QStringLiteral("ignored.json")), "not read at all"));

  platform::seams::Catalogue::useFolders({dir.path(), fixtures()});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  QVERIFY(mgr->getTransformer(QStringLiteral("Logger")));
  // A damaged version does not take the good ones with it: version 1 of Half is loaded and version
  // 3 is not.
  QVERIFY(mgr->getTransformer(QStringLiteral("Half"), 1));
  QVERIFY(!mgr->transformerExists(QStringLiteral("Half"), 3));
  QVERIFY(mgr->getTransformer(QStringLiteral("MyCustom")));

  // A file can give several errors, one for each damaged version, so the hash has to hold more
  // than one value per key.
  QMultiHash<QString, TransformerReadError> byFile;
  for (const TransformerReadError& e : mgr->transformerReadErrors())
    byFile.insert(QFileInfo(e.file).fileName(), e);
  // Files a, b, c, e and f give one error each and d gives three, which makes eight. The ninth is
  // broken.vxdef.json from the fixtures folder.
  QCOMPARE(byFile.size(), 9);
  // A definition in a newer form is not half-read.
  QVERIFY(!mgr->getTransformer(QStringLiteral("Newer")));
  // The name is reported although the definition was refused, so a user can be told which type is
  // affected.
  QCOMPARE(byFile.value(QStringLiteral("f_newer.vxdef.json")).name, QStringLiteral("Newer"));
  QVERIFY(byFile.value(QStringLiteral("f_newer.vxdef.json")).messages.join(' ').contains("form 2"));
  QVERIFY(
      byFile.value(QStringLiteral("a_truncated.vxdef.json")).messages.join(' ').startsWith("Cannot parse"));
  QVERIFY(byFile.value(QStringLiteral("b_noname.vxdef.json")).messages.join(' ').contains("lacks"));
  QCOMPARE(byFile.value(QStringLiteral("c_noversions.vxdef.json")).name, QStringLiteral("NoVersions"));
  QVERIFY(byFile.contains(QStringLiteral("e_array.vxdef.json")));
  QVERIFY(byFile.contains(QStringLiteral("broken.vxdef.json")));
  const QList<TransformerReadError> half = byFile.values(QStringLiteral("d_badversion.vxdef.json"));
  QCOMPARE(half.size(), 3);
  QList<int> halfVersions;
  for (const auto& e : half) {
    QCOMPARE(e.name, QStringLiteral("Half"));
    QVERIFY(!e.messages.isEmpty());
    halfVersions << e.version;
  }
  // The hash does not keep the order of the versions in the file, so they are sorted for the
  // comparison.
  std::sort(halfVersions.begin(), halfVersions.end());
  // -1 stands for an entry whose version number could not be determined. Two entries of the file
  // are like that, and the third error names version 3.
  QCOMPARE(halfVersions, (QList<int>{-1, -1, 3}));

  mgr->clearTransformerReadErrors();
  QVERIFY(mgr->transformerReadErrors().isEmpty());
}

void TestCatalogue::versionsAndNewest()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  const QString am = QStringLiteral("AttributeManager");
  QCOMPARE(ITransformerMgr::NEWEST_VERSION, -1);
  QCOMPARE(mgr->getTransformer(am, ITransformerMgr::NEWEST_VERSION)->version(), 3);
  // There is no version 0 of this type, and 0 is then answered like a request for the newest.
  QCOMPARE(mgr->getTransformer(am, 0)->version(), 3);
  QCOMPARE(mgr->getTransformer(am, 2)->version(), 2);
  // A version above the newest gives null. The lookup does not fall back to version 3.
  QVERIFY(!mgr->getTransformer(am, 4));
  QVERIFY(!mgr->getTransformer(QStringLiteral("Nothing")));
  QCOMPARE(mgr->currentTransformerVersion(am), 3);
  // The same -1 that means "newest" as an argument comes back here for an unknown type. A caller
  // must not pass the result on unchecked, or a missing type turns into a request for the newest
  // version.
  QCOMPARE(mgr->currentTransformerVersion(QStringLiteral("Nothing")), -1);
  QVERIFY(mgr->transformerExists(am, ITransformerMgr::NEWEST_VERSION));
  QVERIFY(!mgr->transformerExists(QStringLiteral("Nothing"), ITransformerMgr::NEWEST_VERSION));

  // Versions 0, 2 and 3; 1 is missing.
  const QString splitter = QStringLiteral("pkg.geo.Splitter");
  QVERIFY(!mgr->transformerExists(splitter, 1));
  QVERIFY(mgr->transformerExists(splitter, 2));
  const TransformerCfg* newest = mgr->getTransformer(splitter);
  QCOMPARE(newest->version(), 3);
  QCOMPARE(newest->minimumBuild(), 24627);
  QCOMPARE(mgr->getTransformer(splitter, 2)->minimumBuild(), 0);
  QCOMPARE(newest->packageName(), QStringLiteral("pkg.geo"));
  // The display name goes without the package prefix, while the name and the identifier keep it.
  QCOMPARE(newest->displayName(), QStringLiteral("Splitter"));
  QVERIFY(newest->fromExchange());
  QCOMPARE(newest->getIdentifier(), QStringLiteral("pkg.geo.Splitter"));

  // A copy is the caller's and independent of the catalogue.
  std::unique_ptr<TransformerCfg> copy(mgr->getTransformerCopy(am, 1));
  QCOMPARE(copy->version(), 1);
  copy->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("x"));
  // The value set on the copy must not show in the catalogue, whose definition still has its empty
  // default.
  QCOMPARE(mgr->getTransformer(am, 1)->parameterValue(QStringLiteral("ATTR_TABLE")), QString());
  // A version that does not exist gives null, so callers have to check before they use the copy.
  QVERIFY(!mgr->getTransformerCopy(am, 9));
}

void TestCatalogue::firstFolderWins()
{
  QTemporaryDir first;
  QTemporaryDir second;
  // Both folders define version 1 with a different output port, so the port name tells which file
  // was used.
  QVERIFY(writeFile(first.filePath(QStringLiteral("Dup.vxdef.json")),
                    R"({"name": "Dup", "versions": [{"version": 1, "outputs": [{"name": "First"}]}]})"));
  QVERIFY(writeFile(second.filePath(QStringLiteral("Dup.vxdef.json")),
                    R"({"name": "Dup", "versions": [{"version": 1, "outputs": [{"name": "Second"}]},
                                                    {"version": 2, "outputs": [{"name": "Newer"}]}]})"));
  // Precedence applies to single versions, not to whole files. Version 1 comes from the first
  // folder, version 2 exists only in the second and is still added, and two versions remain in
  // all.
  platform::seams::Catalogue::useFolders({first.path(), second.path()});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  QCOMPARE(names(mgr->getTransformer(QStringLiteral("Dup"), 1)->outputPorts()), QStringList{"First"});
  QCOMPARE(names(mgr->getTransformer(QStringLiteral("Dup"))->outputPorts()), QStringList{"Newer"});
  QCOMPARE(mgr->allVersions(QStringLiteral("Dup")).size(), 2);
}

void TestCatalogue::browsingAndIteration()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  const QStringList visible = mgr->getVisibleTransformers();
  QVERIFY(visible.contains(QStringLiteral("Tester")));
  QVERIFY(visible.contains(QStringLiteral("MyCustom")));
  // These are left out for different reasons, among them being hidden and being deprecated; a
  // lookup by name still finds them.
  for (const char* hidden : {"HiddenHelper", "OldTester", "PortRenamer"})
    QVERIFY2(!visible.contains(QLatin1String(hidden)), hidden);
  const QStringList categories = mgr->getCategories();
  for (const char* c : {"Calculators/Statistics", "A/X", "B/X", "All", "Filters"})
    QVERIFY2(categories.contains(QLatin1String(c)), c);
  // "All" is treated as an ordinary category with one member. It does not collect the transformers
  // of the other categories.
  QCOMPARE(mgr->getCategoryTransformers(QStringLiteral("All")), QStringList{"AllCategoryItem"});
  QVERIFY(mgr->getCategoryTransformers(QStringLiteral("Filters")).contains(QStringLiteral("MyCustom")));
  QCOMPARE(mgr->getTransformerNameFromAlias(QStringLiteral("Filter")), QStringLiteral("Tester"));
  QCOMPARE(mgr->getTransformerNameFromAlias(QStringLiteral("MyAlias")), QStringLiteral("MyCustom"));
  // An unknown alias gives an empty string, not the text that was passed in.
  QCOMPARE(mgr->getTransformerNameFromAlias(QStringLiteral("nothing")), QString());
  QVERIFY(!mgr->getTransformer(QStringLiteral("NeedsLibrary"))->dependenciesMet());
  // Translating there and back has to lead to the original name. Written this way the check does
  // not depend on the language in use.
  QCOMPARE(
      mgr->getCategoryNameFromLocalizedCategoryName(mgr->getLocalizedCategoryName(QStringLiteral("A/X"))),
      QStringLiteral("A/X"));

  int count = 0;
  // The position of the walk is kept in the manager, so two walks at the same time would disturb
  // each other. It has to be reset before a walk begins.
  mgr->restartIteration();
  QSet<QString> seen;
  while (TransformerCfg* cfg = mgr->getNextTransformer()) {
    ++count;
    seen.insert(cfg->name());
  }
  // Once the end is reached, further calls keep giving null and do not start over.
  QVERIFY(!mgr->getNextTransformer());
  QVERIFY(seen.contains(QStringLiteral("Protected")));
  mgr->restartIteration();
  // Without the restart above this loop would end at once with 0. With it, the second walk must
  // find as many entries as the first.
  int again = 0;
  while (mgr->getNextTransformer())
    ++again;
  QCOMPARE(again, count);
}

void TestCatalogue::dynamicPorts()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  // A reader's output ports follow its feature types (decoded entries).
  std::unique_ptr<TransformerCfg> reader(mgr->getTransformerCopy(QStringLiteral("FeatureReader"), 1));
  QVERIFY(reader->hasDynamicOutput());
  // The list is separated by blanks, and a blank inside a name is written as <space>. The three
  // entries give two ports, "roads" and "zones east", since the repeated "roads" is taken once.
  reader->setParameterValue(QStringLiteral("FEATURE_TYPES"), QStringLiteral("roads zones<space>east roads"));
  const auto outputs = reader->outputPorts();
  // The ports made from feature types come before the fixed ones, which the index checks below
  // depend on.
  QCOMPARE(names(outputs), (QStringList{"roads", "zones east", "<Schema>", "<Rejected>"}));
  QVERIFY(outputs[0].dynamic);
  QVERIFY(!outputs[2].dynamic);
  QVERIFY(outputs[3].rejected);
  // This answers the definition's own ports, three here, and not the four that the feature types
  // lead to.
  QCOMPARE(names(reader->declaredOutputPorts()).size(), 3);

  // A writer keeps its dynamic input to connect to; instances follow it.
  std::unique_ptr<TransformerCfg> writer(mgr->getTransformerCopy(QStringLiteral("FeatureWriter"), 1));
  // The copy has to be of the derived class. A copy made as a plain TransformerCfg would lose the
  // writer's own behaviour.
  QVERIFY(dynamic_cast<FeatureWriterTransformerCfg*>(writer.get()));
  QVERIFY(writer->hasDynamicInput());
  QVERIFY(writer->inputPorts().first().dynamic);
  // The declared Input stays in first place, and the registered instances follow in the order
  // given.
  writer->registerInputPorts({QStringLiteral("roads"), QStringLiteral("zones")});
  QCOMPARE(names(writer->inputPorts()), (QStringList{"Input", "roads", "zones"}));
  // One output per input only in the "PER_EACH_INPUT" mode.
  writer->registerOutputPorts({QStringLiteral("roads:roads")});
  QCOMPARE(names(writer->outputPorts()), QStringList{"Summary"});
  writer->setParameterValue(QStringLiteral("OUTPUT_PORTS_MODE"), QStringLiteral("PER_EACH_INPUT"));
  QCOMPARE(names(writer->outputPorts()), (QStringList{"Summary", "roads:roads"}));
  // Registered names never duplicate a declared port.
  writer->registerOutputPorts({QStringLiteral("Summary"), QStringLiteral("b"), QStringLiteral("b")});
  QCOMPARE(names(writer->outputPorts()), (QStringList{"Summary", "b"}));

  // Static definitions have no dynamic ports.
  QVERIFY(!mgr->getTransformer(QStringLiteral("Clipper"))->hasDynamicInput());
  // In contrast to the Clipper this type takes further inputs, although starterCatalogue() lists
  // just one port for it.
  QVERIFY(mgr->getTransformer(QStringLiteral("InlineQuerier"))->hasDynamicInput());
}

void TestCatalogue::parametersAndCopies()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  const TransformerCfg* logger = mgr->getTransformer(QStringLiteral("Logger"));
  QCOMPARE(logger->parameterValue(QStringLiteral("LOG_LEVEL")), QStringLiteral("Information"));
  QCOMPARE(logger->defaultValue(QStringLiteral("LOG_LEVEL")), QStringLiteral("Information"));
  // There are four lines for three parameters, so the number of lines cannot be used as the number
  // of parameters.
  QCOMPARE(logger->guiLines().size(), 4);
  const auto infos = logger->parameterInfos();
  QCOMPARE(infos[1].type, QStringLiteral("CHOICE"));
  QVERIFY(infos[0].optional);
  QVERIFY(!infos[1].optional);

  std::unique_ptr<TransformerCfg> copy(logger->copy());
  // The reference is stored as text before LIMIT has a value. References are followed when a value
  // is read, so the order of these calls does not matter.
  copy->setParameterValue(QStringLiteral("MAX_FEATURES"), QStringLiteral("$(LIMIT)"));
  copy->setParameterValue(QStringLiteral("LIMIT"), QStringLiteral("50"));
  copy->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("at $(MAX_FEATURES) and $(UNKNOWN)"));
  // Without a second argument the text comes back as it was set, references included.
  QCOMPARE(copy->parameterValue(QStringLiteral("LOG_PREFIX")),
           QStringLiteral("at $(MAX_FEATURES) and $(UNKNOWN)"));
  // LOG_PREFIX refers to MAX_FEATURES, which refers to LIMIT. The first step gives $(LIMIT) and
  // the second gives 50. UNKNOWN has no value, so its reference stays as text.
  QCOMPARE(copy->parameterValue(QStringLiteral("LOG_PREFIX"), 2), QStringLiteral("at 50 and $(UNKNOWN)"));
  QCOMPARE(copy->parameterValue(QStringLiteral("LOG_PREFIX"), true), QStringLiteral("at 50 and $(UNKNOWN)"));
  // A self-reference ends.
  copy->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("$(LOG_PREFIX)"));
  // Replacing the reference by its value gives the same reference again. The expansion has to stop
  // and leave the text, or it would run for ever.
  QCOMPARE(copy->parameterValue(QStringLiteral("LOG_PREFIX"), 2), QStringLiteral("$(LOG_PREFIX)"));
  QCOMPARE(logger->parameterValue(QStringLiteral("MAX_FEATURES")), QString());

  // Definitions built in code (the model's custom transformers) reparse their lines.
  TransformerCfg built;
  built.setName(QStringLiteral("Built"));
  // The lines are read as one set: the default value for A comes two lines after the parameter it
  // belongs to.
  built.setGuiLines({QStringLiteral("GUI OPTIONAL NO_EDIT TEXT A Prompt A"),
                     QStringLiteral("GUI MESSAGE Hello there"), QStringLiteral("DEFAULT_MACRO A 7"),
                     QStringLiteral("GUI GROUP A%B Group")});
  // The message and the group have no parameter name of their own and get generated ones, numbered
  // 1 and 2. The DEFAULT_MACRO line adds no entry; it only gives A the value 7.
  QCOMPARE(built.getParameterNames(), (QStringList{"A", "__MESSAGE_1", "__GROUP_2"}));
  QCOMPARE(built.parameterValue(QStringLiteral("A")), QStringLiteral("7"));
  QCOMPARE(built.parameterInfos().first().optional, true);
}

void TestCatalogue::copiesKeepTheirChangesToThemselves_data()
{
  QTest::addColumn<QString>("type");
  // The column type is the std::function alias. A bare lambda has a type of its own and would not
  // match the column, so the rows wrap theirs in CfgEdit.
  QTest::addColumn<CfgEdit>("edit");
  QTest::newRow("parameter value") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setParameterValue(QStringLiteral("FEATURE_TYPES"), QStringLiteral("roads zones"));
  });
  QTest::newRow("annotation") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setParameterAnnotation(QStringLiteral("FEATURE_TYPES"), {QStringLiteral("why"), true});
  });
  // The writer shows registered outputs only in its PER_EACH_INPUT mode, which is not set here.
  // The visible difference therefore comes from the registered input.
  QTest::newRow("registered ports") << QStringLiteral("FeatureWriter") << CfgEdit([](TransformerCfg& c) {
    c.registerOutputPorts({QStringLiteral("a")});
    c.registerInputPorts({QStringLiteral("b")});
  });
  // describe() prints the number of attributes per port, so adding one attribute to a port without
  // any is enough to be seen.
  QTest::newRow("input attributes") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setInputAttributes(
        {{QStringLiteral("Input"), {{QStringLiteral("ID"), QStringLiteral("vex_int32"), {}, {}}}}});
  });
  QTest::newRow("identifier") << QStringLiteral("FeatureReader")
                              << CfgEdit([](TransformerCfg& c) { c.setIdentifier(QStringLiteral("other")); });
  QTest::newRow("names and facts") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setName(QStringLiteral("Renamed"));
    c.setDisplayName(QStringLiteral("Shown"));
    c.setVersion(9);
    c.setKind(2);
    c.setFilePath(QStringLiteral("/elsewhere"));
    c.setCategories({QStringLiteral("Mine")});
    c.setDescriptionLines({QStringLiteral("Text")});
    c.setFromExchange(true);
  });
  QTest::newRow("declared ports") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setInputPorts({{QStringLiteral("In"), false, false}});
    c.setOutputPorts({{QStringLiteral("Out"), false, true}});
  });
  // New lines replace the whole set of parameters, so this row also checks that the names and
  // defaults of the other copies survive.
  QTest::newRow("gui lines") << QStringLiteral("FeatureReader") << CfgEdit([](TransformerCfg& c) {
    c.setGuiLines({QStringLiteral("GUI TEXT OTHER Other:"), QStringLiteral("DEFAULT_VALUE OTHER 5")});
  });
}

void TestCatalogue::copiesKeepTheirChangesToThemselves()
{
  // The copies the transformers of a workspace hold share the catalogue's
  // definition: what one copy changes stays with that copy.
  QFETCH(QString, type);
  QFETCH(CfgEdit, edit);
  TransformerMgr* mgr = useStarterAndFixtures();
  const TransformerCfg* catalogue = mgr->getTransformer(type, 1);
  QVERIFY(catalogue);
  // The text is taken before any edit. It is the reference for the catalogue's definition and for
  // both copies.
  const QString original = describe(*catalogue);
  std::unique_ptr<TransformerCfg> edited(mgr->getTransformerCopy(type, 1));
  std::unique_ptr<TransformerCfg> other(mgr->getTransformerCopy(type, 1));
  QCOMPARE(describe(*edited), original);
  edit(*edited);
  // This guards the test itself: an edit that describe() cannot show would let the comparisons
  // that follow pass without proving anything.
  QVERIFY(describe(*edited) != original);
  QCOMPARE(describe(*other), original);
  QCOMPARE(describe(*catalogue), original);
  // A copy of the edited copy has the edit; the edited copy keeps it after
  // the other copy is edited alike and goes.
  std::unique_ptr<TransformerCfg> copyOfEdited(edited->copy());
  QCOMPARE(describe(*copyOfEdited), describe(*edited));
  const QString editedText = describe(*edited);
  // The second copy gets the same edit and is then destroyed. If the two shared the changed data,
  // this would alter or release what the first copy still uses.
  edit(*other);
  other.reset();
  QCOMPARE(describe(*edited), editedText);
  QCOMPARE(describe(*catalogue), original);
  // Setting a value to the one it has changes nothing.
  std::unique_ptr<TransformerCfg> same(catalogue->copy());
  // The rows for FeatureWriter run this too, although that type does not declare FEATURE_TYPES.
  // Writing back what was read must leave the description alone there as well.
  same->setParameterValue(QStringLiteral("FEATURE_TYPES"),
                          catalogue->parameterValue(QStringLiteral("FEATURE_TYPES")));
  QCOMPARE(describe(*same), original);
}

void TestCatalogue::validationAndAttributeReferences()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  std::unique_ptr<TransformerCfg> tester(mgr->getTransformerCopy(QStringLiteral("Tester"), 2));
  QString message;
  // TEST_CLAUSE is required and has no default, so a fresh copy does not pass. The message names
  // the parameter.
  QVERIFY(!tester->validateParameters(message));
  QCOMPARE(message, QStringLiteral("Required parameter 'TEST_CLAUSE' has no value"));
  // The second reference encodes a blank: road<space>id stands for the attribute "road id", which
  // is the form used in the list of available attributes below.
  tester->setParameterValue(QStringLiteral("TEST_CLAUSE"),
                            QStringLiteral("@Value(ZONE) = A AND @Value(road<space>id) > 3"));
  QVERIFY(tester->validateParameters(message));
  // Success clears the message left by the failed call, so a caller can use the same string again.
  QVERIFY(message.isEmpty());

  QList<vxw::AttributeDef> available = {{QStringLiteral("ZONE"), QStringLiteral("vex_char(20)"), {}, {}}};
  // ZONE is available but "road id" is not, and one missing attribute is enough to report the
  // parameter. The result names parameters, not attributes.
  QCOMPARE(tester->parametersWithMissingAttributeReferences(available), QStringList{"TEST_CLAUSE"});
  available.append({QStringLiteral("road id"), QStringLiteral("vex_int32"), {}, {}});
  QVERIFY(tester->parametersWithMissingAttributeReferences(available).isEmpty());
}

void TestCatalogue::queryFormsCarryCurrentValues()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  // Without a definition there is no form, and the result is null rather than an empty form.
  QVERIFY(!TransformerCfg::getQuery(nullptr, nullptr));
  std::unique_ptr<TransformerCfg> logger(mgr->getTransformerCopy(QStringLiteral("Logger"), 1));
  logger->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("outside zone"));
  logger->setParameterAnnotation(QStringLiteral("LOG_PREFIX"), {QStringLiteral("why"), true});
  // The caller owns the form. It is filled from this copy, so it carries the copy's values and
  // annotations, not the catalogue's.
  std::unique_ptr<ui::param::model::Form> query(TransformerCfg::getQuery(nullptr, logger.get()));
  QVERIFY(query);
  QCOMPARE(query->parameterNames(), logger->getParameterNames());
  QCOMPARE(query->parameterByName(QStringLiteral("LOG_PREFIX"))->value(), QStringLiteral("outside zone"));
  // This parameter was not set on the copy, so the form shows its default.
  QCOMPARE(query->parameterByName(QStringLiteral("LOG_LEVEL"))->value(), QStringLiteral("Information"));
  QCOMPARE(query->annotations().value(QStringLiteral("LOG_PREFIX")).text, QStringLiteral("why"));
  // The definition form walks the same parameters in form order.
  QCOMPARE(logger->form().parameterNames(), logger->getParameterNames());
  QVERIFY(logger->form().findParameterDefinition(QStringLiteral("MAX_FEATURES")));
  QCOMPARE(logger->getParameterAnnotations().size(), 1);
}

void TestCatalogue::upgrades()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  std::unique_ptr<TransformerCfg> v1(mgr->getTransformerCopy(QStringLiteral("Tester"), 1));
  v1->setParameterValue(QStringLiteral("TEST_CLAUSE"), QStringLiteral("a = b"));
  v1->setParameterValue(QStringLiteral("OLD_MODE"), QStringLiteral("x"));
  // The upgrade creates a new object, which the caller owns. The old one is not altered and is
  // used again further down.
  std::unique_ptr<TransformerCfg> v2(v1->upgradeTarget());
  QVERIFY(v2);
  QCOMPARE(v2->version(), 2);
  // Values are carried over by parameter name. TEST_CLAUSE exists in both versions and keeps its
  // text, BOOL_OP was not set and answers OR, and OLD_MODE is dropped with its value because
  // version 2 does not know it.
  QCOMPARE(v2->parameterValue(QStringLiteral("TEST_CLAUSE")), QStringLiteral("a = b"));
  QCOMPARE(v2->parameterValue(QStringLiteral("BOOL_OP")), QStringLiteral("OR"));
  QVERIFY(!v2->hasParameter(QStringLiteral("OLD_MODE")));
  // Null means that there is nothing to upgrade to, so callers must expect it.
  QVERIFY(!v2->upgradeTarget()); // already the newest

  std::unique_ptr<TransformerCfg> old(mgr->getTransformerCopy(QStringLiteral("OldTester"), 1));
  QVERIFY(old->deprecated());
  // An upgrade can lead to a different type: a deprecated definition names its successor.
  QCOMPARE(old->upgradeTransformerName(), QStringLiteral("Tester"));
  std::unique_ptr<TransformerCfg> replaced(old->upgradeTarget());
  QCOMPARE(replaced->name(), QStringLiteral("Tester"));

  // Asked for the way from version 1 to version 2, the log lists what version 2 added.
  QCOMPARE(v1->transformerChangeLog(QStringLiteral("Tester"), 1, QString(), 2),
           QStringList{"Added COMPOSITE_TEST."});
  // The static form takes a definition and gives its changes as an HTML list. Version 1 has no
  // changes to tell, and the result is an empty string instead of an empty list element.
  QCOMPARE(TransformerCfg::transformerChangeLog(v2.get()),
           QStringLiteral("<ul><li>Added COMPOSITE_TEST.</li></ul>"));
  QCOMPARE(TransformerCfg::transformerChangeLog(v1.get()), QString());

  const TransformerCfg* renamer = mgr->getTransformer(QStringLiteral("PortRenamer"), 2);
  // The argument is the version a workspace comes from. The newer definition holds the mappings
  // that lead from there to its own ports.
  const auto mappings = renamer->portMappings(1);
  QCOMPARE(mappings.size(), 3);
  QCOMPARE(mappings[1].from, QStringLiteral("B"));
  // One old port can lead to several new ones, so a connection from B has to be considered for
  // both B1 and B2.
  QCOMPARE(mappings[1].to, (QStringList{"B1", "B2"}));
  QVERIFY(mappings[1].output);
  // There is nothing to map when coming from the same version.
  QVERIFY(renamer->portMappings(2).isEmpty());
  QCOMPARE(mgr->getTransformer(QStringLiteral("Clipper"), 2)->getInputTagAliases(),
           (QList<QPair<QString, QString>>{{"CLIPPEE", "Candidate"}}));
}

void TestCatalogue::reloadKeepsSubdirsAndAddedDefinitions()
{
  QTemporaryDir dir;
  QVERIFY(writeFile(dir.filePath(QStringLiteral("One.vxdef.json")),
                    R"({"name": "One", "versions": [{"version": 1}]})"));
  platform::seams::Catalogue::useFolders({dir.path()});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  // This definition exists only in memory and has no file, which makes it the test case for
  // surviving a reload.
  QVERIFY(platform::seams::Catalogue::addDefinition(R"({"name": "InMemory", "versions": [{"version": 4}]})"));
  // Refused because the type is known already, although version 9 itself would be new.
  QVERIFY(!platform::seams::Catalogue::addDefinition(R"({"name": "One", "versions": [{"version": 9}]})"));
  // These folders are loaded in addition to the search path. The manager has to remember them,
  // since the reload below must bring their definitions back.
  mgr->loadTransformersFromSubdirs(fixtures() + QStringLiteral("/subdirs"));
  for (const char* name : {"Joiner", "Densifier", "Concatenator"})
    QVERIFY2(mgr->getTransformer(QLatin1String(name)), name);
  QCOMPARE(mgr->getTransformer(QStringLiteral("Densifier"))->parameterValue(QStringLiteral("INTERVAL")),
           QStringLiteral("1"));

  // The spy has to be connected before the reload, or it would miss the signal.
  QSignalSpy reloaded(mgr, &TransformerMgr::transformersReloaded);
  QVERIFY(writeFile(dir.filePath(QStringLiteral("Two.vxdef.json")),
                    R"({"name": "Two", "versions": [{"version": 1}]})"));
  // One file is added and another removed, so the reload must both pick up new definitions and
  // forget those whose file is gone.
  QVERIFY(QFile::remove(dir.filePath(QStringLiteral("One.vxdef.json"))));
  mgr->reloadTransformers();
  // One reload announces itself once, however many folders and files it reads.
  QCOMPARE(reloaded.count(), 1);
  QVERIFY(mgr->getTransformer(QStringLiteral("Two")));
  QVERIFY(!mgr->getTransformer(QStringLiteral("One")));
  // The in-memory definition is still there after the reload, with its version 4.
  QCOMPARE(mgr->currentTransformerVersion(QStringLiteral("InMemory")), 4);
  QVERIFY(mgr->getTransformer(QStringLiteral("Joiner")));
  QVERIFY(mgr->transformerReadErrors().isEmpty());

  // useFolders replaces the search path and forgets the rest.
  platform::seams::Catalogue::useFolders({fixtures()});
  QVERIFY(!mgr->getTransformer(QStringLiteral("Two")));
  QVERIFY(!mgr->getTransformer(QStringLiteral("InMemory")));
  QVERIFY(!mgr->getTransformer(QStringLiteral("Joiner")));
  QVERIFY(mgr->isLoaded());
}

void TestCatalogue::linkedCustomTransformers()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  const TransformerCfg* v2 = mgr->getTransformer(QStringLiteral("MyCustom"));
  QVERIFY(v2);
  // The container file gives kind 3, while the definition files of the starter set give 0.
  QCOMPARE(v2->kind(), 3);
  QVERIFY(v2->isCustom());
  QVERIFY(v2->canBeEmbedded());
  QCOMPARE(v2->version(), 2);
  QCOMPARE(names(v2->inputPorts()), QStringList{"Input"});
  QCOMPARE(names(v2->outputPorts()), (QStringList{"Passed", "Failed"}));
  QCOMPARE(v2->getParameterNames(), QStringList{"THRESHOLD"});
  QCOMPARE(v2->parameterValue(QStringLiteral("THRESHOLD")), QStringLiteral("10"));
  QCOMPARE(v2->categories(), QStringList{"Filters"});
  QCOMPARE(v2->aliases(), QStringList{"MyAlias"});
  QCOMPARE(v2->descriptionLines(), QStringList{"Routes features."});
  QCOMPARE(v2->changeLog(), QStringList{"Adds the Failed port"});
  QCOMPARE(v2->lastEditBuild(), 24627);
  // Both versions come from this one file, which is why deleting the definition removes them
  // together, see remoteAndDeletedDefinitions().
  QVERIFY(v2->filePath().endsWith(QStringLiteral("MyCustom.vxt")));
  // The body of a version is a complete workspace text with its own first line. The checks here
  // and below show that each version keeps its own body.
  QVERIFY(v2->subDocumentString().startsWith(QStringLiteral("VXW0001\n")));
  const TransformerCfg* v1 = mgr->getTransformer(QStringLiteral("MyCustom"), 1);
  QCOMPARE(names(v1->outputPorts()), QStringList{"Passed"});
  // Version 1 has its own default and its own ports. Neither is taken from the newer version in
  // the same file.
  QCOMPARE(v1->parameterValue(QStringLiteral("THRESHOLD")), QStringLiteral("5"));
  QVERIFY(v1->subDocumentString().contains(QStringLiteral("VERSION=\"1\"")));

  const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(v2);
  QVERIFY(compound);
  QCOMPARE(compound->getTransformerFile(), v2->filePath());
  // The network is not deleted here: getNetwork() lends a pointer to an object the definition
  // keeps.
  CompoundTransformerNetwork* network = compound->getNetwork();
  QCOMPARE(network->getName(), QStringLiteral("MyCustom"));
  QCOMPARE(network->header().value(QStringLiteral("SUB_DOC_NAME")), QStringLiteral("MyCustom"));
  QCOMPARE(network->header().value(QStringLiteral("DESCRIPTION")), QStringLiteral("Routes features."));
  // A property that is not set gives an empty string.
  QCOMPARE(network->header().value(QStringLiteral("USAGE")), QString());
  // A copy keeps its type and builds its own network.
  std::unique_ptr<TransformerCfg> copy(v2->copy());
  auto* compoundCopy = dynamic_cast<CompoundTransformerCfg*>(copy.get());
  QVERIFY(compoundCopy);
  // The pointers must differ. With a shared network one definition could change or destroy what
  // the other still uses.
  QVERIFY(compoundCopy->getNetwork() != network);
  QCOMPARE(compoundCopy->getNetwork()->getName(), QStringLiteral("MyCustom"));
  auto* external = dynamic_cast<ExternalTransformerNetwork*>(compoundCopy->getNetwork());
  QVERIFY(external);
  // The copy was made from version 2, and its network must be built from that version's body.
  QVERIFY(external->workspace().contains("VERSION=\"2\""));

  // A file that cannot be read is no reason for a crash or an exception: the object exists, has no
  // name and lists its errors.
  ExternalTransformerNetwork missing(QStringLiteral("/nonexistent/x.vxt"), 1, mgr);
  QCOMPARE(missing.getName(), QString());
  QVERIFY(!missing.errors().isEmpty());

  const TransformerCfg* locked = mgr->getTransformer(QStringLiteral("Protected"));
  QVERIFY(locked);
  // The definition loads even though its file has a password entry. Just the start of the value is
  // compared, so the test does not depend on the rest.
  QVERIFY(IVXWComponentReader::headerValue(locked->filePath(), QStringLiteral("PASSWORD"))
              .startsWith("vexsealed:"));
}

void TestCatalogue::damagedCustomTransformerIsAReadError()
{
  QTemporaryDir dir;
  QFile source(fixtures() + QStringLiteral("/MyCustom.vxt"));
  QVERIFY(source.open(QIODevice::ReadOnly));
  const QByteArray full = source.readAll();
  // Half the file ends within an open part, which is what the expected "not closed" message refers
  // to.
  QVERIFY(writeFile(dir.filePath(QStringLiteral("Cut.vxt")), full.left(full.size() / 2)));
  // An intact definition in the same folder has to load in spite of the damaged file beside it.
  QVERIFY(QFile::copy(kStarter + QStringLiteral("/Junction.vxdef.json"),
                      dir.filePath(QStringLiteral("Junction.vxdef.json"))));
  platform::seams::Catalogue::useFolders({dir.path()});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  QVERIFY(mgr->getTransformer(QStringLiteral("Junction")));
  // Nothing of the damaged file enters the catalogue, not even a version that might have been
  // complete.
  QVERIFY(!mgr->getTransformer(QStringLiteral("MyCustom")));
  const auto errors = mgr->transformerReadErrors();
  QCOMPARE(errors.size(), 1);
  QVERIFY(errors.first().file.endsWith(QStringLiteral("Cut.vxt")));
  // The name stands near the start of the file and was read before the damage, so the error can
  // report it.
  QCOMPARE(errors.first().name, QStringLiteral("MyCustom"));
  QVERIFY(errors.first().messages.join(' ').contains(QStringLiteral("not closed")));
}

void TestCatalogue::remoteAndDeletedDefinitions()
{
  QTemporaryDir dir;
  QTemporaryDir downloads;
  // The fixture is copied first because the test deletes the definition, and that removes its file
  // from disk.
  QVERIFY(QFile::copy(fixtures() + QStringLiteral("/MyCustom.vxt"),
                      dir.filePath(QStringLiteral("MyCustom.vxt"))));
  platform::seams::Catalogue::useFolders({kStarter, dir.path()});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();

  // This folder is not part of the search path, so the definition can reach the catalogue only
  // through the explicit call.
  const QString fetched = downloads.filePath(QStringLiteral("Fetched.vxdef.json"));
  QVERIFY(writeFile(fetched, R"({"name": "Fetched", "versions": [{"version": 1}, {"version": 2}]})"));
  // The returned pointer belongs to the catalogue and must not be deleted. Asking for the newest
  // picks version 2 of the two in the file.
  TransformerCfg* remote = mgr->loadRemoteTransformer(fetched, ITransformerMgr::NEWEST_VERSION);
  QVERIFY(remote);
  QCOMPARE(remote->version(), 2);
  QVERIFY(remote->fromExchange());
  QCOMPARE(mgr->loadRemoteTransformer(fetched, 1)->version(), 1);
  QCOMPARE(mgr->allVersions(QStringLiteral("Fetched")).size(), 2); // fetched again, not twice
  // A file that is not there gives null.
  QVERIFY(!mgr->loadRemoteTransformer(downloads.filePath(QStringLiteral("missing.vxdef.json")), 1));

  std::unique_ptr<TransformerCfg> custom(mgr->getTransformerCopy(QStringLiteral("MyCustom"), 2));
  // The call is made on a copy of version 2, yet it removes the whole type from the catalogue:
  // version 1 is gone as well, and so is the file.
  custom->deleteDefinition();
  QVERIFY(!mgr->getTransformer(QStringLiteral("MyCustom"), 1));
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("MyCustom.vxt"))));
  // A native starter definition keeps its file.
  std::unique_ptr<TransformerCfg> junction(mgr->getTransformerCopy(QStringLiteral("Junction"), 1));
  junction->deleteDefinition();
  QVERIFY(!mgr->getTransformer(QStringLiteral("Junction")));
  // The definition comes from the starter folder itself, which other tests read. It leaves the
  // catalogue, but the file must stay.
  QVERIFY(QFile::exists(kStarter + QStringLiteral("/Junction.vxdef.json")));
}

void TestCatalogue::featureWriterUserAttributes()
{
  TransformerMgr* mgr = useStarterAndFixtures();
  std::unique_ptr<TransformerCfg> cfg(mgr->getTransformerCopy(QStringLiteral("FeatureWriter"), 1));
  auto* writer = dynamic_cast<FeatureWriterTransformerCfg*>(cfg.get());
  QVERIFY(writer);
  // Without the parameter there are no feature types and the list is empty; this is not an error.
  QVERIFY(writer->allUserAttributes().isEmpty());
  // Separators are nested: semicolons divide the sections, commas the fields, and <comma> the
  // attributes within a field. The blank is encoded twice: road<lt>space<gt>name becomes
  // road<space>name and then "road name". Decoding just once would leave the wrong name.
  writer->setParameterValue(
      QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"),
      QStringLiteral("WRITER_METAFILE_INFO,a,b;roads:roads,ftp_feature_type_name,roads,ftp_writer,CSV,"
                     "ftp_attribute_source,0,ftp_user_attributes,ROAD_ID<comma>vex_int32<comma>road<lt>space<"
                     "gt>name<comma>vex_char(80);"
                     "zones:zones,ftp_feature_type_name,zones,ftp_user_attributes,ZONE<comma>vex_char(20)"));
  const QList<vxw::AttributeDef> attributes = writer->allUserAttributes();
  // Two attributes come from roads and one from zones. The leading WRITER_METAFILE_INFO section is
  // no feature type and adds none.
  QCOMPARE(attributes.size(), 3);
  QCOMPARE(attributes[0].name, QStringLiteral("ROAD_ID"));
  QCOMPARE(attributes[0].type, QStringLiteral("vex_int32"));
  QCOMPARE(attributes[1].name, QStringLiteral("road name"));
  // The attributes follow the order of the feature types in the text and are put into one list
  // without the name of their type.
  QCOMPARE(attributes[2].name, QStringLiteral("ZONE"));
}

void TestCatalogue::isValidVXWFile_data()
{
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<bool>("valid");
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  QTest::newRow("workspace") << "VXW0001\n" + xml +
                                    "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\">\n</WORKSPACE>\n"
                             << true;
  // A missing TYPE is accepted and treated like a workspace, whereas a TYPE of 3 further down is
  // refused.
  QTest::newRow("no TYPE") << "VXW0001\n" + xml + "<WORKSPACE/>\n" << true;
  QTest::newRow("format definition") << "VXW0001\n" + xml + "<WORKSPACE TYPE=\"1\"/>\n" << true;
  // The first line may end in CRLF; the carriage return must not count as part of the text that is
  // compared.
  QTest::newRow("CRLF first line") << QByteArray("VXW0001\r\n<WORKSPACE TYPE=\"0\"/>\r\n") << true;
  // The start of the root element is enough. The check does not read to the end, so it gives no
  // promise that the rest of the file is complete.
  QTest::newRow("only the root start") << QByteArray("VXW0001\n<WORKSPACE TYPE=\"0\"><DOCUMENT>") << true;
  QTest::newRow("custom transformer body") << "VXW0001\n" + xml + "<WORKSPACE TYPE=\"3\"/>\n" << false;
  QTest::newRow("container") << QByteArray("#! VXT 1\n# TRANSFORMER_BEGIN X\n") << false;
  QTest::newRow("empty") << QByteArray() << false;
  QTest::newRow("first line only") << QByteArray("VXW0001\n") << false;
  QTest::newRow("other first line") << "VXW0002\n" + xml + "<WORKSPACE/>\n" << false;
  // The first line has to match from its very first byte, and a leading blank is not skipped.
  QTest::newRow("leading blank") << " VXW0001\n" + xml + "<WORKSPACE/>\n" << false;
  QTest::newRow("other root") << "VXW0001\n" + xml + "<CLIP/>\n" << false;
  QTest::newRow("not XML") << QByteArray("VXW0001\nhello world\n") << false;
  QTest::newRow("control file") << QByteArray("#! <?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n") << false;
}

void TestCatalogue::isValidVXWFile()
{
  QFETCH(QByteArray, data);
  QFETCH(bool, valid);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.vxw"));
  // The check takes a path and not bytes, so the data is written to a file first. The name ends in
  // .vxw in all rows, which leaves the content to decide.
  QVERIFY(writeFile(path, data));
  QCOMPARE(IVXWComponentReader::isValidVXWFile(path), valid);
  // A missing file answers false and needs no separate test for existence.
  QVERIFY(!IVXWComponentReader::isValidVXWFile(dir.filePath(QStringLiteral("missing.vxw"))));
}

void TestCatalogue::componentReaderOnContainers()
{
  const QString path = fixtures() + QStringLiteral("/MyCustom.vxt");
  // The name starts with another text, so the comparison below proves that the call has set it.
  QString name = QStringLiteral("before");
  const QList<ComponentVersion> versions = IVXWComponentReader::getVersions(path, name);
  QCOMPARE(name, QStringLiteral("MyCustom"));
  QCOMPARE(versions.size(), 2);
  // The newest version comes first, in contrast to the ascending lists of the other tests.
  QCOMPARE(versions[0].version, 2);
  QCOMPARE(versions[0].text, QStringLiteral("Adds the Failed port"));
  QCOMPARE(versions[1].version, 1);
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("INSERT_MODE")),
           QStringLiteral("Linked Always"));
  // A property without a value and one that is unknown both give an empty string, so callers
  // cannot tell them apart.
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("PASSWORD")), QString());
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("NOPE")), QString());

  // A damaged file answers what it could read and leaves the name alone
  // when it names none.
  QTemporaryDir dir;
  const QString cut = dir.filePath(QStringLiteral("cut.vxt"));
  QFile source(path);
  QVERIFY(source.open(QIODevice::ReadOnly));
  const QByteArray full = source.readAll();
  // Version 2 stands first in the file, so the marker of version 1 opens the second part.
  const int secondVersion = int(full.indexOf("VERSION 1 "));
  // The cut falls inside the word VERSION, five characters in. The part for version 2 stays whole
  // and is the one version that can be read.
  QVERIFY(writeFile(cut, full.left(secondVersion + 5)));
  QString cutName;
  QCOMPARE(IVXWComponentReader::getVersions(cut, cutName).size(), 1);
  // The name stands before the cut and is still reported.
  QCOMPARE(cutName, QStringLiteral("MyCustom"));
  QString untouched = QStringLiteral("kept");
  // With no file there is no name to report. The caller's string must keep its value and not be
  // cleared.
  QVERIFY(IVXWComponentReader::getVersions(dir.filePath(QStringLiteral("none.vxt")), untouched).isEmpty());
  QCOMPARE(untouched, QStringLiteral("kept"));

  // Workspace files answer from their document properties.
  const QString sample = platform::seams::Folders::fixtureRoot() + QStringLiteral("workspaces/sample.vxw");
  // The condition also covers an absent sample, since isValidVXWFile() answers false for a missing
  // file.
  if (IVXWComponentReader::isValidVXWFile(sample))
    QVERIFY(IVXWComponentReader::headerValue(sample, QStringLiteral("NO_SUCH_PROPERTY")).isEmpty());
}

// Creates only a QCoreApplication, so the tests of this class run without a display and must not
// create widgets.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_vextransform.moc"
