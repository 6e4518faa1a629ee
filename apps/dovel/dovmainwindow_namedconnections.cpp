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
  NcThread* thread = connections->getNcThread();
  m_namedConnectionThread = thread;
  connect(thread, &QThread::finished, this, &DovMainWindow::onNamedConnectionsRetrieved,
          Qt::QueuedConnection);
  // The thread outlives no window: a run still going is waited for.
  connect(this, &QObject::destroyed, [thread] {
    thread->wait();
    delete thread;
  });
  onNamedConnectionsChanged();
}

void DovMainWindow::onNamedConnectionsChanged()
{
  QThread* thread = m_namedConnectionThread;
  if (thread && !thread->isRunning())
    thread->start(QThread::InheritPriority);
}

void DovMainWindow::onNamedConnectionsRetrieved()
{
  auto* thread = static_cast<NcThread*>(m_namedConnectionThread);
  if (thread && thread->ok)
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
