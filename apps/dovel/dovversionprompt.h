#pragma once
// "Select Transformer Version": a custom transformer file holds several
// versions of one transformer; the user creates a new version or picks an
// existing one to edit. Asked by the document controller when such a file
// is opened.

#include "qvexext/qvexdialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QRadioButton;

class DovVersionPrompt : public QVEXDialog
{
  Q_OBJECT
public:
  // `requestedVersion` -1 when none was asked for.
  DovVersionPrompt(const QString& transformerName, const QList<int>& versions, bool allowNewVersion,
                   int requestedVersion, QWidget* parent);

  // The new version's number, or the chosen existing one (0 when its text
  // is no number).
  int selectedVersion() const;
  int newVersionNumber() const { return m_newVersion; }

  QRadioButton* newVersionChoice() const { return m_newVersionRadio; }
  QRadioButton* existingVersionChoice() const { return m_existingRadio; }
  QComboBox* versionChoice() const { return m_versions; }
  QLabel* message() const { return m_message; }

public slots:
  void onRadioChange();

private:
  QRadioButton* m_newVersionRadio;
  QRadioButton* m_existingRadio;
  QComboBox* m_versions;
  QLabel* m_message;
  int m_newVersion = 1;
};
