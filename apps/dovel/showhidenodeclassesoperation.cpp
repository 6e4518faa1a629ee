/*
 * Switches the visibility of one object kind in the active workspace. redo notes in m_unchanged
 * whether it had nothing to do, and undo relies on that note before applying the opposite state.
 */
#include "showhidenodeclassesoperation.h"

#include "dovapp.h"

#include "dovsuperdoc.h"

ShowHideNodeClassesOperation::ShowHideNodeClassesOperation(bool visible, DovObjProps::ObjectType kind)
    : DovSuperDocOperation(DovApp::activeDocument()), m_visible(visible), m_kind(kind)
{}

void ShowHideNodeClassesOperation::redo()
{
  m_unchanged = false;
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!superDoc || superDoc->showHideNodeState(m_kind) == m_visible) {
    m_unchanged = true;
    return;
  }
  superDoc->showHideNodes(m_kind, m_visible);
  doExtraOperations();
}

void ShowHideNodeClassesOperation::undo()
{
  if (m_unchanged)
    return;
  // Reverse order of redo: the extra operations ran last, so they are taken back first.
  undoExtraOperations();
  if (DovSuperDoc* superDoc = DovApp::activeDocument())
    superDoc->showHideNodes(m_kind, !m_visible);
}
