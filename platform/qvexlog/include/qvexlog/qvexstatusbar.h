#pragma once
// A status bar that shows the texts of QVEXLogEvents posted to it (the log
// manager's "status" source).

#include <QStatusBar>

class QVEXStatusBar : public QStatusBar
{
  Q_OBJECT
public:
  explicit QVEXStatusBar(QWidget* parent = nullptr);

protected:
  bool event(QEvent* event) override;
};
