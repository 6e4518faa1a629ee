#include "qvexautoconnectdlg.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

QVEXAutoConnectDlg::QVEXAutoConnectDlg(DovMainDoc* mainDocument, QWidget* parent) : QVEXDialog(parent)
{
  setWindowTitle(tr("Auto Connect"));
  setObjectName(QStringLiteral("QVEXAutoConnectDlg"));
  m_writer = new QComboBox(this);
  m_writer->setObjectName(QStringLiteral("Writer"));
  m_makeNew = new QComboBox(this);
  m_makeNew->setObjectName(QStringLiteral("MakeNew"));
  m_makeNew->addItems({tr("Yes, make new feature types"), tr("No, do not make new feature types")});
  m_featureType = new QComboBox(this);
  m_featureType->setObjectName(QStringLiteral("FeatureType"));
  m_featureType->addItem(QString(), QVariant::fromValue(DovObjectID(DovObject::INVALID_ID)));
  if (mainDocument) {
    for (const QString& keyword : mainDocument->keywords(false, true))
      m_writer->addItem(mainDocument->keywordDescription(keyword, true, 80), keyword);
    for (DovRecordNode* node : mainDocument->recordNodes())
      m_featureType->addItem(node->name(), QVariant::fromValue(node->id()));
  }
  connect(m_makeNew, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_featureType->setEnabled(index == 0); });

  auto* form = new QFormLayout;
  form->addRow(tr("Writer:"), m_writer);
  form->addRow(tr("Create feature types that the writer lacks?"), m_makeNew);
  form->addRow(tr("Copy the schema of:"), m_featureType);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

QString QVEXAutoConnectDlg::writerKeyword() const { return m_writer->currentData().toString(); }

DovObjectID QVEXAutoConnectDlg::featureTypeToCopy() const
{
  return m_makeNew->currentIndex() == 0 ? m_featureType->currentData().value<DovObjectID>()
                                        : DovObjectID(DovObject::INVALID_ID);
}

void QVEXAutoConnectDlg::done(int result)
{
  if (result == QDialog::Accepted && m_makeNew->currentIndex() == 0 &&
      featureTypeToCopy() == DovObject::INVALID_ID) {
    QVEXMessageBox::showError(this, tr("No Feature Type Selected"),
                              tr("Choose the feature type whose schema new feature types copy."),
                              tr("Auto Connect"));
    return;
  }
  if (result == QDialog::Accepted && writerKeyword().isEmpty())
    return;
  QVEXDialog::done(result);
}
