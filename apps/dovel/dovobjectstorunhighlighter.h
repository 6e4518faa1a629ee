#pragma once
// Marks on the canvas the objects a run command would run while the pointer
// rests on its tool button or menu entry, and removes the marks when it
// leaves. One highlighter per pair of run action and widget showing it,
// owned by that widget; at most one is active in the whole program.

#include "dovobjprops.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DovCanvas;
class DovRunAction;
class QAction;
class QMenu;
class QWidget;

class DovObjectsToRunHighlighter : public QObject
{
  Q_OBJECT
public:
  // Watches a tool button (or any widget): Enter marks, Leave unmarks.
  DovObjectsToRunHighlighter(DovCanvas* canvas, DovRunAction* action, QWidget* widget);
  // Watches a menu: hovering the action's entry marks.
  DovObjectsToRunHighlighter(DovCanvas* canvas, DovRunAction* action, QMenu* menu);
  ~DovObjectsToRunHighlighter() override;

  void highlight();
  void unhighlight();
  // Marks again when active, so the marks follow a changed selection.
  void refresh();

  DovCanvas* canvas() const;
  // The run action, null once it is gone.
  DovRunAction* action() const;
  const QList<DovObjectID>& highlightedIds() const { return m_highlightedIds; }
  bool isActive() const { return s_active == this; }
  // The highlighter whose marks are on a canvas, or null.
  static DovObjectsToRunHighlighter* activeHighlighter() { return s_active; }

  // Gives the widgets that show the action a highlighter for the canvas
  // (at most one new menu highlighter per call).
  static void attachToAction(DovCanvas* canvas, DovRunAction* action);
  // Deletes every highlighter of the action.
  static void detachFromAction(DovRunAction* action);

public slots:
  void onHovered(QAction* action);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Pushes (or pops) the "IncludeInRun" mark on the item that carries the
  // object's mark; objects without such an item are skipped.
  void markObject(DovObjectID id, bool on);

  QPointer<DovCanvas> m_canvas;
  QWidget* m_widget = nullptr;
  QMenu* m_menu = nullptr;
  QPointer<DovRunAction> m_action;
  QList<DovObjectID> m_highlightedIds;
  bool m_armed = false;

  static DovObjectsToRunHighlighter* s_active;
};
