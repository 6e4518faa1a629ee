#pragma once
// The format and dataset prompt: the user picks a format, a dataset and the
// format's settings. Scripted kind "formats": the answer is a map with any
// of the out fields ("format", "metafile", "dataset", "coordsys",
// "settings", "metaMacros", "idList"), or false to cancel; the record keeps
// the settings text the prompt was given.

#include <QString>
#include <QWidget>

// 1 when the user accepted (the out fields are written), 0 when cancelled
// (nothing is written). `settings` comes in as SDF runtime macros and goes
// out rewritten.
int showFormatsDialog(const QString& startFormat, const QString& startDataset, const QString& title,
                      QString& format, QString& metafile, QString& dataset, QString& coordsys,
                      QString& settings, QString& metaMacros, QString& idList, int flags, WId parent, int = 0,
                      int = 0);
