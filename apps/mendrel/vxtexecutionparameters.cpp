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
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

VxtExecutionParameters::VxtExecutionParameters(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtExecutionParameters"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Feature Holding:"), this));
  featureHolding_ = new QComboBox(this);
  featureHolding_->setObjectName(QStringLiteral("featureHolding"));
  featureHolding_->addItems({tr("None"), tr("Grouped"), tr("All")});
  row->addWidget(featureHolding_);
  row->addStretch(1);
  layout->addLayout(row);
  auto* splitter = new QSplitter(this);
  editor_ = new QVEXCodeEditor(0, splitter);
  editor_->setObjectName(QStringLiteral("executionTemplate"));
  macros_ = new QListWidget(splitter);
  macros_->setObjectName(QStringLiteral("macroList"));
  macros_->setToolTip(tr("Double-click a parameter to insert it at the cursor"));
  splitter->addWidget(editor_);
  splitter->addWidget(macros_);
  splitter->setStretchFactor(0, 4);
  layout->addWidget(splitter, 1);
  connect(macros_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { editor_->insertAtCursor(item->text()); });
}

VxtExecutionParameters::~VxtExecutionParameters() { delete pending_; }

void VxtExecutionParameters::updateMacroList(const QStringList& parameterNames)
{
  macros_->clear();
  for (const QString& name : parameterNames)
    macros_->addItem(QStringLiteral("$(") + name + QLatin1Char(')'));
}

void VxtExecutionParameters::loadVersion(const ui::xform::def::TransformerVersion& version)
{
  setFeatureHoldingIndex(version.featureHoldingIndex.value_or(0));
  editor_->setPlainText(version.executionLines.join(QLatin1Char('\n')));
  delete pending_;
  pending_ = new VxtExecutionParametersOperation(this, featureHoldingIndex(), templateText());
}

void VxtExecutionParameters::writeToVersion(ui::xform::def::TransformerVersion& version) const
{
  version.featureHoldingIndex = featureHoldingIndex();
  version.executionLines = templateText().split(QLatin1Char('\n'));
}

void VxtExecutionParameters::setFeatureHoldingIndex(int index)
{
  featureHolding_->setCurrentIndex(index >= 0 && index < featureHolding_->count() ? index : 0);
}

int VxtExecutionParameters::featureHoldingIndex() const { return featureHolding_->currentIndex(); }

void VxtExecutionParameters::replaceTemplateText(const QString& text) { editor_->replaceText(text, true); }

QString VxtExecutionParameters::templateText() const { return editor_->text(); }

int VxtExecutionParameters::commitEdits(bool*)
{
  return VxtPaneSupport::commitPending(pending_, [this] {
    return new VxtExecutionParametersOperation(this, featureHoldingIndex(), templateText());
  });
}
