#pragma once
// The Parameter Editor's page for one bookmark: the bookmark form, whose
// values Apply sets as one "Edit Bookmark Parameters" step, with the
// bookmark's help and, while feature caching is on, the runs of its
// contents on the panel's tool bar.

#include "dovqueryviewdetailsitem.h"

class DovBookmarkNode;
class DovCanvas;
class QVEXBookmarkEditorView;

class DovBookmarkDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovBookmarkDetailsItem(DovBookmarkNode* bookmark, DovCanvas* canvas, QObject* parent);
  ~DovBookmarkDetailsItem() override;

  // The form, made on the first call; read-only or editable as asked.
  QWidget* view(bool readOnly) override;
  // The help action, then (feature caching on, a main document's bookmark
  // holding something that runs) a separator as a null entry and Run To,
  // Run Just and Run From for the contents. Made once, owned by the item.
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  // Whether the form holds values the bookmark does not have.
  bool hasChanges() const;
  // Fills the form again when the bookmark's own values changed.
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;

private:
  QVEXBookmarkEditorView* form() const;
  // The bookmark now; null once it is gone.
  DovBookmarkNode* bookmark() const;

  DovObjectID m_id;
  QPointer<DovCanvas> m_canvas;
  QList<QAction*> m_actions;
};
