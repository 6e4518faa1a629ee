#pragma once
// The feature inspector panel: shows the feature at which a run with
// breakpoints stopped and lets the user step or continue. The main window
// makes it in the "feature inspector" dock; the controller's debugger
// reports breakpoint stops to it.

#include <QWidget>

namespace vex::v1_1 {
class ISession;
}

class QLabel;

class QVEXFeatureInspector : public QWidget
{
  Q_OBJECT
public:
  QVEXFeatureInspector(vex::v1_1::ISession* session, QWidget* parent = nullptr);

  // True while the engine waits at a breakpoint for this panel.
  bool isPausedAtBreakpoint() const { return m_pausedAtBreakpoint; }
  vex::v1_1::ISession* session() const { return m_session; }

public slots:
  // Lets a run stopped at a breakpoint go on.
  void setContinue();
  void onFeatureInspectorToggled(bool on);

private:
  vex::v1_1::ISession* m_session = nullptr;
  QLabel* m_text = nullptr;
  bool m_pausedAtBreakpoint = false;
};
