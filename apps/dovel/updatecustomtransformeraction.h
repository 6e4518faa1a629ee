#pragma once
// "Re&load Latest Version" of an embedded custom transformer whose copy is
// older than its source, "U&pgrade To Latest Version" of a linked one whose
// catalogue holds a newer version (all instances of that version, when the
// user agrees). Hidden for any other transformer. Built by the canvas
// context menu for one transformer.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>
#include <QString>

class DovCanvas;
class DovTransformerNode;

class UpdateCustomTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UpdateCustomTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~UpdateCustomTransformerAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  // The transformer, looked up again: the menu may outlive it.
  DovTransformerNode* node() const;
  void upgradeLinked(DovTransformerNode* node);

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
