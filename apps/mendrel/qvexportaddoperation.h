#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QList>

class QVEXPortAddOperation : public QVEXApplicationOperation
{
public:
  QVEXPortAddOperation(const QString& baseName, const VxtPortId& position, bool isInput,
                       const QList<ui::xform::def::OutputPort::Attribute>& attributesToAdd);
  QString name() const { return name_; }
  void redo() override;
  void undo() override;

private:
  VxtPortId position_;
  bool isInput_;
  QString name_;
  QList<ui::xform::def::OutputPort::Attribute> attributesToAdd_;
};
