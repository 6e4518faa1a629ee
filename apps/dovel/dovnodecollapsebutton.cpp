/*
 * Chooses the disclosure button's image from the object's properties, and folds or opens an object
 * by its id through NodeToggleCollapseAction. The image follows the properties passed to
 * updateInfo(); applyCollapse() does not touch it.
 */
#include "dovnodecollapsebutton.h"

#include "dovcanvas.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "nodetogglecollapseaction.h"

#include <dovdoc.h>
#include <dovobject.h>

DovNodeCollapseButton::DovNodeCollapseButton(DovGraphicsItem* parent)
    : DovAbstractCanvasButton(parent, QStringLiteral("disclosure"))
{
  updateInfo(parent ? parent->objectInfo() : nullptr);
}

void DovNodeCollapseButton::updateInfo(DovObjProps* info)
{
  // Without properties the state and image stay as they were.
  if (!info)
    return;
  m_isOn = info->property(DovObjProps::PropCollapsed).toBool();
  QString word;
  switch (info->property(DovObjProps::PropDisclosure).toInt()) {
  case DovObjProps::Disclosure1:
    word = QStringLiteral("red");
    break;
  case DovObjProps::Disclosure2:
    word = QStringLiteral("yellow");
    break;
  case DovObjProps::Disclosure3:
    word = QStringLiteral("purple");
    break;
  default:
    word = colourWord(info, delegate());
    break;
  }
  // A collapsed object with Disclosure2 gets "yellow_collapsed"; an expanded one,
  // "yellow_expanded".
  setImageName(word + (m_isOn ? QStringLiteral("_collapsed") : QStringLiteral("_expanded")));
}

// True only if the state really changed: an unknown id, a state already as asked or a refusal by
// the action gives false.
bool DovNodeCollapseButton::applyCollapse(DovCanvas* canvas, DovObjectID id, bool collapse)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || object->isCollapsed() == collapse)
    return false;
  // Bookmarks fold and open with their neighbourhood; the action refuses a
  // bookmark that shares objects with another one.
  NodeToggleCollapseAction action(canvas, id, nullptr);
  action.onToggled(collapse);
  // Looked up again before use, as the pointer counts only if the document still holds that
  // object.
  return object == doc->objectWithID(id) && object->isCollapsed() == collapse;
}
