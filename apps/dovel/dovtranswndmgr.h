#pragma once

#include <QObject>
#include <memory>

class DovMainWindow;

namespace vexutil::ex {
class TemporaryFileStore;
}

// Runs the translation engine as a child process for the main window, with
// which it is deleted. It keeps its run files in the temporary store
// "dovrun"; nothing runs until a translation is started.
class DovTransWndMgr : public QObject {
  Q_OBJECT
public:
  explicit DovTransWndMgr(DovMainWindow* window);
  ~DovTransWndMgr() override;

  DovMainWindow* mainWindow() const { return m_window; }
  QString runFolder() const;
  bool isRunning() const { return false; }
  // Ends a running translation; nothing runs until the engine runner exists.
  void stop() {}

private:
  DovMainWindow* m_window = nullptr;
  std::unique_ptr<vexutil::ex::TemporaryFileStore> m_store;
};
