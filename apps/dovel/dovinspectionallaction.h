#pragma once
// Removes, enables or disables every breakpoint of the document shown. Its
// state is decided once, when a menu builds it: hidden without breakpoints,
// enabled only when some breakpoint would change.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovInspectionAllAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  enum Kind
  {
    RemoveAll = 0,
    EnableAll = 1,
    DisableAll = 2
  };

  DovInspectionAllAction(int kind, QObject* parent = nullptr);

  int kind() const { return m_kind; }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  int m_kind;
};
