#pragma once
// One resource parameter of the workspace (an owner's parameter as the
// model's resource lists name it) handed to the publishing resource
// manager, which takes the adapter over.

#include "qvexserverresource.h"

#include "dovparameters.h"

#include <memory>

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
  bool hasAcceptedKind() const override;
  bool ownerAllows() const override;
  QString replaceValue(const QString& value) override;
  QString replaceWithAlternateValue() override;
  void setProperties(const QHash<QString, QStringList>& properties) override;
  QHash<QString, QStringList> properties() const override;
  // True once the owner no longer holds the parameter, or when the owner
  // (a disabled dataset or transformer) takes no part in a run.
  bool isUnused() const override;

private:
  struct Private;
  std::unique_ptr<Private> d;
};

} // namespace QVEXServerResource
