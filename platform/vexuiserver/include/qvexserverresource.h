#pragma once
// One resource parameter of a workspace as the publishing resource manager
// works on it. Implemented by the authoring program over its model.

#include <QHash>
#include <QString>
#include <QStringList>

namespace QVEXServerResource {

class IParameter
{
public:
  virtual ~IParameter();

  // Unique within the workspace.
  virtual QString key() const = 0;
  virtual QString description() const = 0;
  virtual QString value() const = 0;
  virtual bool isEncoded() const = 0;
  virtual bool isParameterReference() const = 0;
  virtual bool hasAcceptedKind() const = 0;
  virtual bool ownerAllows() const = 0;
  // Sets a new value; answers the previous one.
  virtual QString replaceValue(const QString& value) = 0;
  virtual QString replaceWithAlternateValue() = 0;
  virtual void setProperties(const QHash<QString, QStringList>& properties) = 0;
  virtual QHash<QString, QStringList> properties() const = 0;
  virtual bool isUnused() const = 0;
};

} // namespace QVEXServerResource
