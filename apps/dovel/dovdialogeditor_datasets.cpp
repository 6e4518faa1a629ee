// The dialog editor's dataset edit: one parameter form over a reader's or
// writer's parameters (the dataset itself first, then the coordinate
// system, the remaining parameters and the dataset's own categories), and
// one "Changed Dataset Parameters" step for what the user accepted.

#include "dovdialogeditor.h"

#include "dovapp.h"
#include "dovdatasetuicontext.h"
#include "dovmultiparametereditoperation.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "runparameterdialog.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "ui/param/def/guitype.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QWidget>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

using ui::param::def::guitype::Type;

bool isGroupType(const Type& type) { return type.getType().contains(QLatin1String("GROUP")); }

// Parameters the form never shows: the feature types to read have their own
// selection, a network authentication its own form.
bool isLeftOut(const QString& name)
{
  static const QRegularExpression authentication(
      QStringLiteral("_NETWORK_AUTHENTICATION|NETWORK_AUTHENTICATION_"));
  return name == QLatin1String("FEATURE_TYPES") || authentication.match(name).hasMatch();
}

// A group line of `lines` lists the name.
bool isGroupMember(const QString& name, const QStringList& lines)
{
  for (const QString& line : lines) {
    if (!line.startsWith(QLatin1String("GUI ")) || !line.contains(QLatin1String("GROUP ")))
      continue;
    const QString config = Type::fromGuiLine(line, true).getConfigToken();
    if (config.startsWith(name + QLatin1Char('%')) || config == name ||
        config.contains(QLatin1Char('%') + name))
      return true;
  }
  return false;
}

QStringList withoutMembersOf(const QStringList& lines, const QStringList& names)
{
  QStringList out;
  for (const QString& name : names)
    if (!isGroupMember(name, lines))
      out << name;
  return out;
}

// The user parameter (kind 0) that a value refers to as a whole, else "".
QString referencedUserParameter(const DatasetMgr* dataset, const QString& value)
{
  GlobalParameterMgr* parameters = dataset->globalParameterMgr();
  QString name;
  if (!parameters || !parameters->getIsParameterReference(value, &name))
    return QString();
  return parameters->getIsParameter(name) && parameters->getParameterKind(name) == 0 ? name : QString();
}

struct DatasetForm
{
  QStringList guiLines;
  QStringList defaultLines;
  QHash<QString, QString> oldValues;
};

// The form of the dataset's parameters: the dataset group (the dataset
// parameter and its connections), the coordinate system, the remaining
// parameters and one disclosure group per category.
DatasetForm buildForm(const DatasetMgr* dataset)
{
  DatasetForm form;
  const QString datasetParameter = dataset->getDatasetParameterName();
  QStringList handled;
  if (!datasetParameter.isEmpty())
    handled << datasetParameter;
  handled << dataset->embeddedConnectionParameters();

  QStringList ungrouped;
  QStringList groupsWithoutCategory;
  QMap<QString, QStringList> categories;
  for (const DatasetParameterRecord& record : dataset->parameters) {
    const QString& name = record.name;
    const Type type = dataset->parameterType(name);
    const bool group = isGroupType(type);
    if (record.guiLine.isEmpty() || isLeftOut(name))
      continue;
    if (!handled.contains(name) && !dataset->countsAsFormParameter(name) && !group)
      continue;
    if (!handled.contains(name) && name != QLatin1String("COORDSYS")) {
      const QString category = dataset->parameterCategory(name);
      if (!category.isEmpty()) {
        if (!group)
          categories[category] << name;
      } else {
        (group ? groupsWithoutCategory : ungrouped) << name;
      }
    }
    form.guiLines << record.guiLine;
    if (!group) {
      const QString value = dataset->parameterValue(name, 0);
      // A dataset path that refers to a user parameter shows that
      // parameter's value.
      QString shown = value;
      if (name == datasetParameter)
        if (const QString user = referencedUserParameter(dataset, value); !user.isEmpty())
          shown = dataset->globalParameterMgr()->parameterValue(user, 1);
      form.defaultLines << QStringLiteral("DEFAULT_MACRO ") + name + QLatin1Char(' ') + shown;
      form.oldValues.insert(name, value);
    }
  }

  int insertAt = 0;
  // The coordinate system has its group only where the format has one.
  QStringList coordinateSystem;
  if (form.oldValues.contains(QStringLiteral("COORDSYS")))
    coordinateSystem << QStringLiteral("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS ") +
                            tr("Coordinate System");
  const QStringList datasetMembers = withoutMembersOf(form.guiLines, handled);
  if (handled.isEmpty()) {
    form.guiLines << coordinateSystem;
  } else {
    form.guiLines = coordinateSystem + form.guiLines;
    insertAt = int(coordinateSystem.size()) + 1;
    form.guiLines.prepend(QStringLiteral("GUI NAMEDGROUP DATASET_GRP ") +
                          datasetMembers.join(QLatin1Char('%')) + QLatin1Char(' ') + tr("Dataset"));
  }

  int counter = 0;
  const QStringList remaining = withoutMembersOf(form.guiLines, ungrouped);
  if (!remaining.isEmpty()) {
    QString members = remaining.join(QLatin1Char('%'));
    if (!groupsWithoutCategory.isEmpty())
      members += QLatin1Char('%') + groupsWithoutCategory.join(QLatin1Char('%'));
    const QString kind = handled.isEmpty() ? QStringLiteral("NAMEDGROUP") : QStringLiteral("DISCLOSUREGROUP");
    form.guiLines.insert(insertAt, QStringLiteral("GUI ") + kind + QStringLiteral(" VEX_GROUP0 ") + members +
                                       QLatin1Char(' ') + tr("Parameters"));
    counter = 1;
  }
  for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
    const QStringList names = withoutMembersOf(form.guiLines, it.value());
    if (names.isEmpty())
      continue;
    form.guiLines << QStringLiteral("GUI DISCLOSUREGROUP VEX_GROUP") + QString::number(counter++) +
                         QLatin1Char(' ') + names.join(QLatin1Char('%')) + QLatin1Char(' ') + it.key();
  }
  return form;
}

} // namespace

bool DovDialogEditor::editDataset(DatasetMgr* dataset, const QString& parameterName)
{
  // The feature types to read have a selection of their own, which this
  // editor does not offer.
  if (parameterName == QLatin1String("FEATURE_TYPES"))
    return false;
  return editDatasetParameters(dataset, parameterName);
}

bool DovDialogEditor::editDatasetParameters(DatasetMgr* dataset, const QString&)
{
  DovMainDoc* main = dataset ? dataset->mainDoc : nullptr;
  DovSuperDoc* superDoc = main ? main->parent() : nullptr;
  if (!superDoc)
    return false;
  const DatasetForm form = buildForm(dataset);
  const QString keyword = dataset->keyword;
  const QString title =
      tr("Edit '%0'").replace(QStringLiteral("%0"), main->keywordDescription(keyword, true, -1));
  DovDatasetUIContext context(main, keyword, QString());
  QHash<QString, QString> values;
  if (!runParameterDialog(title, form.defaultLines, form.guiLines, values, QString(), &context))
    return false;
  // The dialog may have stayed open over a change that took the dataset.
  dataset = main->datasetMgr(keyword);
  if (!dataset)
    return false;

  QHash<QString, QString> oldValues;
  QHash<QString, QString> newValues;
  for (auto it = form.oldValues.cbegin(); it != form.oldValues.cend(); ++it)
    if (values.contains(it.key())) {
      oldValues.insert(it.key(), it.value());
      newValues.insert(it.key(), values.value(it.key()));
    }
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  // A dataset path that referred to a user parameter and now holds a plain
  // path: the user parameter takes the path and the dataset keeps its
  // reference, so that the parameter is not left unused and cleaned away.
  const QString datasetParameter = dataset->getDatasetParameterName();
  if (!datasetParameter.isEmpty() && newValues.contains(datasetParameter)) {
    const QString oldPath = oldValues.value(datasetParameter);
    const QString newPath = newValues.value(datasetParameter);
    const QString user = referencedUserParameter(dataset, oldPath);
    GlobalParameterMgr* parameters = dataset->globalParameterMgr();
    if (!user.isEmpty() && referencedUserParameter(dataset, newPath).isEmpty()) {
      compound->addOperation(new DovParameterEditOperation(
          main, parameters, user, parameters->parameterValue(user, 0), newPath, false));
    } else {
      compound->addOperation(
          new DovParameterEditOperation(main, dataset, datasetParameter, oldPath, newPath, false));
    }
    oldValues.remove(datasetParameter);
    newValues.remove(datasetParameter);
  }
  compound->addOperation(new DovMultiParameterEditOperation(main, dataset, oldValues, newValues, {}, true));
  compound->execute(tr("Changed Dataset Parameters"), false);
  return true;
}
