#include "deletemultipleparameteroperation.h"

#include "deletepublishedparameteroperation.h"

DeleteMultipleParameterOperation::DeleteMultipleParameterOperation(DovDoc* doc, const QStringList& names)
    : DovDocOperation<DovDoc>(doc), m_names(names)
{
  for (const QString& name : names)
    m_deletes.push_back(std::make_unique<DeletePublishedParameterOperation>(doc, name));
}

DeleteMultipleParameterOperation::~DeleteMultipleParameterOperation() = default;

void DeleteMultipleParameterOperation::doIt(DovDoc* doc)
{
  for (auto& op : m_deletes)
    op->doIt(doc);
}

void DeleteMultipleParameterOperation::undoIt(DovDoc* doc)
{
  for (auto it = m_deletes.rbegin(); it != m_deletes.rend(); ++it)
    (*it)->undoIt(doc);
}
