// Document members beside lookup and creation: compatibility settings,
// nesting checks of custom transformers, hidden input ports; the
// sub-document's export bracket, publication, password and search; the
// definition's network settings; removal of a definition with its instances.

#include "dovdoc.h"

#include "dovfeaturetype.h"
#include "dovlinkremoval.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "transformercfg.h"
#include "transformermgr.h"
#include "vexuicore/services.h"

#include <functional>

namespace {
// One row ties a Python value to its Ombrelmap value and gives the display name of both. The five
// functions below read this table and stop at the first match, so a value should stand in one row
// only.
struct CompatibilityPair
{
  const char* python;
  const char* ombrelmap;
  const char* pythonName;
  const char* ombrelmapName;
};
// Python "27" goes with no Ombrelmap setting; "3x" with the automatic one.
const CompatibilityPair kCompatibility[] = {
    {"27", "OMBRELMAP_NOT_SET", "Python 2.7", "Not Set"},
    {"3x", "OMBRELMAP_AUTO", "Python 3.x", "Automatic"},
};
} // namespace

// ---------------------------------------------------------------------------
// DovDoc: compatibility settings

bool DovDoc::isPythonOmbrelmapCompatible(const QString& python, const QString& ombrelmap) const
{
  // A row decides as soon as one of its two values occurs, and then both must match. "27" with
  // "OMBRELMAP_AUTO" meets the first row by its Python value, the other half differs, and the
  // answer is false. Values found in no row are compatible.
  for (const CompatibilityPair& p : kCompatibility)
    if (python == QLatin1String(p.python) || ombrelmap == QLatin1String(p.ombrelmap))
      return python == QLatin1String(p.python) && ombrelmap == QLatin1String(p.ombrelmap);
  return true;
}

QString DovDoc::compatibleOmbrelmap(const QString& python) const
{
  for (const CompatibilityPair& p : kCompatibility)
    if (python == QLatin1String(p.python))
      return QLatin1String(p.ombrelmap);
  // A Python value without a row, the empty one included, gets the automatic setting.
  return QStringLiteral("OMBRELMAP_AUTO");
}

QString DovDoc::compatiblePython(const QString& ombrelmap) const
{
  for (const CompatibilityPair& p : kCompatibility)
    if (ombrelmap == QLatin1String(p.ombrelmap))
      return QLatin1String(p.python);
  // This direction has no fallback: an empty string means that no row belongs to the setting.
  return QString();
}

QString DovDoc::pythonCompatibilityDisplayName(const QString& value) const
{
  for (const CompatibilityPair& p : kCompatibility)
    if (value == QLatin1String(p.python))
      return QLatin1String(p.pythonName);
  // A value without a row is shown as it is.
  return value;
}

QString DovDoc::ombrelmapCompatibilityDisplayName(const QString& value) const
{
  for (const CompatibilityPair& p : kCompatibility)
    if (value == QLatin1String(p.ombrelmap))
      return QLatin1String(p.ombrelmapName);
  return value;
}

bool DovDoc::isDatasetRestricted(const QString& keyword) const
{
  // Datasets are asked for on a main document only, so any other document, like an unknown
  // keyword, is not restricted.
  const auto* main = dynamic_cast<const DovMainDoc*>(this);
  DatasetMgr* d = main ? main->datasetMgr(keyword) : nullptr;
  return d && d->api;
}

// ---------------------------------------------------------------------------
// DovDoc: nesting of custom transformers

bool DovDoc::canAddSubDocument(DovSubDoc* definition) const
{
  if (!definition)
    return false;
  // The definition must not contain this document, directly or through the
  // definitions its instances use.
  QSet<const DovDoc*> seen;
  // The lambda calls itself, which needs a named std::function. If this document is A, and B holds
  // an instance of C and C one of A, then asking for B walks B, C, A and finds this document, so B
  // is refused.
  std::function<bool(const DovDoc*)> contains = [&](const DovDoc* doc) {
    if (doc == this)
      return true;
    // A definition used by several instances is walked once, and the search also ends if
    // definitions already refer to each other.
    if (seen.contains(doc))
      return false;
    seen.insert(doc);
    for (DovTransformerNode* t : doc->transformerNodes())
      if (DovSubDoc* inner = t->subDocument())
        if (contains(inner))
          return true;
    return false;
  };
  return !contains(definition);
}

bool DovDoc::canAddCustomTransformer(const QString& name) const
{
  // Without a super document no definition can be looked up by name, so nothing speaks against the
  // transformer.
  if (!m_parent)
    return true;
  DovSubDoc* definition = m_parent->subDocument(name);
  // A name without a definition cannot lead back to this document, so it is accepted.
  return !definition || canAddSubDocument(definition);
}

// ---------------------------------------------------------------------------
// DovDoc: hidden input ports

QList<DovTransformerNode*> DovDoc::showAllHiddenInputPorts()
{
  QList<DovTransformerNode*> changed;
  for (DovTransformerNode* t : transformerNodes()) {
    bool any = false;
    for (DovFeatPort* p : t->inputs())
      if (p->hiddenFlag()) {
        p->setHidden(false);
        any = true;
      }
    // Each node is reported once after all its ports are done, and only nodes that really had a
    // hidden port are reported and returned.
    if (any) {
      t->notifyOfChange(DovObjProps::ModStructure | DovObjProps::ModVisibility);
      changed << t;
    }
  }
  return changed;
}

void DovDoc::hideTransformerInputPorts(const QList<DovTransformerNode*>& nodes)
{
  for (DovTransformerNode* t : nodes) {
    bool any = false;
    // Ports in use stay visible. Ports that are hidden already are passed over, so a node where
    // nothing changes is not reported.
    for (DovFeatPort* p : t->inputs())
      if (!p->inUse() && !p->hiddenFlag()) {
        p->setHidden(true);
        any = true;
      }
    if (any)
      t->notifyOfChange(DovObjProps::ModStructure | DovObjProps::ModVisibility);
  }
}

// ---------------------------------------------------------------------------
// DovSubDoc

void DovSubDoc::prepareForExport()
{
  // This is a flag and not a counter: the first doneExport ends the bracket, however often it was
  // opened.
  m_exporting = true;
  DovModelTestHooks::recordCall(QStringLiteral("prepareForExport ") + title());
}

void DovSubDoc::doneExport()
{
  m_exporting = false;
  DovModelTestHooks::recordCall(QStringLiteral("doneExport ") + title());
}

void DovSubDoc::autoPublishParameters()
{
  // Transformer parameters whose definition asks for automatic publication
  // become user parameters of the definition, referenced by the parameter.
  GlobalParameterMgr* gpm = globalParameterMgr();
  for (DovTransformerNode* t : transformerNodes())
    for (const QString& name : t->parameterNames()) {
      const std::optional<ui::param::def::Parameter> definition = t->parameterDefinition(name);
      if (!definition || !definition->autoPublish.value_or(false))
        continue;
      // A value that already refers to a parameter is left alone, so a second run does not publish
      // it again.
      if (gpm->getIsParameterReference(t->parameterValue(name, UnpackStored)))
        continue;
      ui::param::def::Parameter published = *definition;
      // The manager returns the name of the parameter it added; value and reference below go by
      // that name and not by the wanted one.
      const QString added = gpm->addParameterToDefaultLocation(t, name, published, PublishedScope, nullptr);
      // The value must be copied before the next line replaces it with the reference; the other
      // way round the user parameter would receive a reference to itself.
      gpm->setParameterValue(added, t->parameterValue(name, UnpackStored), false);
      t->setParameterValue(name, gpm->getParameterReference(added), true);
    }
}

void DovSubDoc::publishDeploymentParameters(QHash<QString, QString>& published,
                                            QHash<QString, QString>& values)
{
  GlobalParameterMgr* gpm = globalParameterMgr();
  for (const GlobalParameterRecord& r : gpm->records()) {
    if (r.isGroup || r.kind != DeploymentParameterKind)
      continue;
    // Every deployment parameter lands in values, but only one with a local override also lands in
    // published. Entries of the same name in the caller's hashes are replaced, others stay.
    values.insert(r.name, r.value);
    if (r.localOverride)
      published.insert(r.name, *r.localOverride);
  }
}

bool DovSubDoc::promptPassword()
{
  const QString stored = parameterValue(QStringLiteral("PASSWORD"), UnpackStored);
  // Once cleared, this object does not ask again, even if a password is set later.
  if (stored.isEmpty() || m_passwordCleared) {
    m_passwordCleared = true;
    return true;
  }
  DovSuperDocDelegate* delegate = parent() ? parent()->delegate() : nullptr;
  const QString answer =
      delegate ? delegate->askPassword(QStringLiteral("Enter the password of %1:").arg(title())) : QString();
  const QString expected = DovModelTestHooks::hasPasswordCipher() ? DovModelTestHooks::decryptPassword(stored)
                                                                  : ui::core::rsaDecrypt(stored);
  // Without a delegate the answer is empty and is refused. The empty test comes first, so an
  // expected value that came out empty cannot be matched either.
  if (answer.isEmpty() || answer != expected)
    return false;
  m_passwordCleared = true;
  return true;
}

bool DovSubDoc::searchText(const QString& query) const
{
  // An empty query matches every definition.
  if (query.isEmpty())
    return true;
  auto has = [&query](const QString& text) { return text.contains(query, Qt::CaseInsensitive); };
  if (has(title()) || has(parameterValue(QStringLiteral("CATEGORY"), UnpackResolved)) ||
      has(parameterValue(QStringLiteral("DESCRIPTION"), UnpackResolved)))
    return true;
  // The owners include the document itself, so its other settings are searched too, but as stored:
  // text that appears only after resolving references is found in category and description alone.
  for (DovParameterOwner* owner : parameterOwners())
    for (const QString& name : owner->parameterNames())
      if (has(owner->parameterValue(name, UnpackStored)))
        return true;
  return false;
}

// ---------------------------------------------------------------------------
// SubDocNetwork

int SubDocNetwork::getInstances() const { return m_doc ? m_doc->instanceCount() : 0; }

bool SubDocNetwork::containsBlockingTransformers() const
{
  if (!m_doc)
    return false;
  // The first match settles the answer; nodes without a configuration are skipped.
  for (DovTransformerNode* t : m_doc->transformerNodes())
    if (TransformerCfg* cfg = t->transformerCfg())
      if (cfg->flags().contains(QStringLiteral("BLOCKING"), Qt::CaseInsensitive))
        return true;
  return false;
}

bool SubDocNetwork::blockedLooping() const
{
  // Any value other than "yes", in whatever case, counts as no, and so does an unset one.
  return m_doc && m_doc->parameterValue(QStringLiteral("BLOCKED_LOOPING"), UnpackResolved)
                          .compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------
// DovSuperDoc

void DovSuperDoc::removeSubDocWithRefs(DovSubDoc* sub)
{
  if (!sub)
    return;
  // Instances (and with them their connections) go first, in every document.
  for (DovDoc* doc : documents()) {
    if (doc == sub)
      continue;
    // transformerNodes returns a list of its own, so deleting nodes does not disturb the loop.
    // Instances are recognised by title, not by pointer.
    for (DovTransformerNode* t : doc->transformerNodes())
      if (t->subDocumentTitle() == sub->title())
        delete t;
  }
  // The definition is parked only now, when no other document holds an instance of it.
  parkSubDocument(sub, true);
}

void DovDoc::syncDeploymentParameters(const std::vector<ui::param::def::ParamHolder>& parameters)
{
  // The list is stored before the test below, so it is current even when nobody is notified.
  m_serverDeploymentParameters = parameters;
  GlobalParameterMgr* gpm = globalParameterMgr();
  // Only a document that uses deployment parameters has anything to show
  // again (which of them the server has).
  if (!gpm || gpm->getParameters(DeploymentParameterKind).isEmpty())
    return;
  if (m_parent && m_parent->delegate())
    m_parent->delegate()->notifyDeploymentParametersUpdated(this);
}
