/*
 * Shows the version numbers of a definition in a combo box and reports the user's choice. The
 * window fills it and moves it with signals blocked, so versionSelected goes out for a user's
 * choice and not for the window's own updates.
 */
#include "vxteditorversionselector.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

VxtEditorVersionSelector::VxtEditorVersionSelector(QWidget* parent) : QWidget(parent)
{
  setMaximumWidth(300);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Version:"), this));
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("versionSelector"));
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  layout->addWidget(combo_);
  connect(combo_, &QComboBox::currentIndexChanged, this, &VxtEditorVersionSelector::onVersionSelected);
}

void VxtEditorVersionSelector::setVersions(const QList<ui::xform::def::TransformerVersion>& versions,
                                           int current)
{
  const bool blocked = combo_->blockSignals(true);
  combo_->clear();
  // The list must come newest first, since index 0 gets the "Latest version" label. Versions 3, 2,
  // 1 with current 2 give "3 (Latest version)", "2", "1" and select index 1. Each number is also
  // stored as item data, because the text is not always a bare number.
  for (int i = 0; i < versions.size(); ++i) {
    const int n = versions[i].number;
    combo_->addItem(QIcon(), i == 0 ? tr("%1 (Latest version)").arg(n) : QString::number(n), n);
  }
  const int at = combo_->findData(current);
  if (at >= 0)
    combo_->setCurrentIndex(at);
  combo_->blockSignals(blocked);
}

void VxtEditorVersionSelector::setCurrentVersionSilently(int version)
{
  const bool blocked = combo_->blockSignals(true);
  const int at = combo_->findData(version);
  if (at >= 0)
    combo_->setCurrentIndex(at);
  // Restoring the earlier value instead of passing false keeps an outer block in force.
  combo_->blockSignals(blocked);
}

void VxtEditorVersionSelector::onVersionSelected(int)
{
  // An emptied combo box has index -1 and no data to report.
  if (combo_->currentIndex() >= 0)
    emit versionSelected(combo_->currentData().toInt(), true);
}
