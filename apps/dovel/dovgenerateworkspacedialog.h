#pragma once
// File > Generate Workspace without a data file: the reader's format and
// dataset and the writer's format and dataset of the workspace to generate.
// Used by DocumentController::generateWorkspace.

#include "qvexext/qvexdialog.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

class DovGenerateWorkspaceDialog : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovGenerateWorkspaceDialog(QWidget* parent, const QString& readerFormat = {});

  QString readerFormat() const;
  QString readerDataset() const;
  QString writerFormat() const;
  QString writerDataset() const;

  void setReaderFormat(const QString& format);
  void setReaderDataset(const QString& dataset);
  void setWriterFormat(const QString& format);
  void setWriterDataset(const QString& dataset);

private:
  void updateOk();
  void browseReaderDataset();

  QComboBox* m_readerFormat;
  QLineEdit* m_readerDataset;
  QComboBox* m_writerFormat;
  QLineEdit* m_writerDataset;
  QDialogButtonBox* m_buttons;
};
