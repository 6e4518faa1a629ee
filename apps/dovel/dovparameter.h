#pragma once
// One resource parameter of the workspace (a file or folder a dataset or
// transformer names) as the publishing resource manager works on it. The
// publishing callback makes one per resource entry; the resource manager
// owns them.

#include "qvexserverresource.h"

#include <memory>

class DovParameterOwnerEntry;

namespace QVEXServerResource {

class DovParameter : public IParameter
{
public:
  explicit DovParameter(const DovParameterOwnerEntry& entry);
  ~DovParameter() override;

  // "<document>:<owner>:<parameter>", nothing escaped.
  QString key() const override;
  QString description() const override;
  QString value() const override;
  bool isEncoded() const override;
  bool isParameterReference() const override;
  // Plain and file kinds whose definition does not restrict them otherwise.
  bool hasAcceptedKind() const override;
  bool ownerAllows() const override;
  // Written without notifying: publishing changes the value for the upload
  // only and puts it back afterwards.
  QString replaceValue(const QString& value) override;
  QString replaceWithAlternateValue() override;
  void setProperties(const QHash<QString, QStringList>& properties) override;
  QHash<QString, QStringList> properties() const override;
  bool isUnused() const override;

private:
  struct Data;
  std::unique_ptr<Data> d;
};

} // namespace QVEXServerResource
