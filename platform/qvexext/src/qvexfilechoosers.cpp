/*
 * Offers the three file choosers used for opening, saving and picking a directory. Each one asks
 * DialogScript first: when a script is active the answer comes from it through scriptedChoice and
 * no window appears, otherwise the static QFileDialog function runs. Either way an empty path
 * means that nothing was chosen.
 */
#include "qvexext/qvexfilechoosers.h"

#include "scripting.h"

namespace {

using platform::seams::DialogScript;

// Reads a chooser answer: a path, a list [path, filter] or a map.
void readAnswer(const QVariant& value, QString& path, QString& filter)
{
  if (value.typeId() == QMetaType::QVariantMap) {
    const QVariantMap m = value.toMap();
    path = m.value(QStringLiteral("path")).toString();
    filter = m.value(QStringLiteral("filter")).toString();
  } else if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
    const QStringList l = value.toStringList();
    // value() gives an empty text past the end, so a list holding only a path leaves the filter
    // empty.
    path = l.value(0);
    filter = l.value(1);
  } else {
    path = value.toString();
  }
}

QString scriptedChoice(const QString& kind, QWidget* parent, const QString& caption, const QString& start,
                       const QString& filter, QString* selectedFilter)
{
  // The record tells the script what the user would have seen; the filter in use is added when the
  // caller tracks one.
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(kind, parent, caption, {caption, start, filter});
  if (selectedFilter)
    record.extra.insert(QStringLiteral("selectedFilter"), *selectedFilter);
  QString path;
  QString chosenFilter;
  readAnswer(DialogScript::take(record, QString()).value, path, chosenFilter);
  // After a cancelled choice the caller's filter keeps its text.
  if (selectedFilter && !path.isEmpty()) {
    // Without a scripted filter, the one already selected (else the first) stands.
    if (chosenFilter.isEmpty() && selectedFilter->isEmpty())
      chosenFilter = filter.split(QStringLiteral(";;")).value(0);
    // For "Text (*.txt);;All (*)" with no filter selected or scripted, chosenFilter is "Text
    // (*.txt)" here. It is empty when the caller's own filter stands.
    if (!chosenFilter.isEmpty())
      *selectedFilter = chosenFilter;
  }
  return path;
}

} // namespace

QString QVEXSelectFileToOpen(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
  if (DialogScript::isScripted())
    return scriptedChoice(QStringLiteral("openfile"), parent, caption, dir, filter, selectedFilter);
  return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
}

QString QVEXSelectFileToSave(QWidget* parent, const QString& caption, const QString& proposedPath,
                             const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
  if (DialogScript::isScripted())
    return scriptedChoice(QStringLiteral("savefile"), parent, caption, proposedPath, filter, selectedFilter);
  return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter, selectedFilter, options);
}

QString QVEXSelectDirectory(QWidget* parent, const QString& caption, const QString& start)
{
  if (DialogScript::isScripted())
    return scriptedChoice(QStringLiteral("directory"), parent, caption, start, QString(), nullptr);
  return QFileDialog::getExistingDirectory(parent, caption, start);
}
