#include "deleteaction.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "objectdeleteoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"

#include <QKeySequence>
#include <QPointer>

namespace {

constexpr int kNodeKinds = DovObjProps::NodeMask;
constexpr int kConnectionKinds = DovObjProps::FeatureLink | DovObjProps::AttributeLink;
// Everything a writer feature type's item draws from its object.
constexpr int kAllModifications = 0x43F;

bool isDynamicWriterFeatureType(DovObject* object)
{
  auto* record = object && object->objectType() == DovObjProps::RecordNode
                     ? dynamic_cast<DovRecordNode*>(object)
                     : nullptr;
  return record && !record->isSourceNode() && record->dynamicSchema;
}

// Ports, attributes and hidden connections are not deleted through the selection.
bool isDeletedThroughSelection(const DovObjProps* record)
{
  const int kind = record->objectType();
  return (kind & kNodeKinds) ||
         ((kind & kConnectionKinds) && !record->property(DovObjProps::PropHiddenLink).toBool());
}

} // namespace

DeleteAction::DeleteAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : DovCanvasBoundAction(QStringLiteral("edit-delete"), qvexres::Icon::kGenericDelete, tr("&Delete"),
                           QStringLiteral("EditNodeDelete"), ids, owner ? owner : context),
      // Only a menu's entry, built as the menu opens, keeps the Shift held
      // then; the window's and the canvas's own entries live on, and a Shift
      // held while they were built says nothing about later deletes (those
      // read Shift when they run).
      m_smartDelete(owner ? smartDeleteFlagAtConstruction() : true)
{
  if (!bindTo(context, Follow::CanvasAndSelection))
    return;
  const QKeySequence deleteKeys(Qt::Key_Delete, Qt::Key_Backspace);
  // Shift+Delete deletes without reconnecting (Shift alone turns the smart delete off).
  setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace),
                QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  setToolTip(
      tr("Delete (%0)").replace(QStringLiteral("%0"), deleteKeys.toString(QKeySequence::PortableText)));
  setStatusTip(tr("Delete the selected node"));
  updateState();
}

void DeleteAction::updateState()
{
  const bool enable = hasTargets() && !canvas()->isLocked();
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(canvas(), givenIds(), this, RestrictedDelete);
}

void DeleteAction::onTriggered()
{
  QPointer<DovCanvas> canvas = this->canvas();
  if (!canvas || !canvas->document() || canvas->isLocked())
    return;
  const bool smart = smartDeleteFlagAtTrigger(m_smartDelete);
  QList<DovObjectID> ids = targetIds(isDeletedThroughSelection);
  if (ids.isEmpty())
    return;
  canvas->commitPendingEdits();
  filterRestrictedFeatureTypes(canvas, ids, RestrictedDelete);

  DovDoc* document = canvas->document();
  bool dynamicWriterDeleted = false;
  if (dynamic_cast<DovMainDoc*>(document))
    for (DovObjectID id : std::as_const(ids))
      if (isDynamicWriterFeatureType(document->objectWithID(id))) {
        dynamicWriterDeleted = true;
        break;
      }

  auto* op = new ObjectDeleteOperation(document, ids, true, smart);
  op->execute(tr("Delete Selected Objects"), false);

  // The remaining dynamic writer feature types show their schema anew.
  if (dynamicWriterDeleted && canvas && canvas->document() == document)
    if (DovCanvasSceneController* controller = canvas->sceneController())
      for (DovObjectID id : canvas->visibleObjects())
        if (isDynamicWriterFeatureType(document->objectWithID(id)))
          if (DovGraphicsItem* item = controller->itemForObject(id))
            item->objectModified(kAllModifications);
}
