/*
 * Collapses or expands a set of objects, all in the same direction, as one compound operation. The
 * constructor keeps the ids of the suitable objects and settles the direction from their collapsed
 * state; triggering makes one operation per id with that stored direction, without reading the
 * state again.
 */
#include "nodeexpandcollapseaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovsuperdoccompoundoperation.h"
#include "nodeexpandcollapseoperation.h"

#include "dovdoc.h"

namespace {
// Bookmarks, custom transformer nodes, feature types, transformers and ports.
constexpr int kCollapsibleKinds = 1 | 16 | 32 | 64 | 1024;
} // namespace

NodeExpandCollapseAction::NodeExpandCollapseAction(DovCanvas* canvas,
                                                   const QList<const DovObjProps*>& objects, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("CollapseExpand"), parent), m_canvas(canvas)
{
  bool bookmark = false;
  for (const DovObjProps* info : objects) {
    if (!info || !dovKindWithin(info->objectType(), kCollapsibleKinds))
      continue;
    m_ids << info->objectId();
    // One expanded object turns the whole action into a collapse: with two collapsed and one
    // expanded, all three get a collapse operation. Expanding is offered when all the accepted
    // objects are collapsed.
    if (!info->property(DovObjProps::PropCollapsed).toBool())
      m_collapse = true;
    if (info->objectType() == DovObjProps::Bookmark)
      bookmark = true;
  }
  // A single bookmark among the objects is enough for the bookmark wording, even in a mixed
  // selection.
  if (bookmark)
    setText(m_collapse ? tr("&Collapse Bookmark") : tr("&Expand Bookmark"));
  else
    setText(m_collapse ? tr("&Collapse") : tr("&Expand"));
  setVisible(!m_ids.isEmpty());
  updateState();
}

void NodeExpandCollapseAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

void NodeExpandCollapseAction::onTriggered()
{
  // The canvas may have been locked or destroyed since updateState() last ran, so both are tested
  // before anything is allocated.
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  if (!doc)
    return;
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  for (DovObjectID id : std::as_const(m_ids)) {
    auto* op = new NodeExpandCollapseOperation(doc, id, m_collapse, true);
    op->setCanvas(m_canvas);
    compound->addOperation(op);
  }
  compound->execute(m_collapse ? tr("Collapse Node(s)") : tr("Expand Node(s)"));
}
