/*
 * Holds one open workspace: its main document, its embedded sub documents and the sub documents
 * taken out but kept alive. New documents enter through addDocument(), which takes ownership and
 * gives each one a notifier, and they leave either by being parked in m_removedDocs or by being
 * destroyed in removeAllDocuments(). Changes are announced through the delegate, so its calls are
 * placed where the document concerned still exists. Saving goes through saveContent(), while
 * convertToVXT() cuts one embedded transformer out of the written workspace text and wraps it in a
 * container file. clear() returns the object to an empty workspace with a fresh main document.
 */
#include "dovsuperdoc.h"
#include "dovprogramend.h"
#include "seams/calls.h"

#include "dovdocappnotifier.h"
#include "dovfeaturecache.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovrecovery.h"
#include "dovsubdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovsuperdocfileside.h"
#include "dovworkspacexml.h"
#include "seams/folders.h"
#include "ui/xform/def/vxtfile.h"

#include "transformermgr.h"
#include "vexresourcedirs.h"
#include "vexsafepath.h"
#include "vexuicore/files.h"
#include "vexuicore/names.h"
#include "vexuicore/services.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

DovSuperDoc::CustomTransformerExportCache DovSuperDoc::gCustomTransformerExportCache;

// The order matters: the delegate is set before the first document is added, because addDocument()
// asks it for the document's notifier and reports the creation to it. The main document is made
// last, when the operation stack and both managers already exist.
DovSuperDoc::DovSuperDoc(DovSuperDocDelegate* delegate)
{
  // The delegate is never null after construction; a super document made
  // without one answers every question with the neutral defaults.
  if (!delegate)
    delegate = new DovSuperDocDelegate(this);
  m_delegate = delegate;
  delegate->setSuperDoc(this);
  DovObjProps::registerMetaTypes();
  operationStack = new DovSuperDocOperationStack(this);
  recoveryManager = new DovSuperDocRecoveryManager(this);
  featureCacheManager = new DovFeatureCacheManager(this);
  addDocument(new DovMainDoc(this), true);
}

DovSuperDoc::~DovSuperDoc()
{
  removeAllDocuments();
  m_removedDocs.clear();
}

// A null delegate is ignored, which keeps the pointer non-null for callers that use it without a
// check, such as newPathName(). Documents already held keep the notifiers they were given, since
// only addDocument() asks a delegate for one.
void DovSuperDoc::setDelegate(DovSuperDocDelegate* delegate)
{
  if (!delegate)
    return;
  m_delegate = delegate;
  delegate->setSuperDoc(this);
}

DovSuperDocDelegate* DovSuperDoc::delegate() const { return m_delegate; }

// The documents' notifiers are moved one by one, parked documents included, because those are
// still alive and can still report. As Qt requires for moveToThread(), call this from the thread
// the objects currently live in.
void DovSuperDoc::moveAllToThread(QThread* thread)
{
  // Children (stack, recovery and cache managers) move with the super document.
  moveToThread(thread);
  for (DovDoc* doc : documents())
    if (doc->appNotifier())
      doc->appNotifier()->moveToThread(thread);
  for (const auto& doc : m_removedDocs)
    if (doc->appNotifier())
      doc->appNotifier()->moveToThread(thread);
}

// ---------------------------------------------------------------------------
// Kind, naming, paths

int DovSuperDoc::documentType() const { return m_documentType; }
void DovSuperDoc::setDocumentType(int type) { m_documentType = type; }

QString DovSuperDoc::documentTypeName(bool plural) const
{
  QString noun;
  switch (m_documentType) {
  case CustomFormatType:
    noun = QStringLiteral("custom format");
    break;
  case EtlToolType:
    noun = QStringLiteral("ETL tool");
    break;
  case CustomTransformerType:
    noun = QStringLiteral("custom transformer");
    break;
  case DataVirtualizationType:
    noun = QStringLiteral("data virtualization workspace");
    break;
  default:
    noun = QStringLiteral("workspace");
  }
  // The plural is formed by adding an "s" to the end, so a new noun must end in a word for which
  // that works, as "custom format" gives "custom formats".
  return plural ? noun + QLatin1Char('s') : noun;
}

QString DovSuperDoc::workspaceTitle() const
{
  if (DovDoc* doc = primaryDocument()) {
    const QString title = doc->parameterValue(QStringLiteral("TITLE"), 0);
    if (!title.isEmpty())
      return title;
  }
  // completeBaseName() cuts only the last suffix: for "roads.v2.vxw" the title is "roads.v2".
  if (!filePath.isEmpty())
    return QFileInfo(filePath).completeBaseName();
  return QStringLiteral("Untitled");
}

void DovSuperDoc::setTitle(const QString& title)
{
  if (DovDoc* doc = primaryDocument())
    doc->setParameterValue(QStringLiteral("TITLE"), title, false);
  if (m_delegate)
    m_delegate->notifyTitleChanged(this);
}

// Relies on the definition being the first sub document, the place customTransformerBody() gives
// it in an exported file. Reordering with moveSubDocument() therefore changes the answer.
QString DovSuperDoc::customTransformerName() const
{
  if (m_documentType != CustomTransformerType || m_subDocs.empty())
    return QString();
  return m_subDocs.front()->title();
}

QString DovSuperDoc::vdsFormatName() const { return m_vdsFormatName; }

void DovSuperDoc::setVDSFormatName(const QString& name)
{
  // The name is stored before any check, so it is kept even when the type is not a custom format,
  // there is no resource folder or the name is refused as a file name. In those cases the path
  // stays as it was.
  m_vdsFormatName = name;
  if (m_documentType != CustomFormatType || name.isEmpty())
    return;
  const std::optional<VEXDirectory> folder = VEX_userResourceDirectory(kVEXFormatResources);
  if (!folder)
    return;
  // The format's file lies in the custom format folder and nowhere else.
  const VEXSafePath path =
      VEXSafePath::join(folder->path(VEXDirectory::kNativeNoTrailing), name + QStringLiteral(".vds"));
  if (!path.ok()) {
    const QString text =
        QStringLiteral("The custom format name \"%1\" cannot name a file: %2").arg(name, path.reason());
    setLastError(text);
    m_delegate->logError(text);
    return;
  }
  setPathName(path.path(), true);
}

void DovSuperDoc::autoPublishVDSParameters()
{
  // A custom format is used through its published parameters: each
  // dataset parameter that holds a plain value becomes a user parameter at
  // the default place with that value and type, and the dataset refers to it.
  DovMainDoc* main = mainDocument();
  GlobalParameterMgr* parameters = main ? main->globalParameterMgr() : nullptr;
  if (!parameters)
    return;
  for (DatasetMgr* dataset : main->datasets()) {
    const QString parameter = dataset->getDatasetParameterName();
    if (parameter.isEmpty())
      continue;
    const QString value = dataset->parameterValue(parameter, UnpackStored);
    // A dataset parameter that already refers to a user parameter is left alone, so running this
    // again does not publish the same parameter twice.
    if (parameters->getIsParameterReference(value))
      continue;
    const ui::param::def::guitype::Type type = dataset->parameterType(parameter);
    if (!type.isValid())
      continue;
    const QString published =
        parameters->addParameterToDefaultLocation(nullptr, QString(), type, value, PublishedScope, nullptr);
    // An empty name means nothing was published; the dataset then keeps its plain value instead of
    // receiving a reference to a parameter that does not exist.
    if (!published.isEmpty())
      dataset->setParameterValue(parameter, parameters->getParameterReference(published), true);
  }
}

// An empty path stays empty, which is how workspaceTitle() and fileNameForSaving() recognise a
// document without a file. Any other path is made absolute with native separators, so a later
// change of the working directory does not redirect it and saveContent() can compare old and new
// paths as plain strings.
void DovSuperDoc::setPathName(const QString& path, bool notify)
{
  filePath = path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (notify && m_delegate) {
    m_delegate->notifyFilePathUpdated(this);
    m_delegate->notifyTitleChanged(this);
  }
}

QString DovSuperDoc::newPathName() const
{
  QString title;
  if (DovDoc* doc = primaryDocument())
    title = doc->parameterValue(QStringLiteral("TITLE"), 0);
  // These suffixes must agree with the ones saveContent() treats as the document's own, otherwise
  // saving under the proposed name would not be reported through notifySaved(). A custom format
  // titled "Roads" is proposed as "Roads.vds".
  QString suffix = QStringLiteral(".vxw");
  if (m_documentType == CustomFormatType)
    suffix = QStringLiteral(".vds");
  else if (m_documentType == CustomTransformerType)
    suffix = QStringLiteral(".vxt");
  QString refusal;
  const QString path = dovSuggestedFilePath(title, suffix, &refusal);
  if (!refusal.isEmpty())
    m_delegate->logWarning(refusal);
  return path;
}

// The path check only decides whether the title is accepted; the result itself is put together
// from the folder, a slash, the title and the suffix, as in "/data/Roads.vxw". `refusal` may be
// null and is written only when a title is rejected, so the caller passes in an empty string and
// tests it afterwards. A blank title counts as untitled, not as refused.
QString dovSuggestedFilePath(const QString& title, const QString& suffix, QString* refusal)
{
  // The last folder used, else the user's home: never the file system's root.
  QString folder = ui::core::getMostRecentFolder(0);
  if (folder.isEmpty())
    folder = ui::core::userHome();
  const QString untitled = folder + QStringLiteral("/Untitled") + suffix;
  if (title.trimmed().isEmpty())
    return untitled;
  // The title comes from the file: it may propose a name, never a folder.
  const VEXSafePath path =
      folder.isEmpty() ? VEXSafePath::checkName(title + suffix) : VEXSafePath::join(folder, title + suffix);
  if (path.ok())
    return folder + QLatin1Char('/') + title + suffix;
  if (refusal)
    *refusal = QStringLiteral("The title \"%1\" cannot name a file (%2); \"Untitled\" is proposed instead.")
                   .arg(title, path.reason());
  return untitled;
}

QString DovSuperDoc::fileNameForSaving() const { return filePath.isEmpty() ? newPathName() : filePath; }

bool DovSuperDoc::isTemplate() const { return templateDoc() != nullptr; }

// ---------------------------------------------------------------------------
// Documents

DovMainDoc* DovSuperDoc::mainDocument() const { return m_mainDoc.get(); }

// Stands in for the main document where there is none, as in a custom transformer's file, which
// holds only sub documents. The result is null after close(), when both kinds are gone.
DovDoc* DovSuperDoc::primaryDocument() const
{
  if (m_mainDoc)
    return m_mainDoc.get();
  return m_subDocs.empty() ? nullptr : m_subDocs.front().get();
}

// Returns a new list, main document first, then the sub documents in their stored order. The
// pointers are not owning, and parked documents are left out, so loops over this list skip them.
QList<DovDoc*> DovSuperDoc::documents() const
{
  QList<DovDoc*> docs;
  if (m_mainDoc)
    docs << m_mainDoc.get();
  for (const auto& sub : m_subDocs)
    docs << sub.get();
  return docs;
}

QList<DovSubDoc*> DovSuperDoc::subDocuments() const
{
  QList<DovSubDoc*> subs;
  for (const auto& sub : m_subDocs)
    subs << sub.get();
  return subs;
}

DovDoc* DovSuperDoc::document(const QString& title) const
{
  for (DovDoc* doc : documents())
    if (doc->title() == title)
      return doc;
  return nullptr;
}

DovSubDoc* DovSuperDoc::subDocument(const QString& title) const
{
  for (const auto& sub : m_subDocs)
    if (sub->title() == title)
      return sub.get();
  return nullptr;
}

DovSubDoc* DovSuperDoc::createSubDocument(const QString& title)
{
  // The titles of all current documents are collected, the main document's too, because document()
  // and subDocument() look up by title and return the first match.
  QSet<QString> titles;
  for (DovDoc* doc : documents())
    titles.insert(doc->title());
  auto* sub = new DovSubDoc(this, ui::core::findNewName(title, titles, 0, QLatin1Char('_')));
  addDocument(sub, true);
  if (m_delegate)
    m_delegate->notifyEmbeddedTransformersChanged();
  return sub;
}

// Refuses while instances still use the definition. Otherwise the document is parked, not
// destroyed, so `sub` is still a valid pointer when the delegate is told of the removal and
// afterwards, until deleteRemovedDocs() or removeAllDocuments() runs. A null or unknown `sub`
// gives false.
bool DovSuperDoc::removeUnreferencedSubDocument(DovSubDoc* sub, bool notify)
{
  if (sub && sub->instanceCount() > 0)
    return false;
  for (auto it = m_subDocs.begin(); it != m_subDocs.end(); ++it) {
    if (it->get() != sub)
      continue;
    m_removedDocs.push_back(std::move(*it));
    m_subDocs.erase(it);
    if (pendingUnreferencedSubDocument == sub)
      pendingUnreferencedSubDocument = nullptr;
    if (notify && m_delegate) {
      m_delegate->notifyDocumentRemoved(sub);
      m_delegate->notifyEmbeddedTransformersChanged();
    }
    return true;
  }
  return false;
}

void DovSuperDoc::removeSubDocNoRefs(DovSubDoc* sub) { parkSubDocument(sub, true); }

void DovSuperDoc::moveSubDocument(DovSubDoc* sub, int index)
{
  const auto it = std::find_if(m_subDocs.begin(), m_subDocs.end(),
                               [sub](const std::unique_ptr<DovSubDoc>& entry) { return entry.get() == sub; });
  if (it == m_subDocs.end())
    return;
  // The index counts positions after the document has been taken out: moving A to 1 in A, B, C
  // leaves B, C and then gives B, A, C. Values out of range are clamped, so 7 means the last
  // place, 2. The owning pointer is moved to a local before the erase, which would otherwise
  // destroy the document.
  const int to = std::clamp(index, 0, int(m_subDocs.size()) - 1);
  std::unique_ptr<DovSubDoc> moved = std::move(*it);
  m_subDocs.erase(it);
  m_subDocs.insert(m_subDocs.begin() + to, std::move(moved));
}

void DovSuperDoc::adoptSubDocument(DovSubDoc* sub, bool notify)
{
  addDocument(sub, notify);
  if (notify && m_delegate)
    m_delegate->notifyEmbeddedTransformersChanged();
}

// Does the same as removeUnreferencedSubDocument() but does not ask whether instances remain; that
// is up to the caller. A document not in the list is ignored without a notice.
void DovSuperDoc::parkSubDocument(DovSubDoc* sub, bool notify)
{
  for (auto it = m_subDocs.begin(); it != m_subDocs.end(); ++it) {
    if (it->get() != sub)
      continue;
    m_removedDocs.push_back(std::move(*it));
    m_subDocs.erase(it);
    if (pendingUnreferencedSubDocument == sub)
      pendingUnreferencedSubDocument = nullptr;
    if (notify && m_delegate) {
      m_delegate->notifyDocumentRemoved(sub);
      m_delegate->notifyEmbeddedTransformersChanged();
    }
    return;
  }
}

// Destroys the parked documents for good. Call it only when nothing will use a pointer to one of
// them again.
void DovSuperDoc::deleteRemovedDocs() { m_removedDocs.clear(); }

void DovSuperDoc::setActiveDocument(DovDoc* doc)
{
  if (m_delegate)
    m_delegate->notifyActiveDocChanged(doc);
}

// Takes ownership of `doc`. A main document replaces and destroys the previous one; anything else
// must be a DovSubDoc, because the cast is not checked. The notifier is set first and is never
// null, and the creation is announced last, so a listener already finds the document in
// documents().
void DovSuperDoc::addDocument(DovDoc* doc, bool notify)
{
  DovDocAppNotifier* notifier = m_delegate ? m_delegate->createDocNotifier(doc) : nullptr;
  doc->m_notifier.reset(notifier ? notifier : new DovNullDocNotifier);
  if (auto* main = dynamic_cast<DovMainDoc*>(doc))
    m_mainDoc.reset(main);
  else
    m_subDocs.emplace_back(static_cast<DovSubDoc*>(doc));
  if (notify && m_delegate)
    m_delegate->notifyDocumentCreated(doc);
}

namespace {
// Documents with more objects than this are left as they are at the
// program's end: destroying them object by object is most of quitting.
constexpr int kLeaveAtExitObjects = 5000;

// Set while dovCloseAtProgramEnd closes a super document.
bool s_closingAtProgramEnd = false;

// The documents left at the program's end, reachable until the process ends.
std::vector<std::unique_ptr<DovDoc>>& documentsLeftAtExit()
{
  // The vector is created with new and never deleted, so the destruction of static objects at the
  // process's end does not run the destructors of the documents in it.
  static auto* left = new std::vector<std::unique_ptr<DovDoc>>;
  return *left;
}

template <typename Doc>
void leaveIfLarge(std::unique_ptr<Doc>& doc)
{
  // The limit itself is still destroyed normally: 5000 objects stay with the owner, 5001 are moved
  // away. The move leaves a null pointer behind, which the clear() and reset() calls in
  // removeAllDocuments() pass over.
  if (doc && doc->objectCount() > kLeaveAtExitObjects)
    documentsLeftAtExit().push_back(std::move(doc));
}
} // namespace

void DovSuperDoc::removeAllDocuments()
{
  // Views keep document pointers: each hears of its document's removal
  // before the document goes.
  if (m_delegate) {
    // Parked documents are not announced here: they had left the document list earlier, when
    // parkSubDocument() or removeUnreferencedSubDocument() took them out.
    for (const auto& sub : m_subDocs)
      m_delegate->notifyDocumentRemoved(sub.get());
    if (m_mainDoc)
      m_delegate->notifyDocumentRemoved(m_mainDoc.get());
  }
  if (s_closingAtProgramEnd) {
    for (auto& sub : m_subDocs)
      leaveIfLarge(sub);
    leaveIfLarge(m_mainDoc);
    for (auto& removed : m_removedDocs)
      leaveIfLarge(removed);
  }
  m_subDocs.clear();
  m_mainDoc.reset();
  m_removedDocs.clear();
  pendingUnreferencedSubDocument = nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle

bool DovSuperDoc::openDocument(const QString& path)
{
  setPathName(path, true);
  if (m_delegate)
    m_delegate->notifyActiveDocChanged(primaryDocument());
  return true;
}

// Leaves the super document without any document, so mainDocument() is null until one is added, as
// clear() does. `notify` governs only the final closed message; the delegate hears of each
// document's removal in either case.
void DovSuperDoc::close(bool notify)
{
  featureCacheManager->forget();
  removeAllDocuments();
  operationStack->reset();
  for (const QString& file : std::as_const(m_tempFilesToRemove))
    QFile::remove(file);
  m_tempFilesToRemove.clear();
  if (notify && m_delegate)
    m_delegate->notifyDocumentClosed(this);
}

void dovCloseAtProgramEnd(DovSuperDoc& doc)
{
  // The flag is set only around this one call, so any other close(), such as the one in clear(),
  // destroys large documents in the usual way.
  s_closingAtProgramEnd = true;
  doc.close(true);
  s_closingAtProgramEnd = false;
}

void DovSuperDoc::clear()
{
  close(false);
  m_documentType = WorkspaceType;
  filePath.clear();
  buildNumber = -1;
  m_vdsFormatName.clear();
  m_strictValidation = true;
  m_showHide.clear();
  m_otherSettings.clear();
  bookmarkDocumentOrder = false;
  // The counter restarts only after close() has removed the old documents and before the new main
  // document is made.
  m_nextId = 1;
  linkedTransformerVersionPending = false;
  linkedTransformerOriginal.clear();
  versionCount = 0;
  publishedToServer = false;
  if (m_mainDoc)
    m_mainDoc->serverParameterMgr()->clear();
  if (m_fileSide) {
    m_fileSide->vxtContainer.reset();
    // A new document comes from no template and carries no type mappings.
    m_fileSide->templateDoc.reset();
    m_fileSide->geomTypes.clear();
    m_fileSide->dataTypes.clear();
    // The managers hold the mappings the application added: they belonged
    // to the content that is gone.
    m_fileSide->geomTypeMgrs.clear();
    m_fileSide->dataTypeMgrs.clear();
  }
  // Added last, so that the delegate, when told of the new main document, sees type, path and
  // settings already reset.
  addDocument(new DovMainDoc(this), true);
}

bool DovSuperDoc::saveContent(const QString& path, int options)
{
  Q_UNUSED(options);
  DovDoc* primary = primaryDocument();
  if (!primary) {
    setLastError(QStringLiteral("There is no document to save"));
    return false;
  }
  if (m_fileSide && m_fileSide->reading) {
    setLastError(QStringLiteral("The workspace is still being read"));
    return false;
  }
  // The file carries the save stamp; a failed write takes it back.
  const QList<DovDocumentSetting> before = primary->m_settings;
  primary->setParameterValue(QStringLiteral("LAST_SAVE_BUILD"),
                             QString::number(ui::core::programBuildNumber()), false);
  primary->setParameterValue(QStringLiteral("LAST_SAVE_DATE"), DovModelTestHooks::now().toString(Qt::ISODate),
                             false);
  QString error;
  // A custom transformer saved under its own suffix is written as the
  // container again, never as a bare model file over one.
  const bool container = m_documentType == CustomTransformerType &&
                         QFileInfo(path).suffix().compare(QLatin1String("vxt"), Qt::CaseInsensitive) == 0;
  const bool written = container
                           ? dovWriteVxtContainer(*this, path, error)
                           : DovWorkspaceXml::writeFile(*this, path, DovWorkspaceXml::WriteOptions(), error);
  if (!written) {
    // Puts back the whole settings list, not just the two stamp values, so a stamp entry that did
    // not exist before the attempt disappears again.
    primary->m_settings = before;
    setLastError(error);
    return false;
  }
  m_lastError.clear();
  // The workspace's choice parameters as saved become its remembered
  // defaults, the values its next run prompt starts from.
  if (m_delegate && m_mainDoc)
    m_delegate->saveParameterDefaults(m_mainDoc.get());
  const QString oldPath = filePath;
  // The path is set silently and reported only if it really changed: saving over the same file
  // gives the same normalised path and no notice.
  setPathName(path, false);
  if (filePath != oldPath && m_delegate)
    m_delegate->notifyFilePathUpdated(this);

  // Only a file with the suffix belonging to the document's type is reported as saved. A workspace
  // written to "roads.VXW" qualifies, since the suffix is lowered first; a custom format written
  // to "roads.vxw" does not, because its own suffix is "vds".
  const QString suffix = QFileInfo(path).suffix().toLower();
  QString own = QStringLiteral("vxw");
  if (m_documentType == CustomFormatType)
    own = QStringLiteral("vds");
  else if (m_documentType == CustomTransformerType)
    own = QStringLiteral("vxt");
  if (suffix == own && m_delegate)
    m_delegate->notifySaved(this, path, false);
  return true;
}

QString DovSuperDoc::lastError() const { return m_lastError; }

// Writes a copy only: unlike saveContent() it leaves the path and the save stamp as they are and
// sends no notices.
bool DovSuperDoc::saveAsVDS(const QString& path)
{
  QString error;
  if (!DovWorkspaceXml::writeFile(*this, path, DovWorkspaceXml::WriteOptions(), error)) {
    setLastError(error);
    return false;
  }
  m_lastError.clear();
  return true;
}
void DovSuperDoc::setLastError(const QString& text) { m_lastError = text; }

namespace {

// The block of one element of the model's own file form, from its opening
// line (at `from`) to the end of its closing line at the same indentation.
qsizetype blockEnd(const QByteArray& xml, qsizetype from, const QByteArray& indent, const QByteArray& tag)
{
  // The exact indentation tells the element's own closing line from that of a nested element with
  // the same tag. The result lies just behind the closing line's newline: "\n  </DOCUMENT>\n" has
  // 15 bytes, so a match at 100 gives 115. -1 means no such line.
  const QByteArray closing = "\n" + indent + "</" + tag + ">\n";
  const qsizetype at = xml.indexOf(closing, from);
  return at < 0 ? -1 : at + closing.size();
}

// The workspace file of one custom transformer out of the file of the whole
// workspace: no main document, the definition first among the documents,
// under its new name and marked as linked.
QByteArray customTransformerBody(QByteArray xml, const QString& title, const QString& name)
{
  xml.replace("TYPE=\"0\"", "TYPE=\"3\"");
  const qsizetype main = xml.indexOf("\n  <DOCUMENT ");
  if (main >= 0) {
    const qsizetype end = blockEnd(xml, main, "  ", "DOCUMENT");
    // The newline at `main` is kept, because the searches that follow begin with one. With main at
    // 50 and end at 200, bytes 51 to 199 go, the last being the newline of the closing line.
    if (end > main)
      xml.remove(main + 1, end - main - 1);
  }
  // The match needs a four-space indentation, TITLE as the first attribute and the title in
  // escaped form: "A & B" is looked for as "A &amp; B". If the writer's layout changes, nothing is
  // found and the empty result makes convertToVXT() fail.
  const QByteArray opening = "\n    <SUBDOCUMENT TITLE=\"" + title.toHtmlEscaped().toUtf8() + "\"";
  const qsizetype start = xml.indexOf(opening);
  const qsizetype list = xml.indexOf("\n  <SUBDOCUMENTS>\n");
  if (start < 0 || list < 0)
    return {};
  const qsizetype end = blockEnd(xml, start, "    ", "SUBDOCUMENT");
  if (end < 0)
    return {};
  QByteArray definition = xml.mid(start + 1, end - start - 1);
  xml.remove(start + 1, end - start - 1);
  const QByteArray escapedTitle = title.toHtmlEscaped().toUtf8();
  const QByteArray escapedName = name.toHtmlEscaped().toUtf8();
  definition.replace("TITLE=\"" + escapedTitle + "\"", "TITLE=\"" + escapedName + "\"");
  definition.replace("NAME=\"SUB_DOC_NAME\" VALUE=\"" + escapedTitle + "\"",
                     "NAME=\"SUB_DOC_NAME\" VALUE=\"" + escapedName + "\"");
  // KIND is changed in the opening line only, so elements inside the definition that carry the
  // same attribute value keep theirs.
  const qsizetype firstLineEnd = definition.indexOf('\n');
  QByteArray firstLine = definition.left(firstLineEnd);
  firstLine.replace("KIND=\"2\"", "KIND=\"3\"");
  definition = firstLine + definition.mid(firstLineEnd);
  // `list` was found before the definition was cut out but still holds, because the cut lies
  // behind the list's opening line. That line's pattern has 18 bytes, so a list at 300 gives 318,
  // the start of the first entry. Other embedded definitions stay in the text behind it.
  const qsizetype insertAt = list + QByteArray("\n  <SUBDOCUMENTS>\n").size();
  xml.insert(insertAt, definition);
  return xml;
}

} // namespace

bool DovSuperDoc::convertToVXT(const QString& subDocTitle, const QString& name, const QString& category,
                               const QString& insertMode, const QString& location, bool blockedLooping)
{
  // The temporary file this copy was started on is the first copy's sign:
  // it goes once the conversion is over, whatever its outcome.
  const QString temporary = filePath;
  struct RemoveTemporary
  {
    QString path;
    ~RemoveTemporary()
    {
      // The path is empty when the document's file has a suffix other than .vxt, so an ordinary
      // workspace file is not deleted. Being a destructor, this also runs on the early returns
      // below.
      if (!path.isEmpty())
        QFile::remove(path);
    }
  } removeTemporary{temporary.endsWith(QLatin1String(".vxt"), Qt::CaseInsensitive) ? temporary : QString()};

  DovSubDoc* definition = nullptr;
  for (const auto& sub : m_subDocs)
    if (sub->title() == subDocTitle)
      definition = sub.get();
  if (!definition) {
    setLastError(QStringLiteral("The workspace has no custom transformer '%1'").arg(subDocTitle));
    return false;
  }
  // The name becomes a file name: nothing that leaves the folder.
  if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1String("..")) ||
      std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
    setLastError(QStringLiteral("'%1' cannot be the name of a custom transformer file").arg(name));
    return false;
  }
  const QString folder =
      location.isEmpty() ? platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers")
                         : location;
  if (!QDir().mkpath(folder)) {
    setLastError(QStringLiteral("Cannot create the folder %1").arg(folder));
    return false;
  }
  const QString path = QDir(folder).filePath(name + QStringLiteral(".vxt"));

  ui::xform::def::VxtVersion version;
  version.number = 1;
  for (const DovSubDocIONode* io : definition->subDocNodes(true, false))
    version.inputs << io->name();
  for (const DovSubDocIONode* io : definition->subDocNodes(false, true))
    version.outputs << io->name();
  if (const GlobalParameterMgr* parameters = definition->globalParameterMgr())
    for (const GlobalParameterRecord& p : parameters->records()) {
      // Groups and parameters without a definition line have nothing to declare. Each remaining
      // one adds two lines, its definition and then its default value.
      if (p.isGroup || p.guiLine.isEmpty())
        continue;
      version.parameterLines << p.guiLine;
      // The name and value are filled in by one arg() call, so a "%2" inside the name is not taken
      // for a placeholder. With an empty default, trimmed() removes the space left at the end:
      // "DEFAULT_MACRO SRC " becomes "DEFAULT_MACRO SRC".
      version.parameterLines << QStringLiteral("DEFAULT_MACRO %1 %2").arg(p.name, p.defaultValue).trimmed();
    }
  DovWorkspaceXml::WriteOptions options;
  options.version = 1;
  version.workspace = customTransformerBody(DovWorkspaceXml::write(*this, options), subDocTitle, name);
  if (version.workspace.isEmpty()) {
    setLastError(QStringLiteral("The custom transformer '%1' could not be written").arg(subDocTitle));
    return false;
  }

  ui::xform::def::VxtFile container;
  container.name = name;
  container.versions << version;
  container.header.insert(QStringLiteral("TITLE"), name);
  // Leaves out headers without a value. BLOCKED_LOOPING does not go through here, since it is
  // written as YES or NO in each file.
  const auto setHeader = [&](const QString& key, const QString& value) {
    if (!value.isEmpty())
      container.header.insert(key, value);
  };
  setHeader(QStringLiteral("CATEGORY"), category);
  setHeader(QStringLiteral("INSERT_MODE"), insertMode);
  container.header.insert(QStringLiteral("BLOCKED_LOOPING"),
                          blockedLooping ? QStringLiteral("YES") : QStringLiteral("NO"));
  for (const QString& key :
       {QStringLiteral("DESCRIPTION"), QStringLiteral("USAGE"), QStringLiteral("HISTORY"),
        QStringLiteral("PASSWORD"), QStringLiteral("PYTHON_COMPATIBILITY")})
    setHeader(key, definition->parameterValue(key, 0));
  QString error;
  if (!ui::xform::def::writeVxtFile(path, container, &error)) {
    setLastError(error);
    return false;
  }
  m_lastError.clear();
  // Set only after the container has been written; a failed conversion leaves the previous
  // export's path in place.
  lastExportedTransformerFile = path;
  return true;
}

// ---------------------------------------------------------------------------
// Settings, catalogue, runs

bool DovSuperDoc::getDoStrictValidation() const { return m_strictValidation; }
void DovSuperDoc::setDoStrictValidation(bool strict) { m_strictValidation = strict; }
// A kind without an entry counts as visible, so the map needs entries only for kinds that
// showHideNodes() was called for.
bool DovSuperDoc::showHideNodeState(int kind) const { return m_showHide.value(kind, true); }
void DovSuperDoc::showHideNodes(int kind, bool visible)
{
  if (showHideNodeState(kind) == visible) {
    m_showHide.insert(kind, visible);
    return;
  }
  // Stored before the objects are told, so a view that asks showHideNodeState() while handling the
  // notice gets the new state.
  m_showHide.insert(kind, visible);
  // The views learn of it from the objects of that kind: each is shown or
  // hidden.
  for (DovDoc* doc : documents())
    for (DovObject* object : doc->getAllObjects())
      if (object->objectType() == kind)
        object->notifyOfChange(DovObjProps::ModVisibility);
}

bool DovSuperDoc::hasTransformersWithHiddenInputPorts() const
{
  for (DovDoc* doc : documents())
    for (DovTransformerNode* t : doc->transformerNodes())
      for (DovFeatPort* p : t->inputs())
        if (p->hiddenFlag())
          return true;
  return false;
}

TransformerMgr* DovSuperDoc::getTransformerMgr() const { return TransformerMgr::getTransformerMgr(); }
vex::v1_1::ISession* DovSuperDoc::sharedSession() const { return m_session; }
void DovSuperDoc::setSession(vex::v1_1::ISession* session) { m_session = session; }

void DovSuperDoc::saveRemoteTemplateInfo(const vex::brelk_rest_api::TemplateInfo& info)
{
  platform::seams::Calls::record(QStringLiteral("DovSuperDoc"), QStringLiteral("saveRemoteTemplateInfo"),
                                 {info.type, info.path});
  m_remoteTemplateInfo = info;
}

// Empty paths and duplicates are dropped. The files are deleted by the next close(), also when it
// comes from clear(), after the documents are gone.
void DovSuperDoc::addTempFileToRemove(const QString& path)
{
  if (!path.isEmpty() && !m_tempFilesToRemove.contains(path))
    m_tempFilesToRemove << path;
}

void DovSuperDoc::clearSubdocPrefixes()
{
  DovModelTestHooks::recordCall(QStringLiteral("clearSubdocPrefixes"));
}

void DovSuperDoc::refreshMacroDicts(const QString& prefix, const QString& tempFolder)
{
  DovModelTestHooks::recordCall(QStringLiteral("refreshMacroDicts %1 %2").arg(prefix, tempFolder));
}

void DovSuperDoc::clearLeftoverTempDirs() { leftoverTempDirs.clear(); }

QString DovSuperDoc::searchGroupParameterNamesTitle() const { return QStringLiteral("Parameter Names"); }
QString DovSuperDoc::searchGroupParameterValuesTitle() const { return QStringLiteral("Parameter Values"); }
QString DovSuperDoc::searchGroupAttributeNamesTitle() const { return QStringLiteral("Attribute Names"); }

QString DovSuperDoc::thumbnail() const
{
  for (const auto& setting : m_otherSettings)
    if (setting.first == QLatin1String("A0_PREVIEW_IMAGE"))
      return setting.second;
  return QString();
}

// Replaces the first matching entry, the same one thumbnail() reads, and keeps its place in the
// list; a new entry is appended only when there is none.
void DovSuperDoc::setThumbnail(const QString& imageUrl)
{
  for (auto& setting : m_otherSettings)
    if (setting.first == QLatin1String("A0_PREVIEW_IMAGE")) {
      setting.second = imageUrl;
      return;
    }
  m_otherSettings.append({QStringLiteral("A0_PREVIEW_IMAGE"), imageUrl});
}
