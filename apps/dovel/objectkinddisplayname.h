#pragma once
// Words for object kinds in command texts ("Rename %1", "&Zoom %1") and
// two small readers of object properties that canvas commands share.

#include "dovobjprops.h"

#include <QList>
#include <QString>

class DovDoc;
class DovFeatLink;

// The plain name of the object's kind ("Transformer"); form 1 gives the
// name after a verb of movement ("to Transformer").
QString objectKindDisplayName(const DovObjProps* object, int form = 0);
// Property 33 (a hidden connection) as a bool; false when absent.
bool readBooleanObjectProperty(const DovObjProps* object);
// The feature connections among the ids, in the ids' order.
QList<DovFeatLink*> objectsForIds(DovDoc* document, const QList<DovObjectID>& ids);
