#pragma once
// After transformers have been upgraded: the results dialog, the report
// (a CSV file) and the workspace backup, with the rule that names the
// backup and report files ("<folder>/<base>_<tag>/<label>_<time>.<ext>").

#include "transformerupgradeitem.h"

#include <QSet>
#include <QString>
#include <vector>

class DovSuperDoc;

namespace transformerupgrade {

QString definitionsNotFoundText(const QSet<QString>& types);
QString individualUpgradeText(const QSet<QString>& types);

// Items and rows in report order: document title, type, name.
void sortItems(std::vector<TransformerUpgradeItem>& items);
void sortRows(std::vector<TransformerUpgradeReportRow>& rows);

TransformerUpgradeReportRow reportRowFor(const TransformerUpgradeItem& item, bool valid, int versionBefore,
                                         int versionAfter, const QString& changeLog,
                                         const QString& validationText);

// Runs the results dialog; true when its export box is ticked at the end.
bool showPostUpgradeDialog(const std::vector<TransformerUpgradeItem>& items);

// Writes the report of the rows; a warning when the file cannot be written.
// Answers the file written, empty when none.
QString writeUpgradeReport(const std::vector<TransformerUpgradeReportRow>& rows, DovSuperDoc* superDoc,
                           const QString& scopeLabel);
// Saves the workspace to a backup file; a warning (and the upgrade goes
// on) when that fails. Answers the backup file, empty when none was made.
QString backUpWorkspace(DovSuperDoc* superDoc, const QString& scopeLabel);

QString upgradeOutputPath(DovSuperDoc* superDoc, const QString& tag, const QString& extension,
                          const QString& filter, const QString& scopeLabel);

// One field of the report: quoted when it holds a quote, comma or line
// break; a text that a spreadsheet would read as a formula ("=", "+", "-",
// "@" first) is prefixed with an apostrophe.
QString csvField(const QString& text);
// The system's filter form "Desc (*.a)|*.a;*.b|" as a file dialog filter.
QString convertFilter(const QString& filter);
// A scope label as part of a file name: no path separators, never "." or "..".
QString cleanScopeLabel(const QString& label);

} // namespace transformerupgrade
