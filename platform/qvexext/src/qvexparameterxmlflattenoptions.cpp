#include "qvexext/qvexparameterxmlflattenoptions.h"

#include "qvexext/qvexqueryview.h"

QVEXParameterXmlFlattenOptions::QVEXParameterXmlFlattenOptions(ui::param::model::Parameter* parameter,
                                                               QWidget* parent)
    : QVEXParameterInnerForm(parameter, innerLines(), parent)
{}

QStringList QVEXParameterXmlFlattenOptions::innerLines()
{
  return {QStringLiteral("GUI CHECKBOX XML_FLATTEN YES%NO Flatten Nested Elements"),
          QStringLiteral("DEFAULT_VALUE XML_FLATTEN YES"),
          QStringLiteral("GUI STRING XML_SEPARATOR Nested Name Separator:"),
          QStringLiteral("DEFAULT_VALUE XML_SEPARATOR ."),
          QStringLiteral("GUI CHECKBOX XML_ATTRIBUTES YES%NO Read Element Attributes"),
          QStringLiteral("DEFAULT_VALUE XML_ATTRIBUTES YES"),
          QStringLiteral("GUI OPTIONAL TEXT XML_IGNORE Elements to Leave Out:")};
}

void QVEXParameterXmlFlattenOptions::styleAllParams(const QColor& colour)
{
  for (QVEXParameter* inner : innerView()->parameters()) {
    inner->styleValue(colour);
    inner->highlightLabel(colour);
  }
}

void QVEXParameterXmlFlattenOptions::styleParamValues(const QStringList& names, const QColor& colour)
{
  for (const QString& name : names)
    if (QVEXParameter* inner = innerView()->parameterNamed(name))
      inner->styleValue(colour);
}
