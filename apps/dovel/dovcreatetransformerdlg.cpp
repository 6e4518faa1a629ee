#include "dovcreatetransformerdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DovCreateTransformerDlg::DovCreateTransformerDlg(const QStringList& categories, const QString& suggestedName,
                                                 QWidget* parent)
    : QVEXDialog(parent)
{
  setWindowTitle(tr("Create Custom Transformer"));
  setObjectName(QStringLiteral("DovCreateTransformerDlg"));

  m_name = new QLineEdit(suggestedName, this);
  m_name->setObjectName(QStringLiteral("TITLE"));
  m_category = new QComboBox(this);
  m_category->setObjectName(QStringLiteral("CATEGORY"));
  m_category->setEditable(true);
  m_category->addItems(categories);
  m_category->setCurrentText(QString());
  m_description = new QPlainTextEdit(this);
  m_description->setObjectName(QStringLiteral("DESCRIPTION"));
  m_attributeReferences = new QComboBox(this);
  m_attributeReferences->setObjectName(QStringLiteral("AttributeReferences"));
  m_attributeReferences->addItems({tr("Handle With Published Parameters"), tr("Fix Manually (Advanced)")});

  auto* form = new QFormLayout;
  form->addRow(tr("Transformer Name:"), m_name);
  form->addRow(tr("Category:"), m_category);
  form->addRow(tr("Description:"), m_description);
  form->addRow(tr("Attribute References:"), m_attributeReferences);

  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_name, &QLineEdit::textChanged, this, &DovCreateTransformerDlg::updateOkButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_buttons);
  updateOkButton();
  resize(460, 300);
}

void DovCreateTransformerDlg::updateOkButton()
{
  // A custom transformer needs a name: its definition and its tab go by it.
  m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_name->text().trimmed().isEmpty());
}

void DovCreateTransformerDlg::done(int result)
{
  if (result == QDialog::Accepted && m_name->text().trimmed().isEmpty())
    return;
  QVEXDialog::done(result);
}

QHash<QString, QString> DovCreateTransformerDlg::properties() const
{
  return {{QStringLiteral("TITLE"), m_name->text().trimmed()},
          {QStringLiteral("CATEGORY"), m_category->currentText().trimmed()},
          {QStringLiteral("DESCRIPTION"), m_description->toPlainText()}};
}

bool DovCreateTransformerDlg::handleWithPublishedParameters() const
{
  return m_attributeReferences->currentIndex() == 0;
}
