#pragma once

#include <QObject>
#include <QPointer>

class DovMainWindow;

// The document controller's link to the views: it forwards refresh, status
// and title requests to the main window it was given.
class ViewController : public QObject
{
  Q_OBJECT
public:
  explicit ViewController(QObject* parent = nullptr);

  void setMainWindow(DovMainWindow* window);
  DovMainWindow* mainWindow() const;

  // Panels and title after the document changed; nothing without a window.
  void refreshDocumentPanels();
  void updateFrameTitle();
  void showStatusMessage(const QString& text, int timeoutMs = 0);
  // The left part of the status bar; line breaks are shown as spaces.
  void setStatusMessage(const QString& text);

private:
  QPointer<DovMainWindow> m_mainWindow;
};
