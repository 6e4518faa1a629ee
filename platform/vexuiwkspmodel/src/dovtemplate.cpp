// Templates (".vxwt"): unpacking a template for opening, writing one from
// the current workspace, and the content checks that go with them.

#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovsuperdocfileside.h"
#include "dovtemplatedoc.h"
#include "dovworkspacexml.h"

#include "seams/calls.h"
#include "seams/folders.h"
#include "transformercfg.h"
#include "ui/param/def/guitype.h"
#include "vex_archive/vexarchive.h"
#include "vex_archive/vexarchivecontents.h"
#include "vexsafepath.h"
#include "vexuicore/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {
// Names inside the archive. openTemplate looks the workspace up under the same name that
// fileSaveAsTemplate stores it under, so a changed value would make templates already written fail
// to open.
const QString kWorkspaceEntry = QStringLiteral("workspace.vxw");
const QString kThumbnailEntry = QStringLiteral("thumbnail.png");
// Serves both as the path prefix of the packed cache files and as the folder recorded in the
// workspace; the two have to agree for the files to be found.
const QString kCachesFolder = QStringLiteral("caches");

// Reads the line with the flag set first and tries again with it cleared only if that gave no
// valid type. An empty line is never a password.
bool isPasswordGuiLine(const QString& guiLine)
{
  if (guiLine.isEmpty())
    return false;
  using ui::param::def::guitype::Type;
  Type type = Type::fromGuiLine(guiLine, true);
  if (!type.isValid())
    type = Type::fromGuiLine(guiLine, false);
  return type.typeCode() == Type::kPassword || type.typeCode() == Type::kPasswordConfirm;
}

// The same test as isPasswordGuiLine, for a bare type word instead of a whole GUI line.
bool isPasswordTypeWord(const QString& word)
{
  using ui::param::def::guitype::Type;
  const int code = Type::typeCodeOf(word);
  return code == Type::kPassword || code == Type::kPasswordConfirm;
}

// Keeps the settings that are not the model's own, so SHOW_KIND_3 or VDS_FORMAT_NAME is left out.
// If a name occurs twice, the later value replaces the earlier one.
QHash<QString, QString> templatePropertiesOf(const QList<QPair<QString, QString>>& settings)
{
  // The model's own settings are not template properties.
  static const QStringList own = {QStringLiteral("EXPLICIT_BOOKMARK_ORDER"),
                                  QStringLiteral("STRICT_PARAMETER_VALIDATION"),
                                  QStringLiteral("VDS_FORMAT_NAME"), QStringLiteral("PRIMARY_READER")};
  QHash<QString, QString> properties;
  for (const auto& s : settings)
    if (!own.contains(s.first) && !s.first.startsWith(QLatin1String("SHOW_KIND_")))
      properties.insert(s.first, s.second);
  return properties;
}
} // namespace

// ---------------------------------------------------------------------------
// DovTemplateDoc

int DovTemplateDoc::extractArchive(const QString& archivePath, const QString& folder, QStringList* refused,
                                   QString* error)
{
  // Returns -1, with `error` set, only if the archive cannot be read or the folder cannot be made.
  // A bad entry does not stop the rest: it is described in `refused` and not counted, so five
  // entries with one repeated give 4. Both pointers may be null.
  VEXArchive archive{VEXFile(archivePath)};
  if (!archive.isReadable()) {
    if (error)
      *error = archive.errorString();
    return -1;
  }
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QStringLiteral("Cannot create the folder %1").arg(folder);
    return -1;
  }
  // canonicalFilePath gives an empty string for a path that does not exist, so this has to come
  // after mkpath.
  const QString root = QFileInfo(folder).canonicalFilePath();
  int written = 0;
  // Holds target paths, not entry names, so two differently written entries that lead to one file
  // count as a repeat and the first one written stays.
  QSet<QString> done;
  for (const QString& entry : archive.entryPaths()) {
    // Every entry lands below the folder, checked again after its folders
    // are made: a link inside the folder must not lead a file elsewhere.
    VEXSafePath target = VEXSafePath::joinRelative(root, entry);
    // `reason` steers the rest of the loop: every step runs only while it is empty, so the first
    // failure is the one reported and nothing after it touches the disk.
    QString reason = target.reason();
    QByteArray data;
    if (reason.isEmpty()) {
      bool found = false;
      // `found` tells an empty entry from an unreadable one. An entry with no bytes is valid and
      // becomes an empty file.
      data = archive.entryData(entry, &found);
      if (!found)
        reason = QStringLiteral("unreadable entry");
    }
    if (reason.isEmpty() && done.contains(target.path()))
      reason = QStringLiteral("repeated entry");
    if (reason.isEmpty() && !QDir().mkpath(QFileInfo(target.path()).absolutePath()))
      reason = QStringLiteral("cannot create its folder");
    if (reason.isEmpty()) {
      target = VEXSafePath::joinRelative(root, entry);
      reason = target.reason();
    }
    if (reason.isEmpty()) {
      const QFileInfo info(target.path());
      // QSaveFile follows an existing link to the file it points at, so a link at the final name
      // has to be refused before the file is opened.
      if (info.isSymLink() || info.isDir())
        reason = QStringLiteral("target is a link or a folder");
    }
    if (reason.isEmpty()) {
      // The target appears only at commit. After a short write or a failed commit the temporary
      // file is dropped and a file already there keeps its content.
      QSaveFile out(target.path());
      if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        reason = QStringLiteral("cannot write it");
    }
    if (!reason.isEmpty()) {
      if (refused)
        *refused << entry + QStringLiteral(": ") + reason;
      continue;
    }
    // Marked only after a successful commit, so a failed entry does not block a later one with the
    // same target.
    done.insert(target.path());
    ++written;
  }
  return written;
}

// ---------------------------------------------------------------------------
// DovSuperDoc: templates

const DovTemplateDoc* DovSuperDoc::templateDoc() const
{
  // The const form of side() does not create the file side, so null is normal for a document that
  // never needed one. The result is the template of the current content; one just unpacked by
  // openTemplate sits in pendingTemplate and is not returned here.
  const FileSide* side = DovSuperDocFileAccess::side(*this);
  return side ? side->templateDoc.get() : nullptr;
}

// Returns the path of the unpacked workspace and a message. An empty path means failure and the
// message says why; a path together with a message means the template opened but some entries were
// refused. The workspace is not loaded here: the template's data waits in pendingTemplate.
std::pair<QString, QString> DovSuperDoc::openTemplate(const QString& path)
{
  platform::seams::Calls::record(QStringLiteral("DovSuperDoc"), QStringLiteral("openTemplate"), {path});
  FileSide& side = DovSuperDocFileAccess::side(*this);
  // Dropped before the first check, so that a failed call leaves neither an earlier pending
  // template nor its run-only state behind.
  side.pendingTemplate.reset();
  runOnlyTemplate = false;

  VEXArchive archive{VEXFile(path)};
  if (!archive.isReadable())
    return {QString(), QStringLiteral("Cannot read the template %1: %2").arg(path, archive.errorString())};
  bool found = false;
  // Read into memory before any folder is made, so an archive without a workspace leaves nothing
  // on disk. The same bytes serve for the header further down.
  const QByteArray workspace = archive.entryData(kWorkspaceEntry, &found);
  if (!found)
    return {QString(), QStringLiteral("The template %1 holds no workspace").arg(path)};

  const QString base = platform::seams::Folders::tempFolder();
  // QTemporaryDir does not create missing parent folders, so the base has to exist first.
  QDir().mkpath(base);
  QTemporaryDir unpacked(base + QStringLiteral("/template-XXXXXX"));
  if (!unpacked.isValid())
    return {QString(), QStringLiteral("Cannot create a folder for the template %1").arg(path)};
  // `unpacked` is local and would delete the folder on return, while the caller is about to load
  // the workspace from it. From here on the failure path has to remove the folder itself.
  unpacked.setAutoRemove(false);

  auto doc = std::make_unique<DovTemplateDoc>();
  doc->templatePath = path;
  doc->folder = QFileInfo(unpacked.path()).canonicalFilePath();
  doc->workspacePath = doc->folder + QLatin1Char('/') + kWorkspaceEntry;
  QString error;
  const int written = DovTemplateDoc::extractArchive(path, doc->folder, &doc->refusedEntries, &error);
  // A count of zero or more is not enough: the workspace entry itself may be among the refused
  // ones, hence the test for the file. In that case `error` is empty and the fallback text is
  // used.
  if (written < 0 || !QFileInfo(doc->workspacePath).isFile()) {
    QDir(doc->folder).removeRecursively();
    return {QString(),
            QStringLiteral("Cannot unpack the template %1: %2")
                .arg(path, error.isEmpty() ? QStringLiteral("its workspace was not written") : error)};
  }
  // Registered only once unpacking has succeeded, as the failure path above has already deleted
  // its folder.
  leftoverTempDirs.insert(doc->folder);

  // The template properties and caches travel in the workspace itself.
  DovWorkspaceXml::StagedWorkspace staged;
  QString readError;
  // A header that cannot be read does not fail the call; the properties and caches just stay
  // empty.
  if (DovWorkspaceXml::readHeader(workspace, staged, readError)) {
    doc->properties = templatePropertiesOf(staged.settings);
    doc->caches = staged.caches;
  }
  runOnlyTemplate = doc->isRunOnly();

  QString issue;
  if (!doc->refusedEntries.isEmpty())
    issue = QStringLiteral("Some template contents were not unpacked: %1")
                .arg(doc->refusedEntries.join(QStringLiteral("; ")));
  // Copied out first, because `doc` is null once it has been moved into the file side.
  const QString workspacePath = doc->workspacePath;
  side.pendingTemplate = std::move(doc);
  return {workspacePath, issue};
}

// The controller makes the decisions and this method does the packing. Contents are gathered first
// and `path` is written by one call near the end, so a failure before that leaves a file already
// at that path as it was. Success is announced first and publishing follows.
void DovSuperDoc::fileSaveAsTemplate(TemplateCreationController& controller)
{
  platform::seams::Calls::record(QStringLiteral("DovSuperDoc"), QStringLiteral("fileSaveAsTemplate"));
  const DovTemplateDoc* current = templateDoc();
  QString refusal;
  const QString suggested = dovSuggestedFilePath(workspaceTitle(), QStringLiteral(".vxwt"), &refusal);
  // A refused title is only worth a warning, since the suggestion can still be offered to the
  // user.
  if (!refusal.isEmpty() && m_delegate)
    m_delegate->logWarning(refusal);

  // Files the workspace names that exist: the user may pack them along.
  QStringList candidates;
  // Passes over values with a "$(" reference, relative paths, and paths that are not existing
  // files; a file named several times is offered once.
  auto consider = [&](const QString& value) {
    if (value.isEmpty() || value.contains(QLatin1String("$(")))
      return;
    const QFileInfo info(value);
    if (info.isAbsolute() && info.isFile() && !candidates.contains(info.absoluteFilePath()))
      candidates << info.absoluteFilePath();
  };
  // A dataset value may hold several quoted paths. "/a/x.csv" "/a/y.csv" splits at the quotes into
  // the two paths and a blank between them, which becomes empty when trimmed and is passed over.
  // An unquoted path stays whole, spaces included.
  if (DovMainDoc* main = mainDocument())
    for (DatasetMgr* d : main->datasets())
      for (const DatasetParameterRecord& p : d->parameters)
        for (const QString& part : p.value.split(QLatin1Char('"'), Qt::SkipEmptyParts))
          consider(part.trimmed());
  for (DovDoc* doc : documents())
    for (const GlobalParameterRecord& p : doc->globalParameterMgr()->records())
      consider(p.value);

  // The dialog starts from the workspace's own properties (a template's own
  // over them), so that OK on what it shows changes nothing.
  QHash<QString, QString> known =
      primaryDocument() ? primaryDocument()->metadataValues() : QHash<QString, QString>();
  if (current)
    for (auto it = current->properties.cbegin(); it != current->properties.cend(); ++it)
      known.insert(it.key(), it.value());
  // Cancelling is not an error: nothing is written, and the last error keeps its earlier text.
  if (!controller.askTemplateDetails(suggested, candidates, known, false))
    return;
  // Asked for after the dialog has been accepted. The same copy is applied to the document and
  // written to the file, so the two agree.
  const QHash<QString, QString> properties = controller.templateProperties();
  controller.applyTemplateProperties(this, properties);
  const QString path = controller.templatePath();
  // Sets the last error even without a delegate, so a caller with no user interface can still
  // learn what went wrong.
  auto fail = [&](const QString& text) {
    setLastError(text);
    if (m_delegate)
      m_delegate->showErrorMessage(text, QString(), m_delegate->applicationName(), QString());
  };
  if (path.isEmpty())
    return fail(QStringLiteral("No template file was given"));

  VEXArchiveContents contents;
  QStringList missing;
  // Files go to the top level of the archive under their bare name. The names of the workspace and
  // the thumbnail are reserved, and a name already taken stays with the first file that used it.
  for (const QString& file : controller.filesToAdd()) {
    const QString name = QFileInfo(file).fileName();
    if (name == kWorkspaceEntry || name == kThumbnailEntry || contents.entryPaths().contains(name))
      continue;
    if (!contents.addFile(file, name))
      missing << file;
  }
  // Checked after the loop so that one message names all the files that could not be added.
  if (!missing.isEmpty())
    return fail(QStringLiteral("Cannot add to the template: %1").arg(missing.join(QStringLiteral(", "))));

  DovWorkspaceXml::WriteOptions options;
  options.isTemplate = true;
  // QHash has no fixed order; sorting the keys makes equal properties come out in the same order
  // each time.
  QStringList keys = properties.keys();
  keys.sort();
  for (const QString& key : keys)
    options.extraSettings.append({key, properties.value(key)});
  // Without a cache folder the template is still written, just without caches; the user gets a
  // warning, not a failure.
  if (controller.includeFeatureCaches() && featureCacheManager->cacheFolder().isEmpty()) {
    if (m_delegate)
      m_delegate->logWarning(featureCacheManager->cacheFolderProblem());
  } else if (controller.includeFeatureCaches()) {
    const QDir cacheDir(featureCacheManager->cacheFolder());
    DovFeatureCacheInfo info;
    info.folder = kCachesFolder;
    for (const QFileInfo& f : cacheDir.entryInfoList({QStringLiteral("*.vxs")}, QDir::Files, QDir::Name)) {
      // A cache file that cannot be packed is also left out of `info`, so the workspace lists only
      // caches that are in the archive.
      if (!contents.addFile(f.absoluteFilePath(), kCachesFolder + QLatin1Char('/') + f.fileName()))
        continue;
      info.files << f.fileName();
      // completeBaseName removes only the last suffix: "a.b.vxs" is stored under the key "a.b".
      info.portFiles.insert(f.completeBaseName(), f.fileName());
    }
    options.caches = info;
  }

  // Declared at method level so that the picture still exists when the archive is written; the
  // folder goes away on return.
  QTemporaryDir scratch(platform::seams::Folders::tempFolder() + QStringLiteral("/thumbnail-XXXXXX"));
  if (scratch.isValid()) {
    const QString picture = scratch.filePath(kThumbnailEntry);
    controller.saveThumbnail(picture);
    // A controller may save no picture, as the default one does, and the template then has no
    // thumbnail.
    if (QFileInfo(picture).isFile())
      contents.addFile(picture, kThumbnailEntry);
  }
  // Has to follow the blocks above, because write() takes the settings and the cache list from
  // `options`.
  contents.addData(kWorkspaceEntry, DovWorkspaceXml::write(*this, options));
  if (!contents.write(path))
    return fail(QStringLiteral("Cannot write the template %1").arg(path));
  m_lastError.clear();
  if (m_delegate)
    m_delegate->notifySaved(this, path, true);
  if (controller.publishRequested())
    controller.publishTemplate();
}

// The yes-or-no form of passwordParameters, which stops at the first hit. Both apply the same
// tests to the same four places, so a change to one belongs in the other as well. Parameters with
// an empty value do not count.
bool DovSuperDoc::hasEmbeddedPasswords() const
{
  for (DovDoc* doc : documents()) {
    for (const DovDocumentSetting& s : doc->settings())
      if (!s.value.isEmpty() && isPasswordGuiLine(s.guiLine))
        return true;
    for (const GlobalParameterRecord& p : doc->globalParameterMgr()->records())
      if (!p.value.isEmpty() && isPasswordGuiLine(p.guiLine))
        return true;
    if (auto* main = dynamic_cast<DovMainDoc*>(doc))
      for (DatasetMgr* d : main->datasets())
        for (const DatasetParameterRecord& p : d->parameters)
          if (!p.value.isEmpty() && isPasswordGuiLine(p.guiLine))
            return true;
    for (DovObject* o : doc->getAllObjects()) {
      auto* t = dynamic_cast<DovTransformerNode*>(o);
      // Whether a transformer's parameter is a password is known only from its configuration, so
      // nodes without one are passed over.
      if (!t || !t->transformerCfg())
        continue;
      const QList<TransformerCfg::ParameterInfo> infos = t->transformerCfg()->parameterInfos();
      for (const auto& p : t->parameterList()) {
        if (p.second.isEmpty())
          continue;
        for (const TransformerCfg::ParameterInfo& info : infos)
          if (info.name == p.first && (isPasswordTypeWord(info.type) || isPasswordGuiLine(info.guiLine)))
            return true;
      }
    }
  }
  return false;
}

// Lists every hit with its owner, its document and its name. Within a document the order is
// settings, global parameters, datasets, transformers.
QList<DovParameterOwnerEntry> DovSuperDoc::passwordParameters() const
{
  QList<DovParameterOwnerEntry> entries;
  for (DovDoc* doc : documents()) {
    // A document setting has no separate owner object, so the document stands in both places.
    for (const DovDocumentSetting& s : doc->settings())
      if (!s.value.isEmpty() && isPasswordGuiLine(s.guiLine))
        entries.append({doc, doc, s.name});
    GlobalParameterMgr* globals = doc->globalParameterMgr();
    for (const GlobalParameterRecord& p : globals->records())
      if (!p.value.isEmpty() && isPasswordGuiLine(p.guiLine))
        entries.append({globals, doc, p.name});
    if (auto* main = dynamic_cast<DovMainDoc*>(doc))
      for (DatasetMgr* d : main->datasets())
        for (const DatasetParameterRecord& p : d->parameters)
          if (!p.value.isEmpty() && isPasswordGuiLine(p.guiLine))
            entries.append({d, doc, p.name});
    for (DovObject* o : doc->getAllObjects()) {
      auto* t = dynamic_cast<DovTransformerNode*>(o);
      if (!t || !t->transformerCfg())
        continue;
      const QList<TransformerCfg::ParameterInfo> infos = t->transformerCfg()->parameterInfos();
      for (const auto& p : t->parameterList()) {
        if (p.second.isEmpty())
          continue;
        for (const TransformerCfg::ParameterInfo& info : infos)
          if (info.name == p.first && (isPasswordTypeWord(info.type) || isPasswordGuiLine(info.guiLine))) {
            entries.append({t, doc, p.first});
            // Ends the search at the first match, so a parameter described twice in the
            // configuration is listed once.
            break;
          }
      }
    }
  }
  return entries;
}

// ---------------------------------------------------------------------------
// TemplateCreationController: neutral answers (nothing is written unless an
// implementation says where).

TemplateCreationController::~TemplateCreationController() = default;
// False makes fileSaveAsTemplate return before it asks the controller for anything else.
bool TemplateCreationController::askTemplateDetails(const QString&, const QStringList&,
                                                    const QHash<QString, QString>&, bool)
{
  return false;
}
void TemplateCreationController::applyTemplateProperties(DovSuperDoc*, const QHash<QString, QString>&) {}
void TemplateCreationController::publishTemplate() {}
void TemplateCreationController::saveThumbnail(const QString&) {}
// An implementation that accepts the dialog but gives no path ends in the "No template file was
// given" failure.
QString TemplateCreationController::templatePath() const { return QString(); }
QHash<QString, QString> TemplateCreationController::templateProperties() const { return {}; }
QStringList TemplateCreationController::filesToAdd() const { return {}; }
bool TemplateCreationController::publishRequested() const { return false; }
bool TemplateCreationController::includeFeatureCaches() const { return false; }
