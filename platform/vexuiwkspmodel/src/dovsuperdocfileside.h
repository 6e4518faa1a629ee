#pragma once
// The super document's file-side state (template it was opened from, type
// managers of the formats), reached by the reader, the writer and the
// template code through DovSuperDocFileAccess.

#include "dovmaindoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"
#include "dovxmltree.h"

#include "ui/xform/def/vxtfile.h"
#include "vexobj/datatypes.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One GEOM_TYPE / DATA_TYPE entry of the file.
struct DovTypeMapping
{
  QString format;
  bool isSource = true;
  QString name;
  QString value;
  QString attrTypeEncoding; // data types only; empty when absent
  bool operator==(const DovTypeMapping& o) const
  {
    return format == o.format && isSource == o.isSource && name == o.name && value == o.value &&
           attrTypeEncoding == o.attrTypeEncoding;
  }
};

struct DovSuperDoc::FileSide
{
  // The template of the current content; null when not opened from one.
  std::unique_ptr<DovTemplateDoc> templateDoc;
  // A template unpacked by openTemplate whose workspace is not loaded yet.
  std::unique_ptr<DovTemplateDoc> pendingTemplate;

  struct DataTypes
  {
    QString format;
    bool isSource;
    std::unique_ptr<VEXDataTypeMgr> mgr;
  };
  struct GeomTypes
  {
    QString format;
    bool isSource;
    std::unique_ptr<VEXGeomTypeMgr> mgr;
  };
  std::vector<DataTypes> dataTypeMgrs;
  std::vector<GeomTypes> geomTypeMgrs;
  // Mappings known to the model, written as GEOM_TYPES / DATA_TYPES under
  // the main document (the managers do not list theirs).
  QList<DovTypeMapping> geomTypes;
  QList<DovTypeMapping> dataTypes;
  // The custom transformer container the content was loaded from: its
  // header and other versions are written back around the edited version.
  std::optional<ui::xform::def::VxtFile> vxtContainer;
  // A file is being read into the super document (its old content set
  // aside): the window may paint meanwhile, but a half-read workspace is
  // never written.
  bool reading = false;
};

// "<most recent folder>/<title><suffix>" as a name to offer for saving; a
// title that cannot be one file name gives "Untitled" and, in `refusal`, why.
QString dovSuggestedFilePath(const QString& title, const QString& suffix, QString* refusal);

// Container header keys that are document settings (key, setting name).
const QList<QPair<QString, QString>>& dovVxtHeaderSettings();
// Builds the container of a custom transformer document for `path` and
// writes it atomically; false with `error` (the old file untouched).
bool dovWriteVxtContainer(DovSuperDoc& superDoc, const QString& path, QString& error);

struct DovSuperDocSetAside;

struct DovSuperDocFileAccess
{
  struct TypeManagers
  {
    std::vector<DovSuperDoc::FileSide::DataTypes> data;
    std::vector<DovSuperDoc::FileSide::GeomTypes> geom;
  };
  static DovSuperDoc::FileSide& side(DovSuperDoc& doc)
  {
    if (!doc.m_fileSide)
      doc.m_fileSide = std::make_unique<DovSuperDoc::FileSide>();
    return *doc.m_fileSide;
  }
  static const DovSuperDoc::FileSide* side(const DovSuperDoc& doc) { return doc.m_fileSide.get(); }
  static QList<QPair<QString, QString>>& otherSettings(DovSuperDoc& doc) { return doc.m_otherSettings; }
  static void setLastError(DovSuperDoc& doc, const QString& text) { doc.m_lastError = text; }
  // Records a mapping read from a file or added by the application and
  // hands it to the format's manager.
  static void addGeomType(DovSuperDoc& doc, const DovTypeMapping& m);
  static void addDataType(DovSuperDoc& doc, const DovTypeMapping& m);

  // Streaming load: the old content is set aside and either put back or
  // dropped; its views hear of its removal only when it is dropped.
  static void setAside(DovSuperDoc& sd, DovSuperDocSetAside& saved);
  static void putBack(DovSuperDoc& sd, DovSuperDocSetAside& saved);
  static void dropSetAside(DovSuperDoc& sd, DovSuperDocSetAside& saved);
  static void addDocument(DovSuperDoc& sd, DovDoc* doc, bool notify);
  static void setNextId(DovSuperDoc& sd, qulonglong next);
};

// What a streaming load set aside, so that a failure can put it back.
struct DovSuperDocSetAside
{
  bool active = false;
  std::unique_ptr<DovMainDoc> main;
  std::vector<std::unique_ptr<DovSubDoc>> subs;
  int documentType = 0;
  int buildNumber = -1;
  qulonglong nextId = 1;
  bool bookmarkOrder = false;
  bool strict = true;
  QString vdsFormatName;
  QHash<int, bool> showHide;
  QList<QPair<QString, QString>> otherSettings;
  DovSubDoc* pendingUnreferenced = nullptr;
  QList<DovTypeMapping> geomTypes;
  QList<DovTypeMapping> dataTypes;
  // The managers hold mappings added through their own API: they belong to
  // the content set aside.
  DovSuperDocFileAccess::TypeManagers typeManagers;
};

class DovXmlOut;
// GEOM_TYPES and DATA_TYPES of the main document.
void dovWriteTypeMappings(DovXmlOut& out, const DovSuperDoc& superDoc);
void dovReadTypeMappings(DovSuperDoc& superDoc, const DovXmlElement& document);
