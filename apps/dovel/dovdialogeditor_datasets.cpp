// The dialog editor's dataset edits: one parameter form over a reader's or
// writer's parameters (the dataset itself first, then the coordinate
// system, the remaining parameters and the dataset's own categories), with
// the fan-out fields of a writer that can fan out; the form of one network
// authentication; and the selection of the feature types a reader reads.
// Each accepted dialog becomes one history entry.

#include "dovdialogeditor.h"

#include "dovapp.h"
#include "dovdatasetuicontext.h"
#include "dovmultiparametereditoperation.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "editdatasetqueryview.h"
#include "publishedparamaddoperation.h"
#include "runparameterdialog.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QWidget>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

using ui::param::def::guitype::Type;

const QString kFanoutGroup = QStringLiteral("FANOUT_GROUP");
const QString kFanoutDir = QStringLiteral("FANOUT_DIR");
const QString kFanoutExpression = QStringLiteral("FANOUT_EXPRESSION");
const QString kFeatureTypes = QStringLiteral("FEATURE_TYPES");
const QString kNetworkAuthentication = QStringLiteral("NETWORK_AUTHENTICATION");
const QString kUnused = QStringLiteral("<Unused>");

bool isGroupType(const Type& type) { return type.getType().contains(QLatin1String("GROUP")); }

// Plain groups only arrange; an active group's switch is a value.
bool carriesValue(const Type& type)
{
  return !isGroupType(type) || type.typeCode() == Type::kActiveGroup ||
         type.typeCode() == Type::kActiveDisclosureGroup;
}

// Parameters the grouped form never shows: the feature types to read have
// their own selection, a network authentication its own form.
bool isLeftOut(const QString& name)
{
  static const QRegularExpression authentication(
      QStringLiteral("_NETWORK_AUTHENTICATION|NETWORK_AUTHENTICATION_"));
  return name == kFeatureTypes || authentication.match(name).hasMatch();
}

QStringList groupMembers(const Type& type)
{
  return type.getConfigToken().split(QLatin1Char('%'), Qt::SkipEmptyParts);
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

// The list without the members of the group parameters the list names.
QStringList removeGroupMemberNames(const DatasetMgr* dataset, const QStringList& names)
{
  QStringList out = names;
  for (const QString& name : names) {
    const Type type = dataset->parameterType(name);
    if (isGroupType(type))
      for (const QString& member : groupMembers(type))
        out.removeAll(member);
  }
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

bool isEncodedKind(const std::optional<ui::param::def::Parameter>& definition)
{
  return definition && definition->encoding != ui::param::def::ParamValueEncoding::Plain;
}

// A new path written into the user parameter it replaces takes that
// parameter's encoding.
QString convertForUserParameter(const DatasetMgr* dataset, const QString& datasetParameter,
                                const QString& user, const QString& value)
{
  const bool userEncoded = isEncodedKind(dataset->globalParameterMgr()->parameterDefinition(user));
  const bool datasetEncoded = isEncodedKind(dataset->parameterDefinition(datasetParameter));
  if (userEncoded && !datasetEncoded)
    return ui::core::vexParsableTextEncode(value);
  if (!userEncoded && datasetEncoded)
    return ui::core::vexParsableTextDecode(value);
  return value;
}

// Whether a new path is a reference to one of the user parameters the form
// created (they are not in the workspace yet).
bool refersToCreated(const QString& value, const ui::param::def::Form& created)
{
  for (const QString& name : created.parameterNames())
    if (value == QStringLiteral("$(") + name + QLatin1Char(')'))
      return true;
  return false;
}

bool isSealed(const QString& value) { return value.startsWith(QLatin1String("vexsealed:")); }

// The dataset's parameter whose name the request names as a network
// authentication ("" when the request is for another kind).
QString networkAuthenticationName(const QString& requested)
{
  return requested.contains(kNetworkAuthentication) ? requested : QString();
}

// The authentication's own form: its value is a secret, so it is shown in
// a password field whatever type the format gave it; nothing is shown or
// recorded in the clear.
QString authenticationGuiLine(Type type)
{
  if (type.typeCode() != Type::kPassword && type.typeCode() != Type::kPasswordConfirm) {
    type.setType(QStringLiteral("PASSWORD"));
    if (type.getConfigToken().isEmpty())
      type.setConfigToken(QStringLiteral("SECRET"));
  }
  return type.getAsString();
}

} // namespace

void DovDialogEditor::buildDatasetParameterForm(const DatasetMgr* dataset, QStringList& guiLines,
                                                QStringList& defaultLines, QHash<QString, int>& flags,
                                                QHash<QString, QString>& oldValues, bool& grouped)
{
  grouped = false;
  const QString datasetParameter = dataset->getDatasetParameterName();
  QStringList handled;
  if (!datasetParameter.isEmpty())
    handled << datasetParameter;
  const QString datasetReference = dataset->parameterValue(datasetParameter, UnpackStored);
  const QString datasetUser =
      datasetParameter.isEmpty() ? QString() : referencedUserParameter(dataset, datasetReference);
  GlobalParameterMgr* userParameters = dataset->globalParameterMgr();
  if (dataset->supportsDatasetFanout()) {
    handled << kFanoutDir << kFanoutGroup;
    const QString directory = !datasetUser.isEmpty()
                                  ? userParameters->parameterValue(datasetUser, UnpackShown)
                                  : dataset->parameterValue(datasetParameter, UnpackShown);
    defaultLines << QStringLiteral("DEFAULT_MACRO FANOUT_DIR ") + directory;
    guiLines << QStringLiteral("GUI OPTIONAL DIRNAME FANOUT_DIR ") + tr("Destination Fanout Directory");
  } else {
    handled << dataset->embeddedConnectionParameters();
  }

  QStringList ungrouped;
  QStringList groupsWithoutCategory;
  QMap<QString, QStringList> categories;
  std::optional<Type> datasetGroup;
  bool groupExamined = false;
  for (const QString& name : dataset->parameterNames()) {
    const Type type = dataset->parameterType(name);
    const bool group = isGroupType(type);
    const bool isHandled = handled.contains(name);
    if (!isHandled && !dataset->countsAsFormParameter(name) && !group && name != kFanoutExpression)
      continue;
    if (isLeftOut(name))
      continue;
    if (name != datasetParameter && !isHandled) {
      const QString category = dataset->parameterCategory(name);
      if (!category.isEmpty()) {
        if (!group)
          categories[category] << name;
      } else {
        (group ? groupsWithoutCategory : ungrouped) << name;
      }
    }
    // The first group of the format that holds the dataset's own
    // parameters becomes the dataset group.
    if (!groupExamined && group && !isHandled) {
      groupExamined = true;
      bool holdsDataset = false;
      for (const QString& member : groupMembers(type))
        holdsDataset = holdsDataset || handled.contains(member) ||
                       member == dataset->getKeywordPrefix() + QStringLiteral("NAMED_CONNECTION") ||
                       member == QLatin1String("DATASET");
      if (holdsDataset) {
        datasetGroup = type;
        datasetGroup->setType(QStringLiteral("NAMEDGROUP"));
        datasetGroup->setName(QStringLiteral("DATASET_GRP"));
        groupsWithoutCategory.removeAll(name);
        continue;
      }
    }
    QString defaultLine;
    QString guiLine;
    QString leadingLine;
    int flag = 1;
    dataset->getParameterGuiLines(name, defaultLine, guiLine, leadingLine, UnpackShown, &flag, true);
    // A dataset path that refers to a user parameter shows that parameter's
    // value.
    if (name == datasetParameter && !datasetUser.isEmpty())
      defaultLine = QStringLiteral("DEFAULT_MACRO ") + name + QLatin1Char(' ') +
                    userParameters->parameterValue(datasetUser, UnpackShown);
    if (guiLine.isEmpty())
      continue;
    flags.insert(name, flag ? 1 : 0);
    if (!leadingLine.isEmpty())
      guiLines << leadingLine;
    guiLines << guiLine;
    if (!defaultLine.isEmpty() && carriesValue(type))
      defaultLines << defaultLine;
    if (carriesValue(type))
      oldValues.insert(name, dataset->parameterValue(name, UnpackStored));
  }

  int insertAt = 0;
  // The coordinate system has its group only where the format has one.
  const QString coordinateSystem =
      oldValues.contains(QStringLiteral("COORDSYS"))
          ? QStringLiteral("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS ") + tr("Coordinate System")
          : QString();
  const auto insertFront = [&guiLines](const QString& line) {
    if (!line.isEmpty())
      guiLines.prepend(line);
  };
  if (datasetGroup) {
    QStringList members = removeGroupMemberNames(dataset, handled);
    for (const QString& member : groupMembers(*datasetGroup))
      if (!members.contains(member))
        members << member;
    datasetGroup->setConfigToken(members.join(QLatin1Char('%')));
    insertFront(coordinateSystem);
    insertFront(datasetGroup->getAsString());
    insertAt = coordinateSystem.isEmpty() ? 1 : 2;
  } else if (handled.isEmpty()) {
    if (!coordinateSystem.isEmpty())
      guiLines << coordinateSystem;
  } else {
    insertFront(coordinateSystem);
    insertFront(QStringLiteral("GUI NAMEDGROUP DATASET_GRP ") +
                withoutMembersOf(guiLines, handled).join(QLatin1Char('%')) + QLatin1Char(' ') +
                tr("Dataset"));
    insertAt = coordinateSystem.isEmpty() ? 1 : 2;
  }

  int counter = 0;
  const QStringList remaining = withoutMembersOf(guiLines, ungrouped);
  if (!remaining.isEmpty()) {
    QString members = remaining.join(QLatin1Char('%'));
    if (!groupsWithoutCategory.isEmpty())
      members += QLatin1Char('%') + groupsWithoutCategory.join(QLatin1Char('%'));
    const QString kind = handled.isEmpty() ? QStringLiteral("NAMEDGROUP") : QStringLiteral("DISCLOSUREGROUP");
    guiLines.insert(insertAt, QStringLiteral("GUI ") + kind + QStringLiteral(" VEX_GROUP0 ") + members +
                                  QLatin1Char(' ') + tr("Parameters"));
    grouped = true;
    counter = 1;
  }
  for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
    const QStringList names = withoutMembersOf(guiLines, it.value());
    if (names.isEmpty())
      continue;
    guiLines << QStringLiteral("GUI DISCLOSUREGROUP VEX_GROUP") + QString::number(counter++) +
                    QLatin1Char(' ') + names.join(QLatin1Char('%')) + QLatin1Char(' ') + it.key();
    grouped = true;
  }
}

QVEXQueryView* DovDialogEditor::createDatasetParameterView(DatasetMgr* dataset, const QString& parameterName,
                                                           QHash<QString, QString>& oldValues,
                                                           QHash<QString, int>& flags, bool& grouped)
{
  DovMainDoc* main = dataset->mainDoc;
  const QString keyword = dataset->keyword;
  QString title = tr("Edit '%0'").replace(QStringLiteral("%0"), main->keywordDescription(keyword, true, -1));
  QStringList guiLines;
  QStringList defaultLines;
  grouped = false;
  if (const QString authentication = networkAuthenticationName(parameterName); !authentication.isEmpty()) {
    const QString value = dataset->parameterValue(authentication, UnpackShown);
    const Type type = dataset->parameterType(authentication);
    defaultLines << QStringLiteral("DEFAULT_MACRO ") + authentication + QLatin1Char(' ') + value;
    guiLines << authenticationGuiLine(type);
    // Keyed by the parameter's own name, so that undo writes the same
    // parameter back that redo wrote.
    oldValues.insert(authentication, dataset->parameterValue(authentication, UnpackStored));
    flags.insert(authentication, 1);
    title += tr(" - ") + type.getDescription();
  } else {
    buildDatasetParameterForm(dataset, guiLines, defaultLines, flags, oldValues, grouped);
  }
  if (parameterName == kFanoutExpression || parameterName == kFanoutGroup)
    defaultLines << QStringLiteral("DEFAULT_MACRO FANOUT_GROUP YES");
  for (const QString& line : std::as_const(defaultLines))
    guiLines.prepend(line);

  const bool reader = main->isReader(keyword);
  const QString format = dataset->getFormatName();
  const ui::param::model::FormatUtil* formats = ui::param::model::FormatUtil::instance();
  QString help = formats->helpContext(format, reader ? 6 : 7);
  if (help.isEmpty())
    help = formats->helpContext(format, reader ? 0 : 1);
  if (help.isEmpty())
    help = formats->helpContext(format, 2);

  // The context lives as long as the form that asks it.
  auto* context = new DovDatasetUIContext(main, keyword, QString());
  auto* form = new ui::param::model::Form(guiLines, context);
  QObject::connect(form, &QObject::destroyed, [context] { delete context; });
  if (!title.isEmpty())
    form->setTitle(title);
  QVEXStringPairList helpEntries{{tr("'%0' Parameter Help").replace(QStringLiteral("%0"), format), help}};
  const bool fanout = form->parameterByName(kFanoutGroup, true) != nullptr;
  if (fanout) {
    helpEntries << qMakePair(QStringLiteral("_"), QStringLiteral("_"));
    helpEntries << qMakePair(tr("Dataset Fanout Help"), QStringLiteral("dov_dataset_mgr"));
  }
  form->setHelpContexts(helpEntries);
  if (fanout)
    return new EditDatasetQueryView(form, dataset->getDatasetParameterName(), DovApp::dialogParent());
  return new QVEXQueryView(form, DovApp::dialogParent(), nullptr, nullptr, true);
}

bool DovDialogEditor::editDataset(DatasetMgr* dataset, const QString& parameterName)
{
  if (parameterName == kFeatureTypes)
    return editFeatureTypesToRead(dataset);
  return editDatasetParameters(dataset, parameterName);
}

bool DovDialogEditor::editDatasetParameters(DatasetMgr* dataset, const QString& parameterName)
{
  DovMainDoc* main = dataset ? dataset->mainDoc : nullptr;
  if (!main || !main->parent())
    return false;
  const QString keyword = dataset->keyword;
  QHash<QString, QString> oldValues;
  QHash<QString, int> flags;
  bool grouped = false;
  QVEXQueryView* view = createDatasetParameterView(dataset, parameterName, oldValues, flags, grouped);
  view->closeTopLevelDisclosureGroups();
  QVEXQueryDialog dialog(view, DovApp::dialogParent());
  dialog.setObjectName(QStringLiteral("EditDatasetParametersDialog"));
  dialog.setWindowTitle(view->form()->title());
  const QString current = parameterName.isEmpty() ? dataset->getDatasetParameterName() : parameterName;
  if (QVEXParameter* field = view->parameterNamed(current); field && field->editorWidget())
    field->editorWidget()->setFocus();
  if (dialog.exec() == 0)
    return false;
  // The dialog may have stayed open over a change that took the dataset.
  dataset = main->datasetMgr(keyword);
  if (!dataset || !view->form())
    return false;
  const ui::param::model::Form* form = view->form();
  QHash<QString, QString> newValues = form->toDict(false);
  // The directory becomes the dataset path only while fan-out stays on:
  // an empty expression turns it off below, and the path is kept.
  if (newValues.value(kFanoutGroup).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 &&
      !newValues.value(kFanoutExpression).isEmpty() && !dataset->getDatasetParameterName().isEmpty())
    newValues.insert(dataset->getDatasetParameterName(), newValues.value(kFanoutDir));
  if (grouped) {
    for (auto it = newValues.begin(); it != newValues.end(); ++it) {
      if (it.value() != kUnused || it.key() == kFanoutExpression)
        continue;
      const std::optional<ui::param::def::Parameter> definition = dataset->parameterDefinition(it.key());
      if (definition && definition->yesNo && !*definition->yesNo) {
        it.value().clear();
      } else {
        it.value() = oldValues.value(it.key());
        if (definition && definition->type == 13)
          it.value() = kUnused;
      }
    }
  }
  // The form keeps no definitions of its own here: the dataset's context
  // offers no user-parameter references, so nothing was created in it.
  applyDatasetParameterChanges(dataset, newValues, oldValues, flags, ui::param::def::Form());
  return true;
}

void DovDialogEditor::applyDatasetParameterChanges(DatasetMgr* dataset, QHash<QString, QString> newValues,
                                                   QHash<QString, QString> oldValues,
                                                   QHash<QString, int> flags,
                                                   const ui::param::def::Form& created)
{
  DovMainDoc* main = dataset->mainDoc;
  auto* compound = new DovSuperDocCompoundOperation(main->parent());
  appendPublishedParamAddOperation(main, created, compound);
  bool authentication = false;
  for (auto it = oldValues.cbegin(); it != oldValues.cend(); ++it)
    authentication = authentication || it.key().contains(kNetworkAuthentication);
  // A network authentication is stored sealed, never in the clear.
  if (authentication)
    for (auto it = newValues.begin(); it != newValues.end(); ++it)
      if (it.key().contains(kNetworkAuthentication) && !it.value().isEmpty() && !isSealed(it.value()))
        it.value() = QVEXParameterPassword::passwordEncrypt(it.value(), true);

  const QString datasetParameter = dataset->getDatasetParameterName();
  if (!datasetParameter.isEmpty() && !authentication && newValues.contains(datasetParameter)) {
    GlobalParameterMgr* parameters = dataset->globalParameterMgr();
    const QString oldPath = oldValues.value(datasetParameter);
    const QString newPath = newValues.value(datasetParameter);
    const bool newIsReference =
        !referencedUserParameter(dataset, newPath).isEmpty() || refersToCreated(newPath, created);
    const QString user = referencedUserParameter(dataset, oldPath);
    // A dataset path that referred to a user parameter and now holds a
    // plain path: the user parameter takes the path and the dataset keeps
    // its reference, so that the parameter is not left unused and cleaned
    // away.
    if (!newIsReference && !user.isEmpty()) {
      compound->addOperation(new DovParameterEditOperation(
          main, parameters, user, parameters->parameterValue(user, UnpackStored),
          convertForUserParameter(dataset, datasetParameter, user, newPath), false));
    } else {
      compound->addOperation(
          new DovParameterEditOperation(main, dataset, datasetParameter, oldPath, newPath, false));
    }
    oldValues.remove(datasetParameter);
    newValues.remove(datasetParameter);
    flags.remove(datasetParameter);
  }
  if (!newValues.isEmpty() && newValues.value(kFanoutExpression).isEmpty() &&
      newValues.contains(kFanoutGroup))
    newValues.insert(kFanoutGroup, QStringLiteral("NO"));
  // Only the dataset's own parameters are written, each with the value
  // undo puts back: the form's helper fields (the fan-out directory) never
  // become parameters of the dataset.
  QHash<QString, QString> written;
  for (auto it = newValues.cbegin(); it != newValues.cend(); ++it)
    if (oldValues.contains(it.key()))
      written.insert(it.key(), it.value());
  QHash<QString, QString> restored;
  for (auto it = written.cbegin(); it != written.cend(); ++it)
    restored.insert(it.key(), oldValues.value(it.key()));
  compound->addOperation(new DovMultiParameterEditOperation(main, dataset, restored, written, flags, true));
  compound->execute(tr("Changed Dataset Parameters"), false);
}

bool DovDialogEditor::editFeatureTypesToRead(DatasetMgr* dataset)
{
  DovMainDoc* main = dataset ? dataset->mainDoc : nullptr;
  if (!main || !main->parent())
    return true;
  // A dynamic list is chosen from like a fixed one: the reader's feature
  // types and the names it already reads are offered, and the answer is one
  // undoable edit (or nothing); the list is never refreshed behind the
  // history's back.
  const bool dynamic =
      dataset->parameterType(kFeatureTypes).getType() == DatasetMgr::kDynamicGuiTypeFeatureTypesToRead;
  const QString keyword = dataset->keyword;
  QStringList choices = main->modifiedFeatureTypesList(keyword);
  if (choices.isEmpty())
    choices = main->workspaceFeatureTypesList(keyword);
  // Neither list was kept (a workspace read from a file): the reader's
  // feature types on the canvas and those its list offers, so that the
  // selection never offers nothing and reads nothing on OK.
  if (choices.isEmpty()) {
    for (DovRecordNode* node : main->recordNodeMgr()->getList(keyword))
      if (!choices.contains(node->featureTypeName()))
        choices << node->featureTypeName();
    for (const QString& offered : groupMembers(dataset->parameterType(kFeatureTypes)))
      if (const QString name = ui::core::vexParsableTextDecode(offered); !choices.contains(name))
        choices << name;
  }
  const QStringList current =
      dataset->parameterValue(kFeatureTypes, UnpackResolved).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (dynamic)
    for (const QString& read : current)
      if (const QString name = ui::core::vexParsableTextDecode(read); !choices.contains(name))
        choices << name;
  QStringList selected;
  for (const QString& choice : std::as_const(choices))
    if (current.contains(ui::core::vexParsableTextEncode(choice)))
      selected << choice;
  if (!runSelectionDialog(tr("Select Feature Types to Read"), choices, selected, QString()))
    return true;
  // The answer in the order of the choices, whatever order it came in.
  QStringList encoded;
  for (const QString& choice : std::as_const(choices))
    if (selected.contains(choice))
      encoded << ui::core::vexParsableTextEncode(choice);
  const QString oldValue = dataset->parameterValue(kFeatureTypes, UnpackStored);
  if (encoded.join(QLatin1Char(' ')) == oldValue)
    return true;
  auto* edit = new DovParameterEditOperation(main, dataset, kFeatureTypes,
                                             dataset->parameterValue(kFeatureTypes, UnpackStored),
                                             encoded.join(QLatin1Char(' ')), true);
  edit->execute(tr("Edit Feature Types to Read"), false);
  return true;
}
