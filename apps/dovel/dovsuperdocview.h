#pragma once

#include <QTabWidget>

class DovCanvas;
class DovDoc;

// The document view: a start page and, later, one canvas tab per visible
// document of the super document.
class DovSuperDocView : public QTabWidget {
  Q_OBJECT
public:
  explicit DovSuperDocView(QWidget* parent = nullptr);

  QWidget* startPage() const { return m_startPage; }
  bool hasStartPage() const { return m_startPage != nullptr; }
  // The current tab as a canvas; null while the start page is current.
  DovCanvas* currentCanvas() const;

public slots:
  // Shows the document's tab and makes it current. Until documents have
  // canvases the start page stands for every document.
  void setActiveDocument(DovDoc* doc);
  void reloadStartPage();

signals:
  void startPageReloaded();

private:
  QWidget* m_startPage = nullptr;
};
