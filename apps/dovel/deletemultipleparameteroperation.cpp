/*
 * Groups one delete operation per name in a compound, so that they are redone and undone together.
 * The children are also kept as plain pointers, to ask each afterwards whether it deleted
 * anything.
 */
#include "deletemultipleparameteroperation.h"

#include "deletepublishedparameteroperation.h"
#include "dovsuperdoccompoundoperation.h"

DeleteMultipleParameterOperation::DeleteMultipleParameterOperation(DovDoc* doc, const QStringList& names)
    : DovDocOperation<DovDoc>(doc), m_names(names),
      m_deletes(std::make_unique<DovSuperDocCompoundOperation>(doc ? doc->parent() : nullptr))
{
  for (const QString& name : names) {
    m_children << new DeletePublishedParameterOperation(doc, name);
    m_deletes->addOperation(m_children.last());
  }
}

DeleteMultipleParameterOperation::~DeleteMultipleParameterOperation() = default;

QStringList DeleteMultipleParameterOperation::deletedNames() const
{
  QStringList names;
  for (const DeletePublishedParameterOperation* op : m_children)
    if (op->deleted())
      names << op->parameterName();
  return names;
}

void DeleteMultipleParameterOperation::doIt(DovDoc*)
{
  m_deletes->redo();
  // Names that were not deleted don't matter as long as one was; if none was, the whole operation
  // counts as no change.
  setNoChange(deletedNames().isEmpty());
}

void DeleteMultipleParameterOperation::undoIt(DovDoc*) { m_deletes->undo(); }
