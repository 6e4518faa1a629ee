#pragma once
// The batch deploy wizard: shows the readers and writers of a workspace,
// lets the user list the datasets each run takes and writes an execute
// file with one engine command line per run. The engine runs that file.
// When dialogs are scripted, exec() records the call (kind "dialog", extra
// "lists" with the ten lists, "workspace" and "engineCommand"), runs the
// answer's callback with the wizard and accepts for a true or 1 answer; a
// text answer names the execute file and accepts. Accepting writes the
// execute file; a file that cannot be written keeps the wizard open.

#include "qvexext/qvexdialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QTableWidget;

class QVEXBatchDeployWizard : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXBatchDeployWizard(const QStringList& readerDescriptions, const QStringList& readerFormats,
                        const QStringList& readerNames, const QStringList& readerDatasetParameters,
                        const QStringList& readerDatasets, const QStringList& writerDescriptions,
                        const QStringList& writerFormats, const QStringList& writerNames,
                        const QStringList& writerDatasetMacros, const QStringList& writerDatasets,
                        const QString& workspacePath, const QString& engineCommand,
                        QWidget* parent = nullptr);

  void done(int result) override;

  // The execute file written on acceptance; empty before.
  QString getExecuteFileName() const;
  // The file the wizard will write (the user may change it).
  QString proposedExecuteFileName() const;
  void setExecuteFileName(const QString& path);

  // The ten lists in constructor order, the workspace and the engine
  // command as given.
  QList<QStringList> lists() const { return m_lists; }
  QString workspacePath() const { return m_workspacePath; }
  QString engineCommand() const { return m_engineCommand; }

  // The datasets of one reader or writer row ("; " between datasets): one
  // run per dataset of the longest list.
  QStringList datasetsOfRow(int row) const;
  void setDatasetsOfRow(int row, const QStringList& datasets);
  int rowCount() const;

  // The execute file's lines for the datasets as they stand.
  QStringList executeLines() const;

protected:
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;
  int scriptedResultCode(const QVariant& answer) override;

private:
  bool writeExecuteFile(const QString& path, QString& error) const;
  static QString quoted(const QString& value);

  QList<QStringList> m_lists;
  QString m_workspacePath;
  QString m_engineCommand;
  QString m_executeFileName;
  QTableWidget* m_table = nullptr;
  QLineEdit* m_executeFile = nullptr;
};
