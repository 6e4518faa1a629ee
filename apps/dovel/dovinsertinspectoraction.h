#pragma once
// Insert Inspector: a transformer insertion of the newest "Inspector".

#include "dovinserttransformeraction.h"

class DovInsertInspectorAction : public DovInsertTransformerAction
{
  Q_OBJECT
public:
  DovInsertInspectorAction(QObject* target, const QPointF& insertPosition, QObject* parent);

public slots:
  void onTriggered() override;
};
