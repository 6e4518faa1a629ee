#pragma once
// Creation and bookkeeping of the translation session.

#include <vexobj/isession.h>

#include <QString>

namespace ui::core {

// A new stand-in session, or null with errorOut set to the injected text
// when the failure switch "session.create" is on.
vex::v1_1::ISession* createAndInitializeVEXSession(const QString& applicationName, bool flag,
                                                   QString& errorOut);
// The current session (set to null before its destruction).
void setSession(vex::v1_1::ISession* session);
// The current one; with create, a new one is made when there is none.
vex::v1_1::ISession* getSession(bool create = false);
// Null allowed.
void destroyVEXSession(vex::v1_1::ISession* session);
void setOmbrelOmbrelmapCompatibilityForVEXSession();

} // namespace ui::core
