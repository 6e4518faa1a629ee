#pragma once
// "Move &up" / "Move d&own" on one attribute, offered while the attribute
// may move that way.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class MoveAttributeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  MoveAttributeAction(DovCanvas* canvas, const DovObjProps* info, bool up, QObject* parent);
  ~MoveAttributeAction() override;

public slots:
  // The state is fixed at construction, from the record.
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
  bool m_up;
};
