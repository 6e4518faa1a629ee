/*
 * Turns a workspace's reader and writer datasets into a text file of engine commands, one command
 * per run. The constructor keeps the ten lists it receives and fills the table from them; after
 * that the datasets are read from the table cells, while the parameter names still come from the
 * lists. Accepting goes through done(), which has writeExecuteFile() store the lines
 * executeLines() builds and closes the dialog only when that worked. Rows stay in the order
 * readers, then writers, because executeLines() finds a row's parameter name by its position.
 */
#include "qvexbatchdeploywizard.h"

#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexmessagebox.h"
#include "seams/dialogscript.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The header labels in the constructor follow this order, so a new column goes into both.
// ColumnCount stays last because it sizes the table.
enum Column
{
  RoleColumn,
  DescriptionColumn,
  FormatColumn,
  ParameterColumn,
  DatasetsColumn,
  ColumnCount
};

// Joins datasets and appears in the hint, but datasetsOfRow() splits at the bare semicolon and
// trims. Another separator would have to be a semicolon with nothing but blanks around it.
const QString kDatasetSeparator = QStringLiteral("; ");

// Clears the editable flag; the Datasets cells are made as plain items instead, so they are the
// ones the user can change.
QTableWidgetItem* fixedItem(const QString& text)
{
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

} // namespace

QVEXBatchDeployWizard::QVEXBatchDeployWizard(
    const QStringList& readerDescriptions, const QStringList& readerFormats, const QStringList& readerNames,
    const QStringList& readerDatasetParameters, const QStringList& readerDatasets,
    const QStringList& writerDescriptions, const QStringList& writerFormats, const QStringList& writerNames,
    const QStringList& writerDatasetMacros, const QStringList& writerDatasets, const QString& workspacePath,
    const QString& engineCommand, QWidget* parent)
    : QVEXDialog(parent), m_workspacePath(workspacePath), m_engineCommand(engineCommand)
{
  // Positions 0 to 4 hold the reader lists and 5 to 9 the writer lists, both in the order
  // description, format, name, dataset parameter, datasets. The rows and executeLines() address
  // the lists by these numbers.
  m_lists = {readerDescriptions, readerFormats, readerNames, readerDatasetParameters, readerDatasets,
             writerDescriptions, writerFormats, writerNames, writerDatasetMacros,     writerDatasets};
  setObjectName(QStringLiteral("batchDeployWizard"));
  setWindowTitle(tr("Batch Deploy"));
  setResizable(true);

  auto* layout = new QVBoxLayout(this);
  auto* workspace = new QLabel(tr("Workspace: %1").arg(QDir::toNativeSeparators(workspacePath)), this);
  // A file name is shown as written.
  workspace->setTextFormat(Qt::PlainText);
  layout->addWidget(workspace);
  layout->addWidget(new QLabel(
      tr("List the datasets of each run, separated by \"%1\": one run per dataset.").arg(kDatasetSeparator),
      this));

  m_table = new QTableWidget(0, ColumnCount, this);
  m_table->setObjectName(QStringLiteral("datasets"));
  m_table->setHorizontalHeaderLabels(
      {tr("Role"), tr("Description"), tr("Format"), tr("Parameter"), tr("Datasets")});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->setVisible(false);
  // The name list at first + 2 decides how many rows are added; the other lists may be shorter,
  // since value(i) answers an empty string past the end. For writers first is 5, so the parameter
  // comes from list 8 and the datasets from list 9.
  const auto addRows = [&](const QString& role, int first) {
    const QStringList& names = m_lists.at(first + 2);
    for (int i = 0; i < names.size(); ++i) {
      const int row = m_table->rowCount();
      m_table->insertRow(row);
      m_table->setItem(row, RoleColumn, fixedItem(role));
      m_table->setItem(row, DescriptionColumn, fixedItem(m_lists.at(first).value(i)));
      m_table->setItem(row, FormatColumn, fixedItem(m_lists.at(first + 1).value(i)));
      m_table->setItem(row, ParameterColumn, fixedItem(m_lists.at(first + 3).value(i)));
      m_table->setItem(row, DatasetsColumn, new QTableWidgetItem(m_lists.at(first + 4).value(i)));
    }
  };
  // Readers must go in first: executeLines() takes the first m_lists.at(2).size() rows for
  // readers.
  addRows(tr("Reader"), 0);
  addRows(tr("Writer"), 5);
  m_table->resizeColumnsToContents();
  layout->addWidget(m_table);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(tr("Execute file:"), this));
  m_executeFile = new QLineEdit(proposedExecuteFileName(), this);
  m_executeFile->setObjectName(QStringLiteral("executeFile"));
  fileRow->addWidget(m_executeFile, 1);
  auto* browse = new QPushButton(tr("Browse..."), this);
  browse->setObjectName(QStringLiteral("browse"));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString path = QVEXSelectFileToSave(this, tr("Execute File"), m_executeFile->text(),
                                              tr("Text Files (*.txt);;All Files (*)"));
    if (!path.isEmpty())
      m_executeFile->setText(path);
  });
  fileRow->addWidget(browse);
  layout->addLayout(fileRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Create"));
  // accept() ends in done(), so the Create button writes the file before the dialog can close.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Puts the execute file beside the workspace: "/w/.roads.v2.vxw" has the complete base name
// ".roads.v2", loses its leading dot and gives "/w/roads.v2_batch.txt". Without a workspace path
// the field starts empty, and done() insists on a file.
QString QVEXBatchDeployWizard::proposedExecuteFileName() const
{
  if (m_workspacePath.isEmpty())
    return QString();
  const QFileInfo info(m_workspacePath);
  // A hidden working copy still proposes a visible execute file.
  QString base = info.completeBaseName();
  while (base.startsWith(QLatin1Char('.')))
    base.remove(0, 1);
  return info.absolutePath() + QLatin1Char('/') + base + QStringLiteral("_batch.txt");
}

// The path done() last wrote, not the text of the field, which may have been edited since without
// being accepted.
QString QVEXBatchDeployWizard::getExecuteFileName() const { return m_executeFileName; }

void QVEXBatchDeployWizard::setExecuteFileName(const QString& path) { m_executeFile->setText(path); }

int QVEXBatchDeployWizard::rowCount() const { return m_table->rowCount(); }

// Parts that are blank after trimming are dropped, so "a.csv; ;b.csv;" gives a.csv and b.csv. A
// row outside the table gives an empty list.
QStringList QVEXBatchDeployWizard::datasetsOfRow(int row) const
{
  const QTableWidgetItem* item = m_table->item(row, DatasetsColumn);
  QStringList datasets;
  for (const QString& part : (item ? item->text() : QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty())
      datasets << part.trimmed();
  return datasets;
}

// Replaces the cell's whole text; a row outside the table is ignored.
void QVEXBatchDeployWizard::setDatasetsOfRow(int row, const QStringList& datasets)
{
  if (QTableWidgetItem* item = m_table->item(row, DatasetsColumn))
    item->setText(datasets.join(kDatasetSeparator));
}

// Backslashes are doubled first: done after the quotes, that step would also double the
// backslashes just put in front of them. For example, a\b"c becomes "a\\b\"c" with its enclosing
// quotes.
QString QVEXBatchDeployWizard::quoted(const QString& value)
{
  QString text = value;
  text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  text.replace(QLatin1Char('"'), QLatin1String("\\\""));
  // A line end in a value must not start another command.
  text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// The longest dataset list sets the number of runs. The count starts at 1, so a table without
// datasets still yields one command holding just the engine and the workspace.
QStringList QVEXBatchDeployWizard::executeLines() const
{
  const int readers = m_lists.at(2).size();
  QList<QStringList> datasets;
  int runs = 1;
  for (int row = 0; row < rowCount(); ++row) {
    datasets << datasetsOfRow(row);
    runs = qMax(runs, int(datasets.last().size()));
  }
  QStringList lines;
  lines << QStringLiteral("# Batch deployment of ") + quoted(m_workspacePath);
  for (int run = 0; run < runs; ++run) {
    QString line = m_engineCommand + QLatin1Char(' ') + quoted(m_workspacePath);
    for (int row = 0; row < rowCount(); ++row) {
      const QStringList& values = datasets.at(row);
      // A row without datasets adds no option to the command, and this check also keeps the index
      // below from becoming -1.
      if (values.isEmpty())
        continue;
      const QString name = row < readers ? m_lists.at(3).value(row) : m_lists.at(8).value(row - readers);
      if (name.isEmpty())
        continue;
      // A shorter list repeats its last entry: with three datasets in one row and one in another,
      // runs 0, 1 and 2 take entries 0, 1 and 2 of the first row and entry 0 of the second each
      // time.
      line += QStringLiteral(" --") + name + QLatin1Char(' ') +
              quoted(values.value(qMin(run, values.size() - 1)));
    }
    lines << line;
  }
  return lines;
}

bool QVEXBatchDeployWizard::writeExecuteFile(const QString& path, QString& error) const
{
  // QSaveFile writes to a temporary file and replaces the target on commit(), so a failure leaves
  // an earlier execute file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString();
    return false;
  }
  file.write((executeLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  // The result of write() needs no check of its own, since commit() also fails after a write
  // error.
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

// A failed acceptance returns before the base class is reached, which keeps the dialog open with
// its entries for another try. Cancelling skips the writing altogether.
void QVEXBatchDeployWizard::done(int result)
{
  if (result == QDialog::Accepted) {
    const QString path = m_executeFile->text().trimmed();
    QString error;
    // An empty error means success from here on. The two-argument arg() fills both places in one
    // pass, so a "%2" inside the path is not taken for a place marker.
    if (path.isEmpty())
      error = tr("Choose the execute file to write.");
    else if (!writeExecuteFile(path, error))
      error = tr("The execute file '%1' cannot be written: %2").arg(QDir::toNativeSeparators(path), error);
    if (!error.isEmpty()) {
      QVEXMessageBox::showError(this, tr("Batch Deploy"), error, windowTitle());
      return;
    }
    m_executeFileName = path;
  }
  QVEXDialog::done(result);
}

// The lists are recorded as ten nested lists in the constructor's argument order, with the
// datasets as they were passed in, not as edited in the table.
void QVEXBatchDeployWizard::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  QVariantList lists;
  for (const QStringList& list : std::as_const(m_lists))
    lists << QVariant(list);
  record.extra.insert(QStringLiteral("lists"), lists);
  record.extra.insert(QStringLiteral("workspace"), m_workspacePath);
  record.extra.insert(QStringLiteral("engineCommand"), m_engineCommand);
}

// A number such as "0" is returned as the result code itself, and an empty text gives 0, which is
// a rejection. "/tmp/run.txt" goes into the field and returns 1, the value of QDialog::Accepted.
int QVEXBatchDeployWizard::scriptedResultCode(const QVariant& answer)
{
  // A text that is no number names the execute file and accepts.
  if (answer.typeId() == QMetaType::QString) {
    bool isNumber = false;
    const int code = answer.toString().toInt(&isNumber);
    if (isNumber || answer.toString().isEmpty())
      return code;
    setExecuteFileName(answer.toString());
    return 1;
  }
  return QVEXDialog::scriptedResultCode(answer);
}
