#include "jsonconversiondialog.h"

#include "vxteditorwindow.h"

#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexmessagebox.h"
#include "ui/param/def/json.h"
#include "ui/param/model/form.h"
#include "vexuicore/text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextStream>
#include <QVBoxLayout>

JSONConversionDialog::JSONConversionDialog() : QVEXDialog(nullptr)
{
  setObjectName(QStringLiteral("JSONConversionDialog"));
  const QSize max = maximumVexDialogSize(QPoint(0, 0), false);
  resize(std::min(max.width(), 1100), std::min(max.height(), 725));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(this);
  auto* inputBox = new QGroupBox(tr("GUI Line Input"), splitter);
  auto* inputLayout = new QVBoxLayout(inputBox);
  input_ = new QVEXCodeEditor(0, inputBox);
  input_->setObjectName(QStringLiteral("guiLineInput"));
  auto* load = new QPushButton(tr("Load File..."), inputBox);
  load->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  inputLayout->addWidget(input_);
  inputLayout->addWidget(load);
  auto* outputBox = new QGroupBox(tr("JSON Output"), splitter);
  auto* outputLayout = new QVBoxLayout(outputBox);
  output_ = new QVEXCodeEditor(12, outputBox);
  output_->setObjectName(QStringLiteral("jsonOutput"));
  output_->setReadOnly(true);
  auto* save = new QPushButton(tr("Save..."), outputBox);
  save->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  outputLayout->addWidget(output_);
  outputLayout->addWidget(save);
  splitter->addWidget(inputBox);
  splitter->addWidget(outputBox);
  layout->addWidget(splitter, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
  layout->addWidget(buttons);
  connect(load, &QPushButton::released, this, &JSONConversionDialog::openFile);
  connect(save, &QPushButton::released, this, &JSONConversionDialog::saveFile);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(input_, &QPlainTextEdit::textChanged, this, &JSONConversionDialog::updateJson);
  updateJson();
}

void JSONConversionDialog::updateJson()
{
  QStringList lines = input_->toPlainText().split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.startsWith(QLatin1Char('-')))
      line.remove(0, 1);
    if (line.startsWith(QLatin1String("DEFAULT_VALUE")) && line.contains(QLatin1String("$(")))
      line.clear();
    else
      line = ui::core::tokenizeLine(line, nullptr, false, true, false).join(QLatin1Char(' '));
  }
  // Lines the form cannot read are left out of it; the output is always a
  // complete JSON text.
  ui::param::model::Form form(lines, nullptr, nullptr);
  output_->setPlainText(QString::fromUtf8(ui::param::def::json::toJsonByteArray(form.definition(), 2)));
}

void JSONConversionDialog::openFile()
{
  static const QString filter = toQtFileFilter(tr("All Files") + QStringLiteral(" (*)|*"));
  const QString path = QVEXSelectFileToOpen(parentWidget(), tr("Input File"), QString(), filter);
  if (path.isEmpty())
    return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return;
  QTextStream stream(&file);
  input_->setPlainText(stream.readAll());
}

void JSONConversionDialog::saveFile()
{
  static const QString filter = toQtFileFilter(tr("JSON Files") + QStringLiteral(" (*.json)|*.json|") +
                                               tr("All Files") + QStringLiteral(" (*)|*"));
  const QString path = QVEXSelectFileToSave(parentWidget(), tr("Save JSON as"), QString(), filter);
  if (path.isEmpty())
    return;
  QSaveFile file(path);
  const QByteArray bytes = QVEXCodeEditor::formatJSON(output_->toPlainText()).toUtf8();
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return;
  QVEXMessageBox::showError(this, tr("Cannot save file"), tr("We were unable to save %1.").arg(path),
                            tr("Saving JSON"));
}
