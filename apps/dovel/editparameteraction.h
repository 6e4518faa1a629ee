#pragma once
// "Edit Parameter Value...": opens the editor of one owner parameter (a
// transformer's, a dataset's, the workspace's). Built by the navigator for a
// parameter item's menu and on a double click.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovParameterOwner;

class EditParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditParameterAction(DovDoc* document, DovParameterOwner* owner, const QString& parameterName,
                      QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
  QString m_parameterName;
  DovDoc* m_document;
};
