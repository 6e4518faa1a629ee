/*
 * Builds an inner form from the lines packed in the parameter's config string and leaves the value
 * handling to QVEXParameterInnerForm.
 */
#include "qvexext/qvexparametermultiparam.h"

#include "qvexext/qvexqueryview.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

QVEXParameterMultiParam::QVEXParameterMultiParam(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameterInnerForm(parameter, innerLines(parameter ? parameter->configString() : QString()), parent)
{}

QStringList QVEXParameterMultiParam::innerLines(const QString& config)
{
  QStringList lines;
  // Split first, decoded after, so a percent sign that comes out of decoding does not cut a line.
  for (const QString& encoded : config.split(QLatin1Char('%'), Qt::SkipEmptyParts))
    lines << ui::core::vexParsableTextDecode(encoded);
  return lines;
}

// A name the inner view does not know is ignored.
void QVEXParameterMultiParam::styleParameter(const QString& name, const QColor& colour)
{
  if (QVEXParameter* inner = innerView()->parameterNamed(name))
    inner->styleValue(colour);
}
