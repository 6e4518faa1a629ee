/*
 * Parses the text of a condition or formula into a tree and evaluates it for one feature and a
 * table of variables. Parser descends by precedence, from OR through AND, NOT, a comparison, sums
 * and products to unary minus, and builds Nodes; Evaluator walks them and yields a QVariant. A
 * value that is missing or cannot be computed leads to a third answer beside true and false, which
 * the public calls hand out as a null QVariant or Truth::Unknown. Without a successful parse()
 * there is no tree, and evaluation gives just that answer.
 */
#include "vexengine/engineexpression.h"

#include "runbounds.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

// In a Chain, ops[i] stands between children[i] and children[i + 1], so there is one child more
// than there are ops. Its op holds no operator but "chain" while it may still grow and "closed"
// afterwards.
struct EngineExpression::Node
{
  enum Kind
  {
    Literal,
    Attribute,
    Variable,
    Unary,
    Binary,
    Chain // children joined left to right by ops: a flat sum stays one node
  } kind = Literal;
  QString op;
  QVariant value;
  std::vector<std::unique_ptr<Node>> children;
  QStringList ops;
};

namespace {

using Node = EngineExpression::Node;

// Deeper nesting is refused: parsing and evaluating recurse once a level.
constexpr int kMaxDepth = 100;

// QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Length of the number written at text[from...] ([0-9]+.?[0-9]*|.[0-9]+ with an
// optional exponent), 0 when there is none.
qsizetype numberLength(QStringView text, qsizetype from)
{
  qsizetype i = from;
  const qsizetype n = text.size();
  qsizetype digits = 0;
  while (i < n && isAsciiDigit(text.at(i)))
    ++i, ++digits;
  if (i < n && text.at(i) == QLatin1Char('.')) {
    ++i;
    while (i < n && isAsciiDigit(text.at(i)))
      ++i, ++digits;
  }
  // "5." and ".5" are numbers, a lone "." is not.
  if (digits == 0)
    return 0;
  // An "e" counts only with digits behind it: "2e3" has length 3, but in "2em" the number is just
  // the "2".
  if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
      ++j;
    if (j < n && isAsciiDigit(text.at(j))) {
      while (j < n && isAsciiDigit(text.at(j)))
        ++j;
      i = j;
    }
  }
  return i - from;
}

// Text is a number only when it is written as one: "NAN", "inf" or "0x10"
// are words, however QString::toDouble would read them.
bool textNumber(const QString& text, double* out)
{
  const QStringView t = QStringView(text).trimmed();
  qsizetype start = 0;
  if (!t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
    start = 1;
  // The number must fill the whole trimmed text: "12 m" has four characters, of which two are a
  // number, so it stays text.
  if (t.isEmpty() || numberLength(t, start) != t.size() - start)
    return false;
  bool ok = false;
  // A text such as "1e999" is written as a number but is too large for a double, and is refused
  // here.
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d))
    return false;
  *out = d;
  return true;
}

bool asNumber(const QVariant& v, double* out)
{
  // Tested before the type, because a null QVariant of a number type would otherwise convert to 0.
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
  default:
    return textNumber(v.toString(), out);
  }
}

// No value: an absent or null attribute, or an empty one.
bool isMissing(const QVariant& v)
{
  // The unknown answer is null too and so counts as missing; code that must tell the two apart
  // asks isUnknown() first.
  return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Whole numbers compare exactly, beyond what a double holds.
bool asInteger(const QVariant& v, qlonglong* out)
{
  bool ok = false;
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::UInt:
    *out = v.toLongLong();
    return true;
  // Only an optional sign and digits qualify. "12.0", or a number too long for qlonglong, gives
  // false, and the caller compares doubles instead.
  case QMetaType::QString: {
    const QString t = v.toString().trimmed();
    for (qsizetype i = 0; i < t.size(); ++i)
      if (!isAsciiDigit(t.at(i)) &&
          !(i == 0 && t.size() > 1 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))))
        return false;
    *out = t.toLongLong(&ok);
    return ok;
  }
  default:
    return false;
  }
}

// Numbers go by value, so the texts "0" and "0.0" are false. Of the other texts, the empty one,
// "false" and "no" are false in any case, and a word such as "off" is true.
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

// No answer: a comparison a missing or uncomputable value takes part in.
// It is neither true nor false, so that NOT of it is no answer either.
QVariant unknown() { return QVariant::fromValue(nullptr); }
bool isUnknown(const QVariant& v) { return v.typeId() == QMetaType::Nullptr; }

// A condition's answer: -1 none, 0 false, 1 true.
int truthOf(const QVariant& v)
{
  if (isUnknown(v) || isMissing(v))
    return -1;
  return truthy(v) ? 1 : 0;
}

// Whole results become integers again, so 1.5 + 2.5 gives the integer 4. The limit of 9e15 lies
// below 2^53, up to which a double holds every whole number exactly; beyond it the value stays a
// double.
QVariant numberResult(double d)
{
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
    return QVariant(qlonglong(d));
  return QVariant(d);
}

// A hand-written scanner over the text: each token is read once, so a long
// expression parses in linear time.
class Parser
{
public:
  explicit Parser(const QString& text) : text_(text) {}

  std::unique_ptr<Node> parseAll(QString* error)
  {
    auto node = parseOr();
    skipBlanks();
    // Text left over is an error. "a = b = c" stops after one comparison and reports the second
    // "=" as unexpected.
    if (node && pos_ < text_.size())
      fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(pos_, 12)));
    if (!error_.isEmpty()) {
      *error = error_;
      return nullptr;
    }
    return node;
  }

private:
  enum Token
  {
    End,
    Number,
    Quoted,
    Word,
    Attribute,
    Variable,
    Symbol
  };

  void fail(const QString& message)
  {
    // The first message wins, since the levels above may fail as a consequence. Positions count
    // from 1 for the reader.
    if (error_.isEmpty())
      error_ = QStringLiteral("%1 at position %2").arg(message).arg(pos_ + 1);
  }
  bool deeper()
  {
    // NOT, unary minus and "(" each take a level, and their callers give it back once the inner
    // part is parsed. Chains take none, so a long sum is not refused.
    if (++depth_ <= kMaxDepth)
      return true;
    fail(QStringLiteral("the expression is nested deeper than %1 levels").arg(kMaxDepth));
    return false;
  }
  void skipBlanks()
  {
    while (pos_ < text_.size() && text_.at(pos_).isSpace())
      ++pos_;
  }
  // The minus sign is not in this list: "lane-count" is one word, and subtracting from a word
  // needs a blank before the sign. "5-3" still subtracts, because a number ends where its digits
  // do.
  static bool isWordEnd(QChar c) { return c.isSpace() || QStringView(u"()=!<>+*/%").contains(c); }
  bool isWordChar(qsizetype i) const
  {
    return i < text_.size() && (text_.at(i).isLetterOrNumber() || text_.at(i) == QLatin1Char('_'));
  }
  // The bare word at pos_ (up to a blank or an operator), without taking it.
  QStringView wordAt() const
  {
    qsizetype end = pos_;
    while (end < text_.size() && !isWordEnd(text_.at(end)))
      ++end;
    return QStringView(text_).mid(pos_, end - pos_);
  }
  // Word operators, each word case-insensitive and whole.
  bool takeWords(std::initializer_list<const char*> words)
  {
    // A partial match gives everything back, so "Attribute Is Missing" can be tried after
    // "Attribute Has A Value" has failed on its second word. The check behind each word keeps "OR"
    // from being taken out of "ORDER".
    const qsizetype start = pos_;
    for (const char* word : words) {
      skipBlanks();
      const QLatin1String w(word);
      if (QStringView(text_).mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) != 0 ||
          isWordChar(pos_ + w.size())) {
        pos_ = start;
        return false;
      }
      pos_ += w.size();
    }
    return true;
  }
  bool take(const char* symbol)
  {
    // Blanks stay skipped even when the symbol does not match; callers that need the exact place
    // restore pos_ themselves.
    skipBlanks();
    const QLatin1String s(symbol);
    if (QStringView(text_).mid(pos_, s.size()) != s)
      return false;
    pos_ += s.size();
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
  static std::unique_ptr<Node> unary(const QString& op, std::unique_ptr<Node> child)
  {
    auto n = std::make_unique<Node>();
    n->kind = Node::Unary;
    n->op = op;
    n->children.push_back(std::move(child));
    return n;
  }
  // Appends "left op right" to the chain left is or becomes.
  static std::unique_ptr<Node> chain(std::unique_ptr<Node> left, const QString& op,
                                     std::unique_ptr<Node> right)
  {
    // Only an open chain is extended. Anything else, a closed chain included, becomes the first
    // child of a new one.
    if (left->kind != Node::Chain || left->op != QLatin1String("chain")) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Chain;
      n->op = QStringLiteral("chain");
      n->children.push_back(std::move(left));
      left = std::move(n);
    }
    left->ops.append(op);
    left->children.push_back(std::move(right));
    return left;
  }
  // A chain is closed once its level is parsed: an enclosing level starts its own.
  static std::unique_ptr<Node> closed(std::unique_ptr<Node> n)
  {
    // Without this, "a AND b OR c" would add the OR to the finished AND chain, and the evaluator,
    // which goes by the first operator, would treat all three parts as AND.
    if (n && n->kind == Node::Chain)
      n->op = QStringLiteral("closed");
    return n;
  }
  std::unique_ptr<Node> parseOr()
  {
    auto left = parseAnd();
    // The right side may come back null, but then error_ is set: the loop ends and parseAll()
    // drops the tree, so the evaluator does not meet the gap.
    while (left && error_.isEmpty() && takeWords({"OR"}))
      left = chain(std::move(left), QStringLiteral("OR"), parseAnd());
    return closed(std::move(left));
  }
  std::unique_ptr<Node> parseAnd()
  {
    auto left = parseNot();
    while (left && error_.isEmpty() && takeWords({"AND"}))
      left = chain(std::move(left), QStringLiteral("AND"), parseNot());
    return closed(std::move(left));
  }
  std::unique_ptr<Node> parseNot()
  {
    // NOT takes in a whole comparison: "NOT a = b" means NOT (a = b).
    if (takeWords({"NOT"})) {
      if (!deeper())
        return nullptr;
      auto n = unary(QStringLiteral("NOT"), parseNot());
      --depth_;
      return n->children.front() ? std::move(n) : nullptr;
    }
    return parseComparison();
  }
  std::unique_ptr<Node> parseComparison()
  {
    auto left = parseSum();
    if (!left)
      return left;
    if (takeWords({"Attribute", "Has", "A", "Value"}))
      return unary(QStringLiteral("HAS"), std::move(left));
    if (takeWords({"Attribute", "Is", "Missing"}))
      return unary(QStringLiteral("MISSING"), std::move(left));
    if (takeWords({"Contains"}))
      return binary(QStringLiteral("CONTAINS"), std::move(left), parseSum());
    if (takeWords({"Begins", "With"}))
      return binary(QStringLiteral("BEGINS WITH"), std::move(left), parseSum());
    if (takeWords({"Ends", "With"}))
      return binary(QStringLiteral("ENDS WITH"), std::move(left), parseSum());
    if (takeWords({"Matches", "Regex"}))
      return binary(QStringLiteral("MATCHES REGEX"), std::move(left), parsePattern());
    // Longer symbols come before their own beginnings; with "<" first, "a <= b" would leave "= b"
    // behind. "<>" and "==" are stored as "!=" and "=", the only spellings compare() knows.
    static const std::pair<const char*, const char*> symbols[] = {{"<=", "<="}, {">=", ">="}, {"!=", "!="},
                                                                  {"<>", "!="}, {"==", "="},  {"=", "="},
                                                                  {"<", "<"},   {">", ">"}};
    for (const auto& symbol : symbols)
      if (take(symbol.first))
        return binary(QLatin1String(symbol.second), std::move(left), parseSum());
    return left;
  }
  std::unique_ptr<Node> parseSum()
  {
    auto left = parseProduct();
    while (left && error_.isEmpty()) {
      if (take("+"))
        left = chain(std::move(left), QStringLiteral("+"), parseProduct());
      else if (take("-"))
        left = chain(std::move(left), QStringLiteral("-"), parseProduct());
      else
        break;
    }
    return closed(std::move(left));
  }
  std::unique_ptr<Node> parseProduct()
  {
    auto left = parseUnary();
    while (left && error_.isEmpty()) {
      const char* op = take("*") ? "*" : take("/") ? "/" : take("%") ? "%" : nullptr;
      if (!op)
        break;
      left = chain(std::move(left), QLatin1String(op), parseUnary());
    }
    return closed(std::move(left));
  }
  std::unique_ptr<Node> parseUnary()
  {
    // Minus binds tighter than the products: "-2 * 3" is (-2) * 3.
    if (take("-")) {
      if (!deeper())
        return nullptr;
      auto child = parseUnary();
      --depth_;
      return child ? unary(QStringLiteral("-"), std::move(child)) : nullptr;
    }
    return parsePrimary();
  }
  // After "(": up to the matching ")".
  QString takeParenthesised()
  {
    // The content is taken as a plain name and not parsed. Counting the parentheses lets a name
    // contain pairs of its own, as in "@Value(width (m))".
    const qsizetype start = pos_;
    int depth = 1;
    while (pos_ < text_.size()) {
      const QChar c = text_.at(pos_++);
      if (c == QLatin1Char('('))
        ++depth;
      if (c == QLatin1Char(')') && --depth == 0)
        return text_.mid(start, pos_ - 1 - start).trimmed();
    }
    fail(QStringLiteral("missing \")\""));
    return text_.mid(start);
  }
  // 'text' or "text", a doubled quote standing for one.
  std::unique_ptr<Node> takeQuoted()
  {
    const QChar quote = text_.at(pos_);
    QString value;
    qsizetype from = pos_ + 1;
    while (true) {
      const qsizetype end = text_.indexOf(quote, from);
      if (end < 0) {
        fail(QStringLiteral("a quoted text is not closed"));
        return nullptr;
      }
      value += QStringView(text_).mid(from, end - from);
      // For 'it''s' the first piece is "it", the doubled quote adds one quote, and the search goes
      // on behind both until the last quote ends the text. On an unclosed text pos_ still points
      // at the opening quote, which the message then names.
      if (end + 1 < text_.size() && text_.at(end + 1) == quote) {
        value += quote;
        from = end + 2;
        continue;
      }
      pos_ = end + 1;
      break;
    }
    auto n = std::make_unique<Node>();
    n->value = value;
    return n;
  }
  // The right side of Matches Regex: a bare pattern runs to the next blank
  // (or a ")" it did not open), so * + ( ) belong to it.
  std::unique_ptr<Node> parsePattern()
  {
    skipBlanks();
    // A pattern that starts with a quote, "@", "$" or "(" is read as an ordinary value, so one
    // that contains blanks or begins with a parenthesis has to be quoted.
    if (pos_ >= text_.size() || text_.at(pos_) == QLatin1Char('\'') || text_.at(pos_) == QLatin1Char('"') ||
        text_.at(pos_) == QLatin1Char('@') || text_.at(pos_) == QLatin1Char('$') ||
        text_.at(pos_) == QLatin1Char('('))
      return parseSum();
    const qsizetype start = pos_;
    int open = 0;
    // In "(x Matches Regex ^A(1|2)$)" the inner pair raises open to 1 and returns it to 0, so the
    // last ")" ends the pattern at "^A(1|2)$" and is left for the enclosing group.
    while (pos_ < text_.size() && !text_.at(pos_).isSpace()) {
      if (text_.at(pos_) == QLatin1Char('('))
        ++open;
      else if (text_.at(pos_) == QLatin1Char(')') && open-- == 0)
        break;
      ++pos_;
    }
    auto n = std::make_unique<Node>();
    n->value = text_.mid(start, pos_ - start);
    return n;
  }
  std::unique_ptr<Node> parsePrimary()
  {
    skipBlanks();
    // Once something has failed no further operand is read, which lets the outer levels unwind
    // quickly.
    if (!error_.isEmpty())
      return nullptr;
    if (pos_ >= text_.size()) {
      fail(QStringLiteral("a value is missing"));
      return nullptr;
    }
    if (take("(")) {
      if (!deeper())
        return nullptr;
      auto inner = parseOr();
      --depth_;
      if (inner && !take(")"))
        fail(QStringLiteral("missing \")\""));
      return inner;
    }
    auto n = std::make_unique<Node>();
    const qsizetype start = pos_;
    // Without "(" behind it, "@Value" is given back and ends up as a bare word, like "@Variable"
    // after it.
    if (takeWords({"@Value"}) && take("(")) {
      n->kind = Node::Attribute;
      n->value = takeParenthesised();
      return n;
    }
    pos_ = start;
    bool variable = takeWords({"@Variable"}) && take("(");
    if (!variable) {
      pos_ = start;
      variable = take("$(");
    }
    if (variable) {
      n->kind = Node::Variable;
      n->value = takeParenthesised();
      return n;
    }
    pos_ = start;
    const QChar c = text_.at(pos_);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
      return takeQuoted();
    // A number, else a bare word up to a blank or an operator.
    const qsizetype length = numberLength(text_, pos_);
    // A number that runs straight into letters is a word: "3rd" stays text.
    if (length > 0 && !isWordChar(pos_ + length)) {
      const QString digits = text_.mid(pos_, length);
      pos_ += length;
      bool isInteger = false;
      // Digits with a point or an exponent, or too many for qlonglong, fail here and are kept as a
      // double.
      const qlonglong i = digits.toLongLong(&isInteger);
      n->value = isInteger ? QVariant(i) : QVariant(digits.toDouble());
      return n;
    }
    // A bare word is a text literal, not an attribute lookup. It names an attribute only in front
    // of "Attribute Has A Value" or "Attribute Is Missing".
    const QStringView word = wordAt();
    if (word.isEmpty()) {
      fail(QStringLiteral("unexpected \"%1\"").arg(c));
      return nullptr;
    }
    pos_ += word.size();
    n->value = word.toString();
    return n;
  }

  const QString text_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  QString error_;
};

// err, when given, takes the first reason a value could not be computed.
class Evaluator
{
public:
  Evaluator(const EngineFeature& f, const QHash<QString, QVariant>& vars, QString* err,
            qint64 bound = std::numeric_limits<qint64>::max())
      : f_(f), vars_(vars), err_(err), bound_(bound)
  {}

  bool boundReached() const { return boundReached_; }

  QVariant eval(const Node* n)
  {
    if (!n)
      return {};
    switch (n->kind) {
    case Node::Literal:
      return n->value;
    case Node::Attribute:
      return f_.value(n->value.toString());
    case Node::Variable:
      return vars_.value(n->value.toString());
    case Node::Unary:
      return unary(n);
    case Node::Chain:
      return chain(n);
    case Node::Binary:
      break;
    }
    // Both sides are evaluated before the operator is looked at, so a failure on either side is
    // noted.
    return compare(n->op, eval(n->children.at(0).get()), eval(n->children.at(1).get()));
  }

private:
  QVariant failed(const QString& reason)
  {
    // Later failures are often consequences of the first, so a reason already kept is not
    // replaced.
    if (err_ && err_->isEmpty())
      *err_ = reason;
    return unknown();
  }

  QVariant unary(const Node* n)
  {
    if (n->op == QLatin1String("NOT")) {
      // No answer stays no answer under NOT, instead of turning into true.
      const int truth = truthOf(eval(n->children.at(0).get()));
      return truth < 0 ? unknown() : QVariant(truth == 0);
    }
    if (n->op == QLatin1String("HAS") || n->op == QLatin1String("MISSING")) {
      const Node* c = n->children.at(0).get();
      const QString name = c->value.toString();
      // A literal is taken as the attribute's name here, so lanes and @Value(lanes) ask the same
      // thing. Other operands are evaluated, and the question is whether a value came out.
      const bool has = c->kind == Node::Attribute || c->kind == Node::Literal
                           ? f_.has(name) && !isMissing(f_.value(name))
                           : !isMissing(eval(c));
      return n->op == QLatin1String("HAS") ? has : !has;
    }
    double d = 0;
    const QVariant v = eval(n->children.at(0).get());
    return asNumber(v, &d) ? numberResult(-d)
                           : failed(QStringLiteral("\"%1\" is not a number").arg(v.toString()));
  }

  // Left to right, as "a - b + c" is "(a - b) + c"; AND and OR stop once decided.
  QVariant chain(const Node* n)
  {
    // The parser closes a chain at each precedence level, so AND and OR are never mixed with each
    // other or with arithmetic, and the first operator tells the kind.
    const QString& first = n->ops.front();
    if (first == QLatin1String("AND") || first == QLatin1String("OR")) {
      // A part without an answer decides nothing: "a OR b" is true when
      // b is, "a AND b" false when b is false, and otherwise has no answer.
      const bool isAnd = first == QLatin1String("AND");
      bool answered = true;
      for (const auto& child : n->children) {
        // Parts behind the deciding one are not evaluated and leave no reason: "1 = 2 AND 1 / 0 =
        // 1" is plainly false, while with the parts swapped the division is noted first.
        const int truth = truthOf(eval(child.get()));
        if (truth < 0)
          answered = false;
        else if ((truth == 1) != isAnd)
          return !isAnd;
      }
      return answered ? QVariant(isAnd) : unknown();
    }
    // The order shows in mixed sums: "1 + 2 + 'a'" gives "3a", but "'a' + 1 + 2" gives "a12",
    // since the value is already a text when the numbers come.
    QVariant value = eval(n->children.front().get());
    for (qsizetype i = 0; i < n->ops.size(); ++i) {
      const QVariant next = eval(n->children.at(size_t(i) + 1).get());
      if (value.typeId() == QMetaType::QString && joinsText(n->ops.at(i), value, next)) {
        // A long sum of texts grows one string, not a copy a term.
        const QString tail = next.toString();
        if (!fits(static_cast<const QString*>(value.constData())->size(), tail.size()))
          return unknown();
        // The string is moved out, extended and put back, which keeps a long sum linear. data()
        // detaches first, so a literal still shared with the tree is not emptied.
        QString text = std::move(*static_cast<QString*>(value.data()));
        text += tail;
        value.setValue(std::move(text));
        continue;
      }
      value = arithmetic(n->ops.at(i), value, next);
    }
    return value;
  }

  // + joins texts; a number and a missing value make no value.
  static bool joinsText(const QString& op, const QVariant& a, const QVariant& b)
  {
    // Unknown values are turned away first, because they would otherwise pass as missing ones and
    // join as empty text.
    if (op != QLatin1String("+") || isUnknown(a) || isUnknown(b))
      return false;
    double x = 0;
    const bool aNumber = asNumber(a, &x);
    const bool bNumber = asNumber(b, &x);
    // "2" + "3" is 5, as both texts are numbers, and "2" + "a" is "2a". A word and a missing value
    // give the word.
    return !(aNumber && bNumber) && !(aNumber && isMissing(b)) && !(bNumber && isMissing(a));
  }

  // Whether a text of these two parts stays within the bound; when not,
  // the reason is kept and the value is none.
  bool fits(qint64 first, qint64 second)
  {
    // Checked before the joined text is built. The first overrun replaces any reason already kept,
    // unlike in failed().
    if (first + second <= bound_)
      return true;
    if (!boundReached_ && err_)
      *err_ = QStringLiteral("a text of %1 characters, which %2")
                  .arg(first + second)
                  .arg(RunBounds::exceeds(bound_, QStringLiteral("a value"), RunBounds::kValueSetting));
    boundReached_ = true;
    return false;
  }

  QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
  {
    if (joinsText(op, a, b)) {
      const QString first = a.toString();
      const QString second = b.toString();
      return fits(first.size(), second.size()) ? QVariant(first + second) : unknown();
    }
    double x = 0;
    double y = 0;
    // Reached for + only when joining was ruled out, so a failure here means an unknown value or a
    // number beside a missing one.
    const bool numbers = asNumber(a, &x) && asNumber(b, &y);
    if (!numbers)
      return failed(
          QStringLiteral("%1 needs two numbers, not \"%2\" and \"%3\"").arg(op, a.toString(), b.toString()));
    if (op == QLatin1String("+"))
      return numberResult(x + y);
    if (op == QLatin1String("-"))
      return numberResult(x - y);
    if (op == QLatin1String("*"))
      return numberResult(x * y);
    // Covers / and %, the two operators left at this point.
    if (y == 0)
      return failed(QStringLiteral("division by zero"));
    // A quotient stays a double even when it is whole: 6 / 2 is 3.0.
    return op == QLatin1String("/") ? QVariant(x / y) : numberResult(std::fmod(x, y));
  }

  static QVariant compare(const QString& op, const QVariant& a, const QVariant& b)
  {
    if (isUnknown(a) || isUnknown(b))
      return unknown();
    const QString s = a.toString();
    const QString t = b.toString();
    // The text operators are case-sensitive and read a missing value as empty text, so a missing
    // attribute gives false for Contains 'x' rather than no answer.
    if (op == QLatin1String("CONTAINS"))
      return s.contains(t);
    if (op == QLatin1String("BEGINS WITH"))
      return s.startsWith(t);
    if (op == QLatin1String("ENDS WITH"))
      return s.endsWith(t);
    // The pattern is not anchored: a match anywhere in the text is enough unless it uses ^ and $.
    if (op == QLatin1String("MATCHES REGEX"))
      return QRegularExpression(t).match(s).hasMatch();
    double x = 0;
    double y = 0;
    const bool aNumber = asNumber(a, &x);
    const bool bNumber = asNumber(b, &y);
    const bool equality = op == QLatin1String("=") || op == QLatin1String("!=");
    // Two missing values are equal, and a missing value differs from a word, because these cases
    // go on to the text comparison with an empty text.
    const bool missing = isMissing(a) || isMissing(b);
    // A missing value passes no ordering, and no comparison with a number.
    if (missing && (!equality || aNumber || bNumber))
      return unknown();
    int order = 0;
    qlonglong i = 0;
    qlonglong j = 0;
    if (aNumber && bNumber) {
      if (std::isnan(x) || std::isnan(y))
        return unknown();
      // 9007199254740993 and 9007199254740992 become the same double; compared as integers they
      // differ.
      if (asInteger(a, &i) && asInteger(b, &j))
        order = i < j ? -1 : i > j ? 1 : 0;
      else
        order = x < y ? -1 : x > y ? 1 : 0;
    } else if ((aNumber && a.typeId() != QMetaType::Bool) || (bNumber && b.typeId() != QMetaType::Bool)) {
      // A number and a word: never equal, and in no order.
      if (!equality)
        return false;
      // Any value but 0 would do: only = and != get here, and they come out as false and true.
      order = 1;
    } else {
      // Two texts compare by their characters, case included. A Bool beside a word also lands
      // here, so that true equals "true".
      order = s.compare(t);
    }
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

  // Feature and variables are held by reference, so an Evaluator must not outlive the call that
  // made it.
  const EngineFeature& f_;
  const QHash<QString, QVariant>& vars_;
  QString* err_;
  qint64 bound_;
  bool boundReached_ = false;
};

} // namespace

// These are defined here because destroying or moving root_ needs the complete Node, which only
// this file has.
EngineExpression::EngineExpression() = default;
EngineExpression::~EngineExpression() = default;
EngineExpression::EngineExpression(EngineExpression&&) noexcept = default;
EngineExpression& EngineExpression::operator=(EngineExpression&&) noexcept = default;

bool EngineExpression::parse(const QString& text, QString* error)
{
  Parser parser(text);
  // A failed parse also discards the tree of an earlier successful one; *error is written only on
  // failure.
  root_ = parser.parseAll(error);
  return root_ != nullptr;
}

QVariant EngineExpression::evaluate(const EngineFeature& feature,
                                    const QHash<QString, QVariant>& variables) const
{
  // No reasons are collected and no length bound is set, so a failed part can still be outweighed,
  // as in "1 / 0 = 1 OR 2 = 2", which is true here.
  const QVariant value = Evaluator(feature, variables, nullptr).eval(root_.get());
  return isUnknown(value) ? QVariant() : value;
}

QVariant EngineExpression::evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables,
                                    QString* error) const
{
  return evaluate(feature, variables, error, nullptr);
}

QVariant EngineExpression::evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables,
                                    QString* error, bool* boundReached) const
{
  // A part that cannot be computed leaves the whole without a value, not one
  // computed on from the gap.
  QString reason;
  // Reasons are gathered only when the caller passes error, while the length bound holds either
  // way.
  Evaluator evaluator(feature, variables, error ? &reason : nullptr, valueBound_);
  const QVariant value = evaluator.eval(root_.get());
  if (boundReached)
    *boundReached = evaluator.boundReached();
  // Written on success too, so an empty text tells the caller that nothing failed.
  if (error)
    *error = reason;
  // Any noted reason voids the result, even where an OR was decided by another part.
  return reason.isEmpty() && !isUnknown(value) ? value : QVariant();
}

EngineExpression::Truth EngineExpression::truth(const EngineFeature& feature,
                                                const QHash<QString, QVariant>& variables) const
{
  const int truth = truthOf(Evaluator(feature, variables, nullptr).eval(root_.get()));
  return truth < 0 ? Truth::Unknown : truth == 1 ? Truth::True : Truth::False;
}

bool EngineExpression::test(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const
{
  // Unknown counts as not met, so a condition and its NOT can both give false for the same
  // feature.
  return truth(feature, variables) == Truth::True;
}
