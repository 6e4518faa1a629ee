/*
 * Turns a workspace into XML and back. Writing runs through one routine, writeWorkspace, which
 * feeds either an element tree or a stream, so both forms hold the same elements; in the byte and
 * file forms a fixed first line precedes the XML. Loading has two phases: read and stage check the
 * input and collect it in a StagedWorkspace without touching a document, then apply empties the
 * super document and rebuilds it from that. Staged data points into the parsed tree, which its
 * shared root keeps alive. Hash keys are sorted before writing, so that hash order does not show
 * in the output.
 */
#include "dovworkspacexml.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovsuperdocfileside.h"

#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

// Stands before the XML, outside it. read() compares the whole line, so changing this text makes
// files written before unreadable.
const QByteArray DovWorkspaceXml::kFirstLine = QByteArrayLiteral("VXW0001");

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");
QString boolText(bool value) { return value ? kTrue : kFalse; }

// The counter as the file records it: never below an id the file holds.
// A load renumbers ids it cannot keep from the top of the range down and
// leaves the counter where the file's other ids put it; written as it
// stands, the next load would keep those ids and raise the counter, and
// the file would not save to the same bytes twice.
qulonglong writtenNextId(const DovSuperDoc& superDoc, qulonglong counter)
{
  // Starting from the counter means the result can only go up: counter 12 with a highest top-level
  // id part of 40 gives 41, counter 50 stays 50.
  qulonglong next = counter;
  for (const DovDoc* doc : superDoc.documents())
    for (const DovObject* object : doc->getAllObjects())
      next = std::max<qulonglong>(next, DovObject::TopLevelIDPart(object->id()) + 1);
  return next;
}

} // namespace

// Looks in the PROPERTIES of the document element itself, not in the workspace-wide
// DOCUMENT_SETTINGS. Without a main document the first usable subdocument stands in. The first
// PROPERTY with the name wins, and an empty result can mean either an absent setting or an empty
// value.
QString DovWorkspaceXml::StagedWorkspace::primarySetting(const QString& name) const
{
  const DovXmlElement* primary = main ? main : (subDocuments.isEmpty() ? nullptr : subDocuments.first());
  if (!primary)
    return QString();
  if (const DovXmlElement* pe = primary->child(QStringLiteral("PROPERTIES")))
    for (const DovXmlElement* p : pe->childrenNamed(QStringLiteral("PROPERTY")))
      if (p->attr(QStringLiteral("NAME")) == name)
        return p->attr(QStringLiteral("VALUE"));
  return QString();
}

namespace {
// What the engine needs besides the workspace: the nodes to run (absent:
// all), whether it reports counts, writes feature caches or stops at
// breakpoints, and where inspected features and caches go.
void writeRun(DovXmlOut& out, const DovSuperDoc& superDoc, const QString& inspectorFolder)
{
  out.start(QStringLiteral("RUN"));
  // The engine runs nodes; connections and other objects in the list say
  // nothing more, a bookmark stands for the nodes inside it. A list
  // without nodes keeps its ids, so that it still runs nothing rather than
  // everything.
  QStringList nodes;
  // Ids that name nothing runnable, a bookmark's own id among them; used only if no node turns up.
  QStringList others;
  // Shared by the list and the contents of bookmarks, so a node that is both listed and inside a
  // listed bookmark is written once, at its first appearance.
  QSet<DovObjectID> seen;
  auto runs = [](const DovObject* o) {
    const int kind = o->objectType();
    return kind == DovObjProps::Transformer || kind == DovObjProps::RecordNode ||
           kind == DovObjProps::SubDocIONode;
  };
  for (const DovObject* o : superDoc.objectsToRun) {
    if (!o || seen.contains(o->id()))
      continue;
    seen.insert(o->id());
    if (auto* bookmark = dynamic_cast<const DovBookmarkNode*>(o)) {
      // Sorted by id, so that the written order does not depend on how the bookmark stores its
      // contents.
      QList<DovObject*> inside = bookmark->containedObjects().values();
      std::sort(inside.begin(), inside.end(),
                [](const DovObject* a, const DovObject* b) { return a->id() < b->id(); });
      for (const DovObject* n : std::as_const(inside))
        if (runs(n) && !seen.contains(n->id())) {
          seen.insert(n->id());
          nodes << dovxml::idText(n->id());
        }
    }
    (runs(o) ? nodes : others) << dovxml::idText(o->id());
  }
  // A list with bookmark 7 holding nodes 3 and 5 writes 3 and 5; if bookmark 7 holds no runnable
  // node, 7 itself is written.
  if (nodes.isEmpty())
    nodes = others;
  if (!nodes.isEmpty())
    out.attr(QStringLiteral("OBJECTS"), nodes.join(QLatin1Char(' ')));
  // Caching and breakpoints come from the application's settings, while feature counts are a
  // property of the workspace.
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  out.attr(QStringLiteral("FEATURE_COUNTS"), boolText(superDoc.recordFeatureCounts));
  out.attr(QStringLiteral("CACHING"), boolText(settings->getRunWithFeatureCaching()));
  out.attr(QStringLiteral("BREAKPOINTS"), boolText(settings->getRunWithBreakpoints()));
  out.attrIfNotEmpty(QStringLiteral("INSPECTOR_FOLDER"), inspectorFolder);
  if (superDoc.featureCacheManager)
    out.attrIfNotEmpty(QStringLiteral("CACHE_FOLDER"), superDoc.featureCacheManager->cacheFolder());
  out.end();
}

// What the workspace remembers of its publication; nothing when it was never
// published or downloaded.
void writeServerParameters(DovXmlOut& out, const ServerParameterMgr& server)
{
  // Leaving the element out is enough: readServerParameters clears its target when it is given no
  // element.
  if (server.isEmpty())
    return;
  out.start(QStringLiteral("VEXSERVER"));
  out.attrIfNotEmpty(QStringLiteral("SERVER"), server.publicationServer());
  out.attrIfNotEmpty(QStringLiteral("REPOSITORY"), server.publicationRepository());
  out.attrIfNotEmpty(QStringLiteral("API"), server.dvApiName());
  out.attrIfNotEmpty(QStringLiteral("NAMESPACE"), server.dvNamespace());
  out.attrIfNotEmpty(QStringLiteral("VERSION"), server.dvVersion());
  for (const QString& property : server.properties()) {
    out.start(QStringLiteral("PROPERTY"));
    out.attr(QStringLiteral("VALUE"), property);
    out.end();
  }
  // A QHash has no stable order; sorted keys keep the file the same when the substitutions are.
  const QHash<QString, QString> substitutions = server.substitutions();
  QStringList keys = substitutions.keys();
  keys.sort();
  for (const QString& key : keys) {
    out.start(QStringLiteral("ITEM"));
    out.attr(QStringLiteral("KEY"), key);
    out.attr(QStringLiteral("VALUE"), substitutions.value(key));
    out.end();
  }
  // Raw bytes cannot stand in an XML attribute, so they travel as Base64, which is plain ASCII and
  // survives the Latin-1 conversion both ways.
  if (!server.sharedResources.isEmpty()) {
    out.start(QStringLiteral("INFO"));
    out.attr(QStringLiteral("VALUE"), QString::fromLatin1(server.sharedResources.toBase64()));
    out.end();
  }
  out.end();
}

} // namespace

void DovWorkspaceXml::readServerParameters(const DovXmlElement* e, ServerParameterMgr& server)
{
  // Cleared before the null check, so that a workspace without a VEXSERVER element does not keep
  // the parameters of the one loaded before it.
  server.clear();
  if (!e)
    return;
  server.setPublicationServer(e->attr(QStringLiteral("SERVER")));
  server.setPublicationRepository(e->attr(QStringLiteral("REPOSITORY")));
  server.setDvApiName(e->attr(QStringLiteral("API")));
  server.setDvNamespace(e->attr(QStringLiteral("NAMESPACE")));
  server.setDvVersion(e->attr(QStringLiteral("VERSION")));
  QStringList properties;
  for (const DovXmlElement* p : e->childrenNamed(QStringLiteral("PROPERTY")))
    properties << p->attr(QStringLiteral("VALUE"));
  server.setProperties(properties);
  // A repeated KEY keeps its last value, since insert replaces.
  QHash<QString, QString> substitutions;
  for (const DovXmlElement* item : e->childrenNamed(QStringLiteral("ITEM")))
    substitutions.insert(item->attr(QStringLiteral("KEY")), item->attr(QStringLiteral("VALUE")));
  server.setSubstitutions(substitutions);
  if (const DovXmlElement* info = e->child(QStringLiteral("INFO")))
    server.sharedResources = QByteArray::fromBase64(info->attr(QStringLiteral("VALUE")).toLatin1());
}

namespace {

// The one place that fixes the element order: settings, main document, subdocuments, server
// parameters, caches, run instructions. Both buildTree and writeXml call it, so a change here
// reaches both. The counter, the settings and the show/hide flags come in as arguments that those
// two members read from the super document.
void writeWorkspace(DovXmlOut& out, const DovSuperDoc& superDoc, const DovWorkspaceXml::WriteOptions& options,
                    const QList<QPair<QString, QString>>& otherSettings, qulonglong nextId,
                    bool strictValidation, const QString& vdsFormatName, const QHash<int, bool>& showHide)
{
  out.start(QStringLiteral("WORKSPACE"));
  // stage() refuses anything above 1, so raising this number needs the matching change there.
  out.attr(QStringLiteral("FORMAT_VERSION"), QStringLiteral("1"));
  out.attr(QStringLiteral("VEX_BUILD_NUM"), QString::number(ui::core::programBuildNumber()));
  out.attr(QStringLiteral("TYPE"), QString::number(superDoc.documentType()));
  if (options.version > 0)
    out.attr(QStringLiteral("VERSION"), QString::number(options.version));
  out.attr(QStringLiteral("NEXT_ID"), QString::number(nextId));
  if (options.isTemplate)
    out.attr(QStringLiteral("IS_TEMPLATE"), kTrue);

  out.start(QStringLiteral("DOCUMENT_SETTINGS"));
  auto property = [&](const QString& name, const QString& value) {
    out.property(QStringLiteral("PROPERTY"), name, value);
  };
  // The names written here are matched literally in applySuperDocSettings; a name it does not know
  // would come back among the other settings and be written a second time on the next save.
  property(QStringLiteral("EXPLICIT_BOOKMARK_ORDER"), boolText(superDoc.bookmarkDocumentOrder));
  property(QStringLiteral("STRICT_PARAMETER_VALIDATION"), boolText(strictValidation));
  if (!vdsFormatName.isEmpty())
    property(QStringLiteral("VDS_FORMAT_NAME"), vdsFormatName);
  if (superDoc.mainDocument() && !superDoc.mainDocument()->primaryReader().isEmpty())
    property(QStringLiteral("PRIMARY_READER"), superDoc.mainDocument()->primaryReader());
  // Sorted for the same reason as other hash keys; kind 4 becomes SHOW_KIND_4.
  QList<int> kinds = showHide.keys();
  std::sort(kinds.begin(), kinds.end());
  for (int kind : kinds)
    property(QStringLiteral("SHOW_KIND_%1").arg(kind), boolText(showHide.value(kind)));
  // An extra setting takes the place of a remembered one with the same name instead of standing
  // beside it: remembered A=1, B=2 and extra B=3 write A=1, B=3. Only the remembered settings are
  // filtered, not the fixed ones above.
  auto replaced = [&](const QString& name) {
    return std::any_of(options.extraSettings.begin(), options.extraSettings.end(),
                       [&](const auto& s) { return s.first == name; });
  };
  for (const auto& setting : otherSettings)
    if (!replaced(setting.first))
      property(setting.first, setting.second);
  for (const auto& setting : options.extraSettings)
    property(setting.first, setting.second);
  out.end();

  dovxml::WriteSelection all;
  all.forTranslation = options.forTranslation;
  // The callback holds superDoc by reference, so this selection must not outlive the call.
  all.typeMappings = [&](DovXmlOut& o) { dovWriteTypeMappings(o, superDoc); };
  // A workspace may consist of subdocuments alone, in which case no DOCUMENT element is written;
  // stage() accepts that for type 3 only.
  if (const DovMainDoc* main = superDoc.mainDocument()) {
    out.start(QStringLiteral("DOCUMENT"));
    dovxml::writeDocument(out, *main, all);
    out.end();
  }
  const QList<DovSubDoc*> subs = superDoc.subDocuments();
  if (!subs.isEmpty()) {
    out.start(QStringLiteral("SUBDOCUMENTS"));
    for (const DovSubDoc* sub : subs) {
      out.start(QStringLiteral("SUBDOCUMENT"));
      dovxml::writeDocument(out, *sub, all);
      out.end();
    }
    out.end();
  }
  // The parameters hang on the main document, so without one there is nothing to write.
  if (const DovMainDoc* main = superDoc.mainDocument())
    writeServerParameters(out, *main->serverParameterMgr());
  if (options.caches)
    DovWorkspaceXml::writeCaches(out, *options.caches);
  // Run instructions go only into the file meant for the engine; an ordinary save has no RUN
  // element.
  if (options.forTranslation)
    writeRun(out, superDoc, options.inspectorFolder);
  out.end();
}

// Only writeXml puts these out, ahead of the root element; the tree from buildTree does not carry
// them. For types other than the custom format the list is empty.
QStringList leadingComments(const DovSuperDoc& superDoc)
{
  QStringList comments;
  if (superDoc.documentType() == DovSuperDoc::CustomFormatType) {
    // The two name lines an installer rewrites when it renames the format.
    comments << QStringLiteral(" # FORMAT 1 %1 ").arg(superDoc.vdsFormatName())
             << QStringLiteral(" MACRO WORKSPACE_NAME %1 ").arg(superDoc.vdsFormatName());
  }
  return comments;
}
} // namespace

void DovWorkspaceXml::writeCaches(DovXmlOut& out, const DovFeatureCacheInfo& info)
{
  out.start(QStringLiteral("CACHES"));
  out.attr(QStringLiteral("VERSION"), QString::number(info.vxsVersion));
  out.attr(QStringLiteral("FOLDER"), info.folder);
  QStringList keys = info.portFiles.keys();
  keys.sort();
  for (const QString& key : keys) {
    out.start(QStringLiteral("ITEM"));
    out.attr(QStringLiteral("KEY"), key);
    out.attr(QStringLiteral("VALUE"), info.portFiles.value(key));
    out.end();
  }
  out.end();
}

// Lenient reading: a missing VERSION counts as the latest, and unusable items are dropped instead
// of failing the load. The result always holds a value, even if the element has no items.
std::optional<DovFeatureCacheInfo> DovWorkspaceXml::readCaches(const DovXmlElement& e)
{
  DovFeatureCacheInfo info;
  info.vxsVersion = e.intAttr(QStringLiteral("VERSION"), DovFeatureCacheInfo::latestVxsVersion);
  info.folder = e.attr(QStringLiteral("FOLDER"));
  for (const DovXmlElement* item : e.childrenNamed(QStringLiteral("ITEM"))) {
    const QString key = item->attr(QStringLiteral("KEY"));
    const QString file = item->attr(QStringLiteral("VALUE"));
    // The first item for a key wins. Skipping before both inserts keeps files in step with
    // portFiles, one entry for each accepted key.
    if (key.isEmpty() || file.isEmpty() || info.portFiles.contains(key))
      continue;
    info.portFiles.insert(key, file);
    info.files << file;
  }
  return info;
}

std::unique_ptr<DovXmlElement> DovWorkspaceXml::buildTree(const DovSuperDoc& superDoc,
                                                          const WriteOptions& options)
{
  // The tree writer needs a parent to hang elements on; the holder serves as that, and its single
  // child, the WORKSPACE element, is moved out to the caller.
  DovXmlElement holder;
  DovXmlTreeOut out(&holder);
  writeWorkspace(out, superDoc, options, superDoc.m_otherSettings, writtenNextId(superDoc, superDoc.m_nextId),
                 superDoc.m_strictValidation, superDoc.m_vdsFormatName, superDoc.m_showHide);
  return std::move(holder.children.front());
}

// Writes the XML only. The caller opens the device and puts kFirstLine in front, as write() and
// writeFile() do.
void DovWorkspaceXml::writeXml(QIODevice* device, const DovSuperDoc& superDoc, const WriteOptions& options)
{
  QXmlStreamWriter w(device);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  for (const QString& c : leadingComments(superDoc))
    w.writeComment(c);
  DovXmlStreamOut out(w);
  writeWorkspace(out, superDoc, options, superDoc.m_otherSettings, writtenNextId(superDoc, superDoc.m_nextId),
                 superDoc.m_strictValidation, superDoc.m_vdsFormatName, superDoc.m_showHide);
  w.writeEndDocument();
}

QByteArray DovWorkspaceXml::write(const DovSuperDoc& superDoc, const WriteOptions& options)
{
  QByteArray bytes = kFirstLine + '\n';
  QBuffer buffer(&bytes);
  // Append makes the XML start after the first line already in bytes; without it, writing would
  // begin at position 0 and the first line would be lost.
  buffer.open(QIODevice::WriteOnly | QIODevice::Append);
  writeXml(&buffer, superDoc, options);
  return bytes;
}

// Returns false with a message in error if any step fails. The data goes to a temporary file that
// replaces the target only on commit, so a failed save leaves an existing file as it was.
bool DovWorkspaceXml::writeFile(const DovSuperDoc& superDoc, const QString& path, const WriteOptions& options,
                                QString& error)
{
  QString reason;
  // Lets a test force a failure for this path; asked before the file is opened, so the disk is not
  // touched.
  if (DovModelTestHooks::takeSaveFailure(path, reason)) {
    error = reason;
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    return false;
  }
  // A translation file holds resolved parameter values, passwords too:
  // only its owner may read it.
  if (options.forTranslation && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
  }
  // Comes after the permissions have been narrowed, so that no content is written under wider
  // ones.
  file.write(kFirstLine + '\n');
  writeXml(&file, superDoc, options);
  // The writes above are not checked one by one; the device remembers an error, and this test
  // catches it before the commit can replace the target.
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// Checks the first line, parses the rest and hands the tree to stage(). A carriage return before
// the line feed is accepted, so a file whose line ends were converted still loads; a file without
// any line feed is refused even if its text matches.
bool DovWorkspaceXml::read(const QByteArray& bytes, StagedWorkspace& out, QString& error)
{
  const int lineEnd = bytes.indexOf('\n');
  QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
  if (firstLine.endsWith('\r'))
    firstLine.chop(1);
  if (firstLine != kFirstLine || lineEnd < 0) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  QString parseError;
  // Shared rather than unique, because the staged result keeps plain pointers into this tree and
  // must hold it for as long as it lives.
  std::shared_ptr<DovXmlElement> root(dovParseXml(bytes.mid(lineEnd + 1), parseError).release());
  if (!root) {
    error = parseError.replace(QStringLiteral("The file"), QStringLiteral("The workspace file"));
    return false;
  }
  return stage(root, out, error);
}

// Checks a parsed tree and collects what apply() needs. Everything is gathered in a local object
// and assigned to out only at the end, so on failure out keeps its former content. Structural
// faults reject the file, while odd single values fall back to defaults.
bool DovWorkspaceXml::stage(std::shared_ptr<DovXmlElement> root, StagedWorkspace& out, QString& error)
{
  if (!root || root->tag != QLatin1String("WORKSPACE")) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  StagedWorkspace staged;
  staged.root = root;
  staged.formatVersion = root->intAttr(QStringLiteral("FORMAT_VERSION"), 1);
  if (staged.formatVersion > 1) {
    error = QStringLiteral("Workspace written by a newer format version");
    return false;
  }
  staged.buildNumber = root->intAttr(QStringLiteral("VEX_BUILD_NUM"), -1);
  staged.isTemplate = root->boolAttr(QStringLiteral("IS_TEMPLATE"), false);
  if (const DovXmlElement* caches = root->child(QStringLiteral("CACHES")))
    staged.caches = readCaches(*caches);
  // A type outside 0 to 5 is treated as 0, which also means that a main document is then required.
  staged.type = root->intAttr(QStringLiteral("TYPE"), 0);
  if (staged.type < 0 || staged.type > 5)
    staged.type = 0;
  bool ok = false;
  // An unreadable, zero or too large counter becomes 1, so the value handed on always lies from 1
  // to just below kIdCeiling.
  staged.nextId = root->attr(QStringLiteral("NEXT_ID")).toULongLong(&ok);
  if (!ok || staged.nextId == 0 || staged.nextId >= DovSuperDoc::kIdCeiling)
    staged.nextId = 1;
  // Kept as an ordered list with duplicates and unknown names; sorting them out is left to
  // applySuperDocSettings.
  if (const DovXmlElement* s = root->child(QStringLiteral("DOCUMENT_SETTINGS")))
    for (const DovXmlElement* p : s->childrenNamed(QStringLiteral("PROPERTY")))
      staged.settings.append({p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE"))});
  staged.main = root->child(QStringLiteral("DOCUMENT"));
  // With the titles A, A, Main, B, the first A and B are kept. The others are skipped without an
  // error or a warning.
  QSet<QString> titles;
  if (const DovXmlElement* subs = root->child(QStringLiteral("SUBDOCUMENTS")))
    for (const DovXmlElement* s : subs->childrenNamed(QStringLiteral("SUBDOCUMENT"))) {
      const QString title = s->attr(QStringLiteral("TITLE"));
      // Titles identify documents; an empty or repeated one cannot be used.
      if (title.isEmpty() || title == QLatin1String("Main") || titles.contains(title))
        continue;
      titles.insert(title);
      staged.subDocuments << s;
    }
  // Type 3 alone may do without a main document, but then it needs at least one usable
  // subdocument, which the next check ensures.
  if (staged.type != 3 && !staged.main) {
    error = QStringLiteral("The workspace file has no main document");
    return false;
  }
  if (!staged.main && staged.subDocuments.isEmpty()) {
    error = QStringLiteral("The custom transformer file has no definition");
    return false;
  }
  out = staged;
  return true;
}

// Sets what belongs to the workspace as a whole. It reads no objects and adds no documents, and
// the parts that need a main document are skipped while there is none.
void DovWorkspaceXml::applySuperDocSettings(DovSuperDoc& superDoc, const StagedWorkspace& staged)
{
  superDoc.m_documentType = staged.type;
  superDoc.buildNumber = staged.buildNumber;
  // Never lowers the counter, so ids already handed out in this super document are not given
  // again. apply() resets it first, because there the old documents are gone.
  superDoc.m_nextId = std::max<qulonglong>(superDoc.m_nextId, staged.nextId);
  // Defaults first, since a file need not name every setting and the old values must not linger.
  // The tests below lean the same way: bookmark order is on only for exactly "true", strict
  // validation is off only for exactly "false", and other text gives the default.
  superDoc.bookmarkDocumentOrder = false;
  superDoc.m_strictValidation = true;
  superDoc.m_vdsFormatName.clear();
  superDoc.m_showHide.clear();
  superDoc.m_otherSettings.clear();
  // The order of the branches matters: whatever no branch claims ends up in m_otherSettings and is
  // written back on the next save, so settings unknown here survive a round trip. SHOW_KIND_4
  // yields kind 4, as the prefix is ten characters long; SHOW_KIND_x converts to 0 and is kept as
  // an unknown setting.
  for (const auto& setting : staged.settings) {
    const QString& name = setting.first;
    const QString& value = setting.second;
    if (name == QLatin1String("EXPLICIT_BOOKMARK_ORDER"))
      superDoc.bookmarkDocumentOrder = value == kTrue;
    else if (name == QLatin1String("STRICT_PARAMETER_VALIDATION"))
      superDoc.m_strictValidation = value != kFalse;
    else if (name == QLatin1String("VDS_FORMAT_NAME"))
      superDoc.m_vdsFormatName = value;
    else if (name == QLatin1String("PRIMARY_READER"))
      ; // applied with the main document
    else if (name == QLatin1String("RECOVERY_OF"))
      ; // marks a recovery copy; never carried into the workspace it restores
    else if (name.startsWith(QLatin1String("SHOW_KIND_")) && name.mid(10).toInt() != 0)
      superDoc.m_showHide.insert(name.mid(10).toInt(), value == kTrue);
    else if (!name.isEmpty())
      superDoc.m_otherSettings.append(setting);
  }
  if (superDoc.mainDocument())
    for (const auto& setting : staged.settings)
      if (setting.first == QLatin1String("PRIMARY_READER"))
        superDoc.mainDocument()->setPrimaryReader(setting.second);
  if (superDoc.mainDocument() && staged.root)
    readServerParameters(staged.root->child(QStringLiteral("VEXSERVER")),
                         *superDoc.mainDocument()->serverParameterMgr());
}

// Sets a document's key, visibility, GUID and view from its element, without reading settings or
// objects. If UID is empty, the key the document already has stays.
void DovWorkspaceXml::initDocument(DovDoc& doc, const DovXmlElement& e)
{
  const QString uid = e.attr(QStringLiteral("UID"));
  if (!uid.isEmpty())
    doc.m_key = uid;
  doc.m_visible = e.boolAttr(QStringLiteral("IS_VISIBLE"), true);
  doc.setGuid(e.attr(QStringLiteral("GUID")));
  doc.setZoomScale(qBound(1, e.intAttr(QStringLiteral("ZOOM_SCALE"), 100), 100000));
  // The origin stays in force unless the attribute has exactly two parts, both finite and below
  // 1e9 in size: "120 -40.5" is taken, "120" and "1e12 0" are not.
  doc.setViewPosition(QPointF(0, 0));
  const QStringList view =
      e.attr(QStringLiteral("VIEW_POSITION")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (view.size() == 2) {
    const double x = view[0].toDouble(), y = view[1].toDouble();
    if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e9 && std::abs(y) < 1e9)
      doc.setViewPosition(QPointF(x, y));
  }
}

// Type mappings belong to the super document, so they are read for the main document only, and
// only once it has a parent to receive them.
void DovWorkspaceXml::readDocumentPart(DovDoc& doc, const DovXmlElement& e)
{
  dovxml::readDocumentSettings(e, doc);
  if (dynamic_cast<DovMainDoc*>(&doc) && doc.parent())
    dovReadTypeMappings(*doc.parent(), e);
}

// Interleaves the top-level objects of different kinds by id, while each kind keeps the order it
// had in the file. This is a merge, not a sort: kind A with ids 1, 6, 4 and kind B with ids 2, 5
// give 1, 2, 5, 6, 4, because 4 cannot pass the 6 before it. Objects must already be loaded, and
// their order numbers are reassigned from 1.
void DovWorkspaceXml::restoreDocumentOrder(DovDoc& doc)
{
  using Order = std::map<quint64, DovObject*>;
  if (doc.m_topLevel.empty())
    return;
  // With a single kind there is nothing to interleave, so the existing order numbers stay as they
  // are.
  const int firstKind = doc.m_topLevel.begin()->second->objectType();
  if (std::all_of(doc.m_topLevel.begin(), doc.m_topLevel.end(),
                  [&](const auto& entry) { return entry.second->objectType() == firstKind; }))
    return;
  // Sequences per kind, in their current (file) order; the map's nodes are
  // moved, not copied (a large workspace has tens of thousands).
  struct Sequence
  {
    int kind;
    // Holds the extracted map entries while the map is empty; heads below records how many of them
    // have been merged back.
    std::vector<Order::node_type> nodes;
  };
  std::vector<Sequence> sequences;
  while (!doc.m_topLevel.empty()) {
    // Always taking the first entry walks the map in ascending order, which is what preserves the
    // file order within each kind.
    Order::node_type node = doc.m_topLevel.extract(doc.m_topLevel.begin());
    const int kind = node.mapped()->objectType();
    auto it =
        std::find_if(sequences.begin(), sequences.end(), [&](const Sequence& s) { return s.kind == kind; });
    if (it == sequences.end()) {
      sequences.emplace_back();
      sequences.back().kind = kind;
      // Adding a sequence may have moved the vector's storage, so the iterator has to be set anew.
      it = sequences.end() - 1;
    }
    it->nodes.push_back(std::move(node));
  }
  // Merge: always the head with the smallest id next.
  std::vector<size_t> heads(sequences.size(), 0);
  quint64 order = 1;
  for (;;) {
    // Stays -1 once every sequence is used up, which ends the loop. The strict comparison lets the
    // kind met first win if two ids were equal.
    int best = -1;
    for (size_t i = 0; i < sequences.size(); ++i)
      if (heads[i] < sequences[i].nodes.size() &&
          (best < 0 || sequences[i].nodes[heads[i]].mapped()->id() <
                           sequences[size_t(best)].nodes[heads[size_t(best)]].mapped()->id()))
        best = int(i);
    if (best < 0)
      break;
    Order::node_type& node = sequences[size_t(best)].nodes[heads[size_t(best)]++];
    // The object's own order number and its map key must agree, so both get the same value. The
    // key can be changed only because the node is outside the map.
    node.mapped()->setOrderInternal(order);
    node.key() = order++;
    // Keys rise with each step, so the end is always the right place and the hint saves a search.
    doc.m_topLevel.insert(doc.m_topLevel.end(), std::move(node));
  }
  // The first unused number: after five objects, numbered 1 to 5, this is 6.
  doc.m_nextOrder = order;
  ++doc.m_topLevelChanges;
}

namespace {
// Loads the whole content of one document. The order can be restored only after readObjects has
// filled the top-level map. Warnings are collected per document and appended to the caller's list,
// or dropped if it is null.
void fillDocument(DovDoc& doc, const DovXmlElement& e, QStringList* warnings)
{
  doc.setGuid(e.attr(QStringLiteral("GUID")));
  doc.setZoomScale(qBound(1, e.intAttr(QStringLiteral("ZOOM_SCALE"), 100), 100000));
  doc.setViewPosition(QPointF(0, 0));
  const QStringList view =
      e.attr(QStringLiteral("VIEW_POSITION")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (view.size() == 2) {
    const double x = view[0].toDouble(), y = view[1].toDouble();
    if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e9 && std::abs(y) < 1e9)
      doc.setViewPosition(QPointF(x, y));
  }
  dovxml::readDocumentSettings(e, doc);
  dovxml::ReadContext context;
  dovxml::readObjects(e, doc, context);
  DovWorkspaceXml::restoreDocumentOrder(doc);
  if (warnings)
    *warnings << context.warnings;
}
} // namespace

// Replaces the whole content of superDoc with a workspace that stage() accepted; there is no
// failure path, so all checks must come before. Documents are created and added first, then
// filled, then reported. The notify flag affects only the adding.
void DovWorkspaceXml::apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify,
                            QStringList* warnings)
{
  superDoc.removeAllDocuments();
  // applySuperDocSettings takes the larger of two counters; without this reset a high counter from
  // the previous content would win.
  superDoc.m_nextId = 1;
  applySuperDocSettings(superDoc, staged);
  superDoc.m_nextId = staged.nextId;

  // Pairs each new document with its element, because objects are read only after all documents
  // exist.
  QList<std::pair<DovDoc*, const DovXmlElement*>> filled;
  if (staged.main) {
    auto* main = new DovMainDoc(&superDoc);
    const QString uid = staged.main->attr(QStringLiteral("UID"));
    // The stored key is set before addDocument, so the document joins the super document under its
    // final key.
    if (!uid.isEmpty())
      main->m_key = uid;
    main->m_visible = staged.main->boolAttr(QStringLiteral("IS_VISIBLE"), true);
    superDoc.addDocument(main, notify);
    filled.append({main, staged.main});
  }
  for (const DovXmlElement* s : staged.subDocuments) {
    auto* sub = new DovSubDoc(&superDoc, s->attr(QStringLiteral("TITLE")));
    // Only 3 is kept as it is; a missing or any other KIND becomes 2.
    sub->setSubDocKind(s->intAttr(QStringLiteral("KIND"), 2) == 3 ? 3 : 2);
    const QString uid = s->attr(QStringLiteral("UID"));
    if (!uid.isEmpty())
      sub->m_key = uid;
    sub->m_visible = s->boolAttr(QStringLiteral("IS_VISIBLE"), true);
    superDoc.addDocument(sub, notify);
    filled.append({sub, s});
  }
  // Definitions first, so that instances find their IO nodes.
  std::stable_sort(filled.begin(), filled.end(), [](const auto& a, const auto& b) {
    // True only for a subdocument against a document that is not one, so main, A, B becomes A, B,
    // main. The stable sort keeps the subdocuments in file order among themselves.
    return dynamic_cast<DovSubDoc*>(a.first) && !dynamic_cast<DovSubDoc*>(b.first);
  });
  for (const auto& f : filled) {
    // Reports are held back while the objects stream in; a single reload report for each document
    // follows at the end.
    f.first->suspendReports(true);
    fillDocument(*f.first, *f.second, warnings);
    f.first->suspendReports(false);
  }
  // This and the server parameters could not take effect in applySuperDocSettings, which ran
  // before the main document was added.
  if (superDoc.mainDocument())
    for (const auto& setting : staged.settings)
      if (setting.first == QLatin1String("PRIMARY_READER"))
        superDoc.mainDocument()->setPrimaryReader(setting.second);
  if (superDoc.mainDocument() && staged.root)
    readServerParameters(staged.root->child(QStringLiteral("VEXSERVER")),
                         *superDoc.mainDocument()->serverParameterMgr());
  // A loop of its own, so that a receiver of the first report already finds all documents filled
  // and the main document's settings in place.
  for (const auto& f : filled)
    f.first->reportReloaded();
}
