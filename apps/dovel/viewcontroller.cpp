/*
 * Passes each request on to the main window and drops it when there is none. The window is held in
 * a QPointer, so it reads as null before one is set and again once it is destroyed.
 */
#include "viewcontroller.h"

#include "dovmainwindow.h"

#include <QStatusBar>

ViewController::ViewController(QObject* parent) : QObject(parent) {}

void ViewController::setMainWindow(DovMainWindow* window) { m_mainWindow = window; }

DovMainWindow* ViewController::mainWindow() const { return m_mainWindow; }

void ViewController::refreshDocumentPanels()
{
  if (m_mainWindow)
    m_mainWindow->refreshDocumentPanels();
}

void ViewController::updateFrameTitle()
{
  if (m_mainWindow)
    m_mainWindow->updateFrameTitle();
}

void ViewController::showStatusMessage(const QString& text, int timeoutMs)
{
  if (m_mainWindow)
    m_mainWindow->statusBar()->showMessage(text, timeoutMs);
}

void ViewController::setStatusMessage(const QString& text)
{
  if (m_mainWindow)
    m_mainWindow->setStatus(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}
