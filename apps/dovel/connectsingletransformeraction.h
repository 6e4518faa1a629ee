#pragma once
// "Junction", "Inspector", "Logger": inserts one transformer of that type
// and connects every chosen output port to its first input, as one history
// entry ("Connect Junction", ...). Built with the ids of a context menu's
// objects, or without ids by the canvas for its keyboard shortcut, which
// then works on the selection at the moment it is pressed.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>
#include <QString>

class DovCanvas;

class ConnectSingleTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `type` is "Junction", "Inspector" or "Logger"; any other type leaves
  // the action without text or shortcut, hidden.
  ConnectSingleTransformerAction(const QString& type, DovCanvas* canvas, const QList<DovObjectID>& ids,
                                 QObject* parent);
  ~ConnectSingleTransformerAction() override;

  QString transformerType() const { return m_type; }
  QList<DovObjectID> portIds() const { return m_portIds; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QString m_type;
  QList<DovObjectID> m_portIds;
};
