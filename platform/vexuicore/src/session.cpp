/*
 * Tracks one current translation session for the process, with a flag that says whether the reset
 * hook has to destroy it. Creating or setting a session makes it current but unowned; only
 * getSession(true) marks the one it makes as owned. The mutex guards this record, not the use of
 * the session itself.
 */
#include "vexuicore/session.h"

#include <seams/reset.h>
#include <seams/session.h>
#include <vexobj/vexobj.h>

#include <QMutex>
#include <QMutexLocker>

namespace ui::core {

namespace {

struct Current
{
  QMutex mutex;
  vex::v1_1::ISession* session = nullptr;
  bool owned = false; // made by getSession(true)
};

Current& current()
{
  static Current c;
  static const bool registered = [] {
    platform::seams::onReset([] {
      Current& cur = current();
      QMutexLocker lock(&cur.mutex);
      // Only a session made by getSession(true) is destroyed here; another one is just forgotten.
      if (cur.owned)
        VEX_destroySession(cur.session);
      cur.session = nullptr;
      cur.owned = false;
    });
    return true;
  }();
  Q_UNUSED(registered);
  return c;
}

} // namespace

vex::v1_1::ISession* createAndInitializeVEXSession(const QString& applicationName, bool, QString& errorOut)
{
  QString message;
  // A reported failure returns null before the current session is touched.
  if (platform::seams::Session::takeCreateFailure(message)) {
    errorOut = message.isEmpty() ? QStringLiteral("Could not create the translation session.") : message;
    return nullptr;
  }
  vex::v1_1::ISession* session = VEX_createSession(applicationName.toUtf8().constData());
  Current& cur = current();
  QMutexLocker lock(&cur.mutex);
  cur.session = session;
  cur.owned = false;
  return session;
}

void setSession(vex::v1_1::ISession* session)
{
  Current& cur = current();
  QMutexLocker lock(&cur.mutex);
  cur.session = session;
  cur.owned = false;
}

vex::v1_1::ISession* getSession(bool create)
{
  Current& cur = current();
  {
    // Released before the creation below, which locks the same non-recursive mutex.
    QMutexLocker lock(&cur.mutex);
    if (cur.session || !create)
      return cur.session;
  }
  QString error;
  vex::v1_1::ISession* session = createAndInitializeVEXSession(QStringLiteral("VEX"), true, error);
  QMutexLocker lock(&cur.mutex);
  // The creation has just set the flag to false, so ownership is marked after it.
  cur.owned = session != nullptr;
  return session;
}

void destroyVEXSession(vex::v1_1::ISession* session)
{
  {
    Current& cur = current();
    QMutexLocker lock(&cur.mutex);
    // Forgotten before it is destroyed, so that a later getSession() does not return the dead
    // pointer.
    if (cur.session == session && session) {
      cur.session = nullptr;
      cur.owned = false;
    }
  }
  VEX_destroySession(session);
}

void setOmbrelOmbrelmapCompatibilityForVEXSession() {}

} // namespace ui::core
