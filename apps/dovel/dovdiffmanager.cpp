#include "dovdiffmanager.h"

#include "dovapp.h"
#include "dovmainwindow.h"

DovDiffManager::DovDiffManager(DovMainWindow* window) : QObject(window), m_window(window)
{
  setObjectName("DovDiffManager");
}

void DovDiffManager::compareFiles(const QString& firstPath, const QString& secondPath,
                                  const std::optional<QString>&, const std::optional<QString>&,
                                  const std::optional<QString>& basePath, const std::optional<QString>&,
                                  const std::optional<QString>&)
{
  emit compareRequested(firstPath, secondPath, basePath.has_value());
  DovApp::reportUnavailable(tr("Comparing workspaces"), DovApp::UnavailableAnswer::Box);
}

bool DovDiffManager::startCompare(const std::optional<QString>& firstPath,
                                  const std::optional<QString>& secondPath, const std::optional<QString>&,
                                  const std::optional<QString>&)
{
  emit compareRequested(firstPath.value_or(QString()), secondPath.value_or(QString()), false);
  DovApp::reportUnavailable(tr("Comparing workspaces"), DovApp::UnavailableAnswer::Box);
  return false;
}

bool DovDiffManager::confirmExitCompare(const QString& question)
{
  Q_UNUSED(question);
  // No comparison is ever active in this build, so nothing is asked.
  return !isCompareActive();
}
