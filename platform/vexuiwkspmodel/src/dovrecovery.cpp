#include "dovrecovery.h"

#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "seams/calls.h"

namespace {
const QString kComponent = QStringLiteral("DovSuperDocRecoveryManager");
}

DovSuperDocRecoveryManager::DovSuperDocRecoveryManager(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc)
{}

DovSuperDocRecoveryManager::~DovSuperDocRecoveryManager() = default;

int DovSuperDocRecoveryManager::checkRecoveryFile(const QString& path, QString& recoveryPath)
{
  // Recovery copies are written by a later step; until then a file always
  // loads normally.
  platform::seams::Calls::record(kComponent, QStringLiteral("checkRecoveryFile"), {path});
  recoveryPath.clear();
  return 0;
}

bool DovSuperDocRecoveryManager::checkWorkspaceIsOpenRemote(const QString& path) const
{
  platform::seams::Calls::record(kComponent, QStringLiteral("checkWorkspaceIsOpenRemote"), {path});
  return false;
}

void DovSuperDocRecoveryManager::save(const QString& recoveryPath)
{
  platform::seams::Calls::record(kComponent, QStringLiteral("save"), {recoveryPath});
}

void DovSuperDocRecoveryManager::clear()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("clear"));
}
void DovSuperDocRecoveryManager::unlink()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("unlink"));
}

void DovSuperDocRecoveryManager::resetRecoveryTimer()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("resetRecoveryTimer"));
}

int DovSuperDocRecoveryManager::state() const
{
  if (!m_superDoc || m_superDoc->filePath.isEmpty())
    return Disabled;
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  if (delegate && !delegate->isPermanentPath(m_superDoc->filePath))
    return Disabled;
  return Idle;
}
