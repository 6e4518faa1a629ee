#pragma once
// The worker's GENERATE runs: writes the output workspace in the model's
// file form (the line "VXW0001", then the workspace XML) holding one
// dataset with its feature types, or copies a fixture workspace there.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class WorkspaceGenerator
{
public:
  struct FeatureType
  {
    QString name;
    QList<QPair<QString, QString>> attributes; // (name, type)
  };

  // A reader of the source format, or a writer of the destination format
  // when the source is "NULL"; the dataset as its source or destination;
  // the format's settings as the dataset's parameters. With a destination
  // dataset as well, a translation: the reader's feature types each
  // connected to a writer feature type of the destination format that
  // declares no attributes, so that it writes every attribute that arrives
  // (formats of one feature type a file take all of them into one, named
  // after the destination).
  static bool write(const QString& path, const QString& sourceFormat, const QString& destinationFormat,
                    const QString& dataset, const QList<FeatureType>& featureTypes, QString* error,
                    const QHash<QString, QString>& settings = {}, const QString& destinationDataset = {});
  static bool copy(const QString& fixture, const QString& path, QString* error);
};
