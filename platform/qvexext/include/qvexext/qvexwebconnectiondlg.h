#pragma once
// Editor of a web, token or sign-in connection. Scripted kind
// "connection": false cancels, true accepts the fields as set, a map
// ("name", "description", "values") accepts those fields.

#include "qvexext/qvexwebconnectionwidget.h"

#include <QDialog>

class QVEXWebConnectionDlg : public QDialog
{
  Q_OBJECT
public:
  explicit QVEXWebConnectionDlg(QWidget* parent = nullptr);

  QVEXWebConnectionWidget* connectionWidget() const { return m_widget; }
  int exec() override;

private:
  QVEXWebConnectionWidget* m_widget = nullptr;
};
