#include "dovobjectsnapshot.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include <QBuffer>
#include <QSet>
#include <algorithm>

DovObjectSnapshot::DovObjectSnapshot(DovDoc* doc)
    : m_superDoc(doc ? doc->parent() : nullptr), m_title(doc ? doc->title() : QString())
{}

DovObjectSnapshot::DovObjectSnapshot(DovSuperDoc* superDoc, const QString& documentTitle)
    : m_superDoc(superDoc), m_title(documentTitle)
{}

DovObjectSnapshot::~DovObjectSnapshot() = default;

DovDoc* DovObjectSnapshot::document() const { return m_superDoc ? m_superDoc->document(m_title) : nullptr; }

void DovObjectSnapshot::gather(DovAttLink* link)
{
  if (!link)
    return;
  if (!m_objects.contains(link->id()))
    m_objects.append(link->id());
  AttrLinkInfo info;
  info.index = -1;
  DovAttPort* from = link->fromPort();
  DovAttPort* to = link->toPort();
  DovNetworkNode* fromNode = from ? from->parentNode() : nullptr;
  DovNetworkNode* toNode = to ? to->parentNode() : nullptr;
  if (fromNode && toNode) {
    DovFeatPort* featurePort = from->featurePort();
    DovFeatureType* featureType = featurePort ? featurePort->featureType() : nullptr;
    info.index = featureType ? int(fromNode->allFeatureTypes().indexOf(featureType)) : -1;
    info.source = from->attribute() ? from->attribute()->name() : QString();
    info.destination = to->attribute() ? to->attribute()->name() : QString();
  }
  m_attributeLinks.insert(link->id(), info);
}

void DovObjectSnapshot::capture(bool allAttributeLinks, bool writeClip, bool allFeatureLinks)
{
  DovDoc* doc = document();
  if (!doc)
    return;
  if (allAttributeLinks || allFeatureLinks) {
    for (DovFeatLink* link : doc->featureLinks()) {
      if (allFeatureLinks) {
        auto record = std::make_shared<FeatureLinkRecord>();
        record->capture(link);
        m_featureLinks.insert(link->id(), record);
      }
      if (allAttributeLinks) {
        // Sorted so the clip does not depend on hashing order.
        QList<DovAttLink*> links = link->attributeLinks().values();
        std::sort(links.begin(), links.end(), [](DovAttLink* a, DovAttLink* b) { return a->id() < b->id(); });
        for (DovAttLink* att : links)
          gather(att);
      }
    }
  }
  if (!writeClip || m_objects.isEmpty())
    return;
  QSet<DovObject*> objects;
  for (DovObjectID id : m_objects)
    if (DovObject* object = doc->objectWithID(id))
      objects.insert(object);
  if (objects.isEmpty())
    return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  XMLComponentWriter writer(&buffer, m_superDoc->documentType());
  DovSuperDocSaver saver(m_superDoc, &writer, false);
  saver.saveClip(objects, doc);
  buffer.close();
  m_clip = bytes;
}

void DovObjectSnapshot::pruneLinkRecords()
{
  if (m_pruned)
    return;
  // Nothing recorded, nothing to prune: a large document's connections are
  // not walked for it.
  if (m_featureLinks.isEmpty() && m_attributeLinks.isEmpty()) {
    m_pruned = true;
    return;
  }
  if (DovDoc* doc = document()) {
    for (DovFeatLink* link : doc->featureLinks()) {
      m_featureLinks.remove(link->id());
      for (DovAttLink* att : link->attributeLinks())
        m_attributeLinks.remove(att->id());
    }
  }
  m_pruned = true;
}

void DovObjectSnapshot::restore()
{
  DovDoc* doc = document();
  if (!doc)
    return;
  // Feature connections first: the attribute connections of the clip belong
  // to them and must find them, or a later redo that removes the feature
  // connection would leave them behind. In id order, so that repeated
  // restores make the connections in the same order.
  QList<DovObjectID> ids = m_featureLinks.keys();
  std::sort(ids.begin(), ids.end());
  for (DovObjectID id : ids)
    m_featureLinks.value(id)->restore(doc, false);
  if (!m_clip.isEmpty()) {
    VXWLoader loader(m_superDoc, 2);
    loader.loadClipboardBuffer(m_clip, doc, false, false, QPointF(0, 0), false, true, false,
                               &m_attributeLinks, true);
  }
}
