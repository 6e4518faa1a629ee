#pragma once
// The record of one package (installed, referenced or offered).

#include "tmk/ustring.h"

#include <QString>

namespace vex::internal::_v0::pkg {

class PackageInfo
{
public:
  PackageInfo() = default;
  PackageInfo(const QString& name, const QString& displayName, const QString& version)
      : name_(name), displayName_(displayName), version_(version)
  {}

  tmk::ex::UString<> packageName() const { return tmk::ex::UString<>(name_); }
  tmk::ex::UString<> displayName() const { return tmk::ex::UString<>(displayName_); }
  tmk::ex::UString<> version() const { return tmk::ex::UString<>(version_); }

  bool operator==(const PackageInfo& other) const
  {
    return name_ == other.name_ && displayName_ == other.displayName_ && version_ == other.version_;
  }

private:
  QString name_;
  QString displayName_;
  QString version_;
};

} // namespace vex::internal::_v0::pkg
