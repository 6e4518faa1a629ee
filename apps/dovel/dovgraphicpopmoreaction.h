#pragma once
// The more entry of a pop-up tool bar: a checkable button that opens a
// second tool bar directly above its own with further actions (a group of
// the text formatting entries, the candidate ports of an automatic
// connection). The second tool bar is made on the first opening and stays
// with the owner tool bar; each trigger opens or closes it.

#include "qvexext/qvexaction.h"
#include "qvexres/qvexres.h"

#include <QList>

class DovGraphicsToolbarProxy;

class DovGraphicPopMoreAction : public QVEXAction
{
  Q_OBJECT
public:
  // The text doubles as the identifier.
  DovGraphicPopMoreAction(qvexres::Icon icon, const QString& text, QObject* parent = nullptr);
  ~DovGraphicPopMoreAction() override;

  // Called by the tool bar that takes the entry; the entry becomes a child
  // of that tool bar's widget.
  void setProxy(DovGraphicsToolbarProxy* owner);
  // The action becomes a child of the entry.
  void addAction(QAction* action);
  void addSeparator();
  // The further actions in display order, separators included.
  QList<QAction*> rowActions() const { return m_actions; }
  DovGraphicsToolbarProxy* subToolbar() const { return m_subToolbar; }
  DovGraphicsToolbarProxy* ownerToolbar() const { return m_ownerToolbar; }
  bool isOpen() const { return m_open; }

public slots:
  void onTriggered(bool checked);
  void onToggled(bool on);

private:
  void createSubToolbar();

  DovGraphicsToolbarProxy* m_subToolbar = nullptr;
  DovGraphicsToolbarProxy* m_ownerToolbar = nullptr;
  QList<QAction*> m_actions;
  bool m_open = false;
};
