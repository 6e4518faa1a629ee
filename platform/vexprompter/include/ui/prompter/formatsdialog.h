#pragma once
// The format and dataset prompt: the user picks a format, a dataset and the
// format's settings ("Parameters..." opens its settings box). Scripted kind
// "formats": the answer is a map with any of the out fields ("format",
// "metafile", "dataset", "coordsys", "settings", "metaMacros", "idList"),
// or false to cancel; an answer with a callback is handed the prompt itself
// to fill and accept as the user does. The record keeps the settings text
// the prompt was given.

#include <QString>
#include <QWidget>

// 1 when the user accepted (the out fields are written), 0 when cancelled
// (nothing is written). `settings` comes in as SDF runtime macros and goes
// out rewritten: the "RUNTIME_MACROS" entry it holds (the dataset's own
// macros) with the settings box's values over them, without the prompt's
// own keys. The metafile given back is the
// chosen format's (named after it) unless a script says otherwise. `writer` non-zero offers the registry's
// writer formats, else its reader formats. A browsed path holding a comma, a quote or a blank is quoted
// (quotes doubled), as dataset lists are written.
int showFormatsDialog(const QString& startFormat, const QString& startDataset, const QString& title,
                      QString& format, QString& metafile, QString& dataset, QString& coordsys,
                      QString& settings, QString& metaMacros, QString& idList, int flags, WId parent,
                      int writer = 0, int = 0);

// The first registry format (registry order) whose file extensions match
// the first path of the dataset list; "" when none does.
QString guessFormatFromDataset(const QString& dataset);
