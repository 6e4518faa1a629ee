// Creator: makes a number of features of its own, at the start or at the end.

#include "startertransformers.h"

namespace {

class Creator : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    bool ok = false;
    const QString text = parameter(QStringLiteral("NUMBER_TO_CREATE"));
    // Empty text means one feature and leaves ok false, which is why the check below looks at ok
    // only for non-empty text. Zero is accepted and creates nothing.
    count_ = text.isEmpty() ? 1 : text.toLongLong(&ok);
    if (!text.isEmpty() && (!ok || count_ < 0)) {
      *error = QStringLiteral("%1 (Creator): \"%2\" is not a number of features").arg(node_->name, text);
      return false;
    }
    atEnd_ = parameter(QStringLiteral("ATEND")) == QLatin1String("YES");
    return true;
  }
  void start() override
  {
    if (!atEnd_)
      create();
  }
  // Arriving features are dropped; they neither trigger creation nor pass through.
  void input(int, EngineFeature&&) override {}
  void finish() override
  {
    if (atEnd_)
      create();
  }

private:
  void create()
  {
    // The run is checked before each feature, so a failure downstream stops a large count early.
    // Instances count from 0: a count of 3 gives 0, 1 and 2.
    for (qint64 i = 0; i < count_ && !run_->failed(); ++i) {
      EngineFeature f;
      f.featureType = node_->name;
      f.attributes.append({QStringLiteral("_creation_instance"), qlonglong(i)});
      emitTo(0, std::move(f));
    }
  }
  qint64 count_ = 1;
  bool atEnd_ = false;
};

} // namespace

std::unique_ptr<EngineTransformer> makeCreator() { return std::make_unique<Creator>(); }
