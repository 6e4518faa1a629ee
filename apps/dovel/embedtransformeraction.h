#pragma once
// "Embed": turns a linked custom transformer (its definition in a file of
// the catalogue) into an embedded one, whose definition becomes a
// custom transformer tab of the workspace; asks whether every instance of
// the same version goes along. One history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovSuperDoc;
class DovTransformerNode;
class TransformerCfg;

class EmbedTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EmbedTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);

  // Embeds the linked definition as a new definition tab and makes the
  // instances use it, keeping their values; false when it cannot be read.
  // Call inside a history bracket.
  static bool embedInstances(DovSuperDoc* superDoc, TransformerCfg* definition,
                             const QList<DovTransformerNode*>& instances);

public slots:
  void onTriggered() override;

private:
  DovTransformerNode* node() const;

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id;
};
