#pragma once
// One page of the product family's options dialog that a library adds to
// it (see registerDovelOptionsPage). The dialog makes the page fresh each
// time it opens; the page shows the stored values and writes them back to
// the settings store when the user applies.

#include <QWidget>

class QVEXOptionsPage : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXOptionsPage(QWidget* parent = nullptr) : QWidget(parent) {}

  // Writes the page's values to the settings store (Apply or OK).
  virtual void apply() = 0;
};
