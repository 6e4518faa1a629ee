/*
 * Hands out one Manager at a time through a QPointer, which turns null when the object is deleted,
 * so that instance() builds another; that one starts without a logger.
 */
#include "vex/vessen_rest_api/manager.h"

#include "seams/reset.h"

#include <QPointer>

namespace vex::vessen_rest_api {

namespace {

QPointer<Manager>& current()
{
  static QPointer<Manager> manager;
  return manager;
}

} // namespace

Manager* Manager::instance()
{
  // A static initialiser, so the reset hook is registered once however many managers follow.
  static const bool registered = [] {
    platform::seams::onReset([] {
      if (current())
        current()->setLogger(nullptr);
    });
    return true;
  }();
  Q_UNUSED(registered);
  if (!current())
    current() = new Manager();
  return current();
}

Manager::Manager() { setObjectName(QStringLiteral("vessen_rest_api::Manager")); }

Manager::~Manager() = default;

void Manager::setLogger(QVEXDovelLogger* logger) { logger_ = logger; }

QVEXDovelLogger* Manager::logger() const { return logger_; }

} // namespace vex::vessen_rest_api
