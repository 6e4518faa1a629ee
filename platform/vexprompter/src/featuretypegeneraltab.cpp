#include "featuretypegeneraltab.h"

#include "qvexext/qvexqueryview.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPalette>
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

void FeatureTypeGeneralTab::addPropertyRow(const QString& property, const QString& label)
{
  // Shown for comparison and reading: the form applies only the name.
  auto* field = new QLineEdit(this);
  field->setObjectName(property);
  field->setReadOnly(true);
  m_form->addRow(label, field);
  m_fields.insert(property, field);
}

void FeatureTypeGeneralTab::setPropertyText(const QString& property, const QString& text)
{
  if (QLineEdit* field = m_fields.value(property)) {
    field->setText(text);
    field->setCursorPosition(0);
  }
}

void FeatureTypeGeneralTab::record(const QString& property, const QColor& colour)
{
  m_styled << qMakePair(property, colour);
  if (QLineEdit* field = m_fields.value(property)) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
    field->setAutoFillBackground(true);
    field->setStyleSheet(QStringLiteral("QLineEdit { background-color: %0; }").arg(colour.name()));
  }
}
