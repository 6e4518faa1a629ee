#pragma once
// What an edit that destroys connections as a side effect needs to bring
// them back at undo: the attribute connections written as an XML clip with
// the model's own saver, a table that lets the clip loader reconnect them by
// attribute names, and records of feature connections.
//
// The snapshot keeps its document's title, never the document object: it
// finds the document again on its super document at every step.

#include "featurelinkrecord.h"

#include "dovmodeltypes.h"
#include "dovobjprops.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class DovDoc;
class DovAttLink;
class DovSuperDoc;

class DovObjectSnapshot
{
public:
  explicit DovObjectSnapshot(DovDoc* doc);
  DovObjectSnapshot(DovSuperDoc* superDoc, const QString& documentTitle);
  ~DovObjectSnapshot();
  DovObjectSnapshot(const DovObjectSnapshot&) = delete;
  DovObjectSnapshot& operator=(const DovObjectSnapshot&) = delete;

  // Adds one attribute connection to the clip's objects and its reconnection data.
  void gather(DovAttLink* link);
  void capture(bool allAttributeLinks, bool writeClip, bool allFeatureLinks);
  // Forgets the records of connections that exist now; only once.
  void pruneLinkRecords();
  // Reloads the clip and makes the recorded feature connections again.
  void restore();

  QByteArray clip() const { return m_clip; }
  QHash<DovObjectID, AttrLinkInfo> attributeLinkTable() const { return m_attributeLinks; }
  QList<DovObjectID> featureLinkRecordIds() const { return m_featureLinks.keys(); }
  int objectCount() const { return m_objects.size(); }

private:
  DovDoc* document() const;

  QPointer<DovSuperDoc> m_superDoc;
  QString m_title;
  // Ids in gathering order; resolved when the clip is written.
  QList<DovObjectID> m_objects;
  QByteArray m_clip;
  QHash<DovObjectID, AttrLinkInfo> m_attributeLinks;
  QHash<DovObjectID, std::shared_ptr<FeatureLinkRecord>> m_featureLinks;
  bool m_pruned = false;
};
