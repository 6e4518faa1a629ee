#pragma once
// "Move Up" / "Move Down" of a user parameter among its siblings, one undo
// step. Built by the navigator for a user parameter item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class UserParameterMoveUpDownAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UserParameterMoveUpDownAction(DovDoc* document, const QString& userParameterName, bool up, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_userParameterName;
  DovDoc* m_document;
  bool m_up;
};
