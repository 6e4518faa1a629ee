#pragma once
// "Delete" of user parameters in the navigator (its menu and the Delete
// key): removes them, clears the references to them and drops user
// parameters nothing references any more, in one undo step.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class DovDoc;

class DeleteUserParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DeleteUserParameterAction(DovDoc* document, const QStringList& userParameterNames, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QStringList m_names;
  DovDoc* m_document;
};
