#pragma once
// "&Inspectors" / "Lo&ggers": gives each chosen output port its own
// Inspector or Logger, or, when every port already carries one, removes
// them; on connections it inserts a Logger into each. Built with the ids of
// a context menu's objects (the text then says what it will do), or without
// ids by the canvas for its keyboard shortcut.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

class DovCanvas;
class DovFeatLink;
class DovFeatPort;

class ConnectTransformersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `type` is "Inspector" or "Logger"; the point places Loggers inserted
  // into connections ((0, 0): midway between the connection's nodes).
  ConnectTransformersAction(const QString& type, DovCanvas* canvas, const QList<DovObjectID>& ids,
                            const QPointF& insertionPoint, QObject* parent);
  ~ConnectTransformersAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // "Connect" form when a port lacks the type, else "Remove" form.
  QString textFor(const QList<DovFeatPort*>& ports) const;
  void insertLoggersOnConnections(const QList<DovFeatLink*>& links);
  void connectOrRemoveOnPorts(const QList<DovFeatPort*>& ports);

  QPointer<DovCanvas> m_canvas;
  QString m_type;
  QList<DovObjectID> m_portIds;
  QList<DovObjectID> m_linkIds;
  QPointF m_insertionPoint;
};
