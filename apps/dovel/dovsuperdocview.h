#pragma once
// The document view: the tab widget of one super document, with an optional
// start page and one canvas tab per visible document (the main document and
// the open custom transformers). It follows the document controller's
// signals, orders the tabs, activates and closes them (closing a custom
// transformer's tab is undoable) and forces one lock state on its canvases.

#include "qvexext/qvextabwidget.h"

#include <QHash>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <optional>

class DovCanvas;
class DovDoc;
class DovFeatLink;
class DovObject;
class DovSuperDoc;
class DovSuperDocCompoundOperation;
class DovSuperDocOperationScreenshotItem;
class QGraphicsScene;
class QImage;
class QVEXStartPage;

class DovSuperDocView : public QVEXTabWidget
{
  Q_OBJECT
public:
  // The main window's default view: start page allowed, unlocked. A null
  // super document means "the application's active one".
  explicit DovSuperDocView(DovSuperDoc* superDoc, QWidget* parent = nullptr);
  DovSuperDocView(bool startPageAllowed, DovSuperDoc* superDoc, bool locked, QWidget* parent = nullptr);
  DovSuperDocView(bool startPageAllowed, DovSuperDoc* superDoc, QWidget* parent = nullptr);
  ~DovSuperDocView() override;

  QString tabTitle(int index) const override;
  // The canvas factory; comparison views make their own canvas class.
  virtual DovCanvas* createCanvas(DovDoc* doc);

  DovSuperDoc* superDocument() const;
  DovCanvas* currentCanvas() const;
  DovDoc* currentDocument() const;
  bool isCurrentCanvasLocked() const;
  bool isMainDocumentCurrent() const;
  bool isStartPageCurrent() const { return m_startPageCurrent; }
  QVEXStartPage* startPage() const { return m_startPage; }
  bool hasStartPage() const { return m_startPage != nullptr; }
  static bool isStartPage(const QObject* object);
  bool hasTab(QWidget* widget) const;
  DovCanvas* canvasAt(int index) const;
  DovCanvas* canvasForTitle(const QString& title) const;
  DovCanvas* canvasForObject(DovObject* object) const;
  // The canvas made for a document, tab or not; null when none was made.
  DovCanvas* canvasOf(DovDoc* doc) const { return m_canvases.value(doc); }
  // The canvases that have a tab, in tab order.
  QList<DovCanvas*> canvases() const;
  void setCanvasBackground(const QBrush& brush);
  bool isLocked() const { return m_locked; }

  void insertViewTab(QWidget* widget, bool select);
  void showStartPage(bool select);
  void syncStartPagePanels();
  // A custom transformer's tab closes through an undoable step, appended to
  // `compound` when one is given (the caller executes it).
  void closeTab(QWidget* widget, DovSuperDocCompoundOperation* compound = nullptr);
  void closeCurrentTab();
  // The menu of the tab under `position` (tab-bar coordinates); none
  // outside the tabs.
  void showTabContextMenu(const QPoint& position);
  void applyLockedState();
  void connectController(bool on);
  void reloadStartPage();
  // Renders the primary document's scene (at most 400 x 400) into the super
  // document's thumbnail, and into a PNG file when a path is given.
  void captureThumbnail(const std::optional<QString>& path = std::nullopt);
  // The start page's picture of a workspace: its whole scene in a square
  // of 400 pixels.
  static QImage thumbnailOf(QGraphicsScene* scene);
  // The current canvas's visible part, at most 640 x 480, as the entry's
  // screenshot; nothing while no canvas is current.
  void generateScreenshot(DovSuperDocOperationScreenshotItem* item);

public slots:
  void closeViewTab(int index);
  void changeToTab(int index);
  void setActiveDocument(DovDoc* doc);
  void changeToNextTab();
  void changeToPreviousTab();
  void onTitleChanged(DovDoc* doc);
  void onDeploymentParametersUpdated(DovDoc* doc);
  void onBreakpointUpdated(DovFeatLink* link);

public:
  Q_INVOKABLE void removeDocument(DovDoc* doc);
  Q_INVOKABLE DovCanvas* createView(DovDoc* doc);
  Q_INVOKABLE void showDocument(DovDoc* doc);

signals:
  void currentCanvasChanged(DovCanvas* canvas);
  void activeDeploymentParametersChanged();
  void startPageReloaded();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void construct();
  void makeStartPage();
  // Every document takes the server's deployment parameters as they are now.
  void syncDeploymentParameters();
  void openFromComputer();
  void openRecentFile(int index);
  void applyStartPagePanelRule();
  bool isDefaultView() const;

  QPointer<DovSuperDoc> m_superDoc;
  QVEXStartPage* m_startPage = nullptr;
  bool m_startPageCurrent = true;
  bool m_startPageAllowed = true;
  QHash<DovDoc*, DovCanvas*> m_canvases;
  bool m_locked = false;
  QList<QMetaObject::Connection> m_controllerConnections;
  // Connections whose breakpoint is marked as hit, by document and id: a
  // change of the mark alone is no news for the engine.
  QSet<QPair<const DovDoc*, qint64>> m_hitMarks;
};
