/*
 * Refines the definition-based context with a name that can override the definition's own, and
 * with a test for parameters whose whole value refers to another parameter.
 */
#include "ui/xform/view/uicontext.h"

#include "transformercfg.h"

#include <QRegularExpression>

namespace ui::xform::view {

UIContext::UIContext(const TransformerCfg* definition) : TransformerModelContext(definition) {}

UIContext::~UIContext() = default;

QString UIContext::transformerName() const
{
  return m_name.isEmpty() ? TransformerModelContext::transformerName() : m_name;
}

bool UIContext::isParameterReference(const QString& parameterName, QString& referencedName) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  if (!cfg || !cfg->hasParameter(parameterName))
    return false;
  // The whole value must match: $(WIDTH) gives WIDTH, while $(WIDTH)+1 is no reference and leaves
  // referencedName unchanged.
  static const QRegularExpression reference(QStringLiteral("^\\$\\(([A-Za-z0-9_]+)\\)$"));
  const QRegularExpressionMatch match = reference.match(cfg->parameterValue(parameterName, 0));
  if (!match.hasMatch())
    return false;
  referencedName = match.captured(1);
  return true;
}

} // namespace ui::xform::view
