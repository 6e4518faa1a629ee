#pragma once
// A query dialog with one choice among the document's parameters, grouped
// by kind (deployment, user, server) between "-----" entries. OK writes the
// chosen name into the caller's string. Used by the link and replace
// commands of the navigator.

#include "qvexext/qvexquerydialog.h"

#include <QList>

class GlobalParameterMgr;

class SelectFromParameterListDialog : public QVEXQueryDialog
{
  Q_OBJECT
public:
  SelectFromParameterListDialog(const QList<int>& kinds, const QString& title, const QString& label,
                                const QString& helpContext, GlobalParameterMgr* parameters, QString* result,
                                QWidget* parent);
  ~SelectFromParameterListDialog() override;

  // The entries of the choice: names, with "-----" between the groups.
  static QStringList choiceEntries(const QList<int>& kinds, GlobalParameterMgr* parameters);

  // Accepted: the chosen name is in the caller's string.
  int exec() override;

private:
  QString* m_result;
};
