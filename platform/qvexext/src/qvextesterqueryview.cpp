/*
 * Query view for test conditions, built on a parameter form. One constructor creates the form from
 * the default GUI lines, the other takes a form made by the caller; both keep the operator list in
 * m_operators, because the lines do not carry it.
 */
#include "qvexext/qvextesterqueryview.h"

#include "ui/param/model/form.h"

QVEXTesterQueryView::QVEXTesterQueryView(const QStringList& operators, QWidget* parent)
    : QVEXQueryView(new ui::param::model::Form(defaultGuiLines(operators)), parent), m_operators(operators)
{
  setObjectName(QStringLiteral("QVEXTesterQueryView"));
}

QVEXTesterQueryView::QVEXTesterQueryView(ui::param::model::Form* form, const QStringList& operators,
                                         QWidget* parent)
    : QVEXQueryView(form, parent), m_operators(operators)
{
  setObjectName(QStringLiteral("QVEXTesterQueryView"));
}

// These texts are the operators themselves, not translated labels, so changing one changes the
// value that is offered.
QStringList QVEXTesterQueryView::defaultTesterOperatorSet()
{
  return {QStringLiteral("="),
          QStringLiteral("!="),
          QStringLiteral("<"),
          QStringLiteral(">"),
          QStringLiteral("<="),
          QStringLiteral(">="),
          QStringLiteral("In Range"),
          QStringLiteral("Contains"),
          QStringLiteral("Begins With"),
          QStringLiteral("Ends With"),
          QStringLiteral("Matches Regex"),
          QStringLiteral("Attribute Has A Value"),
          QStringLiteral("Attribute Is Missing")};
}

QStringList QVEXTesterQueryView::defaultGuiLines(const QStringList& operators, const QString& lineSeparator,
                                                 bool optionalClauses)
{
  // The operators and the clause separator are what the clauses may use;
  // the lines themselves are the same for every operator set.
  Q_UNUSED(operators);
  Q_UNUSED(lineSeparator);
  // BOOL_OP and TEST_CLAUSE tie the lines together: the group, the fields and the default refer to
  // them by name, so a rename has to be made in all of them. Only the TEST_CLAUSE line depends on
  // optionalClauses; BOOL_OP starts as OR.
  return {QStringLiteral("GUI NAMEDGROUP CONDITION BOOL_OP%TEST_CLAUSE Condition"),
          QStringLiteral("GUI LOOKUP_CHOICE BOOL_OP \"AND\",AND%\"OR\",OR Logic:"),
          optionalClauses ? QStringLiteral("GUI OPTIONAL TEXT TEST_CLAUSE Test Clauses:")
                          : QStringLiteral("GUI TEXT TEST_CLAUSE Test Clauses:"),
          QStringLiteral("DEFAULT_MACRO BOOL_OP OR")};
}
