#pragma once
// Filter chips: checkable rounded buttons that show a label and the number
// of results the filter would give, laid out in wrapping rows by a chip
// group.

#include <QLayout>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace ui::ext {

class FilterChipButton : public QPushButton
{
  Q_OBJECT
public:
  // `style` 2: a chip with a count.
  FilterChipButton(int style, QWidget* parent = nullptr);

  void setfilterCount(int count);
  int filterCount() const { return count_; }
  // The label without the count.
  QString label() const { return label_; }
  void setLabel(const QString& label);

  QSize sizeHint() const override;

private:
  void updateText();

  int style_;
  int count_ = -1;
  QString label_;
};

// Lays its items out left to right and wraps to a new row when the width
// is used up.
class FlowLayout : public QLayout
{
public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  int doLayout(const QRect& rect, bool testOnly) const;

  QList<QLayoutItem*> items_;
};

class FilterChipButtonGroup : public QWidget
{
  Q_OBJECT
public:
  explicit FilterChipButtonGroup(QWidget* parent = nullptr);

  // The group takes the widget (a chip or a separator) as its child.
  void addWidget(QWidget* widget);
  // Deletes every widget the group holds.
  void clear();
  QList<QWidget*> widgets() const { return widgets_; }
  QList<FilterChipButton*> chips() const;

private:
  FlowLayout* layout_;
  QList<QWidget*> widgets_;
};

} // namespace ui::ext
