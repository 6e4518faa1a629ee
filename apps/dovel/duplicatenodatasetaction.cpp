/*
 * Puts a copy of each chosen reader feature type on one writer, as a single compound step in the
 * history. The constructor narrows the given ids to source nodes, and the trigger creates one
 * DuplicateOnDestinationOperation for each id that is left.
 */
#include "duplicatenodatasetaction.h"

#include "dovcanvas.h"
#include "dovsuperdoccompoundoperation.h"
#include "duplicateondestinationoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

DuplicateNoDatasetAction::DuplicateNoDatasetAction(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                   const QString& writerKeyword, const QString& text,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("DuplicateNoDataset"), parent), m_canvas(canvas),
      m_writer(writerKeyword)
{
  setText(text);
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  // Ids that name no node, another kind of node or a record node that is not a source are dropped
  // here. Without a document, that drops them all.
  for (DovObjectID id : ids)
    if (auto* node = dynamic_cast<DovRecordNode*>(doc ? doc->nodeWithID(id) : nullptr);
        node && node->objectType() == DovObjProps::RecordNode && node->isSourceNode())
      m_sources << id;
  updateState();
}

DuplicateNoDatasetAction::~DuplicateNoDatasetAction() = default;

void DuplicateNoDatasetAction::updateState()
{
  bool enabled = m_canvas && !m_canvas->isLocked();
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (enabled && doc->isDataVirtualizationWorkspace() && doc->isDatasetRestricted(m_writer))
    enabled = false;
  setEnabled(enabled);
}

void DuplicateNoDatasetAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return;
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  // The empty name leaves each copy's name alone, and the invalid port id makes each copy take its
  // data from its own source's port.
  for (DovObjectID id : std::as_const(m_sources))
    compound->addOperation(
        new DuplicateOnDestinationOperation(doc, id, m_writer, QString(), DovObject::INVALID_ID));
  compound->execute(tr("Duplicate on Destination"));
}
