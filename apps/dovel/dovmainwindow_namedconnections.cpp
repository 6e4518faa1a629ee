#include "dovmainwindow.h"

#include "dovapp.h"

#include "transformermgr.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/text.h"

#include <QSet>

void DovMainWindow::connectNamedConnectionLists()
{
  auto* connections = NamedConnectionMgr::instance();
  connect(connections, &NamedConnectionMgr::connectionDeleted, this,
          &DovMainWindow::onNamedConnectionsChanged);
  connect(connections, &NamedConnectionMgr::connectionChanged, this,
          &DovMainWindow::onNamedConnectionsChanged);
  connect(connections, &NamedConnectionMgr::dbChanged, this, &DovMainWindow::onNamedConnectionsChanged);
  connect(connections->getNcThread(), &QThread::finished, this, &DovMainWindow::onNamedConnectionsRetrieved,
          Qt::QueuedConnection);
  onNamedConnectionsChanged();
}

void DovMainWindow::onNamedConnectionsChanged()
{
  NcThread* thread = NamedConnectionMgr::instance()->getNcThread();
  if (!thread->isRunning())
    thread->start(QThread::InheritPriority);
}

void DovMainWindow::onNamedConnectionsRetrieved()
{
  NcThread* thread = NamedConnectionMgr::instance()->getNcThread();
  if (thread->ok)
    updateNamedConnectionLists(thread->allNames, thread->serverNames);
}

void DovMainWindow::updateNamedConnectionLists(const QStringList& names, const QStringList& serverConnections)
{
  QSet<QString> encoded;
  for (const QString& name : names)
    encoded.insert(ui::core::vexParsableTextEncode(name));
  if (TransformerMgr* catalogue = DovApp::transformerManager())
    catalogue->setVEXParsableTextNamedConnections(encoded);
  NamedConnectionMgr::instance()->setVEXVessenConnections(serverConnections);
  emit namedConnectionListsChanged();
}
