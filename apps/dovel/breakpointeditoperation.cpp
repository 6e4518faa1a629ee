/*
 * Applies an edit of one breakpoint's settings to the document, takes it back on undo, and reports
 * the result to the engine both times. The operation holds the breakpoint's id rather than a
 * pointer, so doIt and undoIt each look the object up afresh and do nothing when it is gone. doIt
 * records the former settings before it overwrites them, and undoIt relies on that record.
 */
#include "breakpointeditoperation.h"

#include "documentcontroller.h"
#include "dovapp.h"

#include "dovlinks.h"

#include <QList>
#include <QPair>
#include <algorithm>

BreakpointEditOperation::BreakpointEditOperation(DovDoc* doc, DovObjectID breakpointId,
                                                 const QHash<QString, QString>& oldValues,
                                                 const QHash<QString, QString>& newValues)
    : DovDocOperation<DovDoc>(doc), m_breakpointId(breakpointId), m_oldValues(oldValues),
      m_newValues(newValues)
{}

Breakpoint* BreakpointEditOperation::breakpoint(DovDoc* doc) const
{
  // The type test comes before the cast, so an id that now belongs to another kind of object gives
  // null, as a missing one does.
  DovObject* object = doc->objectWithID(m_breakpointId);
  if (!object || object->objectType() != DovObjProps::Breakpoint)
    return nullptr;
  return dynamic_cast<Breakpoint*>(object);
}

void BreakpointEditOperation::doIt(DovDoc* doc)
{
  Breakpoint* target = breakpoint(doc);
  if (!target)
    return;
  // Must precede setParmValues, which would replace the values to be recorded. A redo runs this
  // again and records afresh.
  m_former = target->orderedValues();
  m_formerRecorded = true;
  // The shown hit count is a run-time figure, not a setting: it is not stored.
  QHash<QString, QString> stored = m_newValues;
  stored.remove(QStringLiteral("HITS"));
  target->setParmValues(stored);
  sendToEngine(target);
}

void BreakpointEditOperation::undoIt(DovDoc* doc)
{
  Breakpoint* target = breakpoint(doc);
  if (!target)
    return;
  if (m_formerRecorded) {
    // Emptying first drops keys that the edit added; setting the values one by one then rebuilds
    // the recorded order, which a QHash could not carry.
    target->setParmValues({});
    for (const auto& value : std::as_const(m_former))
      target->setParmValue(value.first, value.second);
  } else {
    // Reached when doIt found no breakpoint and so recorded nothing: the old values given to the
    // constructor stand in, again without the hit count.
    QHash<QString, QString> stored = m_oldValues;
    stored.remove(QStringLiteral("HITS"));
    target->setParmValues(stored);
  }
  sendToEngine(target);
}

void BreakpointEditOperation::sendToEngine(Breakpoint* breakpoint)
{
  // A breakpoint whose parent is not a feature connection, or a moment without an active document
  // controller, ends here silently; the document keeps its change either way.
  DovObject* parent = breakpoint->parentObject();
  if (!parent || parent->objectType() != DovObjProps::FeatureLink)
    return;
  auto* link = dynamic_cast<DovFeatLink*>(parent);
  DocumentController* controller = DovApp::activeDocumentController();
  if (!link || !controller)
    return;
  // The values in key order, so the engine hears the same request each time.
  const QHash<QString, QString> values = breakpoint->parmValues();
  QList<QPair<QString, QString>> changes;
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    changes.append({it.key(), it.value()});
  // Pairs compare by key first, and keys in a QHash are unique, so the key alone settles the
  // order.
  std::sort(changes.begin(), changes.end());
  controller->sendBreakpointUpdate(link, true, changes);
}
