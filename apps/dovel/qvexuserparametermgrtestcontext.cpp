/*
 * Splits attribute questions in two: names the parameter manager knows go to the base context, and
 * other names get a fixed sample list. The remaining context behaviour is inherited.
 */
#include "qvexuserparametermgrtestcontext.h"

#include "qvexuserparametermgr.h"

#include "dovparameters.h"
#include "vexuicore/valuetypes.h"

QVEXUserParameterMgrTestContext::QVEXUserParameterMgrTestContext(QVEXUserParameterMgr* manager)
    : QVEXUserParameterMgrContext(manager), m_parameterManager(manager->parameterManager())
{}

QVEXUserParameterMgrTestContext::~QVEXUserParameterMgrTestContext() = default;

QList<vxw::AttributeDef> QVEXUserParameterMgrTestContext::sampleAttributes()
{
  // The names cover each nesting shape: a plain attribute, a list, a structured list with two
  // members, and lists inside a list. All share the default attribute type.
  QList<vxw::AttributeDef> list;
  for (const char* name :
       {"testAttr", "testListAttr{}", "testStructuredListAttr{}.item1", "testStructuredListAttr{}.item2",
        "testNestedListAttr{}.nestedList{}", "testNestedListAttr{}.nestedStructuredList{}.item1",
        "testNestedListAttr{}.nestedStructuredList{}.item2"}) {
    vxw::AttributeDef attribute;
    attribute.name = QString::fromLatin1(name);
    attribute.type = ui::core::Core::kDefaultAttributeType;
    list << attribute;
  }
  return list;
}

bool QVEXUserParameterMgrTestContext::getAttributeList(const QString& name,
                                                       const ui::param::def::Parameter& parameter,
                                                       QList<vxw::AttributeDef>& out) const
{
  if (m_parameterManager->getIsParameter(name))
    return QVEXUserParameterMgrContext::getAttributeList(name, parameter, out);
  // Samples are appended, so entries already in out are kept, and true reports that the question
  // was answered.
  out << sampleAttributes();
  return true;
}
