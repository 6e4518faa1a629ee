#pragma once
// The page of the "Parameter Editor" dock. It follows the current canvas
// and shows the form of the one selected bookmark or annotation with the
// form's tool-bar entries and the Apply and Reset buttons; with any other
// selection it shows a hint instead. Edits of the model made elsewhere fill
// the shown form again; an object that goes takes its form with it.

#include "dovdocappnotifier.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class DovBookmarkDetailsItem;
class DovCanvas;
class DovCommentDetailsItem;
class DovMainWindow;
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

public slots:
  // Builds the page for the current canvas's selection.
  void selectionChanged();
  void onApply();
  // Fills the form again from the object, dropping unapplied edits.
  void onDiscardChanges();
  void onCanvasChanged(DovCanvas* canvas);
  void onObjModified(DovDocAppNotifier::ModificationSet changes);
  void onObjRemoved(QList<qulonglong> ids);

private:
  void clearItem();
  void showItem(QWidget* view, const QList<QAction*>& actions);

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
};
