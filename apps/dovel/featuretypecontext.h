#pragma once
// The parameter-form context of one reader or writer feature type: its
// format's definition file, the attributes fanned out to it, its dataset's
// connection and the attribute names that reach it from upstream.

#include "basicdoveluicontext.h"

class DovRecordNode;

class FeatureTypeContext : public BasicDovelUIContext
{
public:
  explicit FeatureTypeContext(DovRecordNode* node);

  DovRecordNode* recordNode() const { return m_node; }

  // The custom format's definition file; empty for a built-in format.
  QString filename() const override;
  QList<vxw::AttributeDef> getAttributeList() const override;
  // The same list whatever the tag.
  QList<vxw::AttributeDef> getInputAttributeList(const QString& inputTag) const override;
  // The dataset's connection; the strings stay as they were when the
  // feature type's keyword has no dataset.
  void getConnectionParameters(QString& first, QString& second, QString& third) const override;
  QStringList getSourceAttributeNames() const override;
  // A reader feature type's own attributes; for a writer those of the
  // reader feature types upstream, the format attributes once per format.
  // Each name once, in no particular order.
  QStringList getSourceAttributeNames(bool userAttributes, bool formatAttributes) const override;

private:
  DovRecordNode* m_node; // not owned, never null
};
