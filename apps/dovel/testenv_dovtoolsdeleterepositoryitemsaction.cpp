/*
 * Builds one dialog around a repository browser in the constructor and reuses it for each trigger.
 * A trigger reloads the repositories, runs the dialog modally and deletes at most one item.
 */
#include "testenv_dovtoolsdeleterepositoryitemsaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "qvexrepositorybrowserwidget.h"
#include "uiserverrest.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TESTENV_DovToolsDeleteRepositoryItemsAction::TESTENV_DovToolsDeleteRepositoryItemsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("Delete Repository Item..."),
                                  dovconst::kActToolsDeleteRepositoryItems, parent)
{
  setToolTip(QStringLiteral("Delete specified repository item"));
  setStatusTip(toolTip());
  m_browser = new QVEXRepositoryBrowserWidget(0);
  m_browser->init();
  m_dialog = new QDialog(DovApp::mainWindow());
  m_dialog->setObjectName(QStringLiteral("deleteRepositoryItemDialog"));
  m_dialog->setWindowTitle(QStringLiteral("Delete Repository Item"));
  auto* layout = new QVBoxLayout(m_dialog);
  // Adding the browser to the dialog's layout makes the dialog its parent, so the browser is
  // destroyed together with the dialog.
  layout->addWidget(m_browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

TESTENV_DovToolsDeleteRepositoryItemsAction::~TESTENV_DovToolsDeleteRepositoryItemsAction()
{
  // Without the main window as parent the dialog is this action's to delete.
  if (m_dialog && !m_dialog->parent())
    delete m_dialog.data();
}

void TESTENV_DovToolsDeleteRepositoryItemsAction::onTriggered()
{
  // The pointer turns null once the main window has destroyed the dialog. The browser went with
  // it, so this check has to come before any use of m_browser.
  if (!m_dialog)
    return;
  // Fetched at each trigger because the dialog outlives the run, and repositories may have come or
  // gone since the last one.
  m_browser->setRepositories(ui::server::rest::repositories());
  // Drops the choice left from the previous run.
  m_browser->setCurrentItem(QString());
  if (m_dialog->exec() != QDialog::Accepted)
    return;
  const QString item = m_browser->selectedItemName();
  // OK with nothing selected deletes nothing.
  if (!item.isEmpty())
    ui::server::rest::deleteItem(m_browser->currentRepository(), item);
}
