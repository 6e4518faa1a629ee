#pragma once
// Create Custom Transformer (Ctrl+T): turns the objects of the current
// canvas (a context menu's objects, else the selection with the contents
// of collapsed bookmarks) into a new custom transformer, or creates an empty
// one when there is nothing to turn. Asks for its properties first; refuses
// collapsed bookmarks that hold feature types or input/output nodes.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovCanvas;
class DovSuperDocView;

class CreateCustomTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // Menu form: follows the view's current canvas.
  explicit CreateCustomTransformerAction(DovSuperDocView* view);
  // Context-menu form: acts on the ids (empty: on the selection).
  CreateCustomTransformerAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* owner);

  DovCanvas* canvas() const { return m_canvas; }
  // The ids the command would turn into a custom transformer now.
  QList<DovObjectID> collectObjectIds() const;

public slots:
  void updateState() override;
  void onTriggered() override;
  void canvasChanged(DovCanvas* canvas);

private:
  void setUp();

  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
};
