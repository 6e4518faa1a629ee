/*
 * Builds the dialog and turns its two radio buttons and version list into one number. The
 * constructor works out the next free number, preselects a choice from the requested version and
 * the permission to create, and words the message to match; selectedVersion() reads the widgets
 * back.
 */
#include "dovversionprompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DovVersionPrompt::DovVersionPrompt(const QString& transformerName, const QList<int>& versions,
                                   bool allowNewVersion, int requestedVersion, QWidget* parent)
    : QVEXDialog(QStringLiteral("dov_custom_transformers_versioning"), parent)
{
  setObjectName(QStringLiteral("DovVersionPrompt"));
  // The new number is one above the highest listed: versions 1 and 3 give 4, and an empty list
  // leaves the initial 1.
  for (int v : versions)
    if (v >= m_newVersion)
      m_newVersion = v + 1;

  auto* box = new QGroupBox(tr("Do you wish to:"), this);
  auto* grid = new QGridLayout(box);
  m_newVersionRadio = new QRadioButton(tr("Create &New Version"), box);
  m_existingRadio = new QRadioButton(tr("Edit &Existing Version"), box);
  m_versions = new QComboBox(box);
  m_versions->setObjectName(QStringLiteral("versioncmb"));
  grid->addWidget(m_newVersionRadio, 0, 0, 1, 2);
  grid->addWidget(m_existingRadio, 1, 0);
  grid->addWidget(m_versions, 1, 1);

  // A requested version that is not in the list falls back to the first entry; an empty list
  // selects nothing.
  int current = 0;
  for (int i = 0; i < versions.size(); ++i) {
    m_versions->addItem(QString::number(versions.at(i)));
    if (versions.at(i) == requestedVersion)
      current = i;
  }
  m_versions->setCurrentIndex(versions.isEmpty() ? -1 : current);
  m_versions->setEnabled(requestedVersion != -1);
  // Connected before the radio buttons are set: with no requested version and no new version
  // allowed, the list was just disabled, and checking the existing choice below enables it again
  // through this slot.
  connect(m_existingRadio, &QRadioButton::toggled, this, &DovVersionPrompt::onRadioChange);
  if (requestedVersion == -1 && allowNewVersion) {
    m_newVersionRadio->setChecked(true);
  } else {
    m_newVersionRadio->setEnabled(allowNewVersion);
    m_newVersionRadio->setChecked(false);
    m_existingRadio->setChecked(true);
  }

  QString text;
  if (requestedVersion != -1)
    text = tr("Selected file contains some versions of transformer '%0' that are newer than the version you "
              "requested to edit.");
  else if (allowNewVersion)
    text = tr("Selected file contains multiple versions of transformer '%0'.");
  else
    text = tr("Selected file contains some versions of transformer '%0' created in newer versions of dovel.");
  // The name is inserted by plain replacement, and the plain text format set below shows any
  // markup in it literally.
  m_message = new QLabel(text.replace(QStringLiteral("%0"), transformerName), this);
  m_message->setObjectName(QStringLiteral("message"));
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  if (QWidget* help = addHelpButton())
    bottom->addWidget(help);
  bottom->addSpacing(15);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_message);
  layout->addSpacing(10);
  layout->addWidget(box);
  layout->addLayout(bottom);
  setWindowTitle(tr("Select Transformer Version"));
  setResizable(false);
}

void DovVersionPrompt::onRadioChange() { m_versions->setEnabled(m_existingRadio->isChecked()); }

int DovVersionPrompt::selectedVersion() const
{
  if (m_newVersionRadio->isChecked())
    return m_newVersion;
  // An empty list has an empty current text, which fails to convert and gives 0.
  bool ok = false;
  const int version = m_versions->currentText().toInt(&ok);
  return ok ? version : 0;
}
