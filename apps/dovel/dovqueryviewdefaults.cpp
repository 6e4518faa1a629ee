/*
 * Moves sets of named values between a form's fields and the stored defaults of a transformer
 * type. getDefaults and setDefaults touch only the form, while storeDefaults and storedDefaults go
 * through the definition of the transformer. That transformer is looked up again on each call,
 * because it can go while the form is still open.
 */
#include "dovqueryviewdefaults.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "transformercfg.h"
#include "ui/xform/view/userdefaults.h"

#include <memory>

// The key joins a fixed prefix and the type: "Clipper" gives "Transformer/Clipper".
DovQueryViewDefaults::DovQueryViewDefaults(QVEXQueryView* view, const QString& transformerType,
                                           std::function<DovTransformerNode*()> node)
    : m_view(view), m_key(QStringLiteral("Transformer/") + transformerType), m_node(std::move(node))
{}

bool DovQueryViewDefaults::storeDefaults(const QHash<QString, QString>& defaults)
{
  DovTransformerNode* node = m_node ? m_node() : nullptr;
  TransformerCfg* definition = node ? node->transformerCfg() : nullptr;
  DovSuperDoc* superDoc = node && node->document() ? node->document()->parent() : nullptr;
  DovSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
  // Each link from node to delegate may be null; a missing one ends the call with nothing stored.
  if (!definition || !delegate)
    return true;
  // A copy carries the form's values, applied or not: the transformer keeps
  // its own until the user applies.
  std::unique_ptr<TransformerCfg> stored(definition->copy());
  if (!stored)
    return true;
  const QStringList names = stored->getParameterNames();
  // Names the definition does not know are skipped, so a field that exists only in the form is not
  // stored.
  for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
    if (names.contains(it.key()))
      stored->setParameterValue(it.key(), it.value(), false);
  // Stored as the model stores a transformer's defaults.
  delegate->saveTransformerDefaults(stored.get(), false);
  return true;
}

std::optional<QHash<QString, QString>> DovQueryViewDefaults::storedDefaults() const
{
  DovTransformerNode* node = m_node ? m_node() : nullptr;
  return ui::xform::view::userDefaults(node ? node->transformerCfg() : nullptr);
}

QHash<QString, QString> DovQueryViewDefaults::getDefaults() const
{
  QHash<QString, QString> values;
  // The view is a guarded pointer: once the form is deleted the result is an empty set.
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
    // A field that already shows the value is not set again.
    const auto it = defaults.constFind(field->name());
    if (it != defaults.cend() && !field->isReadOnly() && field->value() != it.value())
      field->setToValue(it.value());
  }
}
