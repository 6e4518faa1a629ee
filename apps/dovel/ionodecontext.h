#pragma once
// The context of the attribute dialog of a custom transformer's input: the
// attributes a value may refer to are those the input already knows of;
// every other question is the basic context's.

#include "basicdoveluicontext.h"

#include "vxw/attributedef.h"

#include <QList>

namespace subdoc {

class IONodeContext : public BasicDovelUIContext
{
public:
  IONodeContext(GlobalParameterMgr* manager, const QList<vxw::AttributeDef>& attributeDefinitions);
  ~IONodeContext() override;

  QList<vxw::AttributeDef> getAttributeList() const override;

private:
  QList<vxw::AttributeDef> m_attributeDefinitions;
};

} // namespace subdoc
