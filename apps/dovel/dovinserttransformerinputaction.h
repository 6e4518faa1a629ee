#pragma once
// Insert Transformer Input: a custom transformer's input node.

#include "dovinserttransformerioaction.h"

class DovInsertTransformerInputAction : public DovInsertTransformerIOAction
{
  Q_OBJECT
public:
  DovInsertTransformerInputAction(QObject* target, const QPointF& insertPosition, QObject* parent);
};
