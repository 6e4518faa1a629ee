#pragma once
// An attribute connection described by its id and its two attribute ports'
// ids; made again under its recorded id so that later steps find it.

#include "dovobjprops.h"

#include <QHash>

class DovDoc;
class DovAttLink;

class AttributeLinkRecord
{
public:
  void capture(const DovAttLink* link);
  // Deletes the recorded connection when the id still names a connection.
  void remove(DovDoc* doc) const;
  DovAttLink* restore(DovDoc* doc) const;
  DovAttLink* restoreMapped(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& fromMap,
                            const QHash<DovObjectID, DovObjectID>& toMap) const;

  DovObjectID linkId = 0;
  DovObjectID fromPortId = 0;
  DovObjectID toPortId = 0;
  // Kept so that the restored connection is the same object to comparisons.
  QString persistentKey;

private:
  DovAttLink* connect(DovDoc* doc, DovObjectID from, DovObjectID to) const;
};
