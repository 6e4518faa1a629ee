// Calculator: sets attributes from expressions, one line each.

#include "startertransformers.h"

#include "vexengine/engineexpression.h"

#include <QRegularExpression>

namespace {

class Calculator : public EngineTransformer
{
public:
  // "name := expression" lines set the attribute; a bare expression sets "_result".
  // A line that cannot be read fails the run before any feature moves.
  bool prepare(QString* error) override
  {
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*:=\\s*(.*)$"));
    // "name = expression" would be a comparison of the word "name", false on every feature.
    static const QRegularExpression mistaken(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*=(?!=)\\s*(.*)$"));
    QString text = parameter(QStringLiteral("EXPRESSION"));
    text.replace(QLatin1String("<lf>"), QLatin1String("\n"));
    const QStringList all = text.split(QLatin1Char('\n')); // blank lines keep the numbering
    for (int number = 1; number <= all.size(); ++number) {
      const QString& line = all.at(number - 1);
      if (line.trimmed().isEmpty())
        continue;
      const QString what = QStringLiteral("expression on line %1").arg(number);
      const QRegularExpressionMatch m = assignment.match(line);
      const QRegularExpressionMatch wrong = mistaken.match(line);
      if (!m.hasMatch() && wrong.hasMatch()) {
        *error = QStringLiteral("%1 (%2): the %3 \"%4\" cannot be read: to set %5 write \"%5 := %6\"")
                     .arg(node_->name, node_->type, what, line.left(200), wrong.captured(1),
                          wrong.captured(2).left(200));
        return false;
      }
      EngineExpression e;
      e.setValueBound(run_->bounds().valueBytes);
      if (!parseExpression(m.hasMatch() ? m.captured(2) : line, what, *node_, &e, error))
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
      bool bounded = false;
      QVariant value = expressions_.at(i).evaluate(f, run_->variables(), &reason, &bounded);
      // A value past the bound is the workspace's fault, not the feature's: the run ends.
      if (bounded) {
        run_->fail(QStringLiteral("%1 (%2): the value of %3 would be %4")
                       .arg(node_->name, node_->type, targets_.at(int(i)), reason));
        return;
      }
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
