#pragma once
// One edit of the parameter GUI builder: the builder's state before and
// after it. Redo and undo make one or the other current, so an undo gives
// back exactly the form, rename map and created deployment parameters the
// edit started from.

#include "qvexext/qvexapplicationoperation.h"
#include "qvexext/qvexguibuildercontroller.h"

#include <QPointer>

class QVEXGuiBuilderOperation : public QVEXApplicationOperation
{
public:
  QVEXGuiBuilderOperation(QVEXGuiBuilderController* controller, QVEXGuiBuilderController::State before,
                          QVEXGuiBuilderController::State after);

  void redo() override;
  void undo() override;

private:
  QPointer<QVEXGuiBuilderController> controller_; // the stack may outlive it
  QVEXGuiBuilderController::State before_;
  QVEXGuiBuilderController::State after_;
};
