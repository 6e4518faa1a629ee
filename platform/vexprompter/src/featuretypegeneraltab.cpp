#include "featuretypegeneraltab.h"

#include "qvexext/qvexqueryview.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

FeatureTypeGeneralTab::FeatureTypeGeneralTab(const QString& name, QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  m_form = new QFormLayout;
  m_name = new QLineEdit(name, this);
  m_name->setObjectName(QStringLiteral("featureTypeName"));
  m_form->addRow(QCoreApplication::translate("VEXPrompter", "Feature Type Name:"), m_name);
  layout->addLayout(m_form);
  layout->addStretch(1);
}

void FeatureTypeGeneralTab::setQueryView(QVEXQueryView* view)
{
  if (m_queryView)
    delete m_queryView;
  m_queryView = view;
  if (view) {
    view->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, view, 1);
  }
}

void FeatureTypeGeneralTab::setReadOnly(bool readOnly)
{
  m_name->setReadOnly(readOnly);
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
}

void FeatureTypeGeneralTab::styleFeatureTypeName(const QColor& colour)
{
  record(QStringLiteral("featureTypeName"), colour);
  m_name->setStyleSheet(QStringLiteral("QLineEdit { background-color: %0; }").arg(colour.name()));
}

void FeatureTypeGeneralTab::record(const QString& property, const QColor& colour)
{
  m_styled << qMakePair(property, colour);
}
