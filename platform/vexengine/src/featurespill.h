#pragma once
// The features a dataset writer received, kept on disk in their own typed
// form (QDataStream: a value comes back with its type and every digit)
// until the writer knows the schema every feature together needs. Memory
// stays bounded by one feature whatever the count.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QPair>
#include <QVariant>

class FeatureSpill
{
public:
  // A feature as the writer keeps it: its feature type and attributes by
  // their places in the writer's own lists, its geometry as WKB.
  struct Entry
  {
    qint32 type = 0;
    QList<QPair<qint32, QVariant>> values;
    QByteArray wkb;
  };

  bool open(const QString& path, QString* error);
  bool append(const Entry& entry, QString* error);
  // Ends writing; next() then reads the features back in their order.
  bool rewind(QString* error);
  bool next(Entry* entry);
  void close();
  bool isOpen() const { return file_.isOpen(); }

private:
  QFile file_;
  QDataStream stream_;
};
