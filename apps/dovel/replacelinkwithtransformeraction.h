#pragma once
// "Replace Link with AttributeManager" of a connection's context menu: an
// AttributeManager takes the connection's place as one undoable step. Shown
// for a feature connection that ends at a reader's or writer's feature type.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class ReplaceLinkWithTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ReplaceLinkWithTransformerAction(DovCanvas* canvas, DovObjectID linkId, QObject* parent);
  ~ReplaceLinkWithTransformerAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId = 0;
};
