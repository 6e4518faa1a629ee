#pragma once
// The page of the "Parameter Editor" dock. It follows the current canvas
// and shows the form of the one selected bookmark or annotation with the
// form's tool-bar entries and the Apply and Reset buttons; with any other
// selection it shows a hint instead. Edits of the model made elsewhere fill
// the shown form again; an object that goes takes its form with it. Back and
// Forward step through the selections made on the canvas; F1 shows the
// shown object's help.

#include "dovdocappnotifier.h"
#include "dovobject.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class DovBookmarkDetailsItem;
class DovCanvas;
class DovCommentDetailsItem;
class DovMainWindow;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolBar;
class QVBoxLayout;

class DovNodeDetailsDlg : public QWidget
{
  Q_OBJECT
public:
  explicit DovNodeDetailsDlg(DovMainWindow* window);
  ~DovNodeDetailsDlg() override;

  // The form shown, null when the hint is shown.
  QWidget* currentView() const { return m_view; }
  QPushButton* applyButton() const { return m_apply; }
  QPushButton* resetButton() const { return m_reset; }
  QToolBar* toolBar() const { return m_toolBar; }
  QAction* backAction() const { return m_back; }
  QAction* forwardAction() const { return m_forward; }
  // Whether the shown form holds edits not yet applied.
  bool isModified() const;
  // Settles the shown form's unapplied edits before it goes: valid ones are
  // applied; invalid ones are reported. With `ask` the user may stay, and
  // false then means the caller must leave everything as it is.
  bool confirmLeaveItem(bool ask);

public slots:
  // Builds the page for the current canvas's selection.
  void selectionChanged();
  void onApply();
  // Fills the form again from the object, dropping unapplied edits.
  void onDiscardChanges();
  void onCanvasChanged(DovCanvas* canvas);
  void onObjModified(DovDocAppNotifier::ModificationSet changes);
  void onObjRemoved(QList<qulonglong> ids);
  // Selects the selection before the current one (after it) again.
  void back();
  void forward();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void clearItem();
  void showItem(QWidget* view, const QList<QAction*>& actions);
  void resetToolBar();
  // Records a new selection: the current one goes to the back list and the
  // forward list empties. Nothing is recorded while Back or Forward selects.
  void addToHistory(const QList<DovObjectID>& ids);
  // Takes the first entry of `from` whose objects still exist in part,
  // dropping the ids of deleted objects; empty when none is left.
  QList<DovObjectID> takeLiveEntry(QList<QList<DovObjectID>>& from) const;
  void step(QList<QList<DovObjectID>>& from, QList<QList<DovObjectID>>& to);
  void updateHistoryActions();
  // Follows the shown form's edits; refills from the model are no edits.
  void watchEdits(QWidget* view);
  void markModified();
  QString shownObjectName() const;

  QPointer<DovCanvas> m_canvas;
  QMetaObject::Connection m_selectionConnection;
  QPointer<DovDocAppNotifier> m_notifier;
  std::unique_ptr<DovBookmarkDetailsItem> m_bookmarkItem;
  std::unique_ptr<DovCommentDetailsItem> m_commentItem;
  qulonglong m_shownId = 0;
  QPointer<QWidget> m_view;
  QVBoxLayout* m_formLayout = nullptr;
  QLabel* m_hint = nullptr;
  QToolBar* m_toolBar = nullptr;
  QPushButton* m_apply = nullptr;
  QPushButton* m_reset = nullptr;
  QAction* m_back = nullptr;
  QAction* m_forward = nullptr;
  // Earlier and later selections, the nearest first; no size limit.
  QList<QList<DovObjectID>> m_backList;
  QList<QList<DovObjectID>> m_forwardList;
  QList<DovObjectID> m_current;
  bool m_navigating = false;
  bool m_modified = false;
  // Set while the form is filled from the model or applied.
  bool m_filling = false;
};
