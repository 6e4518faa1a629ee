#pragma once
// Comparison inputs that the document model does not hand out in the form
// the engine keeps, and the bracket around each compared pair's comparison
// cache.

#include <memory>

class DovDoc;

namespace ui::param::model {
class Form;
}

namespace ui::wksp::diff {

// Fills both documents' comparison caches on construction and empties them
// on destruction, also when the comparison in between throws: no cache
// outlives the comparison of its pair.
class ComparisonCacheScope
{
public:
  ComparisonCacheScope(const DovDoc& before, const DovDoc& after);
  ~ComparisonCacheScope();
  ComparisonCacheScope(const ComparisonCacheScope&) = delete;
  ComparisonCacheScope& operator=(const ComparisonCacheScope&) = delete;

private:
  DovDoc& before_;
  DovDoc& after_;
};

// The document's own parameters (its settings) as a form with their values.
// The result keeps it: the document's own comparison form goes with its
// comparison cache, while the result outlives the comparison.
std::shared_ptr<const ui::param::model::Form> documentDiffForm(const DovDoc& document);

// The document's global parameters of one kind (0 user, 1 server) as a form
// with their values, in the manager's order. The model offers no query for
// them yet.
std::shared_ptr<const ui::param::model::Form> globalParameterForm(const DovDoc& document, int kind);

} // namespace ui::wksp::diff
