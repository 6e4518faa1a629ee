#pragma once
// The packages a workspace uses, offered for upload by the publishing wizard.

#include "vexpackage/packageinfo.h"

#include <QList>

class QVEXServerWizardPackagesBackend
{
public:
  void setPackages(const QList<vex::internal::_v0::pkg::PackageInfo>& packages) { packages_ = packages; }
  QList<vex::internal::_v0::pkg::PackageInfo> packages() const { return packages_; }

private:
  QList<vex::internal::_v0::pkg::PackageInfo> packages_;
};
