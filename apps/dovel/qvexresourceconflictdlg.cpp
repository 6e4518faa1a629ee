/*
 * Builds a modal dialog that settles a name clash by overwriting or by taking a new name. The
 * constructor proposes a free name, wires the two radio buttons and the validator to the OK
 * button, and then sets the first state of OK by hand. After the dialog is accepted, a caller asks
 * overwriteChosen() first and reads newName() only when that is false. The destructor cuts the
 * signals that would otherwise call back into a half-destroyed dialog.
 */
#include "qvexresourceconflictdlg.h"

#include "qvexresourcenamevalidator.h"

#include "ui/param/model/validatefields.h"
#include "vexuicore/names.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QVEXResourceConflictDlg::QVEXResourceConflictDlg(const QString& title, const QString& message,
                                                 const QString& overwriteText, const QString& renameText,
                                                 const QString& cancelToolTip, const QString& baseName,
                                                 const QSet<QString>& namesInUse, QWidget* parent,
                                                 bool allowOverwrite, Qt::CaseSensitivity nameComparison)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("resource_conflict_help.htm"), QString()}}, parent),
      m_namesInUse(namesInUse)
{
  setObjectName(QStringLiteral("QVEXResourceConflictDlg"));
  setWindowTitle(title);
  setModal(true);

  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  auto* messageLabel = new QLabel(message, group);
  // The message is read as HTML, so a literal < or & in it has to arrive escaped.
  messageLabel->setTextFormat(Qt::RichText);
  messageLabel->setWordWrap(true);
  groupLayout->addWidget(messageLabel);

  // Both radio buttons share the group box, so exactly one is checked.
  auto* overwriteRow = new QHBoxLayout;
  m_overwriteRadio = new QRadioButton(group);
  m_overwriteLabel = new QLabel(overwriteText, group);
  m_overwriteLabel->setBuddy(m_overwriteRadio);
  overwriteRow->addWidget(m_overwriteRadio);
  overwriteRow->addWidget(m_overwriteLabel, 1);
  groupLayout->addLayout(overwriteRow);

  auto* renameRow = new QHBoxLayout;
  m_renameRadio = new QRadioButton(group);
  m_renameLabel = new QLabel(renameText, group);
  m_renameLabel->setBuddy(m_renameRadio);
  m_nameField = new QLineEdit(group);
  m_nameField->setText(ui::core::findNewName(baseName, m_namesInUse, 0, QLatin1Char('_')));
  renameRow->addWidget(m_renameRadio);
  renameRow->addWidget(m_renameLabel);
  renameRow->addWidget(m_nameField, 1);
  groupLayout->addLayout(renameRow);
  // This runs before toggled is connected, so no handler sees it; the field is enabled by default,
  // which already matches the choice.
  m_renameRadio->setChecked(true);

  // With the radio buttons hidden, rename stays checked and overwriteChosen() stays false, leaving
  // the label and name field as the only way on.
  if (!allowOverwrite) {
    m_overwriteRadio->hide();
    m_overwriteLabel->hide();
    m_renameRadio->hide();
  }

  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  cancelButton()->setToolTip(cancelToolTip);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_renameRadio, &QRadioButton::toggled, m_nameField, &QWidget::setEnabled);

  // OK follows the validity of the new name. The name only matters while the
  // rename choice is taken, so overwriting is never held up by it.
  m_validator = new QVEXResourceNameValidator(m_namesInUse, m_nameField, this, nameComparison);
  m_validatedFields = new ui::param::model::ValidateFields(this);
  m_validatedFields->add(m_validator);
  // With overwrite checked and a bad name, true || false keeps OK enabled; switching back to
  // rename gives false || false and disables it. The rename button's signal covers both
  // directions, because the two buttons are exclusive.
  const auto updateOk = [this] { okButton()->setEnabled(overwriteChosen() || m_validatedFields->isValid()); };
  connect(m_validatedFields, &ui::param::model::ValidateFields::validityChanged, this, updateOk);
  connect(m_renameRadio, &QRadioButton::toggled, this, updateOk);
  m_validator->validate();
  updateOk();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addSpacing(5);
  auto* buttonRow = new QHBoxLayout;
  QPushButton* help = addHelpButton();
  // The help button joins this row only if it exists and is a direct child of the dialog.
  if (help && help->parentWidget() == this)
    buttonRow->addWidget(help);
  buttonRow->addStretch(1);
  buttonRow->addWidget(m_buttons);
  layout->addLayout(buttonRow);

  // The size hint comes from the layout, so this has to follow the last added row. The dialog can
  // still be widened.
  setMaximumHeight(sizeHint().height());
}

QVEXResourceConflictDlg::~QVEXResourceConflictDlg()
{
  // The children go before the dialog; the validator's departure must not
  // reach the buttons that are already gone.
  disconnect(m_validatedFields, nullptr, this, nullptr);
  // Qt would drop this connection only after the children are deleted, too late for a handler that
  // uses m_buttons.
  disconnect(m_renameRadio, nullptr, this, nullptr);
}

void QVEXResourceConflictDlg::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  // The proposed name is taken or replaced by typing at once.
  if (m_nameField->isEnabled()) {
    m_nameField->setFocus(Qt::OtherFocusReason);
    m_nameField->selectAll();
  }
}

bool QVEXResourceConflictDlg::overwriteChosen() const { return m_overwriteRadio->isChecked(); }

// The text survives a switch to overwrite, which only disables the field, so a non-empty result
// doesn't mean rename was chosen.
QString QVEXResourceConflictDlg::newName() const { return m_nameField->text(); }

QPushButton* QVEXResourceConflictDlg::okButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

QPushButton* QVEXResourceConflictDlg::cancelButton() const
{
  return m_buttons->button(QDialogButtonBox::Cancel);
}
