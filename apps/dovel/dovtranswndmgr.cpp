#include "dovtranswndmgr.h"

#include "dovmainwindow.h"

#include "dovplatform.h"

DovTransWndMgr::DovTransWndMgr(DovMainWindow* window) : QObject(window), m_window(window) {
  setObjectName("DovTransWndMgr");
  m_store = std::make_unique<vexutil::ex::TemporaryFileStore>(QStringLiteral("dovrun"), true, true);
}

DovTransWndMgr::~DovTransWndMgr() = default;

QString DovTransWndMgr::runFolder() const {
  return m_store ? m_store->baseFolder() : QString();
}
