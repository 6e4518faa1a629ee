#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The breakpoint protocol server towards the running engine. Created by the
// first run with breakpoints; until runs with breakpoints exist it only
// keeps the hit-count table that the document controller empties.
class DovelDebugger : public QObject
{
  Q_OBJECT
public:
  explicit DovelDebugger(QObject* parent = nullptr);

  // Forgets every breakpoint hit count.
  void clearBreakpoints();
  // The port the engine's breakpoint client connects to; 0 while no
  // breakpoint server listens (this build has none), so runs with
  // breakpoints are refused.
  int port() const { return m_port; }
  // Ends the debugging connection of a finished run, keeping the hit counts.
  void requestHitCountReport();
  int hitCount(const QString& breakpointId) const { return m_hitCounts.value(breakpointId); }
  void setHitCount(const QString& breakpointId, int count) { m_hitCounts.insert(breakpointId, count); }
  int hitCountSize() const { return m_hitCounts.size(); }

private:
  QHash<QString, int> m_hitCounts;
  int m_port = 0;
};
