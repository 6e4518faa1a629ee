#pragma once
// Moves one user parameter to a place: a group (empty for the top level)
// and the parameter it is to follow there (empty for the first place).
// Undo puts it back at the place it had when the last redo ran.

#include "dovdocoperation.h"

class GlobalParameterMoveOperation : public DovDocOperation<DovDoc>
{
public:
  GlobalParameterMoveOperation(DovDoc* doc, const QString& name, const QString& group,
                               const QString& predecessor);
  ~GlobalParameterMoveOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QString parameterName() const { return m_name; }
  QString targetGroup() const { return m_group; }
  QString targetPredecessor() const { return m_predecessor; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QString m_group;
  QString m_predecessor;
  QString m_name;
  QString m_previousGroup;
  QString m_previousPredecessor;
};
