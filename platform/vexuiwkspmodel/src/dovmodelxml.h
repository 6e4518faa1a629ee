#pragma once
// Model <-> element tree for the documents of a super document: settings,
// global parameters, datasets, header, lookup tables and every object.
// Shared by the workspace file, clips and snapshots.

#include "dovobjprops.h"
#include "dovxmltree.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DovDoc;
class DovObject;
class DovSuperDoc;

class DatasetMgr;

namespace dovxml {

QString idText(DovObjectID id);
// "12" or "12.3"; INVALID_ID for anything else (hostile input included).
DovObjectID parseId(const QString& text);

struct WriteSelection
{
  bool all = true;
  QSet<const DovObject*> objects; // top-level objects to write (all == false)
  QSet<QString> datasets;         // dataset keywords to write (all == false)
  QSet<QString> parameters;       // global parameters to write (all == false)
  bool datasetHeaders = false;    // each DATASET carries its HEADER section (clips)
  // Translation files: resolved parameter values (RESOLVED_VALUE) and each
  // feature port's count id and cache file (PORT_ID, CACHE_FILE).
  bool forTranslation = false;
  // Writes GEOM_TYPES / DATA_TYPES of the main document (whole workspaces).
  std::function<void(DovXmlOut&)> typeMappings;
};

// Writes the attributes and children of a DOCUMENT/SUBDOCUMENT element.
void writeDocument(DovXmlElement* e, const DovDoc& doc, const WriteSelection& selection);
void writeDocument(DovXmlOut& out, const DovDoc& doc, const WriteSelection& selection);

struct ReadContext
{
  bool keepIds = true;                                // recorded ids; else through the maps / fresh ids
  bool newKeys = false;                               // new persistent keys (paste, duplicate)
  QPointF offset;                                     // added to every position
  QHash<DovObjectID, DovObjectID>* nodeMap = nullptr; // recorded top-level id -> document id
  QHash<DovObjectID, DovObjectID>* linkMap = nullptr;
  QHash<QString, QString> keywordTable;       // recorded dataset keyword -> document keyword
  QHash<QString, QString> parameterNameTable; // recorded parameter -> document parameter
  QHash<QString, QString> subDocTitleTable;   // recorded definition title -> document title
  bool uniqueTransformerNames = false;
  QList<DovObjectID> created; // top-level objects made, in order
  QStringList warnings;
  // When set, custom-transformer instances recorded without ports get
  // their ports later (their definition may not be read yet).
  QList<DovObjectID>* deferredPortUpdates = nullptr;
  // Objects whose recorded id cannot be kept get ids counted down from the
  // top of the id range, where files do not put theirs; shared by the
  // documents of one file (each reader keeps its own when unset).
  struct Renumbering
  {
    QSet<DovObjectID> ids; // given so far
    DovObjectID last = 0;  // the lowest given so far (0: none yet)
  };
  Renumbering* renumbering = nullptr;
};

// One top-level object's element as the workspace file writes it.
void writeObject(DovXmlOut& out, const DovObject& object, bool forTranslation);
// One DATASET element (without its header section).
void writeDatasetElement(DovXmlOut& out, const DatasetMgr& dataset, bool forTranslation);

// Reads object elements one at a time (a streaming reader hands each one
// over as a small tree), then resolves what refers to other objects.
class ObjectReader
{
public:
  ObjectReader(DovDoc& doc, ReadContext& context);
  ~ObjectReader();
  // FEATURE_TYPE, TRANSFORMER, SUBDOCUMENT_IO, BOOKMARK, COMMENT, FEAT_LINK
  // or ATTR_LINK; other elements are ignored.
  void read(const DovXmlElement& e);
  // Bookmark contents, anchors, connection order.
  void finish();

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Settings, parameters, datasets, header, lookup tables of a DOCUMENT element.
void readDocumentSettings(const DovXmlElement& e, DovDoc& doc);
// Objects of a DOCUMENT or CLIP element; reports nothing (callers report).
void readObjects(const DovXmlElement& e, DovDoc& doc, ReadContext& context);
// Replaces value references "$(old)" by "$(new)" through the table.
QString renameReferences(const QString& value, const QHash<QString, QString>& table);

// A list of names as one value: each name encoded (no blanks), separated by
// blanks, and back.
QString joinEncodedNames(const QStringList& names);
QStringList splitEncodedNames(const QString& text);

// The feature-types-to-read state of a reader (the names the user changed,
// the workspace's names when they were saved, whether the list follows the
// feature types): written only when set, so datasets without it keep their
// bytes.
void writeFeatureTypesToReadState(DovXmlOut& out, const DatasetMgr& dataset);
void readFeatureTypesToReadState(const DovXmlElement& e, DatasetMgr& dataset);

} // namespace dovxml
