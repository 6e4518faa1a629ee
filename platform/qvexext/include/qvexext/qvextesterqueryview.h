#pragma once
// The test-condition form of breakpoints: a logic choice and test clauses.

#include "qvexext/qvexqueryview.h"

class QVEXTesterQueryView : public QVEXQueryView
{
  Q_OBJECT
public:
  // Builds the form from defaultGuiLines(operators) and owns it.
  explicit QVEXTesterQueryView(const QStringList& operators = defaultTesterOperatorSet(),
                               QWidget* parent = nullptr);
  // Shows a form the caller built from its own lines (the tester's lines
  // among them); the view owns the form when it has no other Qt parent.
  QVEXTesterQueryView(ui::param::model::Form* form, const QStringList& operators, QWidget* parent = nullptr);

  static QStringList defaultTesterOperatorSet();
  // The tester's GUI lines; lineSeparator separates clauses inside the
  // test-clause value (named in the clause prompt's tool tip), and
  // optionalClauses lets the clauses be empty.
  static QStringList defaultGuiLines(const QStringList& operators,
                                     const QString& lineSeparator = QStringLiteral("\\n"),
                                     bool optionalClauses = true);

  QStringList operators() const { return m_operators; }

private:
  QStringList m_operators;
};
