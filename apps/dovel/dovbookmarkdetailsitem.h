#pragma once
// The Parameter Editor's page for one bookmark: the bookmark form, whose
// values Apply sets as one "Edit Bookmark Parameters" step.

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
  QList<QAction*> toolBarActions() const { return {}; }
  void apply();
  // Fills the form again when the bookmark's own values changed.
  void onObjectsModified(const DovDocAppNotifier::ModificationSet& changes);

private:
  DovObjectID m_id;
  DovBookmarkNode* m_bookmark;
  QPointer<QVEXBookmarkEditorView> m_view;
};
