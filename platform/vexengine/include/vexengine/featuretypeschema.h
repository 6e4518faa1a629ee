#pragma once
// A feature type as a dataset holds it: its name and its attributes
// (name, type in the system's generic types, e.g. "vex_int32").

#include <QList>
#include <QPair>
#include <QString>

struct FeatureTypeSchema
{
  QString name;
  QList<QPair<QString, QString>> attributes;
};
