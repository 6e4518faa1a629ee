#pragma once
// The general part of a feature type edit: dataset, name and qualifier.
// Not an operation: the feature type edit applies and reverts it through a
// schema adapter made for the step. The reader and writer forms add their
// own properties after the common ones.

class DovVEXSchema;
class FeatureTypeGeneralInfo;

class FeatTypeEditPropsGeneralOperation
{
public:
  // Takes ownership of the record.
  explicit FeatTypeEditPropsGeneralOperation(FeatureTypeGeneralInfo* record);
  virtual ~FeatTypeEditPropsGeneralOperation();
  FeatTypeEditPropsGeneralOperation(const FeatTypeEditPropsGeneralOperation&) = delete;
  FeatTypeEditPropsGeneralOperation& operator=(const FeatTypeEditPropsGeneralOperation&) = delete;

  virtual void apply(DovVEXSchema& schema);
  virtual void revert(DovVEXSchema& schema);

protected:
  FeatureTypeGeneralInfo* record() const { return m_record; }
  // Both forms end with the record node manager's refresh of the node.
  static void updateNode(DovVEXSchema& schema);

private:
  // The node's size before a rename let it follow its text; -1 = none kept.
  double m_storedWidth = -1.0;
  double m_storedHeight = -1.0;
  FeatureTypeGeneralInfo* m_record;
};
