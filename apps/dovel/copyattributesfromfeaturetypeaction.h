#pragma once
// "Copy Attributes &From Feature Type...": the exposed attributes of a
// chosen feature type are added to this one under the names it uses, with
// types converted to its format; names it has already are skipped. One
// history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovRecordNode;

class CopyAttributesFromFeatureTypeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  CopyAttributesFromFeatureTypeAction(DovCanvas* canvas, DovObjectID featureTypeId, QObject* parent);
  ~CopyAttributesFromFeatureTypeAction() override;

  // Adds the source's exposed attributes to the target; the caller opens
  // the history entry.
  static void copyAttributes(DovRecordNode* source, DovRecordNode* target);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovRecordNode* m_node = nullptr;
};
