#pragma once
// The workspace file form: the line "VXW0001", then the workspace XML.
// Whole files are written and read straight through the XML stream (load,
// writeXml); snapshots go through a staged tree (read, stage, apply). Either
// way a damaged file changes nothing in the super document.

#include "dovfeaturecache.h"
#include "dovxmltree.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DovDoc;
class DovSuperDoc;
class ServerParameterMgr;
class QIODevice;

class DovWorkspaceXml
{
public:
  struct WriteOptions
  {
    bool forTranslation = false;
    QString inspectorFolder;
    // Template archives: IS_TEMPLATE="true", the template properties among
    // the document settings (replacing settings of the same name) and the
    // CACHES element.
    bool isTemplate = false;
    QList<QPair<QString, QString>> extraSettings;
    std::optional<DovFeatureCacheInfo> caches;
    // The body of one version of a custom transformer container: the
    // version's number as the root's VERSION (0: not written).
    int version = 0;
  };

  // What a streaming load asks before it changes the super document; each
  // answers false to refuse (the text then says why).
  struct LoadQuestions
  {
    std::function<bool(int build, QString& refusal)> confirmBuild;
    // The primary document's "PASSWORD" setting (only asked when set).
    std::function<bool(const QString& password, QString& refusal)> checkPassword;
    // Called between whole objects every few tens of milliseconds of a long
    // read, so that the caller's window can paint meanwhile.
    std::function<void()> inProgress;
  };
  struct LoadResult
  {
    int buildNumber = -1;
    bool isTemplate = false;
    std::optional<DovFeatureCacheInfo> caches;
    QStringList warnings;
  };

  struct StagedWorkspace
  {
    int formatVersion = 1;
    int buildNumber = -1;
    int type = 0;
    qulonglong nextId = 1;
    QList<QPair<QString, QString>> settings;
    std::shared_ptr<DovXmlElement> root;
    const DovXmlElement* main = nullptr;
    QList<const DovXmlElement*> subDocuments;
    bool isTemplate = false;
    std::optional<DovFeatureCacheInfo> caches;
    // The primary document's value of a setting ("" when absent).
    QString primarySetting(const QString& name) const;
  };

  static const QByteArray kFirstLine; // "VXW0001"

  static QByteArray write(const DovSuperDoc& superDoc, const WriteOptions& options);
  static std::unique_ptr<DovXmlElement> buildTree(const DovSuperDoc& superDoc, const WriteOptions& options);
  // Atomic: a temporary file in the target folder, then rename.
  static bool writeFile(const DovSuperDoc& superDoc, const QString& path, const WriteOptions& options,
                        QString& error);
  // Streams the workspace to the device (no "VXW0001" line).
  static void writeXml(QIODevice* device, const DovSuperDoc& superDoc, const WriteOptions& options);
  static bool read(const QByteArray& bytes, StagedWorkspace& out, QString& error);
  // The root attributes, DOCUMENT_SETTINGS and CACHES only (documents are
  // skipped); `out.root` stays null.
  static bool readHeader(const QByteArray& bytes, StagedWorkspace& out, QString& error);
  // Reads a whole workspace file's bytes straight into the super document,
  // replacing its content. Damaged input leaves the super document as it was.
  static bool load(DovSuperDoc& superDoc, const QByteArray& bytes, bool notify,
                   const LoadQuestions& questions, LoadResult& result, QString& error);
  // A document's identity and view from its DOCUMENT/SUBDOCUMENT element
  // (before it is added to the super document).
  static void initDocument(DovDoc& doc, const DovXmlElement& e);
  // The sections before the objects: settings, parameters, datasets,
  // header, lookup tables, type mappings.
  static void readDocumentPart(DovDoc& doc, const DovXmlElement& e);
  // The file keeps the order of each kind of object; across kinds the
  // objects are put back in creation (id) order, each kind's order kept.
  static void restoreDocumentOrder(DovDoc& doc);
  // CACHES element <-> cache information.
  static void writeCaches(DovXmlOut& out, const DovFeatureCacheInfo& info);
  static std::optional<DovFeatureCacheInfo> readCaches(const DovXmlElement& e);
  // Checks the root element of a parsed workspace (or snapshot).
  static bool stage(std::shared_ptr<DovXmlElement> root, StagedWorkspace& out, QString& error);
  // Replaces the super document's content with the staged workspace; load
  // warnings go to `warnings`.
  static void apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify,
                    QStringList* warnings = nullptr);
  // Super-document settings of a staged workspace onto the super document.
  static void applySuperDocSettings(DovSuperDoc& superDoc, const StagedWorkspace& staged);
  // The "VEXSERVER" section into the main document's server parameters
  // (null: the workspace was never published).
  static void readServerParameters(const DovXmlElement* e, ServerParameterMgr& server);
};
