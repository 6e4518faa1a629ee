#pragma once
// One feature type as a schema reading reports it: its attribute names in
// order, their types and the geometries.

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace ui::cmd {

struct SchemaResult
{
  QString name;
  QStringList attributeNames;
  // Names converted even when they are format attributes.
  QStringList keptNames;
  // Attribute name -> generic type; "*" + name -> the format's own type
  // (or a parameter definition "DEF_PARAM:...").
  QHash<QString, QString> typeMap;
  QHash<QString, QString> fallbackTypeMap;
  QStringList genericGeometries;
  QStringList formatGeometries;
};

} // namespace ui::cmd

Q_DECLARE_METATYPE(ui::cmd::SchemaResult)
