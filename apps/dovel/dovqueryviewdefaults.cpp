#include "dovqueryviewdefaults.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"

DovQueryViewDefaults::DovQueryViewDefaults(QVEXQueryView* view, const QString& transformerType)
    : m_view(view), m_key(QStringLiteral("Transformer/") + transformerType)
{}

QHash<QString, QString> DovQueryViewDefaults::getDefaults() const
{
  QHash<QString, QString> values;
  if (m_view)
    for (QVEXParameter* field : m_view->parameters())
      values.insert(field->name(), field->value());
  return values;
}

void DovQueryViewDefaults::setDefaults(const QHash<QString, QString>& defaults)
{
  if (!m_view)
    return;
  for (QVEXParameter* field : m_view->parameters()) {
    const auto it = defaults.constFind(field->name());
    if (it != defaults.cend() && !field->isReadOnly() && field->value() != it.value())
      field->setToValue(it.value());
  }
}
