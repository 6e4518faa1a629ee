#include "dovserverresourceparameter.h"

#include "ui/param/def/parameter.h"

namespace QVEXServerResource {

struct DovParameter::Private
{
  DovParameterOwnerEntry entry;
  QHash<QString, QStringList> properties;
};

DovParameter::DovParameter(const DovParameterOwnerEntry& entry) : d(std::make_unique<Private>())
{
  d->entry = entry;
}

DovParameter::~DovParameter() = default;

QString DovParameter::key() const
{
  const QString owner = d->entry.owner ? d->entry.owner->ownerName() : QString();
  return d->entry.documentName() + QLatin1Char(':') + owner + QLatin1Char(':') + d->entry.parameterName;
}

QString DovParameter::description() const { return d->entry.description(); }

QString DovParameter::value() const { return d->entry.decodedValue(2); }

bool DovParameter::isEncoded() const { return d->entry.isEncoded(); }

bool DovParameter::isParameterReference() const { return d->entry.isParameterReference(); }

bool DovParameter::hasAcceptedKind() const
{
  DovParameterOwner* owner = d->entry.owner;
  if (!owner)
    return false;
  const int kind = owner->parameterKind(d->entry.parameterName);
  if (kind != 0 && kind != 3)
    return false;
  const std::optional<ui::param::def::Parameter> definition =
      owner->parameterDefinition(d->entry.parameterName);
  if (!definition || !definition->guarded)
    return true;
  if (!definition->acceptedKinds.isEmpty())
    return true;
  const int own = definition->kindOverride.value_or(definition->kind);
  return own != 0 && own != 3;
}

bool DovParameter::ownerAllows() const { return d->entry.owner && d->entry.owner->ownerAllows(); }

QString DovParameter::replaceValue(const QString& value)
{
  DovParameterOwner* owner = d->entry.owner;
  if (!owner)
    return QString();
  const QString previous = owner->parameterValue(d->entry.parameterName, 0);
  owner->setParameterValue(d->entry.parameterName, value, false);
  return previous;
}

QString DovParameter::replaceWithAlternateValue()
{
  DovParameterOwner* owner = d->entry.owner;
  if (!owner)
    return QString();
  return replaceValue(owner->parameterValue(d->entry.parameterName, 1));
}

void DovParameter::setProperties(const QHash<QString, QStringList>& properties)
{
  d->properties = properties;
}

QHash<QString, QStringList> DovParameter::properties() const { return d->properties; }

bool DovParameter::isUnused() const { return d->entry.getUsage() == 0; }

} // namespace QVEXServerResource
