#pragma once
// A modal dialog in which the user puts the strings of one or more groups
// in a new order (rows move up and down within their group, never to
// another). Used by the runtime order commands of connections and creators.

#include "qvexext/qvexdialog.h"

#include <QList>
#include <QStringList>

class QStringListModel;

class QVEXSetStringListOrderDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXSetStringListOrderDlg(const QString& groupTitle, const QStringList& strings, const QString& helpContext,
                            QWidget* parent);
  QVEXSetStringListOrderDlg(const QStringList& groupTitles, const QList<QStringList>& groups,
                            const QString& helpContext, QWidget* parent);

  // The group's strings in their current order; empty for an unknown group.
  QStringList stringList(int group) const;
  // The group's model (tests and scripted answers reorder through it).
  QStringListModel* model(int group) const { return m_models.value(group); }

protected:
  void loadSettings() override;
  void saveSettings() override;

private:
  void build(const QStringList& groupTitles, const QList<QStringList>& groups);

  QList<QStringListModel*> m_models;
};
