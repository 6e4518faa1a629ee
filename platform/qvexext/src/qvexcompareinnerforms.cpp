/*
 * Compares two inner forms by parameter value and returns, for each side, the names that differ or
 * that the other side lacks. The multi-parameter, authenticator and flatten-option variants are
 * kinds of inner form and share the one comparison.
 */
#include "qvexext/qvexcompareinnerforms.h"

#include "qvexext/qvexparameterauthenticator.h"
#include "qvexext/qvexparametermultiparam.h"
#include "qvexext/qvexparameterxmlflattenoptions.h"
#include "ui/param/model/form.h"

namespace {

// The names of `side` whose value the other side lacks or holds otherwise,
// in form order.
QStringList differing(const ui::param::model::Form* side, const QHash<QString, QString>& mine,
                      const QHash<QString, QString>& other)
{
  // With x=1, y=2 on one side and x=1, y=3, z=4 on the other, the results are {y} and {y, z}.
  // Names listed by the form but without a value in `mine` are skipped.
  QStringList names;
  for (const QString& name : side->parameterNames())
    if (mine.contains(name) && (!other.contains(name) || other.value(name) != mine.value(name)))
      names << name;
  return names;
}

} // namespace

QPair<QStringList, QStringList> QVEXCompareInnerForms(const QVEXParameterInnerForm* a,
                                                      const QVEXParameterInnerForm* b)
{
  // With one form missing, both lists are empty; its absence is not reported as a difference.
  if (!a || !b)
    return {};
  const QHash<QString, QString> valuesA = a->innerValues();
  const QHash<QString, QString> valuesB = b->innerValues();
  return {differing(a->innerForm(), valuesA, valuesB), differing(b->innerForm(), valuesB, valuesA)};
}

QPair<QStringList, QStringList> QVEXCompareMultiParams(const QVEXParameterMultiParam* a,
                                                       const QVEXParameterMultiParam* b)
{
  return QVEXCompareInnerForms(a, b);
}

QPair<QStringList, QStringList> QVEXCompareAuthenticators(const QVEXParameterAuthenticator* a,
                                                          const QVEXParameterAuthenticator* b)
{
  return QVEXCompareInnerForms(a, b);
}

QPair<QStringList, QStringList> QVEXCompareXmlFlattenOptions(const QVEXParameterXmlFlattenOptions* a,
                                                             const QVEXParameterXmlFlattenOptions* b)
{
  return QVEXCompareInnerForms(a, b);
}
