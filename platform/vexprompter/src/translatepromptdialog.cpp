/*
 * Asks for a source and a destination in one form that serves three jobs, with the mode choosing
 * titles, labels and file choosers. The widgets themselves hold the state: the accessors read them
 * on demand, and changes to the datasets and formats lead to updateState, which keeps the source
 * settings matched to the source format and decides whether OK is enabled. Scripted answers are
 * written into the same widgets, so they meet the same conditions as typed input.
 */
#include "translatepromptdialog.h"

#include "qvextranslator.h"

#include <qvexext/qvexfilechoosers.h>
#include <qvexext/qvexformatprompt.h>
#include <seams/dialogscript.h>
#include <vexengine/datasetengine.h>
#include <vexobj/formatregistry.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The layout reparents both widgets to the new row. The row itself has no parent until the caller
// puts it into a layout that belongs to a window.
QWidget* withBrowse(QLineEdit* edit, QToolButton* browse)
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit, 1);
  layout->addWidget(browse);
  return row;
}
} // namespace

// The widgets are filled before their signals are connected, so nothing reaches updateState until
// the settings prompt, its button and the button box it uses exist.
TranslatePromptDialog::TranslatePromptDialog(int mode, const QString& sourceFormat,
                                             const QString& sourceDataset, QWidget* parent)
    : QVEXDialog(mode == QVEXTranslator::Translate ? QStringLiteral("vexprompter_TranslatePrompt")
                                                   : QStringLiteral("vexprompter_TranslatePrompt_batch"),
                 parent),
      mode_(mode)
{
  setObjectName(QStringLiteral("translatePrompt"));
  setWindowTitle(mode == QVEXTranslator::Translate ? tr("Translate")
                 : mode == GenerateMapping         ? tr("Generate Mapping File")
                                                   : tr("Create Batch Script"));
  sourceDataset_ = new QLineEdit(sourceDataset, this);
  sourceDataset_->setObjectName(QStringLiteral("sourceDataset"));
  sourceFormat_ = new QComboBox(this);
  sourceFormat_->setObjectName(QStringLiteral("sourceFormat"));
  destinationFormat_ = new QComboBox(this);
  destinationFormat_->setObjectName(QStringLiteral("destinationFormat"));
  destinationDataset_ = new QLineEdit(this);
  destinationDataset_->setObjectName(QStringLiteral("destinationDataset"));
  // A format is offered only if the registry flags it for that direction and the engine supports
  // it too. The label is for display, such as "Some Table (CSV)"; the item data holds the bare
  // name, which findData and the accessors rely on.
  for (const vex::FormatInfo& f : vex::FormatRegistry::instance().formats()) {
    const QString label = f.longName.isEmpty() ? f.name : QStringLiteral("%1 (%2)").arg(f.longName, f.name);
    if (f.reader && DatasetEngine::canRead(f.name))
      sourceFormat_->addItem(label, f.name);
    if (f.writer && DatasetEngine::canWrite(f.name))
      destinationFormat_->addItem(label, f.name);
  }
  // A combo box selects its first item when filled. Clearing that makes the destination format a
  // deliberate choice, since OK stays disabled without one.
  sourceFormat_->setCurrentIndex(-1);
  destinationFormat_->setCurrentIndex(-1);
  // A format passed in wins over one guessed from the dataset name. If the result is not on offer,
  // findData returns -1 and the box stays unselected.
  const QString given = sourceFormat.isEmpty() ? QVEXTranslator::guessFormat(sourceDataset) : sourceFormat;
  sourceFormat_->setCurrentIndex(sourceFormat_->findData(given));

  auto* browseSource = new QToolButton(this);
  browseSource->setText(QStringLiteral("..."));
  browseSource->setObjectName(QStringLiteral("browseSource"));
  connect(browseSource, &QToolButton::clicked, this, [this] {
    const QString path =
        QVEXSelectFileToOpen(this, tr("Select Source Dataset"), QString(), tr("All files (*)"));
    // Cancelling the chooser gives an empty path, which must not wipe the text already entered.
    if (!path.isEmpty())
      sourceDataset_->setText(path);
  });
  auto* browseDestination = new QToolButton(this);
  browseDestination->setText(QStringLiteral("..."));
  browseDestination->setObjectName(QStringLiteral("browseDestination"));
  connect(browseDestination, &QToolButton::clicked, this, [this] {
    const QString path =
        mode_ == GenerateMapping
            ? QVEXSelectFileToSave(this, tr("Select Mapping File"), destinationDataset_->text(),
                                   tr("Mapping files (*.vxw);;All files (*)"))
            : QVEXSelectFileToSave(this,
                                   mode_ == QVEXTranslator::Translate ? tr("Select Destination Dataset")
                                                                      : tr("Select Batch Script"),
                                   destinationDataset_->text(), tr("All files (*)"));
    if (!path.isEmpty())
      destinationDataset_->setText(path);
  });

  // The source format's settings (separator, lines to skip, ...) go with
  // the request, so the run reads the source as the user set it.
  sourceSettings_ = new QVEXFormatPrompt(this);
  sourceSettings_->setReader(true);
  // The prompt only stores the settings and opens their box from the button. It is in no layout,
  // so unless hidden it would appear over the form along with the dialog.
  sourceSettings_->hide();
  sourceSettingsButton_ = new QPushButton(tr("&Parameters..."), this);
  sourceSettingsButton_->setObjectName(QStringLiteral("sourceSettings"));
  connect(sourceSettingsButton_, &QPushButton::clicked, this, [this] { sourceSettings_->showSettingsBox(); });
  auto* sourceFormatRow = new QHBoxLayout;
  sourceFormatRow->setContentsMargins(0, 0, 0, 0);
  sourceFormatRow->addWidget(sourceFormat_, 1);
  sourceFormatRow->addWidget(sourceSettingsButton_);

  auto* form = new QFormLayout;
  form->addRow(tr("Source &Dataset:"), withBrowse(sourceDataset_, browseSource));
  form->addRow(tr("Source &Format:"), sourceFormatRow);
  form->addRow(tr("Destination F&ormat:"), destinationFormat_);
  form->addRow(mode == QVEXTranslator::Translate ? tr("Destination D&ataset:")
               : mode == GenerateMapping         ? tr("Mapping F&ile:")
                                                 : tr("Batch &Script:"),
               withBrowse(destinationDataset_, browseDestination));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons_);

  // Guesses only while no format is selected, so editing the path never overrides a choice or an
  // earlier guess. updateState is called directly because a selection that does not change emits
  // no signal.
  connect(sourceDataset_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (sourceFormat_->currentIndex() < 0)
      sourceFormat_->setCurrentIndex(sourceFormat_->findData(QVEXTranslator::guessFormat(text)));
    updateState();
  });
  connect(destinationDataset_, &QLineEdit::textChanged, this, &TranslatePromptDialog::updateState);
  connect(sourceFormat_, &QComboBox::currentIndexChanged, this, &TranslatePromptDialog::updateState);
  connect(destinationFormat_, &QComboBox::currentIndexChanged, this, &TranslatePromptDialog::updateState);
  // Sets the first state of the buttons for the values passed to the constructor, which were set
  // before the connections existed.
  updateState();
  resize(560, sizeHint().height());
}

// With nothing selected the item data is invalid and converts to an empty string, which
// updateState takes as not chosen.
QString TranslatePromptDialog::sourceFormat() const { return sourceFormat_->currentData().toString(); }
QString TranslatePromptDialog::sourceDataset() const { return sourceDataset_->text().trimmed(); }
QString TranslatePromptDialog::destinationFormat() const
{
  return destinationFormat_->currentData().toString();
}
QString TranslatePromptDialog::destinationDataset() const { return destinationDataset_->text().trimmed(); }
// Returns settings only when they belong to the selected format; otherwise the result is empty.
QString TranslatePromptDialog::sourceSettings() const
{
  return sourceSettings_->format() == sourceFormat() ? sourceSettings_->runtimeMacros() : QString();
}

// Runs on each edit of either dataset field, so the format comparison is what keeps the user's
// settings from being cleared at every keystroke.
void TranslatePromptDialog::updateState()
{
  // Another format's settings are not this one's.
  if (sourceSettings_->format() != sourceFormat()) {
    sourceSettings_->setRuntimeMacros(QString());
    sourceSettings_->setFormat(sourceFormat());
  }
  sourceSettingsButton_->setEnabled(sourceSettings_->settingsBoxQuery() != nullptr);
  // The accessors trim the datasets, so a path of blanks counts as missing.
  buttons_->button(QDialogButtonBox::Ok)
      ->setEnabled(!sourceDataset().isEmpty() && !sourceFormat().isEmpty() &&
                   !destinationFormat().isEmpty() && !destinationDataset().isEmpty());
}

// A map fills the fields it names and leaves the others as the constructor set them; any other
// answer goes to the base class.
int TranslatePromptDialog::scriptedResultCode(const QVariant& answer)
{
  if (answer.typeId() != QMetaType::QVariantMap)
    return QVEXDialog::scriptedResultCode(answer);
  const QVariantMap fields = answer.toMap();
  if (fields.contains(QStringLiteral("sourceDataset")))
    sourceDataset_->setText(fields.value(QStringLiteral("sourceDataset")).toString());
  // Applied after the dataset, whose change may have triggered a guess. The format named by the
  // script thus has the last word, and an unknown one clears the selection, leaving OK disabled.
  if (fields.contains(QStringLiteral("sourceFormat")))
    sourceFormat_->setCurrentIndex(sourceFormat_->findData(fields.value(QStringLiteral("sourceFormat"))));
  if (fields.contains(QStringLiteral("destinationFormat")))
    destinationFormat_->setCurrentIndex(
        destinationFormat_->findData(fields.value(QStringLiteral("destinationFormat"))));
  if (fields.contains(QStringLiteral("destinationDataset")))
    destinationDataset_->setText(fields.value(QStringLiteral("destinationDataset")).toString());
  // The setters above have already run updateState through their signals, so the OK button tells
  // whether the form is complete: 1 matches QDialog::Accepted, 0 QDialog::Rejected.
  return buttons_->button(QDialogButtonBox::Ok)->isEnabled() ? 1 : 0;
}

void TranslatePromptDialog::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.extra.insert(QStringLiteral("sourceDataset"), sourceDataset());
  record.extra.insert(QStringLiteral("sourceFormat"), sourceFormat());
}
