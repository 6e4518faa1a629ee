#pragma once
// Guards shared by the canvas object actions: feature types associated with
// API endpoints in a data-virtualization workspace are not cut, copied,
// deleted, disabled or duplicated. The enable check keeps a context-menu
// action enabled only while one listed feature type still allows the
// operation; the filter removes the refused feature types from the ids an
// action is about to act on and tells the user which ones stayed.

#include "dovobjprops.h"

#include <QList>
#include <QSet>

class DovCanvas;
class QAction;

// Operation codes passed to the checks and to the feature type's own query.
enum RestrictedOperation : int
{
  RestrictedCut = 0,
  RestrictedCopy = 1,
  RestrictedDelete = 3,
  RestrictedDisable = 4,
  RestrictedDuplicate = 5,
  RestrictedCopyAttributes = 7,
  RestrictedEnableOnly = 8
};

// After the usual enable rule: in a data-virtualization workspace an action
// with an explicit id list is disabled unless one listed feature type of
// the main document allows the operation. Actions that follow the
// selection (empty list) are left alone.
void updateRestrictedState(DovCanvas* canvas, const QList<DovObjectID>& ids, QAction* action, int code);

// Removes, in place and keeping the order of the rest, the feature types
// associated with API endpoints, with a warning naming them. Acts only on
// the main document of a data-virtualization workspace.
void filterRestrictedFeatureTypes(DovCanvas* canvas, QList<DovObjectID>& ids, int code);
void filterRestrictedFeatureTypeSet(DovCanvas* canvas, QSet<DovObjectID>& ids, int code);

// The smart-delete flag of cut and delete: stored at construction as
// "modifiers other than Shift alone"; at trigger time Shift alone turns it
// off.
bool smartDeleteFlagAtConstruction();
bool smartDeleteFlagAtTrigger(bool storedFlag);
