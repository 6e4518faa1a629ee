#pragma once
// The attribute part of a feature type edit: additions and type or value
// changes are written through the schema adapter; deletions and hide or
// expose requests are ordinary attribute operations, built when the edit is
// made (while every attribute still exists) and held in two compounds.

#include "dovobjprops.h"

#include <QHash>
#include <QString>
#include <memory>

class DovSuperDocCompoundOperation;
class DovVEXSchema;
class FeatureTypeAttrToAddInfo;
class FeatureTypeFormatAttrInfo;
class FeatureTypeUserAttrInfo;

class FeatTypeEditPropsAttrsOperation
{
public:
  // Takes ownership of both records (the user record may be null).
  FeatTypeEditPropsAttrsOperation(DovVEXSchema& schema, FeatureTypeUserAttrInfo* user,
                                  FeatureTypeFormatAttrInfo* format);
  virtual ~FeatTypeEditPropsAttrsOperation();
  FeatTypeEditPropsAttrsOperation(const FeatTypeEditPropsAttrsOperation&) = delete;
  FeatTypeEditPropsAttrsOperation& operator=(const FeatTypeEditPropsAttrsOperation&) = delete;

  virtual void apply(DovVEXSchema& schema);
  virtual void revert(DovVEXSchema& schema);

private:
  // Adds an attribute; a later redo gives it the id of the first one.
  void addAttribute(DovVEXSchema& schema, const FeatureTypeAttrToAddInfo* add);

  FeatureTypeUserAttrInfo* m_user;
  FeatureTypeFormatAttrInfo* m_format;
  std::unique_ptr<DovSuperDocCompoundOperation> m_deletes;
  std::unique_ptr<DovSuperDocCompoundOperation> m_hideExpose;
  QHash<QString, DovObjectID> m_addedIds;
};
