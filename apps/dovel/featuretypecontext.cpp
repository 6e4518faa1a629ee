#include "featuretypecontext.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovtraversal.h"
#include "vexobj/formatregistry.h"

#include <QSet>

namespace {

void addUserAttributes(const DovRecordNode* node, QSet<QString>& names)
{
  if (const DovFeatureType* featureType = node->featureType())
    for (const DovAttribute* attribute : featureType->attributes())
      if (!attribute->isFormatAttribute())
        names.insert(attribute->name());
}

void addFormatAttributes(const DovRecordNode* node, QSet<QString>& names)
{
  if (DovMainDoc* main = node->mainDocument())
    for (const QString& name : main->recordNodeMgr()->getFormatAttributes(node->keyword()))
      names.insert(name);
}

} // namespace

FeatureTypeContext::FeatureTypeContext(DovRecordNode* node)
    : BasicDovelUIContext(QString(), node->document() ? node->document()->globalParameterMgr() : nullptr),
      m_node(node)
{}

QString FeatureTypeContext::filename() const
{
  const std::optional<vex::FormatInfo> format = vex::FormatRegistry::instance().find(m_node->format());
  return format ? format->vdsFile : QString();
}

QList<vxw::AttributeDef> FeatureTypeContext::getAttributeList() const
{
  return m_node->inputFanoutAttributes();
}

QList<vxw::AttributeDef> FeatureTypeContext::getInputAttributeList(const QString&) const
{
  return m_node->inputFanoutAttributes();
}

void FeatureTypeContext::getConnectionParameters(QString& first, QString& second, QString& third) const
{
  DovMainDoc* main = m_node->mainDocument();
  // A feature type whose dataset is gone leaves the caller's strings alone.
  if (DatasetMgr* dataset = main ? main->datasetMgr(m_node->keyword()) : nullptr)
    dataset->getConnectionParameters(first, second, third, false, false, false);
}

QStringList FeatureTypeContext::getSourceAttributeNames() const
{
  return getSourceAttributeNames(true, true);
}

QStringList FeatureTypeContext::getSourceAttributeNames(bool userAttributes, bool formatAttributes) const
{
  QSet<QString> names;
  if (m_node->isSourceNode()) {
    if (formatAttributes)
      addFormatAttributes(m_node, names);
    if (userAttributes)
      addUserAttributes(m_node, names);
  } else {
    QSet<QString> formatsMet;
    for (const DovRecordNode* source : DovSourceFeatureTypes(m_node).list()) {
      if (formatAttributes && !formatsMet.contains(source->format())) {
        formatsMet.insert(source->format());
        addFormatAttributes(source, names);
      }
      if (userAttributes)
        addUserAttributes(source, names);
    }
  }
  return QStringList(names.cbegin(), names.cend());
}
