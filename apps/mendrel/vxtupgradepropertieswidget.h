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

  // Loads the version of that number; `versions` come newest first, and
  // the first is the one the edited version's ports map onto.
  void loadVersion(int number, const QList<ui::xform::def::TransformerVersion>& versions);
  void setProperties(const std::optional<ui::xform::def::UpgradeData>& data);
  std::optional<ui::xform::def::UpgradeData> collectProperties() const;
  QStringList validationMessages() const;
  // Adds a mapping row (the table's "Add Mapping" button adds an empty one).
  void addMappingRow(const QString& currentPort, const QString& newPort,
                     std::optional<ui::xform::def::PortDirection> direction = std::nullopt);

  QGroupBox* replacedByGroup() const { return replacedByGroup_; }
  QComboBox* replacedVersionBox() const { return versionCombo_; }
  QLineEdit* replacedByEdit() const { return replacedBy_; }
  QLineEdit* replacedVersionEdit() const { return replacedVersion_; }
  QTableWidget* mappingTable() const { return mappings_; }
  QLabel* hintLabel() const { return hint_; }
  bool isLatestVersion() const { return isLatest_; }
  VxtUpgradePropertiesOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override;

public slots:
  void onPortListChanged(const QStringList& inputNames, const QStringList& outputNames);

private:
  // The terms of one complete row that validation and the repair share.
  struct RowTerms
  {
    QString current, next, direction;
    bool curIn = false, curOut = false, newIn = false, newOut = false, freeNew = false;
    bool canIn() const { return curIn && (freeNew || newIn); }
    bool canOut() const { return curOut && (freeNew || newOut); }
  };
  std::optional<RowTerms> rowTerms(int row) const;
  void refreshProblems();
  void revertReplacedBy(const std::optional<ui::xform::def::ReplacedBy>& old);
  void enforceValidRows();
  void writeCell(int row, int column, const QString& text);
  void updateMode();
  void updateDirectionColumn();
  QStringList currentChoices() const;
  QStringList newChoices() const;
  void onReplacedByToggled(bool checked);

  QGroupBox* replacedByGroup_;
  QComboBox* versionCombo_;
  QLineEdit* replacedBy_;
  QLineEdit* replacedVersion_;
  QLabel* hint_;
  QTableWidget* mappings_;
  QLabel* problems_;
  QVEXChoiceDelegate* currentDelegate_;
  QVEXChoiceDelegate* newDelegate_;
  QStringList currentInputs_, currentOutputs_;
  QStringList newInputs_, newOutputs_;
  bool isLatest_ = false;
  VxtUpgradePropertiesOperation* pending_ = nullptr;
};
