#pragma once
// The workspace file form: the line "VXW0001", then the workspace XML.
// Reading goes into a staged copy first, so that a damaged file changes
// nothing in the super document.

#include "dovdoc.h"
#include "dovparameters.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <optional>

class DovSuperDoc;

class DovWorkspaceXml
{
public:
  struct WriteOptions {
    bool forTranslation = false;
    QString inspectorFolder;
  };

  struct StagedDocument {
    QString title;
    QString guid;
    QString uid;
    bool visible = true;
    int zoomScale = 100;
    QPointF viewPosition;
    int kind = 2;
    QList<DovDocumentSetting> settings;
    QList<GlobalParameterRecord> parameters;
  };

  struct StagedWorkspace {
    int formatVersion = 1;
    int buildNumber = -1;
    int type = 0;
    qulonglong nextId = 1;
    QList<QPair<QString, QString>> settings;
    std::optional<StagedDocument> main;
    QList<StagedDocument> subDocuments;
    // The primary document's value of a setting ("" when absent).
    QString primarySetting(const QString& name) const;
  };

  static const QByteArray kFirstLine;  // "VXW0001"

  static QByteArray write(const DovSuperDoc& superDoc, const WriteOptions& options);
  // Atomic: a temporary file in the target folder, then rename.
  static bool writeFile(const DovSuperDoc& superDoc, const QString& path, const WriteOptions& options,
                        QString& error);
  static bool read(const QByteArray& bytes, StagedWorkspace& out, QString& error);
  // Replaces the super document's content with the staged workspace.
  static void apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify);
};
