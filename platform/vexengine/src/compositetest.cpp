/*
 * Reads a boolean expression over test numbers into a tree, then evaluates that tree in
 * three-valued logic. Parsing splits the text into tokens and descends recursively, one method per
 * precedence level; a null node carries a failure up through the levels while the message waits in
 * the parser. Evaluation only reads the tree, so one successful parse serves many sets of answers.
 */
#include "compositetest.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

// A Clause has no children, Not has one, And and Or have exactly two; evaluateNode indexes
// children by this rule without checking.
struct CompositeTest::Node
{
  enum Kind
  {
    Clause,
    Not,
    And,
    Or
  } kind = Clause;
  int clause = 0; // 0-based
  std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = CompositeTest::Node;

class Parser
{
public:
  Parser(const QString& text, int clauses) : clauses_(clauses)
  {
    // The last alternative turns a stray character into a token of its own, so "1 & 2" fails at
    // "&" instead of being read as "1 2".
    static const QRegularExpression token(QStringLiteral("\\d+|[A-Za-z]+|\\(|\\)|\\S"));
    for (auto it = token.globalMatch(text); it.hasNext();)
      tokens_ << it.next().captured(0);
  }

  std::unique_ptr<Node> parseAll(QString* error)
  {
    std::unique_ptr<Node> root = parseOr();
    // parseOr stops at the first token it cannot use: "1 2" leaves "2", and "1)" leaves the
    // bracket.
    if (root && pos_ < tokens_.size())
      fail(QStringLiteral("\"%1\" is not expected there").arg(tokens_.at(pos_)));
    if (!error_.isEmpty()) {
      *error = error_;
      return nullptr;
    }
    return root;
  }

private:
  bool word(const char* w)
  {
    if (pos_ < tokens_.size() && tokens_.at(pos_).compare(QLatin1String(w), Qt::CaseInsensitive) == 0) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::unique_ptr<Node> fail(const QString& message)
  {
    // The first message stays, as it is the one nearest the cause.
    if (error_.isEmpty())
      error_ = message;
    return nullptr;
  }
  std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
  {
    if (!a || !b)
      return nullptr;
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->children.push_back(std::move(a));
    n->children.push_back(std::move(b));
    return n;
  }
  std::unique_ptr<Node> parseOr()
  {
    std::unique_ptr<Node> left = parseAnd();
    // Chains group to the left: "1 OR 2 OR 3" becomes (1 OR 2) OR 3. A failed operand makes join
    // return null, which ends the loop.
    while (left && word("OR"))
      left = join(Node::Or, std::move(left), parseAnd());
    return left;
  }
  std::unique_ptr<Node> parseAnd()
  {
    std::unique_ptr<Node> left = parseNot();
    while (left && word("AND"))
      left = join(Node::And, std::move(left), parseNot());
    return left;
  }
  std::unique_ptr<Node> parseNot()
  {
    // NOT takes only the next operand, so "NOT 1 AND 2" means (NOT 1) AND 2; the recursion admits
    // "NOT NOT 1".
    if (word("NOT")) {
      std::unique_ptr<Node> inner = parseNot();
      if (!inner)
        return nullptr;
      auto n = std::make_unique<Node>();
      n->kind = Node::Not;
      n->children.push_back(std::move(inner));
      return n;
    }
    if (pos_ >= tokens_.size())
      return fail(QStringLiteral("a test number is missing at the end"));
    const QString t = tokens_.at(pos_++);
    if (t == QLatin1String("(")) {
      std::unique_ptr<Node> inner = parseOr();
      if (inner && !word(")"))
        return fail(QStringLiteral("missing \")\""));
      return inner;
    }
    bool ok = false;
    const int number = t.toInt(&ok);
    if (!ok)
      return fail(QStringLiteral("\"%1\" is not a test number").arg(t));
    if (number < 1 || number > clauses_)
      return fail(QStringLiteral("there is no test %1 (the Tester has %2)").arg(number).arg(clauses_));
    auto n = std::make_unique<Node>();
    n->clause = number - 1;
    return n;
  }

  QStringList tokens_;
  int pos_ = 0;
  int clauses_ = 0;
  QString error_;
};

// -1 no answer, 0 false, 1 true: NOT of no answer is none, AND and OR
// answer when the answered parts decide.
int evaluateNode(const Node* n, const QList<int>& results)
{
  switch (n->kind) {
  case Node::Clause:
    // A list shorter than the clause number counts as no answer.
    return results.value(n->clause, -1);
  case Node::Not: {
    const int truth = evaluateNode(n->children.at(0).get(), results);
    return truth < 0 ? -1 : 1 - truth;
  }
  case Node::And:
  case Node::Or: {
    // The value that settles the operator alone: 0 for AND, 1 for OR. With AND, -1 and 0 give 0,
    // -1 and 1 give -1, 1 and 1 give 1.
    const int decides = n->kind == Node::And ? 0 : 1;
    const int a = evaluateNode(n->children.at(0).get(), results);
    if (a == decides)
      return a;
    const int b = evaluateNode(n->children.at(1).get(), results);
    if (b == decides)
      return b;
    return a < 0 || b < 0 ? -1 : 1 - decides;
  }
  }
  return -1;
}

} // namespace

// These members are defined here because destroying root_ needs the complete Node, which the
// header only declares.
CompositeTest::CompositeTest() = default;
CompositeTest::~CompositeTest() = default;
CompositeTest::CompositeTest(CompositeTest&&) noexcept = default;
CompositeTest& CompositeTest::operator=(CompositeTest&&) noexcept = default;

bool CompositeTest::parse(const QString& text, int clauses, QString* error)
{
  Parser parser(text, clauses);
  // A failed parse also drops the earlier tree, after which evaluate() answers -1.
  root_ = parser.parseAll(error);
  return root_ != nullptr;
}

int CompositeTest::evaluate(const QList<int>& results) const
{
  return root_ ? evaluateNode(root_.get(), results) : -1;
}
