#pragma once
// Shows or hides connections: the connections given, and those of the
// nodes, feature types and ports given. Only connections that would change
// are kept; with none the action is hidden.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class ShowHideFeatureLinkAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ShowHideFeatureLinkAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects, bool hide,
                            QObject* parent);

  // The connections the trigger changes (a connection reached through two
  // of the given objects is listed twice).
  QList<DovObjectID> linkIds() const { return m_links; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_links;
  bool m_hide;
};
