// Dataset queries and edits of the main document and of one dataset beyond
// the lists and parameters: keyword descriptions, dataset kinds and paths,
// removal checks, feature-type states, feature types to read, writer
// defaults, header macros, connection parameters.

#include "dovmaindoc.h"

#include "dovdocappnotifier.h"
#include "dovfeaturetype.h"
#include "dovmodeltesthooks.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include "vexobj/formatregistry.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using ui::param::def::guitype::Type;

namespace {
const QString kFeatureTypes = QStringLiteral("FEATURE_TYPES");
constexpr int kDatasetHitBase = 60000000;

std::optional<vex::FormatInfo> formatInfo(const QString& format)
{
  return vex::FormatRegistry::instance().find(format);
}

// "Desc (*.a)|*.a;*.b" -> {"a", "b"}.
QStringList extensionsOf(const QString& filter)
{
  QStringList list;
  // The part after the first bar holds the patterns; a filter without a bar gives an empty list.
  const QString patterns = filter.section(QLatin1Char('|'), 1);
  for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    QString e = p.trimmed();
    if (e.startsWith(QLatin1String("*.")))
      e = e.mid(2);
    // A bare * names no extension, so it is dropped along with duplicates: "All|*.*" gives an
    // empty list.
    if (!e.isEmpty() && e != QLatin1String("*") && !list.contains(e))
      list << e;
  }
  return list;
}
} // namespace

// ---------------------------------------------------------------------------
// DovMainDoc: queries

QHash<QString, QString> DovMainDoc::keywordDescriptionDict(bool readers, bool writers) const
{
  // Keyed by description, so keywords with the same description share one entry and the later one
  // stays.
  QHash<QString, QString> dict;
  for (const QString& kw : keywords(readers, writers))
    dict.insert(keywordDescription(kw, true, -1), kw);
  return dict;
}

// Reads the stored value; resolveDatasetList starts from this list and resolves the references in
// it. The dataset name stands in when there is no dataset parameter, and an unknown keyword gives
// an empty list.
QStringList DovMainDoc::keywordDataset(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return {};
  const QString parameter = d->getDatasetParameterName();
  const QString value = parameter.isEmpty() ? d->datasetName : d->parameterValue(parameter, UnpackStored);
  // Paths are blank-separated; a quoted path may hold blanks.
  QStringList paths;
  // Group 1 is a quoted path without its quotes, group 2 a plain one. The value "my data/a.shp"
  // b.shp gives two paths, my data/a.shp and b.shp.
  static const QRegularExpression entry(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
  for (auto it = entry.globalMatch(value); it.hasNext();) {
    const auto m = it.next();
    // The test is for null, not for empty: a group that took no part in the match is null, while
    // an empty pair of quotes gives an empty string.
    paths << (m.captured(1).isNull() ? m.captured(2) : m.captured(1));
  }
  return paths;
}

QStringList DovMainDoc::resolveDatasetList(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return {};
  QStringList paths;
  // Each path is resolved on its own: a resolved path may hold blanks.
  for (const QString& p : keywordDataset(keyword))
    paths << globalParameterMgr()->resolveParameterReferences(p);
  return paths;
}

bool DovMainDoc::keywordDatasetExists(const QString& keyword) const
{
  const QStringList paths = resolveDatasetList(keyword);
  if (paths.isEmpty())
    return false;
  // Relative paths count from the folder of the workspace file, or from the current directory
  // while there is no file path. absoluteFilePath leaves an absolute path as it is.
  const QString base = parent() && !parent()->filePath.isEmpty()
                           ? QFileInfo(parent()->filePath).absolutePath()
                           : QDir::currentPath();
  for (const QString& p : paths)
    if (!QFileInfo::exists(QDir(base).absoluteFilePath(p)))
      return false;
  return true;
}

// With the patterns *.a;*.b the primary form is "a" and the other "a;b". An unknown format, or one
// without usable patterns, gives an empty string.
QString DovMainDoc::keywordExtension(const QString& format, bool primary) const
{
  const auto info = formatInfo(format);
  const QStringList list = info ? extensionsOf(info->extensions) : QStringList();
  if (list.isEmpty())
    return QString();
  return primary ? list.first() : list.join(QLatin1Char(';'));
}

// Returns 0 for a file, 1 for a folder, 2 for a database, 3 for a web source and 4 for anything
// else or an unknown format. The order of the tests matters: a FILE format whose dataset type
// contains DIR gives 1, because the folder test comes before the file test.
int DovMainDoc::keywordType(const QString& keyword) const
{
  const auto info = formatInfo(keywordFormat(keyword));
  if (!info)
    return 4;
  if (info->type == QLatin1String("DATABASE") || info->type == QLatin1String("ODBC"))
    return 2;
  if (info->datasetType.contains(QLatin1String("URL"), Qt::CaseInsensitive) ||
      info->datasetType.contains(QLatin1String("WEB"), Qt::CaseInsensitive))
    return 3;
  if (info->datasetType.contains(QLatin1String("DIR"), Qt::CaseInsensitive) ||
      info->datasetType.contains(QLatin1String("FOLDER"), Qt::CaseInsensitive))
    return 1;
  if (info->type == QLatin1String("FILE") || info->type == QLatin1String("VDS"))
    return 0;
  return 4;
}

// Works from a format name and knows only 0, 1 and 2: an unknown format gives 0 here but 4 in the
// keyword variant. A dataset type with MULTI gives 1 for a writer and 0 for a reader, unless it
// also names a folder or the format is a database.
int DovMainDoc::keywordType(const QString& format, bool asWriterTarget) const
{
  const auto info = formatInfo(format);
  if (!info)
    return 0;
  if (info->type == QLatin1String("DATABASE") || info->type == QLatin1String("ODBC"))
    return 2;
  const bool folder = info->datasetType.contains(QLatin1String("DIR"), Qt::CaseInsensitive) ||
                      info->datasetType.contains(QLatin1String("FOLDER"), Qt::CaseInsensitive);
  // A writer of a format whose files hold one feature type each writes a folder.
  const bool perFeatureTypeFiles =
      asWriterTarget && info->datasetType.contains(QLatin1String("MULTI"), Qt::CaseInsensitive);
  return folder || perFeatureTypeFiles ? 1 : 0;
}

// The offset from the base is a place in the list of all keywords: with three datasets, 60000002
// gives the third and 60000003 an empty string. An id is good only while that list keeps its
// order.
QString DovMainDoc::keywordFromId(int hitId) const
{
  const int index = hitId - kDatasetHitBase;
  const QStringList all = keywords(true, true);
  return index >= 0 && index < all.size() ? all.at(index) : QString();
}

// Falls back to the dataset's own format when the registry does not know it or names no default
// reader.
QString DovMainDoc::defaultReader(const QString& keyword) const
{
  const QString format = keywordFormat(keyword);
  const auto info = formatInfo(format);
  const QString reader = info ? info->json.value(QStringLiteral("DEFAULT_READER")).toString() : QString();
  return reader.isEmpty() ? format : reader;
}

// Creates the map at the first request and hands out the same shared one afterwards, so a change
// made through one pointer is seen by every holder. The keys are feature type names, as
// updateRecordNodeState reads them.
std::shared_ptr<QHash<QString, bool>> DovMainDoc::recordNodeState(const QString& keyword) const
{
  auto& state = m_recordNodeStates[keyword];
  if (!state)
    state = std::make_shared<QHash<QString, bool>>();
  return state;
}

bool DovMainDoc::canRemoveDataset(const QString& keyword, QString* reason) const
{
  // The caller may pass no reason pointer, so the text is written only when there is one.
  auto refuse = [reason](const QString& text) {
    if (reason)
      *reason = text;
    return false;
  };
  if (!datasetMgr(keyword))
    return refuse(QStringLiteral("No dataset with keyword %1").arg(keyword));
  if (isDataVirtualizationWorkspace() && keyword == m_primaryReader)
    return refuse(QStringLiteral("The primary reader of a data virtualization workspace cannot be removed"));
  if (!featureTypesWhereReaderUsedAsSchemaSource(keyword).isEmpty())
    return refuse(QStringLiteral("Writer feature types take their schema from this reader"));
  if (reason)
    reason->clear();
  return true;
}

bool DovMainDoc::canRenameDataset(const QString& keyword) const
{
  return datasetMgr(keyword) && !(isDataVirtualizationWorkspace() && keyword == m_primaryReader);
}

bool DovMainDoc::canUpdateDataset(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d && !d->api;
}

int DovMainDoc::generateBuildNum(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->generateBuild : 0;
}

QHash<QString, QStringList>
DovMainDoc::featureTypesWhereReaderUsedAsSchemaSource(const QString& readerKeyword) const
{
  // A writer gets an entry only with its first match, so an empty hash means that no writer
  // feature type uses the reader; canRemoveDataset relies on this.
  QHash<QString, QStringList> result;
  for (const QString& writer : writers())
    for (DovRecordNode* n : recordNodeMgr()->getList(writer))
      if (n->schemaSources.contains(readerKeyword))
        result[writer] << n->featureTypeName();
  return result;
}

bool DovMainDoc::featureTypeInCollapsedBookmark(const QString& keyword) const
{
  for (DovRecordNode* n : recordNodeMgr()->getList(keyword))
    if (n->isHiddenInCollapsedBookmark())
      return true;
  return false;
}

bool DovMainDoc::isDatasetToggleLocked(const QString& keyword) const
{
  return isDataVirtualizationWorkspace() && !keyword.isEmpty() && keyword == m_primaryReader;
}

// Stricter than hasEnabledFeatureTypes: the feature type must also have a port that is in use, so
// being enabled is not enough.
bool DovMainDoc::hasFeatureTypesForRun(const QString& writerKeyword) const
{
  for (DovRecordNode* n : recordNodeMgr()->getList(writerKeyword))
    if (n->isEnabled() && n->port() && n->port()->inUse())
      return true;
  return false;
}

bool DovMainDoc::hasEnabledFeatureTypes(const QString& writerKeyword) const
{
  for (DovRecordNode* n : recordNodeMgr()->getList(writerKeyword))
    if (n->isEnabled())
      return true;
  return false;
}

void DovMainDoc::getCoordSysRuntimeMacrosExceptExtraDatasets(const QString& keyword, DovRecordNode* node,
                                                             bool, QString& coordSys, QString& macros) const
{
  // Cleared first, so an unknown keyword leaves both results empty and not at the caller's old
  // values.
  coordSys.clear();
  macros.clear();
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return;
  // Three sources in falling rank: the keyword-specific parameter, the plain COORDSYS parameter,
  // then the value on the node, if one is passed.
  coordSys =
      d->parameterValue(d->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")), UnpackResolved);
  if (coordSys.isEmpty())
    coordSys = d->parameterValue(QStringLiteral("COORDSYS"), UnpackResolved);
  if (node && coordSys.isEmpty())
    coordSys = node->deflineParm(QStringLiteral("COORDSYS"));
  // The call below needs these two, but only the macros go back to the caller.
  QString format, dataset;
  d->getConnectionParameters(format, dataset, macros);
}

// ---------------------------------------------------------------------------
// DovMainDoc: feature types to read and dataset states

void DovMainDoc::makeFeatureTypesToReadDynamic(const QString& keyword)
{
  if (DatasetMgr* d = datasetMgr(keyword))
    d->makeFeatureTypesToReadDynamic();
}

bool DovMainDoc::hasFeatureTypeMerge(const QString& keyword) const
{
  for (DovRecordNode* n : recordNodeMgr()->getList(keyword))
    if (n->mergeFeatureTypes())
      return true;
  return false;
}

QStringList DovMainDoc::modifiedFeatureTypesList(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->modifiedFeatureTypes : QStringList();
}

// The names of all the dataset's feature types are collected here because the dataset stores them
// next to the modified ones. The set drops names that occur on several nodes.
void DovMainDoc::setModifiedFeatureTypesList(const QString& keyword, const QList<DovObjectID>& ids)
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return;
  QSet<QString> names;
  for (DovRecordNode* n : recordNodeMgr()->getList(keyword))
    names.insert(n->featureTypeName());
  d->saveModifiedFeatureTypesList(ids, names);
}

QStringList DovMainDoc::workspaceFeatureTypesList(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->workspaceFeatureTypes : QStringList();
}

void DovMainDoc::setAutoDynamicListOn(const QString& keyword)
{
  if (DatasetMgr* d = datasetMgr(keyword)) {
    // Set before the update, which leaves a dynamic list alone while this flag is off.
    d->autoDynamicList = true;
    d->updateFeatureTypesToRead();
  }
}

void DovMainDoc::setAutoDynamicListOff(const QString& keyword)
{
  if (DatasetMgr* d = datasetMgr(keyword))
    d->autoDynamicList = false;
}

void DovMainDoc::updateRecordNodeState(const QString& keyword)
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return;
  const std::shared_ptr<QHash<QString, bool>> state = recordNodeState(keyword);
  // A node is on only when both the dataset and the node's remembered state are on; a name with no
  // entry counts as on. With the dataset off, every node is switched off whatever the map says.
  for (DovRecordNode* n : recordNodeMgr()->getList(keyword))
    n->setEnabled(d->enabled && state->value(n->featureTypeName(), true));
}

void DovMainDoc::setNewDatasetProperties(const QString& keyword, bool on)
{
  if (on)
    m_newDatasetProperties.insert(keyword);
  else
    m_newDatasetProperties.remove(keyword);
}

bool DovMainDoc::newDatasetProperties(const QString& keyword) const
{
  return m_newDatasetProperties.contains(keyword);
}
QString DovMainDoc::readerGenDirectives(const QString& keyword) const
{
  return m_readerGenDirectives.value(keyword);
}
void DovMainDoc::setReaderGenDirectives(const QString& keyword, const QString& d)
{
  m_readerGenDirectives.insert(keyword, d);
}
QString DovMainDoc::writerGenDirectives(const QString& keyword) const
{
  return m_writerGenDirectives.value(keyword);
}
void DovMainDoc::setWriterGenDirectives(const QString& keyword, const QString& d)
{
  m_writerGenDirectives.insert(keyword, d);
}

// ---------------------------------------------------------------------------
// DovMainDoc: defaults of new writer feature types

void DovMainDoc::setAutoFanout(DovRecordNode* node)
{
  // Source nodes are left alone, and a writer node that already has a fanout value keeps it.
  if (!node || node->isSourceNode())
    return;
  // A format that fans out by feature type writes one file per feature type.
  if (supportsFeatureTypeFanout(node->keyword()) && node->deflineParm(QStringLiteral("fme_fanout")).isEmpty())
    node->setDeflineParm(QStringLiteral("fme_fanout"), QStringLiteral("NO"));
}

void DovMainDoc::setAutoExpose(DovRecordNode* node)
{
  if (!node || !node->featureType())
    return;
  // Format attributes the dataset declares are shown on the new node.
  for (const QString& name : recordNodeMgr()->getFormatAttributes(node->keyword()))
    if (DovAttribute* a = node->featureType()->attribute(name))
      a->setExposed(true);
}

// Leaves a node that has a geometry alone. Otherwise the format's DEFAULT_GEOMETRY is taken or,
// failing that, the first of its geometry names; with neither, the node stays without one.
void DovMainDoc::setDefaultGeometry(DovRecordNode* node)
{
  if (!node || !node->geomString(QString()).isEmpty())
    return;
  const auto info = formatInfo(keywordFormat(node->keyword()));
  QString geometry = info ? info->json.value(QStringLiteral("DEFAULT_GEOMETRY")).toString() : QString();
  if (geometry.isEmpty() && info && !info->geometryTypes.isEmpty()) {
    QStringList names = info->geometryTypes.keys();
    // Sorted so that the pick does not hang on the order of the container: from polygon and line
    // it is line.
    names.sort();
    geometry = names.first();
  }
  if (!geometry.isEmpty())
    node->setGeomString(QString(), geometry);
}

// ---------------------------------------------------------------------------
// DovMainDoc: header macros

void DovMainDoc::writeMacrosToHeader()
{
  // The counterpart of parseHeaderMacros: the parameters become macro lines at the head, and the
  // other header lines follow in their old order.
  for (DatasetMgr* d : datasets()) {
    QStringList lines = m_headerMgr.lines(d->keyword);
    // Old macro lines are taken out first, or each call would add a second set. remove_if only
    // moves the kept lines forward; erase cuts off the rest.
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const QString& l) { return l.startsWith(QLatin1String("DEFAULT_MACRO ")); }),
        lines.end());
    QStringList macros;
    for (const DatasetParameterRecord& p : d->parameters)
      macros << QStringLiteral("DEFAULT_MACRO %1 %2").arg(p.name, p.value);
    m_headerMgr.setLines(d->keyword, macros + lines);
  }
}

void DovMainDoc::parseHeaderMacros()
{
  for (DatasetMgr* d : datasets())
    for (const QString& line : m_headerMgr.lines(d->keyword)) {
      if (!line.startsWith(QLatin1String("DEFAULT_MACRO ")))
        continue;
      // 14 is the length of the prefix with its blank. The name ends at the next blank and all
      // that follows is the value, so "DEFAULT_MACRO DIR my data" sets DIR to "my data".
      const QString rest = line.mid(14);
      const QString name = rest.section(QLatin1Char(' '), 0, 0);
      const QString value = rest.section(QLatin1Char(' '), 1);
      if (!name.isEmpty())
        d->setParameterValue(name, value, false);
    }
}

// Renames dataset macros that share a name with a user parameter. Only the header lines change,
// not the parameters of the datasets: they get the new names through parseHeaderMacros, and a call
// of writeMacrosToHeader before that would replace the renamed lines.
void DovMainDoc::scanHeadersForConflictingPublishedParameters()
{
  GlobalParameterMgr* gpm = globalParameterMgr();
  const QStringList names = gpm->getParameters(UserParameterKind);
  const QSet<QString> published(names.begin(), names.end());
  for (const QString& kw : m_headerMgr.keywords()) {
    if (kw.isEmpty())
      continue;
    QStringList lines = m_headerMgr.lines(kw);
    bool changed = false;
    for (QString& line : lines) {
      if (!line.startsWith(QLatin1String("DEFAULT_MACRO ")))
        continue;
      const QString name = line.mid(14).section(QLatin1Char(' '), 0, 0);
      if (!published.contains(name))
        continue;
      // The dataset's macro gets its keyword-specific name.
      const QString renamed = name + QLatin1Char('_') + kw;
      // With the keyword SHP_1, "DEFAULT_MACRO DIR x" becomes "DEFAULT_MACRO DIR_SHP_1 x"; the
      // tail is cut right behind the old name and so brings its own blank.
      line = QStringLiteral("DEFAULT_MACRO ") + renamed + line.mid(14 + name.size());
      changed = true;
    }
    if (changed)
      m_headerMgr.setLines(kw, lines);
  }
}

// ---------------------------------------------------------------------------
// DatasetMgr

QString DatasetMgr::getDatasetPublishedParameterName() const
{
  const QString parameter = getDatasetParameterName();
  if (parameter.isEmpty() || !globalParameterMgr())
    return QString();
  // Needs the stored text: a resolved value would no longer show which parameter it refers to.
  return globalParameterMgr()->getParameterName(parameterValue(parameter, UnpackStored));
}

void DatasetMgr::addFormatParameter(const Type& type, const QString& value, int position)
{
  addFormatParameter(type.getAsString(), type.getName(), value, position);
}

void DatasetMgr::addMetafileParameter(const QString& name, const QString& value)
{
  // An existing record gets only the new value; its gui line and category stay. A new one has no
  // gui line, and its category keeps it out of getHardCodedParameters.
  const int i = indexOf(name);
  if (i >= 0) {
    parameters[i].value = value;
    return;
  }
  parameters.append({name, QString(), value, QStringLiteral("METAFILE")});
}

Type DatasetMgr::parameterType(const QString& name) const
{
  const int i = indexOf(name);
  // The index is tested first, so no record is read at -1. An unknown name or a record without a
  // gui line gives a default Type.
  return i < 0 || parameters[i].guiLine.isEmpty() ? Type() : Type::fromGuiLine(parameters[i].guiLine, true);
}

QString DatasetMgr::parameterCategory(const QString& name) const
{
  const int i = indexOf(name);
  return i < 0 ? QString() : parameters[i].category;
}

// Decides what getFormatParameters lists, and so what goes into the connection macros: parameters
// with a gui line, apart from the dataset parameter, which getConnectionParameters returns
// separately.
bool DatasetMgr::countsAsFormParameter(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 && !parameters[i].guiLine.isEmpty() && name != getDatasetParameterName();
}

QStringList DatasetMgr::getFormatParameters() const
{
  QStringList names;
  for (const DatasetParameterRecord& p : parameters)
    if (countsAsFormParameter(p.name))
      names << p.name;
  return names;
}

QStringList DatasetMgr::getHardCodedParameters() const
{
  QStringList names;
  for (const DatasetParameterRecord& p : parameters)
    if (p.guiLine.isEmpty() && p.category != QLatin1String("METAFILE"))
      names << p.name;
  return names;
}

QStringList DatasetMgr::embeddedConnectionParameters() const
{
  QStringList names;
  for (const DatasetParameterRecord& p : parameters) {
    const int code = parameterType(p.name).typeCode();
    if (code == Type::kNamedConnection || code == Type::kNamedDbConnection)
      names << p.name;
  }
  return names;
}

bool DatasetMgr::isInvalidValue(const QString& name) const
{
  const Type type = parameterType(name);
  // Without a valid type there is nothing to check the value against, so it is not reported as
  // invalid.
  if (!type.isValid())
    return false;
  const QString value = parameterValue(name, UnpackStored);
  if (value.isEmpty())
    return !type.isOptional();
  // A choice must be one of the offered values (a reference is accepted).
  const auto choices = type.choices();
  // An empty list of choices gives nothing to compare with, so any value passes then.
  if ((type.typeCode() == Type::kChoice || type.typeCode() == Type::kLookupChoice) && !choices.isEmpty() &&
      !(globalParameterMgr() && globalParameterMgr()->getContainsParameterReference(value))) {
    for (const auto& c : choices)
      if (c.value.toString() == value)
        return false;
    return true;
  }
  return false;
}

QString DatasetMgr::helpContext(const QString& name) const
{
  const auto info = formatInfo(format);
  // Entry 1 is the topic for a writer, entry 0 the one for a reader. Without a topic, the result
  // is built from the generic parameter name.
  const QString topic = info ? info->helpContext.value(isWriter() ? 1 : 0) : QString();
  return topic.isEmpty() ? QStringLiteral("dov_datasetParameter_") + getGenericParameterName(name) : topic;
}

void DatasetMgr::getConnectionParameters(QString& formatName, QString& dataset, QString& macros, bool, bool,
                                         bool) const
{
  getConnectionParameters(formatName, dataset, macros);
}

void DatasetMgr::getConnectionParameters(QString& formatName, QString& dataset, QString& macros) const
{
  formatName = format;
  const QString parameter = getDatasetParameterName();
  dataset = parameter.isEmpty() ? datasetName : parameterValue(parameter, UnpackResolved);
  QStringList pairs;
  for (const QString& name : getFormatParameters()) {
    if (name == kFeatureTypes)
      continue;
    pairs << QStringLiteral("--%1").arg(getGenericParameterName(name))
          << ui::core::vexParsableTextEncode(parameterValue(name, UnpackResolved));
  }
  // Parameters A and B with the plain values 1 and 2 give "--A 1 --B 2". The blank separates names
  // and values alike, and the values were encoded above.
  macros = pairs.join(QLatin1Char(' '));
}

// Any one of three signs is enough for a writer: the group parameter under its plain name, the
// same under its keyword-specific name, or a format that fans out by feature type. A reader never
// supports it.
bool DatasetMgr::supportsDatasetFanout() const
{
  return isWriter() && (indexOf(QStringLiteral("FANOUT_GROUP")) >= 0 ||
                        indexOf(getKeywordSpecificParameterName(QStringLiteral("FANOUT_GROUP"))) >= 0 ||
                        (mainDoc && mainDoc->supportsFeatureTypeFanout(keyword)));
}

// 0 means no dataset fanout, 1 fanout without an expression and 2 fanout with one. FANOUT_GROUP
// must be YES in any letter case; an expression left behind while the group is NO still gives 0.
int DatasetMgr::fanoutMode() const
{
  auto value = [this](const QString& generic) {
    const QString v = parameterValue(generic, UnpackResolved);
    // The plain name wins; the keyword-specific one is read only when the plain one is empty.
    return v.isEmpty() ? parameterValue(getKeywordSpecificParameterName(generic), UnpackResolved) : v;
  };
  if (value(QStringLiteral("FANOUT_GROUP")).compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0)
    return 0;
  return value(QStringLiteral("FANOUT_EXPRESSION")).isEmpty() ? 1 : 2;
}

bool DatasetMgr::zipMode() const
{
  // One zip path among several is enough. The stored paths are tested, before references are
  // resolved.
  for (const QString& p : mainDoc ? mainDoc->keywordDataset(keyword) : QStringList())
    if (p.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
      return true;
  return false;
}

void DatasetMgr::updateFeatureTypesToReadGuiType(const QString& guiLine)
{
  // A new record starts with an empty value, while an existing one keeps its value and gets only
  // the new gui line. The mode is then set from that line in both cases.
  const int i = indexOf(kFeatureTypes);
  if (i < 0)
    parameters.append({kFeatureTypes, guiLine, QString(), QString()});
  else
    parameters[i].guiLine = guiLine;
  featureTypesMode = Type::fromGuiLine(guiLine, true).getType() == kDynamicGuiTypeFeatureTypesToRead
                         ? QStringLiteral("dynamic")
                         : QStringLiteral("static");
}

void DatasetMgr::saveModifiedFeatureTypesList(const QList<DovObjectID>& ids,
                                              const QSet<QString>& workspaceNames)
{
  // Built anew on each call. An id that is not a record node of this dataset is passed over, and a
  // name is listed once even when several nodes have it.
  modifiedFeatureTypes.clear();
  if (mainDoc)
    for (DovObjectID id : ids)
      if (auto* node = dynamic_cast<DovRecordNode*>(mainDoc->objectWithID(id)))
        if (node->keyword() == keyword && !modifiedFeatureTypes.contains(node->featureTypeName()))
          modifiedFeatureTypes << node->featureTypeName();
  workspaceFeatureTypes = QStringList(workspaceNames.begin(), workspaceNames.end());
  workspaceFeatureTypes.sort();
}

void DatasetMgr::updateFeatureTypesToRead()
{
  if (isWriter() || !mainDoc)
    return;
  updateFeatureTypesToRead(mainDoc->recordNodeMgr()->getList(keyword));
}

void DatasetMgr::updateFeatureTypesToRead(const QList<DovRecordNode*>& featureTypes)
{
  if (isWriter() || !mainDoc)
    return;
  // A dynamic list is left to the user unless it follows the feature types.
  if (featureTypesMode == QLatin1String("dynamic") && !autoDynamicList)
    return;
  // Only enabled feature types are listed, each name once and in the order of the nodes; the set
  // serves only the duplicate test.
  QStringList names;
  QSet<QString> seen;
  for (DovRecordNode* n : featureTypes)
    if (n->isEnabled() && !seen.contains(n->featureTypeName())) {
      seen.insert(n->featureTypeName());
      names << n->featureTypeName();
    }
  const int i = indexOf(kFeatureTypes);
  // A dataset without the parameter gets a new record, with the same names as the choices of its
  // gui line, separated by %. Otherwise only the value is replaced and the gui line stays.
  if (i < 0) {
    QStringList choices;
    for (const QString& n : names)
      choices << ui::core::vexParsableTextEncode(n);
    parameters.append({kFeatureTypes,
                       QStringLiteral("GUI OPTIONAL LISTBOX FEATURE_TYPES %1 Feature Types to Read:")
                           .arg(choices.join(QLatin1Char('%'))),
                       dovxml::joinEncodedNames(names), QString()});
  } else {
    parameters[i].value = dovxml::joinEncodedNames(names);
  }
}

void DatasetMgr::addFeatureTypesToRead(const QStringList& names)
{
  // The list is stored as one encoded text, so it is split, extended and joined again. Names
  // already in it keep their place and are not added twice.
  QStringList list = dovxml::splitEncodedNames(parameterValue(kFeatureTypes, UnpackStored));
  for (const QString& n : names)
    if (!list.contains(n))
      list << n;
  setParameterValue(kFeatureTypes, dovxml::joinEncodedNames(list), true);
}

void DatasetMgr::removeFeatureTypesToRead(const QStringList& names)
{
  // removeAll takes out each occurrence, and a name that is not in the list changes nothing.
  QStringList list = dovxml::splitEncodedNames(parameterValue(kFeatureTypes, UnpackStored));
  for (const QString& n : names)
    list.removeAll(n);
  setParameterValue(kFeatureTypes, dovxml::joinEncodedNames(list), true);
}
