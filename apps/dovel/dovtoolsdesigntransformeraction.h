#pragma once
// Tools > New Transformer in VEX Mendrel... and Tools > Design Selected
// Transformer in VEX Mendrel...: start the transformer design program for a
// new definition, or on the definition file (".vxtj") of the custom
// transformer selected on the canvas. The main window's Tools menu holds one
// of each.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsDesignTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // With `selected`, the entry for the selected transformer's definition.
  DovToolsDesignTransformerAction(bool selected, QObject* parent);

  // The definition file of the one selected transformer, when it is a
  // design program's definition; empty otherwise.
  static QString selectedDefinitionFile();

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_selected;
};
