#pragma once
// "Auto Connect...": connects each output of a transformer of the main
// document to the writer feature type of the same name in a writer the user
// chooses, making missing feature types from a template when asked; one
// history entry, also when nothing was connected.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovTransformerNode;

class AutoConnectTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  AutoConnectTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);

public slots:
  void onTriggered() override;

private:
  DovTransformerNode* node() const;

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id;
};
