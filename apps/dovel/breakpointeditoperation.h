#pragma once
// Changes the settings of a connection's breakpoint (name, stop condition,
// hit-count condition) and passes the change on to the engine of a run with
// breakpoints, so that it takes effect at once. Built by Edit Breakpoint.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class Breakpoint;

class BreakpointEditOperation : public DovDocOperation<DovDoc>
{
public:
  BreakpointEditOperation(DovDoc* doc, DovObjectID breakpointId, const QHash<QString, QString>& oldValues,
                          const QHash<QString, QString>& newValues);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID breakpointId() const { return m_breakpointId; }
  QHash<QString, QString> oldValues() const { return m_oldValues; }
  QHash<QString, QString> newValues() const { return m_newValues; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  Breakpoint* breakpoint(DovDoc* doc) const;
  // Tells the engine of a run with breakpoints the breakpoint's settings.
  static void sendToEngine(Breakpoint* breakpoint);

  DovObjectID m_breakpointId;
  QHash<QString, QString> m_oldValues;
  QHash<QString, QString> m_newValues;
  // The settings as they were, in their order, so that undo gives back
  // exactly what was there (the shown values add defaults and the count).
  QList<std::pair<QString, QString>> m_former;
  bool m_formerRecorded = false;
};
