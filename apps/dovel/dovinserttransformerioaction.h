#pragma once
// Base of the custom transformer input, output and loop insertions: shown
// and enabled only on a custom transformer's canvas.

#include "dovinsertnodeaction.h"

class DovInsertTransformerIOAction : public DovInsertNodeAction
{
  Q_OBJECT
public:
  // ioKind: 0 input, 1 output, 2 loop.
  DovInsertTransformerIOAction(const QIcon& icon, const QString& text, const QString& id, QObject* target,
                               const QPointF& insertPosition, QObject* parent, int ioKind);

  int ioKind() const { return m_ioKind; }

public slots:
  void updateState() override;

protected:
  DovSuperDocOperation* createOperation() override;

private:
  int m_ioKind;
};
