#pragma once
// The About box: application name and version.

#include "qvexext/qvexdialog.h"

class QVEXAbout : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXAbout(QWidget* parent, bool modal = true);
  QString aboutText() const { return text_; }

private:
  QString text_;
};
