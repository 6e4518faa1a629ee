/*
 * Each prompt here turns document objects into lines of text, shows a dialog and turns the answer
 * back into a keyword, a button or a set of changes. Dialog rows are plain strings, so
 * uniqueLabels first makes them distinct, and a row's index then leads back to its keyword or
 * object. selectReaderOrWriter and confirmDisableReader just ask; chooseAndEnableDisableObjects
 * goes on to change the document through one compound operation.
 */
#include "readerwriterprompts.h"

#include "dovapp.h"
#include "dovenabledisableobjectoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "runparameterdialog.h"

#include "dovmaindoc.h"
#include "dovobject.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"

#include <QCoreApplication>
#include <QSet>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovReaderWriterPrompts", text); }

// Labels unique among themselves: a repeated one gets " (2)", " (3)", ...
QStringList uniqueLabels(const QStringList& labels)
{
  QStringList unique;
  // Starts with every input label, so a made-up label can't equal one that comes later. With A, A,
  // A (2), the second A skips A (2) and becomes A (3), while the real A (2) keeps its text.
  QSet<QString> used(labels.cbegin(), labels.cend());
  QHash<QString, int> seen;
  for (const QString& label : labels) {
    if (!seen.contains(label)) {
      seen.insert(label, 1);
      unique << label;
      continue;
    }
    QString candidate;
    // Counting goes on from the last number given to this label, so a further repeat doesn't try
    // the earlier numbers again.
    int n = seen.value(label);
    do {
      candidate = QStringLiteral("%1 (%2)").arg(label).arg(++n);
    } while (used.contains(candidate));
    seen.insert(label, n);
    used.insert(candidate);
    unique << candidate;
  }
  return unique;
}

} // namespace

QString selectReaderOrWriter(const QString& windowTitle, bool readers)
{
  DovSuperDoc* super = DovApp::activeDocument();
  DovMainDoc* document = super ? super->mainDocument() : nullptr;
  if (!document)
    return QString();
  QStringList keywords = document->keywords(readers, !readers);
  // Schema readers are left out of the choice, so a document with no other reader gives an empty
  // answer.
  if (readers)
    for (const QString& schemaReader : document->schemaReaders())
      keywords.removeAll(schemaReader);
  if (keywords.isEmpty())
    return QString();
  if (keywords.size() == 1)
    return keywords.first();
  // Rows keyed by keyword: two datasets with the same description stay two
  // choices.
  QStringList descriptions;
  for (const QString& keyword : std::as_const(keywords))
    descriptions << document->keywordDescription(keyword, true, -1);
  const QStringList labels = uniqueLabels(descriptions);
  QString chosen;
  if (!promptForChoice(windowTitle, readers ? tr("Select Reader:") : tr("Select Writer:"), labels, chosen))
    return QString();
  // The labels run parallel to the keywords, so the index carries over; text that matches no row
  // counts as no choice.
  const qsizetype at = labels.indexOf(chosen);
  return at < 0 ? QString() : keywords.at(at);
}

QMessageBox::StandardButton confirmDisableReader(DovMainDoc* document, const QString& readerKeyword,
                                                 const QHash<QString, QStringList>& dependents,
                                                 bool disablingReader, QWidget* parent)
{
  // Each key is a dataset keyword, and its value holds the names listed after that dataset's
  // description.
  QStringList lines;
  for (auto it = dependents.cbegin(); it != dependents.cend(); ++it)
    lines << QStringLiteral("- ") + document->keywordDescription(it.key(), true, -1) + QStringLiteral(" : ") +
                 it.value().join(QStringLiteral(", "));
  const QString reader = document->keywordDescription(readerKeyword, true, -1);
  // One arg call fills both places, so a description that itself contains %2 isn't filled in
  // again.
  const QString detailed =
      tr("Writer feature types that depend on \"%1\" reader:\n%2").arg(reader, lines.join('\n'));
  const QString question = tr("Continue to disable \"%1\" reader?").arg(reader);
  // Tells a user who was switching off feature types that the reader goes with them; left out when
  // the reader itself is being disabled.
  const QString lead = disablingReader
                           ? QString()
                           : tr("Disabling all feature types will disable \"%1\" reader.\n").arg(reader);
  const QString informative =
      tr("%1%2\n\n%3")
          .arg(lead, tr("Some writer feature types currently depend on this reader for schema information."),
               question);
  const QString title =
      tr("Disabling %1").arg(document->isReader(readerKeyword) ? tr("Reader") : tr("Writer"));
  const QString text = tr("Reader \"%1\" is used as schema source").arg(reader);
  bool unused = true;
  return QVEXMessageBox::showMessageBox(parent, QMessageBox::Question, title, text, informative, detailed,
                                        QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::No, 1, &unused, QVEXButtonLabels(), false, false);
}

void chooseAndEnableDisableObjects(const QString& title, const QString& helpKey,
                                   const QList<DovObject*>& objects)
{
  // Null objects and those that can't be switched are dropped here. The objects, names and row
  // labels share one index, which the later loops rely on.
  QList<DovObject*> switchable;
  QStringList names;
  for (DovObject* object : objects)
    if (object && object->canBeEnabled()) {
      switchable << object;
      names << object->name();
    }
  // Rows keyed by object: every row changes its own object.
  const QStringList items = uniqueLabels(names);
  QStringList selected;
  for (qsizetype i = 0; i < switchable.size(); ++i)
    if (switchable.at(i)->isEnabled())
      selected << items.at(i);
  // The list goes in as the current ticks and is read afterwards as the user's choice; leaving
  // here changes no object.
  if (!runSelectionDialog(title, items, selected, helpKey))
    return;
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument());
  for (qsizetype i = 0; i < switchable.size(); ++i) {
    DovObject* object = switchable.at(i);
    const bool enable = selected.contains(items.at(i));
    // A row whose tick matches the object's present state adds nothing. With A on and B off,
    // ticking both adds one operation, for B.
    if (enable != object->isEnabled())
      compound->addOperation(new DovEnableDisableObjectOperation(object->document(), object->id(), enable));
  }
  compound->execute(title, false);
}
