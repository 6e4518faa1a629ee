/*
 * Declares four QWidget panes that also implement IVxtOperationWidget, so the same commitEdits and
 * errorText calls work on each. Values enter a pane through its load or set methods and come back
 * through its getters, write methods or collectProperties. The pending_ pointer ties these to
 * undo: VxtPaneSupport::commitPending takes the operation out, captures the new state, gives it to
 * the window's stack and stores a fresh one built from the committed values. A load therefore has
 * to happen before a commit can have anything to compare.
 */
#pragma once
// The editing panes in the design window's docks: the transformer's
// properties, the execution instructions, the version information and the
// upgrade properties of the shown version. Each holds one pending edit
// (an operation built from what it last loaded or committed) and pushes it
// onto the window's stack when the user leaves the pane with changes.

#include "vxtportid.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class QVEXChoiceDelegate;
class QVEXCodeEditor;
// The operation classes are only forward declared here, so code that deletes a pending_ or calls
// into it must be compiled where the full class is visible.
class VxtExecutionParametersOperation;
class VxtTransformerPropertiesOperation;
class VxtUpgradePropertiesOperation;
class VxtVersionInfoOperation;

// Checks a package name: exactly two parts of letters, digits, "_", "-"
// separated by one "."; false with the reason appended to message.
bool packageNameValid(const QString& value, QString& message);

// packageEdit_ and packageProblem_ start as null because the package name belongs to the
// withPackage variant alone. The other widget pointers have no initializer, so the constructor
// must set each of them.
class VxtTransformerProperties : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  // withPackage: the New Transformer dialog's variant, which begins with
  // the package name.
  VxtTransformerProperties(bool withPackage, QWidget* parent);
  ~VxtTransformerProperties() override;

  void writeToTransformer(ui::xform::def::Transformer& transformer) const;
  void setProperties(const QStringList& aliases, const QStringList& categories, const QStringList& comments,
                     const std::optional<ui::xform::def::DecorationInfo>& decoration);
  void setNames(const QString& packageName, const QString& name);
  void resetPending();

  QStringList aliases() const;
  QStringList categories() const;
  QStringList commentLines() const;
  std::optional<ui::xform::def::DecorationInfo> decoration() const;

  // Can be null when the pane was made without a package field; check it before use.
  QLineEdit* packageEdit() const { return packageEdit_; }
  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* aliasesEdit() const { return aliasesEdit_; }
  QLineEdit* categoriesEdit() const { return categoriesEdit_; }
  QLineEdit* decorationEdit() const { return decorationEdit_; }
  QCheckBox* decorationLeftBox() const { return decorationLeft_; }
  QPlainTextEdit* commentsEdit() const { return comments_; }
  // Use the result at once and do not keep it. A commit through commitPending moves the object
  // into the operation stack and puts another one here, so a stored pointer no longer describes
  // the pane's pending edit.
  VxtTransformerPropertiesOperation* pendingOperation() const { return pending_; }

  // The problems of the entered values, one text each.
  QStringList problems() const;

  // In commitPending a result of 1 means that nothing was pushed (no pending operation, no changes
  // or no window) and 0 means that an operation went onto the stack, so 0 is not a failure there.
  int commitEdits(bool* asked) override;
  QString errorText() const override;

signals:
  void validityChanged(bool valid);

private:
  void refreshProblems();

  QLineEdit* packageEdit_ = nullptr;
  QLineEdit* nameEdit_;
  QLineEdit* aliasesEdit_;
  QLineEdit* categoriesEdit_;
  QLineEdit* decorationEdit_;
  QCheckBox* decorationLeft_;
  QPlainTextEdit* comments_;
  QLabel* packageProblem_ = nullptr;
  QLabel* nameProblem_;
  QLabel* categoriesProblem_;
  // A raw pointer whose ownership moves: commitPending sets it to null before it runs the
  // operation, so a nested commit finds nothing to push instead of pushing the same edit twice.
  VxtTransformerPropertiesOperation* pending_ = nullptr;
};

class VxtExecutionParameters : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtExecutionParameters(QWidget* window);
  ~VxtExecutionParameters() override;

  void updateMacroList(const QStringList& parameterNames);
  void loadVersion(const ui::xform::def::TransformerVersion& version);
  void writeToVersion(ui::xform::def::TransformerVersion& version) const;
  void setFeatureHoldingIndex(int index);
  int featureHoldingIndex() const;
  void replaceTemplateText(const QString& text);
  QString templateText() const;

  QComboBox* featureHoldingBox() const { return featureHolding_; }
  QVEXCodeEditor* templateEditor() const { return editor_; }
  QListWidget* macroList() const { return macros_; }
  VxtExecutionParametersOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  // The empty text means that this pane never reports an error of its own.
  QString errorText() const override { return {}; }

private:
  QComboBox* featureHolding_;
  QVEXCodeEditor* editor_;
  QListWidget* macros_;
  VxtExecutionParametersOperation* pending_ = nullptr;
};

class VxtVersionInfoWidget : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtVersionInfoWidget(QWidget* window);
  ~VxtVersionInfoWidget() override;

  void loadVersion(const QStringList& whatChanged, const std::optional<QString>& warning,
                   const QStringList& developerComments);
  void setVersionInfo(const QStringList& whatChanged, const std::optional<QString>& warning,
                      const QStringList& developerComments);
  QStringList whatChangedLines() const;
  // The warning is loaded as an optional but read back as plain text, so a caller that needs "no
  // warning" must derive it from the text.
  QString upgradeWarningText() const;
  QStringList developerCommentLines() const;

  QVEXCodeEditor* whatChangedEditor() const { return whatChanged_; }
  QVEXCodeEditor* warningEditor() const { return warning_; }
  QVEXCodeEditor* developerCommentsEditor() const { return developer_; }
  VxtVersionInfoOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override { return {}; }

private:
  QVEXCodeEditor* whatChanged_;
  QVEXCodeEditor* warning_;
  QVEXCodeEditor* developer_;
  VxtVersionInfoOperation* pending_ = nullptr;
};

class VxtUpgradePropertiesWidget : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtUpgradePropertiesWidget(QWidget* window);
  ~VxtUpgradePropertiesWidget() override;

  // Takes the whole version list and not just the shown version, because the pane also keeps port
  // names of an older one.
  void loadVersion(int number, const QList<ui::xform::def::TransformerVersion>& versions);
  void setProperties(const std::optional<ui::xform::def::UpgradeData>& data);
  std::optional<ui::xform::def::UpgradeData> collectProperties() const;
  QStringList validationMessages() const;
  // Adds a mapping row (the table's "Add Mapping" button does the same).
  void addMappingRow(const QString& currentPort, const QString& newPort, bool output);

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

  QLineEdit* replacedBy_;
  QLineEdit* replacedVersion_;
  QTableWidget* mappings_;
  QLabel* problems_;
  // A Qt item view does not take ownership of a delegate set on it, so these two need an owner of
  // their own.
  QVEXChoiceDelegate* currentDelegate_;
  QVEXChoiceDelegate* newDelegate_;
  QStringList currentInputs_, currentOutputs_;
  QStringList olderInputs_, olderOutputs_;
  // olderNumber_ starts at 0 while this is false, so check the flag before reading the number as a
  // version.
  bool hasOlder_ = false;
  int olderNumber_ = 0;
  VxtUpgradePropertiesOperation* pending_ = nullptr;
};
