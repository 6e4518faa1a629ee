#pragma once
// Gives a set of feature connections a new look (style name, colour, pen
// style and width) and, on request, carries the change along the chain of
// connections upstream and downstream of them: to all of them, or only to
// those that looked exactly like the connection they join. The style
// editors build it ("Change Link Style") and may replay an executed one with
// another style while the user previews.

#include "dovdocoperation.h"

#include "vexuicore/valuetypes.h"

#include <QList>
#include <QMap>
#include <QSet>

class DovFeatLink;

class LinkSetStyleOperation : public DovDocOperation<DovDoc>
{
public:
  enum Propagation
  {
    UpstreamMatch = 0,
    DownstreamMatch = 1,
    AllConnectedMatch = 2,
    UpstreamForce = 3,
    DownstreamForce = 4,
    AllConnectedForce = 5,
    SelectedOnly = 6
  };

  LinkSetStyleOperation(DovDoc* doc, const QList<DovObjectID>& linkIds, const ui::core::LinkStyle& style,
                        int propagation);
  ~LinkSetStyleOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // The editor's choice ("Upstream_Match" ... "AllConnected_Force") as a
  // propagation; anything else is SelectedOnly.
  static int propagationFromName(const QString& name);
  // A connection's current look, as the match test and the undo record see it.
  static ui::core::LinkStyle currentStyle(const DovFeatLink* link);
  // Writes a style onto a connection piece by piece.
  static void writeStyle(DovFeatLink* link, const ui::core::LinkStyle& style);

  // Live change of an executed operation: replays it with the new values.
  void updateStyle(const ui::core::LinkStyle& style, int propagation);
  // Forgets the recorded looks and deletes the chain operations.
  void clearChanges();
  // The connections the change reaches next, one step in each direction.
  void findConnectedLinks(QSet<DovObjectID>& upstream, QSet<DovObjectID>& downstream) const;
  // Dry run for the editor's summary: how many connections the change
  // reaches along the whole chain in each direction.
  void collectChanges(int& selected, int& upstream, int& downstream) const;

  QList<DovObjectID> linkIds() const { return m_linkIds; }
  ui::core::LinkStyle style() const { return m_style; }
  int propagation() const { return m_propagation; }
  QMap<DovObjectID, ui::core::LinkStyle> oldStyles() const { return m_oldStyles; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // The stored pen values, so that undo gives back exactly what was there
  // (the names of a style map several widths onto one class).
  struct StoredLook
  {
    QString name;
    ui::core::Colour<int> colour;
    int penStyle = 0;
    int penWidth = 0;
  };

  bool spreadsUpstream() const;
  bool spreadsDownstream() const;
  bool forces() const;
  void findConnectedLinks(DovDoc* doc, QSet<DovObjectID>& upstream, QSet<DovObjectID>& downstream) const;
  // Counts the distinct connections reached from `start` in one direction.
  int countChain(DovDoc* doc, const QSet<DovObjectID>& start, bool up) const;

  QList<DovObjectID> m_linkIds;
  QMap<DovObjectID, ui::core::LinkStyle> m_oldStyles;
  QMap<DovObjectID, StoredLook> m_oldLooks;
  QList<LinkSetStyleOperation*> m_children;
  int m_propagation = SelectedOnly;
  ui::core::LinkStyle m_style;
};
