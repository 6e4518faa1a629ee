#pragma once
// A transformer type's user defaults: the values the user saved from one
// transformer, given to every new transformer of that type. Used by the
// document controller when the model stores a transformer's defaults.

#include <QHash>
#include <QString>

class TransformerCfg;
namespace ui::param::def {
class IUIContext;
}

namespace ui::xform::view {

// Stores the definition's current values as its type's user defaults (in
// `defaults.ini`, context "VEX_SAVE_TO_WORKSPACE", one set per type); the
// context, when given, names the parameters the form offers.
void saveVexDefaults(const ui::param::def::IUIContext* context, const TransformerCfg* definition);
// Gives the definition its type's saved user defaults; nothing when none.
void loadUserDefaults(TransformerCfg* definition);
// The saved user defaults of the definition's type; empty when none.
QHash<QString, QString> userDefaults(const TransformerCfg* definition);
// Forgets the defaults read so far, so the next load reads the store again.
void clearCachedDefaults();

} // namespace ui::xform::view
