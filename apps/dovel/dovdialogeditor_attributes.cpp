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
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"
#include "vexobj/datatypes.h"
#include "vexuicore/formatmetafile.h"

#include <QCoreApplication>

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
                                      const QString&)
{
  DovFeatureType* featureType = node ? node->featureType() : nullptr;
  if (!featureType)
    return false;
  // Without an attribute: the format attributes to expose ("Expose
  // Attributes...") or a new user attribute ("Add Attribute...").
  if (attributeName.isEmpty() && attributeMode == DovRecordField::Format)
    return exposeFormatAttributes(node);
  if (attributeName.isEmpty())
    return attributeMode == DovRecordField::User && editAttributeDefinition(featureType, vxw::AttributeDef());
  const DovAttribute* attribute = featureType->attribute(attributeName);
  if (!attribute)
    return false;
  return editAttributeDefinition(featureType, attribute->attributeDef());
}

bool DovDialogEditor::editAttributeDefinition(DovFeatureType* featureType, const vxw::AttributeDef& def)
{
  DovDoc* doc = featureType ? featureType->document() : nullptr;
  if (!doc)
    return false;
  DovAttribute* existing = def.name.isEmpty() ? nullptr : featureType->attribute(def.name);
  // The value may refer to the feature type's other user attributes.
  QList<vxw::AttributeDef> others;
  for (const DovAttribute* attribute : featureType->attributes())
    if (attribute != existing && !attribute->isFormatAttribute())
      others << attribute->attributeDef();
  AttributeEditUIContext context(featureType, others, doc->globalParameterMgr());
  const QString title = tr("Edit Attribute");
  const QStringList defaults = {QStringLiteral("DEFAULT_MACRO NAME ") + def.name,
                                QStringLiteral("DEFAULT_MACRO VALUE ") +
                                    (existing ? existing->value(UnpackStored) : QString())};
  const QStringList guiLines = {QStringLiteral("GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE ") +
                                    tr("Attribute Definition"),
                                QStringLiteral("GUI STRING NAME ") + tr("Name"),
                                QStringLiteral("GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE ") + tr("Value")};
  QHash<QString, QString> values;
  if (!runParameterDialog(title, defaults, guiLines, values, QString(), &context))
    return false;
  const QString name = values.value(QStringLiteral("NAME")).trimmed();
  const QString value = values.value(QStringLiteral("VALUE"));
  if (name.isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("An attribute needs a name."),
                              tr("The attribute was not changed."));
    return false;
  }
  // OK on an untouched attribute changes nothing: no entry, and its
  // incoming connections stay.
  if (existing && name == def.name && value == existing->value(UnpackStored))
    return false;
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  if (existing) {
    vxw::AttributeDef changed = existing->attributeDef();
    changed.name = name;
    compound->addOperation(new AttributeEditOperation(doc, existing->id(), changed, value));
  } else {
    // A new attribute takes the format's default type.
    QString type = def.type;
    if (VEXDataTypeMgr* types = type.isEmpty() ? featureType->dataTypeMgr() : nullptr)
      type = types->defaultAttributeTypeName();
    if (type.isEmpty())
      type = QStringLiteral("vex_char(200)");
    compound->addOperation(new AttributeAddOperation(doc, featureType->id(), name, value, type));
  }
  compound->execute(title, false);
  return true;
}
