/*
 * Switches a dataset form between a single path field and a directory derived from it. The
 * constructor applies the mode the form already holds and then connects the switch field, so later
 * changes arrive at onFanoutModeChanged. That slot shows and hides fields through showField and
 * fills directory and expression from splitFanoutPath. Fields are looked up by name at each use,
 * because a changed form definition can replace them.
 */
#include "editdatasetqueryview.h"

#include "qvexext/qvexparameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"

#include <QFileInfo>

namespace {

const QString kFanoutGroup = QStringLiteral("FANOUT_GROUP");
const QString kFanoutDir = QStringLiteral("FANOUT_DIR");
const QString kFanoutExpression = QStringLiteral("FANOUT_EXPRESSION");

// The expression holds nothing that must be kept.
bool isUnsetExpression(const QString& value)
{
  // The placeholder is matched in two spellings, with its angle brackets as tokens and as plain
  // characters.
  return value.isEmpty() || value == QLatin1String("<lt>Unused<gt>") || value == QLatin1String("<Unused>");
}

} // namespace

EditDatasetQueryView::EditDatasetQueryView(ui::param::model::Form* form, const QString& datasetParameterName,
                                           QWidget* parent)
    : QVEXQueryView(form, parent), m_datasetParameter(datasetParameterName)
{
  setObjectName(QStringLiteral("EditDatasetQueryView"));
  const ui::param::model::Parameter* fanout = form ? form->parameterByName(kFanoutGroup, true) : nullptr;
  // A null form or a missing switch gives an empty value, which selects the plain path mode.
  onFanoutModeChanged(fanout ? fanout->value() : QString());
  connectSwitch();
  // A rebuilt view has new fields: the switch is connected again.
  if (form)
    connect(form, &ui::param::model::Form::definitionChanged, this, &EditDatasetQueryView::connectSwitch);
}

EditDatasetQueryView::~EditDatasetQueryView() = default;

void EditDatasetQueryView::connectSwitch()
{
  // Qt::UniqueConnection matters when the same field is still there after a definition change: a
  // second connection would run the slot twice per change.
  if (QVEXParameter* fanout = parameterNamed(kFanoutGroup))
    connect(fanout, &QVEXParameter::valueChanged, this, &EditDatasetQueryView::onFanoutModeChanged,
            Qt::UniqueConnection);
}

void EditDatasetQueryView::splitFanoutPath(const QString& path, QString& directory, QString& expression)
{
  const QFileInfo info(path);
  // The complete suffix starts after the first dot of the file name and baseName ends before it,
  // so the two rejoin to the whole name.
  const QString suffix = info.completeSuffix();
  expression.clear();
  if (suffix.isEmpty()) {
    directory = path;
    return;
  }
  const QString base = info.baseName();
  // "/out/data.tar.gz" has 16 characters: less 6 for the suffix, 4 for the base and 1 for the dot
  // leaves 5, "/out/". For "a.txt" the result is 0 and the directory is empty.
  directory = path.left(std::max(0, int(path.size() - suffix.size() - base.size() - 1)));
  // A lone "/" is kept, so "/data.csv" gives the root as its directory.
  if (directory.size() > 1 && directory.endsWith(QLatin1Char('/')))
    directory.chop(1);
  expression = base + QLatin1Char('.') + suffix;
}

void EditDatasetQueryView::showField(const QString& name, bool shown)
{
  QVEXParameter* field = parameterNamed(name);
  if (!field)
    return;
  if (ui::param::model::Parameter* parameter = field->parameter())
    parameter->setHidden(!shown, ui::param::model::Parameter::kCaller);
  field->setHidden(!shown);
  if (ui::param::model::Validator* check = field->getValidator()) {
    if (shown)
      validator()->add(check);
    else
      validator()->remove(check);
  }
  // Checked at once, because onFanoutModeChanged may have given the field a new value while it was
  // hidden.
  if (shown)
    field->validate();
}

void EditDatasetQueryView::onFanoutModeChanged(const QString& value)
{
  if (value != QLatin1String("YES")) {
    showField(kFanoutDir, false);
    showField(m_datasetParameter, true);
    return;
  }
  showField(m_datasetParameter, false);
  // The directory and expression are derived from the path unless the
  // expression already holds one of the user's (a fan-out writer opened
  // again keeps its expression; its path is then the directory).
  QVEXParameter* expression = parameterNamed(kFanoutExpression);
  QVEXParameter* directory = parameterNamed(kFanoutDir);
  QVEXParameter* path = parameterNamed(m_datasetParameter);
  if (expression && directory && path && isUnsetExpression(expression->value())) {
    QString dir;
    QString file;
    splitFanoutPath(path->value(), dir, file);
    expression->setToValue(file);
    directory->setToValue(dir);
    expression->refreshFromModel();
    directory->refreshFromModel();
  }
  // Shown last, so that the validation in showField sees the derived directory.
  showField(kFanoutDir, true);
}
