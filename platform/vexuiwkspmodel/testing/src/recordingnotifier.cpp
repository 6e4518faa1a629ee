/*
 * Stores each graph or selection notification as a short text in m_events, in order of arrival,
 * and answers questions about objects through m_doc. The texts build up until takeEvents hands
 * them over and empties the list. Lookups by ID treat an unknown ID as an ordinary case and answer
 * with an empty list, 0 or false.
 */
#include "recordingnotifier.h"

#include "dovdoc.h"
#include "dovobject.h"

#include <functional>

RecordingNotifier::RecordingNotifier(DovDoc* doc, QObject* parent) : DovDocAppNotifier(parent), m_doc(doc) {}

QStringList RecordingNotifier::takeEvents()
{
  QStringList events = m_events;
  m_events.clear();
  return events;
}

QList<qulonglong> RecordingNotifier::objectIDsInOrder(int kindMask)
{
  // Dependencies before dependants.
  QList<qulonglong> ids;
  QSet<DovObject*> done;
  std::function<void(DovObject*)> visit = [&](DovObject* o) {
    if (done.contains(o))
      return;
    // Marked before its dependencies are visited, so a cycle ends here and an object shared by two
    // dependants is listed once.
    done.insert(o);
    for (DovObject* d : o->dependencies())
      visit(d);
    // Every type bit must lie inside kindMask: with mask 3, type 1 passes, type 4 does not, and
    // type 0 is left out under any mask. An object left out here has still had its dependencies
    // visited.
    if (o->objectType() != 0 && (o->objectType() & ~kindMask) == 0)
      ids << o->id();
  };
  for (DovObject* o : m_doc->getAllObjects())
    visit(o);
  return ids;
}

QList<qulonglong> RecordingNotifier::objectAndChildIDs(DovObjectID id)
{
  QList<qulonglong> ids;
  std::function<void(DovObject*)> visit = [&](DovObject* o) {
    ids << o->id();
    for (DovObject* c : o->children())
      visit(c);
  };
  if (DovObject* o = m_doc->objectWithID(id))
    visit(o);
  return ids;
}

int RecordingNotifier::objectType(DovObjectID id)
{
  DovObject* o = m_doc->objectWithID(id);
  return o ? o->objectType() : 0;
}

bool RecordingNotifier::isObjectDisplayed(DovObjectID id)
{
  DovObject* o = m_doc->objectWithID(id);
  return o && o->isDisplayed();
}

bool RecordingNotifier::forwardToObject(DovObjectID id, DovObjPropsSetter* setter)
{
  DovObject* o = m_doc->objectWithID(id);
  if (!o || !setter)
    return false;
  o->writeProperties(setter);
  return true;
}

void RecordingNotifier::onGraphCleared() { m_events << QStringLiteral("cleared"); }
void RecordingNotifier::onObjectAdded(DovObject* object)
{
  m_events << QStringLiteral("added %1").arg(object->id());
}

void RecordingNotifier::onObjectRemoved(DovObject* object, bool reportToParent)
{
  m_events << QStringLiteral("removed %1 %2").arg(object->id()).arg(reportToParent ? "true" : "false");
}

void RecordingNotifier::onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags)
{
  // The flags are written in hexadecimal without padding: 26 becomes 0x1a.
  m_events << QStringLiteral("modified %1 0x%2").arg(object->id()).arg(int(flags), 0, 16);
}

void RecordingNotifier::selectObjects(const QList<qulonglong>& ids, int mode)
{
  QStringList texts;
  for (qulonglong id : ids)
    texts << QString::number(id);
  m_events << QStringLiteral("select %1 %2").arg(texts.join(QLatin1Char(','))).arg(mode);
}
