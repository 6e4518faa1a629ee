#pragma once
// "Edit Connection...": opens a named connection in its editor (database,
// web or sign-in) and stores the edited connection; when its name changed,
// the workspace's usages are pointed at the new name in one undo step.
// Built by the navigator for a named connection item, with its usages.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovparameters.h"

#include <QList>

class DovDoc;

class EditNamedConnectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditNamedConnectionAction(DovDoc* document, const QList<DovParameterOwnerEntry>& usages,
                            const QString& connectionName, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  void renameUsages(const QString& newName) const;

  QList<DovParameterOwnerEntry> m_usages;
  QString m_connectionName;
  DovDoc* m_document;
};
