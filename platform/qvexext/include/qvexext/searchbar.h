#pragma once
// Small widgets of the family's own namespace: a search bar and a splitter
// whose handles can be moved with the keyboard.

#include <QSplitter>
#include <QWidget>

class QLineEdit;

namespace ui::ext {

class SearchBar : public QWidget
{
  Q_OBJECT
public:
  SearchBar(const QString& name, const QString& placeholder, QWidget* parent = nullptr);
  QLineEdit* lineEdit() const { return edit_; }

signals:
  void textChanged(const QString& text);

private:
  QLineEdit* edit_;
};

// Ctrl+Left/Right (Up/Down when vertical) moves the first handle by 10
// pixels while the splitter has focus.
class KeyboardInteractibleSplitter : public QSplitter
{
  Q_OBJECT
public:
  explicit KeyboardInteractibleSplitter(QWidget* parent = nullptr);
  KeyboardInteractibleSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Sets every input widget below the widget read-only (or disabled when it
// has no read-only mode).
void setChildrenWidgetsReadOnly(QWidget* widget, bool readOnly);

} // namespace ui::ext
