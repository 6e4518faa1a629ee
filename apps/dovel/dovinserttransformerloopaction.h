#pragma once
// Insert Transformer Loop: a loop node of a custom transformer. A custom
// transformer with blocking transformers supports one loop only and must
// be exported to a file of its own for looping to work; the action asks
// or refuses accordingly, then opens the new loop's dialog.

#include "dovinserttransformerioaction.h"

class DovInsertTransformerLoopAction : public DovInsertTransformerIOAction
{
  Q_OBJECT
public:
  DovInsertTransformerLoopAction(QObject* target, const QPointF& insertPosition, QObject* parent);

public slots:
  void onTriggered() override;

protected:
  DovSuperDocOperation* createOperation() override { return nullptr; }
};
