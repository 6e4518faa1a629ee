#pragma once
// Edits one parameter definition: name (reserved names refused beside the
// field), prompt, GUI type, default value, the published, required and
// attribute-assignment flags, the type's configuration (choices, ranges,
// file filters, table columns, check box values) and the conditional
// visibility. The GUI builder's configuration pane, the user parameter
// definition dialog and the comparison of user parameters use it. What was
// not edited comes back from getDefinition() exactly as it was given.

#include "ui/param/def/parameter.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QVEXConditionalVisibilityPanel;
class QVEXDisclosureGroupBox;
namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class SingleStringValidator;
class ValidateFields;
} // namespace ui::param::model

class QVEXParameterDefinitionEditor : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXParameterDefinitionEditor(const ui::param::def::IUIContext* context,
                                         QWidget* parent = nullptr);
  ~QVEXParameterDefinitionEditor() override;

  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }
  // Shows the definition; nameEditable false keeps the name as it is (and
  // parameters without a name token never take one); reservedNames are
  // refused as new names.
  void setDefinition(const ui::param::def::Parameter& definition, bool nameEditable,
                     const QSet<QString>& reservedNames);
  ui::param::def::Parameter getDefinition() const;
  // The definition as given to setDefinition.
  const ui::param::def::Parameter& originalDefinition() const { return original_; }
  void setDefaultValue(const QVariant& value);
  // The names offered by the conditional visibility panel.
  void setParameterNames(const QStringList& names);
  // Deployment parameters the default value may refer to besides the
  // context's (those created while editing).
  void setExtraDeploymentParameters(const QStringList& names);
  // Deployment parameters the user created for the default value since the
  // last call.
  QStringList takeCreatedDeploymentParameters();
  bool hasCreatedDeploymentParameters() const { return !createdDeployment_.isEmpty(); }

  void setConfigurationOpen(bool open);
  QVEXDisclosureGroupBox* getDisclosureGroup();
  // The rows of the configuration table (choices, filters or columns).
  QAbstractItemModel* tableModel();
  QVEXConditionalVisibilityPanel* getConditionalVisibilityPanel();

  // Valid while the name and the configuration entries are.
  ui::param::model::ValidateFields* validator();
  // Why the name field's text is refused ("" when it is accepted).
  QString nameProblem() const;
  // Shows the current name again (after the owner refused an edit).
  void revertName();

  // Highlights; every call is also recorded (styleRecords()).
  void styleDefaultValue(const QColor& colour);
  void stylePrompt(const QColor& colour);
  void stylePublished(const QColor& colour);
  void styleRequired(const QColor& colour);
  void styleDisableAttrAssignment(const QColor& colour);
  void styleConfigurationGroup(const QColor& colour);
  // Codes of the comparison of definitions; section 0 settings, 1 choices.
  void styleConfiguration(const QList<int>& codes, int section, const QColor& colour);
  QList<QPair<QString, QColor>> styleRecords() const { return styleRecords_; }

  // The settings (section 0) and choice (section 1) codes of the settings
  // kind that a configuration row shows; -1 for none.
  static int settingsCodeOfRow(int settingsKind, const QString& rowName);
  // The configuration a parameter of the GUI type keyword starts with.
  static QString defaultConfiguration(const QString& guiType);

signals:
  // A finished edit of any field (text fields when editing finishes).
  void definitionEdited();
  // Return pressed in the name field: the user asks for the name.
  void nameConfirmed();

private:
  void buildConfiguration();
  void clearConfiguration();
  void populate();
  QString configFromWidgets() const;
  void addConfigRow(const QString& objectName, const QString& label, QWidget* field);
  void addTable(const QStringList& headers);
  void onTypeChanged();
  void fillDeploymentMenu();
  void createDeploymentParameter();
  void record(const QString& what, const QColor& colour);
  void emitEdited();
  int currentTypeCode() const;

  const ui::param::def::IUIContext* context_ = nullptr;
  ui::param::def::Parameter original_;
  ui::param::def::Parameter working_; // the original, or what a type change made of it
  QSet<QString> reservedNames_;
  bool nameEditable_ = true;
  bool readOnly_ = false;
  bool populating_ = false;
  QString populatedConfig_;
  QString populatedDefault_;
  QString populatedType_;
  // A typed password default and its sealed form, so that asking twice
  // gives one value.
  mutable QPair<QString, QString> sealedDefault_;
  QList<QPair<QString, QColor>> styleRecords_;

  QLineEdit* nameEdit_ = nullptr;
  QLabel* nameMessage_ = nullptr;
  QLineEdit* promptEdit_ = nullptr;
  QComboBox* typeCombo_ = nullptr;
  QComboBox* defaultCombo_ = nullptr;
  QToolButton* deploymentButton_ = nullptr;
  QMenu* deploymentMenu_ = nullptr;
  QStringList extraDeployment_;
  QStringList createdDeployment_;
  QCheckBox* publishedCheck_ = nullptr;
  QCheckBox* requiredCheck_ = nullptr;
  QCheckBox* disableAttrCheck_ = nullptr;
  QVEXDisclosureGroupBox* configGroup_ = nullptr;
  QFormLayout* configLayout_ = nullptr;
  QList<QWidget*> configRows_; // in the order of settingsCodeOfRow
  QStandardItemModel* table_ = nullptr;
  QTableView* tableView_ = nullptr;
  QVEXConditionalVisibilityPanel* conditionPanel_ = nullptr;
  ui::param::model::ValidateFields* validator_ = nullptr;
  ui::param::model::SingleStringValidator* nameValidator_ = nullptr;
};
