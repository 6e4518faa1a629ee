/*
 * Turns the results of a transformer upgrade into user messages, a sorted CSV report and a
 * workspace backup. Each item becomes a row through reportRowFor(), and writeUpgradeReport() sorts
 * and writes the rows. The report and the backup both get their target from upgradeOutputPath(),
 * where an empty path means there is nowhere to write. Both return the path they wrote, or an
 * empty string on failure.
 */
#include "transformerupgradereport.h"

#include "dovapp.h"
#include "postupgradedialog.h"

#include "dovio.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexmessagebox.h"
#include "tmk/datetime.h"
#include "vexuicore/files.h"
#include "vexuicore/localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

namespace transformerupgrade {

namespace {

// These are free functions without a QObject, so the translation context is given here;
// translations must be filed under this same context.
QString tr(const char* text) { return QCoreApplication::translate("TransformerUpgrade", text); }

// A QSet has no fixed order, so several types may be listed differently from one run to the next.
QString joinedTypes(const QSet<QString>& types)
{
  QStringList names;
  for (const QString& type : types)
    names << type;
  return names.join(QStringLiteral(", "));
}

// Serves items and rows alike, since both have these three fields. The comparison is by character
// code, so "Zone" sorts before "area".
template <typename T>
bool reportOrder(const T& a, const T& b)
{
  if (a.documentTitle != b.documentTitle)
    return a.documentTitle < b.documentTitle;
  if (a.transformerType != b.transformerType)
    return a.transformerType < b.transformerType;
  return a.transformerName < b.transformerName;
}

} // namespace

QString definitionsNotFoundText(const QSet<QString>& types)
{
  // The marker is replaced after translation, so a translated text may place the list anywhere.
  // reportRowFor() puts this same text, line-break marks included, into the report's error column.
  return tr("The following transformers were not upgraded because their definitions were not found:<br>%0<br>"
            "Ensure Brelk is accessible and transformer(s) exists on Brelk")
      .replace(QStringLiteral("%0"), joinedTypes(types));
}

QString individualUpgradeText(const QSet<QString>& types)
{
  return tr("The following transformers were not upgraded because they require parameter adjustments that "
            "must be performed on an individual basis:<br>%0<br>To upgrade, follow the procedure for "
            "upgrading "
            "each one individually")
      .replace(QStringLiteral("%0"), joinedTypes(types));
}

void sortItems(std::vector<TransformerUpgradeItem>& items)
{
  // Stable, so entries equal in title, type and name keep the order they came in.
  std::stable_sort(items.begin(), items.end(), reportOrder<TransformerUpgradeItem>);
}

void sortRows(std::vector<TransformerUpgradeReportRow>& rows)
{
  std::stable_sort(rows.begin(), rows.end(), reportOrder<TransformerUpgradeReportRow>);
}

// `valid` matters only for an upgraded item, where it separates full from partial success; any
// other outcome is a failure whatever its value.
TransformerUpgradeReportRow reportRowFor(const TransformerUpgradeItem& item, bool valid, int versionBefore,
                                         int versionAfter, const QString& changeLog,
                                         const QString& validationText)
{
  TransformerUpgradeReportRow row;
  row.transformerName = item.transformerName;
  row.transformerType = item.transformerType;
  row.documentTitle = item.documentTitle;
  row.versionBefore = versionBefore;
  row.versionAfter = versionAfter;
  row.changeLog = changeLog;
  QString message;
  if (item.outcome == int(TransformerUpgradeOutcome::Upgraded)) {
    row.upgradeStatus = valid ? tr("SUCCESS") : tr("PARTIAL SUCCESS");
    if (!valid)
      message = tr("Transformer upgraded successfully but it is invalid. Manual intervention required");
  } else {
    row.upgradeStatus = tr("FAILURE");
    switch (TransformerUpgradeOutcome(item.outcome)) {
    case TransformerUpgradeOutcome::DefinitionNotFound:
      message = definitionsNotFoundText({item.transformerType});
      break;
    case TransformerUpgradeOutcome::NeedsIndividualUpgrade:
      message = individualUpgradeText({item.transformerType});
      break;
    case TransformerUpgradeOutcome::Cancelled:
      message = tr("User cancelled upgrade");
      break;
    // Catches every outcome not named above, so a newly added one reads as an internal error until
    // it gets its own case.
    default:
      message = tr("Internal error");
      break;
    }
  }
  // No message means a valid upgrade, and the column then shows the validation text or N/A. With
  // both present they are joined: "User cancelled upgrade" and "Field missing" give "User
  // cancelled upgrade. Field missing".
  if (message.isEmpty())
    row.errorMessage = validationText.isEmpty() ? tr("N/A") : validationText;
  else if (validationText.isEmpty())
    row.errorMessage = message;
  else
    row.errorMessage =
        tr("%0. %1").replace(QStringLiteral("%0"), message).replace(QStringLiteral("%1"), validationText);
  return row;
}

// Blocks until the dialog closes. The answer comes from the dialog's own export flag, not from the
// result of exec().
bool showPostUpgradeDialog(const std::vector<TransformerUpgradeItem>& items)
{
  detail::PostUpgradeDialog dialog(items);
  dialog.exec();
  return dialog.exportRequested();
}

// The apostrophe is added before quoting, so it ends up inside the quotes: the text =A1,B1 is
// written as "'=A1,B1". The emptiness test has to come first because front() needs a character.
QString csvField(const QString& text)
{
  QString field = text;
  // A spreadsheet would run such a text as a formula.
  if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
    field.prepend(QLatin1Char('\''));
  // A separator, quote or line break inside a field would split the row, so such a field is
  // wrapped in quotes and its own quotes are doubled.
  static const QRegularExpression special(QStringLiteral("[\",\\n\\r\\f]"));
  if (!field.contains(special))
    return field;
  return QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Turns pairs of description and patterns, separated by bars, into a Qt file dialog filter.
// "Report(*.csv)|*.csv|" becomes "Report (*.csv *.CSV)" if the description has no translation.
// Fewer than two parts give an empty filter.
QString convertFilter(const QString& filter)
{
  const QStringList parts = filter.split(QLatin1Char('|'));
  if (parts.size() < 2)
    return QString();
  static const QRegularExpression groups(QStringLiteral("\\s*\\([^)]*\\)"));
  QStringList entries;
  // The bound k + 1 ignores an unpaired last part, such as the empty one a closing bar leaves.
  for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
    QString description = parts.at(k);
    // The pattern group in the description is removed because a new one is built below; otherwise
    // the patterns would show twice.
    description.replace(QLatin1Char('_'), QLatin1Char(' ')).remove(groups);
    QString patternText = parts.at(k + 1);
    patternText.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const QStringList patterns = patternText.split(QLatin1Char(';'));
    if (patterns.isEmpty())
      continue;
    QString entry = ui::core::Localizer::localize(description, QString()) + QStringLiteral(" (") +
                    patterns.join(QLatin1Char(' ')).toLower();
    // Upper-case patterns are added for file systems where case counts. A lone * already matches
    // everything and needs no second form.
    if (!(patterns.size() == 1 && patterns.first() == QLatin1String("*")))
      entry += QLatin1Char(' ') + patterns.join(QLatin1Char(' ')).toUpper();
    entries << entry + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

// The label becomes part of one file name, so slashes must not split it into folders: "a/b"
// becomes "a_b".
QString cleanScopeLabel(const QString& label)
{
  QString clean = ui::core::validFileName(label, false);
  clean.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  // Names made only of dots have a special meaning in paths, so each dot becomes an underscore:
  // ".." gives "__". An empty label gives "_".
  if (clean.isEmpty() ||
      std::all_of(clean.begin(), clean.end(), [](QChar c) { return c == QLatin1Char('.'); }))
    clean = QString(clean.size() > 0 ? clean.size() : 1, QLatin1Char('_'));
  return clean;
}

namespace {

// The dated file in "<folder>/<base>_<tag>" of a saved workspace.
QString pathBesideWorkspace(DovSuperDoc* superDoc, const tmk::ex::DateTimeParts& now, const QString& tag,
                            const QString& extension, const QString& scopeLabel)
{
  const QFileInfo workspace(superDoc->filePath);
  // baseName() stops at the first dot. With the tag "backup", /data/roads.v2.vxw leads to the
  // folder /data/roads_backup.
  const QString base = workspace.baseName();
  const QString folder =
      QDir::cleanPath(workspace.absolutePath() + QLatin1Char('/') + base + QLatin1Char('_') + tag);
  QDir dir(folder);
  // One level is enough, as the parent is the workspace's own folder. The result is not checked
  // here; a folder that could not be made shows up when the caller writes its file.
  if (!dir.exists())
    QDir().mkdir(folder);
  QDateTime whole = now.toQDateTime();
  // Rebuilding the time from hour, minute and second drops the milliseconds, so the stamp is made
  // from whole seconds.
  whole.setTime(QTime(whole.time().hour(), whole.time().minute(), whole.time().second()));
  const QString stamp = tmk::ex::DateTimeParts(whole).toDatetimeString(0, false);
  return QFileInfo(dir, cleanScopeLabel(scopeLabel) + QLatin1Char('_') + stamp + QLatin1Char('.') + extension)
      .absoluteFilePath();
}

} // namespace

QString upgradeOutputPath(DovSuperDoc* superDoc, const QString& tag, const QString& extension,
                          const QString& filter, const QString& scopeLabel)
{
  // There are three ways to a path: a saved workspace gets a dated file beside it, an unsaved one
  // asks the user where a report should go, and an unsaved one that needs a backup is saved first.
  if (!superDoc)
    return QString();
  const tmk::ex::DateTimeParts now = tmk::ex::datetime::now(0);
  if (!superDoc->filePath.isEmpty())
    return pathBesideWorkspace(superDoc, now, tag, extension, scopeLabel);
  if (extension != QLatin1String("vxw")) {
    const QString proposed =
        QFileInfo(superDoc->newPathName()).baseName() + QLatin1Char('_') + tag + QLatin1Char('.') + extension;
    return QVEXSelectFileToSave(nullptr, QString(), proposed, convertFilter(filter));
  }
  // A workspace never saved is saved first; the backup then goes beside it
  // like any other, so it is never the workspace file itself.
  if (DovSuperDocDelegate* delegate = superDoc->delegate())
    delegate->save();
  // Still no file path means the workspace was not saved, so there is no place beside it to use.
  if (superDoc->filePath.isEmpty())
    return QString();
  return pathBesideWorkspace(superDoc, now, tag, extension, scopeLabel);
}

QString writeUpgradeReport(const std::vector<TransformerUpgradeReportRow>& rows, DovSuperDoc* superDoc,
                           const QString& scopeLabel)
{
  const QString path =
      upgradeOutputPath(superDoc, tr("upgradeReport"), QStringLiteral("csv"),
                        tr("Transformer Upgrade Report") + QStringLiteral("(*.csv)|*.csv|"), scopeLabel);
  if (path.isEmpty())
    return QString();
  // Sorting a copy leaves the caller's rows in their order.
  std::vector<TransformerUpgradeReportRow> sorted = rows;
  sortRows(sorted);
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // export leaves an existing file as it was.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (ok) {
    QTextStream out(&file);
    QStringList header{tr("Transformer Name"), tr("Transformer Type"), tr("Document Title"),
                       tr("Upgrade Status"),   tr("Original Version"), tr("Destination Version"),
                       tr("Change Log"),       tr("Error Message")};
    // Translated headings may contain commas or quotes, so they are escaped like the data.
    for (QString& name : header)
      name = csvField(name);
    out << header.join(QLatin1Char(',')) << Qt::endl;
    // The versions skip csvField() because they are plain numbers; a negative one would otherwise
    // get an apostrophe and become text.
    for (const TransformerUpgradeReportRow& row : sorted)
      out << QStringList{csvField(row.transformerName),
                         csvField(row.transformerType),
                         csvField(row.documentTitle),
                         csvField(row.upgradeStatus),
                         QString::number(row.versionBefore),
                         QString::number(row.versionAfter),
                         csvField(row.changeLog),
                         csvField(row.errorMessage)}
                 .join(QLatin1Char(','))
          << Qt::endl;
    // The stream buffers its text, so it must be flushed before the status is read and the file
    // committed. If the status is bad, commit() is not called and the temporary file is discarded.
    out.flush();
    ok = out.status() == QTextStream::Ok && file.commit();
  }
  if (!ok) {
    QVEXMessageBox::showWarning(
        DovApp::dialogParent(), tr("Export transformer upgrade report failed"),
        tr("File %0 failed to save: Could not write the file").replace(QStringLiteral("%0"), path), QString(),
        tr("Export Transformer Upgrade Report Failed"), QString(), false, false, QString());
    return QString();
  }
  return path;
}

// An empty return means no backup was written; by then the user has been told that the upgrade
// goes on without one.
QString backUpWorkspace(DovSuperDoc* superDoc, const QString& scopeLabel)
{
  const QString path =
      upgradeOutputPath(superDoc, tr("backup"), QStringLiteral("vxw"),
                        tr("VEX Dovel Files") + QStringLiteral("(*.vxw)|*.vxw|"), scopeLabel);
  QString error;
  if (path.isEmpty()) {
    error = tr("The workspace has not been saved");
  } else if (superDoc && QFileInfo(path) == QFileInfo(superDoc->filePath)) {
    error = tr("The backup would replace the workspace file");
  } else {
    WorkspaceSaver saver(superDoc, path, false, false, QString());
    if (saver.saveAll(false, false))
      return path;
    error = saver.errorText();
  }
  QVEXMessageBox::showWarning(DovApp::dialogParent(), tr("Workspace backup failed"),
                              tr("File %0 failed to save: %1")
                                      .replace(QStringLiteral("%0"), path)
                                      .replace(QStringLiteral("%1"), error) +
                                  QStringLiteral("\n\n") + tr("The upgrade will proceed without backup"),
                              QString(), tr("Workspace Backup Failed"), QString(), false, false, QString());
  return QString();
}

} // namespace transformerupgrade
