/*
 * Checkable filter buttons that wrap onto further lines like words in a text.
 * FilterChipButtonGroup becomes the parent of the widgets it is given and passes them to its
 * FlowLayout. There doLayout() both measures and places, so the height reported for a width
 * follows the same wrapping as the final placement. A chip whose text changes calls
 * updateGeometry() so that the layout asks for its size again.
 */
#include "qvexext/filterchipbutton.h"

#include <QStyle>
#include <QWidgetItem>

namespace ui::ext {

FilterChipButton::FilterChipButton(int style, QWidget* parent) : QPushButton(parent), style_(style)
{
  setCheckable(true);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid palette(mid); border-radius: 10px;"
                               " padding: 2px 10px; }"
                               " QPushButton:checked { background: palette(highlight);"
                               " color: palette(highlighted-text); }"));
  connect(this, &QPushButton::toggled, this, [this] { update(); });
}

void FilterChipButton::setLabel(const QString& label)
{
  label_ = label;
  updateText();
}

void FilterChipButton::setfilterCount(int count)
{
  if (count == count_)
    return;
  count_ = count;
  updateText();
}

// With style 2, label "Roads" and count 3 the chip reads "Roads (3)"; a count of 0 is still shown,
// a negative one leaves the label alone.
void FilterChipButton::updateText()
{
  // A push button's text is plain text: labels are never taken as markup.
  if (style_ == 2 && count_ >= 0)
    setText(QStringLiteral("%1 (%2)").arg(label_).arg(count_));
  else
    setText(label_);
  updateGeometry();
}

QSize FilterChipButton::sizeHint() const
{
  const QSize size = QPushButton::sizeHint();
  // The added 24 pixels cover the style sheet's 10 pixel padding and 1 pixel border on both sides,
  // 22 in total.
  return QSize(fontMetrics().horizontalAdvance(text()) + 24, size.height());
}

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent)
{
  setSpacing(spacing);
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
  // The layout owns its items but not their widgets; takeAt(0) returns null once the list is
  // empty, which ends the loop.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index)
{
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), true); }

QSize FlowLayout::minimumSize() const
{
  QSize size;
  for (QLayoutItem* item : items_)
    size = size.expandedTo(item->minimumSize());
  return size;
}

QSize FlowLayout::sizeHint() const
{
  int width = 0;
  int height = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty())
      continue;
    width += item->sizeHint().width() + spacing();
    height = qMax(height, item->sizeHint().height());
  }
  return QSize(width, height);
}

void FlowLayout::setGeometry(const QRect& rect)
{
  QLayout::setGeometry(rect);
  doLayout(rect, false);
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
  int x = rect.x();
  int y = rect.y();
  int lineHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty())
      continue;
    const QSize hint = item->sizeHint();
    // QRect::right() is x + width - 1, hence the + 1. At width 100 and spacing 5, a 60 wide item
    // puts the next at 65: 35 more fits, 40 wraps. The lineHeight test keeps an item wider than
    // the whole rectangle from leaving an empty line above it.
    if (x + hint.width() > rect.right() + 1 && lineHeight > 0) {
      x = rect.x();
      y += lineHeight + spacing();
      lineHeight = 0;
    }
    if (!testOnly)
      item->setGeometry(QRect(QPoint(x, y), hint));
    x += hint.width() + spacing();
    lineHeight = qMax(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y();
}

FilterChipButtonGroup::FilterChipButtonGroup(QWidget* parent) : QWidget(parent), layout_(new FlowLayout(this))
{
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FilterChipButtonGroup::addWidget(QWidget* widget)
{
  widget->setParent(this);
  layout_->addWidget(widget);
  widgets_ << widget;
  // setParent() hides the widget and doLayout() skips hidden ones, so it needs showing again to
  // get a place.
  widget->show();
}

// Deletes the widgets themselves, so pointers obtained from chips() are invalid afterwards.
void FilterChipButtonGroup::clear()
{
  for (QWidget* widget : std::as_const(widgets_)) {
    layout_->removeWidget(widget);
    delete widget;
  }
  widgets_.clear();
}

QList<FilterChipButton*> FilterChipButtonGroup::chips() const
{
  QList<FilterChipButton*> list;
  for (QWidget* widget : widgets_)
    if (auto* chip = qobject_cast<FilterChipButton*>(widget))
      list << chip;
  return list;
}

} // namespace ui::ext
