#pragma once
// Adds, removes, enables or disables the breakpoint of one feature
// connection. Undo gives back exactly the state before the change: the
// breakpoint, under its id, with its settings and its enabled state, or no
// breakpoint at all; so undoing an enable of a breakpoint that was already
// enabled leaves it enabled, and undoing an add on a connection that already
// had one keeps it.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class DovFeatLink;

class LinkBreakpointOperation : public DovDocOperation<DovDoc>
{
public:
  enum Change
  {
    Add = 0,
    Remove = 1,
    Enable = 2,
    Disable = 3
  };

  LinkBreakpointOperation(DovDoc* doc, DovObjectID linkId, int change);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID linkId() const { return m_linkId; }
  int change() const { return m_change; }
  // The breakpoint's settings when the operation was built (empty when the
  // connection had none); an add puts them on the new breakpoint.
  QHash<QString, QString> savedParameters() const { return m_savedParameters; }

  // Makes one change on the connection of the document.
  void applyChange(DovDoc* doc, int change);

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // The connection's breakpoint as it was before a redo.
  struct Former
  {
    bool recorded = false;
    bool hadBreakpoint = false;
    bool enabled = true;
    DovObjectID breakpointId = 0;
    QList<std::pair<QString, QString>> values;
  };

  DovFeatLink* link(DovDoc* doc) const;

  DovObjectID m_linkId;
  int m_change;
  QHash<QString, QString> m_savedParameters;
  // The id the first add gave the breakpoint, kept for every later redo.
  DovObjectID m_addedId = 0;
  Former m_former;
};
