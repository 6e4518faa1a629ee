#pragma once
// Opens the property editor of one canvas object: the parameters of a
// transformer through the dialog editor. The canvas builds it for an item's
// edit request (a double-click, the parameter button) and triggers it when
// it is visible; context menus and the pop-up tool bar offer it too.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QColor>
#include <QPointer>

class CommentSetPropertiesOperation;
class DovCanvas;
class DovSuperDocOperation;

class EditPropertiesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The record is read at construction (object id, kind and the
  // properties that choose the text and visibility); it may go afterwards.
  EditPropertiesAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent);
  ~EditPropertiesAction() override;

  DovObjectID objectId() const { return m_objectId; }
  int objectKind() const { return m_objectKind; }
  // Whether a property editor is open (one at a time in the process).
  static bool editorOpen();

public slots:
  void updateState() override;
  // On a comparison canvas that takes the gesture (its read-only side, or
  // a changed object) the property comparison
  // opens instead; a locked canvas opens no editor.
  void onTriggered() override;
  // The editor itself, whatever canvas it is on (compare mode's own
  // "Edit..." of the editable side).
  void openEditor();
  // An annotation's colour dialog chose or applied a colour: the first
  // change is one history entry, later ones in the same dialog go into it.
  void onApplyColor(const QColor& colour);

private:
  // Sets the text the kind asks for; true when the kind hides the action.
  bool applyKindRules(const DovObjProps* info);

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_objectId = 0;
  int m_objectKind = 0;
  // The colour operation of the open dialog (the stack owns it).
  QPointer<DovSuperDocOperation> m_colourGuard;
  CommentSetPropertiesOperation* m_colourOperation = nullptr;
};
