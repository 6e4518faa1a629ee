/*
 * Asks for a format and a dataset, either on screen or through a scripted answer, and hands the
 * choices back through reference parameters. showFormatsDialog separates the two ways: an
 * unscripted call and a scripted answer with a callback both go on to runFormatsDialog, while a
 * plain scripted value is turned into results directly. Settings travel as one comma-joined string
 * of alternating keys and values; the dataset's runtime macros are nested in it as a single entry,
 * and they are what comes back. The format guess at the end reads the same format registry that
 * fills the dialog's list.
 */
#include "ui/prompter/formatsdialog.h"

#include "qvexext/qvexdialog.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexformatdialog.h"
#include "seams/dialogscript.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVariantMap>

#include <functional>

namespace {

// Both functions are declared ahead of their definitions because the dialog's browse handler and
// showFormatsDialog use them first.
QString quotedListEntry(const QString& path);
int runFormatsDialog(const QString& startFormat, const QString& startDataset, const QString& title,
                     QString& format, QString& metafile, QString& dataset, QString& coordsys,
                     QString& settings, QString& metaMacros, QString& idList, int writer,
                     QWidget* parentWidget, const std::function<QVariant(QObject*)>& script);

// The formats offered, full names with their codes as the other format
// choices show them: (label, code).
QList<QPair<QString, QString>> formatChoices(bool writer)
{
  // A format with the long name "Sample Text" and the code "SMP" becomes ("Sample Text (SMP)",
  // "SMP"); one without a long name shows its code alone.
  QList<QPair<QString, QString>> choices;
  for (const vex::FormatInfo& info : vex::FormatRegistry::instance().formats())
    if (writer ? info.writer : info.reader)
      choices.append(
          {info.longName.isEmpty() ? info.name : QStringLiteral("%1 (%2)").arg(info.longName, info.name),
           info.name});
  return choices;
}

// The on-screen prompt: a format, a dataset with a browse button; the
// settings travel through unchanged.
class FormatsDialog : public QVEXDialog
{
public:
  FormatsDialog(const QString& format, const QString& dataset, const QString& title, const QString& helpKey,
                bool writer, bool offersSchema, bool readerFeatureTypes, const QString& macros,
                QWidget* parent)
      : QVEXDialog(helpKey, parent)
  {
    setObjectName(QStringLiteral("formatsDialog"));
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("format"));
    format_->setEditable(true);
    // A code typed by hand is taken as it is.
    for (const auto& [label, code] : formatChoices(writer))
      format_->addItem(label, code);
    // The lookup goes by code, not by label. A start format that is not offered is put in the edit
    // field as text, and an empty one clears the first item, which the combo box selects by itself
    // when filled.
    const int given = format_->findData(format);
    if (given >= 0)
      format_->setCurrentIndex(given);
    else
      format_->setCurrentText(format);
    // The format's settings box (a reader's separator, lines to skip, ...;
    // a writer's own box): what it holds goes with the dataset's macros, so
    // the new dataset is read or written as the user set it.
    settingsPrompt_ = new QVEXFormatPrompt(this);
    settingsPrompt_->setReader(!writer);
    settingsPrompt_->hide();
    // updateOk drops the macros whenever the settings prompt and the combo box disagree on the
    // format, so the prompt must have the shown format before updateOk first runs at the end of
    // the constructor.
    settingsPrompt_->setFormat(this->format());
    settingsPrompt_->setRuntimeMacros(macros);
    settingsButton_ = new QPushButton(QCoreApplication::translate("VEXPrompter", "&Parameters..."), this);
    settingsButton_->setObjectName(QStringLiteral("settings"));
    connect(settingsButton_, &QPushButton::clicked, this, [this] { settingsPrompt_->showSettingsBox(); });
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(format_, 1);
    formatRow->addWidget(settingsButton_);
    layout->addRow(QCoreApplication::translate("VEXPrompter", "Format:"), formatRow);
    auto* row = new QHBoxLayout;
    dataset_ = new QLineEdit(dataset, this);
    dataset_->setObjectName(QStringLiteral("dataset"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    connect(browse, &QPushButton::clicked, this, [this, writer] {
      const QString path = writer ? QFileDialog::getSaveFileName(this, windowTitle())
                                  : QFileDialog::getOpenFileName(this, windowTitle());
      // A cancelled file dialog gives an empty path and leaves the typed text alone. A chosen path
      // replaces the whole field, and is quoted where needed because the field is read as a
      // comma-joined list.
      if (!path.isEmpty())
        dataset_->setText(quotedListEntry(path));
    });
    row->addWidget(dataset_);
    row->addWidget(browse);
    layout->addRow(QCoreApplication::translate("VEXPrompter", "Dataset:"), row);
    if (offersSchema) {
      // Where a new writer's feature types come from.
      schema_ = new QComboBox(this);
      schema_->setObjectName(QStringLiteral("schema"));
      schema_->addItem(QCoreApplication::translate("VEXPrompter", "Automatic"),
                       QVEXFormatDialog::kSchemaChoiceAutomatic);
      schema_->addItem(QCoreApplication::translate("VEXPrompter", "Manual"),
                       QVEXFormatDialog::kSchemaChoiceManual);
      schema_->addItem(QCoreApplication::translate("VEXPrompter", "Dynamic"),
                       QVEXFormatDialog::kSchemaChoiceDynamic);
      if (readerFeatureTypes)
        schema_->addItem(QCoreApplication::translate("VEXPrompter", "Copy from Reader"),
                         QVEXFormatDialog::kSchemaChoiceCopyFromReader);
      layout->addRow(QCoreApplication::translate("VEXPrompter", "Schema Definition:"), schema_);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Brings the settings prompt, the Parameters button and the OK button in line with the two
    // input fields. The button's enabled state is also read later by settings(), as the sign that
    // the format has settings at all.
    const auto updateOk = [this, buttons] {
      // Another format's settings are not this one's.
      if (settingsPrompt_->format() != this->format()) {
        settingsPrompt_->setRuntimeMacros(QString());
        settingsPrompt_->setFormat(this->format());
      }
      settingsButton_->setEnabled(settingsPrompt_->settingsBoxQuery());
      buttons->button(QDialogButtonBox::Ok)
          ->setEnabled(!format_->currentText().trimmed().isEmpty() && !dataset_->text().trimmed().isEmpty());
    };
    connect(format_, &QComboBox::currentTextChanged, this, updateOk);
    connect(dataset_, &QLineEdit::textChanged, this, updateOk);
    layout->addRow(buttons);
    // The fields were filled before the signals were connected, so the first state of the buttons
    // has to be set by hand.
    updateOk();
  }

  // Turns the shown label back into its code. The match covers the whole label and ignores case,
  // so a hand-typed "smp" does not match "Sample Text (SMP)" and is returned as typed.
  QString format() const
  {
    const QString text = format_->currentText().trimmed();
    const int shown = format_->findText(text, Qt::MatchFixedString);
    return shown >= 0 ? format_->itemData(shown).toString() : text;
  }
  QString dataset() const { return dataset_->text().trimmed(); }
  // Gives the stored choice, not the translated label, and an empty string when the schema row was
  // not offered and schema_ is still null.
  QString schemaChoice() const { return schema_ ? schema_->currentData().toString() : QString(); }
  // The dataset's macros with the settings box's values over them.
  QString settings(const QString& macros) const
  {
    // With no usable box, a box for another format or nothing changed, the incoming string goes
    // back exactly as it was, without being split and joined again.
    if (!settingsButton_->isEnabled() || settingsPrompt_->format() != format() ||
        settingsPrompt_->runtimeMacros() == macros)
      return macros;
    // Macros "A,1,B,2" with a box of "B,3,C,4" give the list A, 1, B, 3, C, 4: a known key keeps
    // its place and takes the new value, a new key goes to the end.
    QStringList pairs = ui::core::sdfStringToList(macros, QLatin1Char(','));
    const QStringList box = ui::core::sdfStringToList(settingsPrompt_->runtimeMacros(), QLatin1Char(','));
    for (qsizetype i = 0; i + 1 < box.size(); i += 2) {
      qsizetype at = -1;
      // Stepping by two compares keys only, so a value that happens to equal a key is not hit. If
      // a key occurs twice, the last one is updated.
      for (qsizetype k = 0; k + 1 < pairs.size(); k += 2)
        if (pairs.at(k) == box.at(i))
          at = k;
      if (at >= 0)
        pairs[at + 1] = box.at(i + 1);
      else
        pairs << box.at(i) << box.at(i + 1);
    }
    return ui::core::listToSdfString(pairs, QStringLiteral(","), 1);
  }

private:
  QComboBox* format_;
  // A hidden child widget that holds the settings for the format currently shown; its own box
  // opens from the Parameters button.
  QVEXFormatPrompt* settingsPrompt_ = nullptr;
  QPushButton* settingsButton_ = nullptr;
  QComboBox* schema_ = nullptr;
  QLineEdit* dataset_;
};

// A path as one entry of a comma-joined dataset list.
QString quotedListEntry(const QString& path)
{
  // Commas would split the entry, while quotes and spaces would make it ambiguous, so these three
  // call for quoting.
  static const QRegularExpression needsQuotes(QStringLiteral("[,\" ]"));
  if (!path.contains(needsQuotes))
    return path;
  // Inner quotes are doubled before the outer ones are added: /d/a "b".csv becomes "/d/a
  // ""b"".csv".
  QString quoted = path;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The settings the prompt gives back: the dataset's own runtime macros
// (the "RUNTIME_MACROS" entry it was handed); the prompt's own keys (title,
// help, table list, switches) stay behind.
QString rewrittenSettings(const QString& settings)
{
  // Keys sit at even positions and the first match wins. The value found is itself a comma-joined
  // list of pairs, and without the entry the result is empty.
  const QStringList pairs = ui::core::sdfStringToList(settings, QLatin1Char(','));
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs.at(i) == QLatin1String("RUNTIME_MACROS"))
      return pairs.at(i + 1);
  return QString();
}

// A missing key and an empty value look the same to the caller; the "yes" tests in
// runFormatsDialog take both as no.
QString settingOf(const QString& settings, const QString& key)
{
  const QStringList pairs = ui::core::sdfStringToList(settings, QLatin1Char(','));
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs.at(i) == key)
      return pairs.at(i + 1);
  return QString();
}

QString helpKeyOf(const QString& settings) { return settingOf(settings, QStringLiteral("HELP")); }

} // namespace

// Returns 1 when the choice was accepted and 0 otherwise, and on 0 none of the reference
// parameters has been changed. settings is both input and output; flags goes no further than the
// script record.
int showFormatsDialog(const QString& startFormat, const QString& startDataset, const QString& title,
                      QString& format, QString& metafile, QString& dataset, QString& coordsys,
                      QString& settings, QString& metaMacros, QString& idList, int flags, WId parent,
                      int writer, int)
{
  // QWidget::find gives null for a window id that belongs to no widget of this process; the dialog
  // then simply has no parent.
  QWidget* parentWidget = parent ? QWidget::find(parent) : nullptr;
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("formats");
    record.parentObjectName = parentWidget ? parentWidget->objectName() : QString();
    record.title = title;
    record.texts = {startFormat, startDataset, settings};
    record.helpKey = helpKeyOf(settings);
    record.extra = {{QStringLiteral("settings"), settings},
                    {QStringLiteral("flags"), flags},
                    {QStringLiteral("writer"), writer != 0}};
    // The record lists labels as the combo box shows them, whereas the format entry of an answer
    // is passed on as given, with no mapping from label to code.
    QStringList offered;
    for (const auto& choice : formatChoices(writer != 0))
      offered << choice.first;
    record.extra.insert(QStringLiteral("formats"), offered);
    const platform::seams::DialogAnswer taken = DialogScript::take(record, false);
    // With a callback the real dialog is built, and the callback works its widgets in place of a
    // user.
    if (taken.callback)
      return runFormatsDialog(startFormat, startDataset, title, format, metafile, dataset, coordsys, settings,
                              metaMacros, idList, writer, parentWidget, taken.callback);
    const QVariant value = taken.value;
    // No value, false, or any type other than bool and map counts as cancelled. A bare true passes
    // and converts to an empty map, so each field below takes its default.
    if (!value.isValid() || (value.typeId() == QMetaType::Bool && !value.toBool()) ||
        (value.typeId() != QMetaType::Bool && value.typeId() != QMetaType::QVariantMap))
      return 0;
    const QVariantMap answer = value.toMap();
    format = answer.value(QStringLiteral("format"), startFormat).toString();
    dataset = answer.value(QStringLiteral("dataset"), startDataset).toString();
    // A format's metafile is named after it.
    metafile = answer.value(QStringLiteral("metafile"), format).toString();
    coordsys = answer.value(QStringLiteral("coordsys")).toString();
    // The default is computed from the incoming settings before they are overwritten, so a bare
    // true reduces them to their RUNTIME_MACROS value.
    settings = answer.value(QStringLiteral("settings"), rewrittenSettings(settings)).toString();
    metaMacros = answer.value(QStringLiteral("metaMacros")).toString();
    idList = answer.value(QStringLiteral("idList")).toString();
    return 1;
  }
  return runFormatsDialog(startFormat, startDataset, title, format, metafile, dataset, coordsys, settings,
                          metaMacros, idList, writer, parentWidget, {});
}

namespace {

int runFormatsDialog(const QString& startFormat, const QString& startDataset, const QString& title,
                     QString& format, QString& metafile, QString& dataset, QString& coordsys,
                     QString& settings, QString& metaMacros, QString& idList, int writer,
                     QWidget* parentWidget, const std::function<QVariant(QObject*)>& script)
{
  // An update keeps the writer's feature types: no schema choice then.
  const bool offersSchema = writer != 0 && settingOf(settings, QStringLiteral("_VEX_UPDATE_DATASET_"))
                                                   .compare(QLatin1String("yes"), Qt::CaseInsensitive) != 0;
  const bool readerFeatureTypes = settingOf(settings, QStringLiteral("READER_FEATURE_TYPES"))
                                      .compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
  // Taken before settings is overwritten, because the same macros fill the settings box and later
  // serve as the base that its values are merged into.
  const QString given = rewrittenSettings(settings);
  FormatsDialog dialog(startFormat, startDataset, title, helpKeyOf(settings), writer != 0, offersSchema,
                       readerFeatureTypes, given, parentWidget);
  if (script) {
    // A test fills the dialog's widgets as the user does; it accepts or
    // cancels through the dialog's own buttons.
    const QVariant result = script(&dialog);
    // The callback's return value counts only while the dialog's result is still 0, so it cannot
    // undo a pressed OK. With nothing pressed and no valid value, the result stays 0 and the call
    // ends as cancelled.
    if (result.isValid() && dialog.result() == 0)
      dialog.setResult(result.toBool() ? QDialog::Accepted : QDialog::Rejected);
    if (dialog.result() != QDialog::Accepted)
      return 0;
  } else if (dialog.exec() != QDialog::Accepted) {
    return 0;
  }
  format = dialog.format();
  dataset = dialog.dataset();
  settings = dialog.settings(given);
  if (offersSchema) {
    // The schema choice is added after the box's values have been merged, so it becomes the last
    // pair of the returned settings.
    QStringList macros = ui::core::sdfStringToList(settings, QLatin1Char(','));
    macros << QVEXFormatDialog::kSchemaChoiceParameter << dialog.schemaChoice();
    settings = ui::core::listToSdfString(macros, QStringLiteral(","));
  }
  // The dialog has no fields for these four: the metafile takes the format's name, and the rest
  // are emptied so that the caller's old values do not survive.
  metafile = format;
  coordsys.clear();
  metaMacros.clear();
  idList.clear();
  return 1;
}

} // namespace

// Looks only at the first path of the list and returns the first registered format with a matching
// pattern, or an empty string. Formats are not filtered by reading or writing here, unlike in
// formatChoices.
QString guessFormatFromDataset(const QString& dataset)
{
  const QStringList paths = ui::core::sdfStringToList(dataset, QLatin1Char(','));
  const QString suffix = paths.isEmpty() ? QString() : QFileInfo(paths.first().trimmed()).suffix();
  if (suffix.isEmpty())
    return QString();
  // The suffix is what follows the last dot: "roads.tar.gz" gives "*.gz", which does not match an
  // entry "*.tar.gz".
  const QString pattern = QStringLiteral("*.") + suffix;
  for (const vex::FormatInfo& info : vex::FormatRegistry::instance().formats()) {
    // "Description (*.a *.b)|*.a;*.b": the patterns after the bar.
    const QString patterns = info.extensions.section(QLatin1Char('|'), 1);
    for (const QString& entry : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (entry.trimmed().compare(pattern, Qt::CaseInsensitive) == 0)
        return info.name;
  }
  return QString();
}
