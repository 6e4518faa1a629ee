#pragma once
// "&Add Attribute..." of a feature type listed inside a node: the attribute
// definition dialog for a new attribute, added as one undo step.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>

class DovCanvas;
class DovObjProps;

class AddServiceFeatAttrAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  AddServiceFeatAttrAction(DovCanvas* canvas, const DovObjProps* record, QObject* parent);
  ~AddServiceFeatAttrAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
