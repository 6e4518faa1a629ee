#pragma once
// "Modify Feature Types List...": changes which feature types a reader
// reads (and whether the list is fixed or worked out at run time), one undo
// step. Built by the navigator for a reader's "FEATURE_TYPES" parameter.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovParameterOwner;

class ModifyFeatureTypeListAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ModifyFeatureTypeListAction(DovDoc* document, DovParameterOwner* owner, const QString& parameterName,
                              QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
  QString m_parameterName;
  DovDoc* m_document;
};
