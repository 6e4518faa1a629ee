#pragma once
// The context of the user parameter manager's builder: it sees the user
// parameters as edited in the dialog, and once a parameter is selected only
// those that come before it in the tree (a parameter may refer to earlier
// ones only). Deployment parameters created in the dialog count as known.

#include "globalparameteruicontext.h"

#include "ui/param/def/form.h"

class QVEXUserParameterMgr;

class QVEXUserParameterMgrContext : public GlobalParameterUIContext
{
public:
  explicit QVEXUserParameterMgrContext(QVEXUserParameterMgr* manager);
  ~QVEXUserParameterMgrContext() override;

  const ui::param::def::Form* getUserParameterForm() const override;
  QStringList getDeploymentParameterNames() const override;
  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;

protected:
  QVEXUserParameterMgr* dialog() const { return m_manager; }

private:
  QVEXUserParameterMgr* m_manager; // not owned
  mutable ui::param::def::Form m_filteredForm;
};
