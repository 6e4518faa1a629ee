#include "userattributestab.h"

#include <QCoreApplication>
#include <QHeaderView>

UserAttributesTab::UserAttributesTab(QWidget* parent) : QTableWidget(0, 2, parent)
{
  setObjectName(QStringLiteral("userAttributes"));
  setHorizontalHeaderLabels({QCoreApplication::translate("VEXPrompter", "Name"),
                             QCoreApplication::translate("VEXPrompter", "Type")});
  horizontalHeader()->setStretchLastSection(true);
}

void UserAttributesTab::styleAttributeDefinition(const QStringList& changes, const QColor& colour)
{
  m_styled << qMakePair(QStringLiteral("attributeDefinition:") + changes.join(QLatin1Char(',')), colour);
}

void UserAttributesTab::styleAttributeToRead(const QStringList& changes, const QColor& colour)
{
  m_styled << qMakePair(QStringLiteral("attributesToRead:") + changes.join(QLatin1Char(',')), colour);
}

void UserAttributesTab::styleAttributes(const QStringList& names, const QColor& colour)
{
  for (int row = 0; row < rowCount(); ++row)
    if (QTableWidgetItem* name = item(row, 0); name && names.contains(name->text()))
      for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = item(row, column))
          cell->setBackground(colour);
}
