// Geometry and data type managers of the formats a workspace uses, and
// their GEOM_TYPES / DATA_TYPES elements under the main document.

#include "dovsuperdoc.h"
#include "dovsuperdocfileside.h"
#include "dovxmltree.h"

#include "vexobj/datatypes.h"

namespace {
const QString kTrue = QStringLiteral("true");
QString boolText(bool v) { return v ? kTrue : QStringLiteral("false"); }

void record(QList<DovTypeMapping>& list, const DovTypeMapping& m)
{
  // One mapping per format, direction and name: a later one replaces it.
  for (DovTypeMapping& existing : list)
    if (existing.format == m.format && existing.isSource == m.isSource && existing.name == m.name) {
      existing = m;
      return;
    }
  list.append(m);
}
} // namespace

VEXDataTypeMgr* DovSuperDoc::vexDataTypeMgr(const QString& format, bool isSource)
{
  FileSide& side = DovSuperDocFileAccess::side(*this);
  for (const auto& entry : side.dataTypeMgrs)
    if (entry.format == format && entry.isSource == isSource)
      return entry.mgr.get();
  VEXDataTypeMgr* mgr = getVEXDataTypeMapper(format, isSource, m_session);
  // A format the registry does not know still gets a manager: mappings read
  // from the file go there.
  if (!mgr)
    mgr = new VEXDataTypeMgr(format, isSource, {}, QString());
  side.dataTypeMgrs.push_back({format, isSource, std::unique_ptr<VEXDataTypeMgr>(mgr)});
  return mgr;
}

VEXGeomTypeMgr* DovSuperDoc::vexGeomTypeMgr(const QString& format, bool isSource, bool create)
{
  FileSide& side = DovSuperDocFileAccess::side(*this);
  for (const auto& entry : side.geomTypeMgrs)
    if (entry.format == format && entry.isSource == isSource)
      return entry.mgr.get();
  if (!create)
    return nullptr;
  side.geomTypeMgrs.push_back({format, isSource, std::make_unique<VEXGeomTypeMgr>(format, isSource)});
  return side.geomTypeMgrs.back().mgr.get();
}

void DovSuperDocFileAccess::addGeomType(DovSuperDoc& doc, const DovTypeMapping& m)
{
  record(side(doc).geomTypes, m);
  doc.vexGeomTypeMgr(m.format, m.isSource, true)->addGeomType(m.name, m.value);
}

void DovSuperDocFileAccess::addDataType(DovSuperDoc& doc, const DovTypeMapping& m)
{
  record(side(doc).dataTypes, m);
  bool ok = false;
  const int encoding = m.attrTypeEncoding.toInt(&ok);
  doc.vexDataTypeMgr(m.format, m.isSource)->addDataTypeMapping(m.name, m.value, ok ? encoding : 1);
}

// The mappings to save: those read from the file, with the values the
// managers hold now, followed by those the application added to the
// managers directly (the control-file reader does), in manager order.
QList<DovTypeMapping> dovMergedGeomTypes(const DovSuperDoc& superDoc)
{
  const auto* side = DovSuperDocFileAccess::side(superDoc);
  if (!side)
    return {};
  QList<DovTypeMapping> list = side->geomTypes;
  for (const auto& entry : side->geomTypeMgrs)
    for (const auto& added : entry.mgr->addedGeomTypes())
      record(list, {entry.format, entry.isSource, added.first, added.second, QString()});
  return list;
}

QList<DovTypeMapping> dovMergedDataTypes(const DovSuperDoc& superDoc)
{
  const auto* side = DovSuperDocFileAccess::side(superDoc);
  if (!side)
    return {};
  QList<DovTypeMapping> list = side->dataTypes;
  for (const auto& entry : side->dataTypeMgrs)
    for (const VEXDataTypeMgr::AddedMapping& added : entry.mgr->addedMappings()) {
      DovTypeMapping m{entry.format, entry.isSource, added.name, added.value, QString()};
      // The file's text of the encoding is kept when it says the same.
      for (const DovTypeMapping& known : side->dataTypes)
        if (known.format == m.format && known.isSource == m.isSource && known.name == m.name)
          m.attrTypeEncoding = known.attrTypeEncoding;
      bool ok = false;
      const int known = m.attrTypeEncoding.toInt(&ok);
      if (ok ? known != added.encoding : added.encoding != 1)
        m.attrTypeEncoding = QString::number(added.encoding);
      record(list, m);
    }
  return list;
}

void dovWriteTypeMappings(DovXmlOut& out, const DovSuperDoc& superDoc)
{
  const auto* side = DovSuperDocFileAccess::side(superDoc);
  if (!side)
    return;
  auto write = [&](const QString& group, const QString& tag, const QList<DovTypeMapping>& list) {
    if (list.isEmpty())
      return;
    out.start(group);
    for (const DovTypeMapping& m : list) {
      out.start(tag);
      out.attr(QStringLiteral("FORMAT"), m.format);
      out.attr(QStringLiteral("IS_SOURCE"), boolText(m.isSource));
      out.attr(QStringLiteral("NAME"), m.name);
      out.attr(QStringLiteral("VALUE"), m.value);
      out.attrIfNotEmpty(QStringLiteral("ATTR_TYPE_ENCODING"), m.attrTypeEncoding);
      out.end();
    }
    out.end();
  };
  write(QStringLiteral("GEOM_TYPES"), QStringLiteral("GEOM_TYPE"), dovMergedGeomTypes(superDoc));
  write(QStringLiteral("DATA_TYPES"), QStringLiteral("DATA_TYPE"), dovMergedDataTypes(superDoc));
}

void dovReadTypeMappings(DovSuperDoc& superDoc, const DovXmlElement& document)
{
  auto read = [&](const QString& group, const QString& tag, bool data) {
    for (const DovXmlElement* g : document.childrenNamed(group))
      for (const DovXmlElement* e : g->childrenNamed(tag)) {
        DovTypeMapping m;
        m.format = e->attr(QStringLiteral("FORMAT"));
        m.isSource = e->boolAttr(QStringLiteral("IS_SOURCE"), true);
        m.name = e->attr(QStringLiteral("NAME"));
        m.value = e->attr(QStringLiteral("VALUE"));
        if (data)
          m.attrTypeEncoding = e->attr(QStringLiteral("ATTR_TYPE_ENCODING"));
        // A mapping needs a format and a name to mean anything.
        if (m.format.isEmpty() || m.name.isEmpty())
          continue;
        if (data)
          DovSuperDocFileAccess::addDataType(superDoc, m);
        else
          DovSuperDocFileAccess::addGeomType(superDoc, m);
      }
  };
  read(QStringLiteral("GEOM_TYPES"), QStringLiteral("GEOM_TYPE"), false);
  read(QStringLiteral("DATA_TYPES"), QStringLiteral("DATA_TYPE"), true);
}
