#pragma once
// An editing pane of the design window's docks: it holds one pending edit
// and pushes it onto the window's stack when the user leaves it with changes.

#include "vxtportid.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QVEXChoiceDelegate;
class VxtUpgradePropertiesOperation;

class VxtUpgradePropertiesWidget : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtUpgradePropertiesWidget(QWidget* window);
  ~VxtUpgradePropertiesWidget() override;

  void loadVersion(int number, const QList<ui::xform::def::TransformerVersion>& versions);
  void setProperties(const std::optional<ui::xform::def::UpgradeData>& data);
  std::optional<ui::xform::def::UpgradeData> collectProperties() const;
  QStringList validationMessages() const;
  // Adds a mapping row (the table's "Add Mapping" button does the same).
  void addMappingRow(const QString& currentPort, const QString& newPort, bool output);

  QGroupBox* replacedByGroup() const { return replacedByGroup_; }
  QComboBox* replacedVersionBox() const { return versionCombo_; }
  QLineEdit* replacedByEdit() const { return replacedBy_; }
  QLineEdit* replacedVersionEdit() const { return replacedVersion_; }
  QTableWidget* mappingTable() const { return mappings_; }
  VxtUpgradePropertiesOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override;

public slots:
  void onPortListChanged(const QStringList& inputNames, const QStringList& outputNames);

private:
  void refreshProblems();
  // The problem of one mapping row as rich text, empty when it is sound.
  QString mappingProblem(const ui::xform::def::PortMapping& mapping) const;
  void enforceValidRows();
  void addRow(const QString& currentPort, const QString& newPort,
              std::optional<ui::xform::def::PortDirection> direction);
  std::optional<ui::xform::def::PortMapping> rowMapping(int row) const;
  void updateDirectionColumn();

  QGroupBox* replacedByGroup_;
  QComboBox* versionCombo_;
  QLineEdit* replacedBy_;
  QLineEdit* replacedVersion_;
  QTableWidget* mappings_;
  QLabel* problems_;
  QVEXChoiceDelegate* currentDelegate_;
  QVEXChoiceDelegate* newDelegate_;
  QStringList currentInputs_, currentOutputs_;
  QStringList olderInputs_, olderOutputs_;
  bool hasOlder_ = false;
  int olderNumber_ = 0;
  VxtUpgradePropertiesOperation* pending_ = nullptr;
};
