#pragma once
// "Continue" or "Terminate": how the translation handles a rejected
// feature, kept in the workspace parameter "TERMINATE_REJECTED" of the
// primary document. Offered in pairs by the menus of ports that reject
// features and of the rejected-feature port symbol; the check mark shows
// the workspace's current choice.

#include "qvexext/qvexabstracttoggledaction.h"

class DovRejectedFeatHandlingAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  enum Choice
  {
    Continue = 0,
    Terminate = 1
  };

  DovRejectedFeatHandlingAction(int choice, QObject* parent);
  ~DovRejectedFeatHandlingAction() override;

  int choice() const { return m_choice; }

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  int m_choice;
};
