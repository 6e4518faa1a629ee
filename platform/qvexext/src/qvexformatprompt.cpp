/*
 * Shows a format and its dataset, with a button that edits the format's parameters in a dialog.
 * The parameters are kept as one text, m_runtimeMacros, which is split into the values of a
 * settings form and joined again when the dialog is accepted. That form is built on first need by
 * settingsBoxQuery and kept for the current format and direction. The setters refresh the labels
 * through showComponents.
 */
#include "qvexext/qvexformatprompt.h"

#include "qvexext/qvexparameterinnerform.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "seams/calls.h"
#include "ui/param/model/form.h"
#include "ui/param/model/namedconnectionmgr.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QVEXFormatPrompt::QVEXFormatPrompt(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("QVEXFormatPrompt"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  auto* formatTitle = new QLabel(tr("Format:"), this);
  auto* datasetTitle = new QLabel(tr("Dataset:"), this);
  m_formatLabel = new QLabel(this);
  m_formatLabel->setObjectName(QStringLiteral("formatPromptFormat"));
  m_datasetLabel = new QLabel(this);
  m_datasetLabel->setObjectName(QStringLiteral("formatPromptDatasets"));
  // Format and paths come from a workspace: shown as written.
  for (QLabel* label : {m_formatLabel, m_datasetLabel}) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Lets the label paint its Window colour, which is what styleComponents sets.
    label->setAutoFillBackground(true);
  }
  m_settings = new QPushButton(tr("Parameters..."), this);
  m_settings->setObjectName(QStringLiteral("formatPromptSettings"));
  m_settings->setToolTip(tr("Settings of the format"));
  grid->addWidget(formatTitle, 0, 0);
  grid->addWidget(m_formatLabel, 0, 1);
  grid->addWidget(m_settings, 0, 2);
  grid->addWidget(datasetTitle, 1, 0);
  grid->addWidget(m_datasetLabel, 1, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  connect(m_settings, &QPushButton::clicked, this, [this] { showSettingsBox(); });
  showComponents();
}

QVEXFormatPrompt::QVEXFormatPrompt(const QString& format, const QString& datasets, QWidget* parent)
    : QVEXFormatPrompt(parent)
{
  setFormat(format);
  setDatasets(datasets);
}

QVEXFormatPrompt::~QVEXFormatPrompt() = default;

void QVEXFormatPrompt::setFormat(const QString& format)
{
  m_format = format;
  showComponents();
}

void QVEXFormatPrompt::setDatasets(const QString& datasets)
{
  m_datasets = datasets;
  showComponents();
}

// An existing settings form takes the new values at once; otherwise settingsBoxQuery applies them
// when it builds the form. No runtimeMacrosChanged is sent, as the caller already knows the value.
void QVEXFormatPrompt::setRuntimeMacros(const QString& macros)
{
  m_runtimeMacros = macros;
  if (m_settingsForm)
    m_settingsForm->setValues(QVEXParameterInnerForm::splitValues(macros));
}

void QVEXFormatPrompt::setReader(bool reader)
{
  if (m_reader == reader)
    return;
  m_reader = reader;
  // The form was built for the other direction. It has to go here because settingsBoxQuery
  // compares only the format name before it reuses a form.
  delete m_settingsForm;
  showComponents();
}

void QVEXFormatPrompt::setReadOnly(bool readOnly) { m_readOnly = readOnly; }

void QVEXFormatPrompt::showComponents()
{
  m_formatLabel->setText(m_format.isEmpty() ? tr("(none)") : m_format);
  m_datasetLabel->setText(m_datasets);
  // Without a format there is no settings form to show.
  m_settings->setEnabled(!m_format.isEmpty());
}

ui::param::model::Form* QVEXFormatPrompt::settingsBoxQuery()
{
  if (m_settingsForm && m_settingsFormat == m_format)
    return m_settingsForm;
  // The kept form belongs to another format, so it is replaced. The new name is stored before the
  // checks below, so it also describes the case where no form results.
  delete m_settingsForm;
  m_settingsFormat = m_format;
  if (m_format.isEmpty())
    return nullptr;
  m_settingsForm = VEXSettingsBoxUtils::getSettingsBoxQuery(m_format, m_reader, this);
  if (m_settingsForm) {
    m_settingsForm->setTitle(tr("%1 Parameters").arg(m_format));
    m_settingsForm->setValues(QVEXParameterInnerForm::splitValues(m_runtimeMacros));
  }
  return m_settingsForm;
}

// Returns true only if the parameters really changed. No form, a cancelled dialog, read-only mode
// and an unchanged text all give false and send no signal.
bool QVEXFormatPrompt::showSettingsBox()
{
  ui::param::model::Form* form = settingsBoxQuery();
  if (!form)
    return false;
  QVEXQueryDialog dialog(form, this, this);
  dialog.setObjectName(QStringLiteral("formatPromptSettingsBox"));
  dialog.setReadOnly(m_readOnly);
  // Sent before exec() so that listeners can still adjust the view. The view belongs to a dialog
  // on the stack, so they must not keep it beyond this call.
  emit aboutToShowSettingsBox(dialog.view());
  if (dialog.exec() != QDialog::Accepted || m_readOnly)
    return false;
  // Passing the parameter names fixes the order of the joined text, so the comparison below does
  // not depend on the order of a hash.
  const QString macros = QVEXParameterInnerForm::joinValues(form->toDict(true), form->parameterNames());
  if (macros == m_runtimeMacros)
    return false;
  m_runtimeMacros = macros;
  emit runtimeMacrosChanged(macros);
  return true;
}

void QVEXFormatPrompt::styleSettings(const QColor& colour)
{
  m_styledSettings = colour;
  platform::seams::Calls::record(QStringLiteral("qvexext"), QStringLiteral("styleSettings"),
                                 {m_format, colour.name(QColor::HexArgb)});
  // A style sheet with a border of its own: the styles paint a button's
  // bevel over its palette and over a background alone.
  static const QString kSheet = QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                               "#8c8c8c; border-radius: 3px; padding: 3px 10px; }");
  // An invalid colour removes the sheet and gives the button its normal look back. colour.name()
  // has the form #rrggbb, so any transparency is dropped.
  m_settings->setStyleSheet(colour.isValid() ? kSheet.arg(colour.name()) : QString());
}

void QVEXFormatPrompt::styleComponents(const QColor& colour)
{
  m_styledComponents = colour;
  platform::seams::Calls::record(QStringLiteral("qvexext"), QStringLiteral("styleComponents"),
                                 {m_format, colour.name(QColor::HexArgb)});
  for (QLabel* label : {m_formatLabel, m_datasetLabel}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
  }
}
