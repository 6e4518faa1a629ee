/*
 * Moves the selected ports or parameters up, down, to the top or to the bottom. The move type
 * chosen at construction decides how the action looks, when it is enabled and what is passed on.
 * Ports are moved by an operation on the window's stack, while parameters are moved by their
 * controller.
 */
#include "vxteditormoveaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditoractionsupport.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"

// All four moves give the base the same id, so the object name set in the body is what tells them
// apart.
VXTEditorMoveAction::VXTEditorMoveAction(int moveType, QObject* parent)
    : VxtEditorAction(moveType == 1   ? QStringLiteral("move-up")
                      : moveType == 2 ? QStringLiteral("move-down")
                      : moveType == 4 ? QStringLiteral("move-top")
                                      : QString(),
                      moveType == 1   ? qvexres::Icon::kGenericMoveUp
                      : moveType == 2 ? qvexres::Icon::kGenericMoveDown
                      : moveType == 4 ? qvexres::Icon::kGenericMoveTop
                                      : qvexres::Icon::kGenericMoveBottom,
                      moveType == 1   ? tr("&Up")
                      : moveType == 2 ? tr("&Down")
                      : moveType == 4 ? tr("&Top")
                                      : tr("&Bottom"),
                      QStringLiteral("moveup"), parent),
      moveType_(moveType)
{
  static const char* names[] = {"moveup", "movedown", "movetop", "movebottom"};
  // Turns the move type into an index for the three tables here, whose entries must stay in the
  // same order. Type 4 gives index 2: the name movetop, the keys Ctrl+Shift+Up and the tip for
  // moving to the top.
  const int index = moveType == 1 ? 0 : moveType == 2 ? 1 : moveType == 4 ? 2 : 3;
  setObjectName(QString::fromLatin1(names[index]));
  static const char* keys[] = {"Ctrl+Up", "Ctrl+Down", "Ctrl+Shift+Up", "Ctrl+Shift+Down"};
  setShortcut(QKeySequence(QString::fromLatin1(keys[index])));
  static const char* tips[] = {"Move currently selected objects up", "Move currently selected objects down",
                               "Move currently selected objects to the top",
                               "Move currently selected objects to the bottom"};
  VxtEditorActionSupport::setTips(this, tr(tips[index]));
}

void VXTEditorMoveAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  // The port list is asked only for a direction, so up and top share one answer, and down and
  // bottom share the other.
  const bool up = moveType_ == 1 || moveType_ == 4;
  switch (VxtEditorActionSupport::pageKind()) {
  case 1:
    setEnabledState(window()->portList()->canMoveSelection(up));
    break;
  case 2:
    // The controller answers with a set of bits: if it allows 3, then up (1) and down (2) are
    // enabled, while top gives 3 & 4 = 0 and is disabled.
    setEnabledState((window()->parameterController()->allowedSelectionMoves() & moveType_) != 0);
    break;
  default:
    setEnabledState(false);
  }
}

void VXTEditorMoveAction::onTriggered()
{
  if (!editorShown())
    return;
  if (VxtEditorActionSupport::pageKind() == 1) {
    // The ids are collected before the operation is built, and an empty selection puts nothing on
    // the stack.
    const QList<VxtPortId> ids = window()->portList()->selectedPortIds();
    if (!ids.isEmpty())
      window()->operationStack()->doOperation(std::make_unique<QVEXPortMoveOperation>(ids, moveType_));
  } else if (VxtEditorActionSupport::pageKind() == 2) {
    // Takes the same move type values as the port operation, so both pages must agree on their
    // meaning.
    window()->parameterController()->onMoveSelectedParameters(moveType_);
  }
}
