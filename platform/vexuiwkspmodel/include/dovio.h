#pragma once
// Reading and writing whole workspaces in the stand-in file form: the line
// "VXW0001", then the workspace XML in UTF-8.

#include "vxwcomponentreader.h"
#include "workspaceloaderexception.h"

#include <QHash>
#include <QString>

class DovSuperDoc;

// Writes a whole workspace to a file; changes neither the super document's
// path nor its modified flag nor the recovery copy.
class WorkspaceSaver
{
public:
  WorkspaceSaver(DovSuperDoc* superDoc, const QString& path, bool forTranslation, bool forPublishing,
                 const QString& inspectorFolder);

  bool saveAll(bool withPresentation, bool allSubDocuments);
  // The deployment parameters the run hands to the engine (name -> value:
  // the local override, else the value) and the connected server's name
  // (from the delegate's connectedServerInfo). False, with errorText()
  // naming them, when a referenced deployment parameter has no value here
  // and the connected server does not define it.
  bool fetchDeploymentParametersForRun(QHash<QString, QString>& values, QString& server);
  QString errorText() const;
  QString filePath() const;

private:
  DovSuperDoc* m_superDoc;
  QString m_path;
  bool m_forTranslation;
  bool m_forPublishing;
  QString m_inspectorFolder;
  QString m_error;
};

// Reads a workspace file into a super document.
class WorkspaceLoader
{
public:
  WorkspaceLoader(DovSuperDoc* superDoc, const QString& path);

  // A failed load leaves the super document as it was and sets errorText().
  // A load option above 0 picks that version of a custom transformer file.
  bool loadFile(bool replaceContent, bool notify, int loadOption);
  bool loadDataset(bool isReader, const QString& role, bool updateFeatureTypes);
  int buildNumber() const;
  QString errorText() const;

private:
  bool fail(const QString& text);

  DovSuperDoc* m_superDoc;
  QString m_path;
  QString m_error;
  int m_buildNumber = -1;
};

// ---------------------------------------------------------------------------
// Clips and text sinks

#include "dovmodeltypes.h"
#include "dovobjprops.h"
#include "ui/param/def/parameter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

class QIODevice;
class DovDoc;
class DovObject;
class DovSubDoc;

// Text sink for the model's writers; a QTextStream on the device (UTF-8).
class MFBuffer
{
public:
  MFBuffer() = default;
  explicit MFBuffer(QIODevice* device) { setDevice(device); }
  virtual ~MFBuffer();
  void setDevice(QIODevice* device);
  // Writes the line and "\n".
  virtual void add(const QString& line);
  virtual void addRaw(const QByteArray& bytes);
  virtual void flush();
  // Subclasses that hold their own device: the bytes go there unchanged.
  virtual void writeBytes(const QByteArray& bytes);
  // Whether the text stream reported an error.
  virtual bool hasStreamError() const;

protected:
  QIODevice* m_device = nullptr;
  std::unique_ptr<QTextStream> m_stream;
};

// The XML sink of the savers: writes the stand-in workspace form.
class XMLComponentWriter
{
public:
  // Opens the device for writing when it is not open.
  XMLComponentWriter(QIODevice* device, int documentType);
  QIODevice* device() const { return m_device; }
  int documentType() const { return m_documentType; }

private:
  QIODevice* m_device;
  int m_documentType;
};

// The JSON mirror of the workspace form: every element becomes
// {"tag": "<ELEMENT>", "<ATTRIBUTE>": "<value>", ..., "text": "<content>",
// "children": [...]} (absent keys omitted), indentation 2 unless compact.
class JSONComponentWriter
{
public:
  // Opens the device for writing when it is not open.
  JSONComponentWriter(QIODevice* device, int documentType, bool compact);
  QIODevice* device() const { return m_device; }
  int documentType() const { return m_documentType; }
  bool compact() const { return m_compact; }
  // Converts the workspace form (with or without the "VXW0001" line) and
  // writes it to the device; false for damaged XML.
  bool writeFromXml(const QByteArray& xml, QString* error = nullptr);

private:
  QIODevice* m_device;
  int m_documentType;
  bool m_compact;
};

// Writes clips (selections of one document) and whole super documents.
struct DovXmlElement;

// A clip kept in its parsed form: written once and loaded any number of
// times without writing its text and parsing it again (the undo of a
// deletion loads it at every undo). Empty until a saver fills it.
class DovClipTree
{
public:
  DovClipTree();
  ~DovClipTree();
  DovClipTree(const DovClipTree&) = delete;
  DovClipTree& operator=(const DovClipTree&) = delete;

  bool isEmpty() const { return !m_root; }
  void clear();
  // The clip's text, as DovSuperDocSaver::saveClip writes it.
  QByteArray bytes() const;

private:
  friend class DovSuperDocSaver;
  friend class VXWLoader;
  std::unique_ptr<DovXmlElement> m_root;
};

class DovSuperDocSaver
{
public:
  DovSuperDocSaver(DovSuperDoc* superDoc, XMLComponentWriter* writer, bool forMerge = false);
  DovSuperDocSaver(DovSuperDoc* superDoc, JSONComponentWriter* writer, bool forMerge = false);
  void setMergeFlag(bool merge) { m_merge = merge; }
  // The objects, the connections between them (connections in the set are
  // written when both ends are written or when given explicitly), their
  // datasets with header sections, referenced global parameters, custom
  // transformer definitions of included instances and the document settings.
  bool saveClip(const QSet<DovObject*>& objects, DovDoc* doc);
  bool saveClip(const QSet<DovObject*>& objects, const QSet<QString>& datasetKeywords, DovDoc* doc);
  // The same clip in its parsed form (no writer needed).
  bool saveClip(const QSet<DovObject*>& objects, DovDoc* doc, DovClipTree& into);
  // Datasets with all their feature type nodes.
  bool saveDatasetClip(const QSet<QString>& keywords, DovDoc* doc);
  void addSubDocToSave(DovSubDoc* subDoc);
  bool saveAll();
  QString errorText() const { return m_error; }

private:
  std::unique_ptr<DovXmlElement> clipElement(const QSet<DovObject*>& objects,
                                             const QSet<QString>& datasetKeywords, DovDoc* doc);

  DovSuperDoc* m_superDoc;
  XMLComponentWriter* m_writer;
  JSONComponentWriter* m_json = nullptr;
  bool m_merge;
  QList<DovSubDoc*> m_subDocs;
  QString m_error;
};

// Loads a clip into a document.
class VXWLoader
{
public:
  // flags: 0 paste/duplicate, 2 keep every recorded id and name (definition
  // or snapshot restore), 6 also restore the datasets and parameters the clip
  // carries (restore after a delete).
  VXWLoader(DovSuperDoc* superDoc, int flags);

  bool applyRenames = false;
  // Every dataset of the clip comes in as a new one: a keyword the document
  // already has gets a fresh keyword even when format and dataset agree
  // (a generated reader or writer is never an update of an existing one).
  bool newDatasets = false;
  void setLoadHook(std::function<void(DovDoc*, DovObjectID)> hook) { m_hook = std::move(hook); }
  // Clip id -> document id tables of an earlier load.
  void existingNodeMapping(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& table);
  void existingLinkMapping(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& table);

  // false on a malformed clip (nothing changed). See the class comment of
  // the design for the flags; the objects are re-created under their
  // recorded ids (newIds false) or the tables' ids / fresh ids (newIds true).
  bool loadClipboardBuffer(const QByteArray& clip, DovDoc* doc, bool newIds, bool duplicate, QPointF point,
                           bool paste, bool keepNames, bool selectLoaded,
                           QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete);
  // The same from a clip kept in its parsed form.
  bool loadClipTree(const DovClipTree& clip, DovDoc* doc, bool newIds, bool duplicate, QPointF point,
                    bool paste, bool keepNames, bool selectLoaded,
                    QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete);

  QHash<DovObjectID, DovObjectID> getNodeMapping(DovDoc* doc) const { return m_nodeMap.value(doc); }
  QHash<DovObjectID, DovObjectID> getLinkMapping(DovDoc* doc) const { return m_linkMap.value(doc); }
  QString errorText() const { return m_error; }
  // Top-level objects the last load created, in clip order.
  QList<DovObjectID> loadedObjects() const { return m_loaded; }

  // Results of the last load. A paste (the sixth argument) reports as
  // objects, parameters and datasets to delete only what it replaces in the
  // target, and no published-parameter values.
  QHash<QString, QString> keywordTable() const { return m_keywordTable; }
  QSet<QString> keywordSet() const { return m_keywordSet; }
  QHash<QString, QString> parameterNameTable() const { return m_parameterNameTable; }
  QHash<DovObjectID, DovObjectID> replacedObjects() const { return m_replaced; }
  QList<DovObjectID> objectsToDelete() const { return m_objectsToDelete; }
  QStringList addedParameters() const { return m_addedParameters; }
  QStringList parametersToDelete() const { return m_parametersToDelete; }
  QHash<QString, QString> publishedParameterValues() const { return m_publishedValues; }
  // The definitions of the parameters the load added, under their names in
  // the document, each with its group (empty outside a group).
  QList<std::pair<ui::param::def::Parameter, QString>> parameterDefinitions() const
  {
    return m_parameterDefinitions;
  }
  QHash<QString, QString> documentParameterValues() const { return m_documentValues; }
  QStringList datasetsToDelete() const { return m_datasetsToDelete; }
  QList<std::pair<QString, QString>> datasetUpdates() const { return m_datasetUpdates; }
  QList<std::tuple<DovObjectID, bool, bool>> enabledStateChanges() const { return m_enabledChanges; }

private:
  friend class DovClipReader;
  void clearResults();
  // Whether the root is a clip this version reads; sets the error if not.
  bool acceptsRoot(const DovXmlElement* root, const QString& parseError);
  bool loadRoot(const DovXmlElement& root, DovDoc* doc, bool newIds, bool duplicate, QPointF point,
                bool paste, bool keepNames, bool selectLoaded,
                QHash<DovObjectID, AttrLinkInfo>* attributeLinks, bool complete);

  DovSuperDoc* m_superDoc;
  int m_flags;
  std::function<void(DovDoc*, DovObjectID)> m_hook;
  QHash<DovDoc*, QHash<DovObjectID, DovObjectID>> m_nodeMap;
  QHash<DovDoc*, QHash<DovObjectID, DovObjectID>> m_linkMap;
  QString m_error;
  QList<DovObjectID> m_loaded;
  QHash<QString, QString> m_keywordTable;
  QSet<QString> m_keywordSet;
  QHash<QString, QString> m_parameterNameTable;
  QHash<DovObjectID, DovObjectID> m_replaced;
  QList<DovObjectID> m_objectsToDelete;
  QStringList m_addedParameters;
  QStringList m_parametersToDelete;
  QHash<QString, QString> m_publishedValues;
  QList<std::pair<ui::param::def::Parameter, QString>> m_parameterDefinitions;
  QHash<QString, QString> m_documentValues;
  QStringList m_datasetsToDelete;
  QList<std::pair<QString, QString>> m_datasetUpdates;
  QList<std::tuple<DovObjectID, bool, bool>> m_enabledChanges;
};

// Control-file text of a selection: the line-oriented form the system's
// control-file reader reads (used for the plain-text clipboard part).
class ControlDefs
{
public:
  ControlDefs(DovSuperDoc* superDoc, const QString& mode, QIODevice* out,
              const QHash<QString, QString>& keywordTable, bool, bool, bool, const QString& prefix,
              int version);
  // Writes the selection's datasets, feature types, transformers,
  // connections and annotations; false when there is no device.
  bool saveSelectedNodes(DovDoc* doc, const QSet<DovObject*>& objects);

private:
  // The super document, the mode ("CLIPBOARD_FILE"), the three flags and the
  // password check mode change nothing in the stand-in's text.
  QIODevice* m_out;
  QHash<QString, QString> m_keywordTable;
  QString m_prefix;
};

// The save-as-template action's side of DovSuperDoc::fileSaveAsTemplate.
class TemplateCreationController
{
public:
  virtual ~TemplateCreationController();
  // false: the user cancelled.
  virtual bool askTemplateDetails(const QString& suggestedLocation, const QStringList& candidateFiles,
                                  const QHash<QString, QString>& properties, bool folder);
  virtual void applyTemplateProperties(DovSuperDoc* superDoc, const QHash<QString, QString>& properties);
  virtual void publishTemplate();
  // Writes the thumbnail picture to that path.
  virtual void saveThumbnail(const QString& picturePath);
  virtual QString templatePath() const;
  virtual QHash<QString, QString> templateProperties() const;
  virtual QStringList filesToAdd() const;
  virtual bool publishRequested() const;
  virtual bool includeFeatureCaches() const;
};
