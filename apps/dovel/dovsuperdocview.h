#pragma once

#include "qvexext/qvextabwidget.h"

#include <QMetaObject>
#include <QPointer>

class DovCanvas;
class DovDoc;
class DovSuperDoc;

// The document view: the tab widget of one super document, with a start
// page and one canvas tab per shown document.
class DovSuperDocView : public QVEXTabWidget {
  Q_OBJECT
public:
  explicit DovSuperDocView(QWidget* parent = nullptr);

  QWidget* startPage() const { return m_startPage; }
  bool hasStartPage() const { return m_startPage != nullptr; }
  // True while the current tab is the start page (also before any tab changes).
  bool isStartPageCurrent() const { return m_startPageCurrent; }
  // The current tab as a canvas; null while the start page is current.
  DovCanvas* currentCanvas() const;
  // The document of the current canvas tab; null on the start page.
  DovDoc* currentDocument() const;
  // The canvas tab of a document, or null when it has none.
  DovCanvas* canvasOf(DovDoc* doc) const;
  QList<DovCanvas*> canvases() const;

  DovSuperDoc* superDocument() const;
  // Connects (or disconnects) the view to the document controller's signals.
  void connectController(bool on);
  void setLocked(bool locked);
  bool isLocked() const { return m_locked; }
  // Applies the locked flag to every canvas; tabs close only when unlocked.
  void applyLockedState();
  bool isCurrentCanvasLocked() const;

public slots:
  // Shows the document's canvas tab (creating it when needed) and selects it;
  // a null document selects the start page.
  void setActiveDocument(DovDoc* doc);
  // Inserts the start page when it is missing and, when asked, selects it.
  void showStartPage(bool select);
  void reloadStartPage();
  // Drops the canvas tab of a removed document.
  void removeDocument(DovDoc* doc);
  // Drops every canvas tab (the super document was closed).
  void removeAllCanvases();

signals:
  void startPageReloaded();
  void currentCanvasChanged(DovCanvas* canvas);
  void activeDeploymentParametersChanged();

private:
  void onCurrentChanged(int index);

  QWidget* m_startPage = nullptr;
  bool m_startPageCurrent = true;
  bool m_locked = false;
  QPointer<DovCanvas> m_lastCanvas;
  QList<QMetaObject::Connection> m_controllerConnections;
};
