#pragma once
// The "Save as Template" dialog: where the workspace template goes, the
// header values stored with it, the files packed into it and whether it is
// also published. It only collects and checks the choices; the caller
// writes the template.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QStringList>

class QDialogButtonBox;
class QVEXCheckBox;
class QVEXDisclosureGroupBox;
class QVEXDocumentPropertiesTabWidget;
class QVEXLineEdit;
class QVEXSelectionWidget;
class QVEXToolButton;

class QVEXSaveAsTemplateDlg : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXSaveAsTemplateDlg(const QHash<QString, QString>& values, int useDefaultFolderKind, QWidget* parent);

  void setLocation(const QString& location);
  void setFilesToAdd(const QStringList& files);
  void setFeatureCachesAvailable(bool available);
  // false: the publish box is unchecked and hidden.
  void setPublishingAvailable(bool available);

  QString location() const;
  QHash<QString, QString> templateValues() const;
  QStringList filesToAdd() const;
  bool publishToServer() const;
  bool includeFeatureCaches() const;

  QVEXLineEdit* locationField() const { return m_location; }
  QVEXLineEdit* nameField() const { return m_name; }
  QVEXLineEdit* descriptionField() const { return m_description; }
  QVEXCheckBox* publishBox() const { return m_publish; }
  QVEXCheckBox* includeCachesBox() const { return m_includeCaches; }
  QVEXDisclosureGroupBox* extendedDescriptionBox() const { return m_extended; }
  QVEXDocumentPropertiesTabWidget* propertiesWidget() const { return m_properties; }
  QDialogButtonBox* buttonBox() const { return m_buttons; }

public slots:
  void selectDestination();
  void onOk();
  bool verifyFilesToAdd();
  void onUseExtendedDescription(bool checked);
  void onDescriptionChanged(const QString& text);
  void onLocationChanged(const QString& text);

private:
  void buildLayout();
  int folderKind() const;
  void updateOkButton();

  QHash<QString, QString> m_values;
  int m_useDefaultFolderKind;
  bool m_askBeforeOverwrite = true;
  QVEXLineEdit* m_location = nullptr;
  QVEXToolButton* m_browse = nullptr;
  QVEXCheckBox* m_publish = nullptr;
  QVEXLineEdit* m_name = nullptr;
  QVEXLineEdit* m_category = nullptr;
  QVEXLineEdit* m_description = nullptr;
  QVEXDisclosureGroupBox* m_extended = nullptr;
  QVEXDocumentPropertiesTabWidget* m_properties = nullptr;
  QVEXCheckBox* m_includeCaches = nullptr;
  QVEXSelectionWidget* m_files = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
};
