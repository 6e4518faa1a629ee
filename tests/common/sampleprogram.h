#pragma once
// The running program with a private copy of the sample workspace open, for
// tests that drive the real main window, controller and canvas.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "loadwait.h"

#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "seams/dialogscript.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

inline DovSuperDoc* superDoc() { return DovApp::activeDocument(); }
inline DovSuperDocOperationStack* history() { return superDoc()->operationStack; }
inline DovMainDoc* mainDoc() { return superDoc() ? superDoc()->mainDocument() : nullptr; }
inline DovCanvas* canvas() { return DovApp::mainWindow()->currentCanvas(); }

// The modal calls of that kind the scripted dialogs saw, in order.
inline QList<platform::seams::DialogRecord> recordsOfKind(const QString& kind)
{
  QList<platform::seams::DialogRecord> found;
  for (const platform::seams::DialogRecord& record : platform::seams::DialogScript::records())
    if (record.kind == kind)
      found << record;
  return found;
}

// The entry of that object name in `menu`, or null.
inline QAction* menuEntry(QMenu* menu, const QString& objectName)
{
  for (QAction* action : menu->actions())
    if (action->objectName() == objectName)
      return action;
  return nullptr;
}

// The sample's data beside a copy of it in `folder`, so that a run of the
// copy reads the examples' roads and zones.
inline void copySampleData(const QTemporaryDir& folder)
{
  const QDir data(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data");
  QDir(folder.path()).mkpath("data");
  for (const QString& name : data.entryList(QDir::Files))
    if (!QFileInfo::exists(folder.filePath("data/" + name)))
      QFile::copy(data.filePath(name), folder.filePath("data/" + name));
}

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
  copySampleData(folder);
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
    VERIFY_LOADED(canvas()->sceneController());
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(10000) && ticks.wait(10000));
  }
}

// Starts the program and opens a copy of examples/sample.vxw, its text
// changed by `edit` where given, named after the running test function and
// data row, from `folder`; shows the window at `windowSize` (an invalid
// size: as the window comes) and waits for the canvas load to end. The history starts empty. Fails the test
// (check QTest::currentTestFailed) when any step does not come about.
inline void openEditedSample(DovApp& app, const QTemporaryDir& folder,
                             const std::function<QByteArray(QByteArray)>& edit = {},
                             const QSize& windowSize = QSize(1400, 900))
{
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  const QString path = folder.filePath(QString("%1_%2.vxw")
                                           .arg(QTest::currentTestFunction())
                                           .arg(QString(QTest::currentDataTag()).replace(' ', '_')));
  QFile source(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
  QVERIFY(source.open(QIODevice::ReadOnly));
  QByteArray text = source.readAll();
  if (edit)
    text = edit(text);
  QFile copy(path);
  QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
  copy.write(text);
  copy.close();
  copySampleData(folder);
  DovApp::activeDocumentController()->openFile(path, -1);
  QVERIFY(superDoc() && mainDoc());
  DovMainWindow* window = DovApp::mainWindow();
  window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
  if (windowSize.isValid())
    window->resize(windowSize);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QVERIFY(canvas());
  VERIFY_LOADED(canvas()->sceneController());
  QCOMPARE(history()->count(), 0);
}
