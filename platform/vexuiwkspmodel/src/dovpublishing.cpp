// What publishing to the server product asks of a workspace: its resources,
// named connections, deployment parameters and file parameters.

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "transformercfg.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/namedconnectionmgr.h"

#include <QJsonObject>
#include <QSet>

using ui::param::def::guitype::Type;

QList<DovParameterOwnerEntry> DovSuperDoc::getResourceList(int resourceType) const
{
  QList<DovParameterOwnerEntry> list;
  for (DovDoc* doc : documents())
    list += doc->getResourceList(resourceType);
  return list;
}

QList<DovParameterOwnerEntry> DovSuperDoc::namedConnectionDependenciesForVessen() const
{
  return getResourceList(ui::param::def::guitype::kNamedConnection);
}

// Lists each connection once, by name, although several parameters may use it. The first entry
// with that name decides its category.
QList<NamedConnectionUse> DovSuperDoc::namedConnectionsForVessen() const
{
  QList<NamedConnectionUse> uses;
  QSet<QString> seen;
  for (const DovParameterOwnerEntry& entry : namedConnectionDependenciesForVessen()) {
    if (!entry.document)
      continue;
    const NamedConnectionProperties properties = entry.document->getNamedConnectionProperties(entry);
    const QString name = properties.value;
    if (name.isEmpty() || seen.contains(name))
      continue;
    seen.insert(name);
    NamedConnectionUse use;
    use.text1 = name;
    use.name = name;
    // An unset type counts as 1 and so falls into category 1; only type 4 gives category 0, which
    // also carries the format from the connection's record.
    use.category = properties.typeKind.value_or(1) == 4 ? 0 : 1;
    QJsonObject record;
    // Without a connection manager the record stays empty, and the connection is then listed with
    // upload state 0.
    if (auto* connections = NamedConnectionMgr::instance())
      record = connections->record(name);
    use.text3 = use.category == 0 ? record.value(QStringLiteral("format")).toString() : QString();
    // A connection only the workspace names cannot be uploaded from here.
    use.uploadState = record.isEmpty() ? 0 : 1;
    uses << use;
  }
  return uses;
}

// Looks at the main document's datasets alone and lists each format once, in dataset order.
// Datasets without a dataset parameter are skipped, and a value of which other than the two
// handled here gives an empty list.
QStringList DovSuperDoc::fileFormats(int which) const
{
  QStringList formats;
  const DovMainDoc* main = mainDocument();
  if (!main)
    return formats;
  for (DatasetMgr* dataset : main->datasets()) {
    const QString parameter = dataset->getDatasetParameterName();
    if (parameter.isEmpty())
      continue;
    const int code = dataset->parameterType(parameter).typeCode();
    const bool database = code == Type::kNamedDbConnection;
    const bool web = code == Type::kNamedConnection;
    if (((which == ui::param::def::guitype::kDatabase && database) ||
         (which == ui::param::def::guitype::kWebService && web)) &&
        !formats.contains(dataset->getFormatName()))
      formats << dataset->getFormatName();
  }
  return formats;
}

namespace {

// Appends to out for this document and, if asked, for the subdocuments of its transformers. The
// visited set makes a subdocument reached by several transformers count once and ends the
// recursion if documents contain each other. The same parameter name in two documents still gives
// two entries.
void collectDeploymentParams(const DovDoc* doc, bool recursive, QSet<const DovDoc*>& visited,
                             QList<std::pair<DeploymentParameterStruct, bool>>& out)
{
  if (!doc || visited.contains(doc))
    return;
  visited.insert(doc);
  GlobalParameterMgr* manager = doc->globalParameterMgr();
  if (manager)
    for (const GlobalParameterRecord& record : manager->records()) {
      // Being recorded is not enough: a deployment parameter is reported if something in its own
      // document refers to it.
      if (record.kind != DeploymentParameterKind || !manager->hasOwners(record.name))
        continue;
      DeploymentParameterStruct parameter;
      parameter.name = record.name;
      // An override is reported even when empty and marked as local. An empty stored value, by
      // contrast, leaves the reported value unset, so the receiver can tell "no value" from "set
      // to empty".
      if (record.localOverride) {
        parameter.value = record.localOverride;
        parameter.local = true;
      } else if (!record.value.isEmpty()) {
        parameter.value = record.value;
      }
      out.append({parameter, false});
    }
  if (!recursive)
    return;
  for (DovTransformerNode* node : doc->transformerNodes())
    if (DovSubDoc* sub = node->subDocument())
      collectDeploymentParams(sub, recursive, visited, out);
}

// Sorts path types by direction: files that must exist and source directories are inputs, other
// file and directory names are outputs. A definition without a GUI type is neither.
bool isFilePathType(const ui::param::def::Parameter& definition, bool input)
{
  if (!definition.guiType)
    return false;
  const int code = definition.guiType->typeCode();
  if (input)
    return code == Type::kFileMustExist || code == Type::kDirnameSrc;
  return code == Type::kFilename || code == Type::kDirname;
}

} // namespace

QList<std::pair<DeploymentParameterStruct, bool>>
DovSuperDoc::referencedDeploymentParams(DovDoc* doc, bool recursive) const
{
  // The visited set starts empty for each call, so a document seen in an earlier call is collected
  // again. A null document gives an empty list.
  QList<std::pair<DeploymentParameterStruct, bool>> list;
  QSet<const DovDoc*> visited;
  collectDeploymentParams(doc, recursive, visited, list);
  return list;
}

bool DovSuperDoc::isInputFilePathParameter(const ui::param::def::Parameter& definition) const
{
  return isFilePathType(definition, true);
}

bool DovSuperDoc::isOutputFilePathParameter(const ui::param::def::Parameter& definition) const
{
  return isFilePathType(definition, false);
}

QString DovDoc::substituteNewConnectionName(const QString& newName, const DovParameterOwnerEntry& entry)
{
  // An entry names its connection by the connection's name alone.
  Q_UNUSED(entry);
  return newName;
}
