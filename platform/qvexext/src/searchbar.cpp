/*
 * Holds three helpers for keyboard and form handling: a search field that passes on its text
 * changes, a splitter whose first two panes can be resized with Ctrl and the arrow keys, and a
 * function that makes all widgets below a given one read-only or editable again.
 */
#include "qvexext/searchbar.h"

#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexpushbutton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui::ext {

SearchBar::SearchBar(const QString& name, const QString& placeholder, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this))
{
  setObjectName(name);
  // The inner field is named after the bar, so "files" gives "filesLineEdit".
  edit_->setObjectName(name + QStringLiteral("LineEdit"));
  edit_->setPlaceholderText(placeholder);
  edit_->setClearButtonEnabled(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  // Giving focus to the bar puts the cursor in the field.
  setFocusProxy(edit_);
  connect(edit_, &QLineEdit::textChanged, this, &SearchBar::textChanged);
}

KeyboardInteractibleSplitter::KeyboardInteractibleSplitter(QWidget* parent) : QSplitter(parent)
{
  // Without a focus policy the splitter would not get the key presses handled below.
  setFocusPolicy(Qt::StrongFocus);
}

KeyboardInteractibleSplitter::KeyboardInteractibleSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
  setFocusPolicy(Qt::StrongFocus);
}

void KeyboardInteractibleSplitter::keyPressEvent(QKeyEvent* event)
{
  const bool horizontal = orientation() == Qt::Horizontal;
  int delta = 0;
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == (horizontal ? Qt::Key_Left : Qt::Key_Up))
      delta = -10;
    else if (event->key() == (horizontal ? Qt::Key_Right : Qt::Key_Down))
      delta = 10;
  }
  QList<int> sizes = this->sizes();
  // Other keys go to the base class, as does a splitter with fewer than two panes, where sizes[1]
  // would not exist.
  if (delta == 0 || sizes.size() < 2) {
    QSplitter::keyPressEvent(event);
    return;
  }
  // Neither pane may go below zero. With sizes 6 and 200, a step of -10 becomes -6 and gives 0 and
  // 206, so the total stays the same.
  delta = std::clamp(delta, -sizes[0], sizes[1]);
  sizes[0] += delta;
  sizes[1] -= delta;
  setSizes(sizes);
  event->accept();
}

void setChildrenWidgetsReadOnly(QWidget* widget, bool readOnly)
{
  if (!widget)
    return;
  // Covers descendants at every depth, but not the widget itself.
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    // The order matters: classes with a read-only state are tried first, and only other combo
    // boxes and buttons are disabled as a whole.
    if (auto* edit = qobject_cast<QLineEdit*>(child))
      edit->setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QTextEdit*>(child))
      text->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(child))
      plain->setReadOnly(readOnly);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(child))
      spin->setReadOnly(readOnly);
    else if (auto* combo = qobject_cast<QVEXComboBox*>(child))
      combo->setReadOnly(readOnly);
    else if (auto* button = qobject_cast<QVEXPushButton*>(child))
      button->setReadOnly(readOnly);
    else if (qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractButton*>(child))
      child->setEnabled(!readOnly);
  }
}

} // namespace ui::ext
