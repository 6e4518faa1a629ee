#pragma once
// Readers > Add Reader...: hands the request to the document
// controller, which prompts, has the worker generate the dataset and adds
// it as one undoable step. Enabled on the main document's canvas or the
// start page, while no translation runs and the canvas is not locked.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class DovReadersAddReaderAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovReadersAddReaderAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
