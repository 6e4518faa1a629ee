/*
 * Builds a dialog with two editable path fields and keeps its buttons in step with their text. A
 * change to that text, whether typed, picked, browsed or set through setDocs() or swapDocs(),
 * emits a signal that reruns updateSwapButtonState() and updateOkState(). The fields hold the only
 * record of the choice: problem() judges it afresh through docs(), and updateOkState() turns the
 * answer into the state of OK and the line of explanation.
 */
#include "dovdiffdocselect.h"

#include "dovapp.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexres/qvexresourcemanager.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

DovDiffDocSelect::DovDiffDocSelect(QWidget* parent)
    : QVEXDialog(QStringLiteral("dov_compare_workspaces"), parent)
{
  setObjectName(QStringLiteral("DovDiffDocSelect"));
  setWindowTitle(tr("Compare Workspaces"));
  auto* prompt = new QLabel(tr("Select the files you want to compare."), this);
  prompt->setObjectName(QStringLiteral("Prompt"));

  m_left = makeField(QStringLiteral("BEFORE"));
  m_right = makeField(QStringLiteral("AFTER"));
  auto* form = new QFormLayout;
  auto row = [this](QComboBox* field) {
    auto* box = new QHBoxLayout;
    box->addWidget(field, 1);
    auto* browseButton = new QToolButton(this);
    browseButton->setText(QStringLiteral("..."));
    browseButton->setObjectName(field->objectName() + QStringLiteral("_BROWSE"));
    connect(browseButton, &QToolButton::clicked, this, [this, field] { browse(field); });
    box->addWidget(browseButton);
    return box;
  };
  form->addRow(tr("Editable (left):"), row(m_left));
  form->addRow(tr("Read-only (right):"), row(m_right));

  m_swap = new QToolButton(this);
  m_swap->setObjectName(QStringLiteral("Swap"));
  m_swap->setIcon(QIcon(QVEXResourceManager::getResource(QStringLiteral(":/images/swap_in_dialog.svg"))));
  m_swap->setToolTip(tr("Swap Workspaces"));
  // Both fields start empty, so there is nothing to swap until the first edit.
  m_swap->setEnabled(false);
  connect(m_swap, &QToolButton::clicked, this, &DovDiffDocSelect::swapDocs);

  m_problem = new QLabel(this);
  m_problem->setObjectName(QStringLiteral("Problem"));
  // The reader's reason names the file and what it holds: shown as written.
  m_problem->setTextFormat(Qt::PlainText);
  m_problem->setWordWrap(true);

  auto* fields = new QHBoxLayout;
  fields->addLayout(form, 1);
  fields->addWidget(m_swap);

  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addHelpButton(), 0, Qt::AlignLeft);
  bottom->addWidget(m_buttons, 0, Qt::AlignRight);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(fields);
  layout->addWidget(m_problem);
  layout->addLayout(bottom);
  resize(640, sizeHint().height());
  // Needed once by hand: the fields are connected only after they are cleared, so no edit signal
  // has yet disabled OK.
  updateOkState();
}

QComboBox* DovDiffDocSelect::makeField(const QString& name)
{
  auto* field = new QComboBox(this);
  field->setObjectName(name);
  field->setEditable(true);
  field->setInsertPolicy(QComboBox::NoInsert);
  field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Only workspaces compare: a recent template or control file is no choice.
  if (QVEXRecentFileManager* recent = DovApp::recentFileManager())
    for (int i = 1; i <= recent->count(); ++i) {
      // The recent list counts from 1 up to and including count().
      const QString path = recent->getRecentFile(i);
      if (QFileInfo(path).suffix().compare(QLatin1String("vxw"), Qt::CaseInsensitive) == 0)
        field->addItem(path);
    }
  // Completion offers the recent files in a list: inline completion would
  // type the rest of a longer name into what the user typed whole.
  if (QCompleter* completer = field->completer()) {
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseSensitive);
  }
  // A combo box selects the first item added to it, so without this reset each side would open
  // with the newest listed workspace already chosen.
  field->setCurrentIndex(-1);
  field->setEditText(QString());
  // Connected last, because the handlers use m_swap and m_buttons, which are still null while the
  // constructor makes the fields.
  connect(field, &QComboBox::editTextChanged, this, [this] {
    updateSwapButtonState();
    updateOkState();
  });
  return field;
}

void DovDiffDocSelect::browse(QComboBox* field)
{
  // The chooser starts in the folder of the path now in the field.
  const QString chosen =
      QFileDialog::getOpenFileName(this, tr("Select Workspace"), QFileInfo(field->currentText()).path(),
                                   tr("VEX Workspace Files (*.vxw)"));
  // Cancelling returns an empty string, and the field then keeps its text.
  if (!chosen.isEmpty())
    field->setEditText(QDir::toNativeSeparators(chosen));
}

void DovDiffDocSelect::setDocs(const QString& left, const QString& right)
{
  m_left->setEditText(left);
  m_right->setEditText(right);
}

void DovDiffDocSelect::docs(QString& left, QString& right) const
{
  // Trimming lets a path pasted with stray blanks work, and makes a field holding only blanks
  // count as empty.
  left = m_left->currentText().trimmed();
  right = m_right->currentText().trimmed();
}

void DovDiffDocSelect::swapDocs()
{
  // Both texts are read before either is written; with a.vxw and b.vxw, writing first would leave
  // b.vxw on both sides.
  const QString left = m_left->currentText();
  const QString right = m_right->currentText();
  m_left->setEditText(right);
  m_right->setEditText(left);
}

void DovDiffDocSelect::updateSwapButtonState()
{
  m_swap->setEnabled(!m_left->currentText().isEmpty() || !m_right->currentText().isEmpty());
}

QString DovDiffDocSelect::problem() const
{
  QString left;
  QString right;
  docs(left, right);
  // The left side is checked in full before the right, and the first problem found is the one
  // reported. With "notes.txt" on the left and nothing on the right, the message is about
  // notes.txt.
  for (const QString& path : {left, right}) {
    if (path.isEmpty())
      return tr("Choose a workspace for each side.");
    // Only the part after the last dot counts, in either case: "plan.VXW" passes, while
    // "plan.vxw.bak" has the suffix "bak" and is refused.
    if (QFileInfo(path).suffix().compare(QLatin1String("vxw"), Qt::CaseInsensitive) != 0)
      return tr("'%1' is not a workspace file (.vxw).").arg(QFileInfo(path).fileName());
    // This asks the disk on each edit, so OK becomes available only once the typed path names an
    // existing file; a folder does not pass.
    if (!QFileInfo(path).isFile())
      return tr("'%1' does not exist.").arg(path);
  }
  return QString();
}

void DovDiffDocSelect::updateOkState()
{
  const QString reason = problem();
  m_buttons->button(QDialogButtonBox::Ok)->setEnabled(reason.isEmpty());
  // An empty choice needs no explanation.
  QString left;
  QString right;
  docs(left, right);
  // With one side filled the reason is shown; with both empty the line stays blank although OK is
  // still disabled.
  m_problem->setText(left.isEmpty() && right.isEmpty() ? QString() : reason);
}
