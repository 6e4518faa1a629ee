#pragma once
// Editor and tester of a database connection of one format. Scripted
// kind "connection" as QVEXWebConnectionDlg. `onTest` answers from the
// connection fixture: a connection whose record carries "testError" fails
// with that text, any other succeeds; either way the user is told.

#include <QDialog>

#include <memory>

class IVEXNamedConnection;
class QVEXWebConnectionWidget;

class QVEXDatabaseConnectionDlg : public QDialog
{
  Q_OBJECT
public:
  QVEXDatabaseConnectionDlg(const QString& format, QWidget* parent = nullptr);

  void setNamedConnection(std::unique_ptr<IVEXNamedConnection> connection, bool editable);
  std::unique_ptr<IVEXNamedConnection> releaseConnection();
  QString format() const { return m_format; }
  int exec() override;

  // Why the last test failed; empty after a successful one.
  QString lastTestError() const { return m_lastTestError; }

public slots:
  // True when the connection answered.
  bool onTest();

private:
  QString m_format;
  QString m_lastTestError;
  QVEXWebConnectionWidget* m_widget = nullptr;
};
