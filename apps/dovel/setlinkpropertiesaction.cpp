#include "setlinkpropertiesaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdiffcanvas.h"
#include "linksetstyleoperation.h"
#include "qvexlinkeditorview.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

SetLinkPropertiesAction::SetLinkPropertiesAction(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kParameter, tr("Properties..."),
                                  QStringLiteral("setLinkProperties"), parent),
      m_ids(ids), m_canvas(canvas)
{
  setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

SetLinkPropertiesAction::SetLinkPropertiesAction(DovCanvas* canvas, QObject* parent)
    : SetLinkPropertiesAction(canvas, {}, parent)
{
  m_useSelection = true;
}

SetLinkPropertiesAction::~SetLinkPropertiesAction() = default;

QList<DovObjectID> SetLinkPropertiesAction::selectedLinkIds() const
{
  QList<DovObjectID> ids;
  if (!m_canvas)
    return ids;
  for (const DovObjProps* info : m_canvas->selectedObjects())
    if (info && (info->objectType() & DovObjProps::FeatureLink))
      ids << info->objectId();
  return ids;
}

void SetLinkPropertiesAction::updateState()
{
  // Kept for the canvas's keys, the action claims Enter only while a
  // connection is selected, so that Enter still reaches the other objects.
  // A locked canvas changes no style; on a comparison canvas the keys
  // still open the property comparison (onTriggered).
  const bool usable = m_canvas && (!m_canvas->isLocked() || qobject_cast<DovDiffCanvas*>(m_canvas.data()));
  const bool enabled = usable && (!m_useSelection || !selectedLinkIds().isEmpty());
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void SetLinkPropertiesAction::onTriggered()
{
  if (!m_canvas || m_form)
    return;
  if (m_useSelection)
    m_ids = selectedLinkIds();
  if (auto* diff = qobject_cast<DovDiffCanvas*>(m_canvas.data());
      diff && m_ids.size() == 1 && diff->acceptsObjectInteraction(m_ids.first())) {
    diff->showPropertyView(m_ids.first());
    return;
  }
  if (m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  if (!doc)
    return;
  QList<DovFeatLink*> links;
  for (DovObjectID id : std::as_const(m_ids))
    if (auto* link = dynamic_cast<DovFeatLink*>(doc->linkWithID(id));
        link && link->objectType() == DovObjProps::FeatureLink)
      links << link;
  if (links.isEmpty())
    return;

  auto* view = new QVEXLinkEditorView(m_canvas, links, nullptr);
  m_form = view;
  QVEXLinkViewDialog dialog(view, links.last()->helpContext(), DovApp::dialogParent());
  connect(view, &QVEXQueryView::parameterChanged, this, &SetLinkPropertiesAction::onApply);
  // The preview changes the workspace outside the history: the stack is
  // frozen while the dialog is open, so that OK leaves exactly one entry
  // and Cancel none (not even one to redo).
  DovSuperDocOperationStack* stack =
      DovApp::activeDocument() ? DovApp::activeDocument()->operationStack : nullptr;
  const bool freezing = stack && !stack->isFrozen();
  if (freezing)
    stack->freezeStack();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  const ui::core::LinkStyle style = view->currentStyle();
  const int mode = view->selectionMode();
  onReset();
  if (freezing) {
    stack->thawStack();
    QString stashed;
    delete stack->takeStashedOps(stashed);
  }
  m_form = nullptr;
  if (accepted && QVEXLinkEditorView::isComplete(style) && m_canvas && m_canvas->document())
    (new LinkSetStyleOperation(m_canvas->document(), m_ids, style, mode))
        ->execute(tr("Change Link Style"), false);
}

void SetLinkPropertiesAction::onApply()
{
  if (!m_form || !m_canvas || !m_canvas->document())
    return;
  const ui::core::LinkStyle style = m_form->currentStyle();
  const int mode = m_form->selectionMode();
  if (!QVEXLinkEditorView::isComplete(style))
    return;
  if (!m_live) {
    m_live = new LinkSetStyleOperation(m_canvas->document(), m_ids, style, mode);
    m_live->execute(tr("Change Link Style"), false);
  } else {
    m_live->updateStyle(style, mode);
  }
  int selected = 0;
  int upstream = 0;
  int downstream = 0;
  m_live->collectChanges(selected, upstream, downstream);
  m_form->summaryText(selected, upstream, downstream);
}

void SetLinkPropertiesAction::onReset()
{
  if (!m_live)
    return;
  // The preview was applied on the frozen stack: it is taken back here,
  // and the stash that holds it is dropped when the dialog closes.
  m_live->undo();
  m_live = nullptr;
  if (m_form)
    m_form->summaryText(m_ids.size(), 0, 0);
}

void SetLinkPropertiesAction::setLinkIds(const QList<DovObjectID>& ids)
{
  if (ids == m_ids)
    return;
  m_ids = ids;
  m_useSelection = false;
  if (m_live) {
    onReset();
    onApply();
  }
}
