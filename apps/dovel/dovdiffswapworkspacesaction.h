#pragma once
// Swap on the tool bar between the compared workspaces: offers to save the
// editable side, then exchanges the two header paths, which asks for the
// swapped comparison.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovDiffHeader;
class DovSuperDoc;

class DovDiffSwapWorkspacesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovDiffSwapWorkspacesAction(QObject* parent);
  void setHeaders(DovDiffHeader* left, DovDiffHeader* right, DovSuperDoc* editable);
  // Offers to save the edits of the editable side of this comparison
  // (whatever the window's active document is meanwhile, a re-comparison
  // running); false when the user cancelled.
  static bool askToSave(DovSuperDoc* editable);

public slots:
  void updateState() override {}
  void onTriggered() override;

signals:
  // The save question was answered (not cancelled); the paths change next.
  void saveAnswered();

private:
  QPointer<DovDiffHeader> m_left;
  QPointer<DovDiffHeader> m_right;
  DovSuperDoc* m_editable = nullptr;
};
