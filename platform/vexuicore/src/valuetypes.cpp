/*
 * Gives the two static QString constants of Core their values.
 */
#include "vexuicore/valuetypes.h"

namespace ui::core {

const QString Core::kInactiveString = QStringLiteral("<Unused>");
const QString Core::kDefaultAttributeType = QStringLiteral("vex_varchar(200)");

} // namespace ui::core
