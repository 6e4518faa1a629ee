#pragma once
// The log dock page of the authoring program: the log actions (and the
// caller's options action) over a QVEXLogFileWidget.

#include <QWidget>

class QAction;
class QToolBar;
class QVEXLogFileWidget;

namespace vex::v1_1 {
class ISession;
}

class QVEXTranslationLog : public QWidget
{
  Q_OBJECT
public:
  QVEXTranslationLog(const QString& name, QWidget* window, vex::v1_1::ISession* session,
                     QAction* optionsAction = nullptr);

  QVEXLogFileWidget* logFileWidget() const { return log_; }
  QToolBar* toolBar() const { return toolBar_; }

private:
  QVEXLogFileWidget* log_;
  QToolBar* toolBar_;
};
