/*
 * Points parameters that name local files at the server's resource folder for publishing, and puts
 * the old values back afterwards. reset() loads the parameters, apply() swaps the values and
 * remembers the old ones by key in applied_, and revert() restores them.
 */
#include "qvexserverresourcemanager.h"

#include "seams/calls.h"

#include <QFileInfo>

namespace {
const QString kResourceFolder = QStringLiteral("$(VEXSERVER_RESOURCE_DIR)/");
}

QVEXServerResourceManager::QVEXServerResourceManager() = default;
QVEXServerResourceManager::~QVEXServerResourceManager() = default;

void QVEXServerResourceManager::reset(const QList<QVEXServerResource::IParameter*>& files,
                                      const QList<QVEXServerResource::IParameter*>& folders,
                                      bool dataVirtualization)
{
  // Must come before the clear, since revert() needs the old parameters to write their values
  // back.
  revert();
  parameters_.clear();
  for (QVEXServerResource::IParameter* p : files)
    parameters_.emplace_back(p);
  for (QVEXServerResource::IParameter* p : folders)
    parameters_.emplace_back(p);
  dataVirtualization_ = dataVirtualization;
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("resourceReset"),
                                 {int(files.size()), int(folders.size()), dataVirtualization});
}

// Accepts absolute paths only; references, unused parameters and values already under the resource
// folder are left out.
bool QVEXServerResourceManager::isLocalFile(const QVEXServerResource::IParameter& parameter) const
{
  if (parameter.isParameterReference() || parameter.isUnused() || !parameter.hasAcceptedKind() ||
      !parameter.ownerAllows())
    return false;
  const QString value = parameter.value();
  return !value.isEmpty() && QFileInfo(value).isAbsolute() && !value.startsWith(kResourceFolder);
}

QHash<QString, QString> QVEXServerResourceManager::localResources() const
{
  QHash<QString, QString> resources;
  for (const auto& p : parameters_)
    if (isLocalFile(*p))
      resources.insert(p->key(), p->value());
  return resources;
}

QHash<QString, QString> QVEXServerResourceManager::apply()
{
  QHash<QString, QString> substitutions;
  for (const auto& p : parameters_) {
    // Skipping keys already applied keeps a second apply() from storing a replaced value as the
    // original.
    if (applied_.contains(p->key()) || !isLocalFile(*p))
      continue;
    const QString old = p->value();
    // revert() writes back exactly what was stored, not the resolved path.
    applied_.insert(p->key(), p->replaceValue(kResourceFolder + QFileInfo(old).fileName()));
    substitutions.insert(p->key(), old);
  }
  QStringList keys = substitutions.keys();
  // QHash has no fixed order, so sorting keeps the recorded call the same between runs.
  keys.sort();
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("apply"), {keys});
  return substitutions;
}

void QVEXServerResourceManager::revert()
{
  if (applied_.isEmpty())
    return;
  QStringList keys;
  for (const auto& p : parameters_) {
    const auto it = applied_.constFind(p->key());
    if (it == applied_.constEnd())
      continue;
    p->replaceValue(it.value());
    keys << p->key();
  }
  applied_.clear();
  keys.sort();
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("revert"), {keys});
}
