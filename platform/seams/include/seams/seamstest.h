#pragma once
// Test-fixture helpers every Qt Test of the suite uses:
//   void init()    { VEX_SEAMS_INIT(); }
//   void cleanup() { VEX_SEAMS_CHECK(); }
// init points every folder into a fresh temporary folder, resets every
// stand-in and scripts all modal boxes; cleanup fails the test when a modal
// box or dialog came that the test did not script.

#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/reset.h"

#include <QTest>

#define VEX_SEAMS_INIT()                                                                                     \
  do {                                                                                                       \
    ::platform::seams::useTemporaryFolders();                                                                \
    ::platform::seams::resetAll();                                                                           \
    ::platform::seams::DialogScript::setMode(::platform::seams::DialogScript::Scripted);                     \
  } while (0)

#define VEX_SEAMS_CHECK()                                                                                    \
  do {                                                                                                       \
    const auto vexRecords = ::platform::seams::DialogScript::records();                                      \
    QStringList vexKinds;                                                                                    \
    for (const auto& r : vexRecords)                                                                         \
      vexKinds << r.kind + ": " + r.texts.join(" | ");                                                       \
    QVERIFY2(::platform::seams::DialogScript::unexpectedCalls() == 0,                                        \
             qPrintable("unscripted modal calls: " + vexKinds.join("; ")));                                  \
  } while (0)
