// Packages: installing a ".vpkg" into the temporary user folder, what the
// package manager then knows, and every way an installation is refused
// without leaving files behind.

#include "seams/exchange.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vex_archive/vexarchivecontents.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexpackage/qvexpackagemanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

using platform::seams::Folders;

namespace {

// The path is only put together here; a missing fixture shows up later, when the installer refuses
// to read it.
QString fixturePackage(const QString& name) { return Folders::fixtureRoot() + "/packages/" + name; }

// Paths come back relative to the folder, so tests compare them without knowing where the
// temporary folder lies. Empty directories do not appear, and a folder that does not exist gives
// an empty list like one without files.
QStringList filesBelow(const QString& folder)
{
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(folder).relativeFilePath(it.next());
  // QDirIterator promises no order, while the tests compare whole lists, so the list is sorted.
  // Upper case sorts before lower case, which puts README.md ahead of package.json.
  files.sort();
  return files;
}

// A package file written for one test case.
QString makePackage(const QString& file, const QJsonObject& description,
                    const QList<QPair<QString, QByteArray>>& files)
{
  VEXArchiveContents contents;
  contents.addData("package.json", QJsonDocument(description).toJson());
  // The entries are stored as given and not compared with the description. That lets a test write
  // a package whose description and contents disagree.
  for (const auto& f : files)
    contents.addData(f.first, f.second);
  const QString path = Folders::tempFolder() + "/" + file;
  // An empty string reports a failed write. A caller that passed it on unchecked would take the
  // failed write for a refused package.
  return contents.write(path) ? path : QString();
}

} // namespace

class TstVexPackage : public QObject
{
  Q_OBJECT
private slots:
  // The tests compare exact file lists, record counts and dialog counts, and Qt Test runs this
  // pair around every data row. A row therefore needs to start with an empty user folder, no known
  // packages and an empty dialog script.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void installsIntoUserFolder()
  {
    QVEXPackageManager* manager = QVEXPackageManager::instance();
    QVERIFY(!manager->packageExists("pkg.geo", ""));
    QCOMPARE(manager->currentVersion("pkg.geo"), QString()); // no exchange either

    QString name;
    // The second argument is an output with two meanings: the package name after a successful
    // installation, the error text after a refusal. The third argument decides whether dialogs may
    // be shown.
    QVERIFY(QVEXPackageInstaller::install(fixturePackage("pkg.geo.vpkg"), name, false, nullptr));
    QCOMPARE(name, QString("pkg.geo"));
    const QString user = Folders::userResourceFolder();
    // The transformer and the format go to the folders shared by all packages, while the
    // description and the help stay in a folder named after the package.
    QCOMPARE(filesBelow(user),
             QStringList({"formats/GEOLINES.vds", "packages/pkg.geo/README.md",
                          "packages/pkg.geo/package.json", "transformers/pkg.geo.Densify.vxdef.json"}));
    QVERIFY(platform::seams::DialogScript::records().isEmpty()); // not interactive: silent

    QVERIFY(manager->packageExists("pkg.geo", "1.2.0"));
    // "-1" is answered with yes although no package has that version: it stands for whichever
    // version is installed.
    QVERIFY(manager->packageExists("pkg.geo", "-1"));
    QVERIFY(!manager->packageExists("pkg.geo", "1.3.0"));
    QCOMPARE(manager->installedVersion("pkg.geo"), QString("1.2.0"));
    QCOMPARE(manager->packageVersion("pkg.geo"), QString("1.2.0"));
    // Without an exchange the current version falls back to the installed one. Before the
    // installation the same call gave an empty string, since there was neither.
    QCOMPARE(manager->currentVersion("pkg.geo"), QString("1.2.0"));
    QCOMPARE(manager->packageName("pkg.geo.Densify"), QString("pkg.geo"));
    // The format is asked for in lower case although its file is GEOLINES.vds, so the lookup must
    // not depend on case. Without a resource type, as in the line above, the name is looked up as
    // a transformer.
    QCOMPARE(manager->packageName("geolines", QVEXPackageManager::FormatResource), QString("pkg.geo"));
    QVERIFY(manager->isPackageTransformer("pkg.geo.Densify"));
    QVERIFY(!manager->isPackageTransformer("Densifier"));
    QVERIFY(manager->markDownHelpText("pkg.geo").startsWith("# Geo Tools 1.2.0"));
    QVERIFY(!manager->updateAvailable("pkg.geo")); // the exchange is unavailable
    QCOMPARE(manager->installedPackageInfos().size(), 1);
    QCOMPARE(manager->installedPackageInfos().first().displayName().toQString(), QString("Geo Tools"));

    const auto records = QVEXPackageInstaller::records();
    QCOMPARE(records.size(), 1);
    QVERIFY(records.first().installed);
    QCOMPARE(records.first().version, QString("1.2.0"));
    // The record lists the same four files that were found on disk above.
    QCOMPARE(records.first().files.size(), 4);

    // With the exchange: a newer version is offered, then installed over it.
    QVERIFY(platform::seams::Exchange::install());
    // Nothing was installed in between: the answer changes from no to yes merely because the
    // exchange can now be asked.
    QVERIFY(manager->updateAvailable("pkg.geo"));
    QCOMPARE(manager->remoteHelpUrl("pkg.geo"), QString("https://exchange.invalid/packages/pkg.geo"));
    QVERIFY(QVEXPackageInstaller::install(Folders::fixtureRoot() + "/exchange/payloads/pkg.geo-1.3.0.vpkg",
                                          name, false, nullptr));
    QCOMPARE(manager->installedVersion("pkg.geo"), QString("1.3.0"));
    QVERIFY(!manager->updateAvailable("pkg.geo"));
    // The upgrade replaces the files of 1.2.0. A file left over from the old version, or a second
    // copy beside it, would raise the count above four.
    QCOMPARE(filesBelow(user).size(), 4);
  }

  void installReloadsLoadedCatalogue()
  {
    TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
    // The folder is set and loaded before anything is installed, so the catalogue is already in
    // use and the lookup below has to fail first.
    catalogue->setDefinitionFolders({Folders::userResourceFolder() + "/transformers"});
    catalogue->reloadTransformers();
    QVERIFY(!catalogue->getTransformer("pkg.geo.Densify"));
    QString name;
    QVERIFY(QVEXPackageInstaller::install(fixturePackage("pkg.geo.vpkg"), name, false, nullptr));
    // The test does not reload here. The lookup can succeed only if the installation itself
    // refreshed the catalogue.
    QVERIFY(catalogue->getTransformer("pkg.geo.Densify"));
    // The catalogue is a single shared object that outlives this test, so its folders are cleared
    // for the tests that follow.
    catalogue->setDefinitionFolders({});
  }

  void interactiveReportsOutcome_data()
  {
    QTest::addColumn<bool>("good");
    QTest::newRow("installed") << true;
    QTest::newRow("refused") << false;
  }

  void interactiveReportsOutcome()
  {
    QFETCH(bool, good);
    QWidget parent;
    parent.setObjectName("installProgress");
    // The answer must be queued before install() is called, because the message box opens during
    // that call.
    platform::seams::DialogScript::push("messagebox", true);
    QString name;
    const QString path = fixturePackage(good ? "pkg.geo.vpkg" : "hostile.vpkg");
    QCOMPARE(QVEXPackageInstaller::install(path, name, true, &parent), good);
    const auto records = platform::seams::DialogScript::records();
    // One dialog appears in both cases: the outcome is reported once, whether the package was
    // installed or refused. The refusal shows a general sentence, not the detailed error text.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().parentObjectName, QString("installProgress"));
    QCOMPARE(records.first().title, QString("Install Package"));
    if (good)
      QCOMPARE(records.first().texts.first(), QString("Package 'pkg.geo' (version 1.2.0) was installed."));
    else
      QCOMPARE(records.first().texts.first(), QString("The package could not be installed."));
  }

  void refusedPackagesLeaveNothing_data()
  {
    // The kind selects the branch that builds the package, and errorPart is a piece of the
    // expected error text, not the whole of it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("hostile entry paths") << "hostile"
                                         << "outside its folder";
    QTest::newRow("missing file") << "missing"
                                  << "not a readable package";
    QTest::newRow("not an archive") << "garbage"
                                    << "not a readable package";
    QTest::newRow("no description") << "nodescription"
                                    << "no package description";
    QTest::newRow("newer build") << "newerbuild"
                                 << "requires build 24628";
    // The package asks for build 1e12. The message shows 2147483647, the largest 32-bit int, so
    // the value has to be limited to that and not wrap round to a small or negative build that
    // would pass.
    QTest::newRow("build past any int") << "hugebuild"
                                        << "requires build 2147483647";
    QTest::newRow("build as a word") << "wordbuild"
                                     << "no valid required build: [\"soon\"]";
    // A fraction is refused and not rounded: 24000.5 must become neither 24000 nor 24001. The
    // message quotes the offending value as JSON, in brackets.
    QTest::newRow("build with a fraction") << "fractionbuild"
                                           << "no valid required build: [24000.5]";
    QTest::newRow("file listed twice") << "duplicate"
                                       << "lists the file 'T.vxdef.json' more than once";
    QTest::newRow("listed file absent") << "absentfile"
                                        << "does not hold 'Ghost.vxdef.json'";
    QTest::newRow("listed file outside") << "outsidefile"
                                         << "names the file '../../formats/x.vds', which was refused";
    QTest::newRow("a transformer that is no definition")
        << "wrongtransformer"
        << "'run.sh' is not a kind of file a package may hold: transformers are .vxt, .vxtj, .vxdef.json "
           "files";
    // Chain.vxtj would be a permitted transformer file. It is refused because suffixes are checked
    // for the list the file appears in.
    QTest::newRow("a definition listed as a format")
        << "wrongformat"
        << "'Chain.vxtj' is not a kind of file a package may hold: formats are .vds files";
    QTest::newRow("help that is no text")
        << "wronghelp"
        << "'setup.desktop' is not a kind of file a package may hold: help texts";
    QTest::newRow("a bare suffix") << "baresuffix"
                                   << "'.vxtj' is not a kind of file";
    QTest::newRow("unsafe name") << "unsafename"
                                 << "is not valid";
  }

  void refusedPackagesLeaveNothing()
  {
    QFETCH(QString, kind);
    QFETCH(QString, errorPart);
    const QString temp = Folders::tempFolder();
    // This description and the file below form a complete package. The generated variants start
    // from a copy and change one thing, so the refusal can be traced to that change.
    const QJsonObject base{
        {"name", "pkg.test"}, {"version", "1.0.0"}, {"transformers", QJsonArray{"T.vxdef.json"}}};
    const QList<QPair<QString, QByteArray>> baseFiles{{"T.vxdef.json", "{}"}};
    QString path;
    if (kind == "hostile") {
      path = fixturePackage("hostile.vpkg");
    } else if (kind == "missing") {
      path = temp + "/none.vpkg";
    } else if (kind == "garbage") {
      path = temp + "/garbage.vpkg";
      // The file object goes out of scope at the end of this branch, which flushes and closes it
      // before the installer opens the path.
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("PK\x03\x04");
    } else if (kind == "nodescription") {
      // The archive itself is well formed and lacks just package.json, so reading it succeeds and
      // the missing description is what gets reported.
      VEXArchiveContents contents;
      contents.addData("T.vxdef.json", "{}");
      path = temp + "/nodesc.vpkg";
      QVERIFY(contents.write(path));
    } else if (kind == "newerbuild") {
      QJsonObject d = base;
      d.insert("requiredBuild", 24628);
      path = makePackage("newer.vpkg", d, baseFiles);
    } else if (kind == "hugebuild" || kind == "wordbuild" || kind == "fractionbuild") {
      QJsonObject d = base;
      // All three branches are wrapped in QJsonValue because the conditional operator needs a
      // common type for a number and a string.
      d.insert("requiredBuild", kind == "hugebuild"   ? QJsonValue(1e12)
                                : kind == "wordbuild" ? QJsonValue("soon")
                                                      : QJsonValue(24000.5));
      path = makePackage("build.vpkg", d, baseFiles);
    } else if (kind == "duplicate") {
      QJsonObject d = base;
      QJsonArray many;
      // One name is repeated 100000 times while the archive holds the file once. Comparing all
      // pairs would take about 5 billion steps, so a quadratic check would show in the running
      // time.
      for (int i = 0; i < 100000; ++i)
        many << "T.vxdef.json";
      d.insert("transformers", many);
      path = makePackage("duplicate.vpkg", d, baseFiles);
    } else if (kind == "absentfile") {
      QJsonObject d = base;
      d.insert("transformers", QJsonArray{"T.vxdef.json", "Ghost.vxdef.json"});
      path = makePackage("absent.vpkg", d, baseFiles);
    } else if (kind == "outsidefile") {
      QJsonObject d = base;
      // The path is listed but not stored in the archive. The expected error is about the path, so
      // the path has to be judged before the search for the entry.
      d.insert("formats", QJsonArray{"../../formats/x.vds"});
      path = makePackage("outside.vpkg", d, baseFiles);
    } else if (kind == "wrongtransformer" || kind == "wrongformat" || kind == "wronghelp" ||
               kind == "baresuffix") {
      QJsonObject d = base;
      QList<QPair<QString, QByteArray>> files = baseFiles;
      const QString name = kind == "wrongtransformer" ? "run.sh"
                           : kind == "wrongformat"    ? "Chain.vxtj"
                           : kind == "wronghelp"      ? "setup.desktop"
                                                      : ".vxtj";
      // The file really is in the archive. Otherwise the row would fail for an absent file and say
      // nothing about its kind.
      files << qMakePair(name, QByteArray("[Desktop Entry]\nExec=sh\n"));
      if (kind == "wrongtransformer" || kind == "baresuffix")
        d.insert("transformers", QJsonArray{"T.vxdef.json", name});
      else if (kind == "wrongformat")
        d.insert("formats", QJsonArray{name});
      else
        d.insert("help", name);
      path = makePackage("kinds.vpkg", d, files);
    } else if (kind == "unsafename") {
      QJsonObject d = base;
      // Used as a folder name below "packages", this would lead two levels up and out of it.
      d.insert("name", "../../evil");
      path = makePackage("unsafe.vpkg", d, baseFiles);
    }
    // This catches a package that could not be written, and also a kind without a branch above,
    // which leaves the path empty.
    QVERIFY(!path.isEmpty());
    // Each call accounts for one warning and must come before it. An announced warning that does
    // not appear fails the test, so exactly three entries have to be skipped.
    if (kind == "hostile")
      for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped archive entry"));

    QString error;
    QVERIFY(!QVEXPackageInstaller::install(path, error, false, nullptr));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QCOMPARE(filesBelow(Folders::userResourceFolder()), QStringList());
    // Nothing escaped next to the temporary folders either.
    QVERIFY(!QFile::exists(temp + "/../escaped.txt"));
    // The hostile entries are looked for in three places: beside the temporary folder, inside it
    // and at an absolute path.
    QVERIFY(!QFile::exists(temp + "/escaped.txt"));
    QVERIFY(!QFile::exists("/tmp/vex-hostile-absolute.txt"));
    QVERIFY(!QDir(temp).entryList({"package-*"}, QDir::Dirs).size()); // staging removed
    QVERIFY(!QVEXPackageManager::instance()->packageExists("pkg.test", ""));

    const auto records = QVEXPackageInstaller::records();
    // A refusal is recorded too, with the same text that the caller received.
    QCOMPARE(records.size(), 1);
    QVERIFY(!records.first().installed);
    QCOMPARE(records.first().error, error);
    if (kind == "hostile") {
      // The name is known although the package was refused. A skipped entry is noted as its path,
      // a colon and the reason.
      QCOMPARE(records.first().name, QString("pkg.evil"));
      QCOMPARE(records.first().skippedEntries.size(), 3);
      QVERIFY(records.first().skippedEntries.first().startsWith("../../escaped.txt: "));
    }
  }

  // A package never silently replaces a file that is not its own, nor a
  // newer version of itself: it is refused, or installed only on a yes.
  void foreignFilesAndDowngrades_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer"); // "" not interactive, else the scripted answer
    QTest::addColumn<bool>("installs");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("user's file, silent") << "user"
                                         << "" << false << "not part of it";
    QTest::newRow("user's file, no") << "user"
                                     << "No" << false << "not part of it";
    QTest::newRow("user's file, yes") << "user"
                                      << "Yes" << true << "";
    // Even a scripted "Yes" does not help here: a file that belongs to another package cannot be
    // taken over.
    QTest::newRow("other package's file") << "other"
                                          << "Yes" << false << "another package installed";
    QTest::newRow("downgrade, silent") << "downgrade"
                                       << "" << false << "newer version 2.0.0";
    QTest::newRow("downgrade, no") << "downgrade"
                                   << "No" << false << "newer version 2.0.0";
    QTest::newRow("downgrade, yes") << "downgrade"
                                    << "Yes" << true << "";
  }

  void foreignFilesAndDowngrades()
  {
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(bool, installs);
    QFETCH(QString, errorPart);
    const QString target = Folders::userResourceFolder() + "/transformers/T.vxdef.json";
    // The content differs from the "{}" of the second package, so reading the file at the end
    // shows which side won.
    const QByteArray mine = "{\"mine\": true}";
    QString error;
    if (kind == "user") {
      // Opening a file for writing does not create its folder, so the transformers folder has to
      // be made first.
      QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
      QFile f(target);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(mine);
    } else {
      // What is there first was installed by a package.
      const QJsonObject first{{"name", kind == "other" ? "pkg.first" : "pkg.test"},
                              {"version", "2.0.0"},
                              {"transformers", QJsonArray{"T.vxdef.json"}}};
      QVERIFY(QVEXPackageInstaller::install(makePackage("first.vpkg", first, {{"T.vxdef.json", mine}}), error,
                                            false, nullptr));
      // The manager reads the installed packages again before the second installation is judged
      // against them.
      QVEXPackageManager::instance()->reload();
    }
    const QJsonObject second{
        {"name", "pkg.test"}, {"version", "1.0.0"}, {"transformers", QJsonArray{"T.vxdef.json"}}};
    const QString path = makePackage("second.vpkg", second, {{"T.vxdef.json", "{}"}});
    if (!answer.isEmpty()) {
      // Answers are taken in the order they were queued: first the question, then the outcome. For
      // another package's file no question is asked, so an extra answer would be used up by the
      // outcome box.
      if (kind != "other")
        platform::seams::DialogScript::push(QStringLiteral("messagebox"), answer);
      platform::seams::DialogScript::push(QStringLiteral("messagebox"), true); // the outcome
    }

    const bool installed = QVEXPackageInstaller::install(path, error, !answer.isEmpty(), nullptr);
    QCOMPARE(installed, installs);
    if (!installs)
      QVERIFY2(error.contains(errorPart), qPrintable(error));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file must be entirely the new one or entirely the old one; a refusal may not change it.
    QCOMPARE(f.readAll(), installs ? QByteArray("{}") : mine);
    // Asked only where the user can decide; another package's file is never offered.
    const auto records = platform::seams::DialogScript::records();
    // If a question was asked, it is the first record, because the outcome follows it. Its wording
    // tells it from the outcome message.
    const bool asked = !records.isEmpty() &&
                       records.first().texts.first().contains(kind == "user" ? "not part of it" : "older");
    QCOMPARE(asked, !answer.isEmpty() && kind != "other");
    if (kind == "other")
      QCOMPARE(QVEXPackageManager::instance()->packageVersion("pkg.first"), QString("2.0.0"));
  }
};

// The interactive test creates a QWidget, which needs a QApplication; with Qt Widgets in the build
// this macro provides one.
QTEST_MAIN(TstVexPackage)
#include "tst_vexpackage.moc"
