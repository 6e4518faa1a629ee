#include "featuretyperecord.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "vexuicore/formatmetafile.h"
#include "vexuicore/names.h"

namespace {

QList<std::shared_ptr<AnnotationRecord>> annotationsOf(const DovObject* object)
{
  QList<std::shared_ptr<AnnotationRecord>> records;
  for (DovObject* attached : object->attachedObjects())
    if (auto* annotation = dynamic_cast<DovAnnotationNode*>(attached))
      records << std::make_shared<AnnotationRecord>(annotation);
  return records;
}

// The names of the dataset's definition-line parameters (an entry may carry
// its type after a blank).
QStringList deflineNames(const DovMainDoc* main, const QString& keyword)
{
  QStringList names;
  for (const QString& entry : main->deflineParms(keyword)) {
    const QString name = entry.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!name.isEmpty())
      names << name;
  }
  return names;
}

} // namespace

FeatureTypeRecord::FeatureTypeRecord(const DovRecordNode* f)
{
  source = f->isSourceNode();
  keyword = f->keyword();
  position = f->position();

  // A reader feature type's merge switch and a writer feature type's schema
  // flag are one member of the model.
  schemaSwitch = source ? f->mergeFeatureTypes() : f->dynamicSchema;
  schemaList = f->schemaSources;
  dynamicSchemaInfo = f->dynamicSchemaInfo();
  mergeFilter = f->mergeFilter();
  mergeFilterType = f->mergeFilterType();
  mergeFilterCaseSensitive = f->mergeFilterCaseSensitive();

  oldId = f->id();
  collapsed = f->isCollapsed();
  size = f->size();
  enabled = f->isEnabled();

  const QList<DovFeatPort*> ports = source ? f->outputs() : f->inputs();
  for (const DovFeatPort* port : ports) {
    for (const DovFeatLink* link : port->connectedFeatureLinks()) {
      FeatureLinkRecord record;
      record.capture(link);
      featureLinks << record;
      for (const DovAttLink* attributeLink : link->attributeLinks()) {
        AttributeLinkRecord attributeRecord;
        attributeRecord.capture(attributeLink);
        attributeLinks << attributeRecord;
        const DovAttPort* own = source ? attributeLink->fromPort() : attributeLink->toPort();
        if (own && own->attribute())
          attributePortIds.insert(own->attribute()->name(), own->id());
      }
      const QList<std::shared_ptr<AnnotationRecord>> onLink = annotationsOf(link);
      if (!onLink.isEmpty())
        linkAnnotations.insert(link->id(), onLink);
      if (link->hasBreakpoint())
        linkBreakpoints.insert(link->id(), std::make_shared<BreakpointRecord>(link->breakpoint()));
    }
  }

  if (const DovFeatureType* featureType = f->featureType()) {
    for (const DovAttribute* attribute : featureType->attributes()) {
      if (!attribute->isFormatAttribute() && !attribute->exposed())
        hiddenAttributes.insert(attribute->name());
      else if (attribute->isFormatAttribute() && attribute->exposed())
        exposedFormatAttributes.insert(attribute->name());
      if (attribute->hasValue())
        attributeValues.insert(attribute->name(), attribute->value(0));
    }
  }

  if (const DovMainDoc* main = f->mainDocument())
    for (const QString& name : deflineNames(main, keyword))
      deflineValues.insert(name, f->deflineParm(name));

  annotations = annotationsOf(f);
  if (const DovDoc* doc = f->document())
    for (const DovBookmarkNode* bookmark : doc->bookmarksContaining(f->id()))
      bookmarkIds << bookmark->id();
}

FeatureTypeRecord::~FeatureTypeRecord() = default;

QList<DovObjectID> FeatureTypeRecord::annotationIds() const
{
  QList<DovObjectID> ids;
  for (const std::shared_ptr<AnnotationRecord>& annotation : annotations)
    ids << annotation->annotationId;
  for (const QList<std::shared_ptr<AnnotationRecord>>& onLink : linkAnnotations)
    for (const std::shared_ptr<AnnotationRecord>& annotation : onLink)
      ids << annotation->annotationId;
  return ids;
}

void FeatureTypeRecord::apply(DovRecordNode* f) const
{
  DovDoc* doc = f->document();
  DovMainDoc* main = f->mainDocument();
  if (!doc)
    return;
  const bool reader = f->isSourceNode();

  QHash<DovObjectID, DovObjectID> fromNodes;
  QHash<DovObjectID, DovObjectID> toNodes;
  (reader ? fromNodes : toNodes).insert(oldId, f->id());
  for (const FeatureLinkRecord& record : featureLinks) {
    DovFeatLink* link = record.restoreMapped(doc, fromNodes, toNodes);
    if (!link)
      continue;
    for (const std::shared_ptr<AnnotationRecord>& annotation : linkAnnotations.value(record.linkId))
      annotation->restore(link);
    if (const std::shared_ptr<BreakpointRecord> breakpoint = linkBreakpoints.value(record.linkId))
      breakpoint->restore(link);
  }

  DovFeatureType* featureType = f->featureType();
  QHash<DovObjectID, DovObjectID> fromPorts;
  QHash<DovObjectID, DovObjectID> toPorts;
  if (featureType) {
    for (auto it = attributePortIds.cbegin(); it != attributePortIds.cend(); ++it) {
      const DovAttribute* attribute = featureType->attribute(it.key());
      if (attribute && attribute->port())
        (reader ? fromPorts : toPorts).insert(it.value(), attribute->port()->id());
    }
  }
  for (const AttributeLinkRecord& record : attributeLinks)
    record.restoreMapped(doc, fromPorts, toPorts);

  if (reader) {
    f->setMergeFeatureTypes(schemaSwitch);
    f->setMergeFilter(mergeFilter);
    f->setMergeFilterCaseSensitive(mergeFilterCaseSensitive);
    f->setMergeFilterType(mergeFilterType);
  } else {
    f->dynamicSchema = schemaSwitch;
    if (schemaSwitch)
      f->setAttributeDefinition(2);
    f->schemaSources = schemaList;
    f->setDynamicSchemaInfo(dynamicSchemaInfo);
  }

  f->setCollapsed(collapsed);
  f->setSize(size, true);
  f->setEnabled(enabled);

  if (featureType) {
    for (DovAttribute* attribute : featureType->attributes()) {
      if (hiddenAttributes.contains(attribute->name()))
        attribute->setExposed(false);
      const auto value = attributeValues.constFind(attribute->name());
      if (value != attributeValues.cend())
        attribute->setValue(*value);
    }
  }

  const std::shared_ptr<ui::core::FormatMetafile> metafile =
      ui::core::FormatMetafile::instance(f->format(), f->getVexSession(), {});
  QList<DovRecordFieldInfo> fields;
  for (const QString& name : exposedFormatAttributes)
    fields.append(
        DovRecordFieldInfo{name, metafile->formatAttributeType(name), reader, true, QString(), true});
  f->addFieldsBulk(fields);

  if (main)
    for (const QString& name : deflineNames(main, f->keyword())) {
      const auto value = deflineValues.constFind(name);
      if (value != deflineValues.cend())
        f->setDeflineParm(name, *value);
    }

  for (const std::shared_ptr<AnnotationRecord>& annotation : annotations)
    annotation->restore(f);

  for (DovObjectID id : bookmarkIds)
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id)))
      bookmark->addToContents(f, false);

  if (!unresolvedName.isEmpty() && main) {
    const QPair<QString, QString> schema =
        ui::core::getSchemaNameAndSchemaQualifierName(unresolvedName, f->format());
    main->recordNodeMgr()->renameNode(f, unresolvedName, false, !schema.first.isEmpty());
  }
}
