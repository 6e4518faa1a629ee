#pragma once
// "E&xpose Attributes..." on a writer feature type whose dataset defines
// its attributes: the format attribute page of the feature type's editor.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovRecordNode;

class ExposeAttributeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ExposeAttributeAction(DovCanvas* canvas, DovObjectID featureTypeId, QObject* parent);
  ~ExposeAttributeAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovRecordNode* m_node = nullptr;
};
