#pragma once
// The page of the "Parameter Editor" dock. It follows the current canvas
// and shows one details item for its selection (chosen by the item
// factory: a transformer's form, a feature type's properties, a bookmark or
// annotation form, the workspace's properties when nothing is selected, a
// chooser over several objects) with the item's tool-bar entries and the
// Apply and Reset buttons. Unapplied edits are settled before the item goes
// (applied when valid, otherwise reported); Back and Forward step through
// the selections; F1 shows the shown object's help.

#include "dovdocappnotifier.h"
#include "dovobject.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class DovCanvas;
class DovMainWindow;
class DovNodeDetailsItem;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QVEXModifiedValidator;

namespace ui::param::model {
class ValidateFields;
}

class DovNodeDetailsDlg : public QWidget
{
  Q_OBJECT
public:
  explicit DovNodeDetailsDlg(DovMainWindow* window);
  ~DovNodeDetailsDlg() override;

  // The shown item and its widget; null when a message is shown.
  DovNodeDetailsItem* currentItem() const { return m_item; }
  QWidget* currentView() const;
  QLabel* messageLabel() const { return m_message; }
  QPushButton* applyButton() const { return m_apply; }
  QPushButton* resetButton() const { return m_reset; }
  QToolBar* toolBar() const { return m_toolBar; }
  QAction* backAction() const { return m_back; }
  QAction* forwardAction() const { return m_forward; }
  DovCanvas* canvas() const;
  // Whether the shown item holds edits not yet applied.
  bool isModified() const;
  // Settles the shown item's unapplied edits before it goes: valid ones are
  // applied; invalid ones are reported. With `ask` the user may stay, and
  // false then means the caller must leave everything as it is.
  bool confirmLeaveItem(bool ask);
  // The current canvas is locked: the items show read-only.
  void setReadOnly(bool readOnly);

public slots:
  // Builds the page for the current canvas's selection.
  void selectionChanged();
  void onApply();
  void onQueryModified();
  // A fresh item for the same selection: the document's values again.
  void onDiscardChanges();
  void updateDialogFromView();
  // The multi-selection item is about to show another object.
  void onChangeMultiView();
  void onCanvasChanged(DovCanvas* canvas);
  void onObjModified(DovDocAppNotifier::ModificationSet changes);
  void onObjRemoved(QList<qulonglong> ids);
  // Selects the selection before the current one (after it) again.
  void forward();
  void back();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void showMessage(const QString& text);
  void removeCurrentItem();
  void resetToolBar();
  // Records a new selection: the current one goes to the back list and the
  // forward list empties. Nothing is recorded while Back or Forward selects.
  void addToHistory(const QList<DovObjectID>& ids);
  QList<DovObjectID> takeLiveEntry(QList<QList<DovObjectID>>& from) const;
  void step(QList<QList<DovObjectID>>& from, QList<QList<DovObjectID>>& to);
  void updateHistoryActions();
  void updateApplyEnabled();
  void markModified();
  void markClean();

  QPointer<DovCanvas> m_canvas;
  QMetaObject::Connection m_selectionConnection;
  QPointer<DovDocAppNotifier> m_notifier;
  QStackedWidget* m_pages = nullptr;
  QPushButton* m_apply = nullptr;
  QPushButton* m_reset = nullptr;
  QLabel* m_message = nullptr;
  DovNodeDetailsItem* m_item = nullptr;
  QPointer<QWidget> m_installedView;
  QVEXModifiedValidator* m_modified = nullptr;
  QPointer<ui::param::model::ValidateFields> m_itemFields;
  QMetaObject::Connection m_itemFieldsConnection;
  QToolBar* m_toolBar = nullptr;
  QAction* m_forward = nullptr;
  QAction* m_back = nullptr;
  // Earlier and later selections, the nearest first; no size limit.
  QList<QList<DovObjectID>> m_backList;
  QList<QList<DovObjectID>> m_forwardList;
  QList<DovObjectID> m_current;
  bool m_busy = false;
  bool m_rebuilding = false;
  bool m_navigating = false;
  bool m_readOnly = false;
};
