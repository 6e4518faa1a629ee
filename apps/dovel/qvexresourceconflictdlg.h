#pragma once

#include "qvexext/qvexdialog.h"

#include <QSet>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVEXResourceNameValidator;

namespace ui::param::model {
class ValidateFields;
}

// Asks what to do when a custom format or custom transformer being
// installed collides with an installed one: overwrite it, or install under
// a new name (a free one is proposed). OK is enabled only while the new
// name is acceptable (see QVEXResourceNameValidator).
class QVEXResourceConflictDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXResourceConflictDlg(const QString& title, const QString& message, const QString& overwriteText,
                          const QString& renameText, const QString& cancelToolTip, const QString& baseName,
                          const QSet<QString>& namesInUse, QWidget* parent, bool allowOverwrite,
                          Qt::CaseSensitivity nameComparison = Qt::CaseSensitive);
  ~QVEXResourceConflictDlg() override;

  bool overwriteChosen() const;
  QString newName() const;

  // The widgets, for the tests that drive the dialog as a user would.
  QRadioButton* overwriteButton() const { return m_overwriteRadio; }
  QRadioButton* renameButton() const { return m_renameRadio; }
  QLineEdit* nameField() const { return m_nameField; }
  QPushButton* okButton() const;
  QPushButton* cancelButton() const;
  QVEXResourceNameValidator* nameValidator() const { return m_validator; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  QRadioButton* m_overwriteRadio = nullptr;
  QLabel* m_overwriteLabel = nullptr;
  QRadioButton* m_renameRadio = nullptr;
  QLabel* m_renameLabel = nullptr;
  QLineEdit* m_nameField = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  QVEXResourceNameValidator* m_validator = nullptr;
  ui::param::model::ValidateFields* m_validatedFields = nullptr;
  QSet<QString> m_namesInUse;
};
