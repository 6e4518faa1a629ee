#include "qvexinputioview.h"

#include "attributeaddexposedoperation.h"
#include "attributedeleteoperation.h"
#include "basicdoveluicontext.h"
#include "dovapp.h"
#include "dovobjectrenameoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "ionodecontext.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexattributepromptdlg.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/valuetypes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("NAME");
const QString kPublish = QStringLiteral("PUBLISH");
const QString kTransformerGroup = QStringLiteral("TRANSFORMER_GROUP");
const QString kAttributeGroup = QStringLiteral("ATTR_GROUP");
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

ui::param::model::Form* buildForm(BasicDovelUIContext* context)
{
  const QStringList lines{QStringLiteral("GUI NAMEDGROUP TRANSFORMER_GROUP NAME%PUBLISH"),
                          QStringLiteral("GUI NAMEDGROUP ATTR_GROUP  ") +
                              QVEXInputIOView::tr("External Attributes To Expose"),
                          QStringLiteral("GUI TEXT NAME ") + QVEXInputIOView::tr("Transformer Input Name"),
                          QStringLiteral("GUI CHECKBOX PUBLISH YES%NO ") + QVEXInputIOView::tr("Publish")};
  return new ui::param::model::Form(lines, context);
}

bool isPublishedInput(const DovSubDocIONode* node) { return node->ioType() == 0 && node->published(); }

QList<DovSubDocIONode*> publishedInputs(DovSubDoc* sub)
{
  QList<DovSubDocIONode*> inputs;
  if (sub)
    for (DovSubDocIONode* node : sub->subDocNodes(true, false))
      if (isPublishedInput(node))
        inputs << node;
  return inputs;
}

// Deletes the attribute through the delete operation's own change, so
// that the published parameters it alone referenced go too.
void deleteDirectly(DovFeatureType* type, const QString& name)
{
  if (DovAttribute* attribute = type ? type->attribute(name) : nullptr) {
    AttributeDeleteOperation deletion(type, attribute->id());
    deletion.redo();
  }
}

} // namespace

QVEXInputIOView::QVEXInputIOView(DovSubDocIONode* node, bool editsNode, QWidget* parent)
    : QVEXInputIOView(node, editsNode, parent,
                      std::make_unique<BasicDovelUIContext>(QStringLiteral("dov_custom_vxt_io_dlg"), nullptr))
{}

QVEXInputIOView::QVEXInputIOView(DovSubDocIONode* node, bool editsNode, QWidget* parent,
                                 std::unique_ptr<BasicDovelUIContext> context)
    : QVEXQueryView(buildForm(context.get()), parent, nullptr, nullptr, true), m_context(std::move(context)),
      m_editsNode(editsNode), m_node(node)
{
  setObjectName(QStringLiteral("QVEXInputIOView"));
  connect(this, &QVEXQueryView::parameterChanged, this, [this](const QString& name, const QString& value) {
    // Ticking "Publish" shows the list at once, before anything is applied.
    if (name == kPublish && !m_switching)
      setPublished(value == kYes);
    emit viewChanged();
  });

  m_stack = new QStackedWidget(this);
  m_stack->setObjectName(QStringLiteral("exposureStack"));
  m_stack->setMinimumHeight(160);
  auto* page = new QWidget(m_stack);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  m_list = new QListWidget(page);
  m_list->setObjectName(QStringLiteral("exposedAttributes"));
  m_list->setSortingEnabled(false);
  row->addWidget(m_list, 1);
  auto* buttons = new QVBoxLayout;
  m_add = new QPushButton(tr("Add..."), page);
  m_add->setObjectName(QStringLiteral("btn"));
  buttons->addWidget(m_add);
  buttons->addStretch(1);
  row->addLayout(buttons);
  m_message = new QLabel(tr("Can not expose attributes when transformer input is not published."), m_stack);
  m_message->setObjectName(QStringLiteral("unpublishedMessage"));
  m_message->setWordWrap(true);
  m_stack->addWidget(page);
  m_stack->addWidget(m_message);
  connect(m_list, &QListWidget::itemChanged, this, &QVEXInputIOView::viewChanged);
  connect(m_add, &QPushButton::clicked, this, &QVEXInputIOView::onAddItem);
  updateFromNode();
}

QVEXInputIOView::~QVEXInputIOView() = default;

void QVEXInputIOView::showEvent(QShowEvent* event)
{
  QVEXQueryView::showEvent(event);
  updateHeightLimit();
}

DovSubDoc* QVEXInputIOView::subDocument() const
{
  return m_node ? dynamic_cast<DovSubDoc*>(m_node->document()) : nullptr;
}

bool QVEXInputIOView::exposureAllowed() const
{
  DovSubDoc* sub = subDocument();
  DovSuperDoc* superDoc = sub ? sub->parent() : nullptr;
  return sub && superDoc && superDoc->primaryDocument() != sub &&
         !(sub->network() && sub->network()->noInputAttributeExposure);
}

void QVEXInputIOView::attachStack()
{
  // The fields are rebuilt with every refill of the form: the stack goes
  // back into the attribute group each time.
  QVEXParameterGroup* group = parameterGroupNamed(kAttributeGroup);
  if (group && m_stack) {
    group->forceGroupVisible(true);
    group->forceExpandable(true);
    if (QGridLayout* grid = group->getGroupLayout(); grid && m_stack->parentWidget() != group) {
      const int row = grid->rowCount();
      grid->addWidget(m_stack, row, 0, 1, -1);
      grid->setRowStretch(row, 1);
    }
    m_stack->show();
    group->setVisible(exposureAllowed());
  }
  if (QVEXParameterGroup* top = parameterGroupNamed(kTransformerGroup))
    top->setVisible(m_editsNode);
  updateHeightLimit();
}

void QVEXInputIOView::updateHeightLimit()
{
  // The attribute list takes the room it is given; without it the form is
  // as high as its fields.
  if (exposureAllowed())
    setMaximumHeight(QWIDGETSIZE_MAX);
  else
    updateLimitHeight();
}

QString QVEXInputIOView::value(const QString& name) const
{
  if (!form())
    return QString();
  const ui::param::model::Parameter* parameter = form()->parameterByName(name, false);
  return parameter ? parameter->value() : QString();
}

QString QVEXInputIOView::typeOf(const QString& name) const
{
  return m_types.value(name, ui::core::Core::kDefaultAttributeType);
}

vxw::AttributeDef QVEXInputIOView::exposureOf(const QString& name) const
{
  return vxw::AttributeDef{name, typeOf(name), QString(), QString()};
}

void QVEXInputIOView::setItems(const QStringList& names, const QStringList& ticked)
{
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(name, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
  }
}

void QVEXInputIOView::updateFromNode()
{
  m_loaded.clear();
  if (!m_node || !form())
    return;
  DovSubDoc* sub = subDocument();
  // All published inputs carry the same exposures: an unpublished input
  // shows those of the last published one.
  DovSubDocIONode* source = nullptr;
  if (exposureAllowed()) {
    if (m_node->published())
      source = m_node;
    else if (const QList<DovSubDocIONode*> inputs = publishedInputs(sub); !inputs.isEmpty())
      source = inputs.last();
  }
  if (source && source->featureType())
    for (DovAttribute* attribute : source->featureType()->attributes())
      m_loaded << attribute->attributeDef();

  m_switching = true;
  form()->setValues({{kName, m_node->name()}, {kPublish, m_node->published() ? kYes : kNo}});
  m_stack->setParent(this);
  updateFromQuery();
  m_switching = false;

  // What arrives at any use of the custom transformer, anywhere in the
  // workspace; a name met again keeps the first type.
  m_known.clear();
  QSet<QString> seen;
  QStringList names;
  auto offer = [&](const vxw::AttributeDef& definition) {
    if (definition.name.isEmpty() || seen.contains(definition.name))
      return;
    seen.insert(definition.name);
    m_known << definition;
    names << definition.name;
    m_types.insert(definition.name, definition.type);
  };
  DovSuperDoc* superDoc = sub ? sub->parent() : nullptr;
  if (superDoc)
    for (DovDoc* doc : superDoc->documents()) {
      if (doc == sub)
        continue;
      for (DovTransformerNode* use : doc->transformerNodes()) {
        if (use->subDocument() != sub)
          continue;
        if (const TransformerCfg* cfg = use->transformerCfg()) {
          const QHash<QString, QList<vxw::AttributeDef>> inputs = cfg->getInputAttributes();
          for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
            for (const vxw::AttributeDef& definition : it.value())
              offer(definition);
        }
        for (DovFeatureType* port : use->featureTypes(DovObjProps::InputPort))
          if (DovFeatPort* featPort = port->port())
            for (DovFeatLink* link : featPort->connectedFeatureLinks())
              if (DovFeatPort* from = link->fromPort(); from && from->featureType())
                for (DovAttribute* attribute : from->featureType()->attributes())
                  offer(attribute->attributeDef());
      }
    }
  // Exposures no use delivers are still listed, after the delivered ones.
  QStringList ticked;
  for (const vxw::AttributeDef& definition : std::as_const(m_loaded)) {
    offer(definition);
    ticked << definition.name;
  }
  setItems(names, ticked);
  attachStack();
  setPublished(m_node->published());
}

QString QVEXInputIOView::inputName() const { return value(kName); }

bool QVEXInputIOView::isPublishChecked() const { return value(kPublish) == kYes; }

QStringList QVEXInputIOView::selectedAttributeNames() const
{
  QStringList names;
  if (!exposureAllowed())
    return names;
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() == Qt::Checked)
      names << m_list->item(i)->text();
  return names;
}

QStringList QVEXInputIOView::knownAttributeNames() const
{
  QStringList names;
  for (const vxw::AttributeDef& definition : m_known)
    names << definition.name;
  return names;
}

bool QVEXInputIOView::showsAttributeList() const { return m_stack && m_stack->currentIndex() == 0; }

void QVEXInputIOView::highlightPublished(const QColor& colour)
{
  if (QVEXParameter* parameter = parameterNamed(kPublish))
    parameter->styleValue(colour);
}

void QVEXInputIOView::highlightAttributes(const QColor& colour)
{
  if (QVEXParameterGroup* group = parameterGroupNamed(kAttributeGroup))
    group->setStyleSheet(QStringLiteral("QListWidget { color: %1; }").arg(colour.name()));
}

void QVEXInputIOView::setReadOnly(bool readOnly)
{
  QVEXQueryView::setReadOnly(readOnly);
  m_list->setEnabled(!readOnly);
  m_add->setEnabled(!readOnly);
}

void QVEXInputIOView::setPublished(bool published)
{
  const QString wanted = published ? kYes : kNo;
  if (value(kPublish) != wanted) {
    m_switching = true;
    if (QVEXParameter* field = parameterNamed(kPublish))
      field->setToValue(wanted);
    else if (ui::param::model::Parameter* parameter = form() ? form()->parameterByName(kPublish) : nullptr)
      parameter->setValue(wanted);
    m_switching = false;
  }
  if (m_stack)
    m_stack->setCurrentIndex(published ? 0 : 1);
}

void QVEXInputIOView::onAddItem()
{
  // An attribute that no use delivers, described in the attribute dialog:
  // its type is one the dialog offers and checks.
  DovDoc* doc = m_node ? m_node->document() : nullptr;
  const subdoc::IONodeContext context(doc ? doc->globalParameterMgr() : nullptr, m_known);
  QVEXAttributePromptDlg dialog(vxw::AttributeDef{QString(), QString(), QString(), QStringLiteral("VXS")},
                                QString(), {1, 0, 6, 7, 5}, &context, DovApp::session(), 0, this);
  dialog.setWindowTitle(tr("Expose Attribute"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const vxw::AttributeDef chosen = dialog.attribute();
  const QString name = chosen.name;
  if (name.isEmpty())
    return;
  if (!knownAttributeNames().contains(name)) {
    m_known << vxw::AttributeDef{name, chosen.type, QString(), QString()};
    m_types.insert(name, chosen.type);
  }
  QStringList ticked = selectedAttributeNames();
  ticked << name;
  setItems(knownAttributeNames(), ticked);
  emit viewChanged();
}

void QVEXInputIOView::apply()
{
  DovSubDoc* sub = subDocument();
  if (!m_node || !sub || !sub->parent())
    return;
  const QStringList ticked = selectedAttributeNames();
  QStringList loaded;
  for (const vxw::AttributeDef& definition : std::as_const(m_loaded))
    loaded << definition.name;
  const QString title = tr("Edit Transformer Input");

  if (m_editsNode && m_node->published() != isPublishChecked()) {
    // Publishing changes which inputs carry the exposures: the model is
    // edited directly and the whole change is one entry.
    DovSuperDocScopedOperation scope(sub->parent(), sub, title);
    if (const QString name = inputName().trimmed(); !name.isEmpty())
      m_node->setName(name);
    DovFeatureType* own = m_node->featureType();
    if (!isPublishChecked()) {
      m_node->setPublished(false);
      if (own)
        for (const QString& name : own->attributeNames())
          deleteDirectly(own, name);
      m_node->requestUpdate(true);
    } else {
      for (const QString& name : std::as_const(loaded))
        if (!ticked.contains(name))
          for (DovSubDocIONode* input : publishedInputs(sub))
            deleteDirectly(input->featureType(), name);
      const QList<DovSubDocIONode*> others = publishedInputs(sub);
      m_node->setPublished(true);
      // The exposures the other published inputs carry, with their values.
      if (own && !others.isEmpty() && others.first()->featureType())
        for (DovAttribute* attribute : others.first()->featureType()->attributes())
          if (!own->attribute(attribute->name()))
            if (DovAttribute* copy =
                    own->addAttribute(attribute->attributeDef(), false, -1, DovObject::INVALID_ID))
              copy->setValue(attribute->value());
      // A name ticked anew is exposed at once, on every published input.
      for (const QString& name : ticked)
        if (own && !own->attribute(name)) {
          AttributeAddExposedOperation exposure(sub, exposureOf(name));
          exposure.redo();
        }
      m_node->requestUpdate(true);
    }
  } else {
    auto* compound = new DovSuperDocCompoundOperation(sub->parent());
    if (const QString name = inputName().trimmed(); m_editsNode && !name.isEmpty() && name != m_node->name())
      compound->addOperation(new DovObjectRenameOperation(*sub, m_node->id(), name, false));
    if (isPublishChecked() || !m_editsNode) {
      for (const QString& name : std::as_const(loaded))
        if (!ticked.contains(name))
          for (DovSubDocIONode* input : publishedInputs(sub))
            if (DovAttribute* attribute =
                    input->featureType() ? input->featureType()->attribute(name) : nullptr)
              compound->addOperation(new AttributeDeleteOperation(input->featureType(), attribute->id()));
      for (const QString& name : ticked)
        if (!loaded.contains(name))
          compound->addOperation(new AttributeAddExposedOperation(sub, exposureOf(name)));
    }
    // OK on an untouched form leaves the history alone.
    if (compound->operationCount() == 0)
      delete compound;
    else
      compound->execute(title, false);
  }
  updateFromNode();
}
