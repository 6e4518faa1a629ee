#pragma once
// The attribute connections a feature connection carries, kept under their
// ids across undo and redo: an operation that takes them away or moves the
// connection's ends makes them again under the ids they had, and hides again
// the attributes it had to expose for them. A pair is (source attribute
// name, destination attribute name), the form DovFeatLink uses.

#include "dovobjprops.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <utility>

class DovDoc;
class DovFeatLink;

using AttributeConnectionPair = std::pair<QString, QString>;
// An attribute connection's id and the key it is saved under.
struct AttributeLinkIdentity
{
  DovObjectID id = 0;
  QString key;
};
using AttributeConnectionIds = QHash<AttributeConnectionPair, AttributeLinkIdentity>;

// The attribute connections of a feature connection, by pair.
AttributeConnectionIds recordAttributeLinks(const DovFeatLink* link);
// Removes the attribute connections with these ids, wherever they now run.
void removeAttributeLinks(DovDoc* doc, const AttributeConnectionIds& ids);
// Makes each pair between the connection's two feature types, under its
// recorded id and key (a pair without one records those it gets). Attributes are
// exposed as needed; the ids of those exposed here are appended to `exposed`.
void addAttributeLinksWithIds(DovFeatLink* link, const QSet<AttributeConnectionPair>& connections,
                              AttributeConnectionIds& ids, QList<DovObjectID>* exposed);
// Hides the attributes again whose ports are left without connections.
void hideAttributes(DovDoc* doc, const QList<DovObjectID>& attributeIds);
