#pragma once
// The format-parameter part of a feature type edit: each definition-line
// parameter set to its new value, or back to its old one.

#include <QList>

class DovVEXSchema;
struct FormatParameterEdit;

class FeatTypeEditPropsParmsOperation
{
public:
  // Takes ownership of the list.
  explicit FeatTypeEditPropsParmsOperation(QList<FormatParameterEdit>* edits);
  virtual ~FeatTypeEditPropsParmsOperation();
  FeatTypeEditPropsParmsOperation(const FeatTypeEditPropsParmsOperation&) = delete;
  FeatTypeEditPropsParmsOperation& operator=(const FeatTypeEditPropsParmsOperation&) = delete;

  virtual void apply(DovVEXSchema& schema);
  virtual void revert(DovVEXSchema& schema);

private:
  QList<FormatParameterEdit>* m_edits;
};
