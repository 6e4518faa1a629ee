#pragma once
// Moves user parameters dropped in the navigator to the drop place (a group,
// empty for the top level, and the parameter they follow), one undo step.
// The navigator builds it for a drop and triggers it at once.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "ui/param/model/userparametermime.h"

class DovDoc;

class UserParameterDragMoveAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UserParameterDragMoveAction(DovDoc* document,
                              const QList<ui::param::model::userparametermime::ParameterMimeData>& dropped,
                              const QString& targetGroup, const QString& insertAfter, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QString m_targetGroup;
  QString m_insertAfter;
  QList<ui::param::model::userparametermime::ParameterMimeData> m_dropped;
};
