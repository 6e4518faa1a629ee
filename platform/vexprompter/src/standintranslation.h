#pragma once
// The translator's own reading and writing of the simple file formats:
// "VXS" feature caches, "CSV" tables, "FEATJSON" feature lists, "LINEFILE"
// text lines and "NULL". Writing goes through QSaveFile: the destination
// appears whole or not at all.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace vexprompter {

struct Feature
{
  QString featureType;
  QJsonObject attributes;
  QJsonValue geometry;
};

bool canRead(const QString& format);
bool canWrite(const QString& format);
bool readDataset(const QString& format, const QString& path, QList<Feature>& out, QString& error);
bool writeDataset(const QString& format, const QString& path, const QList<Feature>& features, QString& error);

} // namespace vexprompter
