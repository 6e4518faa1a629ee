/*
 * Keeps one process-wide list of recorded calls behind a mutex, so that one thread can append
 * while another reads a copy.
 */
#include "seams/calls.h"

#include <QMutex>
#include <QMutexLocker>

namespace platform::seams {

namespace {
struct State
{
  QMutex mutex;
  QList<CallRecord> entries;
};
State& state()
{
  static State s;
  return s;
}
} // namespace

void Calls::record(const QString& component, const QString& member, const QVariantList& arguments)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.entries.append({component, member, arguments});
}

QList<CallRecord> Calls::entries()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.entries;
}

QList<CallRecord> Calls::entries(const QString& component, const QString& member)
{
  // Takes no lock here: entries() locks and returns a copy, and the mutex is not recursive. An
  // empty member matches every member of the component.
  QList<CallRecord> out;
  for (const CallRecord& r : entries()) {
    if (r.component == component && (member.isEmpty() || r.member == member))
      out.append(r);
  }
  return out;
}

int Calls::count(const QString& component, const QString& member)
{
  return int(entries(component, member).size());
}

void Calls::clear()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.entries.clear();
}

} // namespace platform::seams
