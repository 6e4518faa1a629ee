#pragma once
// A translation with no transformers, as the quick translation runs it:
// every source dataset's features, in the list's order, into one
// destination dataset, through the engine's own readers and writers.

#include "vexengine/featuretypeschema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DatasetConversion
{
public:
  // False with the file and the driver's reason; nothing is left at the
  // destination then. written: the features written.
  static bool convert(const QString& sourceFormat, const QStringList& sources,
                      const QString& destinationFormat, const QString& destination, qint64* written,
                      QString* error);
  // A copy of one dataset in a feature store file ("VXS"), for a viewer:
  // every feature type with the attributes its reader declares, at most
  // maxFeatures features (*more tells whether the dataset holds further
  // ones). settings: the dataset's parameters as (name, value) pairs; the
  // reader's own among them ("CSV_SEPARATOR", also "--" or "Source" before
  // it) are applied or refused by name. False with the file and the
  // reader's reason.
  static bool toStore(const QString& format, const QString& source,
                      const QList<QPair<QString, QString>>& settings, const QString& store,
                      qint64 maxFeatures, qint64* written, bool* more, QString* error);
  // The feature types a dataset holds, as its reader reads them with the
  // settings among the parameters (as toStore takes them). False with the
  // file and the reader's reason.
  static bool schemas(const QString& format, const QString& source,
                      const QList<QPair<QString, QString>>& settings, QList<FeatureTypeSchema>* schemas,
                      QString* error);
};
