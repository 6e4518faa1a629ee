#pragma once
// Translation of texts (no translations are installed: texts come back unchanged).

#include <QString>

namespace ui::core {

class Localizer
{
public:
  static QString localize(const QString& text, const QString& context = {});
  static QString loadedLanguage(); // "en"
};

} // namespace ui::core
