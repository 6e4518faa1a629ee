/*
 * Adds or removes summary annotations on record nodes and transformers as one compound operation.
 * The action either carries ids and a direction worked out when it was built from given objects,
 * or has no ids and derives both from the canvas's selection when triggered. Either way
 * onTriggered looks at each node again and queues a step only where the presence of a summary
 * differs from the wanted state.
 */
#include "showhideinfonodesaction.h"

#include "addannotationoperation.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectdeleteoperation.h"

#include "dovdoc.h"

#include <QKeySequence>
#include <QSet>

namespace {
constexpr int kSummaryHolders = DovObjProps::RecordNode | DovObjProps::Transformer;
const QString kIdentifier = QStringLiteral("ShowHideSummaryAnnotationAction");

// False for a null document or an id that names no node, so such an entry counts as lacking a
// summary.
bool hasSummary(DovDoc* doc, DovObjectID id)
{
  DovNode* node = doc ? doc->nodeWithID(id) : nullptr;
  return node && node->summaryAnnotation();
}
} // namespace

ShowHideInfoNodesAction::ShowHideInfoNodesAction(DovCanvas* canvas)
    : QVEXAbstractTriggeredAction(kIdentifier, canvas), m_canvas(canvas)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+K")));
  updateState();
}

ShowHideInfoNodesAction::ShowHideInfoNodesAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects,
                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(kIdentifier, parent), m_canvas(canvas)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  bool anyHolder = false;
  bool all = true;
  for (const DovObjProps* info : objects) {
    if (!info || !(info->objectType() & kSummaryHolders))
      continue;
    anyHolder = true;
    // One holder without a summary is enough to turn the action to showing: with two of three
    // annotated, all ends false. A node that excludes this action still counts here, although its
    // id is not put in m_ids.
    all = all && hasSummary(doc, info->objectId());
    const auto excluded = info->property(DovObjProps::PropHiddenActions).value<QSet<QString>>();
    if (!excluded.contains(kIdentifier))
      m_ids << info->objectId();
  }
  // With no record node or transformer among the objects, the action hides itself and returns
  // before it takes a text or the shortcut.
  if (!anyHolder) {
    setVisible(false);
    return;
  }
  m_show = !all;
  const bool one = objects.size() == 1;
  if (m_show) {
    setText(one ? tr("Show S&ummary Annotation") : tr("Show S&ummary Annotations"));
    setToolTip(one ? tr("Show Summary Annotation") : tr("Show Summary Annotations"));
    setStatusTip(one ? tr("Show summary annotations for selected object")
                     : tr("Show summary annotations for selected objects"));
  } else {
    setText(one ? tr("Hide S&ummary Annotation") : tr("Hide S&ummary Annotations"));
    setToolTip(one ? tr("Hide Summary Annotation") : tr("Hide Summary Annotations"));
    setStatusTip(one ? tr("Hide summary annotation for selected object")
                     : tr("Hide summary annotations for selected objects"));
  }
  setShortcut(QKeySequence(tr("Ctrl+Shift+K")));
  updateState();
}

void ShowHideInfoNodesAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

void ShowHideInfoNodesAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || m_canvas->isLocked())
    return;
  QList<DovObjectID> ids = m_ids;
  bool show = m_show;
  // No stored ids: take the selection as it is now and work out the direction from it, in place of
  // m_show.
  if (ids.isEmpty()) {
    bool all = true;
    for (const DovObjProps* info : m_canvas->selectedObjects()) {
      ids << info->objectId();
      if (doc->nodeWithID(info->objectId()))
        all = all && hasSummary(doc, info->objectId());
    }
    show = !all;
  }
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  for (DovObjectID id : std::as_const(ids)) {
    DovNode* node = doc->nodeWithID(id);
    // Ids taken from the selection have not been filtered by kind, so the other kinds are dropped
    // here.
    if (!node ||
        !(node->objectType() == DovObjProps::RecordNode || node->objectType() == DovObjProps::Transformer))
      continue;
    DovAnnotationNode* summary = node->summaryAnnotation();
    if (show && !summary) {
      auto* add = new AddAnnotationOperation(doc);
      add->setSummary(true);
      add->setAnchorId(id);
      compound->addOperation(add);
    } else if (!show && summary) {
      compound->addOperation(new ObjectDeleteOperation(doc, QList<DovObjectID>{summary->id()}, false, false));
    }
  }
  // An empty compound is never executed, so it is still owned here and has to be deleted.
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  compound->execute(show ? tr("Show Summary Annotations") : tr("Hide SummaryAnnotations"), false);
}
