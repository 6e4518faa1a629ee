#pragma once
// A tab bar whose tabs can have their own background and text colours.

#include <QColor>
#include <QTabBar>
#include <optional>

class QVEXTabBar : public QTabBar
{
  Q_OBJECT
public:
  // The flag makes the tabs closable.
  explicit QVEXTabBar(bool closable, QWidget* parent = nullptr);

  virtual std::optional<QColor> tabColour(int index) const;
  virtual std::optional<QColor> tabTextColour(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
};
