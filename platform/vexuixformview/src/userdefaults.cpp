/*
 * Saves a transformer's parameter values as the user's defaults and puts them back into a
 * definition later. Values are stored per transformer name through DefaultManager, with a cache
 * shared by the whole process in front of it. Loading reads through that cache, and saving updates
 * both.
 */
#include "ui/xform/view/userdefaults.h"

#include "seams/reset.h"
#include "transformercfg.h"
#include "ui/param/model/defaultmanager.h"

#include <QHash>

namespace ui::xform::view {

namespace {
const QString kContext = QStringLiteral("VEX_SAVE_TO_WORKSPACE");

// Read once per type; a save replaces the type's entry.
QHash<QString, QHash<QString, QString>>& cache()
{
  // Allocated once and never deleted, so the reset hook's pointer stays valid; a reset only
  // empties it.
  static QHash<QString, QHash<QString, QString>>* values = [] {
    auto* created = new QHash<QString, QHash<QString, QString>>;
    platform::seams::onReset([created] { created->clear(); });
    return created;
  }();
  return *values;
}

QString setIdOf(const TransformerCfg* definition) { return definition->name(); }
} // namespace

void saveVexDefaults(const ui::param::def::IUIContext* context, const TransformerCfg* definition)
{
  Q_UNUSED(context);
  if (!definition || definition->name().isEmpty())
    return;
  QHash<QString, QString> values;
  for (const QString& name : definition->getParameterNames())
    values.insert(name, definition->parameterValue(name, 0));
  ui::param::model::DefaultManager(kContext).updateDefaultSetValues(setIdOf(definition), values);
  // Without this, a set read earlier would hide the values just saved.
  cache().insert(setIdOf(definition), values);
}

QHash<QString, QString> userDefaults(const TransformerCfg* definition)
{
  if (!definition || definition->name().isEmpty())
    return {};
  const QString setId = setIdOf(definition);
  auto found = cache().find(setId);
  // An empty set is cached too, so a type without saved defaults is not looked up again.
  if (found == cache().end())
    found = cache().insert(setId, ui::param::model::DefaultManager(kContext).getDefaultSetValues(setId));
  return *found;
}

void loadUserDefaults(TransformerCfg* definition)
{
  const QHash<QString, QString> saved = userDefaults(definition);
  // A null definition also gives an empty saved set, so the loop below never dereferences it.
  const QStringList names = definition ? definition->getParameterNames() : QStringList();
  // Saved names the definition does not have are skipped, and parameters without a saved value
  // keep theirs.
  for (auto it = saved.cbegin(); it != saved.cend(); ++it)
    if (names.contains(it.key()))
      definition->setParameterValue(it.key(), it.value());
}

void clearCachedDefaults() { cache().clear(); }

} // namespace ui::xform::view
