#pragma once
// The workspace's file and folder parameters as publishing sees them: which
// local files go to the server's resource folder, and the value each
// parameter takes in the uploaded copy. The callback fills it before the
// wizard runs; apply() and revert() bracket the saving of the upload.

#include "qvexserverresource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QVEXServerResourceManager
{
public:
  QVEXServerResourceManager();
  ~QVEXServerResourceManager();
  QVEXServerResourceManager(const QVEXServerResourceManager&) = delete;
  QVEXServerResourceManager& operator=(const QVEXServerResourceManager&) = delete;

  // Takes the adapters over (files, folders); earlier ones are deleted.
  void reset(const QList<QVEXServerResource::IParameter*>& files,
             const QList<QVEXServerResource::IParameter*>& folders, bool dataVirtualization);
  // Points every used parameter whose value is a local absolute path at the
  // server's resource folder; answers the old values by parameter key. A
  // second apply() without revert() changes nothing more.
  QHash<QString, QString> apply();
  // Puts back the values apply() replaced.
  void revert();

  // The parameters whose files would be uploaded (key -> local path).
  QHash<QString, QString> localResources() const;
  int parameterCount() const { return int(parameters_.size()); }
  bool isDataVirtualization() const { return dataVirtualization_; }

  // The shared resource block a downloaded workspace keeps.
  void setSharedData(const QByteArray& data) { sharedData_ = data; }
  QByteArray sharedData() const { return sharedData_; }

private:
  bool isLocalFile(const QVEXServerResource::IParameter& parameter) const;

  std::vector<std::unique_ptr<QVEXServerResource::IParameter>> parameters_;
  QHash<QString, QString> applied_; // key -> value before apply()
  bool dataVirtualization_ = false;
  QByteArray sharedData_;
};
