#pragma once
// Test environments' Tools > Express Link Loading: a switch kept for the
// test scripts that toggle it; nothing else reads it.

#include "qvexext/qvexabstracttoggledaction.h"

class TESTENV_DovToolsExpressLinkLoadingAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsExpressLinkLoadingAction(QObject* parent);

public slots:
  void onToggled(bool checked) override;
};
