#pragma once
// A tool button that can shorten its text with an ellipsis.

#include <QToolButton>

class QVEXToolButton : public QToolButton
{
  Q_OBJECT
public:
  explicit QVEXToolButton(QWidget* parent = nullptr);

  static QVEXToolButton* createToolButton(const QString& objectName, const QIcon& icon,
                                          const QString& toolTip, QWidget* parent);
  void setHorizontalEllipsis(bool on);
  bool horizontalEllipsis() const { return ellipsis_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool ellipsis_ = false;
};
