#pragma once
// Asks how many elements of list attributes to expose: a list attribute
// "items{}.name" with 3 elements gives "items{0}.name", "items{1}.name" and
// "items{2}.name". With `sharedCount` one count serves every listed name,
// else each name has its own. Scripted like every QVEXDialog (kind
// "dialog"): the answer's callback may set the spin boxes, named
// "elementCount" (shared) or "elementCount<i>".

#include "qvexext/qvexdialog.h"

#include <QList>
#include <QStringList>

class QSpinBox;

class QVEXMultiListPromptDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXMultiListPromptDlg(const QString& name, const QStringList& names, bool sharedCount,
                         QWidget* parent = nullptr);
  ~QVEXMultiListPromptDlg() override;

  // The element names, name by name in list order, elements in index order.
  QStringList selectedListAttributes() const;

private:
  QStringList m_names;
  QList<QSpinBox*> m_counts;
};
