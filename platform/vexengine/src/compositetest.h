#pragma once
// The Tester's composite expression: its numbered test clauses joined by
// AND, OR and NOT with brackets, as in "1 AND (2 OR NOT 3)". AND binds
// more tightly than OR; the words are read without regard to case.

#include <QList>
#include <QString>
#include <memory>

class CompositeTest
{
public:
  CompositeTest();
  ~CompositeTest();
  CompositeTest(CompositeTest&&) noexcept;
  CompositeTest& operator=(CompositeTest&&) noexcept;

  // False with the reason when the text is not such an expression or names
  // a clause beyond the count.
  bool parse(const QString& text, int clauses, QString* error);
  // results: each clause's answer, clause 1 first: 1 true, 0 false, -1 none
  // (a missing value compared). The answer in the same terms: a clause
  // without an answer never makes the whole true on its own.
  int evaluate(const QList<int>& results) const;

  struct Node;

private:
  std::unique_ptr<Node> root_;
};
