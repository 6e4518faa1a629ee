#pragma once
// "Expose External Attribute...": opens the editor of a custom
// transformer's input node ("Edit Transformer Input"). Built by the
// navigator's "Inputs" group, where it shows only for a custom
// transformer that lets its inputs expose attributes.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovSubDocIONode;

class EditInputIoNodeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The custom transformer as a whole: its last published input.
  EditInputIoNodeAction(DovDoc* document, QObject* parent);
  DovSubDocIONode* node() const { return m_node; }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  DovSubDocIONode* m_node = nullptr;
};
