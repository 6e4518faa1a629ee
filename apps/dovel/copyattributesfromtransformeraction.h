#pragma once
// "Copy Attributes Fr&om Transformer...": every attribute of the output
// feature types of a chosen transformer (each name once, typed from the
// first output that has it) is added to this feature type under the name it
// uses; names it has already are skipped. One history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovRecordNode;
class DovTransformerNode;

class CopyAttributesFromTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  CopyAttributesFromTransformerAction(DovCanvas* canvas, DovObjectID featureTypeId, QObject* parent);
  ~CopyAttributesFromTransformerAction() override;

  // The caller opens the history entry.
  static void copyAttributes(DovTransformerNode* source, DovRecordNode* target);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovRecordNode* m_node = nullptr;
};
