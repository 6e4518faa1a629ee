#include "featuretypeeditrecords.h"

FeatureTypeAttrToAddInfo::~FeatureTypeAttrToAddInfo() = default;
FeatureTypeAttrToChangeInfo::~FeatureTypeAttrToChangeInfo() = default;
FeatureTypeUserAttrInfo::~FeatureTypeUserAttrInfo() = default;
FeatureTypeFormatAttrInfo::~FeatureTypeFormatAttrInfo() = default;
FeatureTypeGeneralInfo::~FeatureTypeGeneralInfo() = default;
