/*
 * Builds the editing pane for a feature holding choice and an execution template, with a list of
 * parameter macros that can be put into the template. The widgets hold the current values: loading
 * fills them and writing reads them back. Beside them the pane keeps one pending operation holding
 * the state that edits are compared with, so it has to be renewed whenever a version is loaded.
 * Committing hands that operation to VxtPaneSupport together with a factory for its successor.
 */
#include "vxtexecutionparameters.h"

#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparametersoperation.h"
#include "vxtpanesupport.h"
#include "vxttransformerpropertiesoperation.h"
#include "vxtupgradepropertiesoperation.h"
#include "vxtversioninfooperation.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparameter.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

VxtExecutionParameters::VxtExecutionParameters(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtExecutionParameters"));
  featureHolding_ = new QVEXComboBox(QStringLiteral("FeatureCombobox"), this);
  editor_ = new QVEXCodeEditor(0, this);
  editor_->setObjectName(QStringLiteral("ExecutionCodeEditor"));
  options_ = new QPushButton(this);
  options_->setObjectName(QStringLiteral("executionEditorPushButton"));
  macros_ = new QListWidget(this);
  macros_->setObjectName(QStringLiteral("ParameterAccordian"));
  macros_->setToolTip(tr("Parameters: double-click one, or press Enter, to insert it at the cursor"));

  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Feature Holding:"), this));
  row->addWidget(featureHolding_);
  row->addStretch(1);
  // The position in this list is what gets stored in a version: None is 0, Grouped is 1 and All is
  // 2. Reordering the entries would change the meaning of stored indexes.
  featureHolding_->addItems({tr("None"), tr("Grouped"), tr("All")});
  layout->addLayout(row);

  auto* group = new QGroupBox(tr("Execution Instruction Template"), this);
  group->setObjectName(QStringLiteral("ExecutionTemplateGroup"));
  group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* inner = new QVBoxLayout(group);
  // The parameters sit beside the template they are put into.
  auto* splitter = new QSplitter(group);
  splitter->addWidget(editor_);
  splitter->addWidget(macros_);
  splitter->setStretchFactor(0, 4);
  inner->addWidget(splitter, 1);
  auto* menu = new QMenu(options_);
  menu->setObjectName(QStringLiteral("executionEditorMenu"));
  editor_->populateMenu(menu, false);
  options_->setText(tr("&Options"));
  options_->setMenu(menu);
  inner->addWidget(options_, 0, Qt::AlignLeft);
  layout->addWidget(group, 1);
  // The text comes from the item's user data, and focus goes back to the editor so that typing
  // continues after the inserted macro.
  connect(macros_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    editor_->insertAtCursor(item->data(Qt::UserRole).toString());
    editor_->setFocus();
  });
}

VxtExecutionParameters::~VxtExecutionParameters() { delete pending_; }

void VxtExecutionParameters::updateMacroList(const QStringList& parameterNames)
{
  macros_->clear();
  for (const QString& name : parameterNames) {
    // A parameter named WIDTH is listed and inserted as $(WIDTH).
    const QString macro = QStringLiteral("$(") + name + QLatin1Char(')');
    auto* item = new QListWidgetItem(QVEXParameter::icon(3), macro, macros_);
    item->setData(Qt::UserRole, macro);
  }
}

void VxtExecutionParameters::loadVersion(const ui::xform::def::TransformerVersion& version)
{
  const QString text = version.executionLines.join(QLatin1Char('\n'));
  setFeatureHoldingIndex(version.featureHoldingIndex.value_or(0));
  editor_->setText(text);
  // The widgets are filled first because the new operation takes its index from the combo box. A
  // stored index of 7 shows as 0 and is remembered as 0, so loading alone does not count as an
  // edit of the index.
  delete pending_;
  // A stored index outside the three choices shows as None, and is one.
  pending_ = new VxtExecutionParametersOperation(this, featureHoldingIndex(), text);
}

void VxtExecutionParameters::writeToVersion(ui::xform::def::TransformerVersion& version) const
{
  // The index is written even if the loaded version had none, in which case it is 0. Splitting
  // keeps empty parts, so an empty template is written as one empty line.
  version.featureHoldingIndex = featureHoldingIndex();
  version.executionLines = templateText().split(QLatin1Char('\n'));
}

void VxtExecutionParameters::setFeatureHoldingIndex(int index)
{
  // Anything outside 0 to 2, such as -1 or 3, selects None.
  featureHolding_->setCurrentIndex(index >= 0 && index < featureHolding_->count() ? index : 0);
}

int VxtExecutionParameters::featureHoldingIndex() const { return featureHolding_->currentIndex(); }

void VxtExecutionParameters::replaceTemplateText(const QString& text) { editor_->replaceText(text, true); }

QString VxtExecutionParameters::templateText() const { return editor_->text(); }

int VxtExecutionParameters::commitEdits(bool*)
{
  // The factory reads the widgets when it is called, so the operation it makes takes the values
  // shown at that moment as its old state. The bool argument is left untouched.
  return VxtPaneSupport::commitPending(pending_, [this] {
    return new VxtExecutionParametersOperation(this, featureHoldingIndex(), templateText());
  });
}
