#pragma once
// Readers > Add Reader as Resource... (a reader whose feature types serve
// as schemas) hands the request to the document
// controller, which prompts, has the worker generate the dataset and adds
// it as one undoable step. Enabled on the main document's canvas or the
// start page, while no translation runs and the canvas is not locked.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovReadersAddReaderAsResourceAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovReadersAddReaderAsResourceAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
