#pragma once
// The Parameter Editor's page for one annotation: the annotation form.
// Apply turns each changed property (colour, word wrap, text, following
// the anchor) into its own operation, all in one "Edit Annotation
// Parameters" step.

#include "dovdocappnotifier.h"
#include "dovobject.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DovAnnotationNode;
class DovCanvas;
class DovSuperDocCompoundOperation;
class QAction;
class QVEXCommentEditorView;

class DovCommentDetailsItem : public QObject
{
  Q_OBJECT
public:
  DovCommentDetailsItem(DovAnnotationNode* annotation, DovCanvas* canvas, QObject* parent);
  ~DovCommentDetailsItem() override;

  QList<DovObjectID> objectIds() const { return {m_id}; }
  QVEXCommentEditorView* view(bool readOnly);
  // The form's attach and detach entry; none before the form exists.
  QList<QAction*> toolBarActions() const;
  void apply();
  // Any change of the annotation fills the form again.
  void onObjectsModified(const DovDocAppNotifier::ModificationSet& changes);

private:
  DovObjectID m_id;
  DovAnnotationNode* m_annotation;
  QPointer<DovCanvas> m_canvas;
  QPointer<QVEXCommentEditorView> m_view;
};
