#pragma once
// What the "Parameter Editor" dock shows for one selection: an item owns one
// widget, applies that widget's edits as one undoable step, offers tool-bar
// entries and follows the document's changes. The dock talks to every item
// through this contract only; the items never call the dock.

#include "dovdocappnotifier.h"
#include "dovobject.h"
#include "vexuicore/valuetypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DovCanvas;
class QAction;
class QVEXQueryView;
class QWidget;

namespace ui::param::model {
class ValidateFields;
}

class DovNodeDetailsItem : public QObject
{
  Q_OBJECT
public:
  DovNodeDetailsItem(const QList<DovObjectID>& ids, QObject* parent);
  ~DovNodeDetailsItem() override;

  // The objects shown; the first one names the item in help and messages.
  virtual QList<DovObjectID> objectIds() const { return m_ids; }
  // The widget, made read-only or editable as asked (null: no widget).
  virtual QWidget* view(bool readOnly) = 0;
  // What Apply needs to be valid besides the pending edits; null for none.
  virtual ui::param::model::ValidateFields* validator() = 0;
  // Entries after Back and Forward; a null entry is a separator.
  virtual QList<QAction*> toolBarActions(bool readOnly);
  virtual void apply() = 0;
  virtual bool canApply() { return true; }
  virtual bool canReset() { return canApply(); }
  // Refreshes from the changed objects; setting *rebuild asks the dock for a
  // new item built from the selection.
  virtual void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                                 bool* rebuild) = 0;
  // True keeps the item shown for the new selection without a rebuild.
  virtual bool acceptsSelection(const QList<DovObjectID>& targets);

  // The run kinds the transformer and bookmark tool bars offer, in order:
  // Run To, Run Just, Run From.
  static const QList<int>& detailsToolBarRunKinds();

protected:
  // The object with this id in the canvas's document now; null once it is
  // gone. Items keep ids: undo and redo free and remake the objects.
  static DovObject* objectIn(DovCanvas* canvas, DovObjectID id);

  // A tool-bar entry owned by this item: a help button over the topics
  // (pairs of topic and label), following the form's topics when given.
  QAction* helpToolAction(const QVEXStringPairList& contexts, QVEXQueryView* follow = nullptr);

signals:
  void viewModified();
  // The multi-selection item is about to show another object.
  void movingFromItem();
  // The multi-selection item installed a new inner item.
  void newDisplayItem();

protected:
  QList<DovObjectID> m_ids;
  QPointer<QWidget> m_widget;
};
