/*
 * Repeatedly asks the manager for unreferenced parameters and deletes them, keeping each round as
 * an operation of its own. The list is asked for again after each round because a deletion can
 * leave further parameters unreferenced.
 */
#include "deleteunreferencedpublishedparametersoperation.h"

#include "deletemultipleparameteroperation.h"

DeleteUnreferencedPublishedParametersOperation::DeleteUnreferencedPublishedParametersOperation(DovDoc* doc)
    : DovDocOperation<DovDoc>(doc)
{}

DeleteUnreferencedPublishedParametersOperation::~DeleteUnreferencedPublishedParametersOperation()
{
  clearOperations();
}

void DeleteUnreferencedPublishedParametersOperation::clearOperations()
{
  qDeleteAll(m_passes);
  m_passes.clear();
}

QStringList DeleteUnreferencedPublishedParametersOperation::removedNames() const
{
  QStringList names;
  for (const DeleteMultipleParameterOperation* pass : m_passes)
    names << pass->deletedNames();
  return names;
}

void DeleteUnreferencedPublishedParametersOperation::doIt(DovDoc* doc)
{
  // A redo works out its passes from the document as it is now, so those of an earlier run are
  // dropped first.
  clearOperations();
  captureDeploymentParameters();
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  QStringList names = m->getUnreferencedParameters();
  while (!names.isEmpty()) {
    auto* pass = new DeleteMultipleParameterOperation(doc, names);
    pass->redo();
    m_passes << pass;
    // A pass that deletes nothing (names the manager reports but will not
    // let go) ends the loop: the next would report them again.
    if (pass->deletedNames().isEmpty())
      break;
    names = m->getUnreferencedParameters();
  }
  // The last pass may have deleted nothing but is still in the list, so the names decide, not the
  // number of passes.
  setNoChange(removedNames().isEmpty());
}

void DeleteUnreferencedPublishedParametersOperation::undoIt(DovDoc*)
{
  // Each pass is undone on the state it left behind, which requires going backwards, and is then
  // deleted because a redo builds new ones.
  while (!m_passes.isEmpty()) {
    DeleteMultipleParameterOperation* pass = m_passes.takeLast();
    pass->undo();
    delete pass;
  }
}
