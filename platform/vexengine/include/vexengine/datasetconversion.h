#pragma once
// A translation with no transformers, as the quick translation runs it:
// every source dataset's features, in the list's order, into one
// destination dataset, through the engine's own readers and writers.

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
};
