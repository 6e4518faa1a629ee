#pragma once
// "Clear Value" on a feature type node's attribute without a port: empties
// the value and shows the attribute's port, so a connection can feed it.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class ClearAttributeValueAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ClearAttributeValueAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent);
  ~ClearAttributeValueAction() override;

public slots:
  // The state is fixed at construction, from the record.
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
