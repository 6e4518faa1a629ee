#include "dovfeaturetypedetailsitem.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovrunaction.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovvexschema.h"
#include "feattypeeditpropsoperation.h"
#include "featuretypecontext.h"
#include "publishedparamaddoperation.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "featuretypeeditrecords.h"
#include "featuretypeproperties.h"
#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexitemviews.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/form.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/settingsmanager.h"

#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

int DovFeatureTypeDetailsItem::s_lastTabIndex = 0;

DovFeatureTypeDetailsItem::DovFeatureTypeDetailsItem(DovRecordNode* featureType, DovCanvas* canvas,
                                                     QObject* parent)
    : DovNodeDetailsItem({featureType ? featureType->id() : DovObject::INVALID_ID}, parent),
      m_id(featureType ? featureType->id() : DovObject::INVALID_ID), m_canvas(canvas)
{
  const bool reader = featureType && featureType->isSourceNode();
  DovMainDoc* mainDoc = featureType ? featureType->mainDocument() : nullptr;
  const QStringList keywordFormats = mainDoc ? mainDoc->keywords(reader, !reader) : QStringList();
  const QStringList readerFormats = mainDoc ? mainDoc->readers() : QStringList();
  QList<VEXSchema*> others;
  if (mainDoc)
    for (DovRecordNode* other : mainDoc->recordNodeMgr()->getList(reader))
      if (other != featureType) {
        m_otherSchemas << new DovVEXSchema(other);
        m_schemaIds.insert(m_otherSchemas.last(), other->id());
        others << m_otherSchemas.last();
      }
  m_schema = std::make_unique<DovVEXSchema>(featureType);
  m_schemaIds.insert(m_schema.get(), m_id);
  m_context = std::make_unique<FeatureTypeContext>(featureType);
  m_scrollArea = std::make_unique<QVEXScrollArea>();
  m_scrollArea->setWidgetResizable(true);
  m_properties = new FeatureTypeProperties(m_schema.get(), others, keywordFormats, readerFormats, reader,
                                           m_context.get(), DovApp::session(), false, nullptr);
  m_properties->conserveHorizontalSpace();
  m_scrollArea->setWidget(m_properties);
  m_properties->setIndex(s_lastTabIndex);
  m_widget = m_scrollArea.get();
  connect(m_properties, &FeatureTypeProperties::parameterChanged, this, &DovNodeDetailsItem::viewModified);
}

DovFeatureTypeDetailsItem::~DovFeatureTypeDetailsItem()
{
  if (m_properties)
    s_lastTabIndex = m_properties->currentTabIndex();
  qDeleteAll(m_otherSchemas);
  // The editor asks its schema and context while it goes.
  m_scrollArea.reset();
  m_context.reset();
  m_schema.reset();
}

DovRecordNode* DovFeatureTypeDetailsItem::featureType() const
{
  return dynamic_cast<DovRecordNode*>(objectIn(m_canvas, m_id));
}

bool DovFeatureTypeDetailsItem::isLive(const VEXSchema* schema) const
{
  const auto it = m_schemaIds.constFind(schema);
  return it != m_schemaIds.cend() && objectIn(m_canvas, it.value());
}

QWidget* DovFeatureTypeDetailsItem::view(bool readOnly)
{
  if (m_properties)
    m_properties->setReadOnly(readOnly);
  return m_scrollArea.get();
}

ui::param::model::ValidateFields* DovFeatureTypeDetailsItem::validator()
{
  return m_properties ? &m_properties->validatedFields() : nullptr;
}

QList<QAction*> DovFeatureTypeDetailsItem::toolBarActions(bool readOnly)
{
  QList<QAction*> actions;
  auto* others = new QWidgetAction(this);
  auto* button = new QToolButton();
  button->setObjectName(QStringLiteral("applyToOtherFeatureTypes"));
  button->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kApplyToFeatureType));
  button->setToolTip(tr("Apply to Other Feature Types"));
  connect(button, &QToolButton::clicked, this, &DovFeatureTypeDetailsItem::applyToOthers);
  if (m_properties)
    new QVEXEnableWhenValid(button, &m_properties->validatedFields());
  others->setDefaultWidget(button);
  others->setText(tr("Apply to Other Feature Types"));
  others->setVisible(!readOnly);
  m_applyToOthers = button;
  actions << others << nullptr;
  DovRecordNode* shown = featureType();
  actions << helpToolAction({{shown ? shown->helpContext() : QString(), tr("Feature Type")}});
  if (shown && ui::core::SettingsManager::instance()->getRunWithFeatureCaching()) {
    actions << nullptr;
    for (int kind : detailsToolBarRunKinds())
      actions << new DovRunAction(DovRunAction::RunKind(kind), shown->document(), {m_id},
                                  DovRunAction::ObjectToolBar, this);
  }
  return actions;
}

void DovFeatureTypeDetailsItem::applyToOthers()
{
  // The editor reads and fills every schema: none may stand for a feature
  // type that is gone.
  if (!m_properties || std::any_of(m_schemaIds.keyBegin(), m_schemaIds.keyEnd(),
                                   [this](const VEXSchema* schema) { return !isLive(schema); }))
    return;
  m_properties->applyToAll();
  apply();
}

void DovFeatureTypeDetailsItem::apply()
{
  // A feature type that is gone takes nothing: the editor would read it.
  if (!m_properties || !featureType())
    return;
  // "Apply to Other Feature Types" filled the records already.
  if (m_properties->changes.isEmpty())
    m_properties->applyChanges();
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument());
  const QList<FeatureTypeProperties::ChangeRecord> records = m_properties->changes;
  m_properties->changes.clear();
  for (const FeatureTypeProperties::ChangeRecord& record : records) {
    auto* schema = dynamic_cast<DovVEXSchema*>(record.schema);
    DovRecordNode* node = schema && isLive(schema) ? schema->recordNode() : nullptr;
    DovMainDoc* doc = node ? node->mainDocument() : nullptr;
    if (node && doc && record.info) {
      if (record.createdParameters)
        appendPublishedParamAddOperation(doc, *record.createdParameters, compound);
      compound->addOperation(new FeatTypeEditPropsOperation(node, doc, record.info));
    }
    delete record.createdParameters;
    if (record.info)
      delete record.info->newPublishedParameters;
    delete record.info;
  }
  compound->execute(tr("Edit Feature Type"), false);
}

void DovFeatureTypeDetailsItem::onObjectsModified(bool hasPendingEdits,
                                                  const DovDocAppNotifier::ModificationSet& changes,
                                                  bool* rebuild)
{
  // The editor is never refreshed in place: a change of the feature type
  // builds the page anew, unless that would drop edits not yet applied.
  if (hasPendingEdits) {
    if (rebuild)
      *rebuild = false;
    return;
  }
  const auto it = changes.constFind(m_id);
  const bool changed =
      it != changes.cend() &&
      (int(it.value()) & (DovObjProps::ModGeneral | DovObjProps::ModChildren | DovObjProps::ModToolBar));
  if (rebuild)
    *rebuild = changed;
}
