#pragma once
// Engine-side attribute type objects. Conversions go through the generic
// names of the feature store: format type -> generic -> target format type;
// a width "(n)" is kept ("vex_char(50)" <-> "text(50)").

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vex::v1_1 {
class ISession;
}

class AttributeType
{
public:
  enum Encoding
  {
    Generic = 0,
    FormatSpecific = 1
  };
  AttributeType(const QString& format, const QString& generic, const QString& formatSpecific);
  virtual ~AttributeType() = default;

  // Encoding 0 the generic name, 1 the format's name.
  QString getAsString(int encoding = 1, int format = 0) const;
  QString format() const { return format_; }
  // Without a format a type keeps its text in both encodings.
  static QString convertEncodingType(const QString& type, int from, int to);

private:
  QString format_;
  QString generic_;
  QString specific_;
};

class VEXDataTypeMgr
{
public:
  VEXDataTypeMgr(const QString& format, bool isSource, const QList<QPair<QString, QString>>& mappings,
                 const QString& defaultType);

  QString format() const { return format_; }
  bool isSource() const { return isSource_; }
  // The destination's type for this format's type; empty when none.
  QString convert(const QString& type, VEXDataTypeMgr* destination) const;
  // New (owned by the caller) or null.
  AttributeType* convert(const AttributeType* type, VEXDataTypeMgr* target) const;
  // Encoding 0 reads a generic name, 1 a name of this format; null when unknown.
  AttributeType* createAttributeTypeFromString(const QString& text, int encoding = 1) const;
  AttributeType* makeFormatSpecific(const QString& generic) const;
  AttributeType* defaultAttributeType() const;
  QString defaultAttributeTypeName() const;
  // Adds (or replaces) the mapping of a generic name (encoding 1: name is
  // the generic, value the format's).
  void addDataTypeMapping(const QString& name, const QString& value, int attributeTypeEncoding = 1);
  // The mappings added through addDataTypeMapping, in the order they were
  // first added (a later one for the same name and encoding replaces it):
  // (name, value, encoding). The workspace saves these.
  struct AddedMapping
  {
    QString name;
    QString value;
    int encoding = 1;
  };
  QList<AddedMapping> addedMappings() const { return added_; }

  QString toGeneric(const QString& formatType) const;
  QString fromGeneric(const QString& generic) const;

private:
  QString format_;
  bool isSource_;
  QList<QPair<QString, QString>> mappings_;
  QString default_;
  QList<AddedMapping> added_;
};

// New VEXDataTypeMgr owned by the caller; null for a format the registry
// does not know.
VEXDataTypeMgr* getVEXDataTypeMapper(const QString& format, bool isSource, vex::v1_1::ISession* session);

class VEXGeomTypeMgr
{
public:
  VEXGeomTypeMgr(const QString& format, bool isSource);
  // "vex_no_geom" -> the format's no-geometry name; else the generic unchanged
  // (added mappings first).
  QString makeFormatSpecific(bool isSource, const QString& generic) const;
  void addGeomType(const QString& name, const QString& value);
  // The geometry types added through addGeomType, sorted by name.
  QList<QPair<QString, QString>> addedGeomTypes() const;
  bool isSource() const { return isSource_; }

private:
  QString format_;
  bool isSource_;
  QHash<QString, QString> added_;
};

// A format object built from a metafile-info text "<FORMAT>[,...]".
class VEXObjFormat
{
public:
  VEXObjFormat(const QString& metafileInfo, vex::v1_1::ISession* session);
  QString format() const;
  QString metafileInfo() const { return info_; }

private:
  QString info_;
};

// The registry's definition-line parameter names of the format.
QStringList QVEXDeflineParmeters(const QString& format, bool isSource, vex::v1_1::ISession* session,
                                 const QString& runtimeMacros, const QString& metafileInfo);
