#pragma once
// The prompt cache of the assistant. Both switches are static so that
// AICache::instance()->enable() and AICache::disable() both work; every
// call is recorded ("vexprompter", "AICache::enable" / "AICache::disable").

#include <QObject>

namespace ui::prompter {

class AICache : public QObject
{
  Q_OBJECT
public:
  static AICache* instance();

  static void enable();
  static void disable();
  static bool isEnabled();

private:
  AICache() = default;
};

} // namespace ui::prompter
