#pragma once
// The workspace file form: the line "VXW0001", then the workspace XML.
// Reading goes into a staged tree first, so that a damaged file changes
// nothing in the super document.

#include "dovxmltree.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class DovSuperDoc;

class DovWorkspaceXml
{
public:
  struct WriteOptions {
    bool forTranslation = false;
    QString inspectorFolder;
  };

  struct StagedWorkspace {
    int formatVersion = 1;
    int buildNumber = -1;
    int type = 0;
    qulonglong nextId = 1;
    QList<QPair<QString, QString>> settings;
    std::shared_ptr<DovXmlElement> root;
    const DovXmlElement* main = nullptr;
    QList<const DovXmlElement*> subDocuments;
    // The primary document's value of a setting ("" when absent).
    QString primarySetting(const QString& name) const;
  };

  static const QByteArray kFirstLine;  // "VXW0001"

  static QByteArray write(const DovSuperDoc& superDoc, const WriteOptions& options);
  static std::unique_ptr<DovXmlElement> buildTree(const DovSuperDoc& superDoc, const WriteOptions& options);
  // Atomic: a temporary file in the target folder, then rename.
  static bool writeFile(const DovSuperDoc& superDoc, const QString& path, const WriteOptions& options,
                        QString& error);
  static bool read(const QByteArray& bytes, StagedWorkspace& out, QString& error);
  // Checks the root element of a parsed workspace (or snapshot).
  static bool stage(std::shared_ptr<DovXmlElement> root, StagedWorkspace& out, QString& error);
  // Replaces the super document's content with the staged workspace; load
  // warnings go to `warnings`.
  static void apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify, QStringList* warnings = nullptr);
  // Super-document settings of a staged workspace onto the super document.
  static void applySuperDocSettings(DovSuperDoc& superDoc, const StagedWorkspace& staged);
};
