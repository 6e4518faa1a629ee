/*
 * Asks for a writer and, under Yes, a feature type to clone, and keeps the answers for the caller
 * to read once the dialog is accepted. The constructor fills both lists from the document and
 * keeps the hashes that turn a shown name back into its value. Acceptance runs through onOK, which
 * checks the choices, stores the results and only then calls accept. done sends an acceptance that
 * began elsewhere back to onOK, with m_checking telling the two cases apart.
 */
#include "qvexautoconnectdlg.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"

#include <QCollator>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An empty first entry when there is a choice to make, so that the user
// must make it; a single entry starts chosen.
void fill(QComboBox* box, QStringList keys)
{
  // The keys come from a hash in no set order. Numeric mode sorts Road2 before Road10, where plain
  // text order would put Road10 first.
  QCollator collator;
  collator.setNumericMode(true);
  std::sort(keys.begin(), keys.end(), collator);
  if (keys.size() > 1)
    box->addItem(QString());
  box->addItems(keys);
}

} // namespace

QVEXAutoConnectDlg::QVEXAutoConnectDlg(DovMainDoc* mainDocument, QWidget* parent)
    : QVEXDialog(parent), m_mainDocument(mainDocument)
{
  setObjectName(QStringLiteral("QVEXAutoConnectDlg"));
  setWindowTitle(tr("AutoConnect"));
  auto* writerLabel = new QLabel(tr("Writer to connect outputs to:"), this);
  writerLabel->setObjectName(QStringLiteral("datasetLabel"));
  m_writers = new QComboBox(this);
  m_writers->setObjectName(QStringLiteral("datasetList"));
  auto* radioLabel =
      new QLabel(tr("If the transformer cannot match to a writer feature type,<br/>it can create new "
                    "feature types if necessary. Do you want<br/>to create new feature types for "
                    "unmatched outputs?"),
                 this);
  radioLabel->setObjectName(QStringLiteral("radioLabel"));
  m_no = new QRadioButton(tr("No, do not make new feature types"), this);
  m_no->setObjectName(QStringLiteral("cloneNo"));
  m_yes = new QRadioButton(tr("Yes, make new feature types"), this);
  m_yes->setObjectName(QStringLiteral("cloneYes"));
  m_cloneLabel = new QLabel(tr("Feature type to clone attributes from:"), this);
  m_cloneLabel->setObjectName(QStringLiteral("cloneLabel"));
  m_clones = new QComboBox(this);
  m_clones->setObjectName(QStringLiteral("cloneList"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

  auto* writerBox = new QGroupBox(tr("Writer"), this);
  auto* writerLayout = new QVBoxLayout(writerBox);
  writerLayout->addWidget(writerLabel);
  writerLayout->addWidget(m_writers);
  auto* optionsBox = new QGroupBox(tr("Options"), this);
  auto* optionsLayout = new QVBoxLayout(optionsBox);
  optionsLayout->addWidget(radioLabel);
  // Adding the two radio buttons to this layout puts both under optionsBox. Sharing a parent is
  // what makes them exclude each other.
  optionsLayout->addWidget(m_no);
  optionsLayout->addWidget(m_yes);
  optionsLayout->addWidget(m_cloneLabel);
  optionsLayout->addWidget(m_clones);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(writerBox);
  layout->addWidget(optionsBox);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QVEXAutoConnectDlg::onOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_yes, &QRadioButton::toggled, this, &QVEXAutoConnectDlg::onRadioChanged);

  // Without a document both lists stay empty, and onOK then stops at one of its two messages.
  if (mainDocument) {
    const QHash<QString, QString> writers = mainDocument->keywordDescriptionDict(false, true);
    // The list shows only the keys, so the hash is kept for onOK to find the value behind the
    // chosen text.
    m_writerKeywords = writers;
    fill(m_writers, writers.keys());
    if (RecordNodeMgr* records = mainDocument->recordNodeMgr())
      m_featureTypes = records->getUniqueNameDict(true, true);
    fill(m_clones, m_featureTypes.keys());
  }
  m_yes->setChecked(true);
  // toggled is emitted only on a change of state, so this call sets the clone controls' starting
  // state without depending on it.
  onRadioChanged(true);
}

DovObjectID QVEXAutoConnectDlg::featureTypeToCopy() const
{
  // This reads through a stored raw pointer, so the node must still exist when the caller asks.
  return m_cloneSource ? m_cloneSource->id() : DovObjectID(DovObject::INVALID_ID);
}

// Only the Yes button is connected here, so the argument is its state. The disabled list keeps its
// entry, which onOK ignores under No.
void QVEXAutoConnectDlg::onRadioChanged(bool on)
{
  m_cloneLabel->setEnabled(on);
  m_clones->setEnabled(on);
}

void QVEXAutoConnectDlg::onOK()
{
  DovRecordNode* source = nullptr;
  if (m_yes->isChecked()) {
    const QString name = m_clones->currentText();
    if (name.isEmpty()) {
      QVEXMessageBox::showError(this,
                                tr("Please select a feature type whose schema will be copied onto any new "
                                   "writer feature types that need to be created."),
                                QString(), tr("No Feature Type Selected"));
      return;
    }
    // The list was filled from this hash's keys, so a name picked there is one of them.
    source = m_featureTypes.value(name);
  }
  const QString writer = m_writers->currentText();
  if (writer.isEmpty()) {
    QVEXMessageBox::showError(
        this, tr("Please select the writer to whose feature types connections should be made."), QString(),
        tr("No Writer Selected"));
    return;
  }
  const auto found = m_writerKeywords.constFind(writer);
  if (found == m_writerKeywords.cend())
    return;
  // Results are stored only from here on, after the last check, so a refused OK leaves the earlier
  // answers unchanged.
  m_cloneSource = source;
  m_writerKeyword = found.value();
  // accept calls the virtual done before it returns. Without the flag, done would call onOK again,
  // and the two would call each other without end.
  m_checking = true;
  accept();
  // Cleared so that a later acceptance from outside is checked again.
  m_checking = false;
}

void QVEXAutoConnectDlg::done(int result)
{
  // Acceptance not made by onOK (a script's OK) goes through its checks.
  if (result == QDialog::Accepted && !m_checking) {
    // If a check fails, the dialog stays open. If all pass, onOK comes back into done with the
    // flag set and reaches the base call.
    onOK();
    return;
  }
  QVEXDialog::done(result);
}

void QVEXAutoConnectDlg::setVisible(bool visible)
{
  // Read before the base call, after which the dialog would count as visible on a repeated show as
  // well. The height is read after that call, when the dialog has been laid out for showing.
  const bool wasVisible = isVisible();
  QVEXDialog::setVisible(visible);
  // Once shown, the dialog grows in width only.
  if (visible && !wasVisible && maximumHeight() == QWIDGETSIZE_MAX)
    setMaximumHeight(height());
}
