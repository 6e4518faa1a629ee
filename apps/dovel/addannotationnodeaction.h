#pragma once
// Insert Annotation (Ctrl+K): a free annotation at the insertion point when
// nothing is selected; a new annotation attached to each selected node or
// connection; or, with exactly one node or connection among selected
// annotations, those annotations attached to it. One history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "iaddtotoolbaraction.h"

#include "dovobjprops.h"

#include <QList>
#include <QPointF>
#include <QPointer>

class DovCanvas;
class DovSuperDocView;

class AddAnnotationNodeAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // The main tool bar's entry: follows the view's current canvas.
  AddAnnotationNodeAction(DovSuperDocView* view, QObject* parent);
  // The canvas's own (for its key) and the empty canvas menu's: a free
  // annotation at the point, or the canvas selection unless ignored.
  AddAnnotationNodeAction(DovCanvas* canvas, bool ignoreSelection, const QPointF& insertionPoint,
                          QObject* parent);
  // An object menu's: attaches to the given objects, at the fraction along a
  // connection where the menu was opened (-1: none).
  AddAnnotationNodeAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects, QObject* parent,
                          double anchorFraction);

  DovCanvas* canvas() const { return m_canvas; }

public slots:
  void updateState() override;
  void onTriggered() override;
  void changeCanvas(DovCanvas* canvas);

private:
  struct Object
  {
    DovObjectID id;
    int kind;
    bool hiddenLink;
  };
  void setUp();
  static Object objectOf(const DovObjProps* info);

  QPointer<DovCanvas> m_canvas;
  QList<Object> m_objects;
  bool m_ignoreSelection = false;
  QPointF m_insertionPoint;
  double m_anchorFraction = -1;
};
