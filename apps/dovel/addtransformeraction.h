#pragma once
// "Add &Transformer..." ("/"), first entry of the Transformers menu and on
// the main tool bar: opens the quick-add popup on the current canvas, as
// typing "/" there does. Disabled while the current canvas is locked.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class AddTransformerAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit AddTransformerAction(QObject* parent);
  ~AddTransformerAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;
};
