#pragma once
// "Link": turns an embedded custom transformer back into a linked one, whose
// definition is the catalogue's custom transformer it was embedded from;
// asks whether every instance goes along. The definition tab goes when no
// instance uses it any more. One history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>
#include <memory>

class DovCanvas;
class DovTransformerNode;
class TransformerCfg;

class LinkTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  LinkTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~LinkTransformerAction() override;

public slots:
  void onTriggered() override;

private:
  DovTransformerNode* node() const;

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id;
  // The catalogue definition the node would take; given up to the node.
  std::unique_ptr<TransformerCfg> m_counterpart;
};
