#pragma once
// Registration of the authoring program's publishing callback with the
// server library.

class QVEXAbstractDovelCallback;

// Registers the callback (null unregisters); every call is recorded
// ("vexuiserver", "setDovelInfoInstance", the pointer as an integer).
void setDovelInfoInstance(QVEXAbstractDovelCallback* callback);

// The registered callback (null when none).
QVEXAbstractDovelCallback* dovelInfoInstance();
