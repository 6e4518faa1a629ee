// Calculator: sets attributes from expressions, one line each.

#include "startertransformers.h"

#include "vexengine/engineexpression.h"

#include <QRegularExpression>

namespace {

class Calculator : public EngineTransformer
{
public:
  // "name = expression" lines set the attribute; a bare expression sets "_result".
  bool prepare(QString* error) override
  {
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*:=\\s*(.*)$"));
    for (const QString& line : lines(parameter(QStringLiteral("EXPRESSION")))) {
      const QRegularExpressionMatch m = assignment.match(line);
      EngineExpression e;
      if (!parseExpression(m.hasMatch() ? m.captured(2) : line, QStringLiteral("expression"), *node_, &e,
                           error))
        return false;
      targets_.append(m.hasMatch() ? m.captured(1) : QStringLiteral("_result"));
      expressions_.push_back(std::move(e));
    }
    return true;
  }

  void input(int, EngineFeature&& f) override
  {
    for (size_t i = 0; i < expressions_.size(); ++i) {
      QString reason;
      QVariant value = expressions_.at(i).evaluate(f, run_->variables(), &reason);
      // A value that cannot be computed leaves by the rejected port, as it came.
      if (!reason.isEmpty() &&
          reject(std::move(f), QStringLiteral("%1: %2").arg(targets_.at(int(i)), reason)))
        return;
      f.setValue(targets_.at(int(i)), value);
    }
    emitTo(0, std::move(f));
  }

private:
  std::vector<EngineExpression> expressions_;
  QStringList targets_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeCalculator() { return std::make_unique<Calculator>(); }
