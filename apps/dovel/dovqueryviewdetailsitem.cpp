/*
 * Owns a parameter form and wires it into the details panel.
 */
#include "dovqueryviewdetailsitem.h"

#include "qvexext/qvexqueryview.h"
#include "ui/param/model/validatefields.h"

DovQueryViewDetailsItem::DovQueryViewDetailsItem(DovObjectID id, QObject* parent)
    : DovNodeDetailsItem({id}, parent)
{}

// The guarded pointer is null if the form was deleted earlier, and deleting null does nothing.
DovQueryViewDetailsItem::~DovQueryViewDetailsItem() { delete m_queryView.data(); }

ui::param::model::ValidateFields* DovQueryViewDetailsItem::validator()
{
  return m_queryView ? m_queryView->validator() : nullptr;
}

void DovQueryViewDetailsItem::attachView()
{
  // Does nothing until m_queryView is set, so the form must be made before this call.
  if (!m_queryView)
    return;
  m_widget = m_queryView.data();
  m_queryView->isPanel = true;
  m_queryView->setHorizontalScroll(Qt::ScrollBarAsNeeded);
  m_queryView->conserveHorizontalSpace();
  connect(m_queryView, &QVEXQueryView::parameterChanged, this, &DovNodeDetailsItem::viewModified);
  connect(m_queryView, &QVEXQueryView::parameterAnnotationChanged, this, &DovNodeDetailsItem::viewModified);
}
