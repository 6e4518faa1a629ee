// Clips (DovSuperDocSaver::saveClip, VXWLoader), text sinks and snapshots.

#include "dovio.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovloadlimits.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsnapshot.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovworkspacexml.h"

#include "vexuicore/names.h"

#include <QIODevice>
#include <QStringConverter>

// ---------------------------------------------------------------------------
// MFBuffer, XMLComponentWriter

MFBuffer::~MFBuffer() { flush(); }

// A null device detaches the buffer: the stream goes away, and add, addRaw and flush then do
// nothing. Replacing a stream destroys the old one, which flushes its pending text to the old
// device. The device is not deleted here, and since the destructor flushes, it has to outlive the
// buffer or be unset first.
void MFBuffer::setDevice(QIODevice* device)
{
  m_device = device;
  m_stream.reset(device ? new QTextStream(device) : nullptr);
  if (m_stream)
    m_stream->setEncoding(QStringConverter::Utf8);
}

void MFBuffer::add(const QString& line)
{
  if (m_stream)
    *m_stream << line << '\n';
}

void MFBuffer::addRaw(const QByteArray& bytes)
{
  if (m_stream) {
    // Text added earlier may still sit in the stream's buffer. The raw bytes bypass the stream, so
    // without this flush they would land ahead of that text.
    m_stream->flush();
    m_device->write(bytes);
  }
}

void MFBuffer::flush()
{
  if (m_stream)
    m_stream->flush();
}

void MFBuffer::writeBytes(const QByteArray& bytes) { addRaw(bytes); }

// Without a device there is no stream, and that counts as no error.
bool MFBuffer::hasStreamError() const { return m_stream && m_stream->status() != QTextStream::Ok; }

XMLComponentWriter::XMLComponentWriter(QIODevice* device, int documentType)
    : m_device(device), m_documentType(documentType)
{
  // A closed device is opened here, so callers may pass one that is not open yet. One that fails
  // to open is caught later by the isWritable test in saveClip.
  if (m_device && !m_device->isOpen())
    m_device->open(QIODevice::WriteOnly);
}

// ---------------------------------------------------------------------------
// DovSuperDocSaver

DovSuperDocSaver::DovSuperDocSaver(DovSuperDoc* superDoc, XMLComponentWriter* writer, bool forMerge)
    : m_superDoc(superDoc), m_writer(writer), m_merge(forMerge)
{}

// The null m_writer marks the JSON form: sinkDevice then falls through to the JSON writer's
// device.
DovSuperDocSaver::DovSuperDocSaver(DovSuperDoc* superDoc, JSONComponentWriter* writer, bool forMerge)
    : m_superDoc(superDoc), m_writer(nullptr), m_json(writer), m_merge(forMerge)
{}

namespace {
QIODevice* sinkDevice(XMLComponentWriter* xml, JSONComponentWriter* json)
{
  if (xml)
    return xml->device();
  return json ? json->device() : nullptr;
}

// The XML form as it is, or its JSON mirror.
bool emitBytes(XMLComponentWriter* xml, JSONComponentWriter* json, const QByteArray& bytes, QString& error)
{
  // The JSON writer receives the same XML bytes and converts them, so both formats come from one
  // serializer and a change in the XML layout reaches both.
  if (json)
    return json->writeFromXml(bytes, &error);
  QIODevice* device = sinkDevice(xml, json);
  // A short write counts as a failure, so a partly written clip is not reported as saved.
  if (!device || device->write(bytes) != bytes.size()) {
    error = device ? device->errorString() : QStringLiteral("Nothing to write to");
    return false;
  }
  return true;
}
} // namespace

// Null and repeated definitions are ignored. clipElement starts from this list, so a definition
// added here is written even when no chosen node uses it.
void DovSuperDocSaver::addSubDocToSave(DovSubDoc* subDoc)
{
  if (subDoc && !m_subDocs.contains(subDoc))
    m_subDocs << subDoc;
}

bool DovSuperDocSaver::saveClip(const QSet<DovObject*>& objects, DovDoc* doc)
{
  return saveClip(objects, {}, doc);
}

bool DovSuperDocSaver::saveDatasetClip(const QSet<QString>& keywords, DovDoc* doc)
{
  // The keywords are passed on along with their record nodes, so a dataset that has no nodes still
  // gets into the clip. For a document that is not a main document the set of objects stays empty.
  QSet<DovObject*> objects;
  if (auto* main = dynamic_cast<DovMainDoc*>(doc))
    for (const QString& kw : keywords)
      for (DovRecordNode* n : main->recordNodeMgr()->getList(kw))
        objects.insert(n);
  return saveClip(objects, keywords, doc);
}

// ---------------------------------------------------------------------------
// DovClipTree

DovClipTree::DovClipTree() = default;

DovClipTree::~DovClipTree() = default;

void DovClipTree::clear() { m_root.reset(); }

QByteArray DovClipTree::bytes() const { return m_root ? dovSerializeXml(*m_root) : QByteArray(); }

bool DovSuperDocSaver::saveClip(const QSet<DovObject*>& objects, const QSet<QString>& datasetKeywords,
                                DovDoc* doc)
{
  QIODevice* device = sinkDevice(m_writer, m_json);
  // isWritable is false for a closed or read-only device, so both end here with a message before
  // any tree is built.
  if (!m_superDoc || !doc || !device || !device->isWritable()) {
    m_error = QStringLiteral("Nothing to write the clip to");
    return false;
  }
  return emitBytes(m_writer, m_json, dovSerializeXml(*clipElement(objects, datasetKeywords, doc)), m_error);
}

// Builds the clip as a tree that loadClipTree can read back, which saves writing and parsing text
// and needs no writer. The target is emptied first, so after a failure it does not hold an older
// clip.
bool DovSuperDocSaver::saveClip(const QSet<DovObject*>& objects, DovDoc* doc, DovClipTree& into)
{
  into.clear();
  if (!m_superDoc || !doc) {
    m_error = QStringLiteral("Nothing to write the clip to");
    return false;
  }
  into.m_root = clipElement(objects, {}, doc);
  return true;
}

// Works in two passes: it first gathers what the chosen objects depend on (datasets, global
// parameters with their groups, custom transformer definitions), then writes the selection as one
// CLIP element. VXWLoader::loadRoot reads the same element and attribute names, so a change of
// layout has to be made on both sides.
std::unique_ptr<DovXmlElement> DovSuperDocSaver::clipElement(const QSet<DovObject*>& objects,
                                                             const QSet<QString>& datasetKeywords,
                                                             DovDoc* doc)
{
  dovxml::WriteSelection sel;
  sel.all = false;
  sel.datasetHeaders = true;
  sel.datasets = datasetKeywords;
  QSet<QString> definitions;
  QRectF bounds;
  bool haveBounds = false;
  QStringList referencingValues;
  for (DovObject* o : objects) {
    // Null entries and objects of another document are skipped without an error, so an unsuitable
    // selection gives a clip without objects rather than a failure.
    if (!o || o->document() != doc)
      continue;
    DovObject* top = o->topLevel();
    sel.objects.insert(top);
    if (auto* n = dynamic_cast<DovNode*>(top)) {
      // Nodes sized to their text have no size yet: their corner counts.
      // The clip's rectangle starts at the nodes' positions, as pasting
      // expects it.
      const QSizeF size = n->boundingRect().size();
      const QRectF r(n->position(), size);
      if (!haveBounds)
        bounds = r;
      // The edges are grown by hand because QRectF::united ignores a null rectangle and would lose
      // nodes that have no size yet. A 100 by 50 node at (10, 20) and an unsized one at (0, 200)
      // give left 0, top 20, right 110 and bottom 200.
      bounds.setLeft(std::min(bounds.left(), r.left()));
      bounds.setTop(std::min(bounds.top(), r.top()));
      bounds.setRight(std::max(bounds.right(), r.right()));
      bounds.setBottom(std::max(bounds.bottom(), r.bottom()));
      haveBounds = true;
    }
    if (auto* r = dynamic_cast<DovRecordNode*>(top)) {
      // A record node brings its dataset along. Its parameter values are collected too, since they
      // may refer to global parameters that the clip then has to carry.
      sel.datasets.insert(r->keyword());
      for (const auto& p : r->deflineParms())
        referencingValues << p.second;
    }
    if (auto* t = dynamic_cast<DovTransformerNode*>(top)) {
      for (const auto& p : t->parameterList())
        referencingValues << p.second;
      if (!t->subDocumentTitle().isEmpty())
        definitions.insert(t->subDocumentTitle());
    }
  }
  // This has to follow the loop over the objects, which is still adding keywords to sel.datasets.
  if (auto* main = dynamic_cast<DovMainDoc*>(doc))
    for (const QString& kw : std::as_const(sel.datasets))
      if (DatasetMgr* d = main->datasetMgr(kw))
        for (const DatasetParameterRecord& p : d->parameters)
          referencingValues << p.value;
  GlobalParameterMgr* gpm = doc->globalParameterMgr();
  QStringList referenced;
  // Names are kept in the order they are first met, without repeats.
  for (const QString& v : std::as_const(referencingValues))
    for (const QString& n : gpm->getGlobalParameterReferences(v))
      if (!referenced.contains(n))
        referenced << n;
  for (const QString& n : gpm->getMinimalDependencyTree(referenced)) {
    sel.parameters.insert(n);
    QString group, after;
    // Groups of the parameters come with them.
    for (QString g = (gpm->getParameterGroupLocation(n, group, after) ? group : QString()); !g.isEmpty();) {
      sel.parameters.insert(g);
      QString parent;
      // The walk up the groups ends when there is no parent or the parent is already selected. The
      // second test also ends it if groups were to contain each other.
      g = gpm->getParameterGroupLocation(g, parent, after) && !sel.parameters.contains(parent) ? parent
                                                                                               : QString();
    }
  }

  auto element = std::make_unique<DovXmlElement>(QStringLiteral("CLIP"));
  DovXmlElement& root = *element;
  root.set(QStringLiteral("FORMAT_VERSION"), QStringLiteral("1"));
  root.set(QStringLiteral("TYPE"), QString::number(m_superDoc->documentType()));
  root.set(QStringLiteral("SOURCE_DOCUMENT"), doc->title());
  root.set(QStringLiteral("MERGE"), m_merge ? QStringLiteral("true") : QStringLiteral("false"));
  // Written as x, y, width and height, so the two nodes of the example above give "0 20 110 180".
  // loadRoot uses the first two numbers to place a paste. Without any nodes the rectangle is all
  // zeros.
  root.set(
      QStringLiteral("BOUNDING_RECT"),
      QStringLiteral("%1 %2 %3 %4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height()));
  DovXmlElement body(QStringLiteral("DOCUMENT"));
  dovxml::writeDocument(&body, *doc, sel);
  // The clip carries the body's groups directly (no document identity).
  for (auto& c : body.children)
    root.children.push_back(std::move(c));

  // A copy is extended, so definitions found for this clip do not stay in m_subDocs and leak into
  // the next one. The contains test keeps a definition that was both added by hand and used by a
  // node from being written twice.
  QList<DovSubDoc*> subs = m_subDocs;
  for (const QString& title : std::as_const(definitions))
    if (DovSubDoc* sub = m_superDoc->subDocument(title))
      if (!subs.contains(sub))
        subs << sub;
  if (!subs.isEmpty()) {
    DovXmlElement* se = root.add(QStringLiteral("SUBDOCUMENTS"));
    const dovxml::WriteSelection all;
    for (DovSubDoc* sub : subs)
      dovxml::writeDocument(se->add(QStringLiteral("SUBDOCUMENT")), *sub, all);
  }
  return element;
}

bool DovSuperDocSaver::saveAll()
{
  if (!m_superDoc || !sinkDevice(m_writer, m_json))
    return false;
  return emitBytes(m_writer, m_json, DovWorkspaceXml::write(*m_superDoc, {}), m_error);
}

// ---------------------------------------------------------------------------
// VXWLoader

VXWLoader::VXWLoader(DovSuperDoc* superDoc, int flags) : m_superDoc(superDoc), m_flags(flags) {}

// Replaces the table for this document. It has to be set before the load, since loadRoot hands it
// to the object reader. clearResults leaves it alone, so it also applies to later loads with the
// same loader.
void VXWLoader::existingNodeMapping(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& table)
{
  m_nodeMap[doc] = table;
}

void VXWLoader::existingLinkMapping(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& table)
{
  m_linkMap[doc] = table;
}

namespace {
// A definition without its identities (ids, keys, positions), for telling
// whether two custom transformer definitions are the same.
void stripIdentity(DovXmlElement& e, const QHash<QString, int>& order)
{
  // Attributes listed here do not count when two definitions are compared. One that varies between
  // copies but is left off the list would make equal definitions look different, and a load would
  // then bring in a second definition.
  static const QSet<QString> identity = {
      QStringLiteral("ID"),        QStringLiteral("UID"),      QStringLiteral("NEXT_CHILD"),
      QStringLiteral("GUID"),      QStringLiteral("POSITION"), QStringLiteral("PORT"),
      QStringLiteral("FEAT_LINK"), QStringLiteral("CONTENTS"), QStringLiteral("ANCHORED_NODE"),
      QStringLiteral("IS_VISIBLE")};
  e.attributes.removeIf([](const QPair<QString, QString>& a) { return identity.contains(a.first); });
  // Link ends hold node ids, which differ between copies, so they are replaced by the node's
  // index. An id that is not in the table becomes -1.
  for (auto& a : e.attributes)
    if ((a.first == QLatin1String("SOURCE_NODE") || a.first == QLatin1String("TARGET_NODE")))
      a.second = QString::number(order.value(a.second, -1));
  for (auto& c : e.children)
    stripIdentity(*c, order);
}

// Gives equal text for definitions that differ just in their identities. With first and second
// nodes 17 and 42, a link from 17 to 42 becomes 0 to 1, the same as in a copy whose nodes are 5
// and 9. The order of the nodes counts: the same nodes listed differently compare as different.
QByteArray definitionText(const DovXmlElement& e)
{
  // Nodes are named by their position in the definition instead of their id.
  QHash<QString, int> order;
  int n = 0;
  for (const auto& group : e.children)
    for (const auto& c : group->children)
      if (c->has(QStringLiteral("ID")) && !c->has(QStringLiteral("SOURCE_NODE")))
        order.insert(c->attr(QStringLiteral("ID")), n++);
  // The element is const, so a trip through text makes a copy that stripIdentity may change. If
  // that copy cannot be parsed, the plain text is returned and ids take part in the comparison
  // after all.
  QByteArray bytes = dovSerializeXml(e);
  QString error;
  std::unique_ptr<DovXmlElement> parsed = dovParseXml(bytes, error);
  if (!parsed)
    return bytes;
  stripIdentity(*parsed, order);
  return dovSerializeXml(*parsed);
}

// The first source or destination parameter in document order wins. Without one the result is
// empty.
QString datasetPath(const DovXmlElement& d)
{
  for (const DovXmlElement* p : d.childrenNamed(QStringLiteral("DATASET_PARM")))
    if (p->attr(QStringLiteral("NAME")).startsWith(QLatin1String("SourceDataset_")) ||
        p->attr(QStringLiteral("NAME")).startsWith(QLatin1String("DestDataset_")))
      return p->attr(QStringLiteral("VALUE"));
  return QString();
}
} // namespace

// Both load entry points call this first, so the results describe the latest load alone, even when
// it fails early. The node and link mappings are input, not results, and are kept.
void VXWLoader::clearResults()
{
  m_error.clear();
  m_loaded.clear();
  m_keywordTable.clear();
  m_keywordSet.clear();
  m_parameterNameTable.clear();
  m_replaced.clear();
  m_objectsToDelete.clear();
  m_addedParameters.clear();
  m_parametersToDelete.clear();
  m_publishedValues.clear();
  m_parameterDefinitions.clear();
  m_documentValues.clear();
  m_datasetsToDelete.clear();
  m_datasetUpdates.clear();
  m_enabledChanges.clear();
}

bool VXWLoader::acceptsRoot(const DovXmlElement* root, const QString& parseError)
{
  // A clip without a version counts as version 1. A missing root reports the caller's parse error,
  // a root with another tag is "Not a clip", and a CLIP of version 2 or higher gets the message
  // about a newer format.
  if (!root || root->tag != QLatin1String("CLIP") || root->intAttr(QStringLiteral("FORMAT_VERSION"), 1) > 1) {
    m_error = root ? QStringLiteral("Not a clip") : parseError;
    if (root && root->tag == QLatin1String("CLIP"))
      m_error = QStringLiteral("Clip written by a newer format version");
    DovModelTestHooks::addError(QStringLiteral("malformed clip: ") + m_error);
    return false;
  }
  return true;
}

bool VXWLoader::loadClipTree(const DovClipTree& clip, DovDoc* doc, bool newIds, bool duplicate, QPointF point,
                             bool paste, bool keepNames, bool selectLoaded,
                             QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete)
{
  clearResults();
  // The document has to be a direct child of this loader's super document, because definitions
  // from the clip are looked up and created there.
  if (!m_superDoc || !doc || doc->parent() != m_superDoc) {
    m_error = QStringLiteral("No document to load the clip into");
    return false;
  }
  // Lets a test force this failure; it comes before the clip is looked at, so the target document
  // is not touched.
  if (DovModelTestHooks::takeClipLoadFailure()) {
    m_error = QStringLiteral("Loading the clip failed");
    DovModelTestHooks::addError(QStringLiteral("malformed clip: ") + m_error);
    return false;
  }
  if (!acceptsRoot(clip.m_root.get(), QStringLiteral("Empty clip")))
    return false;
  return loadRoot(*clip.m_root, doc, newIds, duplicate, point, paste, keepNames, selectLoaded, attributeLinks,
                  complete);
}

// Does for bytes what loadClipTree does for a tree: after the same checks it parses the clip and
// hands the root to loadRoot. The parsed tree lives until loadRoot returns.
bool VXWLoader::loadClipboardBuffer(const QByteArray& clip, DovDoc* doc, bool newIds, bool duplicate,
                                    QPointF point, bool paste, bool keepNames, bool selectLoaded,
                                    QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete)
{
  clearResults();
  if (!m_superDoc || !doc || doc->parent() != m_superDoc) {
    m_error = QStringLiteral("No document to load the clip into");
    return false;
  }
  if (DovModelTestHooks::takeClipLoadFailure()) {
    m_error = QStringLiteral("Loading the clip failed");
    DovModelTestHooks::addError(QStringLiteral("malformed clip: ") + m_error);
    return false;
  }
  // A pasted clip may come from anywhere: the load limits apply as to a file.
  QString beyond;
  // The check comes before parsing, so a pasted clip beyond the limits costs no tree. Loads that
  // are not pastes skip it.
  if (paste && !DovLoadLimits::check(clip, beyond)) {
    m_error = QStringLiteral("The clip is beyond the load limits: %1").arg(beyond);
    DovModelTestHooks::addError(QStringLiteral("malformed clip: ") + m_error);
    return false;
  }
  QString parseError;
  std::unique_ptr<DovXmlElement> parsed = dovParseXml(clip, parseError);
  if (!acceptsRoot(parsed.get(), parseError))
    return false;
  return loadRoot(*parsed, doc, newIds, duplicate, point, paste, keepNames, selectLoaded, attributeLinks,
                  complete);
}

// Reads the clip in the order of its dependencies: parameters, datasets, definitions, and the
// objects last. Each step fills a table of new names that later steps use to rewrite references,
// so the order cannot be changed freely. With complete off, just the objects are read and those
// tables stay empty.
bool VXWLoader::loadRoot(const DovXmlElement& clipRoot, DovDoc* doc, bool newIds, bool duplicate,
                         QPointF point, bool paste, bool keepNames, bool selectLoaded,
                         QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete)
{
  const DovXmlElement* root = &clipRoot;
  // In restore mode the target's own parameters, datasets and definitions win over those of the
  // same name in the clip, and transformers are not given unique names. Any one of three things
  // turns it on: bit 2 of the flags, keepNames, or a clip saved for merging.
  const bool restore = (m_flags & 2) != 0 || keepNames || root->boolAttr(QStringLiteral("MERGE"), false);
  GlobalParameterMgr* gpm = doc->globalParameterMgr();
  dovxml::ReadContext ctx;
  ctx.keepIds = !newIds;
  ctx.newKeys = newIds;
  ctx.nodeMap = &m_nodeMap[doc];
  ctx.linkMap = &m_linkMap[doc];
  ctx.uniqueTransformerNames = newIds && !restore && applyRenames;

  // Reports stay off until the objects are read, so listeners do not see a half-built document.
  // The created objects are announced one by one afterwards.
  doc->suspendReports(true);
  if (complete) {
    // Document settings are reported, not applied.
    if (const DovXmlElement* pe = root->child(QStringLiteral("PROPERTIES")))
      for (const DovXmlElement* p : pe->childrenNamed(QStringLiteral("PROPERTY")))
        m_documentValues.insert(p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE")));
    // Global parameters: reused when equal, renamed on a clash unless names are kept.
    if (const DovXmlElement* ge = root->child(QStringLiteral("GLOBAL_PARAMETERS")))
      for (const DovXmlElement* p : ge->childrenNamed(QStringLiteral("GLOBAL_PARAMETER"))) {
        GlobalParameterRecord r;
        r.name = p->attr(QStringLiteral("NAME"));
        if (r.name.isEmpty())
          continue;
        // Values outside 0 to 2 are clamped rather than refused, so a KIND of 7 is read as 2. A
        // missing SCOPE means 1.
        r.kind = qBound(0, p->intAttr(QStringLiteral("KIND"), 0), 2);
        r.scope = qBound(0, p->intAttr(QStringLiteral("SCOPE"), 1), 2);
        r.group = p->attr(QStringLiteral("GROUP"));
        r.isGroup = p->boolAttr(QStringLiteral("IS_GROUP"), false);
        r.guiLine = p->attr(QStringLiteral("GUI_LINE"));
        r.defaultValue = p->attr(QStringLiteral("DEFAULT_VALUE"));
        r.value = p->attr(QStringLiteral("VALUE"));
        r.uid = p->attr(QStringLiteral("UID"));
        // Set when the attribute is present, which keeps an empty override apart from none.
        if (p->has(QStringLiteral("LOCAL_OVERRIDE")))
          r.localOverride = p->attr(QStringLiteral("LOCAL_OVERRIDE"));
        // A paste adds parameters with their values and leaves the values of
        // the target's own parameters alone: nothing to report.
        if (r.kind == UserParameterKind && !r.isGroup && !paste)
          m_publishedValues.insert(r.name, r.value);
        if (gpm->getIsParameter(r.name) || gpm->getIsGroupParameter(r.name)) {
          // Equality is judged by value alone. If the target has LEVEL with value 3 and the clip
          // has LEVEL with 5, the clip's one gets a new name and the table sends references there;
          // if both are 3, the target's is reused.
          const bool same = gpm->parameterValue(r.name, 0) == r.value;
          if (restore || same)
            continue;
          const QString newName = gpm->validateParameterName(r.name, gpm->getInvalidNames());
          m_parameterNameTable.insert(r.name, newName);
          r.name = newName;
        }
        // A parameter follows its group to the group's new name. This relies on groups coming
        // before their members in the clip: a group that is not yet in the target is cleared, and
        // the parameter then stands outside any group.
        r.group = m_parameterNameTable.value(r.group, r.group);
        if (!gpm->getIsGroupParameter(r.group))
          r.group.clear();
        r.value = dovxml::renameReferences(r.value, m_parameterNameTable);
        if (gpm->addRecord(r)) {
          m_addedParameters << r.name;
          if (!r.guiLine.isEmpty()) {
            using ui::param::def::guitype::Type;
            // The definition is rebuilt from the GUI line, which may still carry the clip's name,
            // so the final name is set on both the type and the definition. An explicit default
            // value takes precedence over the one from the line.
            Type type = Type::fromGuiLine(r.guiLine, true);
            type.setName(r.name);
            ui::param::def::Parameter definition = ui::param::def::Parameter::fromGuiType(type);
            definition.name = r.name;
            if (!r.defaultValue.isEmpty())
              definition.defaultValue = r.defaultValue;
            m_parameterDefinitions.append({definition, r.group});
          }
        }
      }
    // A paste reports only what it replaces in the target, which the
    // stand-in never does; other loads name what they brought in.
    if (!paste)
      m_parametersToDelete = m_addedParameters;
    ctx.parameterNameTable = m_parameterNameTable;

    // Datasets: the same dataset is an update; a keyword clash gets a new keyword.
    auto* main = dynamic_cast<DovMainDoc*>(doc);
    if (const DovXmlElement* de = root->child(QStringLiteral("DATASETS")); de && main)
      for (const DovXmlElement* d : de->childrenNamed(QStringLiteral("DATASET"))) {
        const QString kw = d->attr(QStringLiteral("KEYWORD"));
        if (kw.isEmpty())
          continue;
        DatasetMgr* existing = main->datasetMgr(kw);
        // A paste names only the datasets it brings in: one it reuses keeps
        // its own header and stays when the paste is undone.
        if (!paste || !existing)
          m_keywordSet.insert(kw);
        QString target = kw;
        if (existing) {
          const QString existingPath = existing->parameterValue(existing->getDatasetParameterName(), 0);
          // Datasets are the same when format and path agree; restore skips that test. With
          // newDatasets set, even the same dataset is added again under a new keyword.
          if (!newDatasets && (restore || (existing->format == d->attr(QStringLiteral("FORMAT")) &&
                                           existingPath == datasetPath(*d)))) {
            m_datasetUpdates.append({kw, kw});
            // Mapping the keyword to itself attaches the clip's record nodes to the dataset that
            // is already there.
            m_keywordTable.insert(kw, kw);
            continue;
          }
          // The clash leads to a new dataset, so a paste does bring this one in. It is listed
          // under the clip's keyword, and m_keywordTable gives the new one.
          if (paste)
            m_keywordSet.insert(kw);
          // Takes the first free number: with VXS_1 and VXS_2 in use, the new keyword is VXS_3.
          for (int n = 1;; ++n) {
            target =
                QStringLiteral("%1_%2").arg(d->attr(QStringLiteral("FORMAT"), QStringLiteral("VXS"))).arg(n);
            if (!main->datasetMgr(target))
              break;
          }
        }
        m_keywordTable.insert(kw, target);
        DatasetMgr* ds = main->addDataset(target, d->attr(QStringLiteral("ROLE"), QStringLiteral("READER")),
                                          d->attr(QStringLiteral("FORMAT")));
        if (!ds)
          continue;
        ds->datasetName = d->attr(QStringLiteral("NAME"));
        ds->enabled = d->boolAttr(QStringLiteral("ENABLED"), true);
        ds->generateBuild = d->intAttr(QStringLiteral("GENERATE_VEX_BUILD_NUM"), 0);
        ds->featureTypesMode = d->attr(QStringLiteral("FEATURE_TYPES_MODE"));
        // The stored uid is taken over in restore mode alone; otherwise the new dataset keeps the
        // one it was created with, so that two copies do not share it.
        if (restore)
          ds->uid = d->attr(QStringLiteral("UID"), ds->uid);
        ds->api = d->boolAttr(QStringLiteral("API"), false);
        dovxml::readFeatureTypesToReadState(*d, *ds);
        for (const auto& c : d->children) {
          if (c->tag == QLatin1String("DATASET_PARM")) {
            QString name = c->attr(QStringLiteral("NAME"));
            // Parameter names can contain the keyword and have to follow it: when VXS_1 becomes
            // VXS_3, SourceDataset_VXS_1 becomes SourceDataset_VXS_3.
            if (target != kw)
              name.replace(kw, target);
            ds->parameters.append(
                {name, c->attr(QStringLiteral("GUI_LINE")).replace(kw, target),
                 dovxml::renameReferences(c->attr(QStringLiteral("VALUE")), m_parameterNameTable),
                 c->attr(QStringLiteral("CATEGORY"))});
          } else if (c->tag == QLatin1String("PROPERTY")) {
            ds->properties.append({c->attr(QStringLiteral("NAME")), c->attr(QStringLiteral("VALUE"))});
          } else if (c->tag == QLatin1String("FORMAT_ATTRIBUTES")) {
            ds->formatAttributes = c->text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
          } else if (c->tag == QLatin1String("HEADER")) {
            QStringList lines = c->text.split(QLatin1Char('\n'));
            // Text ending in a line break splits into one empty piece too many. Just that last
            // piece is removed, so blank lines inside the header survive.
            if (!lines.isEmpty() && lines.last().isEmpty())
              lines.removeLast();
            main->headerMgr()->setLines(target, lines);
          }
        }
        if (!paste)
          m_datasetsToDelete << target;
      }
    // Has to be set before readObjects, which uses it to find the dataset of a record node whose
    // keyword has changed.
    ctx.keywordTable = m_keywordTable;

    // Definitions of custom transformers: reused when equal, else a new title.
    if (const DovXmlElement* se = root->child(QStringLiteral("SUBDOCUMENTS")))
      for (const DovXmlElement* s : se->childrenNamed(QStringLiteral("SUBDOCUMENT"))) {
        const QString title = s->attr(QStringLiteral("TITLE"));
        if (title.isEmpty() || title == QLatin1String("Main"))
          continue;
        if (DovSubDoc* existing = m_superDoc->subDocument(title)) {
          DovXmlElement mine(QStringLiteral("SUBDOCUMENT"));
          dovxml::writeDocument(&mine, *existing, dovxml::WriteSelection());
          // In restore mode the existing definition is kept even if its contents differ.
          if (restore || definitionText(mine) == definitionText(*s))
            continue;
        }
        DovSubDoc* sub = m_superDoc->createSubDocument(title);
        // The title is read back from the new definition because it may differ from the one asked
        // for; transformers in the clip are then pointed at it.
        ctx.subDocTitleTable.insert(title, sub->title());
        // A definition brought back under its ids (an undone delete) keeps
        // its own identity and view too.
        if (!newIds)
          DovWorkspaceXml::initDocument(*sub, *s);
        sub->setSubDocKind(s->intAttr(QStringLiteral("KIND"), 2) == 3 ? 3 : 2);
        sub->suspendReports(true);
        dovxml::readDocumentSettings(*s, *sub);
        // The definition gets a context of its own: the renames, mappings and offset of the target
        // document do not apply to its contents.
        dovxml::ReadContext subCtx;
        subCtx.keepIds = !newIds;
        subCtx.newKeys = newIds;
        dovxml::readObjects(*s, *sub, subCtx);
        // The definition's objects in the order a file load gives them.
        DovWorkspaceXml::restoreDocumentOrder(*sub);
        sub->suspendReports(false);
        // One report for the whole definition replaces a report for each object in it.
        sub->reportReloaded();
      }
  }

  // For a duplicate the point is a distance to move by; for a paste it is where the top left
  // corner of the clip's rectangle should land. A rectangle starting at (100, 50) pasted at (300,
  // 200) moves everything by (200, 150). If the rectangle is malformed, not finite or absurdly
  // large, the objects keep their stored positions.
  if (duplicate)
    ctx.offset = point;
  else if (paste) {
    const QStringList r =
        root->attr(QStringLiteral("BOUNDING_RECT")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (r.size() == 4) {
      const double x = r[0].toDouble(), y = r[1].toDouble();
      if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e9 && std::abs(y) < 1e9)
        ctx.offset = point - QPointF(x, y);
    }
  }
  dovxml::readObjects(*root, *doc, ctx);
  doc->suspendReports(false);

  for (DovObjectID id : std::as_const(ctx.created))
    if (DovObject* o = doc->objectWithID(id)) {
      // Objects are marked as announced even while the document's reports are off; the notifier is
      // called just when they are on.
      o->setAnnounced(true);
      if (doc->reportsEnabled())
        doc->appNotifier()->onObjectAdded(o);
    }
  // The hook is for existing objects that loaded ones replace; the stand-in
  // replaces none (a clash gets a new name), so it is never called.
  m_loaded = ctx.created;
  // Objects of other loads are listed for removal here; after a paste the caller has m_loaded
  // instead.
  if (!paste)
    m_objectsToDelete = ctx.created;
  // Entries are keyed by the id of the feature link, so a link with several attribute links ends
  // up with one entry, that of the last one read.
  if (attributeLinks)
    for (DovObjectID id : std::as_const(ctx.created))
      if (auto* a = dynamic_cast<DovAttLink*>(doc->objectWithID(id)))
        if (DovFeatLink* f = a->featureLink())
          attributeLinks->insert(f->id(), {f->fromPort()->linkIndex(f), a->sourceAttributeName(),
                                           a->destinationAttributeName()});
  // Warnings are recorded but do not make the load fail.
  for (const QString& w : std::as_const(ctx.warnings))
    DovModelTestHooks::addError(QStringLiteral("clip: ") + w);
  if (selectLoaded && !m_loaded.isEmpty()) {
    QList<qulonglong> ids;
    // Attribute links are left out of the selection.
    for (DovObjectID id : std::as_const(m_loaded))
      if (DovObject* o = doc->objectWithID(id); o && o->objectType() != DovObjProps::AttributeLink)
        ids << id;
    doc->appNotifier()->selectObjects(ids, 1);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Snapshots

namespace {

// The workspace file keeps no stacking order, so a snapshot carries it after
// the XML, behind a NUL (which XML text never holds): one "id z" line per
// node of every document. Without it, undo or redo of a bracketed edit put
// every node back at z 0.
QList<DovDoc*> snapshotDocuments(const DovSuperDoc* superDoc)
{
  // The main document comes first, if there is one, then the sub-documents.
  QList<DovDoc*> docs;
  if (DovDoc* main = superDoc->mainDocument())
    docs.append(main);
  for (DovSubDoc* sub : superDoc->subDocuments())
    docs.append(sub);
  return docs;
}

QByteArray stackingOrder(const DovSuperDoc* superDoc)
{
  QByteArray table;
  // 17 significant digits are enough for a double to come back exactly, so the comparison in
  // restoreStackingOrder finds no false changes. Ids carry no document name, so one table serves
  // all documents.
  for (DovDoc* doc : snapshotDocuments(superDoc))
    for (DovNode* node : doc->allNodes())
      table += QByteArray::number(node->id()) + ' ' + QByteArray::number(node->zPosition(), 'g', 17) + '\n';
  return table;
}

void restoreStackingOrder(DovSuperDoc* superDoc, const QByteArray& table)
{
  QHash<DovObjectID, double> zById;
  for (const QByteArray& line : table.split('\n')) {
    const int blank = line.indexOf(' ');
    // Skips lines without an id, including the empty piece after the last line break.
    if (blank <= 0)
      continue;
    bool idOk = false;
    bool zOk = false;
    const DovObjectID id = line.left(blank).toULongLong(&idOk);
    const double z = line.mid(blank + 1).toDouble(&zOk);
    if (idOk && zOk)
      zById.insert(id, z);
  }
  for (DovDoc* doc : snapshotDocuments(superDoc))
    for (DovNode* node : doc->allNodes()) {
      const auto found = zById.constFind(node->id());
      // Nodes missing from the table keep their position, and equal values are not set again,
      // which avoids needless change reports.
      if (found != zById.constEnd() && node->zPosition() != *found)
        node->setZPosition(*found);
    }
}

} // namespace

QByteArray dovSnapshotSuperDoc(const DovSuperDoc* superDoc)
{
  if (!superDoc)
    return QByteArray();
  return DovWorkspaceXml::write(*superDoc, {}) + '\0' + stackingOrder(superDoc);
}

// Goes in stages: parse, find the documents that differ, empty them, refill them, then turn
// reports back on. Parsing comes before any change, so a snapshot that cannot be read returns
// false and leaves the workspace as it was. Documents equal to the snapshot keep their live
// objects.
bool dovRestoreSuperDoc(DovSuperDoc* superDoc, const QByteArray& snapshot)
{
  if (!superDoc)
    return false;
  // The first NUL ends the XML. A snapshot without one is taken as XML alone, and stacking order
  // is then not restored.
  const int tableStart = snapshot.indexOf('\0');
  const QByteArray xml = tableStart < 0 ? snapshot : snapshot.left(tableStart);
  DovWorkspaceXml::StagedWorkspace staged;
  QString error;
  if (!DovWorkspaceXml::read(xml, staged, error)) {
    DovModelTestHooks::addError(QStringLiteral("snapshot: ") + error);
    return false;
  }
  // Which documents differ from the snapshot.
  struct Target
  {
    DovDoc* doc;
    // Points into the staged workspace, which therefore has to live until the last target is read.
    const DovXmlElement* element;
    // Kept apart from doc, which is null for a missing document just until one is created below.
    bool created;
  };
  QList<Target> targets;
  const dovxml::WriteSelection all;
  // Compares the serialized form of the live document with the snapshot's. Stacking order is not
  // part of that text, so a change in it alone does not cause a rebuild; the table at the end
  // deals with it.
  auto differs = [&](DovDoc* doc, const DovXmlElement* e) {
    DovXmlElement mine(e->tag);
    dovxml::writeDocument(&mine, *doc, all);
    return dovSerializeXml(mine) != dovSerializeXml(*e);
  };
  if (staged.main && superDoc->mainDocument() && differs(superDoc->mainDocument(), staged.main))
    targets.append({superDoc->mainDocument(), staged.main, false});
  QSet<QString> inSnapshot;
  for (const DovXmlElement* s : std::as_const(staged.subDocuments)) {
    const QString title = s->attr(QStringLiteral("TITLE"));
    inSnapshot.insert(title);
    DovSubDoc* sub = superDoc->subDocument(title);
    if (!sub)
      targets.append({nullptr, s, true});
    else if (differs(sub, s))
      targets.append({sub, s, false});
  }
  // Documents missing from the snapshot go first, then contents are cleared
  // everywhere before anything is re-created (ids may move between documents).
  for (DovSubDoc* sub : superDoc->subDocuments())
    if (!inSnapshot.contains(sub->title()))
      superDoc->parkSubDocument(sub, true);
  for (const Target& t : std::as_const(targets))
    if (t.doc) {
      // Reports stay off from here until the last loop, so listeners do not see the emptied
      // documents.
      t.doc->suspendReports(true);
      t.doc->clearObjects(false);
    }
  DovWorkspaceXml::applySuperDocSettings(*superDoc, staged);
  // All missing definitions are created, still empty, before any contents are read, so every title
  // in the snapshot exists by the time nodes refer to it.
  for (Target& t : targets)
    if (!t.doc) {
      auto* sub = new DovSubDoc(superDoc, t.element->attr(QStringLiteral("TITLE")));
      sub->setSubDocKind(t.element->intAttr(QStringLiteral("KIND"), 2) == 3 ? 3 : 2);
      superDoc->adoptSubDocument(sub, true);
      sub->suspendReports(true);
      t.doc = sub;
    }
  // Sub-documents go before the main document, so the definitions have their contents when the
  // main document's transformers are read. The stable sort keeps the sub-documents in snapshot
  // order.
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
    return dynamic_cast<DovSubDoc*>(a.doc) && !dynamic_cast<DovSubDoc*>(b.doc);
  });
  for (const Target& t : std::as_const(targets)) {
    t.doc->setGuid(t.element->attr(QStringLiteral("GUID")));
    // A document comes back as it was, under its key too.
    if (const QString uid = t.element->attr(QStringLiteral("UID")); !uid.isEmpty())
      t.doc->setPersistentKey(uid);
    t.doc->setVisible(t.element->boolAttr(QStringLiteral("IS_VISIBLE"), true));
    // A stored zoom of 0 or less becomes 1, so the scale stays positive.
    t.doc->setZoomScale(qBound(1, t.element->intAttr(QStringLiteral("ZOOM_SCALE"), 100), 100000));
    dovxml::readDocumentSettings(*t.element, *t.doc);
    dovxml::ReadContext ctx;
    dovxml::readObjects(*t.element, *t.doc, ctx);
    DovWorkspaceXml::restoreDocumentOrder(*t.doc);
    for (const QString& w : std::as_const(ctx.warnings))
      DovModelTestHooks::addError(QStringLiteral("snapshot: ") + w);
  }
  // A separate loop, so that the first reload report goes out when every document has been
  // refilled. Documents created above are not rebound.
  for (const Target& t : std::as_const(targets)) {
    t.doc->suspendReports(false);
    t.doc->reportReloaded();
    if (!t.created && superDoc->delegate())
      superDoc->delegate()->rebindCanvas(t.doc);
  }
  // Comes last because it looks nodes up by id, and the rebuilt ones exist just now. It covers
  // unchanged documents as well.
  if (tableStart >= 0)
    restoreStackingOrder(superDoc, snapshot.mid(tableStart + 1));
  return true;
}
