/*
 * Answers what a parameter form asks while user parameters are edited, mostly by passing the
 * question to the parameter manager or its document. The attribute list is filled lazily: the
 * first request may gather it from the placed instances of the manager's sub-document, and later
 * requests return the stored list until setParameterName resets it.
 */
#include "globalparameteruicontext.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"

#include <QSet>

GlobalParameterUIContext::GlobalParameterUIContext(const QList<vxw::AttributeDef>& attributes,
                                                   GlobalParameterMgr* parameterManager,
                                                   const QString& parameterName)
    : BasicDovelUIContext(QString(), parameterManager), m_attributes(attributes),
      m_parameterName(parameterName)
{}

GlobalParameterUIContext::~GlobalParameterUIContext() = default;

// List and flag are reset together: with the flag left set, getAttributeList would go on returning
// the emptied list.
void GlobalParameterUIContext::setParameterName(const QString& name)
{
  m_parameterName = name;
  m_attributes.clear();
  m_attributesComputed = false;
}

const ui::param::def::Form* GlobalParameterUIContext::getUserParameterForm() const
{
  return BasicDovelUIContext::getUserParameterForm();
}

int GlobalParameterUIContext::getContextFlags() const { return 0xf0005; }

QList<vxw::AttributeDef> GlobalParameterUIContext::getAttributeList() const
{
  if (m_attributesComputed)
    return m_attributes;
  // Set before the early returns below, so a context with a name, or one without a super-document,
  // does not search again.
  m_attributesComputed = true;
  if (!m_parameterName.isEmpty())
    return m_attributes;
  auto* sub = dynamic_cast<DovSubDoc*>(parameterManager()->document());
  DovSuperDoc* superDoc = sub ? sub->parent() : nullptr;
  if (!superDoc)
    return m_attributes;
  // The first definition met under a name is kept. If one instance receives id and another id and
  // name, the list gains id once, then name. Ports come from a QHash, so their order is not fixed.
  QSet<QString> seen;
  for (DovDoc* document : superDoc->documents()) {
    if (document == sub)
      continue;
    for (DovTransformerNode* node : document->transformerNodes()) {
      if (node->subDocument() != sub || !node->transformerCfg())
        continue;
      const QHash<QString, QList<vxw::AttributeDef>> inputs = node->transformerCfg()->getInputAttributes();
      for (auto port = inputs.cbegin(); port != inputs.cend(); ++port)
        for (const vxw::AttributeDef& attribute : port.value())
          if (!seen.contains(attribute.name)) {
            seen.insert(attribute.name);
            m_attributes << attribute;
          }
    }
  }
  return m_attributes;
}

// Clears the result first, so that false, for a name that is no parameter, comes with an empty
// list.
bool GlobalParameterUIContext::getAttributeList(const QString& name, const ui::param::def::Parameter&,
                                                QList<vxw::AttributeDef>& out) const
{
  out.clear();
  if (!parameterManager()->getIsParameter(name))
    return false;
  out = parameterManager()->attributeDefinitions(name);
  return true;
}

QString GlobalParameterUIContext::unpackValue(const QString& value) const
{
  DovDoc* document = parameterManager()->document();
  return document ? document->unpackValue(value, 2) : value;
}

bool GlobalParameterUIContext::supportsLocalization(const QString& parameterName) const
{
  return parameterManager()->supportsLocalization(parameterName);
}
