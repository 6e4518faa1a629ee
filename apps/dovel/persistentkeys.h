#pragma once
// The persistent keys of an object and everything it holds (feature types,
// ports, attributes), so that an object an operation makes again on redo
// keeps the keys it had, like its ids.

#include "dovobjprops.h"

#include <QHash>
#include <QString>

class DovObject;

QHash<DovObjectID, QString> capturePersistentKeys(const DovObject* object);
// Gives the object and its children, found by id, their recorded keys.
void restorePersistentKeys(DovObject* object, const QHash<DovObjectID, QString>& keys);
