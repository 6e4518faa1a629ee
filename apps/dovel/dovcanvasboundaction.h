#pragma once
// The frame shared by the clipboard and delete actions: bound for good to a
// canvas, or following the main window's current canvas; on any other
// context the action stays invisible. Given objects (a context menu's) are
// acted on; without them the canvas's selection is, and actions that follow
// the selection refresh their state whenever it changes.

#include "iaddtotoolbaraction.h"

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DovCanvas;

class DovCanvasBoundAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovCanvas* canvas() const { return m_canvas; }
  // The objects given at construction (empty: the action takes the selection).
  const QList<DovObjectID>& givenIds() const { return m_ids; }

protected:
  DovCanvasBoundAction(const QString& themeIconName, qvexres::Icon iconKey, const QString& text,
                       const QString& identifier, const QList<DovObjectID>& ids, QObject* parent);

  enum class Follow
  {
    Canvas,
    CanvasAndSelection
  };
  // Binds to the context; called from the end of the subclass's constructor
  // so that the state refresh it makes is the subclass's own. False (the
  // action then invisible) when the context is neither a canvas nor the main
  // window.
  bool bindTo(QObject* context, Follow follow);
  // Whether the canvas has something to act on: given objects or a selection.
  bool hasTargets() const;
  // The given objects, or the ids of the selected objects the filter keeps.
  QList<DovObjectID> targetIds(bool (*keep)(const DovObjProps*) = nullptr) const;

private slots:
  void changeCanvas(DovCanvas* canvas);

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  bool m_followSelection = false;
  QMetaObject::Connection m_selectionConnection;
};
