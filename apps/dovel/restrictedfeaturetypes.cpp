/*
 * Keeps canvas actions from acting on feature types tied to API endpoints. updateRestrictedState
 * can only switch an action off, so it has to follow the action's usual enable rule; the filter
 * functions cut down the ids when the action runs and warn about what they took out. Both leave
 * their input alone when the canvas does not show a DovMainDoc. The last two functions work out
 * the smart-delete flag from the modifier keys held.
 */
#include "restrictedfeaturetypes.h"

#include "dovapp.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovsuperdoc.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

constexpr int kFeatureTypeKind = DovObjProps::RecordNode; // a feature type node
// The super document type of a data-virtualization workspace.
constexpr int kDataVirtualizationType = 5;

QString tr(const char* text) { return QCoreApplication::translate("RestrictedFeatureTypes", text); }

// Null for a missing canvas and for a canvas that shows another class of document; the callers
// then do nothing.
DovMainDoc* mainDocumentOf(DovCanvas* canvas)
{
  return canvas ? dynamic_cast<DovMainDoc*>(canvas->document()) : nullptr;
}

void warnRemoved(DovCanvas* canvas, const QStringList& names, int code)
{
  const QString phrase = names.size() == 1 ? tr("feature type as it is associated with an API endpoint.")
                                           : tr("feature types as they are associated with API endpoints.");
  // Names come from the file: escaped inside the box's own markup.
  const QString list =
      QStringLiteral("<b>") + names.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("</b>");
  QString title;
  QString text;
  switch (code) {
  case RestrictedCut:
    title = tr("Cut Feature Types");
    // arg with two strings fills both places in one pass, so a feature type whose name contains
    // "%2" is not taken for a placeholder.
    text = tr("Cannot cut %1 %2").arg(list, phrase);
    break;
  case RestrictedCopy:
    title = tr("Copy Feature Types");
    text = tr("Cannot copy %1 %2").arg(list, phrase);
    break;
  case RestrictedDelete:
    title = tr("Delete Feature Types");
    text = tr("Cannot delete %1 %2").arg(list, phrase);
    break;
  case RestrictedDisable:
    title = tr("Disable Feature Types");
    text = tr("Cannot disable %1 %2").arg(list, phrase);
    break;
  case RestrictedDuplicate:
    title = tr("Duplicate Feature Types");
    text = tr("Cannot duplicate %1 %2.").arg(list, phrase);
    break;
  // Uses the phrase without the names, because the message is about the other feature types and
  // not about a listed one.
  case RestrictedEnableOnly:
    title = tr("Enable Only Selected Feature Types");
    text = tr("Cannot disable some of the other %1").arg(phrase);
    break;
  default:
    break;
  }
  QMessageBox::warning(canvas, title, text, QMessageBox::Ok);
}

} // namespace

void updateRestrictedState(DovCanvas* canvas, const QList<DovObjectID>& ids, QAction* action, int code)
{
  if (!action || ids.isEmpty())
    return;
  DovMainDoc* main = mainDocumentOf(canvas);
  if (!main || !main->isDataVirtualizationWorkspace())
    return;
  // One feature type that allows the operation is enough: with a refusing one, a transformer and
  // an allowing one, the third id ends the search and the action keeps its state. Ids that are not
  // feature types do not count, so a list without any feature type also ends in the disabled
  // state.
  for (DovObjectID id : ids) {
    auto* object = main->objectWithID(id);
    if (!object || object->objectType() != kFeatureTypeKind)
      continue;
    auto* record = dynamic_cast<DovRecordNode*>(object);
    if (record && record->performsOperation(code))
      return; // keeps its current state
  }
  if (action->isEnabled())
    action->setEnabled(false);
}

void filterRestrictedFeatureTypes(DovCanvas* canvas, QList<DovObjectID>& ids, int code)
{
  DovSuperDoc* active = DovApp::activeDocument();
  if (!active || active->documentType() != kDataVirtualizationType || ids.isEmpty())
    return;
  DovMainDoc* main = mainDocumentOf(canvas);
  if (!main)
    return;
  QList<DovObjectID> kept;
  QStringList removed;
  kept.reserve(ids.size());
  for (DovObjectID id : ids) {
    auto* object = main->objectWithID(id);
    auto* record =
        object && object->objectType() == kFeatureTypeKind ? dynamic_cast<DovRecordNode*>(object) : nullptr;
    // Ids that resolve to nothing or to another kind of object have a null record and are kept.
    if (record && record->isDVNode()) {
      removed << record->name();
      continue;
    }
    kept << id;
  }
  if (removed.isEmpty())
    return;
  // With ids 4, 7 and 9, where 7 is tied to an endpoint, the caller gets 4 and 9 and the warning
  // names 7's node. The list can come back empty, and it is already replaced while the modal
  // warning is open.
  ids = kept;
  warnRemoved(canvas, removed, code);
}

void filterRestrictedFeatureTypeSet(DovCanvas* canvas, QSet<DovObjectID>& ids, int code)
{
  QList<DovObjectID> list(ids.cbegin(), ids.cend());
  filterRestrictedFeatureTypes(canvas, list, code);
  ids = QSet<DovObjectID>(list.cbegin(), list.cend());
}

bool smartDeleteFlagAtConstruction()
{
  // Masked to three modifiers so that others, such as the keypad flag, do not disturb the
  // comparison. Shift alone gives false; no key, or Shift with Ctrl, gives true.
  const Qt::KeyboardModifiers held =
      QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return held != Qt::ShiftModifier;
}

bool smartDeleteFlagAtTrigger(bool storedFlag)
{
  const Qt::KeyboardModifiers held =
      QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Can only turn the flag off: a stored true becomes false under Shift alone, while a stored
  // false stays false even after Shift is released.
  if (held == Qt::ShiftModifier)
    return false;
  return storedFlag;
}
