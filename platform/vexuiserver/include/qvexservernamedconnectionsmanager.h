#pragma once
// The named database and web connections a publication may upload with the
// workspace, and the server connection the user picked for each one in the
// wizard (modifications, keyed by the unique name of the parameter that
// names the connection).

#include <QHash>
#include <QList>
#include <QString>

class QVEXServerNamedConnectionsManager
{
public:
  struct Connection
  {
    enum Type
    {
      Database = 0,
      Web = 1
    };
    QString text1;
    QString name;
    Type type = Database;
    QString text;
    bool upload = true;
  };

  void reset();
  // Duplicates (same name) are kept once.
  void addReference(const QString& text1, const QString& name, Connection::Type type, const QString& text);
  void updateDefaultUploadForConnection(const QString& name, bool upload);
  QList<Connection> connections() const { return connections_; }

  QHash<QString, QString> modifications() const { return modifications_; }
  void setModifications(const QHash<QString, QString>& modifications) { modifications_ = modifications; }

  // The dependencies a downloaded workspace brought back (shared block).
  void applyDependencies(const QByteArray& data, bool replace);

private:
  QList<Connection> connections_;
  QHash<QString, QString> modifications_;
};
