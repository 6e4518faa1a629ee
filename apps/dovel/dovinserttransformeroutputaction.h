#pragma once
// Insert Transformer Output: a custom transformer's output node.

#include "dovinserttransformerioaction.h"

class DovInsertTransformerOutputAction : public DovInsertTransformerIOAction
{
  Q_OBJECT
public:
  DovInsertTransformerOutputAction(QObject* target, const QPointF& insertPosition, QObject* parent);
};
