/*
 * Overrides the basic context's attribute list with the one given at construction; the member is a
 * copy, so later changes to the caller's list don't show.
 */
#include "ionodecontext.h"

namespace subdoc {

IONodeContext::IONodeContext(GlobalParameterMgr* manager,
                             const QList<vxw::AttributeDef>& attributeDefinitions)
    : BasicDovelUIContext(QString(), manager), m_attributeDefinitions(attributeDefinitions)
{}

IONodeContext::~IONodeContext() = default;

QList<vxw::AttributeDef> IONodeContext::getAttributeList() const { return m_attributeDefinitions; }

} // namespace subdoc
