// The attribute edits of DovDialogEditor: the attribute definition form
// (name and value) for a new attribute of a feature type or for one it
// has, applied as one "Edit Attribute" step.

#include "dovdialogeditor.h"

#include "attributeaddoperation.h"
#include "attributeeditoperation.h"
#include "attributeedituicontext.h"
#include "dovapp.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovvexschema.h"
#include "feattypeeditpropsoperation.h"
#include "featuretypecontext.h"
#include "publishedparamaddoperation.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "featuretypepropertiesdlg.h"
#include "qvexext/qvexattributepromptdlg.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "vexformat.h"
#include "vexobj/datatypes.h"
#include "vexuicore/formatmetafile.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/valuetypes.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

// The format attributes of a writer feature type: the format's own
// attributes, ticked while the feature type carries them. Ticking adds
// one, unticking removes one, all in one history entry.
bool exposeFormatAttributes(DovRecordNode* node)
{
  DovFeatureType* featureType = node->featureType();
  DovDoc* doc = node->document();
  const std::shared_ptr<ui::core::FormatMetafile> metafile =
      ui::core::FormatMetafile::instance(node->format(), node->getVexSession(), {});
  const QStringList offered = metafile ? metafile->formatAttributes(false) : QStringList();
  if (offered.isEmpty()) {
    QVEXMessageBox::showInformation(
        DovApp::dialogParent(), tr("The format of this feature type has no format attributes to expose."));
    return false;
  }
  QStringList selected;
  for (const QString& name : offered)
    if (featureType->attribute(name))
      selected << name;
  const QStringList before = selected;
  if (!runSelectionDialog(tr("Expose Format Attributes"), offered, selected, QString()) || selected == before)
    return false;
  DovSuperDocScopedOperation scope(doc->parent(), doc, tr("Expose Attributes"));
  for (const QString& name : offered) {
    DovAttribute* attribute = featureType->attribute(name);
    if (selected.contains(name) && !attribute) {
      const QString type = metafile->formatAttributeType(name);
      featureType->addAttribute({name, type, node->format(), type}, true, -1, DovObject::INVALID_ID);
    } else if (!selected.contains(name) && attribute && attribute->isFormatAttribute()) {
      featureType->removeAttribute(attribute);
    }
  }
  return true;
}

} // namespace

bool DovDialogEditor::editFeatureType(DovRecordNode* node, int attributeMode, const QString& attributeName,
                                      const QString& parameterName)
{
  DovFeatureType* featureType = node ? node->featureType() : nullptr;
  if (!featureType)
    return false;
  // The canvas's attribute entries: the format attributes to expose
  // ("Expose Attributes...") and one user attribute's definition.
  if (attributeName.isEmpty() && attributeMode == DovRecordField::Format && parameterName.isEmpty())
    return exposeFormatAttributes(node);
  if (!attributeName.isEmpty() && attributeMode == DovRecordField::User && parameterName.isEmpty()) {
    const DovAttribute* attribute = featureType->attribute(attributeName);
    return attribute && editAttributeDefinition(featureType, attribute->attributeDef());
  }
  return editFeatureTypeProperties(node, attributeMode, attributeName, parameterName);
}

bool DovDialogEditor::editFeatureTypeProperties(DovRecordNode* node, int attributeMode,
                                                const QString& attributeName, const QString& parameterName)
{
  auto* mainDoc = node ? dynamic_cast<DovMainDoc*>(node->document()) : nullptr;
  if (!mainDoc)
    return false;
  commitCanvasEdits();
  const bool source = node->isSourceNode();
  // The dialog consults the formats of every dataset (this side's first)
  // and the other feature types of the same side.
  QStringList keywordFormats;
  for (const QString& keyword : mainDoc->keywords(source, !source))
    keywordFormats << mainDoc->keywordFormat(keyword);
  QStringList readerFormats;
  for (const QString& reader : mainDoc->readers())
    readerFormats << mainDoc->keywordFormat(reader);
  std::vector<std::unique_ptr<DovVEXSchema>> others;
  QList<VEXSchema*> otherSchemas;
  for (DovRecordNode* other : mainDoc->recordNodeMgr()->getList(source)) {
    if (other == node)
      continue;
    others.push_back(std::make_unique<DovVEXSchema>(other));
    otherSchemas << others.back().get();
  }
  DovVEXSchema schema(node);
  // The context outlives the dialog that reads it.
  FeatureTypeContext context(node);
  FeatureTypePropertiesDlg dialog(DovApp::session(), &schema, otherSchemas, keywordFormats, readerFormats,
                                  source, &context, m_parent);
  if (attributeMode == 1 || attributeMode == 2)
    dialog.editAttribute(attributeName, attributeMode == 2);
  if (!parameterName.isEmpty())
    dialog.editParameter(parameterName);
  VEXFormat::beginItemRenameTracking();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted) {
    QVEXScopedCursor wait(Qt::WaitCursor);
    DovApp::reportRenamedNames();
    auto* compound = new DovSuperDocCompoundOperation(mainDoc->parent());
    for (FeatureTypeChangeInfo* change : dialog.getChanges()) {
      std::unique_ptr<FeatureTypeChangeInfo> owned(change);
      DovRecordNode* target = node;
      if (auto* adapter = dynamic_cast<DovVEXSchema*>(change->schema); adapter && adapter->recordNode())
        target = adapter->recordNode();
      if (change->newPublishedParameters)
        appendPublishedParamAddOperation(mainDoc, *change->newPublishedParameters, compound);
      compound->addOperation(new FeatTypeEditPropsOperation(target, mainDoc, change));
      delete change->newPublishedParameters;
      change->newPublishedParameters = nullptr;
    }
    // OK on an untouched dialog leaves the history alone.
    if (compound->operationCount() > 0)
      compound->execute(tr("Edit Feature Type"), false);
    else
      delete compound;
  }
  VEXFormat::endItemRenameTracking();
  return accepted;
}

bool DovDialogEditor::editAttributeDefinition(DovFeatureType* featureType, const vxw::AttributeDef& def)
{
  DovDoc* doc = featureType ? featureType->document() : nullptr;
  if (!doc)
    return false;
  // A name typed on the canvas is in the model before the dialog reads it.
  commitCanvasEdits();
  DovAttribute* existing = def.name.isEmpty() ? nullptr : featureType->attribute(def.name);
  const QString oldValue = existing ? existing->value(UnpackStored) : QString();
  const DovObjectID existingId = existing ? existing->id() : DovObject::INVALID_ID;
  const bool nameLocked = existing && existing->sourceType() == DovAttribute::FixedNameSource;
  const bool pendingUpdate = existing && existing->hasPendingUpdate();
  // The value may refer to the feature type's other user attributes.
  QList<vxw::AttributeDef> others;
  for (const DovAttribute* attribute : featureType->attributes())
    if (attribute != existing && !attribute->isFormatAttribute())
      others << attribute->attributeDef();
  AttributeEditUIContext context(featureType, others, doc->globalParameterMgr());
  const QString title = tr("Edit Attribute");

  QString name;
  QString value;
  QString type = def.type;
  ui::param::def::Form created;
  if (ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode()) {
    // The whole definition, type included, in the attribute prompt.
    QString format;
    if (auto* node = dynamic_cast<DovRecordNode*>(featureType->owner()))
      format = node->format();
    if (format.isEmpty())
      format = QStringLiteral("VXS");
    const QString givenType = def.type.isEmpty() ? ui::core::Core::kDefaultAttributeType : def.type;
    QVEXAttributePromptDlg dialog({def.name, givenType, format, QString()}, oldValue, {0, 1, 6, 7}, &context,
                                  DovApp::session(), 0, DovApp::dialogParent());
    if (dialog.exec() != QDialog::Accepted)
      return false;
    name = dialog.attribute().name.trimmed();
    value = dialog.value();
    type = dialog.attribute().type;
    if (name == def.name && value == oldValue && type == givenType && !pendingUpdate)
      return false;
    for (const ui::param::def::Parameter& parameter : dialog.createdParameters())
      created.parameters.append(parameter);
  } else {
    const QStringList lines = {
        QStringLiteral("DEFAULT_MACRO NAME ") + def.name, QStringLiteral("DEFAULT_MACRO VALUE ") + oldValue,
        QStringLiteral("GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE ") + tr("Attribute Definition"),
        QStringLiteral("GUI STRING NAME ") + tr("Name"),
        QStringLiteral("GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE ") + tr("Value")};
    ui::param::model::Form form(lines, &context);
    QVEXQueryDialog dialog(&form, DovApp::dialogParent());
    dialog.setWindowTitle(title);
    // Editing an attribute starts in its value; a new one in its name.
    if (form.parameterByName(QStringLiteral("VALUE")) && !def.name.isEmpty())
      dialog.setFocusField(QStringLiteral("VALUE"));
    if (nameLocked)
      if (QVEXParameter* field = dialog.parameterNamed(QStringLiteral("NAME")))
        field->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    const QHash<QString, QString> values = form.toDict(false);
    name = nameLocked ? def.name : values.value(QStringLiteral("NAME")).trimmed();
    value = values.value(QStringLiteral("VALUE"));
    // OK on an untouched attribute changes nothing: no entry, and its
    // incoming connections stay.
    if (existing && name == def.name && value == oldValue && !pendingUpdate)
      return false;
  }
  if (name.isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("An attribute needs a name."),
                              tr("The attribute was not changed."));
    return false;
  }
  // The dialog may have run long: the attribute is looked up again.
  existing = existingId == DovObject::INVALID_ID ? nullptr
                                                 : dynamic_cast<DovAttribute*>(doc->objectWithID(existingId));
  if (existingId != DovObject::INVALID_ID && !existing)
    return false;
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  // A user parameter made from the Value field goes in with the attribute
  // that refers to it, so that one undo takes both.
  for (const ui::param::def::Parameter& parameter : context.takeCreatedParameters())
    created.parameters.append(parameter);
  appendPublishedParamAddOperation(doc, created, compound);
  if (existing) {
    vxw::AttributeDef changed = existing->attributeDef();
    changed.name = name;
    if (!type.isEmpty())
      changed.type = type;
    compound->addOperation(new AttributeEditOperation(doc, existing->id(), changed, value));
  } else {
    // A new attribute takes the format's default type.
    if (VEXDataTypeMgr* types = type.isEmpty() ? featureType->dataTypeMgr() : nullptr)
      type = types->defaultAttributeTypeName();
    if (type.isEmpty())
      type = QStringLiteral("vex_char(200)");
    compound->addOperation(new AttributeAddOperation(doc, featureType->id(), name, value, type));
  }
  compound->execute(title, false);
  return true;
}
