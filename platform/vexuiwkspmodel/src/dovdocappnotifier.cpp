/*
 * Gives document notifiers their common QObject base and a null variant that answers queries with
 * empty lists, zero or false and drops what is reported to it. It keeps no state, so its calls may
 * come in any order.
 */
#include "dovdocappnotifier.h"

DovDocAppNotifier::DovDocAppNotifier(QObject* parent) : QObject(parent) {}
DovDocAppNotifier::~DovDocAppNotifier() = default;

DovNullDocNotifier::DovNullDocNotifier(QObject* parent) : DovDocAppNotifier(parent) {}
QList<qulonglong> DovNullDocNotifier::objectIDsInOrder(int) { return {}; }
QList<qulonglong> DovNullDocNotifier::objectAndChildIDs(DovObjectID) { return {}; }
int DovNullDocNotifier::objectType(DovObjectID) { return 0; }
bool DovNullDocNotifier::isObjectDisplayed(DovObjectID) { return false; }
// The setter is neither applied, kept nor deleted here, and the answer is false whichever object
// is asked for.
bool DovNullDocNotifier::forwardToObject(DovObjectID, DovObjPropsSetter*) { return false; }
void DovNullDocNotifier::onGraphCleared() {}
void DovNullDocNotifier::onObjectAdded(DovObject*) {}
void DovNullDocNotifier::onObjectRemoved(DovObject*, bool) {}
void DovNullDocNotifier::onObjectModified(DovObject*, QFlags<DovObjProps::Modification>) {}
void DovNullDocNotifier::discardPendingChanges() {}
void DovNullDocNotifier::addPopupAction(QAction*) {}
void DovNullDocNotifier::selectObjects(const QList<qulonglong>&, int) {}
void DovNullDocNotifier::selectObject(DovObjectID, int) {}
void DovNullDocNotifier::requestScrollTo(DovObjectID) {}
void DovNullDocNotifier::endUpdates(DovSuperDocOperation*) {}
void DovNullDocNotifier::updateObject(DovObjectID, int, const QVariant&) {}
void DovNullDocNotifier::startUpdates() {}
