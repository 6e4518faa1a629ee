#pragma once
// Tools > Enable/Disable Drag and Insert Transformer: whether objects dragged
// onto ports or connections are inserted there. The state lives in the
// settings only; no document changes.

#include "qvexext/qvexabstracttoggledaction.h"

class DovToolsDragAndInsertTransformerAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovToolsDragAndInsertTransformerAction(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
