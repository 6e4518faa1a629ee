#include "vex/brelk_rest_api/documentmanager.h"

#include "exchangestate.h"

#include <QPointer>
#include <QTimer>
#include <memory>

namespace vex::brelk_rest_api {

DocumentManager* DocumentManager::instance()
{
  static const std::unique_ptr<DocumentManager> manager(new DocumentManager());
  return manager.get();
}

void DocumentManager::refresh()
{
  ExchangeState& state = ExchangeState::get();
  if (!state.reload())
    return;
  // The client delivers its change notices later, as the real one does.
  QPointer<DocumentManager> self(this);
  QPointer<Cache> cache(Cache::instance_);
  QTimer::singleShot(0, this, [self, cache] {
    if (cache)
      emit cache->documentsChanged();
    if (self)
      emit self->documentsChanged();
  });
}

} // namespace vex::brelk_rest_api
