/*
 * Fills a two-column table from the name-to-count hash in the constructor and turns a click on OK
 * into a stored preference plus acceptance. The table reads through a proxy over a plain item
 * model, both children of the dialog, so they live as long as it does. The checkbox is consulted
 * just once, in setDoNotShowAgain(). Size is loaded and saved under one shared key.
 */
#include "qvexunexpectedinputdlg.h"

#include "qvexext/qvexcheckbox.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexnaturalsortproxymodel.h"
#include "qvexext/qvextableview.h"
#include "vexuicore/settingsmanager.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const QString kSizeKey = QStringLiteral("UnexpectedInputDialog");
}

QVEXUnexpectedInputDlg::QVEXUnexpectedInputDlg(const QHash<QString, QString>& unexpected, QWidget* parent)
    : QVEXDialog(parent)
{
  setWindowTitle(tr("Unexpected Input"));
  auto* message = new QVEXLabel(
      QStringLiteral("Message"),
      tr("During translation, some features were read that did not match a reader feature type in the "
         "workspace.<br>This can happen if the reader dataset is changed, or a reader feature type removed "
         "or "
         "renamed.<br><br>The following unexpected feature types were read:"),
      this);

  auto* model = new QStandardItemModel(this);
  model->setHorizontalHeaderLabels({tr("Feature type"), tr("Feature count")});
  int row = 0;
  // QHash iterates in no defined order, so the source rows are in arbitrary order; row advances
  // together with the iterator to keep a name and its count on one line.
  for (auto it = unexpected.cbegin(); it != unexpected.cend(); ++it, ++row) {
    model->setItem(row, 0, new QStandardItem(it.key()));
    model->setItem(row, 1, new QStandardItem(it.value()));
  }
  auto* proxy = new QVEXNaturalSortProxyModel(this);
  proxy->setSourceModel(model);

  m_table = new QVEXTableView(this);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  m_table->setSingleClickEditEnabled(true);
  m_table->setModel(proxy);

  m_doNotShowAgain =
      new QVEXCheckBox(QStringLiteral("DoNotShowThisAgain"), tr("Do not show this dialog again"), this);
  m_doNotShowAgain->setChecked(false);

  // Made before the button box and the layout, so that it stays in the row
  // placed here.
  QPushButton* help = addHelpButton();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(help);
  bottom->addStretch(1);
  bottom->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message);
  layout->addWidget(m_table);
  layout->addWidget(m_doNotShowAgain);
  layout->addSpacing(5);
  layout->addLayout(bottom);

  // OK is wired to setDoNotShowAgain() and not straight to accept(), because that slot is what
  // writes the preference before closing.
  connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
          &QVEXUnexpectedInputDlg::setDoNotShowAgain);
}

void QVEXUnexpectedInputDlg::setDoNotShowAgain()
{
  // The stored value is the inverse of the box: checked writes false (do not show), unchecked
  // writes true, so accepting with the box clear also writes the setting.
  ui::core::SettingsManager::instance()->setValue(
      ui::core::kSwitch, QStringLiteral("Show Unexpected Input Dialog"), !m_doNotShowAgain->isChecked());
  accept();
}

void QVEXUnexpectedInputDlg::loadSettings() { loadSizeSettings(kSizeKey); }

void QVEXUnexpectedInputDlg::saveSettings() { saveSizeSettings(kSizeKey); }
