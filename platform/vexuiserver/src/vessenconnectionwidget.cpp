/*
 * Shows the server connections in a combo box and connects or disconnects as the user picks. The
 * manager holds the real state: refresh rebuilds the box from it, both on connectionChanged and
 * after each choice.
 */
#include "vessenconnectionwidget.h"

#include "qvexservermanager.h"

#include "qvexlog/qvexlogmanager.h"
#include "vexuicore/safetextdocument.h"

#include <QComboBox>
#include <QHBoxLayout>

VessenConnectionWidget::VessenConnectionWidget(int context, QWidget* parent)
    : QWidget(parent), context_(context), chooser_(new QComboBox(this))
{
  setObjectName(QStringLiteral("VessenConnectionWidget"));
  chooser_->setObjectName(QStringLiteral("vessenConnections"));
  chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(chooser_);
  connect(chooser_, &QComboBox::activated, this, &VessenConnectionWidget::choose);
  connect(QVEXServerManager::instance(), &QVEXServerManager::connectionChanged, this,
          &VessenConnectionWidget::refresh);
  refresh();
}

void VessenConnectionWidget::refresh()
{
  // While set, choose ignores signals from the box, so filling it cannot start a connection.
  refreshing_ = true;
  QVEXServerManager* manager = QVEXServerManager::instance();
  chooser_->clear();
  chooser_->addItem(tr("Not connected"));
  chooser_->addItems(manager->serverConnections());
  // findText gives -1 when the connected server is not in the list; the box then falls back to
  // entry 0, "Not connected".
  const int current = manager->connectedState() == 2 ? chooser_->findText(manager->connectedServer()) : 0;
  chooser_->setCurrentIndex(current < 0 ? 0 : current);
  chooser_->setToolTip(manager->connectedState() == 2
                           ? tr("Connected to Vessen %1 (%2)")
                                 .arg(manager->connectedServer(), manager->getConnectedServerUrl())
                           : tr("Vessen Connection: choose a server to connect to"));
  refreshing_ = false;
}

void VessenConnectionWidget::choose(int index)
{
  if (refreshing_)
    return;
  QVEXServerManager* manager = QVEXServerManager::instance();
  // Entry 0 is "Not connected", so picking it disconnects.
  if (index <= 0) {
    manager->disconnectFromServer();
    refresh();
    return;
  }
  QString error;
  if (!manager->connectToServer(chooser_->itemText(index), error)) {
    QVEXLogManager::instance()->logWarning(error);
    // Puts the box back to the actual state. The error tooltip must follow, because refresh sets
    // its own.
    refresh();
    chooser_->setToolTip(ui::core::plainToolTip(error));
    return;
  }
  refresh();
}
