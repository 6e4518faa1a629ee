#pragma once

#include "qvexext/qvexdialog.h"

#include <QPoint>
#include <QPointer>

// The first-run tour: one dialog per process, shown beside the main window
// and deleted when closed; later requests only bring it forward.
class DovNewUserDialog : public QVEXDialog
{
  Q_OBJECT
public:
  static void showDialog(QWidget* parent, const QPoint& displacement);
  static DovNewUserDialog* current();

private:
  explicit DovNewUserDialog(QWidget* parent);
  static QPointer<DovNewUserDialog> s_dialog;
};
