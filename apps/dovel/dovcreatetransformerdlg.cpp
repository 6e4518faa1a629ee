/*
 * Builds the dialog, keeps its OK button in step with the title, and turns its fields into tables
 * of strings and back. The constructor records the fresh state as the built-in defaults before it
 * loads the primary set, then puts the suggested title back. Later edits reach updateOkButton
 * through a signal, while done makes the same title check for callers that bypass the button. The
 * choice for attribute references is not part of the properties widget, so getDefaults adds it to
 * the table and setDefaults takes it out again.
 */
#include "dovcreatetransformerdlg.h"

#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexparameter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("TITLE");
const QString kAttrResolution = QStringLiteral("AttrResolution");

} // namespace

DovCreateTransformerDlg::DovCreateTransformerDlg(const QStringList& categories, const QString& suggestedName,
                                                 QWidget* parent)
    : QVEXDialog(parent)
{
  setWindowTitle(tr("Create Custom Transformer"));
  setObjectName(QStringLiteral("DovCreateTransformerDlg"));

  // The map sorts the categories and drops duplicates: "B", "A", "B" becomes A, B. Key and value
  // are the same text.
  QMap<QString, QString> categoryTable;
  for (const QString& category : categories)
    categoryTable.insert(category, category);
  m_properties = new QVEXDocumentPropertiesWidget(QString(), 2, categoryTable, false, this);
  m_properties->setContentsMargins(0, 0, 0, 0);
  m_properties->setData({{kTitle, suggestedName}});

  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  auto* label = new QLabel(tr("Attribute References:"), box);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_attributeReferences = new QComboBox(box);
  m_attributeReferences->setObjectName(QStringLiteral("resolve"));
  m_attributeReferences->addItems({tr("Handle With Published Parameters"), tr("Fix Manually (Advanced)")});
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_attributeReferences, 0, 1);

  m_defaults = new QVEXDefaultsButton(this, this);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected only after m_buttons exists, because the slot uses that pointer.
  connect(m_properties, &QVEXQueryView::parameterChanged, this, &DovCreateTransformerDlg::updateOkButton);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_defaults);
  bottom->addStretch(1);
  bottom->addWidget(m_buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_properties, 1);
  layout->addWidget(box);
  layout->addLayout(bottom);
  setMinimumWidth(450);
  resize(520, 420);

  // The fresh dialog is the built-in set; the user's own set, when saved,
  // is what the dialog opens with. The proposed title stays.
  m_defaults->setVEXDefaults(getDefaults());
  m_defaults->setToPrimaryDefaultSet();
  // Takes the values left by the default set and overwrites just the title, so the other entries
  // pass through unchanged.
  m_properties->setData([&] {
    QHash<QString, QString> values = m_properties->values();
    values.insert(kTitle, suggestedName);
    return values;
  }());
  updateOkButton();
  if (QLineEdit* name = nameField())
    name->setFocus(Qt::TabFocusReason);
}

// Null when the widget has no title parameter or its editor is not a QLineEdit, so callers must
// test the result.
QLineEdit* DovCreateTransformerDlg::nameField() const
{
  QVEXParameter* field = m_properties->parameterNamed(kTitle);
  return field ? qobject_cast<QLineEdit*>(field->editorWidget()) : nullptr;
}

// A title of blanks alone becomes empty and so counts as missing.
QString DovCreateTransformerDlg::title() const { return m_properties->values().value(kTitle).trimmed(); }

void DovCreateTransformerDlg::updateOkButton()
{
  // A custom transformer needs a name: its definition and its tab go by it.
  m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!title().isEmpty());
}

void DovCreateTransformerDlg::done(int result)
{
  // Returning before the base call keeps the dialog open. Cancel is not held up, since its result
  // is not Accepted.
  if (result == QDialog::Accepted && title().isEmpty())
    return;
  QVEXDialog::done(result);
}

QHash<QString, QString> DovCreateTransformerDlg::properties() const
{
  QHash<QString, QString> values = m_properties->values();
  values.insert(kTitle, title());
  return values;
}

bool DovCreateTransformerDlg::handleWithPublishedParameters() const
{
  // Relies on the order of the entries added in the constructor; the index is used because the
  // entry texts are translated.
  return m_attributeReferences->currentIndex() == 0;
}

QHash<QString, QString> DovCreateTransformerDlg::getDefaults() const
{
  // The title names one transformer: it is no default.
  QHash<QString, QString> defaults = m_properties->values();
  defaults.remove(kTitle);
  // Stored as the entry's position, "0" or "1", so the saved value does not depend on the
  // language.
  defaults.insert(kAttrResolution, QString::number(m_attributeReferences->currentIndex()));
  return defaults;
}

void DovCreateTransformerDlg::setDefaults(const QHash<QString, QString>& defaults)
{
  QHash<QString, QString> values = defaults;
  values.remove(kAttrResolution);
  // The title now in the dialog replaces any title in the incoming table, so loading defaults
  // never renames the transformer.
  values.insert(kTitle, m_properties->values().value(kTitle));
  m_properties->setData(values);
  // Without this key the current choice stays. With it, "1" selects the second entry, while "2" or
  // "x" falls back to the first.
  if (defaults.contains(kAttrResolution)) {
    bool ok = false;
    const int index = defaults.value(kAttrResolution).toInt(&ok);
    // A value that is no entry's reads as the first.
    m_attributeReferences->setCurrentIndex(ok && index >= 0 && index < m_attributeReferences->count() ? index
                                                                                                      : 0);
  }
  updateOkButton();
}
