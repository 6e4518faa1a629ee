/*
 * Records a dataset's name, position, enabled state and parameter values, and puts them back on a
 * dataset that may have another keyword. Values are stored under keys freed of format and keyword,
 * which is how restoreParameters() matches them to the target's parameters. Values that refer to a
 * user parameter are also noted with that parameter's name, so that the link itself can be
 * restored. Exact mode puts recorded values back, while CarryOver prefers freshly generated ones
 * except for references and hard-coded parameters.
 */
#include "datasetsettingssnapshot.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"
#include "vexuicore/text.h"

namespace {

const QString kSourceDataset = QStringLiteral("SourceDataset");
const QString kDestDataset = QStringLiteral("DestDataset");
const QString kCoordSys = QStringLiteral("COORDSYS");
constexpr int kDatasetScope = 1;

bool isDatasetKey(const QString& key) { return key == kSourceDataset || key == kDestDataset; }

// A text parameter whose definition asks to keep its own value: both of
// the text settings' first two switches are set.
bool keepsOwnValue(const GlobalParameterMgr* parameters, const QString& name)
{
  const std::optional<ui::param::def::Parameter> definition = parameters->parameterDefinition(name);
  if (!definition)
    return false;
  const auto* text = std::get_if<ui::param::def::TextSettings>(&definition->settings);
  return text && text->allowEmpty.value_or(false) && text->trim.value_or(false);
}

bool isConnectionType(const QString& type)
{
  // Tests the start of the type only, so longer type names with these beginnings count too.
  return type.startsWith(QLatin1String("NAMED_DB_CONNECTION")) ||
         type.startsWith(QLatin1String("NAMED_CONNECTION"));
}

} // namespace

// For a reader CSV_2 of format CSV, "CSV_IN_SEPARATOR_CSV_2" loses "CSV_IN_" and then "_CSV_2",
// leaving "SEPARATOR". Without a manager the name comes back unchanged.
QString DatasetSettingsSnapshot::normalisedKey(DovMainDoc* doc, const QString& keyword, const QString& name)
{
  const DatasetMgr* manager = doc ? doc->datasetMgr(keyword) : nullptr;
  if (!manager)
    return name;
  const QString prefix = (doc->isReader(keyword) ? QStringLiteral("%1_IN_") : QStringLiteral("%1_OUT_"))
                             .arg(manager->getFormatName());
  QString key = name;
  key.remove(prefix, Qt::CaseSensitive);
  key.remove(QStringLiteral("_%1").arg(keyword), Qt::CaseSensitive);
  return key;
}

// The document must not be null. For a keyword without a manager, the name, index and enabled
// state are still taken, but no values.
DatasetSettingsSnapshot::DatasetSettingsSnapshot(DovMainDoc* doc, const QString& kw)
    : keyword(kw), name(doc->datasetName(kw)), index(doc->keywordIdx(kw)), enabled(doc->datasetEnabled(kw))
{
  DatasetMgr* manager = doc->datasetMgr(kw);
  if (!manager)
    return;
  const GlobalParameterMgr* parameters = doc->globalParameterMgr();
  const bool reader = doc->isReader(kw);
  for (const QString& parameter : manager->parameterNames()) {
    const QString value = manager->parameterValue(parameter, 0);
    const QString key = normalisedKey(doc, kw, parameter);
    values.insert(key, value);
    QString user;
    if (parameters && parameters->getIsParameterReference(value, &user)) {
      // For a parameter that keeps its own value the reference text is stored, and
      // restoreParameters() does not set that parameter's value again.
      if (keepsOwnValue(parameters, user))
        references.insert(key, {user, value});
      else
        references.insert(key, {user, manager->parameterValue(parameter, 2)});
    } else if (key == (reader ? kSourceDataset : kDestDataset)) {
      // The dataset value is plain text, which makes restoreParameters() delete the published
      // parameter.
      datasetValueIsReference = false;
    }
  }
}

void DatasetSettingsSnapshot::restore(DovMainDoc* doc, const QString& kw, int mode) const
{
  if (!name.isEmpty())
    doc->setDatasetName(kw, name);
  doc->setDatasetEnabled(kw, enabled);
  restoreParameters(doc, kw, mode);
  const int current = doc->keywordIdx(kw);
  // Recorded at 1 and now at 4, the dataset moves up (1 < 4) to row 1; at an equal index nothing
  // moves.
  if (index != current)
    doc->moveDataset(kw, index < current, index, true);
}

void DatasetSettingsSnapshot::restoreParameters(DovMainDoc* doc, const QString& kw, int mode) const
{
  DatasetMgr* manager = doc->datasetMgr(kw);
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  if (!manager || !parameters)
    return;
  const bool reader = doc->isReader(kw);

  // What generation gave the regenerated dataset; the dataset value last,
  // so that it wins over a directive of the same key.
  QHash<QString, QString> generated;
  if (mode == CarryOver) {
    QStringList tokens = ui::core::vexParsableTextDecodedSplit(
        reader ? doc->readerGenDirectives(kw) : doc->writerGenDirectives(kw), QStringLiteral(","));
    tokens << (reader ? kSourceDataset : kDestDataset)
           << manager->parameterValue(manager->getDatasetParameterName(), 2);
    // Keys and values alternate: A, 1, B, 2 gives A the value 1 and B the value 2. A later
    // insert() replaces an earlier one of the same key.
    for (qsizetype i = 0; i + 1 < tokens.size(); i += 2)
      generated.insert(tokens.at(i), tokens.at(i + 1));
  }
  QStringList hardCoded = manager->getHardCodedParameters();
  // Off this list, a COORDSYS that was no reference keeps the target's value in CarryOver.
  hardCoded.removeAll(kCoordSys);

  // Walks the target's parameters, so a recorded key that the target lacks is passed over.
  for (const QString& parameter : manager->parameterNames()) {
    const QString key = normalisedKey(doc, kw, parameter);
    const auto reference = references.constFind(key);
    if (reference != references.cend()) {
      const QString& user = reference->name;
      if (parameters->getIsParameter(user)) {
        // Done before the reference is written, because it may delete the user parameter and make
        // it anew.
        if (isDatasetKey(key))
          retypeUserParameter(doc, manager, user, parameter, reference->value);
        // The recorded value is the reference text, so this links the target to the user parameter
        // again.
        manager->setParameterValue(parameter, values.value(key), false);
        if (!keepsOwnValue(parameters, user)) {
          if (mode == Exact) {
            parameters->setParameterValue(user, reference->value, true);
          } else if (generated.contains(key)) {
            // Others using the parameter would see its value change, so the generated value goes
            // in only when this dataset is the sole owner. No owners at all also leaves it alone.
            const QList<DovParameterOwnerEntry> owners = parameters->getOwners(user);
            bool onlyThisDataset = !owners.isEmpty();
            for (const DovParameterOwnerEntry& owner : owners)
              onlyThisDataset = onlyThisDataset && owner.owner == manager;
            if (onlyThisDataset)
              parameters->setParameterValue(user, generated.value(key), true);
          }
        }
      } else {
        // The user parameter is gone: it is made again at its default place
        // with the dataset parameter's type.
        ui::param::def::guitype::Type type = manager->parameterType(parameter);
        if (!type.isValid())
          continue;
        type.setName(user);
        const QString value = mode == Exact ? values.value(key) : manager->parameterValue(parameter, 0);
        const QString made = parameters->addParameterToDefaultLocation(nullptr, QString(), type, value,
                                                                       kDatasetScope, manager);
        // Built from the returned name, which need not be the one asked for.
        manager->setParameterValue(parameter, QStringLiteral("$(%1)").arg(made), false);
      }
    } else if ((mode == Exact || (mode == CarryOver && hardCoded.contains(key))) &&
               manager->parameterDefinition(parameter) && values.contains(key)) {
      // Plain values: Exact writes each one recorded for a defined parameter, CarryOver just the
      // hard-coded ones.
      manager->setParameterValue(parameter, values.value(key), false);
    }
  }

  if (!datasetValueIsReference) {
    const QString published = manager->getDatasetPublishedParameterName();
    if (!published.isEmpty())
      parameters->deleteParameter(published);
  }
  // Comes last, since the references written above decide which parameters are still in use.
  parameters->removeAllUnreferencedParameters();
}

// Replaces a user parameter by one of the dataset parameter's type when exactly one of the two is
// a connection type. A parameter with another owner is left as it is; one with no owners is
// replaced.
void DatasetSettingsSnapshot::retypeUserParameter(DovMainDoc* doc, DatasetMgr* manager, const QString& user,
                                                  const QString& parameter, const QString& value)
{
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  const QList<DovParameterOwnerEntry> owners = parameters->getOwners(user);
  bool onlyThisDataset = true;
  for (const DovParameterOwnerEntry& owner : owners)
    onlyThisDataset = onlyThisDataset && owner.owner == manager;
  if (!owners.isEmpty() && !onlyThisDataset)
    return;
  const ui::param::def::guitype::Type userType = parameters->getParameterType(user);
  const ui::param::def::guitype::Type datasetType = manager->parameterType(parameter);
  if (isConnectionType(userType.getType()) == isConnectionType(datasetType.getType()))
    return;
  ui::param::def::guitype::Type type = datasetType;
  // Keeping the user parameter's name lets references to it by name still match.
  type.setName(userType.getName());
  QString group;
  QString after;
  // The place has to be read before the parameter is deleted.
  const bool found = parameters->getParameterGroupLocation(user, group, after);
  parameters->deleteParameter(user);
  if (found) {
    const QString made =
        parameters->addGlobalParameter(manager, parameter, type, value, kDatasetScope, nullptr);
    parameters->moveParameter(made, group, after);
  } else {
    parameters->addParameterToDefaultLocation(manager, parameter, type, value, kDatasetScope, nullptr);
  }
}
