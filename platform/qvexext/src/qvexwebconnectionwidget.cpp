/*
 * Edits a named connection as a name, a description and a table of settings, and hands the outcome
 * back as a new object. setNamedConnection() takes ownership of a connection and fills the fields,
 * applyFields() changes them from a map, and releaseConnection() builds the edited connection from
 * what the fields hold. The connection passed in is never modified: it stays as the source for the
 * kind, the service and the original value types until it is dropped on release.
 */
#include "qvexext/qvexwebconnectionwidget.h"

#include "ui/param/model/namedconnection.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The connection as edited: the original's kind and service with the
// fields' name, description and values.
class EditedConnection : public IVEXDatabaseConnection, public IVEXTokenConnection
{
public:
  EditedConnection(const QString& name, const QString& description, const QString& type,
                   const QString& service, const QVariantMap& values)
      : m_name(name), m_description(description), m_type(type), m_service(service), m_values(values)
  {}

  QString name() const override { return m_name; }
  QString description() const override { return m_description; }
  QString type() const override { return m_type; }
  QString service() const override { return m_service; }
  QVariantMap storedValues() const override { return m_values; }
  // A stored "connection" value is returned as it is. Otherwise the text is put together from all
  // values in key order, so a=1 and b=2 give "a=1;b=2". Neither keys nor values are escaped.
  QString connectionText() const override
  {
    if (m_values.contains(QStringLiteral("connection")))
      return m_values.value(QStringLiteral("connection")).toString();
    QStringList pairs;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
      pairs << it.key() + QLatin1Char('=') + it.value().toString();
    return pairs.join(QLatin1Char(';'));
  }
  QStringList names() const override { return m_values.value(QStringLiteral("names")).toStringList(); }
  QStringList values() const override { return m_values.value(QStringLiteral("values")).toStringList(); }

private:
  QString m_name;
  QString m_description;
  QString m_type;
  QString m_service;
  QVariantMap m_values;
};

} // namespace

QVEXWebConnectionWidget::QVEXWebConnectionWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("QVEXWebConnectionWidget"));
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("name"));
  m_description = new QLineEdit(this);
  m_description->setObjectName(QStringLiteral("description"));
  m_values = new QTableWidget(0, 2, this);
  m_values->setObjectName(QStringLiteral("values"));
  m_values->setHorizontalHeaderLabels({tr("Setting"), tr("Value")});
  m_values->horizontalHeader()->setStretchLastSection(true);
  m_values->verticalHeader()->hide();
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Connection Name:"), m_name);
  layout->addRow(tr("Description:"), m_description);
  layout->addRow(m_values);
}

QVEXWebConnectionWidget::~QVEXWebConnectionWidget() = default;

// Takes ownership and drops any connection held before. With null the table ends up empty and
// releaseConnection() returns null.
void QVEXWebConnectionWidget::setNamedConnection(std::unique_ptr<IVEXNamedConnection> connection,
                                                 bool editable)
{
  m_connection = std::move(connection);
  // Removes the rows of the previous connection first, since the loop below only appends.
  m_values->setRowCount(0);
  if (!m_connection)
    return;
  m_name->setText(m_connection->name());
  m_description->setText(m_connection->description());
  const QVariantMap values = m_connection->storedValues();
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    const int row = m_values->rowCount();
    m_values->insertRow(row);
    auto* key = new QTableWidgetItem(it.key());
    // The key column stays fixed even when editing is allowed, because releaseConnection() uses
    // the key to find the original value and its type.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    m_values->setItem(row, 0, key);
    // Lists (a token's names and values) are shown joined by commas.
    const QVariant v = it.value();
    const QString text = v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList
                             ? v.toStringList().join(QLatin1Char(','))
                             : v.toString();
    m_values->setItem(row, 1, new QTableWidgetItem(text));
  }
  m_name->setReadOnly(!editable);
  m_description->setReadOnly(!editable);
  // The flag only governs what the user can type. applyFields() still changes the fields of a
  // connection shown read-only.
  m_values->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                     : QAbstractItemView::NoEditTriggers);
}

// Changes only what the map mentions: a missing "name" or "description" keeps its text, and
// settings not listed under "values" keep their rows. Nothing is removed.
void QVEXWebConnectionWidget::applyFields(const QVariantMap& fields)
{
  if (fields.contains(QStringLiteral("name")))
    m_name->setText(fields.value(QStringLiteral("name")).toString());
  if (fields.contains(QStringLiteral("description")))
    m_description->setText(fields.value(QStringLiteral("description")).toString());
  const QVariantMap values = fields.value(QStringLiteral("values")).toMap();
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    // Looks for the row by exact, case-sensitive key. If the search runs past the last row, row
    // equals rowCount() and the setting is appended there.
    int row = 0;
    while (row < m_values->rowCount() && m_values->item(row, 0)->text() != it.key())
      ++row;
    if (row == m_values->rowCount()) {
      m_values->insertRow(row);
      m_values->setItem(row, 0, new QTableWidgetItem(it.key()));
    }
    // setItem() deletes the item it replaces, so the old value cell needs no cleanup.
    m_values->setItem(row, 1, new QTableWidgetItem(it.value().toString()));
  }
}

// Trimmed, so a name of blanks counts as empty in releaseConnection().
QString QVEXWebConnectionWidget::connectionName() const { return m_name->text().trimmed(); }

// Builds the edited connection from the fields and gives up the original. The caller owns the
// result. A second call returns null until setNamedConnection() supplies another connection.
std::unique_ptr<IVEXNamedConnection> QVEXWebConnectionWidget::releaseConnection()
{
  if (!m_connection)
    return nullptr;
  const QVariantMap original = m_connection->storedValues();
  QVariantMap values;
  for (int row = 0; row < m_values->rowCount(); ++row) {
    const QString key = m_values->item(row, 0)->text();
    // A cell without an item reads as empty text.
    const QString text = m_values->item(row, 1) ? m_values->item(row, 1)->text() : QString();
    const QVariant before = original.value(key);
    // The table holds only text, so the original value decides the type. If it was a list, "a,b"
    // turns back into the list a and b, with empty parts left out. Other values come back as
    // strings, a stored number 30 as "30". A key the original lacks has an invalid variant here
    // and is stored as text.
    const bool list = before.typeId() == QMetaType::QVariantList || before.typeId() == QMetaType::QStringList;
    values.insert(key, list ? QVariant(text.split(QLatin1Char(','), Qt::SkipEmptyParts)) : QVariant(text));
  }
  // An emptied name keeps the connection's own: a connection has a name.
  const QString name = connectionName().isEmpty() ? m_connection->name() : connectionName();
  auto edited = std::make_unique<EditedConnection>(name, m_description->text(), m_connection->type(),
                                                   m_connection->service(), values);
  // Must come after the new object is built, which still reads the type, the service and perhaps
  // the name from the original.
  m_connection.reset();
  return edited;
}
