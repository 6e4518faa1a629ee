/*
 * Moves a dataset one step or to a given position; the shorter constructor passes -1 as the target
 * to ask for the step, and the operation receives direction and target together.
 */
#include "movedatasetupdownaction.h"

#include "datasetmoveupdownoperation.h"
#include "objectcommandstate.h"

#include "dovmaindoc.h"

MoveDatasetUpDownAction::MoveDatasetUpDownAction(DovMainDoc* mainDoc, const QString& keyword, bool up,
                                                 QObject* parent)
    : MoveDatasetUpDownAction(mainDoc, keyword, up, -1, parent)
{}

MoveDatasetUpDownAction::MoveDatasetUpDownAction(DovMainDoc* mainDoc, const QString& keyword, bool up,
                                                 int targetPosition, QObject* parent)
    : QVEXAbstractTriggeredAction(up ? tr("Move Up") : tr("Move Down"), QStringLiteral("MoveDatasetUpDown"),
                                  parent),
      m_mainDoc(mainDoc), m_keyword(keyword), m_up(up), m_target(targetPosition)
{
  updateState();
}

void MoveDatasetUpDownAction::updateState()
{
  // Just the canvas lock counts here: the dataset's place among the others does not affect the
  // enabled state.
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void MoveDatasetUpDownAction::onTriggered()
{
  // The dataset is held by keyword, not by pointer, so one removed in the meantime simply makes
  // the trigger do nothing.
  if (!m_mainDoc || !m_mainDoc->datasetMgr(m_keyword))
    return;
  (new DatasetMoveUpDownOperation(m_mainDoc, m_keyword, m_up, m_target))
      ->execute(m_up ? tr("Move Dataset Up") : tr("Move Dataset Down"));
}
