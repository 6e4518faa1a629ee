#pragma once
// Opens the custom transformer input editor in a dialog: for one input node
// (name, published switch and exposed attributes) or, as "&Expose External
// Attribute...", for a custom transformer as a whole (its exposed
// attributes only). Built by the dialog editor for an input node and by the
// navigator's menu of a custom transformer's inputs.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovSubDocIONode;

class EditInputIoNodeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditInputIoNodeAction(DovSubDocIONode* node, QObject* parent);
  EditInputIoNodeAction(DovDoc* document, QObject* parent);

  // Visibility is decided once, at construction.
  void updateState() override {}
  void onTriggered() override;

  DovSubDocIONode* node() const { return m_node; }

private:
  bool m_editsNode;
  DovSubDocIONode* m_node = nullptr;
};
