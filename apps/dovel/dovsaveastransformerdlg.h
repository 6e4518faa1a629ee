#pragma once
// "Export as Custom Transformer": the name, category, insert mode, save
// folder and optional password of a custom transformer about to be written
// to a ".vxt" file of its own. A name that cannot be a file name (folder
// separators, "..", control characters, nothing) is refused beside the
// field, and so is the name of a transformer already installed; an
// existing file is replaced only after the user confirms. The password
// goes in and out sealed, never in clear.

#include "qvexext/qvexdialog.h"

#include <QSet>
#include <QStringList>

class QLabel;
class QPushButton;
class QVEXComboBox;
class QVEXLineEdit;

class DovSaveAsTransformerDlg : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovSaveAsTransformerDlg(QWidget* parent);

  void setTransformerName(const QString& name);
  void setCategories(const QStringList& categories, const QString& current);
  // Alternating label and value; the entry of `current` is selected.
  void setInsertModes(const QStringList& labelsAndValues, const QString& current);
  void setSaveLocation(const QString& folder);
  void setEncryptedPassword(const QString& sealed);
  // Names that may not be taken (transformers already installed).
  void setTakenNames(const QSet<QString>& names) { m_taken = names; }

  QString transformerName() const;
  QString category() const;
  QString saveLocation() const;
  QString insertMode() const;
  QString encryptedPassword() const;
  // Why the name cannot be taken; empty when it can.
  QString nameProblem() const;
  static QString nameProblem(const QString& name, const QSet<QString>& taken);

  QVEXLineEdit* nameField() const { return m_name; }
  QLabel* nameMessage() const { return m_nameMessage; }
  QPushButton* okButton() const { return m_ok; }

public slots:
  void selectCustomLocation();
  void onSelectCustomLocation(int index);
  void onOk();

protected:
  int scriptedResultCode(const QVariant& answer) override;

private:
  void updateValidity();

  QVEXLineEdit* m_name = nullptr;
  QVEXLineEdit* m_password = nullptr;
  QVEXComboBox* m_category = nullptr;
  QVEXComboBox* m_location = nullptr;
  QVEXComboBox* m_insertMode = nullptr;
  QLabel* m_nameMessage = nullptr;
  QPushButton* m_ok = nullptr;
  QSet<QString> m_taken;
  int m_lastLocation = -1;
};
