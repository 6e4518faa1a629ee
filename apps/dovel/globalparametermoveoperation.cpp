#include "globalparametermoveoperation.h"

#include "ui/param/model/form.h"

namespace {
// The place as the form of the parameter's kind shows it.
bool currentPlace(GlobalParameterMgr* m, const QString& name, QString& group, QString& predecessor)
{
  group.clear();
  predecessor.clear();
  const int kind = m->getParameterKind(name);
  ui::param::model::Form* form = kind >= 0 ? m->getQuery(kind) : nullptr;
  return form && form->parameterGroupLocation(name, group, predecessor);
}
} // namespace

GlobalParameterMoveOperation::GlobalParameterMoveOperation(DovDoc* doc, const QString& name,
                                                           const QString& group, const QString& predecessor)
    : DovDocOperation<DovDoc>(doc), m_group(group), m_predecessor(predecessor), m_name(name)
{}

GlobalParameterMoveOperation::~GlobalParameterMoveOperation() = default;

void GlobalParameterMoveOperation::doIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  QString group, predecessor;
  if (!m || !currentPlace(m, m_name, group, predecessor) ||
      (group == m_group && predecessor == m_predecessor)) {
    m_previousGroup = group;
    m_previousPredecessor = predecessor;
    setNoChange(true);
    return;
  }
  setNoChange(false);
  // The place among all of the manager's records (deployment parameters
  // included), so that undo restores their order exactly.
  m->getParameterGroupLocation(m_name, m_previousGroup, m_previousPredecessor);
  m->moveParameter(m_name, m_group, m_predecessor);
}

void GlobalParameterMoveOperation::undoIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  QString group, predecessor;
  if (isNoOp() || !m || !m->getParameterGroupLocation(m_name, group, predecessor))
    return;
  if (group == m_previousGroup && predecessor == m_previousPredecessor)
    return;
  m->moveParameter(m_name, m_previousGroup, m_previousPredecessor);
}
