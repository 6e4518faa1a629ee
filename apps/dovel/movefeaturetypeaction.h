#pragma once
// "Move Up", "Move Down" of a feature type listed inside a node (a port),
// and "Clear Custom Port Order" of a transformer.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>

class DovCanvas;
class DovObjProps;

class MoveFeatureTypeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  enum Mode
  {
    ClearOrder = 0,
    MoveUp = 1,
    MoveDown = 2
  };

  MoveFeatureTypeAction(DovCanvas* canvas, const DovObjProps* record, int mode, QObject* parent);
  ~MoveFeatureTypeAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
  int m_kind = 0;
  int m_mode;
  bool m_first = false;
  bool m_last = false;
};
