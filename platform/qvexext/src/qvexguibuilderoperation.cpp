#include "qvexguibuilderoperation.h"

QVEXGuiBuilderOperation::QVEXGuiBuilderOperation(QVEXGuiBuilderController* controller,
                                                 QVEXGuiBuilderController::State before,
                                                 QVEXGuiBuilderController::State after)
    : controller_(controller), before_(std::move(before)), after_(std::move(after))
{}

void QVEXGuiBuilderOperation::redo()
{
  if (controller_)
    controller_->applyState(after_);
}

void QVEXGuiBuilderOperation::undo()
{
  if (controller_)
    controller_->applyState(before_);
}
