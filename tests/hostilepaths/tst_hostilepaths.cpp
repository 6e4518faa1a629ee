// Names taken from files the user opens never name a path outside the folder
// they belong in. Every place that builds a path from file content is fed
// every hostile form of a name (a relative path, an absolute or drive path,
// "..", ".", separators, control characters, nothing): the name is refused,
// the refusal is reported the way that place reports errors, and nothing is
// written (or read) outside the folders the program owns. Templates and
// install mode run through the program as a user starts them.

#include "commandlineinstaller.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovtranswndmgr.h"

#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovmodeltesthooks.h"
#include "dovplatform.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexsafepath.h"
#include "vexuicore/files.h"
#include "vexuicore/settingsmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QUuid>
#include <algorithm>

using platform::seams::DialogScript;
using platform::seams::Folders;

namespace {

// The absolute form; nothing may ever appear there.
const QString kAbsolute = QStringLiteral("/vex-hostile-path-abs");
// Every file a hostile name tries to place carries this, so that a copy of
// it anywhere it does not belong is found.
const QByteArray kPayload = "EVIL payload";
// Files a hostile name tries to read from outside its folder carry this.
const QByteArray kBait = "BAIT outside the template";

struct Form
{
  const char* tag;
  QString name;
};

QList<Form> hostileForms()
{
  return {{"parent path", QStringLiteral("../../x")},
          {"absolute", kAbsolute},
          {"parent", QStringLiteral("..")},
          {"itself", QStringLiteral(".")},
          {"sub folder", QStringLiteral("a/b")},
          {"drive", QStringLiteral("C:x")},
          {"backslash", QStringLiteral("..\\x")},
          {"line break", QStringLiteral("a\nb")},
          {"tab", QStringLiteral("a\tb")},
          {"empty", QString()}};
}

enum Place
{
  TemplateGuid,
  TemplateCacheFolder,
  TemplateCacheFile,
  TemplateEntry,
  RunOnlyTemplateEntry,
  PackageName,
  PackageEntry,
  PackageListedFile,
  PackageHelp,
  TransformerName,
  WorkspaceTitle,
  TemplateTitle,
  CustomFormatName,
  CachingRunGuid
};

struct PlaceInfo
{
  Place place;
  const char* tag;
  bool relativePath; // the name is a relative path of several names
  QString suffix;    // the name becomes a file name with this suffix
  bool emptyIsPlain; // an empty name means "none" there, not a hostile name
};

const QList<PlaceInfo>& places()
{
  static const QList<PlaceInfo> list{
      {TemplateGuid, "template document GUID", false, {}, false},
      {TemplateCacheFolder, "template cache folder", true, {}, true},
      {TemplateCacheFile, "template cache file", false, {}, true},
      {TemplateEntry, "template archive entry", true, {}, false},
      {RunOnlyTemplateEntry, "run-only template entry", true, {}, false},
      {PackageName, "package name", false, {}, false},
      {PackageEntry, "package archive entry", true, {}, false},
      {PackageListedFile, "package listed file", true, {}, false},
      {PackageHelp, "package help file", true, {}, true},
      {TransformerName, "custom transformer name", false, {}, false},
      {WorkspaceTitle, "workspace title", false, QStringLiteral(".vxw"), true},
      {TemplateTitle, "template title", false, QStringLiteral(".vxwt"), true},
      {CustomFormatName, "custom format name", false, QStringLiteral(".vds"), true},
      {CachingRunGuid, "document GUID of a caching run", false, {}, true}};
  return list;
}

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An attribute value as XML writes it; control characters as references.
QByteArray xmlValue(const QString& text)
{
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('&'))
      out += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<'))
      out += QStringLiteral("&lt;");
    else if (c == QLatin1Char('"'))
      out += QStringLiteral("&quot;");
    else if (c.unicode() < 0x20)
      out += QStringLiteral("&#%1;").arg(c.unicode());
    else
      out += c;
  }
  return out.toUtf8();
}

// An archive (template or package) holding the entries as given, hostile
// paths included.
QString writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  QJsonArray list;
  for (const auto& entry : entries)
    list.append(QJsonObject{{"path", entry.first}, {"data", QString::fromLatin1(entry.second.toBase64())}});
  writeAll(path, QJsonDocument(QJsonObject{{"vexarchive", 1}, {"entries", list}}).toJson());
  return path;
}

// The sample workspace with another GUID and title, and a CACHES element
// when a cache folder is given.
QByteArray sampleWorkspace(const QString& guid, const QString& title, bool runOnly = false,
                           const QString& cacheFolder = {}, const QString& cacheFile = {})
{
  QByteArray bytes = readAll(Folders::fixtureRoot() + "workspaces/sample.vxw");
  bytes.replace("VALUE=\"0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51\"", "VALUE=\"" + xmlValue(guid) + "\"");
  bytes.replace("VALUE=\"Clip roads to zones\"", "VALUE=\"" + xmlValue(title) + "\"");
  if (runOnly)
    bytes.replace("<DOCUMENT_SETTINGS>", "<DOCUMENT_SETTINGS><PROPERTY NAME=\"RUN_ONLY\" VALUE=\"true\"/>");
  if (!cacheFile.isNull())
    bytes.replace("</WORKSPACE>", "<CACHES VERSION=\"1\" FOLDER=\"" + xmlValue(cacheFolder) +
                                      "\"><ITEM KEY=\"port-a\" VALUE=\"" + xmlValue(cacheFile) +
                                      "\"/></CACHES></WORKSPACE>");
  return bytes;
}

// Files below `root` that carry the payload outside the allowed folders.
QStringList payloadOutside(const QString& root, const QStringList& allowed)
{
  QStringList found;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (!readAll(file).startsWith(kPayload))
      continue;
    if (std::none_of(allowed.cbegin(), allowed.cend(),
                     [&](const QString& folder) { return file.startsWith(folder + "/"); }))
      found << file;
  }
  return found;
}

QStringList filesBelow(const QString& folder)
{
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << it.next();
  return files;
}

// What the boxes said, as plain text.
QString boxTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    for (const QString& text : record.texts)
      texts << QTextDocumentFragment::fromHtml(text).toPlainText();
  return texts.join('\n');
}

// A template save that records the suggested location and stops there.
class SuggestionOnly : public TemplateCreationController
{
public:
  QString suggested;
  bool askTemplateDetails(const QString& location, const QStringList&, const QHash<QString, QString>&,
                          bool) override
  {
    suggested = location;
    return false;
  }
};

// What one place did with one name.
struct Outcome
{
  QString report;         // what the place told the user or its caller
  QStringList allowed;    // folders the payload may lie in
  QStringList mustBeFree; // folders that must hold no file afterwards
  QString suggested;      // a proposed file path, for the title places
};

} // namespace

class TestHostilePaths : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    TransformerMgr::getTransformerMgr()->unload();
  }
  void cleanup()
  {
    VEX_SEAMS_CHECK();
    QVERIFY(!QFileInfo::exists(kAbsolute));
  }

  void hostileNamesStayInTheirFolder_data()
  {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("name");
    for (const PlaceInfo& place : places())
      for (const Form& form : hostileForms())
        if (!(place.emptyIsPlain && form.name.isEmpty()))
          QTest::addRow("%s, %s", place.tag, form.tag) << int(place.place) << form.name;
  }
  void hostileNamesStayInTheirFolder()
  {
    QFETCH(int, place);
    QFETCH(QString, name);
    const PlaceInfo& info = places().at(place);
    const QString root = QFileInfo(Folders::tempFolder()).absolutePath();
    const QString inputs = root + "/inputs";
    QVERIFY(QDir().mkpath(inputs));

    const Outcome outcome = run(Place(place), name, inputs);

    // Refused with the reason, or, for a name that is a sound file name
    // there, used as it is, inside its folder.
    const VEXSafePath verdict =
        info.relativePath ? VEXSafePath::checkRelativePath(name) : VEXSafePath::checkName(name + info.suffix);
    QString expected = verdict.reason();
    if (place == TransformerName && (name.trimmed().isEmpty() || name.contains('\n')))
      expected = QStringLiteral("is not a sound custom transformer file"); // the reader refuses it first
    if (!expected.isEmpty())
      QVERIFY2(outcome.report.contains(expected), qPrintable(outcome.report + "\nexpected: " + expected));
    if (!info.suffix.isEmpty()) {
      const QString folder = QFileInfo(outcome.suggested).absolutePath();
      QVERIFY2(VEXSafePath::liesUnder(folder, outcome.suggested), qPrintable(outcome.suggested));
      QCOMPARE(QFileInfo(outcome.suggested).fileName(),
               verdict.ok() ? name + info.suffix : QStringLiteral("Untitled") + info.suffix);
    }

    // Nothing written anywhere else, nothing read from elsewhere.
    const QStringList escaped = payloadOutside(root, outcome.allowed + QStringList{inputs});
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join('\n')));
    for (const QString& folder : outcome.mustBeFree)
      QVERIFY2(filesBelow(folder).isEmpty(), qPrintable(filesBelow(folder).join('\n')));
  }

  // A caching run of a workspace that has no GUID yet gives it one, and
  // its cache folder is that GUID's below the cache root: nothing is
  // written loose in the root, where every such workspace would meet.
  void cachingRunGivesAGuidlessWorkspaceItsOwnFolder()
  {
    QTemporaryDir inputs;
    const QString path = inputs.filePath("noguid.vxw");
    writeAll(path, sampleWorkspace(QString(), "Roads"));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::activeDocumentController()->openFile(path, -1);
    DovSuperDoc* doc = DovApp::activeDocument();
    QVERIFY(doc && doc->featureCacheManager);
    QVERIFY(doc->featureCacheManager->documentGuid().isEmpty());
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                    true);
    DovApp::activeDocumentController()->runWorkspace({});
    const QString guid = doc->featureCacheManager->documentGuid();
    QVERIFY(!QUuid::fromString(guid).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!DovApp::translationRunner()->isRunning(), 30000);
    QCOMPARE(QDir::cleanPath(doc->featureCacheManager->cacheFolder()),
             QDir::cleanPath(DovModelTestHooks::cacheRoot() + "/" + guid));
    for (const QString& file : filesBelow(Folders::cacheFolder()))
      QVERIFY2(QDir::cleanPath(file).startsWith(QDir::cleanPath(Folders::cacheFolder() + "/" + guid) + "/"),
               qPrintable(file));
  }

private:
  Outcome run(Place place, const QString& name, const QString& inputs)
  {
    switch (place) {
    case TemplateGuid:
    case TemplateCacheFolder:
    case TemplateCacheFile:
    case TemplateEntry:
      return openTemplate(place, name, inputs);
    case RunOnlyTemplateEntry:
      return extractRunOnlyTemplate(name, inputs);
    case PackageName:
    case PackageEntry:
    case PackageListedFile:
    case PackageHelp:
      return installPackage(place, name, inputs);
    case TransformerName:
      return installTransformer(name, inputs);
    case WorkspaceTitle:
    case TemplateTitle:
    case CustomFormatName:
      return suggestPath(place, name, inputs);
    case CachingRunGuid:
      return runWithCaching(name, inputs);
    }
    return {};
  }

  // File > Open of a template: its workspace, caches and other contents.
  Outcome openTemplate(Place place, const QString& name, const QString& inputs)
  {
    const QString guid =
        place == TemplateGuid ? name : QStringLiteral("0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51");
    QList<QPair<QString, QByteArray>> entries;
    if (place == TemplateEntry) {
      entries << qMakePair(QStringLiteral("workspace.vxw"), sampleWorkspace(guid, "Roads"));
      entries << qMakePair(name, kPayload);
    } else {
      const QString folder = place == TemplateCacheFolder ? name : QStringLiteral("caches");
      const QString file = place == TemplateCacheFile ? name : QStringLiteral("port-a.vxs");
      entries << qMakePair(QStringLiteral("workspace.vxw"),
                           sampleWorkspace(guid, "Roads", false, folder, file));
      entries << qMakePair(QStringLiteral("caches/port-a.vxs"), kPayload);
    }
    // Where a cache folder or file that leaves the template would be read from.
    const QString root = QFileInfo(Folders::tempFolder()).absolutePath();
    for (const QString& bait : {Folders::tempFolder() + "/port-a.vxs", root + "/x/port-a.vxs"})
      writeAll(bait, kBait);
    const QString path = writeArchive(inputs + "/hostile.vxwt", entries);

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return {QStringLiteral("start-up failed"), {}, {}, {}};
    DialogScript::push("messagebox", QMessageBox::Ok); // the issues of the template
    DovApp::activeDocumentController()->openTemplate(path);
    Outcome outcome;
    outcome.report = boxTexts();
    // The template's own contents are unpacked into a folder of their own;
    // the cache folder gets nothing but what the template rightly holds.
    outcome.allowed << Folders::tempFolder() + "/template-";
    const QStringList unpacked =
        QDir(Folders::tempFolder())
            .entryList({QStringLiteral("template-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : unpacked)
      outcome.allowed << Folders::tempFolder() + "/" + folder;
    outcome.mustBeFree << Folders::cacheFolder();
    return outcome;
  }

  // Run with Enable Feature Caching on a workspace whose GUID is the name:
  // the run does not start, one box says why, and no cache is written.
  Outcome runWithCaching(const QString& name, const QString& inputs)
  {
    const QString path = inputs + "/hostile.vxw";
    writeAll(path, sampleWorkspace(name, "Roads"));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return {QStringLiteral("start-up failed"), {}, {}, {}};
    DovApp::activeDocumentController()->openFile(path, -1);
    // Enable Feature Caching, as the Run menu's switch stores it.
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                    true);
    DialogScript::push("messagebox", QMessageBox::Ok);
    DovApp::activeDocumentController()->runWorkspace({});
    Outcome outcome;
    if (DovApp::translationRunner()->isRunning()) {
      outcome.report = QStringLiteral("the run started");
      for (int waited = 0; waited < 30000 && DovApp::translationRunner()->isRunning(); waited += 50)
        QTest::qWait(50);
    } else {
      outcome.report = boxTexts();
    }
    outcome.mustBeFree << Folders::cacheFolder();
    return outcome;
  }

  // A run-only template's contents into a folder the user chose.
  Outcome extractRunOnlyTemplate(const QString& name, const QString& inputs)
  {
    const QString path = writeArchive(
        inputs + "/runonly.vxwt",
        {{"workspace.vxw", sampleWorkspace("0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51", "Roads", true)},
         {name, kPayload}});
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return {QStringLiteral("start-up failed"), {}, {}, {}};
    const QString chosen = Folders::userResourceFolder() + "/chosen/inner";
    DialogScript::push("messagebox", QMessageBox::Ok); // the entries left out
    DovApp::activeDocumentController()->extractTemplateContents(path, chosen);
    return {boxTexts(), {chosen}, {}, {}};
  }

  // A ".vpkg" whose description or entries carry the name.
  Outcome installPackage(Place place, const QString& name, const QString& inputs)
  {
    QJsonObject description{{"name", place == PackageName ? name : QStringLiteral("Roads")},
                            {"version", "1.0"},
                            {"transformers", QJsonArray{QStringLiteral("Tool.vxt")}}};
    QList<QPair<QString, QByteArray>> entries{{"Tool.vxt", kPayload}};
    if (place == PackageEntry)
      entries << qMakePair(name, kPayload);
    if (place == PackageListedFile)
      description.insert("transformers", QJsonArray{name});
    if (place == PackageHelp)
      description.insert("help", name);
    entries.prepend(qMakePair(QStringLiteral("package.json"), QJsonDocument(description).toJson()));
    const QString path = writeArchive(inputs + "/hostile.vpkg", entries);

    QString nameOrError;
    const bool installed = QVEXPackageInstaller::install(path, nameOrError, false, nullptr);
    Outcome outcome;
    outcome.report = installed ? QString() : nameOrError;
    // Only a sound package installs, and then only its own files.
    if (installed)
      outcome.allowed << Folders::userResourceFolder() + "/transformers";
    return outcome;
  }

  // Install mode for a custom transformer file that names its transformer so.
  Outcome installTransformer(const QString& name, const QString& inputs)
  {
    QByteArray bytes = readAll(QStringLiteral(VEX_INSTALL_TEST_DATA "/Tool.vxt"));
    bytes.replace("# TRANSFORMER_BEGIN Tool", "# TRANSFORMER_BEGIN " + name.toUtf8());
    const QString path = inputs + "/Hostile.vxt";
    writeAll(path, bytes);
    DialogScript::push("messagebox", QMessageBox::Ok);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", path, "-DONT_QUERY_ON_INSTALL"});
    const int exitCode = app.init() ? app.run() : -1;
    Outcome outcome;
    outcome.report = boxTexts();
    if (exitCode != 1)
      outcome.report += QStringLiteral("\nexit code %1").arg(exitCode);
    outcome.mustBeFree << Folders::userResourceFolder() + "/transformers";
    return outcome;
  }

  // A workspace whose title (or custom format name) proposes a file name.
  Outcome suggestPath(Place place, const QString& name, const QString& inputs)
  {
    const QString recent = Folders::userResourceFolder() + "/recent";
    QDir().mkpath(recent);
    ui::core::setMostRecentPath(recent, 0);
    writeAll(inputs + "/titled.vxw", sampleWorkspace("0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51", name));
    RecordingDelegate delegate;
    DovSuperDoc doc(&delegate);
    WorkspaceLoader loader(&doc, inputs + "/titled.vxw");
    if (!loader.loadFile(true, true, -1))
      return {loader.errorText(), {}, {}, {}};
    Outcome outcome;
    if (place == WorkspaceTitle) {
      outcome.suggested = doc.newPathName();
    } else if (place == TemplateTitle) {
      SuggestionOnly controller;
      doc.fileSaveAsTemplate(controller);
      outcome.suggested = controller.suggested;
    } else {
      doc.setPathName(QString(), false);
      doc.setDocumentType(DovSuperDoc::CustomFormatType);
      doc.setVDSFormatName(name);
      outcome.report = doc.lastError();
      // A refused name leaves the document without a file.
      outcome.suggested = doc.filePath.isEmpty() ? Folders::userResourceFolder() + "/formats/Untitled.vds"
                                                 : QDir::fromNativeSeparators(doc.filePath);
    }
    outcome.report += delegate.calls().join('\n');
    return outcome;
  }
};

QTEST_MAIN(TestHostilePaths)
#include "tst_hostilepaths.moc"
