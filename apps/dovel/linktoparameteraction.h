#pragma once
// "Link to a Parameter...": makes one owner parameter reference a user,
// server or deployment parameter chosen from a grouped list, one undo step.
// Built by the navigator for a parameter item whose owner allows linking.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovParameterOwner;

class LinkToParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  LinkToParameterAction(DovDoc* document, DovParameterOwner* owner, const QString& parameterName,
                        QObject* parent);

  // Links the parameter to `target` (the whole value becomes the reference).
  void link(const QString& target) const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
  QString m_parameterName;
  DovDoc* m_document;
};
