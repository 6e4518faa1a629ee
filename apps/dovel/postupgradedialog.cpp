/*
 * Builds the whole dialog in its constructor from one pass over the upgrade items. Upgraded items
 * become model rows, while the two kinds of failure are gathered as sets of type names. The layout
 * then follows from what was found: warnings first, the table of upgraded transformers next, and
 * the export choice with the OK button at the bottom.
 */
#include "postupgradedialog.h"

#include "transformerupgradereport.h"

#include "qvexext/qvexcheckbox.h"
#include "qvexext/qvexlabel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace detail {

PostUpgradeDialog::PostUpgradeDialog(const std::vector<TransformerUpgradeItem>& items)
    : QVEXDialog(nullptr), m_items(items)
{
  setObjectName(QStringLiteral("PostUpgradeDialog"));
  // Sorts the dialog's own copy; the caller's list keeps its order. The rows below are appended in
  // this sorted order.
  transformerupgrade::sortItems(m_items);
  setWindowTitle(tr("Transformer Upgrade Report"));

  // A third column only when the transformers come from several documents.
  bool oneDocument = true;
  // With an empty list the loop never runs, so front() is not called on it and the report keeps
  // two columns.
  for (const TransformerUpgradeItem& item : items)
    oneDocument = oneDocument && item.documentTitle == items.front().documentTitle;
  QStringList header{tr("Transformer Name"), tr("Transformer Type")};
  if (!oneDocument)
    header << tr("Document Title");
  // The dialog is the model's parent and deletes it; the view created later only refers to it. The
  // column count comes from the header, so each row must add the title cell under the same
  // condition as the header did.
  m_model = new QStandardItemModel(0, int(header.size()), this);
  m_model->setHorizontalHeaderLabels(header);

  // Sets, so that a type shared by many failed transformers is named once in its warning.
  QSet<QString> notFound;
  QSet<QString> individual;
  for (const TransformerUpgradeItem& item : std::as_const(m_items)) {
    // The outcome is cast to the enumeration here; a value without a case of its own falls to
    // default and leaves the item out of the report.
    switch (TransformerUpgradeOutcome(item.outcome)) {
    case TransformerUpgradeOutcome::Upgraded: {
      QList<QStandardItem*> row{new QStandardItem(item.transformerName),
                                new QStandardItem(item.transformerType)};
      if (!oneDocument)
        row << new QStandardItem(item.documentTitle);
      for (QStandardItem* cell : row)
        cell->setEditable(false);
      m_model->appendRow(row);
      break;
    }
    // The labels below are rich text: types from the workspace show as written.
    case TransformerUpgradeOutcome::DefinitionNotFound:
      notFound.insert(item.transformerType.toHtmlEscaped());
      break;
    case TransformerUpgradeOutcome::NeedsIndividualUpgrade:
      individual.insert(item.transformerType.toHtmlEscaped());
      break;
    default:
      break;
    }
  }

  auto* layout = new QVBoxLayout(this);
  // The shared heading appears when either set has entries, and each set then adds its own label.
  if (!notFound.isEmpty() || !individual.isEmpty()) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(60, 60));
    row->addWidget(icon);
    row->addWidget(new QVEXLabel(QStringLiteral("ERROR_LABEL"),
                                 tr("Could not upgrade the following transformers"), this));
    row->addStretch();
    layout->addLayout(row);
    if (!notFound.isEmpty()) {
      auto* label = new QVEXLabel(QStringLiteral("DOWNLOAD_FAIL_ERROR_LABEL"),
                                  transformerupgrade::definitionsNotFoundText(notFound), this);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
    if (!individual.isEmpty()) {
      auto* label = new QVEXLabel(QStringLiteral("WARNING_SKIP_ERROR_LABEL"),
                                  transformerupgrade::individualUpgradeText(individual), this);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
    // The line separates warnings from the table, so it is drawn only when both are shown.
    if (m_model->rowCount() > 0) {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      layout->addWidget(line);
    }
  }
  if (m_model->rowCount() > 0) {
    layout->addWidget(
        new QVEXLabel(QStringLiteral("SUCCESS_LABEL"),
                      QStringLiteral("<b>") + tr("Upgraded Transformers") + QStringLiteral("</b>"), this));
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("SUCCESS_TABLE"));
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    layout->addWidget(table);
  }
  auto* bottom = new QHBoxLayout;
  m_export = new QVEXCheckBox(QStringLiteral("EXPORT_REPORT_CHECKBOX"),
                              tr("Export transformer upgrade report"), this);
  // Ticked from the start, so exportRequested answers true unless the user clears the box.
  m_export->setChecked(true);
  bottom->addWidget(m_export);
  bottom->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
}

PostUpgradeDialog::~PostUpgradeDialog() = default;

// Reads the live check box, so it must be asked while the dialog still exists; accept() only
// closes it.
bool PostUpgradeDialog::exportRequested() const { return m_export->checkState() == Qt::Checked; }

} // namespace detail
