#pragma once
// Free functions of the model that callers use next to model calls.

#include <QString>

class DatasetMgr;

namespace ui::param::def {
struct Parameter;
}

// Removes one name from a comma-separated list of exposed attributes (the
// names compared exactly, blanks around them ignored; the other names keep
// their order); answers whether it was there.
bool removeAttributeFromExposedList(const QString& attribute, QString& list);

// A "FEATURE_TYPES" parameter whose GUI type is not the dynamic list gets
// the dynamic list type (its choices come from the document); any other
// definition comes back unchanged.
ui::param::def::Parameter potentiallyFixFeatureTypesDefinition(const ui::param::def::Parameter& definition,
                                                               const DatasetMgr* dataset);
