// AttributeValueMapper: maps an attribute's value through a table of pairs.

#include "startertransformers.h"

#include <algorithm>

namespace {

// Sets the output attribute from the map's first row whose source value
// equals the feature's; without a match, the default value (when there is
// one).
class AttributeValueMapper : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    source_ = parameter(QStringLiteral("SOURCE_ATTR"));
    output_ = parameter(QStringLiteral("OUTPUT_ATTR"));
    rows_ = tableRows(parameter(QStringLiteral("VALUE_MAP")));
    fallback_ = parameter(QStringLiteral("DEFAULT_OUTPUT"));
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    const QString value = f.value(source_).toString();
    const auto match = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [&value](const QStringList& row) { return row.value(0) == value; });
    if (match != rows_.cend())
      f.setValue(output_, match->value(1));
    else if (!fallback_.isEmpty())
      f.setValue(output_, fallback_);
    emitTo(0, std::move(f));
  }

private:
  QString source_;
  QString output_;
  QList<QStringList> rows_;
  QString fallback_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeAttributeValueMapper()
{
  return std::make_unique<AttributeValueMapper>();
}
