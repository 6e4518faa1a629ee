#pragma once
// An editing pane of the design window's docks: it holds one pending edit
// and pushes it onto the window's stack when the user leaves it with changes.

#include "vxtportid.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;
class QVEXCodeEditor;
class VxtExecutionParametersOperation;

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
  QPushButton* optionsButton() const { return options_; }
  VxtExecutionParametersOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override { return {}; }

private:
  QComboBox* featureHolding_;
  QVEXCodeEditor* editor_;
  QListWidget* macros_;
  QPushButton* options_;
  VxtExecutionParametersOperation* pending_ = nullptr;
};
