#include "deleteaction.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "objectdeleteoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"

#include <QGraphicsScene>
#include <QKeySequence>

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

} // namespace

DeleteAction::DeleteAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-delete"), qvexres::Icon::kGenericDelete, tr("&Delete"),
                                  QStringLiteral("EditNodeDelete"), owner ? owner : context),
      IAddToToolBarAction(true), m_ids(ids),
      // Only a menu's entry, built as the menu opens, keeps the Shift held
      // then; the window's and the canvas's own entries live on, and a Shift
      // held while they were built says nothing about later deletes (those
      // read Shift when they run).
      m_smartDelete(owner ? smartDeleteFlagAtConstruction() : true)
{
  if (auto* canvas = qobject_cast<DovCanvas*>(context)) {
    changeCanvas(canvas);
  } else if (auto* window = qobject_cast<DovMainWindow*>(context)) {
    connect(window, &DovMainWindow::currentCanvasChanged, this, &DeleteAction::changeCanvas);
  } else {
    setVisible(false);
    return;
  }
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

void DeleteAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  disconnect(m_selectionConnection);
  if (canvas && canvas->scene())
    m_selectionConnection =
        connect(canvas->scene(), &QGraphicsScene::selectionChanged, this, &DeleteAction::updateState);
  updateState();
}

void DeleteAction::updateState()
{
  const bool enable = m_canvas && !m_canvas->isLocked() && (!m_ids.isEmpty() || m_canvas->hasSelection());
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(m_canvas, m_ids, this, RestrictedDelete);
}

void DeleteAction::onTriggered()
{
  if (!m_canvas || !m_canvas->document() || m_canvas->isLocked())
    return;
  const bool smart = smartDeleteFlagAtTrigger(m_smartDelete);
  QList<DovObjectID> ids = m_ids;
  if (ids.isEmpty())
    for (const DovObjProps* record : m_canvas->selectedObjects()) {
      const int kind = record->objectType();
      // Ports, attributes and hidden connections are not deleted through the selection.
      if ((kind & kNodeKinds) ||
          ((kind & kConnectionKinds) && !record->property(DovObjProps::PropHiddenLink).toBool()))
        ids << record->objectId();
    }
  if (ids.isEmpty())
    return;
  m_canvas->commitPendingEdits();
  filterRestrictedFeatureTypes(m_canvas, ids, RestrictedDelete);

  DovDoc* document = m_canvas->document();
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
  if (dynamicWriterDeleted && m_canvas && m_canvas->document() == document)
    if (DovCanvasSceneController* controller = m_canvas->sceneController())
      for (DovObjectID id : m_canvas->visibleObjects())
        if (isDynamicWriterFeatureType(document->objectWithID(id)))
          if (DovGraphicsItem* item = controller->itemForObject(id))
            item->objectModified(kAllModifications);
}
