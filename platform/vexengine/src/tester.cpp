// Tester: sends each feature to Passed or Failed by its test clauses (or their composite test).

#include "compositetest.h"
#include "startertransformers.h"

#include "vexengine/engineexpression.h"

#include <algorithm>

namespace {

class Tester : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    and_ = parameter(QStringLiteral("BOOL_OP")).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
    for (const QString& clause : lines(parameter(QStringLiteral("TEST_CLAUSE")))) {
      EngineExpression e;
      if (!parseExpression(clause, QStringLiteral("test clause"), *node_, &e, error))
        return false;
      clauses_.push_back(std::move(e));
    }
    const QString composite = parameter(QStringLiteral("COMPOSITE_TEST")).trimmed();
    if (!composite.isEmpty()) {
      QString reason;
      // The clauses have to be parsed before this, as their number is handed to the composite
      // test.
      if (!composite_.parse(composite, int(clauses_.size()), &reason)) {
        *error = QStringLiteral("%1 (%2): the composite test \"%3\" cannot be read: %4")
                     .arg(node_->name, node_->type, composite, reason);
        return false;
      }
      useComposite_ = true;
    }
    // A negative index means there is no such port. Passed then falls back to output 0 and Failed
    // to output 1, or to -1 when there are fewer than two outputs.
    passed_ = std::max(0, output(QStringLiteral("PASSED")));
    failed_ = output(QStringLiteral("FAILED"));
    if (failed_ < 0)
      failed_ = outputCount() > 1 ? 1 : -1;
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    // Starts from the value that changes nothing: true for AND, false for OR. With OR, the results
    // false, true, false take pass through false, true, true. The loop does not stop early,
    // because a composite test needs the result of every clause.
    bool pass = and_;
    QList<int> results;
    for (const EngineExpression& e : clauses_) {
      const EngineExpression::Truth truth = e.truth(f, run_->variables());
      const bool result = truth == EngineExpression::Truth::True;
      // Unknown is kept apart as -1 for the composite test, whereas the plain logic takes it as
      // false.
      results << (truth == EngineExpression::Truth::Unknown ? -1 : int(result));
      pass = and_ ? pass && result : pass || result;
    }
    if (useComposite_)
      pass = composite_.evaluate(results) == 1;
    else if (clauses_.empty())
      pass = true;
    emitTo(pass ? passed_ : failed_, std::move(f));
  }

private:
  std::vector<EngineExpression> clauses_;
  CompositeTest composite_; // replaces the Logic when it is given
  bool useComposite_ = false;
  bool and_ = false;
  int passed_ = 0;
  int failed_ = 1;
};

} // namespace

std::unique_ptr<EngineTransformer> makeTester() { return std::make_unique<Tester>(); }
