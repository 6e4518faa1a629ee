/*
 * Limits an insert command to canvases whose document is a DovSubDoc and creates the I/O insert
 * operation for the stored kind. The document type is tested both for the menu state and again on
 * creation, since an action can be triggered before its first update.
 */
#include "dovinserttransformerioaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "subdocioinsertoperation.h"

#include "dovsubdoc.h"

DovInsertTransformerIOAction::DovInsertTransformerIOAction(const QIcon& icon, const QString& text,
                                                           const QString& id, QObject* target,
                                                           const QPointF& insertPosition, QObject* parent,
                                                           int ioKind)
    : DovInsertNodeAction(icon, text, id, target, insertPosition, parent), m_ioKind(ioKind)
{}

void DovInsertTransformerIOAction::updateState()
{
  // The start page keeps the entry's visibility; the lock plays no part.
  if (!m_canvas) {
    dovfileactions::setEnabledIfChanged(this, false);
    return;
  }
  const bool definition = dynamic_cast<DovSubDoc*>(m_canvas->document()) != nullptr;
  // On any other document's canvas the entry is hidden as well as disabled.
  setVisible(definition);
  dovfileactions::setEnabledIfChanged(this, definition);
}

DovSuperDocOperation* DovInsertTransformerIOAction::createOperation()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // dynamic_cast of a null pointer gives null, so this one test covers a missing canvas as well as
  // the wrong kind of document.
  if (!dynamic_cast<DovSubDoc*>(doc))
    return nullptr;
  return new SubDocIOInsertOperation(doc, m_ioKind);
}
