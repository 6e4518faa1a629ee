#pragma once

#include <QStatusBar>

class QDovStatusLabel;
class QProgressBar;

// The main window's status bar: a message on the left (short outcomes), one
// on the right (the log's latest status) and a busy indicator. Messages
// are shown on one line, elided to the room the bar gives them.
class QDovStatusBar : public QStatusBar
{
  Q_OBJECT
public:
  explicit QDovStatusBar(QWidget* parent = nullptr);

  void setLeftMessage(const QString& text);
  QString leftMessage() const;
  void setRightMessage(const QString& text);
  QString rightMessage() const;
  // The right message as shown: elided to the label's width.
  QString shownRightMessage() const;
  void enableBusyIndicator(bool on);
  bool isBusyIndicatorOn() const;

private:
  QDovStatusLabel* m_left = nullptr;
  QDovStatusLabel* m_right = nullptr;
  QProgressBar* m_busy = nullptr;
};
