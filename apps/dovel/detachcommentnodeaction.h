#pragma once
// "Det&ach": detaches an annotation from its anchor, one history entry.
// Hidden for an annotation that is not attached.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovAnnotationNode;
class DovCanvas;

class DetachCommentNodeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DetachCommentNodeAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent);
  DetachCommentNodeAction(DovCanvas* canvas, const DovAnnotationNode* annotation, QObject* parent);

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  void setUp(DovObjectID anchor);

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
