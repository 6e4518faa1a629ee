/*
 * Asks for the formats and datasets from which a workspace is generated, offering only installed
 * formats that can read or write as needed. Changes to either format or to the reader dataset run
 * updateOk, which judges the input through the same getters the caller uses after the dialog
 * closes. What enables OK is therefore exactly what the caller receives.
 */
#include "dovgenerateworkspacedialog.h"

#include "qvexext/qvexfilechoosers.h"
#include "vexobj/formatregistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void fillFormats(QComboBox* combo, bool readers)
{
  QStringList names = vex::FormatRegistry::instance().formatNames();
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : std::as_const(names)) {
    const auto info = vex::FormatRegistry::instance().find(name);
    if (!info || !(readers ? info->reader : info->writer) || !info->installed)
      continue;
    // The item shows the long name but carries the short one as its data, which select() searches
    // and the getters return. A format with the long name "Comma Separated Value" and the name
    // "CSV" is shown as "Comma Separated Value (CSV)" and read back as "CSV".
    combo->addItem(info->longName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(info->longName, name),
                   name);
  }
}

// Matches the item's data, not its visible text. An unknown or empty format leaves the current
// choice standing instead of clearing it.
void select(QComboBox* combo, const QString& format)
{
  const int index = combo->findData(format);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

} // namespace

DovGenerateWorkspaceDialog::DovGenerateWorkspaceDialog(QWidget* parent, const QString& readerFormat)
    : QVEXDialog(QStringLiteral("dov_generate_workspace"), parent)
{
  setObjectName(QStringLiteral("GenerateWorkspaceDialog"));
  setWindowTitle(tr("Generate Workspace"));
  m_readerFormat = new QComboBox(this);
  m_readerFormat->setObjectName(QStringLiteral("ReaderFormat"));
  fillFormats(m_readerFormat, true);
  // A combo box selects its first item when it is filled. Clearing that makes readerFormat()
  // empty, so OK waits for a deliberate choice.
  m_readerFormat->setCurrentIndex(-1);
  m_readerDataset = new QLineEdit(this);
  m_readerDataset->setObjectName(QStringLiteral("ReaderDataset"));
  auto* browse = new QPushButton(tr("..."), this);
  browse->setObjectName(QStringLiteral("BrowseReaderDataset"));
  auto* readerRow = new QHBoxLayout;
  readerRow->addWidget(m_readerDataset, 1);
  readerRow->addWidget(browse);
  m_writerFormat = new QComboBox(this);
  m_writerFormat->setObjectName(QStringLiteral("WriterFormat"));
  fillFormats(m_writerFormat, false);
  m_writerFormat->setCurrentIndex(-1);
  m_writerDataset = new QLineEdit(this);
  m_writerDataset->setObjectName(QStringLiteral("WriterDataset"));

  auto* form = new QFormLayout;
  form->addRow(tr("Reader Format:"), m_readerFormat);
  form->addRow(tr("Reader Dataset:"), readerRow);
  form->addRow(tr("Writer Format:"), m_writerFormat);
  form->addRow(tr("Writer Dataset:"), m_writerDataset);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_buttons);

  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &DovGenerateWorkspaceDialog::browseReaderDataset);
  connect(m_readerFormat, &QComboBox::currentIndexChanged, this, &DovGenerateWorkspaceDialog::updateOk);
  connect(m_writerFormat, &QComboBox::currentIndexChanged, this, &DovGenerateWorkspaceDialog::updateOk);
  connect(m_readerDataset, &QLineEdit::textChanged, this, &DovGenerateWorkspaceDialog::updateOk);
  // Preselecting comes after the buttons exist and the signals are connected, because updateOk
  // uses m_buttons. The direct call below is still needed: when the given format is not found, the
  // index does not change and no signal arrives to set the first state of OK.
  select(m_readerFormat, readerFormat);
  updateOk();
}

// With no item chosen the current data is an invalid QVariant, which turns into an empty string.
QString DovGenerateWorkspaceDialog::readerFormat() const { return m_readerFormat->currentData().toString(); }
QString DovGenerateWorkspaceDialog::readerDataset() const { return m_readerDataset->text().trimmed(); }
QString DovGenerateWorkspaceDialog::writerFormat() const { return m_writerFormat->currentData().toString(); }
QString DovGenerateWorkspaceDialog::writerDataset() const { return m_writerDataset->text().trimmed(); }

void DovGenerateWorkspaceDialog::setReaderFormat(const QString& format) { select(m_readerFormat, format); }
void DovGenerateWorkspaceDialog::setReaderDataset(const QString& dataset)
{
  m_readerDataset->setText(dataset);
}
void DovGenerateWorkspaceDialog::setWriterFormat(const QString& format) { select(m_writerFormat, format); }
void DovGenerateWorkspaceDialog::setWriterDataset(const QString& dataset)
{
  m_writerDataset->setText(dataset);
}

// The writer dataset may stay empty; the other three values may not. A reader dataset of blanks
// alone is trimmed to nothing and keeps OK disabled.
void DovGenerateWorkspaceDialog::updateOk()
{
  m_buttons->button(QDialogButtonBox::Ok)
      ->setEnabled(!readerFormat().isEmpty() && !readerDataset().isEmpty() && !writerFormat().isEmpty());
}

void DovGenerateWorkspaceDialog::browseReaderDataset()
{
  const QString path =
      QVEXSelectFileToOpen(this, tr("Select Reader Dataset"), readerDataset(), tr("All Files (*)"));
  // An empty path keeps what was typed before. A new one raises textChanged, so OK is updated
  // without a call here.
  if (!path.isEmpty())
    m_readerDataset->setText(path);
}
