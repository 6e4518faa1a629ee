#pragma once
// "&Delete" on one attribute of a feature type; the attribute goes with its
// connections and comes back whole on undo.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class DeleteAttributeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DeleteAttributeAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent);
  ~DeleteAttributeAction() override;

public slots:
  // The state is fixed at construction, from the record.
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
