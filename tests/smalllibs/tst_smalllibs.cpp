// Usage statistics, the Python loader, and the start-up and shutdown
// services of the later libraries (exchange cache, prompt cache, server
// manager and registration, parameter definitions, defaults store).

#include "logfile.h"
#include "pythonmodule.h"
#include "pythonversion.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexusagestats.h"
#include "seams/calls.h"
#include "seams/seamstest.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/prompter/aicache.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/vessen_rest_api/manager.h"
#include "vexuiserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSettings>

using platform::seams::Calls;
namespace py = vex::internal::_v0::py;

namespace {

// The using-declarations bring in the base constructors and give public access to
// staticDatabase(), so a test can write to the shared store directly. No state is added here.
class DefaultsProbe : public ui::param::model::DefaultManager
{
public:
  using DefaultManager::DefaultManager;
  using DefaultManager::staticDatabase;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot
// without that suffix, and init() and cleanup() wrap every test and every table row. The services
// under test are process-wide, so a test must not rely on what an earlier one left behind.
class TstSmallLibs : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void usageStatisticsSession()
  {
    // The recorded call keeps its arguments by position: 0 is this map, 1 is the machine map and 2
    // is the empty third map.
    const QVariantMap installation{{"program", "vexdovel"}, {"build", 24627}};
    const QVariantMap machine{{"machineId", "m-1"}};
    IVEXUsageStatsSession* session = QVEXStartUsageStatsSession(installation, machine, {});
    QVERIFY(session);
    QVERIFY(!session->isEnded());
    QCOMPARE(session->machine(), machine);
    auto started = Calls::entries("vex_usagestats", "startSession");
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].arguments.value(0).toMap(), installation);
    QCOMPARE(started[0].arguments.value(1).toMap(), machine);
    QCOMPARE(started[0].arguments.value(2).toMap(), QVariantMap());

    session->endSession();
    session->endSession(); // ending twice records once
    QVERIFY(session->isEnded());
    QCOMPARE(Calls::count("vex_usagestats", "endSession"), 1);

    // A reset between tests leaves the caller's pointer valid.
    platform::seams::resetAll();
    // The session is dereferenced after the reset, so resetAll() must neither destroy it nor
    // reopen it.
    QVERIFY(session->isEnded());

    QCOMPARE(IVEXUsageStatsOptions::cmdLineFlagEndpoint(), QString("usage-stats-endpoint"));
    QCOMPARE(IVEXUsageStatsOptions::cmdLineFlagSleepDuration(), QString("usage-stats-sleep"));
    QVERIFY(isTestsuiteEnv(0, nullptr)); // CTest sets VEX_STANDIN_TESTSUITE=1
    const QByteArray saved = qgetenv("VEX_STANDIN_TESTSUITE");
    // The variable is present but "0", which must count as off. Testing for presence alone would
    // fail here.
    qputenv("VEX_STANDIN_TESTSUITE", "0");
    QVERIFY(!isTestsuiteEnv(0, nullptr));
    qputenv("VEX_STANDIN_TESTSUITE", saved);
  }

  void pythonModuleFailsUntilAvailable()
  {
    QVERIFY(!py::PythonModule::isAvailable());
    // The flag makes the test fail if nothing is thrown. Without it, a createInstance() that
    // returned normally would skip the catch block and its check unnoticed.
    bool threw = false;
    try {
      py::PythonModule::createInstance("markdownparser", {});
    } catch (const tmk::ex::Throwable& e) {
      threw = true;
      // The message has to name the requested module, so that a failed load can be traced to it.
      QVERIFY(e.messages().join(' ').contains("markdownparser"));
    }
    QVERIFY(threw);
    // No module: the text comes back unchanged.
    QCOMPARE(py::PythonModule::markdownToHtml(nullptr, tmk::ex::UString<>("# Title")).toQString(),
             QString("# Title"));

    py::PythonModule::setAvailable(true);
    const auto module = py::PythonModule::createInstance("markdownparser", {});
    QVERIFY(module);
    const QString html = module->markdownToHtml(tmk::ex::UString<>("Some **bold** text")).toQString();
    // Bold may be expressed as a style or as a tag, and either is accepted. The HTML is printed if
    // neither is found.
    QVERIFY2(html.contains("font-weight") || html.contains("<b>"), qPrintable(html));
    QVERIFY(html.contains("bold"));
    // Availability does not override the name check: an unknown module still throws while the
    // loader is switched on.
    QVERIFY_THROWS_EXCEPTION(py::Exception, py::PythonModule::createInstance("nosuchmodule"));

    // The reset must switch the loader off again, or the first check of this test would depend on
    // the order of tests.
    platform::seams::resetAll();
    QVERIFY(!py::PythonModule::isAvailable());
  }

  // Column names and types must match the QFETCH lines in pythonVersions(). The rows sit on both
  // sides of the support limit: 3.6 is accepted, 3.5 is not, and 2.7 is accepted only with the
  // legacy flag.
  void pythonVersions_data()
  {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("legacyMinor");
    QTest::addColumn<QString>("longName");
    QTest::newRow("3.11") << 3 << 11 << 0 << true << false << "Python 3.11";
    QTest::newRow("3.6") << 3 << 6 << 0 << true << false << "Python 3.6";
    QTest::newRow("3.5") << 3 << 5 << 0 << false << true << "Python 3.5";
    QTest::newRow("3.4") << 3 << 4 << 0 << false << true << "Python 3.4";
    QTest::newRow("2.7") << 2 << 7 << 0 << false << false << "Python 2.7";
    QTest::newRow("2.7 legacy") << 2 << 7 << int(PythonVersion::kLegacyFlag) << true << false << "Python 2.7";
  }

  void pythonVersions()
  {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, flags);
    QFETCH(bool, supported);
    QFETCH(bool, legacyMinor);
    QFETCH(QString, longName);
    // The major version goes in bits 24 to 31, the minor in 16 to 23 and the flags in 8 to 15,
    // with the low byte zero. For 3.11 without flags this gives 0x030B0000. The packed form and
    // fromParts() must build equal versions.
    const uint32_t packed = uint32_t(major) << 24 | uint32_t(minor) << 16 | uint32_t(flags) << 8;
    const PythonVersion version(packed);
    QCOMPARE(version, PythonVersion::fromParts(major, minor, flags));
    QCOMPARE(version.isSupported(), supported);
    QCOMPARE(version.isLegacyPy3MinorVersion(), legacyMinor);
    QCOMPARE(version.pythonVersionLongName(), longName);
  }

  // Compatibility has a direction: 3.6 accepts 3.11, but 3.11 does not accept 3.6. A version
  // accepts itself, and 2.7 does not accept 3.11.
  void pythonCompatibility()
  {
    const auto v36 = PythonVersion::fromParts(3, 6);
    const auto v311 = PythonVersion::fromParts(3, 11);
    QVERIFY(v36.isPotentiallyCompatible(v311));
    QVERIFY(!v311.isPotentiallyCompatible(v36));
    QVERIFY(v311.isPotentiallyCompatible(v311));
    QVERIFY(!PythonVersion::fromParts(2, 7).isPotentiallyCompatible(v311));
    // The two numbers are joined as decimal digits, so 3 and 3 give 33. Text without version
    // digits gives 0 and not an error.
    QCOMPARE(int(PythonVersion::extractOmbrelmapVersion("OMBRELMAP_3_3")), 33);
    QCOMPARE(int(PythonVersion::extractOmbrelmapVersion("OMBRELMAP_2_7")), 27);
    QCOMPARE(int(PythonVersion::extractOmbrelmapVersion("OMBRELMAP_AUTO")), 0);
    QCOMPARE(int(PythonVersion::extractOmbrelmapVersion("")), 0);
  }

  void logFileWritesToLogManager()
  {
    // The log manager is shared, so older entries must go first or the size check below would
    // count them too.
    QVEXLogManager::instance()->clearEntries();
    vex::internal::_v0::LogFile log(0);
    QVERIFY(!log.isFiltered(0));
    // One call with two strings makes two entries in the same order, and the level given once is
    // expected on the second as well.
    log.log(4, {"first", "second"});
    const auto entries = QVEXLogManager::instance()->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].text, QString("first"));
    QCOMPARE(entries[1].text, QString("second"));
    QCOMPARE(entries[1].level, 4);
  }

  void exchangeAndPromptCaches()
  {
    using ui::prompter::AICache;
    using vex::brelk_rest_api::Cache;
    QVERIFY(!Cache::instance_); // unavailable by default
    QVERIFY(!Cache::isEnabled());
    Cache::enable();
    AICache::instance()->enable();
    QVERIFY(Cache::isEnabled());
    QVERIFY(AICache::isEnabled());
    Cache::disable();
    AICache::disable();
    QVERIFY(!Cache::isEnabled());
    QVERIFY(!AICache::isEnabled());
    // These counts cover one enable and one disable per cache. The second round of enabling must
    // stay below them, or the enable counts would be 2.
    QCOMPARE(Calls::count("vexbrelkrestapi", "Cache::enable"), 1);
    QCOMPARE(Calls::count("vexbrelkrestapi", "Cache::disable"), 1);
    QCOMPARE(Calls::count("vexprompter", "AICache::enable"), 1);
    QCOMPARE(Calls::count("vexprompter", "AICache::disable"), 1);

    // Both caches are left on so that the reset has something to undo.
    Cache::enable();
    AICache::enable();
    platform::seams::resetAll();
    QVERIFY(!Cache::isEnabled());
    QVERIFY(!AICache::isEnabled());

    const Cache::Document blank{};
    QVERIFY(blank.name.isEmpty() && blank.packageName.isEmpty());
    QCOMPARE(blank.requiredBuild, 0);
  }

  void serverManagerSurvivesItsParent()
  {
    using vex::vessen_rest_api::Manager;
    Manager* first = Manager::instance();
    QVERIFY(first);
    QCOMPARE(Manager::instance(), first);
    // The address is invented. It is only stored and compared, and must never be dereferenced.
    auto* logger = reinterpret_cast<QVEXDovelLogger*>(quintptr(0x10));
    first->setLogger(logger);
    QCOMPARE(first->logger(), logger);
    // The reset clears the logger but keeps the manager, as the next line still uses the same
    // pointer.
    platform::seams::resetAll();
    QCOMPARE(first->logger(), nullptr);

    // The program parents it to the application; when that parent deletes
    // it, the next caller gets a fresh manager, not a dangling one.
    QObject parent;
    first->setParent(&parent);
    QPointer<Manager> watched(first);
    // Deleting the child directly also takes it out of the parent's list of children, so the
    // parent does not delete it again at the end of the scope.
    delete first;
    QVERIFY(watched.isNull());
    // The new manager is not compared with the old address, because the allocator may hand out the
    // same one. The null logger shows that no state was carried over.
    Manager* second = Manager::instance();
    QVERIFY(second);
    QCOMPARE(second->logger(), nullptr);
  }

  void dovelInfoRegistration()
  {
    // Another invented address, used only as a value to store and compare.
    auto* callback = reinterpret_cast<QVEXAbstractDovelCallback*>(quintptr(0x20));
    setDovelInfoInstance(callback);
    QCOMPARE(dovelInfoInstance(), callback);
    setDovelInfoInstance(nullptr);
    QCOMPARE(dovelInfoInstance(), nullptr);
    // Clearing the registration is recorded like setting it, so two records follow in call order:
    // 0x20, then 0.
    const auto records = Calls::entries("vexuiserver", "setDovelInfoInstance");
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].arguments.value(0).value<quintptr>(), quintptr(0x20));
    QCOMPARE(records[1].arguments.value(0).value<quintptr>(), quintptr(0));
  }

  void emptyParameterDefinitions()
  {
    using ui::param::def::Parameter;
    const Parameter typeZero(QString(), QString(), 0);
    const Parameter typeOne("", "", 1);
    QCOMPARE(typeZero.type, 0);
    QCOMPARE(typeOne.type, 1);
    QVERIFY(typeZero.name.isNull());
    // Index 0 is the first alternative of the settings variant, which a parameter holds when no
    // settings are passed.
    QCOMPARE(typeZero.settings.index(), size_t(0));
    // Qt treats a null and an empty string as equal, so the names and prompts cannot tell these
    // two apart. The type must.
    QVERIFY(typeZero != typeOne);
    QVERIFY(typeZero.isEquivalent(Parameter()));

    Parameter named("SELECT_PARAMETER", "Parameter:", 17, ui::param::def::TextSettings{});
    Parameter copy = named;
    QVERIFY(copy == named);
    copy.prompt = "Other:";
    QVERIFY(copy != named);
    // This puts the prompt back, so the settings kind is the only difference left for
    // isEquivalent() to find.
    copy = named;
    copy.settings = ui::param::def::CheckboxSettings{};
    QVERIFY(!copy.isEquivalent(named)); // another settings kind

    // A holder copies like a value.
    ui::param::def::ParamHolder holder(named);
    ui::param::def::ParamHolder holderCopy = holder;
    // The change goes through the copy's reference. If the two holders shared one parameter, the
    // original prompt would change as well.
    holderCopy.parameter().prompt = "Changed:";
    QCOMPARE(holder.parameter().prompt, QString("Parameter:"));
    QVERIFY(holder != holderCopy);
    holderCopy = holder;
    QVERIFY(holder == holderCopy);
  }

  void defaultsStoreClosedAtShutdown()
  {
    using ui::param::model::DefaultManager;
    QCOMPARE(DefaultManager::kVexDefaultSetId, QString("VEX_DEFAULT"));
    QCOMPARE(DefaultManager::kVexObjDefaultSetId, QString("VEX_OBJ_DEFAULT"));
    QVERIFY(!DefaultManager::isStaticDatabaseOpen());
    DefaultManager::closeStaticDatabase(); // nothing open: harmless
    DefaultsProbe probe("Reader/ACAD");
    // The store was closed at the start of the test and must be open after this access, without
    // any explicit open call.
    probe.staticDatabase().setValue("Reader/VEX_DEFAULT/COORDSYS", "LL84");
    QVERIFY(DefaultManager::isStaticDatabaseOpen());
    DefaultManager::closeStaticDatabase();
    QVERIFY(!DefaultManager::isStaticDatabaseOpen());
    // Both close calls are recorded, including the one that found nothing open.
    QCOMPARE(Calls::count("vexuiparammodel", "DefaultManager::closeStaticDatabase"), 2);
    // Flushed to disk.
    QSettings onDisk(platform::seams::Folders::settingsFolder() + "/defaults.ini", QSettings::IniFormat);
    QCOMPARE(onDisk.value("Reader/VEX_DEFAULT/COORDSYS").toString(), QString("LL84"));
  }
};

// The generated main() creates the application object and runs the slots. The moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstSmallLibs)
#include "tst_smalllibs.moc"
