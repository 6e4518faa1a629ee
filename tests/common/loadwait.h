#pragma once
// Waiting for a canvas to finish making its items.
//
// A canvas makes the items of a large document in slices, one slice a pass
// of the event loop. A polling wait (QTRY_*, QTest::qWaitFor) sleeps between
// its passes and so runs one slice a sleep, which draws a load of thousands
// of items out by minutes on a loaded machine. These helpers instead keep an
// event loop running and wake on the controller's loadingChanged signal.

#include "dovcanvasscenecontroller.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <algorithm>
#include <functional>

// How long a load may take before a test gives up on it: generous, since a
// loaded machine draws a load out many times over.
constexpr int kLoadWaitMs = 90000;

// Why the last waitForLoaded failed, for the test's failure message.
inline QString& lastLoadWaitFailure()
{
  static QString text;
  return text;
}

// Waits in an event loop until `controller` has no load running and, if
// given, `alsoDone` holds; returns at once when both already hold. False,
// with lastLoadWaitFailure() saying why, when that does not come about
// within `timeoutMs` or the controller goes first.
[[nodiscard]] inline bool waitForLoaded(DovCanvasSceneController* controller,
                                        const std::function<bool()>& alsoDone, int timeoutMs = kLoadWaitMs)
{
  lastLoadWaitFailure().clear();
  if (!controller) {
    lastLoadWaitFailure() = QStringLiteral("there is no canvas whose load to wait for");
    return false;
  }
  QPointer<DovCanvasSceneController> guard(controller);
  QSignalSpy changed(controller, &DovCanvasSceneController::loadingChanged);
  int done = 0;
  int total = 0;
  QObject progressContext;
  QObject::connect(controller, &DovCanvasSceneController::loadProgress, &progressContext, [&](int d, int t) {
    done = d;
    total = t;
  });
  const auto finished = [&] { return guard && !guard->isLoading() && (!alsoDone || alsoDone()); };
  const QDeadlineTimer deadline(timeoutMs);
  while (!finished() && guard && !deadline.hasExpired()) {
    // Wakes on the signal; the cap lets a condition besides the load, and a
    // controller destroyed meanwhile, be seen soon.
    const qint64 cap = alsoDone ? 20 : 1000;
    changed.wait(int(std::clamp<qint64>(deadline.remainingTime(), 1, cap)));
  }
  if (finished())
    return true;
  if (!guard)
    lastLoadWaitFailure() = QStringLiteral("the canvas went before its load ended");
  else if (guard->isLoading())
    lastLoadWaitFailure() = QStringLiteral("the canvas load did not end within %1 ms (%2 of %3 items made)")
                                .arg(timeoutMs)
                                .arg(done)
                                .arg(total);
  else
    lastLoadWaitFailure() =
        QStringLiteral("the canvas load ended but the condition waited for did not hold within %1 ms")
            .arg(timeoutMs);
  return false;
}

[[nodiscard]] inline bool waitForLoaded(DovCanvasSceneController* controller, int timeoutMs = kLoadWaitMs)
{
  return waitForLoaded(controller, {}, timeoutMs);
}

// In a test function: waits for the load of the controller given (and
// optionally a condition and a timeout, as waitForLoaded takes them), and
// fails the test, saying why, when it does not end.
#define VERIFY_LOADED(...) QVERIFY2(waitForLoaded(__VA_ARGS__), qPrintable(lastLoadWaitFailure()))
