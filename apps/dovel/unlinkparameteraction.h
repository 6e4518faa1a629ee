#pragma once
// "Unlink from User Parameter": replaces an owner parameter's reference to
// a user parameter by that parameter's current value. Built by the
// navigator for a parameter item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovParameterOwner;

class UnlinkParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UnlinkParameterAction(DovDoc* document, DovParameterOwner* owner, const QString& parameterName,
                        QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
  QString m_parameterName;
  DovDoc* m_document;
};
