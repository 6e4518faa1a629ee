#include "dovsuperdocview.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

DovSuperDocView::DovSuperDocView(QWidget* parent) : QVEXTabWidget(true, parent) {
  setObjectName("DovSuperDocView");
  setTabsClosable(false);

  m_startPage = new QWidget(this);
  m_startPage->setObjectName("StartPage");
  auto* layout = new QVBoxLayout(m_startPage);
  layout->setContentsMargins(48, 40, 48, 40);
  auto* heading = new QLabel(tr("<h1>VEX Dovel</h1>"
                                "<p>Open a workspace, or start a new one.</p>"),
                             m_startPage);
  heading->setObjectName("StartPageHeading");
  heading->setTextFormat(Qt::RichText);
  layout->addWidget(heading);
  layout->addStretch(1);
  addTab(m_startPage, tr("Start"));
  connect(this, &QTabWidget::currentChanged, this, &DovSuperDocView::onCurrentChanged);
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) {
    if (!m_locked && widget(index) == m_startPage) {
      removeTab(index);
      return;
    }
    if (DovCanvas* canvas = qobject_cast<DovCanvas*>(widget(index)); canvas && !m_locked) {
      removeTab(index);
      canvas->deleteLater();
    }
  });
}

void DovSuperDocView::onCurrentChanged(int index) {
  QWidget* current = index >= 0 ? widget(index) : nullptr;
  m_startPageCurrent = current && current == m_startPage;
  DovCanvas* canvas = qobject_cast<DovCanvas*>(current);
  if (canvas != m_lastCanvas.data()) {
    m_lastCanvas = canvas;
    emit currentCanvasChanged(canvas);
  }
}

DovCanvas* DovSuperDocView::currentCanvas() const {
  return qobject_cast<DovCanvas*>(currentWidget());
}

DovDoc* DovSuperDocView::currentDocument() const {
  DovCanvas* canvas = currentCanvas();
  return canvas ? canvas->document() : nullptr;
}

DovCanvas* DovSuperDocView::canvasOf(DovDoc* doc) const {
  for (DovCanvas* canvas : canvases())
    if (canvas->document() == doc)
      return canvas;
  return nullptr;
}

QList<DovCanvas*> DovSuperDocView::canvases() const {
  QList<DovCanvas*> result;
  for (int i = 0; i < count(); ++i)
    if (auto* canvas = qobject_cast<DovCanvas*>(widget(i)))
      result.append(canvas);
  return result;
}

DovSuperDoc* DovSuperDocView::superDocument() const {
  return DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
}

void DovSuperDocView::connectController(bool on) {
  for (const QMetaObject::Connection& connection : m_controllerConnections)
    disconnect(connection);
  m_controllerConnections.clear();
  DocumentController* controller = DovApp::activeDocumentController();
  if (!on || !controller)
    return;
  m_controllerConnections << connect(controller, &DocumentController::documentRemoved, this,
                                     &DovSuperDocView::removeDocument)
                          << connect(controller, &DocumentController::documentClosed, this,
                                     &DovSuperDocView::removeAllCanvases)
                          << connect(controller, &DocumentController::activeDocChanged, this,
                                     [this](DovDoc* doc) {
                                       if (doc)
                                         setActiveDocument(doc);
                                     })
                          << connect(controller, &DocumentController::docTitleChanged, this,
                                     [this](DovDoc* doc) {
                                       if (DovCanvas* canvas = canvasOf(doc))
                                         setTabText(indexOf(canvas), doc->title());
                                     })
                          << connect(controller, &DocumentController::deploymentParametersUpdated,
                                     this, &DovSuperDocView::activeDeploymentParametersChanged);
}

void DovSuperDocView::setLocked(bool locked) {
  m_locked = locked;
  applyLockedState();
}

void DovSuperDocView::applyLockedState() {
  for (DovCanvas* canvas : canvases())
    canvas->setLocked(m_locked);
  setTabsClosable(!m_locked && count() > 1);
}

bool DovSuperDocView::isCurrentCanvasLocked() const {
  DovCanvas* canvas = currentCanvas();
  return canvas && canvas->isLocked();
}

void DovSuperDocView::setActiveDocument(DovDoc* doc) {
  if (!doc) {
    showStartPage(true);
    return;
  }
  DovCanvas* canvas = canvasOf(doc);
  if (!canvas) {
    canvas = new DovCanvas(doc, this);
    canvas->setLocked(m_locked);
    addTab(canvas, doc->title());
    applyLockedState();
  }
  setCurrentWidget(canvas);
}

void DovSuperDocView::showStartPage(bool select) {
  if (indexOf(m_startPage) < 0)
    insertTab(0, m_startPage, tr("Start"));
  if (select)
    setCurrentWidget(m_startPage);
}

void DovSuperDocView::reloadStartPage() {
  if (m_startPage)
    emit startPageReloaded();
}

void DovSuperDocView::removeDocument(DovDoc* doc) {
  if (DovCanvas* canvas = canvasOf(doc)) {
    removeTab(indexOf(canvas));
    delete canvas;
  }
  if (count() == 0)
    showStartPage(true);
}

void DovSuperDocView::removeAllCanvases() {
  for (DovCanvas* canvas : canvases()) {
    removeTab(indexOf(canvas));
    delete canvas;
  }
  showStartPage(true);
}
