// The viewer program's window and run over the controller.

#include "qvexargumentinterpreter.h"
#include "qvexjsonviewspacesaver.h"
#include "qvexlkcontroller.h"

#include <qtsingleapplication.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/qvexformatprompt.h>
#include <qvexext/qvexutils.h>
#include <qvexlog/qvexlogmanager.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace {

// Deletes the files handed over for clean-up once the user closes it.
class ViewerWindow : public QMainWindow
{
public:
  explicit ViewerWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

protected:
  void closeEvent(QCloseEvent* event) override
  {
    // The callback runs before the base class handles the event, and it is tied to closing:
    // destroying the window without a close event does not run it.
    onClose_();
    QMainWindow::closeEvent(event);
  }

private:
  std::function<void()> onClose_;
};

} // namespace

// Builds the window on the first call and returns the same one afterwards, so callers use it both
// to create and to fetch. The pointer is stored before the widgets are made.
QMainWindow* QVEXLKController::viewerWindow()
{
  if (window_)
    return window_;
  // The lambda captures the controller, which must therefore still exist when the window closes.
  // Clearing the list keeps a second close from removing a file that was written again under the
  // same name.
  auto* window = new ViewerWindow([this] {
    for (const QString& file : std::as_const(deleteOnClose_))
      QFile::remove(file);
    deleteOnClose_.clear();
  });
  window_ = window;
  window->setObjectName(QStringLiteral("lkViewerWindow"));
  window->setWindowTitle(tr("VEX Lookrin"));
  window->resize(1100, 700);
  ensureWidgets();

  auto* graphics = new QSplitter(Qt::Vertical);
  graphics->addWidget(displayWidget());
  graphics->addWidget(tableViewWidget());
  graphics->setStretchFactor(0, 3);
  graphics->setStretchFactor(1, 2);
  auto* main = new QSplitter(Qt::Horizontal);
  main->addWidget(displayControlWidget());
  main->addWidget(graphics);
  main->addWidget(featureInfoWidget());
  // Index 1 is the graphics splitter, so this call depends on the order of the addWidget() calls
  // above.
  main->setStretchFactor(1, 4);
  window->setCentralWidget(main);
  if (auto* bar = qobject_cast<QToolBar*>(displayToolBar()))
    window->addToolBar(bar);
  window->statusBar()->addWidget(displayStatusBar(), 1);

  QMenu* file = window->menuBar()->addMenu(tr("&File"));
  QAction* open = file->addAction(tr("&Open..."));
  open->setObjectName(QStringLiteral("lkOpen"));
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] {
    const QString path =
        QVEXSelectFileToOpen(window_, tr("Open Dataset"), QString(),
                             tr("Feature caches and viewspaces (*.vxs *.vjv);;All files (*)"));
    if (path.isEmpty())
      return;
    // A dataset whose reader has settings (separator, lines to skip, ...)
    // is read as the user sets them in the format's settings box.
    const QString format = formatOfFile(path);
    // A viewspace names the format of each of its datasets itself, so it skips the settings box
    // and goes to the interpreter below. For other files, cancelling the box opens nothing.
    QVEXFormatPrompt settings(format, path);
    settings.setReader(true);
    if (QFileInfo(path).suffix().compare(QLatin1String("vjv"), Qt::CaseInsensitive) != 0 &&
        settings.settingsBoxQuery()) {
      if (!settings.showSettingsBox())
        return;
      // The macros travel as a name followed by its value, two neighbouring entries of one flat
      // list.
      addDataset(format, path, {QStringLiteral("RUNTIME_MACROS"), settings.runtimeMacros()});
      return;
    }
    // Wrapping the single path in an interpreter sends a menu choice down the same route as a path
    // from the command line.
    QVEXArgumentInterpreter chosen;
    chosen.interpret({path}, false);
    openFromInterpreter(chosen);
  });
  QAction* closeAll = file->addAction(tr("&Close All"));
  closeAll->setObjectName(QStringLiteral("lkCloseAll"));
  connect(closeAll, &QAction::triggered, this, &QVEXLKController::closeAllDatasets);
  file->addSeparator();
  QAction* exit = file->addAction(tr("E&xit"));
  exit->setShortcut(QKeySequence::Quit);
  connect(exit, &QAction::triggered, window, &QWidget::close);
  return window_;
}

// Opens each given path and returns true if at least one dataset opened. A path that fails does
// not stop the ones after it.
bool QVEXLKController::openFromInterpreter(const QVEXArgumentInterpreter& interpreter)
{
  // Called for its effect: the window and its widgets must exist before datasets are opened into
  // them.
  viewerWindow();
  bool any = false;
  for (const QString& given : interpreter.paths()) {
    const QString path = QDir::fromNativeSeparators(given);
    if (QFileInfo(path).suffix().compare(QLatin1String("vjv"), Qt::CaseInsensitive) == 0) {
      QVEXViewspace viewspace;
      QString error;
      if (!QVEXJsonViewspaceSaver::loadFromFile(path, viewspace, &error)) {
        const QString text = tr("Cannot open the viewspace '%1': %2").arg(given, error);
        QVEXLogManager::instance()->logError(text);
        showStatus(text);
        continue;
      }
      // Only viewspace files are ever removed on close: they are the
      // hand-over files the hosts write for the viewer.
      if (interpreter.deleteOnClose() && !deleteOnClose_.contains(path))
        deleteOnClose_ << path;
      // The views are flattened: the datasets of each one open in this single window.
      for (const QVEXViewspace::View& view : viewspace.views())
        for (const QVEXViewspace::Dataset& d : view.datasets) {
          QString dataset = d.dataset;
          // A relative name counts from the viewspace's working directory, not the viewer's:
          // "roads.csv" with "/data/run1" becomes "/data/run1/roads.csv". Without a working
          // directory the name is passed on unchanged.
          if (QFileInfo(dataset).isRelative() && !viewspace.workingDirectory().isEmpty())
            dataset = QDir(viewspace.workingDirectory()).filePath(dataset);
          // The viewspace's own parameters come first and the command line's follow. A null result
          // means the dataset did not open, so it does not count towards the return value.
          if (!openDataset(d.format, dataset, d.parameters + interpreter.parameterList(),
                           interpreter.sourcePrompt() ? SourcePromptIfNeeded : NoSourcePrompt, QString())
                   .isNull())
            any = true;
        }
      continue;
    }
    // The command line's "-p" pairs are the dataset's parameters: a
    // reader's settings among them take effect.
    if (!openDataset(formatOfFile(path), QFileInfo(path).absoluteFilePath(), interpreter.parameterList(),
                     interpreter.sourcePrompt() ? SourcePromptIfNeeded : NoSourcePrompt, QString())
             .isNull())
      any = true;
  }
  for (const DatasetEntry& d : datasets())
    QVEXLogManager::instance()->message(4, tr("Lookrin shows '%1'").arg(d.path), QStringLiteral("lookrin"));
  return any;
}

void QVEXLKController::handleMessage(const QString& message)
{
  // The message holds one argument per line: "a.csv\nb.csv" becomes two arguments. If they cannot
  // be interpreted, nothing opens and the window is not raised.
  QVEXArgumentInterpreter forwarded;
  if (forwarded.interpret(message.split(QLatin1Char('\n')), false) != 0) {
    showStatus(forwarded.errorText());
    return;
  }
  openFromInterpreter(forwarded);
  if (window_)
    QVEXBringToFront(window_);
}

// Without a single-instance application no messages are received and the plain event loop runs.
// The result of opening is not used, so the window appears even when no dataset could be opened.
int QVEXLKController::exec(QtSingleApplication* application, const QVEXArgumentInterpreter& interpreter)
{
  QMainWindow* window = viewerWindow();
  if (application) {
    application->setActivationWindow(window);
    connect(application, &QtSingleApplication::messageReceived, this, &QVEXLKController::handleMessage);
  }
  openFromInterpreter(interpreter);
  window->show();
  return application ? application->exec() : QApplication::exec();
}
