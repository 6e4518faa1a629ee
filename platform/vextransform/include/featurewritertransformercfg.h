#pragma once
// The definition of the "FeatureWriter" transformer.

#include "transformercfg.h"

class FeatureWriterTransformerCfg : public TransformerCfg
{
public:
  FeatureWriterTransformerCfg();
  explicit FeatureWriterTransformerCfg(const TransformerCfg& base);

  // The user attributes of "WRITER_FEATURE_TYPE_PARAMS": entries joined by
  // blanks, each "name,type" encoded as parsable text.
  QList<vxw::AttributeDef> allUserAttributes() const;

  TransformerCfg* copy() const override;
};
