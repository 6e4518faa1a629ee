#include "featuretypepropertiesdlg.h"

#include "featuretypegeneraltab.h"
#include "featuretypeproperties.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "seams/dialogscript.h"
#include "ui/param/model/form.h"
#include "vexschema.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

FeatureTypePropertiesDlg::FeatureTypePropertiesDlg(vex::v1_1::ISession* session, VEXSchema* schema,
                                                   const QList<VEXSchema*>& others,
                                                   const QStringList& keywordFormats,
                                                   const QStringList& readerFormats, bool source,
                                                   const ui::param::def::IUIContext* context, QWidget* parent)
    : QVEXDialog(parent), m_schema(schema), m_source(source)
{
  setObjectName(QStringLiteral("featureTypePropertiesDlg"));
  setWindowTitle(tr("Feature Type Properties"));
  auto* layout = new QVBoxLayout(this);
  m_properties = new FeatureTypeProperties(schema, others, keywordFormats, readerFormats, source, context,
                                           session, true, this);
  layout->addWidget(m_properties);
  buildParameterView();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

FeatureTypePropertiesDlg::~FeatureTypePropertiesDlg() = default;

void FeatureTypePropertiesDlg::editAttribute(const QString& name, bool)
{
  m_properties->selectAttribute(name);
}

void FeatureTypePropertiesDlg::editParameter(const QString& name)
{
  m_properties->setIndex(0);
  m_focusParameter = name;
  focusParameter();
}

void FeatureTypePropertiesDlg::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  if (!m_focusParameter.isEmpty())
    focusParameter();
}

void FeatureTypePropertiesDlg::buildParameterView()
{
  if (!m_schema)
    return;
  // One text field per parameter; a name the form cannot carry (empty, or
  // holding blanks) is left out, a repeated one shown once.
  QStringList lines;
  QHash<QString, QString> values;
  for (const QString& name : m_schema->deflineParmNames()) {
    if (name.isEmpty() || name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('\t')) ||
        values.contains(name))
      continue;
    lines << QStringLiteral("GUI OPTIONAL TEXT %1 %1:").arg(name);
    values.insert(name, m_schema->deflineParm(name));
  }
  if (lines.isEmpty())
    return;
  auto* form = new ui::param::model::Form(lines);
  form->setValues(values);
  m_shownParameters = form->toDict(true);
  m_parameterView = new QVEXQueryView(form);
  m_parameterView->setObjectName(QStringLiteral("featureTypeParameters"));
  m_properties->currentGeneralTab()->setQueryView(m_parameterView);
  connect(m_parameterView, &QVEXQueryView::parameterChanged, m_properties,
          &FeatureTypeProperties::parameterChanged);
}

void FeatureTypePropertiesDlg::focusParameter()
{
  QVEXParameter* field = m_parameterView ? m_parameterView->parameterNamed(m_focusParameter) : nullptr;
  QWidget* editor = field ? field->editorWidget() : nullptr;
  if (!editor)
    return;
  editor->setFocus(Qt::OtherFocusReason);
  m_parameterView->ensureWidgetVisible(field);
}

QList<FormatParameterEdit>* FeatureTypePropertiesDlg::parameterEdits() const
{
  if (!m_parameterView || !m_parameterView->form())
    return nullptr;
  m_parameterView->commitViewChanges();
  const QHash<QString, QString> now = m_parameterView->form()->toDict(true);
  auto edits = std::make_unique<QList<FormatParameterEdit>>();
  // In the schema's order, so that a redo writes them as listed.
  for (const QString& name : m_schema->deflineParmNames())
    if (m_shownParameters.contains(name) && now.value(name) != m_shownParameters.value(name) &&
        std::none_of(edits->cbegin(), edits->cend(),
                     [&](const FormatParameterEdit& edit) { return edit.name == name; }))
      edits->append({name, m_schema->deflineParm(name), now.value(name)});
  return edits->isEmpty() ? nullptr : edits.release();
}

int FeatureTypePropertiesDlg::exec()
{
  int result = QDialog::Rejected;
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("featuretype");
    record.parentObjectName = parentWidget() ? parentWidget()->objectName() : QString();
    record.title = windowTitle();
    record.texts = {m_schema ? m_schema->name() : QString()};
    const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
    QVariant value = answer.value;
    if (answer.callback) {
      const QVariant fromCallback = answer.callback(this);
      if (fromCallback.isValid())
        value = fromCallback;
    }
    result = value.toBool() || value.toInt() == 1 ? QDialog::Accepted : QDialog::Rejected;
    setResult(result);
  } else {
    result = QDialog::exec();
  }
  if (result != QDialog::Accepted || !m_schema)
    return result;
  // The edits as records; the caller applies them as one undoable change.
  auto* change = new FeatureTypeChangeInfo;
  change->schema = m_schema;
  // The record of the feature type's side, as the side's edit reads it.
  FeatureTypeGeneralInfo* general =
      m_source ? static_cast<FeatureTypeGeneralInfo*>(new FeatureTypeSourceGeneralInfo)
               : new FeatureTypeDestGeneralInfo;
  const QString name =
      m_properties->findChild<QLineEdit*>(QStringLiteral("featureTypeName"))->text().trimmed();
  if (!name.isEmpty() && name != m_schema->nameWithoutQualifier()) {
    general->oldName = m_schema->nameWithoutQualifier();
    general->newName = name;
    general->changeMask |= 0x01;
    // A writer's side reads the name from its own pair.
    if (auto* dest = dynamic_cast<FeatureTypeDestGeneralInfo*>(general)) {
      dest->oldFeatureTypeName = general->oldName;
      dest->newFeatureTypeName = name;
    }
  }
  change->general = general;
  auto* attributes = new FeatureTypeUserAttrInfo;
  const auto* table = m_properties->findChild<QTableWidget*>(QStringLiteral("userAttributes"));
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* n = table->item(row, 0);
    const QTableWidgetItem* t = table->item(row, 1);
    if (!n || n->text().trimmed().isEmpty())
      continue;
    attributes->names << n->text().trimmed();
    attributes->definitions.insert(
        n->text().trimmed(),
        new QStringList{t ? t->text().trimmed() : QString(), m_schema->attributeValue(n->text().trimmed())});
  }
  // What the dialog does not edit keeps its value both ways.
  attributes->oldReadSelected = attributes->newReadSelected = m_schema->readSelectedAttributes();
  attributes->oldAttributeDefinition = attributes->newAttributeDefinition =
      m_schema->attributeDefinitionMode();
  change->userAttributes = attributes;
  change->formatAttributes = new FeatureTypeFormatAttrInfo;
  change->parameterEdits = parameterEdits();
  // A schema the user left as it was is not reported: OK on an untouched
  // dialog changes nothing.
  bool attributesChanged = attributes->names != QStringList(m_schema->attributeNames(true, false));
  for (const QString& attribute : std::as_const(attributes->names))
    attributesChanged = attributesChanged || attributes->definitions.value(attribute)->value(0) !=
                                                 m_schema->attributeType(attribute);
  if (general->changeMask == 0 && !attributesChanged && !change->parameterEdits) {
    qDeleteAll(attributes->definitions);
    delete attributes;
    delete general;
    delete change->formatAttributes;
    delete change;
    return result;
  }
  m_changes << change;
  return result;
}

QList<FeatureTypeChangeInfo*> FeatureTypePropertiesDlg::getChanges()
{
  QList<FeatureTypeChangeInfo*> taken = m_changes;
  m_changes.clear();
  return taken;
}
