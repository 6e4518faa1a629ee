// Embedding a linked custom transformer: its definition's content becomes a
// sub-document of the workspace.

#include "dovsuperdoc.h"

#include "dovmodelxml.h"
#include "dovsubdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovworkspacexml.h"
#include "transformercfg.h"

namespace {

// The definition's own sub-document in the content, else the first one.
const DovXmlElement* definitionElement(const DovWorkspaceXml::StagedWorkspace& staged, const QString& name)
{
  for (const DovXmlElement* s : staged.subDocuments)
    if (s->attr(QStringLiteral("TITLE")) == name)
      return s;
  return staged.subDocuments.value(0, nullptr);
}

} // namespace

// Returns null, before any document is touched, when there is no custom definition with content or
// when that content cannot be read; only a failed read is logged.
DovSubDoc* DovSuperDoc::embedTransformerDoc(TransformerCfg* linkedDefinition, DovDoc* into)
{
  if (!linkedDefinition || !linkedDefinition->isCustom() || linkedDefinition->subDocumentString().isEmpty())
    return nullptr;
  DovWorkspaceXml::StagedWorkspace staged;
  QString error;
  const DovXmlElement* e = nullptr;
  if (DovWorkspaceXml::read(linkedDefinition->subDocumentString().toUtf8(), staged, error))
    e = definitionElement(staged, linkedDefinition->name());
  if (!e) {
    if (m_delegate)
      m_delegate->logWarning(QStringLiteral("'%1' cannot be embedded: %2")
                                 .arg(linkedDefinition->name(),
                                      error.isEmpty() ? QStringLiteral("it holds no definition") : error));
    return nullptr;
  }
  // The given document is refilled only if this super document finds that very object under its
  // title; otherwise a new sub-document is created.
  auto* sub = dynamic_cast<DovSubDoc*>(into);
  if (sub && subDocument(sub->title()) != sub)
    sub = nullptr;
  if (!sub)
    sub = createSubDocument(linkedDefinition->name());
  sub->setSubDocKind(2);
  // Reports stay suspended from the clearing to the last setting, so that one reportReloaded
  // covers the whole refill.
  sub->suspendReports(true);
  sub->clearObjects(false);
  dovxml::readDocumentSettings(*e, *sub);
  dovxml::ReadContext context;
  // Ids from the definition are not kept, since the same definition can be embedded more than once
  // in a workspace.
  context.keepIds = false;
  dovxml::readObjects(*e, *sub, context);
  DovWorkspaceXml::restoreDocumentOrder(*sub);
  // Name and version are set after the settings were read, so that the linked definition's values
  // replace those in its content.
  sub->setParameterValue(QStringLiteral("SUB_DOC_NAME"), linkedDefinition->name(), false);
  sub->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"),
                         QString::number(linkedDefinition->version()), false);
  if (!linkedDefinition->guid().isEmpty())
    sub->setGuid(linkedDefinition->guid());
  sub->suspendReports(false);
  sub->reportReloaded();
  sub->notifyDocumentChanged(true);
  if (m_delegate)
    m_delegate->notifyEmbeddedTransformersChanged();
  return sub;
}
