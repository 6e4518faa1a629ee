/*
 * Both constructors leave an XML clip and a position in the object; doIt loads that clip into the
 * document and undoIt deletes what the load created. The two id tables link them: a first load
 * fills them, undo reads them without clearing them, and a redo hands them back to the loader
 * before it loads again. The paste series does not live in the object: two variables of this
 * source file carry it from one operation to the next.
 */
#include "objectduplicateoperation.h"

#include "clipboardtransfer.h"
#include "dovdoccanvasnotifier.h"

#include "dovio.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace {

// The most recent clip-and-position digest and how often it came in a row
// (process-wide, GUI thread only).
QByteArray g_lastDigest;
int g_repeatCount = 0;

constexpr double kDuplicateOffset = 50.0;

} // namespace

ObjectDuplicateOperation::ObjectDuplicateOperation(DovDoc* doc, const QList<DovObjectID>& ids)
    : DovDocOperation<DovDoc>(doc), m_position(kDuplicateOffset, -kDuplicateOffset)
{
  if (!doc || !doc->parent())
    return;
  // The clip is taken once: later edits of the sources do not change what a redo inserts.
  const QSet<DovObject*> objects = collectObjectsForClip(doc, ids);
  // QBuffer uses m_clip itself as its storage, so what the saver writes lands in the member
  // without a copy step.
  QBuffer buffer(&m_clip);
  XMLComponentWriter writer(&buffer, doc->parent()->documentType());
  DovSuperDocSaver saver(doc->parent(), &writer, false);
  saver.saveClip(objects, doc);
  buffer.close();
}

ObjectDuplicateOperation::ObjectDuplicateOperation(DovDoc* doc, const QByteArray& clip, QPointF position)
    : DovDocOperation<DovDoc>(doc), m_clip(clip), m_position(position)
{
  // The coordinates enter the digest as text with six significant digits, so places that differ
  // only beyond that count as the same: 1234.561 and 1234.564 both become 1234.56.
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(clip);
  hash.addData(QByteArray::number(position.x(), 'g', 6));
  hash.addData(QByteArray::number(position.y(), 'g', 6));
  const QByteArray digest = hash.result();
  if (digest != g_lastDigest) {
    g_lastDigest = digest;
    g_repeatCount = 0;
    return;
  }
  // The second identical paste gets count 1 and moves by (50, -50), the tenth gets 9 and moves by
  // (450, -450), and the eleventh wraps to 0 and lands on the given position again.
  g_repeatCount = (g_repeatCount + 1) % 10;
  m_position = QPointF(position.x() + kDuplicateOffset * g_repeatCount,
                       position.y() - kDuplicateOffset * g_repeatCount);
}

ObjectDuplicateOperation::~ObjectDuplicateOperation() = default;

void ObjectDuplicateOperation::resetRepeatSeries()
{
  // An MD5 digest is 16 bytes long and never equals the cleared one, so the next clip starts a new
  // series.
  g_lastDigest.clear();
  g_repeatCount = 0;
}

QHash<DovObjectID, DovObjectID> ObjectDuplicateOperation::idMapping() const
{
  // Inserting replaces the value of a key already there: a node entry wins if both tables hold the
  // same clip id.
  QHash<DovObjectID, DovObjectID> all = m_connectionIdMapping;
  for (auto it = m_nodeIdMapping.cbegin(); it != m_nodeIdMapping.cend(); ++it)
    all.insert(it.key(), it.value());
  return all;
}

void ObjectDuplicateOperation::doIt(DovDoc* doc)
{
  VXWLoader loader(doc->parent(), 0);
  loader.setLoadHook([this](DovDoc* d, DovObjectID id) { loadHook(d, id); });
  loader.applyRenames = true;
  // The tables have to reach the loader before the load. They are empty on a first run and hold
  // the ids of the first load on a redo.
  loader.existingNodeMapping(doc, m_nodeIdMapping);
  loader.existingLinkMapping(doc, m_connectionIdMapping);
  m_loadFailed = !loader.loadClipboardBuffer(m_clip, doc, true, m_duplicateFlag, m_position, m_pasteFlag,
                                             false, true, nullptr, true);
  // A refused load leaves the id tables and the earlier results untouched; only the flag and the
  // error text change, and isNoOp then answers true.
  if (m_loadFailed) {
    m_loadError = loader.errorText();
    return;
  }
  m_loadError.clear();
  // An empty node table marks a first load, whose ids and keys are recorded here. Clearing the
  // table in undoIt would make a redo look like a first load and lose the recorded keys.
  if (m_nodeIdMapping.isEmpty()) {
    m_nodeIdMapping = loader.getNodeMapping(doc);
    m_connectionIdMapping = loader.getLinkMapping(doc);
    // The loader gives new objects new persistent keys: a redo gives back
    // the keys of the first load, so that it rebuilds exactly.
    m_persistentKeys.clear();
    for (DovObjectID id : idMapping())
      if (DovObject* object = doc->objectWithID(id))
        rememberKeys(object);
  } else {
    for (auto it = m_persistentKeys.cbegin(); it != m_persistentKeys.cend(); ++it)
      if (DovObject* object = doc->objectWithID(it.key()))
        object->setPersistentKey(it.value());
  }
  takeResults(loader);
  // A document whose notifier is not a canvas notifier gets the objects all the same, just without
  // a selection.
  if (auto* notifier = dynamic_cast<DovDocCanvasNotifier*>(doc->appNotifier())) {
    const auto created = idMapping();
    QList<qulonglong> ids;
    ids.reserve(created.size());
    for (DovObjectID id : created)
      ids << id;
    notifier->selectObjects(ids, 1);
  }
}

// Recurses through the children, so one call records a whole subtree. The keys are filed by object
// id, which lets a redo find their owners only because it recreates the objects under the same
// ids.
void ObjectDuplicateOperation::rememberKeys(const DovObject* object)
{
  m_persistentKeys.insert(object->id(), object->persistentKey());
  for (const DovObject* child : object->children())
    rememberKeys(child);
}

// The loader is a local of doIt and is gone when that returns, so what a derived class needs later
// is copied here. doIt calls this only after a successful load.
void ObjectDuplicateOperation::takeResults(const VXWLoader& loader)
{
  m_keywordTable = loader.keywordTable();
  m_keywordSet = loader.keywordSet();
  m_parameterNameTable = loader.parameterNameTable();
  m_replacedObjects = loader.replacedObjects();
  m_objectsToDelete = loader.objectsToDelete();
  m_addedParameters = loader.addedParameters();
  m_parametersToDelete = loader.parametersToDelete();
  m_parameterDefinitions = loader.parameterDefinitions();
  m_publishedParameterValues = loader.publishedParameterValues();
  m_documentParameterValues = loader.documentParameterValues();
  m_datasetsToDelete = loader.datasetsToDelete();
  m_datasetUpdates.append(loader.datasetUpdates());
  m_enabledStateChanges = loader.enabledStateChanges();
}

void ObjectDuplicateOperation::undoIt(DovDoc* doc)
{
  // Only top-level objects are deleted; ports, feature types and attributes
  // in the tables go with their nodes. Connections first, so that deleting a
  // node never meets a connection already gone.
  auto removeWithin = [doc](const QHash<DovObjectID, DovObjectID>& table, int mask) {
    // Each id is looked up again just before its deletion, so one whose object is no longer in the
    // document is passed over.
    for (DovObjectID id : table)
      if (DovObject* object = doc->objectWithID(id); object && dovKindWithin(object->objectType(), mask))
        delete object;
  };
  removeWithin(idMapping(), DovObjProps::FeatureLink | DovObjProps::AttributeLink);
  removeWithin(idMapping(), DovObjProps::NodeMask);
}

// Does nothing here; doIt gives the loader a lambda that calls it, so an override in a derived
// class takes effect during the load.
void ObjectDuplicateOperation::loadHook(DovDoc*, DovObjectID) {}
