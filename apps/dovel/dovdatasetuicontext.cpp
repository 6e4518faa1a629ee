/*
 * Feeds a dataset's parameter form with the attribute names that the document's record node
 * manager gives for the dataset keyword, sorted for display.
 */
#include "dovdatasetuicontext.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "vexuicore/text.h"

#include <algorithm>

DovDatasetUIContext::DovDatasetUIContext(DovMainDoc* document, const QString& keyword, const QString& title)
    : BasicDovelUIContext(title, document ? document->globalParameterMgr() : nullptr), m_document(document),
      m_keyword(keyword)
{}

QList<vxw::AttributeDef> DovDatasetUIContext::getAttributeList() const
{
  QList<vxw::AttributeDef> list;
  // Without a document the list is empty. Otherwise each definition carries a name only; its other
  // three fields stay empty strings.
  if (!m_document)
    return list;
  for (const QString& name : m_document->recordNodeMgr()->getAttributesForContext(m_keyword))
    list << vxw::AttributeDef{name, QString(), QString(), QString()};
  std::sort(list.begin(), list.end(), [](const vxw::AttributeDef& a, const vxw::AttributeDef& b) {
    return ui::core::naturalStringCompare(a.name, b.name);
  });
  return list;
}
