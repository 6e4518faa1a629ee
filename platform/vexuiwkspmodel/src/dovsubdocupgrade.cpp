// Upgrade of an embedded custom transformer from the catalogue, and the
// super document's question whether it holds Python transformers.

#include "dovsubdoc.h"

#include "dovfeaturetype.h"
#include "dovlinkremoval.h"
#include "dovlinks.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovworkspacexml.h"
#include "transformercfg.h"
#include "transformermgr.h"

namespace {

const QString kVersionSetting = QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION");
const QString kNameSetting = QStringLiteral("SUB_DOC_NAME");

TransformerMgr* catalogueOf(const DovSubDoc& sub)
{
  return sub.parent() ? sub.parent()->getTransformerMgr() : TransformerMgr::getTransformerMgr();
}

// The custom transformer's name in the catalogue: the definition the
// document's GUID names, else its "SUB_DOC_NAME", else its title.
QString sourceName(const DovSubDoc& sub, TransformerMgr* mgr)
{
  if (!sub.guid().isEmpty())
    if (TransformerCfg* byGuid = mgr->getTransformerWithGUID(sub.guid()))
      return byGuid->name();
  const QString name = sub.parameterValue(kNameSetting, 2);
  return name.isEmpty() ? sub.title() : name;
}

// The catalogue's newest version of the custom transformer, when it is one
// whose content the model can read.
TransformerCfg* newestSource(const DovSubDoc& sub)
{
  TransformerMgr* mgr = catalogueOf(sub);
  if (!mgr)
    return nullptr;
  TransformerCfg* newest = mgr->getTransformer(sourceName(sub, mgr), ITransformerMgr::NEWEST_VERSION);
  if (!newest || !newest->isCustom() || newest->subDocumentString().isEmpty())
    return nullptr;
  return newest;
}

// The version the copy was made from; -1 when not recorded (an unknown
// origin is never offered an upgrade: it may be the user's own work).
int embeddedVersion(const DovSubDoc& sub)
{
  bool ok = false;
  const int version = sub.parameterValue(kVersionSetting, 2).trimmed().toInt(&ok);
  return ok && version > 0 ? version : -1;
}

const DovXmlElement* definitionElement(const DovWorkspaceXml::StagedWorkspace& staged, const QString& name)
{
  for (const DovXmlElement* s : staged.subDocuments)
    if (s->attr(QStringLiteral("TITLE")) == name)
      return s;
  return staged.subDocuments.value(0, nullptr);
}

int ioTypeOf(const DovXmlElement& e)
{
  return e.boolAttr(QStringLiteral("IS_LOOP"), false)
             ? 2
             : (e.boolAttr(QStringLiteral("IS_SOURCE"), true) ? 0 : 1);
}

// Connections cannot outlive their ends: those of a port about to go are
// deleted first (attribute connections before feature connections, which
// take theirs along).
void removeConnections(DovFeatureType* ft)
{
  QList<DovLink*> links;
  collectFeatureTypeConnections(ft, links);
  deleteConnections(links);
}

} // namespace

bool DovSubDoc::isUpgradable(bool ask) const
{
  auto check = [this] {
    if (subDocKind() != 2)
      return false;
    const TransformerCfg* newest = newestSource(*this);
    const int version = embeddedVersion(*this);
    return newest && version > 0 && newest->version() > version;
  };
  if (!check())
    return false;
  if (!ask || !parent() || !parent()->delegate())
    return true;
  parent()->delegate()->upgradeEmbeddedTransformer(const_cast<DovSubDoc*>(this));
  return check();
}

void DovSubDoc::upgrade()
{
  TransformerCfg* newest = newestSource(*this);
  if (!newest)
    return;
  DovWorkspaceXml::StagedWorkspace staged;
  QString error;
  const DovXmlElement* e = nullptr;
  if (DovWorkspaceXml::read(newest->subDocumentString().toUtf8(), staged, error))
    e = definitionElement(staged, newest->name());
  if (!e) {
    if (parent() && parent()->delegate())
      parent()->delegate()->logWarning(
          QStringLiteral("The newest version of '%1' cannot be read: %2")
              .arg(newest->name(), error.isEmpty() ? QStringLiteral("it holds no definition") : error));
    return;
  }

  // Surviving IO nodes (same name and kind) keep their ids.
  QHash<DovObjectID, DovObjectID> idMap;
  const QList<DovSubDocIONode*> oldNodes = subDocIONodes();
  for (const DovXmlElement* group : e->childrenNamed(QStringLiteral("SUBDOCUMENT_IOS")))
    for (const auto& io : group->children) {
      if (io->tag != QLatin1String("SUBDOCUMENT_IO"))
        continue;
      const DovObjectID recorded = dovxml::parseId(io->attr(QStringLiteral("ID")));
      for (DovSubDocIONode* old : oldNodes)
        if (recorded && old->name() == io->attr(QStringLiteral("NAME")) && old->ioType() == ioTypeOf(*io))
          idMap.insert(recorded, old->id());
    }

  // The copy keeps its name and its place in the workspace.
  const QString ownName = parameterValue(kNameSetting, 2);
  suspendReports(true);
  clearObjects(false);
  dovxml::readDocumentSettings(*e, *this);
  dovxml::ReadContext context;
  context.keepIds = false;
  context.nodeMap = &idMap;
  dovxml::readObjects(*e, *this, context);
  DovWorkspaceXml::restoreDocumentOrder(*this);
  if (!ownName.isEmpty())
    setParameterValue(kNameSetting, ownName, false);
  setParameterValue(kVersionSetting, QString::number(newest->version()), false);
  if (!newest->guid().isEmpty())
    setGuid(newest->guid());
  suspendReports(false);
  reportReloaded();
  notifyDocumentChanged(true);

  // Instances follow the new IO nodes: vanished ports (and their
  // connections) go, new ones come.
  if (parent()) {
    QSet<QPair<QString, int>> wanted;
    for (DovSubDocIONode* io : subDocNodes(true, false))
      wanted.insert({io->name(), int(DovObjProps::InputPort)});
    for (DovSubDocIONode* io : subDocNodes(false, true))
      wanted.insert({io->name(), int(DovObjProps::OutputPort)});
    for (DovDoc* doc : parent()->documents())
      for (DovTransformerNode* t : doc->transformerNodes()) {
        if (t->subDocumentTitle() != title())
          continue;
        for (DovFeatureType* ft : t->allFeatureTypes())
          if (!wanted.contains({ft->name(), ft->direction()})) {
            removeConnections(ft);
            t->removeFeatureTypeComponent(ft);
          }
        t->updatePorts(true);
      }
    if (parent()->delegate())
      parent()->delegate()->rebindCanvas(this);
  }
}

bool DovSuperDoc::containsUserDefinedPython() const
{
  TransformerMgr* mgr = getTransformerMgr();
  for (DovDoc* doc : documents())
    for (DovTransformerNode* node : doc->transformerNodes()) {
      if (node->transformerType() != 0)
        continue; // custom transformers: their own documents are scanned
      const TransformerCfg* definition = mgr ? mgr->getTransformer(node->transformerTypeName()) : nullptr;
      if (!definition)
        definition = node->transformerCfg();
      if (definition && !definition->isCustom() && !definition->pythonRequirement().isEmpty())
        return true;
    }
  return false;
}
