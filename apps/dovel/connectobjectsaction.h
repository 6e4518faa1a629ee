#pragma once
// Connects two given objects: two ports of one kind get one connection
// between them; any other pair is wired by the automatic insertion (the
// first object as anchor, the second as partner). The canvas's scene
// controller builds it when an item asks to connect one object to another
// and triggers it at once. A locked canvas connects nothing.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class ConnectObjectsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The records are read at construction (id and kind); they may go
  // afterwards. The parent is taken as given, also when it is null.
  ConnectObjectsAction(DovCanvas* canvas, const DovObjProps* fromObject, const DovObjProps* toObject,
                       QObject* parent);
  ~ConnectObjectsAction() override;

  DovObjectID fromId() const { return m_fromId; }
  DovObjectID toId() const { return m_toId; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_fromId = 0;
  int m_fromKind = 0;
  // The kind's name for the undo text ("Port", "Transformer").
  QString m_fromKindName;
  DovObjectID m_toId = 0;
  int m_toKind = 0;
};
