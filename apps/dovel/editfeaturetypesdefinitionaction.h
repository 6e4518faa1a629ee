#pragma once
// "Edit Feature Types to Read Definition...": edits the definition of a
// user parameter that holds a reader's feature types to read. Built by the
// navigator for such a user parameter and the parameters linked to it.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class EditFeatureTypesDefinitionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditFeatureTypesDefinitionAction(DovDoc* document, const QString& userParameterName, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_userParameterName;
  DovDoc* m_document;
};
