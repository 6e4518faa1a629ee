#pragma once
// The canvas of a compared document: marks the objects that were added,
// deleted or modified, dims the marks of changes the filter hides, and the
// super-document view that makes such canvases for one side.

#include "dovcanvas.h"
#include "dovsuperdocview.h"

#include <QHash>
#include <QSet>

namespace ui::wksp::diff {
class Workspace;
}

class DovDiffCanvas : public DovCanvas
{
  Q_OBJECT
public:
  explicit DovDiffCanvas(DovDoc* document, QWidget* parent = nullptr);

  // Object id -> highlight kind (DiffAddition, DiffDeletion, DiffModification).
  void setChanges(const QHash<DovObjectID, int>& changes);
  const QHash<DovObjectID, int>& changes() const { return m_changes; }
  void setFilteredObjects(const QSet<DovObjectID>& hidden);
  const QSet<DovObjectID>& filteredObjects() const { return m_filtered; }
  // Applies the marks to the items made so far; done at the first show and
  // whenever the changes or the filter change on a shown canvas. Items made
  // later get theirs as they come.
  void markChanges();
  // The highlight an object's item shows now (0 for none).
  int highlightOf(DovObjectID id);
  // Whether an edit gesture on the object opens the property comparison
  // instead of its editor: on a locked (read-only) canvas every object
  // does, on the editable side a changed one. An id without an object
  // counts as unchanged.
  bool acceptsObjectInteraction(DovObjectID objectId) const;

public slots:
  // What the filter hides now, as a change: `filtered` are hidden in
  // addition, `unfiltered` shown again.
  void updateFilteredObjects(const QList<DovObjectID>& filtered, const QList<DovObjectID>& unfiltered);
  // Asks for the property comparison of the object (nothing for an id
  // without one).
  void showPropertyView(DovObjectID objectId);

signals:
  void showPropertyView(const DovObjPersistentID& persistentId, const DovDoc* doc);

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The mark an object's item is to show (0 for none).
  int wantedMark(DovObjectID id) const;
  void markArrived(DovObjectID id);

  QHash<DovObjectID, int> m_changes;
  // What the items made so far show.
  QHash<DovObjectID, int> m_marked;
  QSet<DovObjectID> m_filtered;
  bool m_shown = false;
};

class DovDiffSuperDocView : public DovSuperDocView
{
  Q_OBJECT
public:
  DovDiffSuperDocView(DovSuperDoc* superDoc, bool readOnly, QWidget* parent = nullptr);
  DovCanvas* createCanvas(DovDoc* doc) override;
  bool isReadOnly() const { return m_readOnly; }
  DovDiffCanvas* diffCanvasOf(DovDoc* doc) const { return qobject_cast<DovDiffCanvas*>(canvasOf(doc)); }
  // The comparison the tabs are coloured from.
  void setComparison(const ui::wksp::diff::Workspace* comparison);
  // Shows the placeholder of a custom transformer this side lacks and
  // makes it current; one at a time (an existing one stays).
  void addBlankCanvas(const QString& title);
  // The placeholder goes once another tab is current.
  Q_INVOKABLE void removeBlankCanvas(int index);
  int blankCanvasIndex() const { return m_blankIndex; }
  // Makes current every tab of that document title, in order.
  void selectTabByTitle(const QString& title);

signals:
  // Every canvas's request for a property comparison.
  void showPropertyView(const DovObjPersistentID& persistentId, const DovDoc* doc);

private:
  bool m_readOnly = false;
  int m_blankIndex = -1;
};
