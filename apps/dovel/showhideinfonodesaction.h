#pragma once
// Show or hide the summary annotations of nodes (Ctrl+Shift+K): shows them
// on the nodes that lack one unless every node has one, then hides them
// all. Feature type nodes and transformers only; one history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class ShowHideInfoNodesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The canvas's own, for its key: works on the selection.
  explicit ShowHideInfoNodesAction(DovCanvas* canvas);
  ShowHideInfoNodesAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects, QObject* parent);

  bool isShowing() const { return m_show; }
  QList<DovObjectID> nodeIds() const { return m_ids; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  bool m_show = true;
};
