// The main window's online-exchange browser.

#include "dovmainwindow.h"
#include "qvexbrelkbrowserdialog.h"

// The dialog is made on the first call that shows it and then reused. Hiding keeps the object, so
// m_brelkBrowser being set does not mean it is on screen; isBrelkBrowserVisible checks both.
void DovMainWindow::showBrelkBrowser(bool show, int contentType)
{
  if (m_brelkBrowser) {
    m_brelkBrowser->pageUrl(contentType);
    m_brelkBrowser->loadSizeSettings(QStringLiteral("VEXBrelkBrowser"));
    m_brelkBrowser->setVisible(show);
    if (show) {
      m_brelkBrowser->raise();
      m_brelkBrowser->activateWindow();
    }
    return;
  }
  // Asking to hide a browser that does not exist must not create one.
  if (!show)
    return;
  m_brelkBrowser = new QVEXBrelkBrowserDialog(contentType, this);
  m_brelkBrowser->loadSizeSettings(QStringLiteral("VEXBrelkBrowser"));
  m_brelkBrowser->show();
}

bool DovMainWindow::isBrelkBrowserVisible() const { return m_brelkBrowser && m_brelkBrowser->isVisible(); }

QVEXBrelkBrowserDialog* DovMainWindow::brelkBrowser() const { return m_brelkBrowser; }
