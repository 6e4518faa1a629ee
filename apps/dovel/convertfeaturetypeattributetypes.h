#pragma once
// Turns the attributes of a schema read from a dataset into what a reader
// or writer feature type holds: names with types of the target format, and
// the attributes defined as parameters.

#include <QSet>
#include <QString>
#include <QStringList>

class VEXDataTypeMgr;

namespace ui::cmd {
struct SchemaResult;
}

struct FeatureTypeAttributeRecord
{
  QStringList attributeNames; // appended to
  QStringList attributeTypes; // one per name
  // "name,encoded definition" entries joined by ";" (replaced).
  QString parameterAttributes;
};

// Format attributes ("vex_" names) are left out unless the result keeps
// them or `alsoKeep` names them. A type is taken from the native entry, else
// the generic one, else the fallback map; an attribute with none of them
// readable is left out.
void convertFeatureTypeAttributeTypes(const ui::cmd::SchemaResult& result, VEXDataTypeMgr* target,
                                      FeatureTypeAttributeRecord& out, const QSet<QString>& alsoKeep);
