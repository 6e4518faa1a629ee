#pragma once
// Checking that an edit's history entry takes back and gives again exactly
// what it changed.

#include "dovdumpcompare.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "sampleprogram.h"

#include <QStringList>
#include <QTest>

#include <functional>

// Undo gives back `before` exactly, redo the edited state, and undo
// `before` again; `dump` reads the workspace's state, and `settle`, where
// given, runs before each reading (for work the program does from the event
// loop after a change).
inline void verifyUndoIsExact(const QStringList& before, const std::function<QStringList()>& dump,
                              const std::function<void()>& settle = {})
{
  const auto read = [&] {
    if (settle)
      settle();
    return dump();
  };
  const QStringList after = read();
  QVERIFY(before != after);
  history()->undoLast();
  COMPARE_DUMP(read(), before);
  history()->redoLast();
  COMPARE_DUMP(read(), after);
  history()->undoLast();
  COMPARE_DUMP(read(), before);
}
