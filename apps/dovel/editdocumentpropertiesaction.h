#pragma once
// Opens the property dialog of a document (its "TITLE" parameter); the
// dialog records the change undoably.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovParameterOwner;

class EditDocumentPropertiesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditDocumentPropertiesAction(DovParameterOwner* owner, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
};
