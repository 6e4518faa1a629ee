#include "dovnewuserdialog.h"

#include "dovplatform.h"
#include "ui/web/webview.h"
#include "vexuicore/files.h"
#include "vexuicore/localizer.h"
#include "vexuicore/settingsmanager.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QPointer<DovNewUserDialog> DovNewUserDialog::s_dialog;

namespace {

// The first of the page names present in `folder`, "" when neither is.
QString pageIn(const QString& folder)
{
  const bool dark = ui::core::SettingsManager::darkMode_;
  const QStringList names = dark ? QStringList{"/newUser_dark.html", "/newUser.html"}
                                 : QStringList{"/newUser.html", "/newUser_dark.html"};
  for (const QString& name : names)
    if (QFileInfo::exists(folder + name))
      return folder + name;
  return QString();
}

} // namespace

DovNewUserDialog::DovNewUserDialog(QWidget* parent) : QVEXDialog(parent)
{
  setObjectName("NewUserDialog");
  setUpPage();
  setAttribute(Qt::WA_DeleteOnClose);
}

DovNewUserDialog* DovNewUserDialog::current() { return s_dialog; }

QString DovNewUserDialog::pageFile()
{
  const QString pattern = ui::core::vexHome() + QStringLiteral("res/startpage/%0/popup");
  const QString language = pattern.arg(ui::core::Localizer::loadedLanguage());
  QString page;
  if (QDir(language).exists())
    page = pageIn(language);
  if (page.isEmpty())
    page = pageIn(pattern.arg(QStringLiteral("default")));
  return page;
}

void DovNewUserDialog::setUpPage()
{
  setWindowTitle(tr("Dovel Essentials"));
  m_view = new ui::web::WebView(this, QString());
  m_view->setObjectName("NewUserWebView");
  connect(m_view, &ui::web::WebView::linkClicked, this, &DovNewUserDialog::onLinkClicked);
  loadPage();
  m_view->show();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view);
  auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
  QPushButton* close = buttons->addButton(tr("&Close"), QDialogButtonBox::AcceptRole);
  close->setObjectName("NewUserCloseButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setResizable(true);
}

void DovNewUserDialog::loadPage()
{
  // Every link comes to onLinkClicked: the tour's own pages stay in the
  // dialog, anything else goes to the system browser.
  m_view->setDelegateAllLinks(true);
  m_view->setAcceptDrops(false);
  m_view->setMinimumSize(300, 100);
  const QString page = pageFile();
  m_view->setUrl(QUrl::fromLocalFile(page));
  // Shown once, the tour no longer opens by itself at start-up.
  DovSettingsMgr::setHideTour(true);
}

void DovNewUserDialog::onLinkClicked(const QUrl& url)
{
  // The view loads local pages itself and hands any other address to the
  // system browser.
  m_view->openUrl(url);
}

QSize DovNewUserDialog::sizeHint() const
{
  const QSize most = QVEXDialog::maximumVexDialogSize(mapToGlobal(pos()), false);
  return QSize(qMin(most.width(), 700), qMin(most.height(), 800));
}

void DovNewUserDialog::showDialog(QWidget* parent, const QPoint& displacement)
{
  if (s_dialog) {
    s_dialog->raise();
    s_dialog->activateWindow();
    return;
  }
  s_dialog = new DovNewUserDialog(parent);
  if (platform::seams::DialogScript::isScripted()) {
    // Scripted runs answer the tour like any other dialog, without a window.
    s_dialog->exec();
    s_dialog->deleteLater();
    return;
  }
  // Shown first, the dialog takes its own place over the parent; only the
  // coordinates the displacement names are then taken from the parent, so
  // at start-up it stands beside the window's left edge at its own height,
  // clear of the menu bar.
  s_dialog->show();
  if (parent && !displacement.isNull()) {
    QPoint pos = s_dialog->pos();
    if (displacement.x() != 0)
      pos.setX(parent->x() + displacement.x());
    if (displacement.y() != 0)
      pos.setY(parent->y() + displacement.y());
    s_dialog->move(pos);
  }
  s_dialog->raise();
  s_dialog->activateWindow();
}
