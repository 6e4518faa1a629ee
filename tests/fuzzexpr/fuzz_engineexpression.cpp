// Fuzz entry of the engine's expressions: any bytes as the text of a test
// clause, parsed and, when they parse, evaluated on features with gaps,
// words, numbers written as text and a real NaN. A refusal gives its reason;
// nothing may crash, recurse past the stack or take more than linear time.
#include "fuzzlimits.h"

#include "vexengine/engineexpression.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
  if (!condition) {
    std::fprintf(stderr, "expression: %s\n", what);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  EngineExpression expression;
  QString error;
  if (!expression.parse(text, &error)) {
    check(!error.isEmpty(), "a refused expression gives no reason");
    return 0;
  }
  const QHash<QString, QVariant> variables{{QStringLiteral("limit"), 30},
                                           {QStringLiteral("word"), QStringLiteral("NAN")}};
  EngineFeature features[3];
  features[0].attributes = {{QStringLiteral("a"), 2},
                            {QStringLiteral("b"), QStringLiteral("42")},
                            {QStringLiteral("c"), QStringLiteral("it's")}};
  features[1].attributes = {{QStringLiteral("a"), QString()},
                            {QStringLiteral("b"), QStringLiteral("inf")},
                            {QStringLiteral("c"), QVariant()}};
  features[2].attributes = {{QStringLiteral("a"), std::nan("")},
                            {QStringLiteral("b"), 1.5e308},
                            {QStringLiteral("c"), QStringLiteral("9007199254740993")}};
  for (const EngineFeature& f : features) {
    QString reason;
    const QVariant value = expression.evaluate(f, variables, &reason);
    check(reason.isEmpty() || value.isNull(), "a value with a reason it could not be computed");
    expression.test(f, variables);
  }
  return 0;
}
