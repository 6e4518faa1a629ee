/*
 * Builds tooltip texts from a parameter's caption and decoded value; the parameter may be null.
 */
#include "ui/param/model/tooltip.h"

#include "ui/param/model/parameter.h"

namespace ui::param::model {

ToolTipGenerator::ToolTipGenerator(const Parameter* parameter) : parameter_(parameter) {}

QString ToolTipGenerator::shortValueText() const
{
  if (!parameter_)
    return QString();
  QString text =
      Parameter::getValueAsDisplayString(parameter_->storedValue(), parameter_->encodedOrPartsEncoded());
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Keeps the result within 80 characters: 81 become the first 77 plus three dots.
  if (text.size() > 80)
    text = text.left(77) + QStringLiteral("...");
  return text;
}

// The caption is escaped, while description and extra are inserted as markup. Empty parts are
// skipped, so no stray line breaks appear.
QString ToolTipGenerator::htmlDescription(const QString& description, const QString& extra) const
{
  QStringList parts;
  if (showCaption_ && parameter_ && !parameter_->captionNoColon().isEmpty())
    parts << QStringLiteral("<b>%1</b>").arg(parameter_->captionNoColon().toHtmlEscaped());
  if (!description.isEmpty())
    parts << description;
  if (!extra.isEmpty())
    parts << extra;
  return parts.join(QStringLiteral("<br>"));
}

std::unique_ptr<ToolTipGenerator> ToolTip::createTooltipGenerator(const Parameter* parameter)
{
  return std::make_unique<ToolTipGenerator>(parameter);
}

} // namespace ui::param::model
