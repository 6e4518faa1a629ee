/*
 * Shows one annotation in an edit form and writes the differences back to its document. The
 * annotation is held by id and looked up again whenever it is needed, so each method copes with
 * one that was deleted meanwhile. The form is created by the first view() call that finds the
 * annotation; until then apply() and onObjectsModified() change nothing. Values go to the document
 * in apply() and return to the form in onObjectsModified().
 */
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
#include "qvexext/qvexrichedit.h"

// A null annotation is allowed and becomes INVALID_ID. The id is worked out twice because the base
// is constructed before m_id has a value.
DovCommentDetailsItem::DovCommentDetailsItem(DovAnnotationNode* annotation, DovCanvas* canvas,
                                             QObject* parent)
    : DovQueryViewDetailsItem(annotation ? annotation->id() : DovObject::INVALID_ID, parent),
      m_id(annotation ? annotation->id() : DovObject::INVALID_ID), m_canvas(canvas)
{}

DovAnnotationNode* DovCommentDetailsItem::annotation() const
{
  // The cast also turns an object of another kind into null, so callers need only one test.
  return dynamic_cast<DovAnnotationNode*>(objectIn(m_canvas, m_id));
}

DovCommentDetailsItem::~DovCommentDetailsItem() = default;

QVEXCommentEditorView* DovCommentDetailsItem::form() const
{
  return qobject_cast<QVEXCommentEditorView*>(m_queryView.data());
}

QWidget* DovCommentDetailsItem::view(bool readOnly)
{
  DovAnnotationNode* shown = annotation();
  // An existing form is reused, even when its annotation is gone; with neither form nor annotation
  // the result is null.
  if (!m_queryView && shown) {
    auto* editor = new QVEXCommentEditorView(shown, m_canvas, nullptr);
    m_queryView = editor;
    attachView();
    // The text is no parameter of the form: its edits count as well.
    if (editor->editor())
      connect(editor->editor(), &QTextEdit::textChanged, this, &DovNodeDetailsItem::viewModified);
  }
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

QList<QAction*> DovCommentDetailsItem::toolBarActions(bool)
{
  QVEXCommentEditorView* editor = form();
  return editor ? editor->toolBarActions() : QList<QAction*>();
}

void DovCommentDetailsItem::apply()
{
  // An annotation that is gone takes nothing.
  DovAnnotationNode* shown = annotation();
  DovDoc* doc = shown ? shown->document() : nullptr;
  // Each step passes null on, so testing superDoc below also covers a missing annotation or
  // document.
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  QVEXCommentEditorView* editor = form();
  if (!editor || !superDoc)
    return;
  // Comes before the comparisons, so that they read the annotation as it stands after the commit.
  if (m_canvas)
    m_canvas->commitPendingEdits();
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  if (const ui::core::Colour<int> colour = editor->colour(); colour != shown->colour())
    compound->addOperation(new CommentSetPropertiesOperation(doc, m_id, colour));
  if (editor->isWordWrap() != shown->wordWrap())
    compound->addOperation(new CommentSetWordWrapOperation(doc, m_id, editor->isWordWrap()));
  // Compared as HTML, so a change of formatting alone counts too. Text is changed through the
  // rename operation.
  if (const QString html = editor->html(); html != shown->text())
    compound->addOperation(new DovObjectRenameOperation(*doc, m_id, html, false));
  if (editor->isFollowing() != shown->followAnchor())
    compound->addOperation(new AnnotationFollowAnchorOperation(doc, {m_id}, editor->isFollowing()));
  // Executed even without children: one entry per Apply.
  compound->execute(tr("Edit Annotation Parameters"), false);
}

void DovCommentDetailsItem::onObjectsModified(bool hasPendingEdits,
                                              const DovDocAppNotifier::ModificationSet& changes,
                                              bool* rebuild)
{
  // Stays false on every path, as the form is refilled in place.
  if (rebuild)
    *rebuild = false;
  // Unapplied edits are never overwritten from here.
  if (hasPendingEdits)
    return;
  QVEXCommentEditorView* editor = form();
  DovAnnotationNode* shown = annotation();
  if (editor && shown && changes.contains(m_id))
    editor->updateFromAnnotation(shown);
}
