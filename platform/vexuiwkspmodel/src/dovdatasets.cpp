// Datasets of the main document and the managers that belong to them.

#include "dovmaindoc.h"

#include "dovdocappnotifier.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovfeaturetypebatch.h"
#include "dovio.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

#include "ui/param/model/form.h"
#include "vexuicore/names.h"
#include "vexuicore/services.h"

#include <QRegularExpression>
#include <QUuid>
#include <memory>

// ---------------------------------------------------------------------------
// DovMainDoc

DovMainDoc::DovMainDoc(DovSuperDoc* parent)
    : DovDoc(parent, QStringLiteral("Main")), m_headerMgr(this), m_recordNodeMgr(this)
{}

// The explicit call matters because members are destroyed after this body has run: here m_datasets
// is still filled, so a node being deleted can still find its dataset by keyword.
DovMainDoc::~DovMainDoc()
{
  // Feature type nodes and connections go before the datasets they name.
  clearObjects(false);
}

// The pointers stay owned by the document and follow the order of m_datasets. They become invalid
// once the dataset is removed, so don't keep them across edits.
QList<DatasetMgr*> DovMainDoc::datasets() const
{
  QList<DatasetMgr*> list;
  for (const auto& d : m_datasets)
    list << d.get();
  return list;
}

// Whatever isWriter() denies is listed as a reader; the role text itself isn't compared here,
// unlike in schemaReaders().
QStringList DovMainDoc::readers() const
{
  QStringList list;
  for (const auto& d : m_datasets)
    if (!d->isWriter())
      list << d->keyword;
  return list;
}

QStringList DovMainDoc::writers() const
{
  QStringList list;
  for (const auto& d : m_datasets)
    if (d->isWriter())
      list << d->keyword;
  return list;
}

// Both flags set gives all keywords in document order, with readers and writers mixed as they
// stand; both clear gives an empty list.
QStringList DovMainDoc::keywords(bool readers, bool writers) const
{
  QStringList list;
  for (const auto& d : m_datasets)
    if ((d->isWriter() && writers) || (!d->isWriter() && readers))
      list << d->keyword;
  return list;
}

QStringList DovMainDoc::schemaReaders() const
{
  QStringList list;
  for (const auto& d : m_datasets)
    if (d->role == QLatin1String("SCHEMA_READER"))
      list << d->keyword;
  return list;
}

// An unknown keyword is neither reader nor writer: isReader() and isWriter() both answer false for
// it. So a false result here doesn't prove that the keyword names a writer.
bool DovMainDoc::isReader(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d && !d->isWriter();
}

bool DovMainDoc::isWriter(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d && d->isWriter();
}

bool DovMainDoc::isSchemaReader(const QString& keyword) const
{
  return datasetRole(keyword) == QLatin1String("SCHEMA_READER");
}

// The empty string stands for an unknown keyword, which is why isSchemaReader() can compare the
// result without a check of its own.
QString DovMainDoc::datasetRole(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->role : QString();
}

bool DovMainDoc::hasReaders() const { return !readers().isEmpty(); }
bool DovMainDoc::hasWriters() const { return !writers().isEmpty(); }

// Returns null for an unknown keyword. The object lives behind a unique_ptr, so moving datasets
// about in the list doesn't invalidate the pointer; removing the dataset does.
DatasetMgr* DovMainDoc::datasetMgr(const QString& keyword) const
{
  const int i = keywordIdx(keyword);
  return i < 0 ? nullptr : m_datasets[i].get();
}

void DovMainDoc::getDatasets(QList<DatasetMgr*>& readers, QList<DatasetMgr*>& writers) const
{
  for (const auto& d : m_datasets)
    (d->isWriter() ? writers : readers) << d.get();
}

// The name gives way to the keyword when it is empty, and an unknown keyword gives an empty text.
// The length limit covers the format suffix as well, and a maxLength of zero or less means no
// limit.
QString DovMainDoc::keywordDescription(const QString& keyword, bool withFormat, int maxLength) const
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d)
    return QString();
  QString text = d->datasetName.isEmpty() ? keyword : d->datasetName;
  if (withFormat)
    text += QStringLiteral(" [%1]").arg(d->format);
  // The ellipsis counts towards the limit. With maxLength 10, "Roads [GML]" has 11 characters and
  // becomes the first 9 plus the ellipsis, 10 in all.
  if (maxLength > 0 && text.size() > maxLength)
    text = text.left(std::max(0, maxLength - 1)) + QChar(0x2026);
  return text;
}

QString DovMainDoc::keywordFormat(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->format : QString();
}

// Empty in two cases: the keyword is unknown, or the dataset has no parameter under its own
// dataset name.
QString DovMainDoc::keywordDatasetMacro(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->getDatasetParameterName() : QString();
}

// Looks in m_datasetIndex first and falls back to a search in list order. The index is only a
// hint, checked against the list at each use, so code that inserts, moves or takes datasets
// needn't update it. A keyword with no dataset isn't remembered, so asking for one searches the
// whole list. Returns -1 when nothing matches.
int DovMainDoc::keywordIdx(const QString& keyword) const
{
  // Every edit asks for datasets by keyword, often many times: a search
  // through them all each time grew with the workspace.
  const auto known = m_datasetIndex.constFind(keyword);
  // An entry may be out of date, so both the range and the keyword at that position are checked
  // before it is believed. After clearDatasets(), for instance, the range check rejects every old
  // entry.
  if (known != m_datasetIndex.cend()) {
    const int i = *known;
    if (i < int(m_datasets.size()) && m_datasets[i]->keyword == keyword)
      return i;
  }
  int found = -1;
  for (int i = 0; i < int(m_datasets.size()) && found < 0; ++i)
    if (m_datasets[i]->keyword == keyword)
      found = i;
  // Two signs of an outdated index: the entry just failed its check, or a keyword is new to an
  // index that already has as many entries as there are datasets. Example: GML_1 and GML_2 are
  // indexed, GML_1 goes and CSV_1 is added. Looking up CSV_1 finds it at 1 while the index holds 2
  // entries for 2 datasets, so it is rebuilt and GML_1 drops out.
  if (known != m_datasetIndex.cend() || (found >= 0 && m_datasetIndex.size() >= int(m_datasets.size()))) {
    // Datasets moved, went or were renamed: the index is made again, each
    // keyword at its first dataset as the search above finds it.
    m_datasetIndex.clear();
    // Running backwards lets a lower position overwrite a higher one, so with equal keywords the
    // first dataset remains.
    for (int i = int(m_datasets.size()) - 1; i >= 0; --i)
      m_datasetIndex.insert(m_datasets[i]->keyword, i);
  } else if (found >= 0) {
    m_datasetIndex.insert(keyword, found);
  }
  return found;
}

QString DovMainDoc::datasetName(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->datasetName : QString();
}

void DovMainDoc::setDatasetName(const QString& keyword, const QString& name)
{
  if (DatasetMgr* d = datasetMgr(keyword))
    d->datasetName = name;
}

bool DovMainDoc::datasetEnabled(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d && d->enabled;
}

// Feature type states are saved on disabling, before the dataset's flag changes and
// updateRecordNodeState() runs. Saved later, they could already reflect the disabled dataset. The
// early return matters too: disabling twice would otherwise replace the saved states with those of
// the disabled dataset.
void DovMainDoc::setDatasetEnabled(const QString& keyword, bool enabled)
{
  DatasetMgr* d = datasetMgr(keyword);
  if (!d || d->enabled == enabled)
    return;
  // Disabling keeps each feature type's own state, so that enabling the
  // dataset again restores it.
  const std::shared_ptr<QHash<QString, bool>> state = recordNodeState(keyword);
  // The shared hash is refilled in place, and clearing it first drops names left from an earlier
  // disabling. With roads on and rivers off it holds roads = true and rivers = false.
  if (!enabled) {
    state->clear();
    for (DovRecordNode* n : m_recordNodeMgr.getList(keyword))
      state->insert(n->featureTypeName(), n->isEnabled());
  }
  d->enabled = enabled;
  updateRecordNodeState(keyword);
}

// The keyword is stored without checking that it names a reader. removeDatasetWithKeyword() clears
// it when that dataset goes.
QString DovMainDoc::primaryReader() const { return m_primaryReader; }
void DovMainDoc::setPrimaryReader(const QString& keyword) { m_primaryReader = keyword; }

// Keywords must be non-empty and unique, since the other methods find datasets by them; otherwise
// null is returned and nothing is added. The document owns the new dataset, which goes to the end
// of the list.
DatasetMgr* DovMainDoc::addDataset(const QString& keyword, const QString& role, const QString& format)
{
  if (keyword.isEmpty() || datasetMgr(keyword))
    return nullptr;
  auto d = std::make_unique<DatasetMgr>(this, keyword);
  d->role = role;
  d->format = format;
  d->generateBuild = ui::core::programBuildNumber();
  // Tests get a repeatable id, such as ds-GML_1 for the keyword GML_1; otherwise each dataset gets
  // a random UUID.
  d->uid = DovModelTestHooks::deterministicKeys() ? QStringLiteral("ds-") + keyword
                                                  : QUuid::createUuid().toString(QUuid::WithoutBraces);
  DatasetMgr* raw = d.get();
  m_datasets.push_back(std::move(d));
  return raw;
}

// Takes ownership in every case: a dataset whose keyword is already in use is destroyed when this
// returns, not handed back. An index below zero or past the end appends.
void DovMainDoc::insertDataset(std::unique_ptr<DatasetMgr> dataset, int index)
{
  if (!dataset || datasetMgr(dataset->keyword))
    return;
  // The dataset may come from elsewhere, and its display name and parameter resolution go through
  // mainDoc.
  dataset->mainDoc = this;
  if (index < 0 || index > int(m_datasets.size()))
    m_datasets.push_back(std::move(dataset));
  else
    m_datasets.insert(m_datasets.begin() + index, std::move(dataset));
}

// Hands the dataset over to the caller, or null if there is none. Header lines, the primary reader
// and feature type nodes are left alone, so that it can be put back with insertDataset();
// removeDatasetWithKeyword() does the tidying for a lasting removal.
std::unique_ptr<DatasetMgr> DovMainDoc::takeDataset(const QString& keyword)
{
  for (auto it = m_datasets.begin(); it != m_datasets.end(); ++it)
    if ((*it)->keyword == keyword) {
      std::unique_ptr<DatasetMgr> d = std::move(*it);
      m_datasets.erase(it);
      return d;
    }
  return nullptr;
}

namespace {
// Finds the lowest free number, so gaps are filled: with GML_1 and GML_3 present, the format gml
// gives GML_2. An empty format uses the base VXS.
QString nextKeyword(const DovMainDoc* doc, const QString& format)
{
  const QString base = format.isEmpty() ? QStringLiteral("VXS") : format.toUpper();
  for (int n = 1;; ++n) {
    const QString kw = QStringLiteral("%1_%2").arg(base).arg(n);
    if (!doc->datasetMgr(kw))
      return kw;
  }
}
} // namespace

// nextKeyword() gives a free, non-empty keyword, so addDataset() can't refuse it and its result is
// used unchecked. The dataset starts with one parameter, its source path, whose value is still
// empty.
QString DovMainDoc::addReader(const QString& format, const QString& readerName)
{
  const QString kw = nextKeyword(this, format);
  DatasetMgr* d = addDataset(kw, QStringLiteral("READER"), format);
  d->datasetName = readerName;
  d->featureTypesMode = QStringLiteral("static");
  d->parameters.append({d->getKeywordSpecificParameterName(QStringLiteral("DATASET")),
                        // The type's filter comes before the prompt.
                        QStringLiteral("GUI FILEMUSTEXIST %1 All_Files(*)|* Source Dataset:")
                            .arg(d->getKeywordSpecificParameterName(QStringLiteral("DATASET"))),
                        QString(), QString()});
  return kw;
}

// The parameter name is asked for only after addDataset() has set the role, because its prefix
// differs between readers and writers.
QString DovMainDoc::addWriter(const QString& format)
{
  const QString kw = nextKeyword(this, format);
  DatasetMgr* d = addDataset(kw, QStringLiteral("WRITER"), format);
  d->parameters.append({d->getKeywordSpecificParameterName(QStringLiteral("DATASET")),
                        QStringLiteral("GUI TEXT %1 Destination Dataset:")
                            .arg(d->getKeywordSpecificParameterName(QStringLiteral("DATASET"))),
                        QString(), QString()});
  return kw;
}

// Adds a feature type node under a name unique within its dataset, and returns null if the dataset
// is unknown or on the other side. The node is inserted first, then gets its feature type and
// enabled state, and only then is reported, so listeners see it complete.
DovRecordNode* DovMainDoc::addFeatureType(const QString& name, bool isReaderSide, const QString& keyword,
                                          bool editable, DovObjectID id)
{
  DatasetMgr* d = datasetMgr(keyword);
  // Equal values mean a mismatch: a writer asked for on the reader side, or a reader on the writer
  // side.
  if (!d || d->isWriter() == isReaderSide)
    return nullptr;
  // A batch (a control file of many feature types) keeps the names taken;
  // otherwise they are gathered anew.
  QSet<QString> own;
  QSet<QString>* taken = DovFeatureTypeBatch::takenNames(this, keyword);
  const bool batch = taken != nullptr;
  if (!batch) {
    for (DovRecordNode* n : m_recordNodeMgr.getList(keyword))
      own.insert(n->featureTypeName());
    taken = &own;
  }
  const QString finalName = ui::core::findNewName(name, *taken, 0, QLatin1Char('_'));
  auto made = std::make_unique<DovRecordNode>(keyword, isReaderSide);
  made->setFeatureTypeName(finalName);
  made->editable = editable;
  DovRecordNode* node = made.get();
  if (!insertTopLevel(made.release(), id, false))
    return nullptr;
  // The batch's set isn't gathered again for the next feature type, so the name has to be entered
  // here or it could be given twice.
  if (batch)
    taken->insert(finalName);
  node->createFeatureType(0);
  node->setEnabled(d->enabled);
  node->setAnnounced(true);
  if (reportsEnabled())
    appNotifier()->onObjectAdded(node);
  // A dynamic list doesn't follow the nodes in the workspace. In a batch the update is skipped, as
  // doing it for every added feature type would repeat the work many times.
  if (isReaderSide && d->featureTypesMode != QLatin1String("dynamic") && !batch)
    d->updateFeatureTypesToRead();
  return node;
}

// Nodes are deleted while their dataset can still be found, then the dataset itself, then what is
// stored under its keyword. With removeFeatureTypes false the nodes stay and keep a keyword that
// no longer has a dataset.
void DovMainDoc::removeDatasetWithKeyword(const QString& keyword, bool removeFeatureTypes)
{
  if (!datasetMgr(keyword))
    return;
  if (removeFeatureTypes)
    for (DovRecordNode* n : m_recordNodeMgr.getList(keyword))
      delete n;
  takeDataset(keyword);
  m_headerMgr.setLines(keyword, {});
  if (m_primaryReader == keyword)
    m_primaryReader.clear();
}

// A targetIndex of zero or more is the final position, whatever the kinds of the neighbours, and
// the up flag is then ignored. A negative one means a single step in the direction of up.
void DovMainDoc::moveDataset(const QString& keyword, bool up, int targetIndex, bool notify)
{
  Q_UNUSED(notify);
  const int i = keywordIdx(keyword);
  if (i < 0)
    return;
  int j = targetIndex;
  if (j < 0) {
    // One step among datasets of the same kind.
    const bool writer = m_datasets[i]->isWriter();
    j = i;
    // Datasets of the other kind are skipped. In the order R1, W1, R2, moving R2 up passes W1 and
    // stops at R1, giving R2, R1, W1. With no neighbour of the same kind that way, the order stays
    // as it is.
    do {
      j += up ? -1 : 1;
    } while (j >= 0 && j < int(m_datasets.size()) && m_datasets[j]->isWriter() != writer);
    if (j < 0 || j >= int(m_datasets.size()))
      return;
  }
  // The upper limit is one below the size because the list is one shorter after the erase; j may
  // then equal its end, which insert() accepts.
  j = qBound(0, j, int(m_datasets.size()) - 1);
  auto d = std::move(m_datasets[i]);
  m_datasets.erase(m_datasets.begin() + i);
  m_datasets.insert(m_datasets.begin() + j, std::move(d));
}

void DovMainDoc::updateFeatureTypesToRead()
{
  // The feature types by dataset in one walk: each edit that removes one
  // comes here, and a walk for each reader grew with the square of the
  // workspace. Each reader decides whether its list follows them.
  QHash<QString, QList<DovRecordNode*>> byKeyword;
  for (DovRecordNode* node : recordNodes())
    byKeyword[node->keyword()].append(node);
  // Readers without any nodes are called as well, with an empty list, so that the last removed
  // feature type can disappear from their lists.
  for (const auto& d : m_datasets)
    if (!d->isWriter())
      d->updateFeatureTypesToRead(byKeyword.value(d->keyword));
}

void DovMainDoc::initializeForceFormat()
{
  DovModelTestHooks::recordCall(QStringLiteral("initializeForceFormat"));
}
void DovMainDoc::initializeRuntimeMacros()
{
  DovModelTestHooks::recordCall(QStringLiteral("initializeRuntimeMacros"));
}

// Destroys all datasets, so pointers from datasetMgr() or datasets() are invalid afterwards.
// Feature type nodes aren't touched here; the destructor clears them beforehand.
void DovMainDoc::clearDatasets()
{
  m_datasets.clear();
  m_headerMgr.clearAll();
  m_lookupTableMgr.clear();
}

// ---------------------------------------------------------------------------
// DatasetMgr

const QString DatasetMgr::kDynamicGuiTypeFeatureTypesToRead = QStringLiteral("LISTBOX_DYNAMIC");

DatasetMgr::DatasetMgr(DovMainDoc* mainDoc, const QString& keyword) : mainDoc(mainDoc), keyword(keyword) {}
DatasetMgr::~DatasetMgr() = default;

QString DatasetMgr::getKeywordPrefix() const
{
  return isWriter() ? QStringLiteral("DestDataset_") : QStringLiteral("SourceDataset_");
}

// DATASET is special: it yields the prefix plus the dataset's keyword, such as
// SourceDataset_GML_1. Other names just get the prefix and don't contain the keyword.
QString DatasetMgr::getKeywordSpecificParameterName(const QString& generic) const
{
  if (generic == QLatin1String("DATASET"))
    return getKeywordPrefix() + keyword;
  return getKeywordPrefix() + generic;
}

// Reverses getKeywordSpecificParameterName(). The full dataset name must be tested first, or
// SourceDataset_GML_1 would come back as GML_1 instead of DATASET. A name without the prefix is
// returned unchanged.
QString DatasetMgr::getGenericParameterName(const QString& specific, bool) const
{
  if (specific == getKeywordPrefix() + keyword)
    return QStringLiteral("DATASET");
  if (specific.startsWith(getKeywordPrefix()))
    return specific.mid(getKeywordPrefix().size());
  return specific;
}

QString DatasetMgr::getDatasetParameterName() const
{
  const QString name = getKeywordSpecificParameterName(QStringLiteral("DATASET"));
  return indexOf(name) >= 0 ? name : QString();
}

// An unset property and one set to an empty text look the same to the caller.
QString DatasetMgr::property(const QString& name) const
{
  for (const auto& p : properties)
    if (p.first == name)
      return p.second;
  return QString();
}

// Replaces the value in place, so a name keeps one entry and its position in the list.
void DatasetMgr::setProperty(const QString& name, const QString& value)
{
  for (auto& p : properties)
    if (p.first == name) {
      p.second = value;
      return;
    }
  properties.append({name, value});
}

int DatasetMgr::indexOf(const QString& name) const
{
  for (int i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name)
      return i;
  return -1;
}

QString DatasetMgr::ownerName() const { return QStringLiteral("ds:") + keyword; }
// A dataset without a document can't be looked up, so the bare keyword serves instead.
QString DatasetMgr::displayName() const
{
  return mainDoc ? mainDoc->keywordDescription(keyword, true, -1) : keyword;
}

QStringList DatasetMgr::parameterNames() const
{
  QStringList names;
  for (const DatasetParameterRecord& p : parameters)
    names << p.name;
  return names;
}

// References to global parameters are resolved from level UnpackResolved upwards; below that, or
// without a parameter manager, the stored text is returned as it is.
QString DatasetMgr::parameterValue(const QString& name, int level) const
{
  const int i = indexOf(name);
  if (i < 0)
    return QString();
  QString v = parameters[i].value;
  if (level >= UnpackResolved && globalParameterMgr())
    v = globalParameterMgr()->resolveParameterReferences(v);
  return v;
}

// An unknown name is added with an empty GUI line, so parameterDefinition() gives nothing for it
// until a line is set.
void DatasetMgr::setParameterValue(const QString& name, const QString& value, bool notify)
{
  Q_UNUSED(notify);
  const int i = indexOf(name);
  if (i < 0)
    parameters.append({name, QString(), value, QString()});
  else
    parameters[i].value = value;
}

GlobalParameterMgr* DatasetMgr::globalParameterMgr() const
{
  return mainDoc ? mainDoc->globalParameterMgr() : nullptr;
}

bool DatasetMgr::editParameter(DovEditor* editor, const QString& name)
{
  return editor && editor->editDataset(this, name);
}

// An existing parameter of that name is kept with its line and value; nothing is overwritten. A
// position outside the list appends.
void DatasetMgr::addFormatParameter(const QString& guiLine, const QString& name, const QString& value,
                                    int position)
{
  if (indexOf(name) >= 0)
    return;
  const DatasetParameterRecord r{name, guiLine, value, QString()};
  if (position < 0 || position > parameters.size())
    parameters.append(r);
  else
    parameters.insert(position, r);
}

void DatasetMgr::removeFormatParameter(const QString& name)
{
  const int i = indexOf(name);
  if (i >= 0)
    parameters.removeAt(i);
}

// Only the GUI line and the mode change; an existing parameter keeps its value, so the chosen
// feature types survive the switch.
void DatasetMgr::makeFeatureTypesToReadDynamic()
{
  featureTypesMode = QStringLiteral("dynamic");
  const int i = indexOf(QStringLiteral("FEATURE_TYPES"));
  const QString line = QStringLiteral("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:");
  if (i < 0)
    parameters.append({QStringLiteral("FEATURE_TYPES"), line, QString(), QString()});
  else
    parameters[i].guiLine = line;
}

void DatasetMgr::makeFeatureTypesToReadStatic()
{
  featureTypesMode = QStringLiteral("static");
  updateFeatureTypesToRead();
  // The list offers the feature types again as fixed choices.
  const int i = indexOf(QStringLiteral("FEATURE_TYPES"));
  // Just a line still marked dynamic is rewritten; any other GUI line is left as it is. A value of
  // "roads rivers" is split at the blank and becomes the choices roads%rivers.
  if (i >= 0 && parameters[i].guiLine.contains(kDynamicGuiTypeFeatureTypesToRead)) {
    QStringList choices = parameters[i].value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    parameters[i].guiLine = QStringLiteral("GUI OPTIONAL LISTBOX FEATURE_TYPES %1 Feature Types to Read:")
                                .arg(choices.join(QLatin1Char('%')));
  }
}

// Parsed from the GUI line at each call, so nothing is cached. An unknown parameter or one with an
// empty line gives nullopt.
std::optional<ui::param::def::Parameter> DatasetMgr::parameterDefinition(const QString& name) const
{
  const int i = indexOf(name);
  if (i < 0 || parameters[i].guiLine.isEmpty())
    return std::nullopt;
  return ui::param::def::Parameter::fromGuiType(
      ui::param::def::guitype::Type::fromGuiLine(parameters[i].guiLine, true));
}

// Changes the line of an existing parameter, matched by the definition's name, and leaves its
// value alone. It doesn't add parameters; addFormatParameter() does that.
void DatasetMgr::setParameterDefinition(const ui::param::def::Parameter& definition)
{
  // The GUI line is what the dataset keeps and saves.
  const int i = indexOf(definition.name);
  if (i < 0)
    return;
  parameters[i].guiLine = definition.toGuiLine(false);
}

// ---------------------------------------------------------------------------
// Definition-line settings of a dataset, kept among the dataset's
// properties (saved with it) under the workspace keywords.

namespace {

// These texts are the property names under which settings are saved, so changing one would leave
// values in existing workspaces unread.
const QString kDeflineParms = QStringLiteral("DEFLINE_PARMS");
const QString kDeflineAttrs = QStringLiteral("DEFLINE_ATTRS");
const QString kAllowedFeatTypes = QStringLiteral("ALLOWED_FEAT_TYPES");
const QString kAttrCase = QStringLiteral("ATTR_CASE");
const QString kAttrMaxLength = QStringLiteral("ATTR_MAX_LENGTH");
const QString kMultiGeomAllowed = QStringLiteral("MULTI_GEOM_ALLOWED");
const QString kWriteDefs = QStringLiteral("WRITE_DEFS");
const QString kAttrIndexTypes = QStringLiteral("ATTR_INDEX_TYPES");
const QString kDeflineTemplate = QStringLiteral("DEFLINE_TEMPLATE");
const QString kAttrNameInvalidChars = QStringLiteral("ATTR_NAME_INVALID_CHARS");
const QString kFeatTypeValidationScript = QStringLiteral("FEAT_TYPE_VALIDATION_SCRIPT");
const QString kSupportsFeatureTypeFanout = QStringLiteral("SUPPORTS_FEATURE_TYPE_FANOUT");

// List entries may hold blanks; one entry a line.
QString joinList(const QStringList& list) { return list.join(QLatin1Char('\n')); }
// Reverses joinList() except for empty entries, which are dropped: a, an empty entry and b come
// back as a and b. An empty text gives an empty list rather than a list with one empty entry.
QStringList splitList(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
QString boolText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
// Accepts more spellings than boolText() writes, as properties can also be set directly. Anything
// else counts as false, including the empty text of an unset property.
bool textBool(const QString& text)
{
  return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1") ||
         text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// An unknown dataset and an unset property both give an empty text, so the getters below turn
// either into false, 0 or an empty list.
QString setting(const DovMainDoc* doc, const QString& keyword, const QString& name)
{
  DatasetMgr* d = doc->datasetMgr(keyword);
  return d ? d->property(name) : QString();
}

// The document can be const because it isn't changed itself: datasetMgr() hands out a modifiable
// dataset. An unknown keyword is silently ignored.
void setSetting(const DovMainDoc* doc, const QString& keyword, const QString& name, const QString& value)
{
  if (DatasetMgr* d = doc->datasetMgr(keyword))
    d->setProperty(name, value);
}

} // namespace

QStringList DovMainDoc::deflineParms(const QString& kw) const
{
  return splitList(setting(this, kw, kDeflineParms));
}
void DovMainDoc::setDeflineParms(const QString& kw, const QStringList& parms)
{
  setSetting(this, kw, kDeflineParms, joinList(parms));
}

// Each entry is a name followed by its type number, separated by blanks. "WIDTH 3" gives 3 for
// WIDTH; "WIDTH" alone, a second word that isn't a number, or no such entry gives 0, so 0 doesn't
// tell these cases apart.
int DovMainDoc::deflineParameterType(const QString& kw, const QString& name) const
{
  for (const QString& entry : deflineParms(kw)) {
    const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first() == name)
      return parts.size() > 1 ? parts.at(1).toInt() : 0;
  }
  return 0;
}

bool DovMainDoc::deflineAttrs(const QString& kw) const { return textBool(setting(this, kw, kDeflineAttrs)); }
void DovMainDoc::setDeflineAttrs(const QString& kw, bool on)
{
  setSetting(this, kw, kDeflineAttrs, boolText(on));
}
// An empty result can mean that no list was set or that an empty one was; the stored text is empty
// in both cases.
QStringList DovMainDoc::allowedFeatureTypes(const QString& kw) const
{
  return splitList(setting(this, kw, kAllowedFeatTypes));
}
void DovMainDoc::setAllowedFeatureTypes(const QString& kw, const QStringList& names)
{
  setSetting(this, kw, kAllowedFeatTypes, joinList(names));
}
QString DovMainDoc::attrCase(const QString& kw) const { return setting(this, kw, kAttrCase); }
void DovMainDoc::setAttrCase(const QString& kw, const QString& attrCase)
{
  setSetting(this, kw, kAttrCase, attrCase);
}
// Text that isn't a number converts to 0, so an unset length reads the same as a length set to 0.
int DovMainDoc::attrMaxLength(const QString& kw) const { return setting(this, kw, kAttrMaxLength).toInt(); }
void DovMainDoc::setAttrMaxLength(const QString& kw, int length)
{
  setSetting(this, kw, kAttrMaxLength, QString::number(length));
}
bool DovMainDoc::multiGeomTypesAllowed(const QString& kw) const
{
  return textBool(setting(this, kw, kMultiGeomAllowed));
}
void DovMainDoc::setMultiGeomTypesAllowed(const QString& kw, bool on)
{
  setSetting(this, kw, kMultiGeomAllowed, boolText(on));
}
bool DovMainDoc::formatNeedsDefs(const QString& kw) const { return textBool(setting(this, kw, kWriteDefs)); }
void DovMainDoc::setFormatNeedsDefs(const QString& kw, bool on)
{
  setSetting(this, kw, kWriteDefs, boolText(on));
}
QStringList DovMainDoc::attributeIndexTypes(const QString& kw) const
{
  return splitList(setting(this, kw, kAttrIndexTypes));
}
void DovMainDoc::setAttributeIndexTypes(const QString& kw, const QStringList& types)
{
  setSetting(this, kw, kAttrIndexTypes, joinList(types));
}
// Kept as one text and not split into a list, so line breaks and blank lines in the template come
// back unchanged.
QString DovMainDoc::deflineTemplate(const QString& kw) const { return setting(this, kw, kDeflineTemplate); }
void DovMainDoc::setDeflineTemplate(const QString& kw, const QString& text)
{
  setSetting(this, kw, kDeflineTemplate, text);
}
QString DovMainDoc::attrNameInvalidChars(const QString& kw) const
{
  return setting(this, kw, kAttrNameInvalidChars);
}
// The characters are stored together as a single string, without separators between them.
void DovMainDoc::setAttrNameInvalidChars(const QString& kw, const QString& chars)
{
  setSetting(this, kw, kAttrNameInvalidChars, chars);
}
QString DovMainDoc::featTypeValidationScript(const QString& kw) const
{
  return setting(this, kw, kFeatTypeValidationScript);
}
void DovMainDoc::setFeatTypeValidationScript(const QString& kw, const QString& script)
{
  setSetting(this, kw, kFeatTypeValidationScript, script);
}
bool DovMainDoc::supportsFeatureTypeFanout(const QString& kw) const
{
  return textBool(setting(this, kw, kSupportsFeatureTypeFanout));
}
void DovMainDoc::setSupportsFeatureTypeFanout(const QString& kw, bool on)
{
  setSetting(this, kw, kSupportsFeatureTypeFanout, boolText(on));
}
