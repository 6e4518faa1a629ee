#pragma once
// "Create Custom Transformer": asks for the new custom transformer's name,
// category and description and how attribute references inside it are
// handled. The create custom transformer command reads the answers.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;

class DovCreateTransformerDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // The name field starts with suggestedName (may be empty).
  DovCreateTransformerDlg(const QStringList& categories, const QString& suggestedName, QWidget* parent);

  // "TITLE", "CATEGORY" and "DESCRIPTION" as entered (the name trimmed).
  QHash<QString, QString> properties() const;
  // The "Attribute References:" choice is "Handle With Published Parameters".
  bool handleWithPublishedParameters() const;

  // Accepting needs a name (also when the dialog is answered by a script).
  void done(int result) override;

  QLineEdit* nameField() const { return m_name; }
  QComboBox* attributeReferencesChoice() const { return m_attributeReferences; }

private:
  void updateOkButton();

  QLineEdit* m_name;
  QComboBox* m_category;
  QPlainTextEdit* m_description;
  QComboBox* m_attributeReferences;
  QDialogButtonBox* m_buttons;
};
