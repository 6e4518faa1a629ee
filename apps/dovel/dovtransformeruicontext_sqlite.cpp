// The workspace's feature types as the tables of an SQLite database, for
// the forms of transformers that write SQL.

#include "dovtransformeruicontext.h"

#include "dovapp.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "vexobj/datatypes.h"

#include <memory>

namespace {

// The columns of a feature type in SQLite's types; unexposed attributes
// only when asked for.
QStringList columnsOf(const DovFeatureType* featureType, VEXDataTypeMgr* sqlite, bool exposedOnly)
{
  // A flat list of names and types in turn, such as id, type, name, type, so a column always takes
  // two entries.
  QStringList columns;
  VEXDataTypeMgr* own = featureType->dataTypeMgr(QString());
  for (const DovAttribute* attribute : featureType->attributes()) {
    if (exposedOnly && !attribute->exposed())
      continue;
    QString type = attribute->attributeDef().type;
    // A type already in SQLite's format is kept as it is. Without a type manager, or when
    // conversion yields nothing, the type is left empty and the default name below fills in.
    if (!own || own->format() != sqlite->format())
      type = own ? own->convert(type, sqlite) : QString();
    if (type.isEmpty())
      type = sqlite->defaultAttributeTypeName();
    columns << attribute->name() << type;
  }
  return columns;
}

} // namespace

QMap<QString, QStringList> DovTransformerUIContext::getSqliteFeatureTypeSchemas() const
{
  QMap<QString, QStringList> tables;
  DovMainDoc* main = mainDocument();
  if (!main || !main->recordNodeMgr())
    return tables;
  // The mapper is owned here and released on return. That is fine for the result, which holds only
  // strings.
  const std::unique_ptr<VEXDataTypeMgr> sqlite(
      getVEXDataTypeMapper(QStringLiteral("SQLITE3"), false, DovApp::session()));
  if (!sqlite)
    return tables;
  // First pass: the feature types of the whole workspace, with exposed attributes only.
  for (const QString& keyword : main->keywords(true, true))
    for (const DovRecordNode* node : main->recordNodeMgr()->getIterator(keyword))
      if (const DovFeatureType* featureType = node->featureType())
        tables.insert(node->name(), columnsOf(featureType, sqlite.get(), true));
  // Runs second on purpose: insert() replaces an entry of the same name, so for a type feeding
  // this transformer directly the full column list, unexposed attributes included, wins over the
  // exposed one.
  if (DovTransformerNode* transformer = transformerNode())
    for (const DovFeatPort* input : transformer->inputs())
      for (const DovFeatLink* link : input->connectedFeatureLinks())
        if (const DovFeatPort* from = link->fromPort())
          if (const DovFeatureType* source = from->featureType())
            tables.insert(source->name(), columnsOf(source, sqlite.get(), false));
  return tables;
}
