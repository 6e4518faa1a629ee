/*
 * Hands texts back untranslated and reports English as the loaded language.
 */
#include "vexuicore/localizer.h"

namespace ui::core {

QString Localizer::localize(const QString& text, const QString&) { return text; }

QString Localizer::loadedLanguage() { return QStringLiteral("en"); }

} // namespace ui::core
