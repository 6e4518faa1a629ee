#pragma once
// The main window's central widget: the workspace's document view, or a
// custom view that compare mode shows in its place.

#include <QWidget>

class DovSuperDoc;
class DovSuperDocView;
class QStackedWidget;

class DovMainView : public QWidget
{
  Q_OBJECT
public:
  DovMainView(DovSuperDoc* superDoc, QWidget* parent = nullptr);

  DovSuperDocView* documentView() const { return m_documentView; }
  DovSuperDoc* superDocument() const;
  QStackedWidget* stack() const { return m_stack; }
  bool isDefaultViewShown() const;

public slots:
  // Back to the document view; the custom view leaves the stack but lives on.
  void onShowDefaultView();
  // The document view stops following the controller while hidden.
  void onShowCustomView(QWidget* view);

private:
  DovSuperDocView* m_documentView = nullptr;
  QStackedWidget* m_stack = nullptr;
};
