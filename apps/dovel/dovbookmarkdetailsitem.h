#pragma once
// The Parameter Editor's page for one bookmark: the bookmark form, whose
// values Apply sets as one "Edit Bookmark Parameters" step, with the
// bookmark's help and, while feature caching is on, the runs of its
// contents on the panel's tool bar.

#include "dovdocappnotifier.h"
#include "dovobject.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DovBookmarkNode;
class QAction;
class QVEXBookmarkEditorView;

class DovBookmarkDetailsItem : public QObject
{
  Q_OBJECT
public:
  DovBookmarkDetailsItem(DovBookmarkNode* bookmark, QObject* parent);
  ~DovBookmarkDetailsItem() override;

  QList<DovObjectID> objectIds() const { return {m_id}; }
  // The form, made on the first call; read-only or editable as asked.
  QVEXBookmarkEditorView* view(bool readOnly);
  // The help action, then (feature caching on, a main document's bookmark
  // holding something that runs) a separator as a null entry and Run To,
  // Run Just and Run From for the contents. Made once, owned by the item.
  QList<QAction*> toolBarActions();
  void apply();
  // Whether the form holds values the bookmark does not have.
  bool hasChanges() const;
  // Fills the form again when the bookmark's own values changed.
  void onObjectsModified(const DovDocAppNotifier::ModificationSet& changes);

private:
  DovObjectID m_id;
  DovBookmarkNode* m_bookmark;
  QPointer<QVEXBookmarkEditorView> m_view;
  QList<QAction*> m_actions;
};
