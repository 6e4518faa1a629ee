#include "dovcommentdetailsitem.h"

#include "annotationfollowanchoroperation.h"
#include "commentsetpropertiesoperation.h"
#include "commentsetwordwrapoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovobjectrenameoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "qvexcommenteditorview.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

DovCommentDetailsItem::DovCommentDetailsItem(DovAnnotationNode* annotation, DovCanvas* canvas,
                                             QObject* parent)
    : QObject(parent), m_id(annotation ? annotation->id() : DovObject::INVALID_ID), m_annotation(annotation),
      m_canvas(canvas)
{}

DovCommentDetailsItem::~DovCommentDetailsItem() { delete m_view.data(); }

QVEXCommentEditorView* DovCommentDetailsItem::view(bool readOnly)
{
  if (!m_view && m_annotation)
    m_view = new QVEXCommentEditorView(m_annotation, m_canvas, nullptr);
  if (m_view)
    m_view->setReadOnly(readOnly);
  return m_view;
}

QList<QAction*> DovCommentDetailsItem::toolBarActions() const
{
  return m_view ? m_view->toolBarActions() : QList<QAction*>();
}

void DovCommentDetailsItem::apply()
{
  DovDoc* doc = m_annotation ? m_annotation->document() : nullptr;
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  if (!m_view || !superDoc)
    return;
  if (m_canvas)
    m_canvas->commitPendingEdits();
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  if (const ui::core::Colour<int> colour = m_view->colour(); colour != m_annotation->colour())
    compound->addOperation(new CommentSetPropertiesOperation(doc, m_id, colour));
  if (m_view->isWordWrap() != m_annotation->wordWrap())
    compound->addOperation(new CommentSetWordWrapOperation(doc, m_id, m_view->isWordWrap()));
  if (const QString html = m_view->html(); html != m_annotation->text())
    compound->addOperation(new DovObjectRenameOperation(*doc, m_id, html, false));
  if (m_view->isFollowing() != m_annotation->followAnchor())
    compound->addOperation(new AnnotationFollowAnchorOperation(doc, {m_id}, m_view->isFollowing()));
  // Executed even without children: one entry per Apply.
  compound->execute(tr("Edit Annotation Parameters"), false);
}

void DovCommentDetailsItem::onObjectsModified(const DovDocAppNotifier::ModificationSet& changes)
{
  if (m_view && m_annotation && changes.contains(m_id))
    m_view->updateFromAnnotation(m_annotation);
}
