#pragma once
// Reads the feature type schemas of a dataset for the feature type update
// and import commands: optionally asks the format and dataset (preset from
// the workspace's reader or writer), then reads on the session's command
// thread behind a progress dialog whose Cancel stops the reading at once.

#include "ui/cmd/schemaresult.h"

#include <QList>
#include <QSet>
#include <QString>

class DovDoc;
class DovMainDoc;

// True when schemas were read (and accepted); `results` is replaced then.
// On a cancelled prompt, a cancelled, failed or empty reading the caller's
// data stays as it was. With `askUser`, `formatOut`/`datasetOut` get the
// prompt's choice; `mode` 2 preselects the workspace's feature types
// (update), 1 does not (import).
bool readFeatureTypesFromDataset(DovMainDoc* document, const QString& format, const QString& dataset,
                                 const QString& keyword, bool reader, const QString& promptTitle,
                                 const QString& helpKey, QList<ui::cmd::SchemaResult>& results,
                                 QString& formatOut, QString& datasetOut, bool askUser, int mode,
                                 bool checkEncoding);

// Takes "vex_geometry" out of the format's exposed attributes in the meta
// macros; true when it was there (it is then added as a plain attribute).
bool takeExposedGeometryAttribute(const QString& format, QString& metaMacros);

// Checks the feature type and attribute names (of `onlyThese` when not
// empty) against the workspace's names encoding; the user's answer to the
// first misfit decides.
bool confirmNamesEncoding(DovDoc* document, const QList<ui::cmd::SchemaResult>& results,
                          const QSet<QString>& onlyThese);
