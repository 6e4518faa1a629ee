/*
 * Collects the name, category, insert mode, password and folder for exporting a custom
 * transformer. The caller fills the fields through the setters and reads them back through the
 * getters; the dialog writes no file itself. Each edit of the name or folder runs updateValidity,
 * which shows the name problem and switches OK. OK and a scripted answer repeat those checks and
 * ask before a file of the same name is replaced.
 */
#include "dovsaveastransformerdlg.h"

#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexmessagebox.h"
#include "seams/folders.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"
#include "vexuicore/text.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns the typed password into the form that encryptedPassword hands out. The text goes in as
// UTF-8 and a return value of 0 means success. An empty password is not encrypted at all and stays
// empty.
QString sealed(const QString& plain)
{
  if (plain.isEmpty())
    return QString();
  VEXObsoleteStringImp in(plain.toUtf8());
  VEXObsoleteStringImp unused;
  VEXObsoleteStringImp out;
  VEXObsoleteStringImp unused2;
  if (VEXRSAEncrypt(in, unused, out, unused2) != 0)
    return QString();
  return QString::fromUtf8(out.data(), int(out.length()));
}

// The reverse of sealed, used to fill the password field from a stored value. Text that cannot be
// decrypted leaves the field empty.
QString opened(const QString& sealedText)
{
  if (sealedText.isEmpty())
    return QString();
  VEXObsoleteStringImp in(sealedText.toUtf8());
  VEXObsoleteStringImp unused;
  VEXObsoleteStringImp out;
  VEXObsoleteStringImp unused2;
  if (VEXRSADecrypt(in, unused, out, unused2) != 0)
    return QString();
  // The explicit length means the result does not depend on a terminating zero.
  return QString::fromUtf8(out.data(), int(out.length()));
}

} // namespace

DovSaveAsTransformerDlg::DovSaveAsTransformerDlg(QWidget* parent)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("dov_export_custom_vxt"), QString()}}, parent)
{
  setObjectName(QStringLiteral("DovSaveAsTransformerDlg"));
  setWindowTitle(tr("Export as Custom Transformer"));
  m_name = new QVEXLineEdit(QStringLiteral("transformerName"), this);
  m_nameMessage = new QLabel(this);
  m_nameMessage->setObjectName(QStringLiteral("transformerNameMessage"));
  m_nameMessage->setStyleSheet(QStringLiteral("color: #b00020;"));
  m_nameMessage->hide();
  m_password = new QVEXLineEdit(QStringLiteral("password"), this);
  m_password->setEchoMode(QLineEdit::Password);
  m_category = new QVEXComboBox(QStringLiteral("categoryList"), this);
  m_category->setEditable(true);
  m_category->setInsertPolicy(QComboBox::InsertAlphabetically);
  m_category->setToolTip(
      tr("Select or create a category. Categories organize transformers in the <b>Transformer "
         "Gallery</b> dialog"));
  m_location = new QVEXComboBox(QStringLiteral("location"), this);
  m_location->setEditable(true);
  m_location->setToolTip(
      tr("Select from a list of save locations or click 'browse' to choose a custom location"));
  m_insertMode = new QVEXComboBox(QStringLiteral("transformerInsertMode"), this);
  auto* browse = new QPushButton(tr("Browse..."), this);
  browse->setToolTip(tr("Choose a custom location"));

  // The folder the transformer catalogue reads the user's transformers from
  // comes first: a transformer saved there is listed by the gallery.
  m_location->addItem(
      QDir::cleanPath(platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers")));
  // Index 0 is the folder just added. It is noted by hand because the signal that keeps this value
  // up to date is connected only below.
  m_lastLocation = 0;

  connect(m_location, &QComboBox::currentIndexChanged, this,
          &DovSaveAsTransformerDlg::onSelectCustomLocation);
  connect(browse, &QPushButton::clicked, this, &DovSaveAsTransformerDlg::selectCustomLocation);
  connect(m_name, &QLineEdit::textChanged, this, &DovSaveAsTransformerDlg::updateValidity);
  // Typing a folder changes the edit text without choosing a list entry, so the index signal alone
  // would miss it.
  connect(m_location, &QComboBox::editTextChanged, this, &DovSaveAsTransformerDlg::updateValidity);

  auto* layout = new QVBoxLayout(this);
  auto* transformer = new QGroupBox(tr("Transformer"), this);
  auto* form = new QFormLayout(transformer);
  form->setLabelAlignment(Qt::AlignRight);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->addWidget(m_name);
  nameColumn->addWidget(m_nameMessage);
  form->addRow(new QVEXLabel(QStringLiteral("name"), tr("Name:"), transformer), nameColumn);
  form->addRow(new QVEXLabel(QStringLiteral("category"), tr("Category:"), transformer), m_category);
  form->addRow(new QVEXLabel(QStringLiteral("insertMode"), tr("Insert Mode:"), transformer), m_insertMode);
  form->addRow(new QLabel(tr("Password:"), transformer), m_password);
  layout->addWidget(transformer);
  auto* location = new QGroupBox(tr("Save Location"), this);
  auto* row = new QHBoxLayout(location);
  row->addWidget(m_location, 1);
  row->addWidget(browse);
  layout->addWidget(location);
  layout->addSpacing(15);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  // OK leads to onOk and not to accept, so the dialog closes only after the checks and the
  // overwrite question.
  connect(m_ok, &QPushButton::clicked, this, &DovSaveAsTransformerDlg::onOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addHelpButton());
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  setMinimumWidth(450);
  // Brings message and button in line with the empty form: without a name the message shows and OK
  // is disabled.
  updateValidity();
}

void DovSaveAsTransformerDlg::setTransformerName(const QString& name) { m_name->setText(name); }

void DovSaveAsTransformerDlg::setCategories(const QStringList& categories, const QString& current)
{
  m_category->clear();
  QStringList sorted = categories;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The collator compares by language rules and ignores case, so "apps" sorts before "Web", where
  // a plain comparison would put the capital first.
  std::sort(sorted.begin(), sorted.end(), collator);
  m_category->setModel(new QStringListModel(sorted, this));
  // A known category is selected. An unknown one is put in the edit field as text, so that a new
  // category survives the call.
  const int at = m_category->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0)
    m_category->setCurrentIndex(at);
  else
    m_category->setEditText(current);
}

void DovSaveAsTransformerDlg::setInsertModes(const QStringList& labelsAndValues, const QString& current)
{
  m_insertMode->clear();
  // The list alternates label and value. A last label without a value is dropped: five entries
  // give two items.
  for (int i = 0; i + 1 < labelsAndValues.size(); i += 2)
    m_insertMode->addItem(QIcon(), labelsAndValues.at(i), labelsAndValues.at(i + 1));
  const int at = m_insertMode->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // An unknown value falls back to the first mode. With an empty list nothing is selected and
  // insertMode returns an empty string.
  m_insertMode->setCurrentIndex(at >= 0 ? at : 0);
}

void DovSaveAsTransformerDlg::setSaveLocation(const QString& folder)
{
  if (folder.isEmpty())
    return;
  // Keeps the slots from running while the folder is set, so m_lastLocation stays as it was. The
  // validity check is therefore called by hand at the end.
  const QSignalBlocker blocker(m_location);
  // A folder from the list is selected as that entry; any other is shown as typed text and not
  // added to the list.
  const int at = m_location->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0)
    m_location->setCurrentIndex(at);
  else
    m_location->setEditText(folder);
  updateValidity();
}

void DovSaveAsTransformerDlg::setEncryptedPassword(const QString& sealedText)
{
  m_password->setText(opened(sealedText));
}

QString DovSaveAsTransformerDlg::transformerName() const { return m_name->text().trimmed(); }
QString DovSaveAsTransformerDlg::category() const { return m_category->currentText(); }
QString DovSaveAsTransformerDlg::saveLocation() const { return m_location->currentText(); }
QString DovSaveAsTransformerDlg::insertMode() const
{
  // Returns the value stored with the entry, not the translated label on screen.
  return m_insertMode->currentData(Qt::UserRole).toString();
}
QString DovSaveAsTransformerDlg::encryptedPassword() const { return sealed(m_password->text()); }

// Returns the first problem found, or an empty string for a usable name. It depends only on its
// arguments, so a name can be checked without a dialog.
QString DovSaveAsTransformerDlg::nameProblem(const QString& name, const QSet<QString>& taken)
{
  if (name.trimmed().isEmpty())
    return tr("The transformer needs a name.");
  // The name becomes part of a file path, where these characters could lead to another folder. The
  // two dots are refused anywhere, so "a..b" fails too.
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1String("..")))
    return tr("A transformer name cannot contain '/', '\\' or '..'.");
  // Looks at the name as typed, so a control character at the end is refused although trimming
  // might remove it.
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control)
      return tr("A transformer name cannot contain control characters.");
  // Compared after trimming, as transformerName returns it: " Foo " clashes with an installed
  // "Foo".
  if (taken.contains(name.trimmed()))
    return tr("A transformer named '%1' is already installed. Please choose another name.")
        .arg(name.trimmed());
  return QString();
}

QString DovSaveAsTransformerDlg::nameProblem() const { return nameProblem(m_name->text(), m_taken); }

void DovSaveAsTransformerDlg::updateValidity()
{
  const QString problem = nameProblem();
  m_nameMessage->setText(problem);
  m_nameMessage->setVisible(!problem.isEmpty());
  // The slot is connected before the button exists, hence the test. A folder of blanks alone
  // counts as missing.
  if (m_ok)
    m_ok->setEnabled(problem.isEmpty() && !saveLocation().trimmed().isEmpty());
}

void DovSaveAsTransformerDlg::onSelectCustomLocation(int index)
{
  // An index of -1 means that no list entry is current. The last real entry is kept, as
  // selectCustomLocation may need to return to it.
  if (index != -1)
    m_lastLocation = index;
}

void DovSaveAsTransformerDlg::selectCustomLocation()
{
  if (!QVEXMessageBox::showWarning(
          this, tr("This custom transformer will be saved in a non-default location."),
          tr("Dovel cannot use custom transformers that are stored outside the default "
             "location."),
          QString(), QString(), QString(), true, true, QString())) {
    // Declining the warning selects the last list entry again. Signals are blocked so that this
    // does not count as a new choice.
    const QSignalBlocker blocker(m_location);
    m_location->setCurrentIndex(m_lastLocation);
    return;
  }
  const QString folder = QVEXSelectDirectory(this, tr("Select custom save location"), QString());
  // Cancelling the folder dialog gives an empty string and changes nothing. A chosen folder goes
  // in as text, which runs updateValidity through editTextChanged and leaves m_lastLocation alone.
  if (!folder.isEmpty())
    m_location->setEditText(folder);
}

void DovSaveAsTransformerDlg::onOk()
{
  // The checks are repeated here instead of relying on the state of the button, and the message is
  // refreshed with them.
  updateValidity();
  if (!nameProblem().isEmpty() || saveLocation().trimmed().isEmpty())
    return;
  // The folder "/data/t" and the name " Foo " give "/data/t/Foo.vxt".
  const QString target = saveLocation() + QLatin1Char('/') + transformerName() + QStringLiteral(".vxt");
  if (!QFileInfo::exists(target)) {
    accept();
    return;
  }
  // Answering no leaves the dialog open, so another name or folder can be entered.
  if (QVEXMessageBox::showQuestion(this, tr("'%0' already exists.\nDo you want to replace it?").arg(target),
                                   QString(), tr("Confirm File Overwrite")))
    accept();
}

// Where onOk would keep the dialog open, this returns Rejected, since the caller expects a result
// code. The checks and the target path must stay the same as in onOk.
int DovSaveAsTransformerDlg::scriptedResultCode(const QVariant& answer)
{
  // A scripted OK passes the same checks as the button.
  const int wanted = QVEXDialog::scriptedResultCode(answer);
  // Results other than Accepted pass through without any check of the fields.
  if (wanted != QDialog::Accepted)
    return wanted;
  updateValidity();
  if (!nameProblem().isEmpty() || saveLocation().trimmed().isEmpty())
    return QDialog::Rejected;
  const QString target = saveLocation() + QLatin1Char('/') + transformerName() + QStringLiteral(".vxt");
  if (QFileInfo::exists(target) &&
      !QVEXMessageBox::showQuestion(this, tr("'%0' already exists.\nDo you want to replace it?").arg(target),
                                    QString(), tr("Confirm File Overwrite")))
    return QDialog::Rejected;
  return QDialog::Accepted;
}
