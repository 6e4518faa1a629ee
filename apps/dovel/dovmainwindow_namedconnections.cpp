#include "dovmainwindow.h"

#include "dovapp.h"
#include "dovnavigatorview.h"

#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "transformermgr.h"
#include "ui/param/def/guitype.h"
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
  // A failed run still hands on its (empty) lists while the manager has
  // none yet; later failures keep the lists of the last good run.
  auto* thread = static_cast<NcThread*>(m_namedConnectionThread);
  if (thread && (thread->ok || !NamedConnectionMgr::instance()->connectionListsKnown))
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
  // Each connection use of the workspace reads its connection again, so
  // that the navigator's rows below show a change made elsewhere.
  if (DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr)
    for (const DovParameterOwnerEntry& entry :
         doc->getResourceList(ui::param::def::guitype::kNamedConnection))
      if (entry.owner)
        entry.owner->parameterIconKey(entry.parameterName);
  if (m_navigator)
    m_navigator->refresh();
  emit namedConnectionListsChanged();
}
