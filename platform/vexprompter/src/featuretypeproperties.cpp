#include "featuretypeproperties.h"

#include "qvexext/qvexhighlightdelegate.h"

#include "featuretypeeditrecords.h"
#include "generaltabdestination.h"
#include "generaltabsource.h"
#include "userattributestab.h"

#include "vexschema.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

FeatureTypeProperties::FeatureTypeProperties(VEXSchema* schema, const QList<VEXSchema*>& others,
                                             const QStringList&, const QStringList&, bool isReader,
                                             const ui::param::def::IUIContext* context, vex::v1_1::ISession*,
                                             bool, QWidget* parent)
    : QWidget(parent), m_schema(schema), m_others(others), m_context(context), m_isReader(isReader)
{
  build();
}

FeatureTypeProperties::FeatureTypeProperties(VEXSchema* schema, const QString&, bool isSource,
                                             const ui::param::def::IUIContext* context, vex::v1_1::ISession*,
                                             bool, QWidget* parent)
    : QWidget(parent), m_schema(schema), m_context(context), m_isReader(isSource)
{
  build();
}

void FeatureTypeProperties::build()
{
  setObjectName(QStringLiteral("featureTypeProperties"));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  const QString name = m_schema ? m_schema->nameWithoutQualifier() : QString();
  if (m_isReader)
    m_general = new GeneralTabSource(name, m_tabs);
  else
    m_general = new GeneralTabDestination(name, m_tabs);
  m_name = m_general->nameEdit();
  m_tabs->addTab(m_general, QCoreApplication::translate("VEXPrompter", "General"));
  if (m_schema) {
    const auto yesNo = [](bool on) {
      return on ? QCoreApplication::translate("VEXPrompter", "Yes")
                : QCoreApplication::translate("VEXPrompter", "No");
    };
    if (m_isReader) {
      static const char* const filterTypes[] = {QT_TRANSLATE_NOOP("VEXPrompter", "Exact"),
                                                QT_TRANSLATE_NOOP("VEXPrompter", "Wildcard"),
                                                QT_TRANSLATE_NOOP("VEXPrompter", "Regular Expression")};
      const int filterType = int(m_schema->mergeFilterType());
      m_general->setPropertyText(QStringLiteral("reader"), m_schema->keyword());
      m_general->setPropertyText(QStringLiteral("geometryType"), m_schema->geometryDescription());
      m_general->setPropertyText(QStringLiteral("mergeFeatureType"), yesNo(m_schema->mergeEnabled()));
      m_general->setPropertyText(QStringLiteral("mergeFilter"), m_schema->mergeFilter());
      if (filterType >= 0 && filterType < 3)
        m_general->setPropertyText(QStringLiteral("mergeFilterType"),
                                   QCoreApplication::translate("VEXPrompter", filterTypes[filterType]));
      m_general->setPropertyText(QStringLiteral("mergeFilterCaseSensitive"),
                                 yesNo(m_schema->mergeFilterCaseSensitive()));
    } else {
      m_general->setPropertyText(QStringLiteral("nameQualifier"), m_schema->nameQualifier());
      m_general->setPropertyText(QStringLiteral("writer"), m_schema->keyword());
      m_general->setPropertyText(QStringLiteral("geometry"), m_schema->geometryDescription());
    }
  }

  m_attributes = new UserAttributesTab(m_tabs);
  m_formatAttributes = new QTableWidget(0, 2, m_tabs);
  m_formatAttributes->setObjectName(QStringLiteral("formatAttributes"));
  m_formatAttributes->setHorizontalHeaderLabels({QCoreApplication::translate("VEXPrompter", "Name"),
                                                 QCoreApplication::translate("VEXPrompter", "Type")});
  m_formatAttributes->horizontalHeader()->setStretchLastSection(true);
  m_formatAttributes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A comparison's cell marks (role 307) show in their colour.
  m_formatAttributes->setItemDelegate(new QVEXHighlightDelegate(m_formatAttributes));
  if (m_schema) {
    for (const QString& attribute : m_schema->attributeNames(true, false)) {
      const int row = m_attributes->rowCount();
      m_attributes->insertRow(row);
      m_attributes->setItem(row, 0, new QTableWidgetItem(attribute));
      m_attributes->setItem(row, 1, new QTableWidgetItem(m_schema->attributeType(attribute)));
    }
    for (const QString& attribute : m_schema->attributeNames(false, true)) {
      const int row = m_formatAttributes->rowCount();
      m_formatAttributes->insertRow(row);
      m_formatAttributes->setItem(row, 0, new QTableWidgetItem(attribute));
      m_formatAttributes->setItem(row, 1, new QTableWidgetItem(m_schema->attributeType(attribute)));
    }
  }
  m_tabs->addTab(m_attributes, QCoreApplication::translate("VEXPrompter", "User Attributes"));
  m_tabs->addTab(m_formatAttributes, QCoreApplication::translate("VEXPrompter", "Format Attributes"));
  layout->addWidget(m_tabs);
  connect(m_name, &QLineEdit::textEdited, this, &FeatureTypeProperties::parameterChanged);
  connect(m_attributes, &QTableWidget::itemChanged, this, &FeatureTypeProperties::parameterChanged);
}

void FeatureTypeProperties::setIndex(int index) { m_tabs->setCurrentIndex(index); }

int FeatureTypeProperties::currentTabIndex() const { return m_tabs->currentIndex(); }

void FeatureTypeProperties::styleFeatureTypePropertiesTab(const QColor& colour, int tab)
{
  if (tab < 0 || tab >= m_tabs->count())
    return;
  // A swatch before the title: the comparison colours are pale
  // backgrounds, unreadable as text colours.
  QPixmap swatch(12, 12);
  swatch.fill(colour);
  QPainter painter(&swatch);
  painter.setPen(colour.darker(160));
  painter.drawRect(0, 0, 11, 11);
  painter.end();
  m_tabs->setTabIcon(tab, QIcon(swatch));
  m_styledTabs << tab;
}

void FeatureTypeProperties::setReadOnly(bool readOnly)
{
  m_general->setReadOnly(readOnly);
  m_attributes->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                         : QAbstractItemView::AllEditTriggers);
}

void FeatureTypeProperties::selectAttribute(const QString& name)
{
  m_tabs->setCurrentWidget(m_attributes);
  for (int row = 0; row < m_attributes->rowCount(); ++row)
    if (m_attributes->item(row, 0) && m_attributes->item(row, 0)->text() == name)
      m_attributes->selectRow(row);
}

QList<QString> FeatureTypeProperties::wantedAttributes() const
{
  QList<QString> pairs;
  for (int row = 0; row < m_attributes->rowCount(); ++row) {
    const QTableWidgetItem* name = m_attributes->item(row, 0);
    const QTableWidgetItem* type = m_attributes->item(row, 1);
    if (name && !name->text().trimmed().isEmpty())
      pairs << name->text().trimmed() << (type ? type->text().trimmed() : QString());
  }
  return pairs;
}

void FeatureTypeProperties::apply(VEXSchema* schema, bool withName)
{
  if (!schema)
    return;
  auto* change = new FeatureTypeChangeInfo;
  change->schema = schema;
  auto* general = new FeatureTypeGeneralInfo;
  const QString name = m_name->text().trimmed();
  if (withName && !name.isEmpty() && name != schema->nameWithoutQualifier()) {
    general->oldName = schema->nameWithoutQualifier();
    general->newName = name;
    general->changeMask |= 0x01;
  }
  change->general = general;
  auto* attributes = new FeatureTypeUserAttrInfo;
  const QList<QString> wanted = wantedAttributes();
  QList<QString> stored;
  for (const QString& name : schema->attributeNames(true, false))
    stored << name << schema->attributeType(name);
  // Untouched attributes are no edit: the record carries no attribute part.
  if (wanted == stored) {
    delete attributes;
    change->formatAttributes = new FeatureTypeFormatAttrInfo;
    changes << ChangeRecord{schema, nullptr, change};
    return;
  }
  for (qsizetype i = 0; i + 1 < wanted.size(); i += 2) {
    attributes->names << wanted.at(i);
    attributes->definitions.insert(wanted.at(i),
                                   new QStringList{wanted.at(i + 1), schema->attributeValue(wanted.at(i))});
  }
  change->userAttributes = attributes;
  change->formatAttributes = new FeatureTypeFormatAttrInfo;
  changes << ChangeRecord{schema, nullptr, change};
}

void FeatureTypeProperties::applyChanges()
{
  changes.clear();
  apply(m_schema, true);
}

void FeatureTypeProperties::applyToAll()
{
  applyChanges();
  for (VEXSchema* other : std::as_const(m_others))
    if (other != m_schema)
      apply(other, false);
}
