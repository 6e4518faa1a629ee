#pragma once

#include <QStatusBar>

class QDovStatusLabel;
class QProgressBar;
class QStackedWidget;

// The main window's status bar: a message on the left (short outcomes),
// which a busy indicator takes the place of while a long task runs, and one
// on the right (the log's latest status). A temporary message
// (QStatusBar::showMessage) shows in the left message's place and gives it
// back when it ends. Messages are shown on one line, elided to the room the
// bar gives them.
class QDovStatusBar : public QStatusBar
{
  Q_OBJECT
public:
  explicit QDovStatusBar(QWidget* parent = nullptr);

  QString leftMessage() const { return m_leftMessage; }
  // The left place as shown: the left message or the temporary one.
  QString shownLeftMessage() const;
  QString rightMessage() const;
  // The right message as shown: elided to the label's width.
  QString shownRightMessage() const;
  bool isBusyIndicatorOn() const;

public slots:
  void setLeftMessage(const QString& text);
  void setRightMessage(const QString& text);
  void enableBusyIndicator(bool on);

public:
  Q_INVOKABLE void onTemporaryMessageChanged(const QString& text);

private:
  QDovStatusLabel* m_leftLabel = nullptr;
  QDovStatusLabel* m_rightLabel = nullptr;
  QProgressBar* m_busyIndicator = nullptr;
  QStackedWidget* m_leftArea = nullptr;
  QString m_leftMessage;
};
