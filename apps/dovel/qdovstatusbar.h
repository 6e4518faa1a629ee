#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;

// The main window's status bar: a message on the left (short outcomes), one
// on the right (the log's latest status) and a busy indicator.
class QDovStatusBar : public QStatusBar
{
  Q_OBJECT
public:
  explicit QDovStatusBar(QWidget* parent = nullptr);

  void setLeftMessage(const QString& text);
  QString leftMessage() const;
  void setRightMessage(const QString& text);
  QString rightMessage() const;
  void enableBusyIndicator(bool on);
  bool isBusyIndicatorOn() const;

private:
  QLabel* m_left = nullptr;
  QLabel* m_right = nullptr;
  QProgressBar* m_busy = nullptr;
};
