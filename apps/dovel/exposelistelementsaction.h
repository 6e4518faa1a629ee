#pragma once
// "E&xpose Elements" on a list attribute ("items{}.name"): asks how many
// elements to expose and adds an attribute for each one missing.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class ExposeListElementsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ExposeListElementsAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent);
  ~ExposeListElementsAction() override;

public slots:
  // The state is fixed at construction, from the record.
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
