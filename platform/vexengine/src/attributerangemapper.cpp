// AttributeRangeMapper: maps a number to the value of the range that holds it.

#include "startertransformers.h"

#include <algorithm>
#include <optional>

namespace {

// Sets the output attribute from the first range (from inclusive, to
// exclusive, an empty bound open) that holds the feature's number.
class AttributeRangeMapper : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    source_ = parameter(QStringLiteral("SOURCE_ATTR"));
    output_ = parameter(QStringLiteral("OUTPUT_ATTR"));
    fallback_ = parameter(QStringLiteral("DEFAULT_OUTPUT"));
    for (const QStringList& row : tableRows(parameter(QStringLiteral("RANGES")))) {
      Range range;
      // Both flags start true so that an empty bound, which is never converted, passes the check
      // below.
      bool fromOk = true;
      bool toOk = true;
      if (!row.value(0).isEmpty())
        range.from = row.value(0).toDouble(&fromOk);
      // A row with fewer fields reads as empty here, so it leaves the bound open instead of
      // failing.
      if (!row.value(1).isEmpty())
        range.to = row.value(1).toDouble(&toOk);
      if (!fromOk || !toOk) {
        *error = QStringLiteral("%1 (%2): the range \"%3\" to \"%4\" is not a pair of numbers")
                     .arg(node_->name, node_->type, row.value(0), row.value(1));
        return false;
      }
      range.value = row.value(2);
      ranges_ << range;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    bool isNumber = false;
    // A value that does not convert leaves isNumber false; then no range matches, not even one
    // open at both ends, and the default applies.
    const double number = f.value(source_).toDouble(&isNumber);
    // Table order decides between overlapping ranges. With 0 to 10 followed by 10 to 20, the
    // number 10 fails 10 < 10 and takes the second range's value.
    const auto match = std::find_if(ranges_.cbegin(), ranges_.cend(), [&](const Range& r) {
      return isNumber && (!r.from || number >= *r.from) && (!r.to || number < *r.to);
    });
    if (match != ranges_.cend())
      f.setValue(output_, match->value);
    else if (!fallback_.isEmpty())
      f.setValue(output_, fallback_);
    emitTo(0, std::move(f));
  }

private:
  struct Range
  {
    // Unset means unbounded, which keeps an empty bound distinct from a bound of 0.
    std::optional<double> from;
    std::optional<double> to;
    QString value;
  };
  QString source_;
  QString output_;
  QList<Range> ranges_;
  QString fallback_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeAttributeRangeMapper()
{
  return std::make_unique<AttributeRangeMapper>();
}
