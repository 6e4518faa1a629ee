// The core library: settings, session creation, text functions, value
// types, the text index and the small helpers.

#include <seams/failures.h>
#include <seams/folders.h>
#include <seams/seamstest.h>
#include <seams/session.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>
#include <vexuicore/vexuicore.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace ui::core;

Q_DECLARE_METATYPE(ui::core::ColourSpec)

namespace {

class Item : public Indexible
{
public:
  Item(quint64 id, QStringList texts) : id_(id), texts_(std::move(texts)) {}
  quint64 id() const override { return id_; }
  quint64 secondaryId() const override { return id_ * 10; }
  QStringList texts() const override { return texts_; }

private:
  quint64 id_;
  QStringList texts_;
};

QList<quint64> ids(const IndexResultSet& results)
{
  QList<quint64> out;
  for (int i = 0; i < results.numObjects(); ++i)
    out << results.objectAtIndex(i).id();
  return out;
}

} // namespace

class VexUiCoreTest : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // --- settings ------------------------------------------------------------

  void settingsPersistAcrossReset()
  {
    SettingsManager* settings = SettingsManager::instance();
    QVERIFY(settings->fileName().startsWith(platform::seams::Folders::settingsFolder()));
    QSignalSpy changed(settings, &SettingsNotifier::settingChanged);
    settings->setValue(kSwitch, "Save on run", true);
    settings->setValue(kSwitch, "Save on run", true); // unchanged: no signal
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), QString("Save on run"));
    DovSettingsMgr::setInputPortSelection(2);
    settings->testEnvironment = true;

    // The same folder: values come back from the file, flags are reset.
    platform::seams::resetAll();
    QVERIFY(DovSettingsMgr::getSaveOnRun());
    QCOMPARE(settings->getSettingBool("Save on run", false, kValue), true); // scope does not matter
    QCOMPARE(DovSettingsMgr::getInputPortSelection(), 2);
    QVERIFY(!settings->testEnvironment);

    settings->unsetValue("Save on run", kValue);
    QVERIFY(!settings->hasValue("Save on run"));

    // A fresh folder: defaults again.
    VEX_SEAMS_INIT();
    QCOMPARE(DovSettingsMgr::getInputPortSelection(), 1);
  }

  void settingsWritesDisabled()
  {
    SettingsManager* settings = SettingsManager::instance();
    settings->writesDisabled = true;
    DovSettingsMgr::setHideTour(true);
    QVERIFY(!DovSettingsMgr::getHideTour());
    settings->writesDisabled = false;
    DovSettingsMgr::setHideTour(true);
    QVERIFY(DovSettingsMgr::getHideTour());
  }

  void settingsFromOtherThreads()
  {
    SettingsManager* settings = SettingsManager::instance();
    QSignalSpy changed(settings, &SettingsNotifier::settingChanged);
    QList<QThread*> threads;
    QList<QThread*> emittingThreads;
    const QMetaObject::Connection watch = connect(
        settings, &SettingsNotifier::settingChanged, this,
        [&emittingThreads] { emittingThreads << QThread::currentThread(); }, Qt::DirectConnection);
    for (int t = 0; t < 4; ++t) {
      threads << QThread::create([t, settings] {
        for (int i = 0; i < 50; ++i) {
          settings->setValue(kValue, QStringLiteral("Thread %1/Value").arg(t), i);
          settings->value(kValue, QStringLiteral("Thread %1/Value").arg((t + 1) % 4));
        }
      });
      threads.last()->start();
    }
    for (QThread* thread : threads) {
      QVERIFY(thread->wait(10000));
      delete thread;
    }
    QTRY_COMPARE(changed.count(), 200);
    disconnect(watch);
    for (QThread* thread : emittingThreads)
      QCOMPARE(thread, settings->thread()); // queued to the manager's thread
    for (int t = 0; t < 4; ++t)
      QCOMPARE(settings->getSettingInt(QStringLiteral("Thread %1/Value").arg(t), -1, kValue), 49);
  }

  void dovSettingsDefaults()
  {
    QCOMPARE(DovSettingsMgr::getConnectionStyle(), 0);
    QVERIFY(!DovSettingsMgr::getHideTour());
    QVERIFY(DovSettingsMgr::getShowUnexpectedInputDlg());
    QCOMPARE(DovSettingsMgr::getTextEditor(), QString("xdg-open"));
    QCOMPARE(DovSettingsMgr::getTextTruncationMethod(), Qt::ElideRight);
    QVERIFY(DovSettingsMgr::defaultNodeSizeToTextSize());
    QVERIFY(!DovSettingsMgr::getTriggerInspectionOnSelection());
    DovSettingsMgr::setTriggerInspectionOnSelection(true);
    QCOMPARE(SettingsManager::instance()->getSettingString(kValue, "Inspection Trigger", {}),
             QString("Selection"));
    DovSettingsMgr::setDefaultNodeSizeToTextSize(false);
    QVERIFY(!DovSettingsMgr::defaultNodeSizeToTextSize());
    QFont font = DovSettingsMgr::workspaceFont();
    font.setPointSize(23);
    DovSettingsMgr::setWorkspaceFont(font);
    QCOMPARE(DovSettingsMgr::workspaceFont().pointSize(), 23);
  }

  void linkStylesAndSearches()
  {
    SettingsManager* settings = SettingsManager::instance();
    QList<LinkStyle> styles = settings->getLinkStyles();
    QCOMPARE(styles.size(), 3);
    QCOMPARE(styles.first(), settings->getDefaultLinkStyle());
    LinkStyle mine{"Mine", Colour<int>::fromString("hsv:120,255,200,255"), Colour<int>::fromString("1,2,3,4"),
                   "DotLine", "ExtraThick"};
    settings->setValue(kUntracked, "Link Styles", settings->toJsonLinkStyles({mine}));
    styles = settings->getLinkStyles();
    QCOMPARE(styles.size(), 4);
    LinkStyle found;
    QVERIFY(settings->matchingLinkStyle(styles, "Mine", found));
    QCOMPARE(found, mine);

    for (const char* s : {"a", "b", "", "a"})
      settings->addSearch(s);
    QCOMPARE(settings->lastSearches(), QStringList({"a", "b"}));
    for (int i = 0; i < 12; ++i)
      settings->addSearch(QString::number(i));
    QCOMPARE(settings->lastSearches().size(), 10);
    QCOMPARE(settings->lastSearches().first(), QString("11"));

    const QList<PaletteColor> palette = settings->getDefaultBookmarkPalette();
    QCOMPARE(palette.size(), 8);
    QCOMPARE(settings->matchingPaletteColor(palette, "Green", {}).name, QString("Green"));
    QCOMPARE(settings->matchingPaletteColor(palette, "", palette.at(3).darkColour).name,
             QString("Transformer"));
    QVERIFY(settings->matchingPaletteColor(palette, "none", Colour<int>()).name.isEmpty());
  }

  void appArguments()
  {
    QTemporaryDir dir;
    QByteArray a0("prog"), a1("--settings-dir"), a2(dir.path().toLocal8Bit()), a3("file.vxw"),
        a4("--test-environment");
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    int argc = 5;
    SettingsManager::initFromAppArguments(argc, argv);
    QCOMPARE(argc, 2);
    QCOMPARE(QByteArray(argv[1]), QByteArray("file.vxw"));
    QVERIFY(SettingsManager::instance()->testEnvironment);
    QCOMPARE(platform::seams::Folders::settingsFolder(), dir.path());
    SettingsManager::instance()->setValue(kValue, "X", 1);
    QVERIFY(QFile::exists(dir.path() + "/vex.ini"));
  }

  // --- session creation -----------------------------------------------------------

  void sessionCreation()
  {
    QString error;
    vex::v1_1::ISession* session = createAndInitializeVEXSession("VEX_DOVEL", true, error);
    QVERIFY(session);
    QCOMPARE(getSession(), session);
    setSession(nullptr);
    QVERIFY(!getSession());
    destroyVEXSession(session);
    QCOMPARE(platform::seams::Session::liveSessions(), 0);

    platform::seams::Session::failNextCreate("The licence could not be verified.");
    QVERIFY(!createAndInitializeVEXSession("VEX_DOVEL", true, error));
    QCOMPARE(error, QString("The licence could not be verified."));
    session = createAndInitializeVEXSession("VEX_DOVEL", true, error); // consumed
    QVERIFY(session);
    destroyVEXSession(session);
    QVERIFY(!getSession());

    // The switch itself (as process tests set it) stays on.
    platform::seams::Failures::set("session.create", true, "No engine");
    QVERIFY(!createAndInitializeVEXSession("VEX_DOVEL", true, error));
    QVERIFY(!createAndInitializeVEXSession("VEX_DOVEL", true, error));
    QCOMPARE(error, QString("No engine"));
  }

  void rsaDecryptOpensSealedText()
  {
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    QCOMPARE(VEXRSAEncrypt(VEXObsoleteStringImp("geheim"), unused, sealed, unused), 0);
    QCOMPARE(rsaDecrypt(QString::fromUtf8(sealed.bytes())), QString("geheim"));
    QCOMPARE(rsaDecrypt("plain"), QString("plain"));
  }

  // --- text ------------------------------------------------------------------------

  void parsableText_data()
  {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("identity") << "road_name-2.x"
                              << "road_name-2.x";
    QTest::newRow("blank comma") << "a b,c"
                                 << "a<space>b<comma>c";
    QTest::newRow("percent quotes") << "%\"'"
                                    << "<percent><quote><apos>";
    QTest::newRow("angles at") << "<x>@"
                               << "<lt>x<gt><at>";
    QTest::newRow("brackets") << "()[]{}"
                              << "<openparen><closeparen><openbracket><closebracket><opencurly><closecurly>";
    QTest::newRow("amp pipe backslash semicolon") << "&|\\;"
                                                  << "<amp><pipe><backslash><semicolon>";
    QTest::newRow("controls") << "\t\n\r"
                              << "<tab><lf><cr>";
    QTest::newRow("parameter reference") << "$(ROOT) x"
                                         << "$(ROOT)<space>x";
    QTest::newRow("non-ascii kept") << QString::fromUtf8("Straße") << QString::fromUtf8("Straße");
  }
  void parsableText()
  {
    QFETCH(QString, plain);
    QFETCH(QString, encoded);
    QCOMPARE(vexParsableTextEncode(plain), encoded);
    QCOMPARE(vexParsableTextDecode(encoded), plain);
  }

  void parsableTextDecodeOnly()
  {
    QCOMPARE(vexParsableTextDecode("a<u003a>b<u00E9>"), QString::fromUtf8("a:bé"));
    QCOMPARE(vexParsableTextDecode("<unknown><u12>"), QString("<unknown><u12>"));
    QCOMPARE(qvex::vexParsableTextEncodeExtra("a:b c", ':', "<u003a>"), QString("a<u003a>b<space>c"));
    const QStringList list{"a b", "c,d", ""};
    QCOMPARE(vexParsableTextDecodedSplit(vexParsableTextEncodedJoin(list, " "), " "), list);
  }

  void listRoundTrips_data()
  {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("separator");
    QTest::newRow("plain") << QStringList{"a", "b"} << ",";
    QTest::newRow("blanks quotes") << QStringList{"a b", "say \"hi\"", " lead"} << ",";
    QTest::newRow("separator inside") << QStringList{"a%b", "c"} << "%";
    QTest::newRow("empty element") << QStringList{"a", "", "b"} << ",";
    QTest::newRow("multi-char separator") << QStringList{"x::y", "z"} << "::";
  }
  void listRoundTrips()
  {
    QFETCH(QStringList, list);
    QFETCH(QString, separator);
    QCOMPARE(stringToList(listToString(list, separator), separator), list);
    if (separator.size() == 1) { // the SDF and path forms take one separator character
      QCOMPARE(sdfStringToList(listToSdfString(list, separator), separator.at(0)), list);
      QCOMPARE(pathSplitter(pathJoiner(list, separator, '"'), separator.at(0), '"'), list);
      QCOMPARE(sdfStringToList(listToSdfString(list, " "), ' '), list);
    }
  }

  void listForms()
  {
    QCOMPARE(stringToList(" a , b ,, c ", ","), QStringList({"a", "b", "c"}));
    QCOMPARE(stringToList("a,,b", ",", true, true, true), QStringList({"a", "", "b"}));
    QCOMPARE(sdfStringToList("a b  \"c d\"", ' '), QStringList({"a", "b", "c d"}));
    QCOMPARE(tokenizeLine("GENERATE \"a b\" c"), QStringList({"GENERATE", "a b", "c"}));
    QCOMPARE(tokenizeLine("x \"y\"", nullptr, true), QStringList({"x", "\"y\""}));
    QCOMPARE(rawQuotifyForMappingFile("plain"), QString("plain"));
    QCOMPARE(rawQuotifyForMappingFile("C:\\a b\"c"), QString("\"C:\\\\a b\\\"c\""));
    QCOMPARE(rawUnquotifyFromMappingFile(rawQuotifyForMappingFile("C:\\a b\"c")), QString("C:\\a b\"c"));
    QCOMPARE(rawQuotifyForMappingFile(""), QString("\"\""));
    QCOMPARE(camelCase("FEATURE_TYPES", "_", " "), QString("Feature Types"));
    QCOMPARE(noPrompt("Name : "), QString("Name"));
    QCOMPARE(makePrompt("Name"), QString("Name:"));
    QCOMPARE(truncateAddEllipsis("abcdef", 4), QString::fromUtf8("abc…"));
    QCOMPARE(truncateAddEllipsis("abcd", 4), QString("abcd"));
    QCOMPARE(workspaceEncodingName("#! encoding=\"iso-8859-1\""), QString("iso-8859-1"));
    QVERIFY(workspaceEncodingName("VXW0001").isNull());
    QVERIFY(validateEncoding(QString::fromUtf8("é"), tmk::ex::Encoding(tmk::ex::EncodingType::Latin1)));
    QVERIFY(!validateEncoding(QString::fromUtf8("€"), tmk::ex::Encoding(tmk::ex::EncodingType::Latin1)));
    QCOMPARE(compareVersions("2.10", "2.9") > 0, true);
    QCOMPARE(compareVersions("1.0", "1"), 0);
    QVERIFY(stringToBoolean("Yes") && !stringToBoolean("no"));
  }

  void naturalOrder_data()
  {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");
    QTest::newRow("numbers") << "a2"
                             << "a10" << true;
    QTest::newRow("numbers reversed") << "a10"
                                      << "a2" << false;
    QTest::newRow("items") << "Item9"
                           << "Item10" << true;
    QTest::newRow("case-insensitive letters") << "apple"
                                              << "Banana" << true;
    QTest::newRow("tie case-sensitive") << "A"
                                        << "a" << true;
    QTest::newRow("tie other way") << "a"
                                   << "A" << false;
    QTest::newRow("equal") << "x1"
                           << "x1" << false;
    QTest::newRow("prefix first") << "road"
                                  << "road2" << true;
    QTest::newRow("big numbers") << "v99999999999999999999"
                                 << "v100000000000000000000" << true;
    // Capitals fold before they meet punctuation ('B' sorts as 'b', after '_').
    QTest::newRow("folded capital after underscore") << "a_b"
                                                     << "aB" << true;
    QTest::newRow("accented capital folds")
        << QString::fromUtf8("\u00c9clair") << QString::fromUtf8("\u00e9crou") << true;
  }
  void naturalOrder()
  {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, before);
    QCOMPARE(naturalStringCompare(a, b), before);
  }

  void sorting()
  {
    QStringList list{"f10", "F2", "f1", "f2"};
    sortStringList(list, 0);
    QCOMPARE(list, QStringList({"f1", "F2", "f2", "f10"}));
  }

  // --- names and files -----------------------------------------------------------------

  void names()
  {
    QCOMPARE(findNewName("Tester", {}), QString("Tester"));
    QCOMPARE(findNewName("Tester", {"Tester", "Tester_2"}), QString("Tester_3"));
    QCOMPARE(findNewName("T", {"T"}, 5, '-'), QString("T-5"));
    QCOMPARE(uniqueName("abcdef", 4, {"abcd"}), QString("ab_2"));
    QSet<QString> produced;
    QCOMPARE(validObjectName("a b", "", "", {}, produced), QString("a_b"));
    QCOMPARE(validObjectName("a-b", "", "", {}, produced), QString("a_b_2"));
    QCOMPARE(validObjectName("A_B", "", "", {}, produced), QString("A_B_3"));
    QCOMPARE(validObjectName("A_B", "", "", {}, produced, 10000, true), QString("A_B"));
    QCOMPARE(getSchemaNameAndSchemaQualifierName("public.roads", "SQLDB"),
             qMakePair(QString("public"), QString("roads")));
    QCOMPARE(getSchemaNameAndSchemaQualifierName("a.csv", "CSV"), qMakePair(QString(), QString("a.csv")));
    QCOMPARE(formatFeatureTypeDefaultName("SQLITE3"), QString("table"));
    QCOMPARE(formatFeatureTypeDefaultName("NOPE"), QString("FeatureType"));
  }

  void files()
  {
    QVERIFY(vexHome().endsWith('/'));
    QCOMPARE(vexHome(), platform::seams::Folders::installFolder());
    QCOMPARE(tempDir(), platform::seams::Folders::tempFolder());
    QVERIFY(directoryExists(tempDir()));
    QCOMPARE(resourceDirectories("transformer"),
             QStringList({platform::seams::Folders::userResourceFolder() + "/transformers",
                          vexHome() + "transformers"}));
    const QString first = createUniqueFilePath(tempDir(), "out", ".vxw");
    QCOMPARE(first, tempDir() + "/out.vxw");
    QFile(first).open(QIODevice::WriteOnly);
    QCOMPARE(createUniqueFilePath(tempDir(), "out", ".vxw"), tempDir() + "/out_2.vxw");
    QVERIFY(copyFile(first, tempDir() + "/sub/copy.vxw", false));
    QVERIFY(!copyFile(first, tempDir() + "/sub/copy.vxw", false));
    QVERIFY(copyFile(first, tempDir() + "/sub/copy.vxw", true));
    QCOMPARE(validFileName("a/b:c é.txt", false), QString("a_b_c _.txt"));
    QCOMPARE(validFileName("a/b", true), QString("a/b"));
    setMostRecentPath("/data", 3);
    QCOMPARE(getMostRecentPath(3), QString("/data"));
    TemporaryFile temp("x_XXXXXX");
    QVERIFY(temp.open());
    QVERIFY(temp.fileName().startsWith(tempDir()));
  }

  // --- value types ---------------------------------------------------------------------------

  void colourText_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColourSpec>("spec");
    QTest::addColumn<bool>("valid");
    QTest::newRow("rgb") << "10,20,30,255" << kRGB << true;
    QTest::newRow("hsv") << "hsv:359,255,0,128" << kHSV << true;
    QTest::newRow("hsl") << "hsl:200,10,20,0" << kHSL << true;
    QTest::newRow("cmyk") << "cmyk:1,2,3,4,255" << kCMYK << true;
    QTest::newRow("rgb out of range") << "256,0,0,255" << kRGB << false;
    QTest::newRow("hue out of range") << "hsv:360,0,0,255" << kHSV << false;
    QTest::newRow("negative") << "-1,0,0,255" << kRGB << false;
  }
  void colourText()
  {
    QFETCH(QString, text);
    QFETCH(ColourSpec, spec);
    QFETCH(bool, valid);
    const Colour<int> c = Colour<int>::fromString(text);
    QCOMPARE(c.spec, spec);
    QCOMPARE(c.isValid(), valid);
    QCOMPARE(c.toString(), text);
    QCOMPARE(c.toQColor().isValid(), valid);
    if (valid)
      QCOMPARE(Colour<int>::fromQColor(c.toQColor()), c);
  }

  void colourEdges()
  {
    QVERIFY(!Colour<int>().isValid());
    QVERIFY(!Colour<int>::fromString("1,2,3").isValid());
    QVERIFY(!Colour<int>::fromString("cmyk:1,2,3,255").isValid());
    QVERIFY(!Colour<int>::fromString("x,2,3,4").isValid());
    Colour<int> cmykWithoutBlack = Colour<int>::fromString("cmyk:1,2,3,4,255");
    cmykWithoutBlack.c4.reset();
    QVERIFY(!cmykWithoutBlack.isValid());
    // QVariant conversions through the registered converters.
    const Colour<int> c = Colour<int>::fromString("1,2,3,4");
    const QVariant v = QVariant::fromValue(c);
    QCOMPARE(v.value<QColor>(), QColor(1, 2, 3, 4));
    QCOMPARE(v.toString(), QString("1,2,3,4"));
    QCOMPARE(QVariant(QColor(5, 6, 7)).value<Colour<int>>().toString(), QString("5,6,7,255"));
    QCOMPARE(QVariant(QString("hsv:1,2,3,4")).value<Colour<int>>().spec, kHSV);
    QCOMPARE(QMetaType::fromName("ui::core::Colour<int>"), QMetaType::fromType<Colour<int>>());
    QCOMPARE(Core::kInactiveString, QString("<Unused>"));
    QCOMPARE(Core::kDefaultAttributeType, QString("vex_varchar(200)"));
    QCOMPARE(int(LogLevel(9)), 9);
    QCOMPARE(int(kSummary), 9);
  }

  // --- index, JSON, connections, services ------------------------------------------------------------------

  void indexFind()
  {
    Index index;
    index.add(Item(1, {"Attribute Renamer", "renames attributes"}));
    index.add(Item(2, {"Tester", "tests ATTRIBUTE values"}));
    index.add(Item(3, {"Sorter"}));
    IndexResultSet results;
    index.find("attribute", results);
    QCOMPARE(ids(results), QList<quint64>({1, 2}));
    index.find("  ATTR   renam ", results);
    QCOMPARE(ids(results), QList<quint64>({1}));
    QCOMPARE(results.objectAtIndex(0).secondaryId(), quint64(10));
    index.find("", results);
    QCOMPARE(results.numObjects(), 0);
    index.add(Item(1, {"Counter"})); // replaces
    index.find("renamer", results);
    QCOMPARE(results.numObjects(), 0);
    index.find("count", results);
    QCOMPARE(ids(results), QList<quint64>({1}));
    QCOMPARE(index.size(), 3);
  }

  void indexConcurrentFind()
  {
    Index index;
    QAtomicInt wrongResults;
    QThread* finder = QThread::create([&index, &wrongResults] {
      IndexResultSet results;
      for (int i = 0; i < 2000; ++i) {
        index.find("fixed", results);
        if (results.numObjects() != 1)
          wrongResults.fetchAndAddRelaxed(1);
      }
    });
    index.add(Item(0, {"fixed entry"}));
    finder->start();
    for (quint64 i = 1; i < 500; ++i)
      index.add(Item(i, {QStringLiteral("other %1").arg(i)}));
    QVERIFY(finder->wait(10000));
    delete finder;
    QCOMPARE(wrongResults.loadRelaxed(), 0);
  }

  void jsonStreamer()
  {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      JSONStreamer json(&buffer);
      json.startObject();
      json.write("name", "Main St");
      json.startArray("lanes");
      json.writeValue(1);
      json.writeValue(QJsonValue());
      json.endArray();
      json.writeKey("nested");
      json.startObject();
      json.endObject();
      QVERIFY(!json.hasError());
    } // the destructor closes the outer object
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(buffer.data(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc.object().value("name").toString(), QString("Main St"));
    QCOMPARE(doc.object().value("lanes").toArray().size(), 2);

    QBuffer indented;
    indented.open(QIODevice::WriteOnly);
    JSONStreamer pretty(&indented);
    pretty.setFormatting(JSONStreamer::Indented);
    pretty.startArray();
    pretty.writeValue("a");
    pretty.endArray();
    QCOMPARE(indented.data(), QByteArray("[\n    \"a\"\n]"));
    pretty.writeValue("stray"); // a second top-level value is an error only inside an object
    JSONStreamer bad(&indented);
    bad.startObject();
    bad.writeValue(1); // no key
    QVERIFY(bad.hasError());
  }

  void timedConnectDebounces()
  {
    QTimer sender;
    QTimer receiver; // its start() slot counts as the call
    QSignalSpy started(&receiver, &QTimer::timeout);
    receiver.setSingleShot(true);
    receiver.setInterval(0);
    QVERIFY(timedConnect(&sender, SIGNAL(objectNameChanged(QString)), &receiver, SLOT(start()), 50));
    for (int i = 0; i < 5; ++i)
      sender.setObjectName(QString::number(i));
    QTest::qWait(20);
    QCOMPARE(started.count(), 0);
    QTRY_COMPARE(started.count(), 1);
    QTest::qWait(100);
    QCOMPARE(started.count(), 1);
    QVERIFY(ui::core::connect(&sender, SIGNAL(timeout()), &receiver, SLOT(start())));
    QVERIFY(!ui::core::connect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(start())));
  }

  void services()
  {
    QCOMPARE(programBuildNumber(), 24627);
    setProgramBuildNumber(25000);
    QCOMPARE(programBuildNumber(), 25000);
    QCOMPARE(getBrelkUrl(), QString("https://exchange.invalid/"));
    platform::seams::resetAll();
    QCOMPARE(programBuildNumber(), 24627);
    QCOMPARE(Localizer::localize("Save", "ctx"), QString("Save"));
    QCOMPARE(Localizer::loadedLanguage(), QString("en"));
    QCOMPARE(cleanUpUrl(QUrl("https://x.invalid/a/../b#frag")), QUrl("https://x.invalid/b"));
  }
};

QTEST_MAIN(VexUiCoreTest)
#include "tst_vexuicore.moc"
