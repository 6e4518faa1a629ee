#pragma once
// The user parameter manager's preview context: as the manager's, but an
// attribute question about a name that is not a user parameter is answered
// with sample attributes, so attribute pickers show choices in the preview.

#include "qvexuserparametermgrcontext.h"

class QVEXUserParameterMgrTestContext : public QVEXUserParameterMgrContext
{
public:
  explicit QVEXUserParameterMgrTestContext(QVEXUserParameterMgr* manager);
  ~QVEXUserParameterMgrTestContext() override;

  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;

  static QList<vxw::AttributeDef> sampleAttributes();

private:
  GlobalParameterMgr* m_parameterManager; // not owned
};
