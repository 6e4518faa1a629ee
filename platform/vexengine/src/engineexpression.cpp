#include "vexengine/engineexpression.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

struct EngineExpression::Node
{
  enum Kind
  {
    Literal,
    Attribute,
    Variable,
    Unary,
    Binary
  } kind = Literal;
  QString op;
  QVariant value;
  std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = EngineExpression::Node;

bool asNumber(const QVariant& v, double* out)
{
  if (v.isNull())
    return false;
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::UInt:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Bool:
    *out = v.toDouble();
    return true;
  default: {
    bool ok = false;
    *out = v.toString().trimmed().toDouble(&ok);
    return ok;
  }
  }
}

bool truthy(const QVariant& v)
{
  if (v.isNull())
    return false;
  if (v.typeId() == QMetaType::Bool)
    return v.toBool();
  double d = 0;
  if (asNumber(v, &d))
    return d != 0;
  const QString s = v.toString();
  return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
         s.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
}

QVariant numberResult(double d)
{
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
    return QVariant(qlonglong(d));
  return QVariant(d);
}

class Parser
{
public:
  explicit Parser(const QString& text) : text_(text) {}

  std::unique_ptr<Node> parseAll(QString* error)
  {
    auto node = parseOr();
    skipBlanks();
    if (node && pos_ < text_.size())
      fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(pos_, 12)));
    if (!error_.isEmpty()) {
      *error = error_;
      return nullptr;
    }
    return node;
  }

private:
  void fail(const QString& message)
  {
    if (error_.isEmpty())
      error_ = QStringLiteral("%1 at position %2").arg(message).arg(pos_ + 1);
  }
  void skipBlanks()
  {
    while (pos_ < text_.size() && text_.at(pos_).isSpace())
      ++pos_;
  }
  // A word operator, case-insensitive, ending at a word boundary.
  bool takeWord(const QString& word)
  {
    skipBlanks();
    if (text_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
      return false;
    const qsizetype end = pos_ + word.size();
    if (end < text_.size() && (text_.at(end).isLetterOrNumber() || text_.at(end) == QLatin1Char('_')))
      return false;
    pos_ = end;
    return true;
  }
  bool take(const QString& symbol)
  {
    skipBlanks();
    if (text_.mid(pos_, symbol.size()) != symbol)
      return false;
    pos_ += symbol.size();
    return true;
  }
  static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
  {
    auto n = std::make_unique<Node>();
    n->kind = Node::Binary;
    n->op = op;
    n->children.push_back(std::move(a));
    n->children.push_back(std::move(b));
    return n;
  }
  std::unique_ptr<Node> parseOr()
  {
    auto left = parseAnd();
    while (left && takeWord(QStringLiteral("OR")))
      left = binary(QStringLiteral("OR"), std::move(left), parseAnd());
    return left;
  }
  std::unique_ptr<Node> parseAnd()
  {
    auto left = parseNot();
    while (left && takeWord(QStringLiteral("AND")))
      left = binary(QStringLiteral("AND"), std::move(left), parseNot());
    return left;
  }
  std::unique_ptr<Node> parseNot()
  {
    if (takeWord(QStringLiteral("NOT"))) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Unary;
      n->op = QStringLiteral("NOT");
      n->children.push_back(parseNot());
      return n;
    }
    return parseComparison();
  }
  std::unique_ptr<Node> parseComparison()
  {
    auto left = parseSum();
    if (!left)
      return left;
    if (takeWord(QStringLiteral("Attribute Has A Value")) ||
        takeWord(QStringLiteral("Attribute Is Missing"))) {
      const bool has = text_.mid(pos_ - 5, 5).compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0;
      auto n = std::make_unique<Node>();
      n->kind = Node::Unary;
      n->op = has ? QStringLiteral("HAS") : QStringLiteral("MISSING");
      n->children.push_back(std::move(left));
      return n;
    }
    static const QStringList words{QStringLiteral("Contains"), QStringLiteral("Begins With"),
                                   QStringLiteral("Ends With"), QStringLiteral("Matches Regex")};
    for (const QString& word : words)
      if (takeWord(word))
        return binary(word.toUpper(), std::move(left), parseSum());
    static const QStringList symbols{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!="),
                                     QStringLiteral("<>"), QStringLiteral("=="), QStringLiteral("="),
                                     QStringLiteral("<"),  QStringLiteral(">")};
    for (const QString& symbol : symbols)
      if (take(symbol))
        return binary(symbol == QLatin1String("<>")   ? QStringLiteral("!=")
                      : symbol == QLatin1String("==") ? QStringLiteral("=")
                                                      : symbol,
                      std::move(left), parseSum());
    return left;
  }
  std::unique_ptr<Node> parseSum()
  {
    auto left = parseProduct();
    while (left) {
      if (take(QStringLiteral("+")))
        left = binary(QStringLiteral("+"), std::move(left), parseProduct());
      else if (take(QStringLiteral("-")))
        left = binary(QStringLiteral("-"), std::move(left), parseProduct());
      else
        break;
    }
    return left;
  }
  std::unique_ptr<Node> parseProduct()
  {
    auto left = parseUnary();
    while (left) {
      QString op;
      for (const char* s : {"*", "/", "%"})
        if (op.isEmpty() && take(QString::fromLatin1(s)))
          op = QString::fromLatin1(s);
      if (op.isEmpty())
        break;
      left = binary(op, std::move(left), parseUnary());
    }
    return left;
  }
  std::unique_ptr<Node> parseUnary()
  {
    if (take(QStringLiteral("-"))) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Unary;
      n->op = QStringLiteral("-");
      n->children.push_back(parseUnary());
      return n;
    }
    return parsePrimary();
  }
  QString takeParenthesised()
  {
    // After "(": up to the matching ")".
    QString name;
    int depth = 1;
    while (pos_ < text_.size()) {
      const QChar c = text_.at(pos_++);
      if (c == QLatin1Char('('))
        ++depth;
      if (c == QLatin1Char(')') && --depth == 0)
        return name.trimmed();
      name += c;
    }
    fail(QStringLiteral("missing \")\""));
    return name;
  }
  std::unique_ptr<Node> parsePrimary()
  {
    skipBlanks();
    auto n = std::make_unique<Node>();
    if (pos_ >= text_.size()) {
      fail(QStringLiteral("a value is missing"));
      return nullptr;
    }
    if (take(QStringLiteral("("))) {
      auto inner = parseOr();
      if (!take(QStringLiteral(")")))
        fail(QStringLiteral("missing \")\""));
      return inner;
    }
    if (takeWord(QStringLiteral("@Value")) && take(QStringLiteral("("))) {
      n->kind = Node::Attribute;
      n->value = takeParenthesised();
      return n;
    }
    if ((takeWord(QStringLiteral("@Variable")) && take(QStringLiteral("("))) || take(QStringLiteral("$("))) {
      n->kind = Node::Variable;
      n->value = takeParenthesised();
      return n;
    }
    const QChar c = text_.at(pos_);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const qsizetype end = text_.indexOf(c, pos_ + 1);
      if (end < 0) {
        fail(QStringLiteral("a quoted text is not closed"));
        return nullptr;
      }
      n->value = text_.mid(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
      return n;
    }
    // A number, else a bare word up to a blank or an operator.
    static const QRegularExpression number(QStringLiteral("\\G(\\d+\\.?\\d*([eE][-+]?\\d+)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text_, pos_);
    if (m.hasMatch()) {
      const qsizetype end = pos_ + m.capturedLength();
      if (end >= text_.size() || !text_.at(end).isLetter()) {
        const QString digits = m.captured();
        pos_ = end;
        bool isInteger = false;
        const qlonglong i = digits.toLongLong(&isInteger);
        n->value = isInteger ? QVariant(i) : QVariant(digits.toDouble());
        return n;
      }
    }
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !text_.at(pos_).isSpace() &&
           !QStringLiteral("()=!<>+*/%").contains(text_.at(pos_)))
      ++pos_;
    if (pos_ == start) {
      fail(QStringLiteral("unexpected \"%1\"").arg(text_.at(pos_)));
      return nullptr;
    }
    n->value = text_.mid(start, pos_ - start);
    return n;
  }

  const QString text_;
  qsizetype pos_ = 0;
  QString error_;
};

// err, when given, takes the first reason a value could not be computed.
QVariant eval(const Node* n, const EngineFeature& f, const QHash<QString, QVariant>& vars,
              QString* err = nullptr)
{
  const auto failed = [err](const QString& reason) {
    if (err && err->isEmpty())
      *err = reason;
    return QVariant();
  };
  if (!n)
    return {};
  switch (n->kind) {
  case Node::Literal:
    return n->value;
  case Node::Attribute:
    return f.value(n->value.toString());
  case Node::Variable:
    return vars.value(n->value.toString());
  case Node::Unary: {
    if (n->op == QLatin1String("NOT"))
      return !truthy(eval(n->children.at(0).get(), f, vars, err));
    if (n->op == QLatin1String("HAS") || n->op == QLatin1String("MISSING")) {
      const Node* c = n->children.at(0).get();
      const QString name = c->value.toString();
      const bool has = c->kind == Node::Attribute || c->kind == Node::Literal
                           ? f.has(name) && !f.value(name).isNull() && !f.value(name).toString().isEmpty()
                           : !eval(c, f, vars, err).isNull();
      return n->op == QLatin1String("HAS") ? has : !has;
    }
    double d = 0;
    const QVariant v = eval(n->children.at(0).get(), f, vars, err);
    return asNumber(v, &d) ? numberResult(-d)
                           : failed(QStringLiteral("\"%1\" is not a number").arg(v.toString()));
  }
  case Node::Binary:
    break;
  }
  const QString& op = n->op;
  if (op == QLatin1String("AND"))
    return truthy(eval(n->children.at(0).get(), f, vars, err)) &&
           truthy(eval(n->children.at(1).get(), f, vars, err));
  if (op == QLatin1String("OR"))
    return truthy(eval(n->children.at(0).get(), f, vars, err)) ||
           truthy(eval(n->children.at(1).get(), f, vars, err));
  const QVariant a = eval(n->children.at(0).get(), f, vars, err);
  const QVariant b = eval(n->children.at(1).get(), f, vars, err);
  double x = 0;
  double y = 0;
  const bool numbers = asNumber(a, &x) && asNumber(b, &y);
  if (op == QLatin1String("+")) {
    if (numbers)
      return numberResult(x + y);
    return a.toString() + b.toString();
  }
  if (op == QLatin1String("-") || op == QLatin1String("*") || op == QLatin1String("/") ||
      op == QLatin1String("%")) {
    if (!numbers)
      return failed(
          QStringLiteral("%1 needs two numbers, not \"%2\" and \"%3\"").arg(op, a.toString(), b.toString()));
    if (op == QLatin1String("-"))
      return numberResult(x - y);
    if (op == QLatin1String("*"))
      return numberResult(x * y);
    if (y == 0)
      return failed(QStringLiteral("division by zero"));
    return op == QLatin1String("/") ? QVariant(x / y) : numberResult(std::fmod(x, y));
  }
  const QString s = a.toString();
  const QString t = b.toString();
  if (op == QLatin1String("CONTAINS"))
    return s.contains(t);
  if (op == QLatin1String("BEGINS WITH"))
    return s.startsWith(t);
  if (op == QLatin1String("ENDS WITH"))
    return s.endsWith(t);
  if (op == QLatin1String("MATCHES REGEX"))
    return QRegularExpression(t).match(s).hasMatch();
  const int order = numbers ? (x < y ? -1 : x > y ? 1 : 0) : s.compare(t);
  if (op == QLatin1String("="))
    return order == 0;
  if (op == QLatin1String("!="))
    return order != 0;
  if (op == QLatin1String("<"))
    return order < 0;
  if (op == QLatin1String(">"))
    return order > 0;
  if (op == QLatin1String("<="))
    return order <= 0;
  return order >= 0;
}

} // namespace

EngineExpression::EngineExpression() = default;
EngineExpression::~EngineExpression() = default;
EngineExpression::EngineExpression(EngineExpression&&) noexcept = default;
EngineExpression& EngineExpression::operator=(EngineExpression&&) noexcept = default;

bool EngineExpression::parse(const QString& text, QString* error)
{
  Parser parser(text);
  root_ = parser.parseAll(error);
  return root_ != nullptr;
}

QVariant EngineExpression::evaluate(const EngineFeature& feature,
                                    const QHash<QString, QVariant>& variables) const
{
  return eval(root_.get(), feature, variables);
}

QVariant EngineExpression::evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables,
                                    QString* error) const
{
  return eval(root_.get(), feature, variables, error);
}

bool EngineExpression::test(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const
{
  return truthy(evaluate(feature, variables));
}
