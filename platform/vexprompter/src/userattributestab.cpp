/*
 * Two-column table of user attributes that can show marks from a comparison. A mark on how the
 * list is made colours the heading and is also noted in m_styled with its change names, while a
 * mark on single attributes colours their rows and leaves m_styled alone.
 */
#include "userattributestab.h"

#include "qvexext/qvexhighlightdelegate.h"

#include <QCoreApplication>
#include <QHeaderView>

UserAttributesTab::UserAttributesTab(QWidget* parent) : QTableWidget(0, 2, parent)
{
  setObjectName(QStringLiteral("userAttributes"));
  setHorizontalHeaderLabels({QCoreApplication::translate("VEXPrompter", "Name"),
                             QCoreApplication::translate("VEXPrompter", "Type")});
  horizontalHeader()->setStretchLastSection(true);
  // A comparison's cell marks (role 307) show in their colour.
  setItemDelegate(new QVEXHighlightDelegate(this));
}

void UserAttributesTab::styleAttributeDefinition(const QStringList& changes, const QColor& colour)
{
  m_styled << qMakePair(QStringLiteral("attributeDefinition:") + changes.join(QLatin1Char(',')), colour);
  markHeader(colour);
}

void UserAttributesTab::styleAttributeToRead(const QStringList& changes, const QColor& colour)
{
  m_styled << qMakePair(QStringLiteral("attributesToRead:") + changes.join(QLatin1Char(',')), colour);
  markHeader(colour);
}

// The style sheet is replaced whole, so when both heading marks are set the later colour shows,
// though m_styled keeps both entries.
void UserAttributesTab::markHeader(const QColor& colour)
{
  // How the list is made differs, not a row of it: the list's heading
  // takes the mark.
  horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: %0; }").arg(colour.name()));
}

void UserAttributesTab::styleAttributes(const QStringList& names, const QColor& colour)
{
  // Only rows present now are coloured, so the table has to be filled first. Rows without a name
  // item and cells without an item are skipped.
  for (int row = 0; row < rowCount(); ++row)
    if (QTableWidgetItem* name = item(row, 0); name && names.contains(name->text()))
      for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = item(row, column))
          cell->setBackground(colour);
}
