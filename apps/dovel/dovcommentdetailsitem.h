#pragma once
// The Parameter Editor's page for one annotation: the annotation form.
// Apply turns each changed property (colour, word wrap, text, following
// the anchor) into its own operation, all in one "Edit Annotation
// Parameters" step.

#include "dovcanvas.h"
#include "dovqueryviewdetailsitem.h"

class DovAnnotationNode;
class QVEXCommentEditorView;

class DovCommentDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovCommentDetailsItem(DovAnnotationNode* annotation, DovCanvas* canvas, QObject* parent);
  ~DovCommentDetailsItem() override;

  QWidget* view(bool readOnly) override;
  // The form's attach and detach entry; none before the form exists.
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  // Any change of the annotation fills the form again.
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;

private:
  QVEXCommentEditorView* form() const;
  // The annotation now; null once it is gone.
  DovAnnotationNode* annotation() const;

  DovObjectID m_id;
  QPointer<DovCanvas> m_canvas;
};
