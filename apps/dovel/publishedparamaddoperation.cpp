/*
 * Adds a flat list of definitions to the parameter manager and removes them again by name on undo.
 * Redo writes the names the manager really used back into the list, which is what undo relies on.
 * The free function at the end flattens a tree of definitions into such a list and hands the
 * operation to a compound.
 */
#include "publishedparamaddoperation.h"

#include "dovsuperdoccompoundoperation.h"
#include "refreshuserparameterreferences.h"

#include "ui/param/def/form.h"

#include <QSet>
#include <utility>

namespace {
// Takes its argument by value, so the caller's group keeps its members.
ui::param::def::Parameter withoutMembers(ui::param::def::Parameter definition)
{
  if (auto* group = std::get_if<ui::param::def::GroupSettings>(&definition.settings))
    group->members.clear();
  return definition;
}
} // namespace

PublishedParamAddOperation::PublishedParamAddOperation(DovDoc* doc,
                                                       const QList<ui::param::def::Parameter>& definitions,
                                                       bool placement)
    : DovDocOperation<DovDoc>(doc), m_scope(placement ? PrivateScope : PublishedScope)
{
  for (const ui::param::def::Parameter& definition : definitions)
    m_definitions << withoutMembers(definition);
}

PublishedParamAddOperation::~PublishedParamAddOperation() = default;

void PublishedParamAddOperation::doIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  for (ui::param::def::Parameter& definition : m_definitions) {
    // The manager answers the name it used, which may differ from the one asked for. An empty
    // group and position -1 stand for the end of the top level.
    const QString name =
        m_scope == PublishedScope
            ? m->addParameterToDefaultLocation(nullptr, QString(), definition, m_scope, nullptr)
            : m->addGlobalParameter(nullptr, QString(), QString(), -1, definition, m_scope, nullptr);
    // Kept for undoIt, which deletes by this name, and for the next redo, which asks for it again.
    definition.name = name;
  }
  refreshUserParameterReferences(m);
}

void PublishedParamAddOperation::undoIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  // Only what this operation added goes: parameters that were unreferenced
  // before it stay (a clean-up here would take them with no way back).
  for (const ui::param::def::Parameter& definition : std::as_const(m_definitions))
    m->deleteParameter(definition.name);
  refreshUserParameterReferences(m);
}

bool appendPublishedParamAddOperation(DovDoc* doc, const ui::param::def::Form& definitions,
                                      DovSuperDocCompoundOperation* compound)
{
  QList<ui::param::def::Parameter> list;
  QSet<QString> seen;
  // Pre-order with an explicit stack of (list, position) pairs.
  QList<std::pair<const QList<ui::param::def::ParamHolder>*, int>> stack;
  stack.append({&definitions.parameters, 0});
  while (!stack.isEmpty()) {
    auto& [holders, position] = stack.last();
    if (position >= holders->size()) {
      stack.removeLast();
      continue;
    }
    // The position is advanced before the append below, which may move the stack's storage and
    // leave both references dangling. The definition itself lives in the caller's tree and stays
    // valid.
    const ui::param::def::Parameter& definition = (*holders)[position++].parameter();
    // A repeated name is dropped, yet the members of a repeated group are still visited. A tree of
    // A and a group G holding B and A gives A, G, B.
    if (!seen.contains(definition.name)) {
      seen.insert(definition.name);
      list << definition;
    }
    if (const auto* group = std::get_if<ui::param::def::GroupSettings>(&definition.settings);
        group && !group->members.isEmpty())
      stack.append({&group->members, 0});
  }
  if (list.isEmpty() || !compound)
    return false;
  compound->addOperation(new PublishedParamAddOperation(doc, list, false));
  return true;
}
