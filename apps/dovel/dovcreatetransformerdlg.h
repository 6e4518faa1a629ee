#pragma once
// "Create Custom Transformer": the new custom transformer's properties
// (title, description, category, usage, history) and how attribute
// references that cross the border of the selection are handled. The user
// may keep personal defaults of the dialog under "CreateTransformer". The
// create custom transformer command reads the answers.

#include "qvexext/qvexdefaultsbutton.h"
#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QVEXDocumentPropertiesWidget;

class DovCreateTransformerDlg : public QVEXDialog, public QVEXIDefaultsReceiver
{
  Q_OBJECT
public:
  // The title starts with suggestedName (may be empty).
  DovCreateTransformerDlg(const QStringList& categories, const QString& suggestedName, QWidget* parent);

  // The properties as entered (the title trimmed).
  QHash<QString, QString> properties() const;
  // The "Attribute References:" choice is "Handle With Published Parameters".
  bool handleWithPublishedParameters() const;

  // Accepting needs a title (also when the dialog is answered by a script).
  void done(int result) override;

  // The defaults table: the properties widget's entries and "AttrResolution".
  QHash<QString, QString> getDefaults() const override;
  void setDefaults(const QHash<QString, QString>& defaults) override;
  QString defaultsKey() const override { return QStringLiteral("CreateTransformer"); }

  QVEXDocumentPropertiesWidget* propertiesWidget() const { return m_properties; }
  // The title's editor.
  QLineEdit* nameField() const;
  QComboBox* attributeReferencesChoice() const { return m_attributeReferences; }
  QVEXDefaultsButton* defaultsButton() const { return m_defaults; }

private:
  void updateOkButton();
  QString title() const;

  QVEXDocumentPropertiesWidget* m_properties;
  QComboBox* m_attributeReferences;
  QVEXDefaultsButton* m_defaults;
  QDialogButtonBox* m_buttons;
};
