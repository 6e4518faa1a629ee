#pragma once
// The build a package or an exchange entry requires, read from its JSON
// description; used by the package installer and the exchange state.

#include <QJsonValue>

namespace ui::core {

// 0 when the value gives none, -1 when it is not a whole build number; a
// number past any build reads as the largest int, never as a small one.
int requiredBuildNumber(const QJsonValue& value);

} // namespace ui::core
