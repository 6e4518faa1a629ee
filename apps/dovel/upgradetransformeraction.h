#pragma once
// "Upgrade Transformer..." for one transformer that has a newer version or
// is deprecated: the single-transformer upgrade with a review of its
// parameters. Built by the canvas context menu and the navigator.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>

class DovCanvas;
class DovDoc;
class DovSuperDoc;
class DovTransformerNode;

class UpgradeTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UpgradeTransformerAction(DovDoc* document, DovObjectID id, QObject* parent);
  UpgradeTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~UpgradeTransformerAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  void setUp(DovDoc* document, DovObjectID id);
  DovTransformerNode* node() const;

  QPointer<DovSuperDoc> m_superDoc;
  QString m_documentTitle;
  DovObjectID m_id = 0;
};
