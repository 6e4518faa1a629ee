#pragma once
// "Upgrade All Transformers in Workspace...": every upgradable transformer
// of every document of the view's workspace. The lists are made again each
// time the menu holding the action opens; the action shows only when a
// document has an upgradable transformer.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovSuperDocView;
class DovTransformerNode;
class QMenu;

class BatchUpgradeWorkspaceTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  BatchUpgradeWorkspaceTransformerAction(DovSuperDocView* tabWidget, QMenu* menu, QObject* parent);
  ~BatchUpgradeWorkspaceTransformerAction() override;

  void onAboutToShow();
  int transformerCount() const;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovSuperDocView> m_tabWidget;
  QList<QList<DovTransformerNode*>> m_lists; // one per document, in document order
};
