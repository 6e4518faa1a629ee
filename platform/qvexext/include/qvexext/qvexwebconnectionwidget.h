#pragma once
// The fields of one named connection (name, description and its stored
// values) as the connection editors show them. Holds the connection being
// edited; `releaseConnection` hands back an edited copy. Used by
// QVEXWebConnectionDlg and QVEXDatabaseConnectionDlg.

#include <QWidget>

#include <memory>

class IVEXNamedConnection;
class QLineEdit;
class QTableWidget;

class QVEXWebConnectionWidget : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXWebConnectionWidget(QWidget* parent = nullptr);
  ~QVEXWebConnectionWidget() override;

  // Takes the connection; `editable` false shows the fields read-only.
  void setNamedConnection(std::unique_ptr<IVEXNamedConnection> connection, bool editable);
  // The connection with the fields as they stand; null when none was set.
  std::unique_ptr<IVEXNamedConnection> releaseConnection();
  // The connection as it was set (null when none).
  const IVEXNamedConnection* connection() const { return m_connection.get(); }
  // Fills the fields from a scripted answer: "name", "description" and
  // "values" (a map of value names to texts).
  void applyFields(const QVariantMap& fields);
  QString connectionName() const;

private:
  std::unique_ptr<IVEXNamedConnection> m_connection;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_description = nullptr;
  QTableWidget* m_values = nullptr;
};
