#pragma once
// The running program with a private copy of the sample workspace open, for
// tests that drive the real main window, controller and canvas.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

inline DovSuperDoc* superDoc() { return DovApp::activeDocument(); }
inline DovSuperDocOperationStack* history() { return superDoc()->operationStack; }
inline DovMainDoc* mainDoc() { return superDoc()->mainDocument(); }
inline DovCanvas* canvas() { return DovApp::mainWindow()->currentCanvas(); }

// How far openSampleCopy waits: the window drawn, the window active (keys
// reach it), or also the canvas done making its items and the window's idle
// work run.
enum class SampleWait
{
  Exposed,
  Active,
  Settled
};

// Starts the program and opens a copy of examples/sample.vxw, named after the
// running test function, from `folder`. Fails the test (check
// QTest::currentTestFailed) when any step does not come about.
inline void openSampleCopy(DovApp& app, const QTemporaryDir& folder, SampleWait wait = SampleWait::Exposed)
{
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  const QString workspace = folder.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
  QFile::remove(workspace);
  QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
  QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(workspace, -1);
  DovMainWindow* window = DovApp::mainWindow();
  window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
  if (wait == SampleWait::Settled)
    window->resize(1400, 900);
  window->show();
  if (wait == SampleWait::Exposed) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
  } else {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }
  QVERIFY(canvas());
  if (wait == SampleWait::Settled) {
    QTRY_VERIFY_WITH_TIMEOUT(!canvas()->sceneController()->isLoading(), 30000);
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(10000) && ticks.wait(10000));
  }
}
