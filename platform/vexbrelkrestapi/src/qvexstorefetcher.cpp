/*
 * Turns a document, or loose details such as a link or name, into a local copy of the payload that
 * the exchange index names for it. Both public fetch functions end in fetchItem, which counts the
 * attempt, finds the index entry, copies the payload and records the resulting path. An empty path
 * means failure, and the reason goes to the given logger or else to the log. The install warning
 * stands apart: it only asks the question, and the fetches here do not call it.
 */
#include "vex/brelk_rest_api/qvexstorefetcher.h"

#include "exchangestate.h"
#include "qvexext/qvexabstractdovelcallback.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/dialogscript.h"
#include "seams/failures.h"
#include "seams/folders.h"
#include "vexsafepath.h"
#include "vexuicore/safetextdocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QUuid>
#include <QWidget>

using vex::brelk_rest_api::Cache;
using vex::brelk_rest_api::ExchangeItem;
using vex::brelk_rest_api::ExchangeState;

namespace {

// A fetch reports through the logger it was given, else to the log.
void report(QVEXDovelLogger* logger, const QString& text, int level)
{
  if (logger)
    logger->message(text, level);
  else
    QVEXLogManager::instance()->log(text, level);
}
void reportProblem(QVEXDovelLogger* logger, const QString& text) { report(logger, text, 6); }

QString itemLabel(const Cache::Document& document)
{
  return document.name.isEmpty() ? document.identifier : document.name;
}

// The index entry the document stands for: by identifier, else by name (and
// version) within the lists its kind allows.
const ExchangeItem* findItem(const QList<ExchangeItem>& items, const Cache::Document& document)
{
  // An identifier match ignores name, kind and version. One that matches nothing falls through to
  // the search by name. The result points into items, so the caller must keep that list alive.
  if (!document.identifier.isEmpty()) {
    for (const ExchangeItem& item : items)
      if (item.document.identifier == document.identifier)
        return &item;
  }
  const ExchangeItem* best = nullptr;
  for (const ExchangeItem& item : items) {
    const Cache::Document& d = item.document;
    if (document.name.isEmpty() || d.name != document.name)
      continue;
    // Kind 0 in the request accepts any kind. A request of kind 1 passes over a package whose
    // entry has the default kind 0.
    if (document.kind != 0 && d.kind != document.kind)
      continue;
    if (item.list == Cache::Packages && !document.packageVersion.isEmpty() &&
        d.packageVersion != document.packageVersion)
      continue;
    // Here a version of zero or less accepts any version.
    if (item.list != Cache::Packages && document.version > 0 && d.version != document.version)
      continue;
    // The highest version wins, and the strict comparison keeps the first of equals: of versions
    // 2, 5 and 5, the first 5 is returned.
    if (!best || d.version > best->document.version)
      best = &item;
  }
  return best;
}

QString findByLink(const QList<ExchangeItem>& items, const QString& link, const QString& name,
                   const QString& path, Cache::Document& found)
{
  // The whole index is searched for one key before the next is tried, so a link match anywhere
  // beats a name match. found is written only on a match.
  for (const QString& key : {link, name, path}) {
    if (key.isEmpty())
      continue;
    for (const ExchangeItem& item : items) {
      const Cache::Document& d = item.document;
      if (d.downloadLink == key || d.identifier == key || d.name == key) {
        found = d;
        return d.identifier;
      }
    }
  }
  return {};
}

// Copies the payload into a fresh folder under the temporary folder.
QString copyPayload(const ExchangeItem& item, QVEXDovelLogger* logger)
{
  // The index may only name files of its own folder.
  const VEXSafePath payload = VEXSafePath::joinRelative(ExchangeState::get().folder(), item.payload);
  if (!payload.ok()) {
    // fetchItem adds its own message about the failed save, so a refusal is reported twice: first
    // the reason, then the label.
    reportProblem(logger,
                  QStringLiteral("The download '%1' was refused: %2").arg(item.payload, payload.reason()));
    return {};
  }
  const QString source = payload.path();
  if (!QFileInfo(source).isFile())
    return {};
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = in.readAll();

  // The unique folder lets the payload keep its file name without overwriting an earlier download
  // of the same item.
  const QString downloadFolder = platform::seams::Folders::tempFolder() + QStringLiteral("/downloads/") +
                                 QUuid::createUuid().toString(QUuid::Id128);
  if (!QDir().mkpath(downloadFolder))
    return {};
  const QString target = downloadFolder + QChar('/') + QFileInfo(source).fileName();
  // QSaveFile puts the file in place only on commit, so a short write or a full disk leaves no
  // partial file under the target name.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    return {};
  // A transformer that belongs to a package is loaded as a folder of
  // definitions.
  if (item.list == Cache::Transformers && !item.document.packageName.isEmpty())
    return downloadFolder;
  return target;
}

QString fetchItem(const Cache::Document& document, const QString& identifier, QVEXDovelLogger* logger)
{
  ExchangeState& state = ExchangeState::get();
  // Comes before all checks so that failed attempts are counted too.
  state.countFetch();
  const QString label = itemLabel(document);
  // Tested before the installed check, so this switch gives the same message with or without an
  // exchange.
  if (platform::seams::Failures::isOn(QStringLiteral("exchange.fetch"))) {
    reportProblem(logger, QStringLiteral("Unable to download '%1' from Brelk.").arg(label));
    return {};
  }
  if (!state.isInstalled()) {
    reportProblem(logger, QStringLiteral("Brelk is not available; '%1' was not downloaded.").arg(label));
    return {};
  }
  // This copy must live until copyPayload has run, because item points into it.
  const QList<ExchangeItem> items = state.allItems();
  Cache::Document wanted = document;
  // An identifier passed separately overrides the document's own.
  if (!identifier.isEmpty())
    wanted.identifier = identifier;
  const ExchangeItem* item = findItem(items, wanted);
  if (!item) {
    reportProblem(logger, QStringLiteral("'%1' was not found on Brelk.").arg(label));
    return {};
  }
  // An entry marked as failing gives the same message as the failure switch above, so the two look
  // alike to the user.
  if (item->fail) {
    reportProblem(logger, QStringLiteral("Unable to download '%1' from Brelk.").arg(label));
    return {};
  }
  const QString path = copyPayload(*item, logger);
  if (path.isEmpty()) {
    reportProblem(logger, QStringLiteral("Unable to save the download of '%1'.").arg(label));
    return {};
  }
  // Only finished copies are recorded. The path is a folder for a transformer that belongs to a
  // package.
  state.noteFetched(path);
  // Success goes only to a given logger; unlike a problem, it is not written to the log when there
  // is none.
  if (logger)
    logger->message(QStringLiteral("Downloaded '%1' from Brelk.").arg(label), 4);
  return path;
}

// The numbers agree with the defaults in kDefaultKinds; 0 and anything else read as "component".
QString kindWord(int kind)
{
  switch (kind) {
  case 1:
    return QStringLiteral("transformer");
  case 2:
    return QStringLiteral("format");
  case 4:
    return QStringLiteral("template");
  default:
    return QStringLiteral("component");
  }
}

// Scripted answers may be text, a button value or another type. Text is matched against three
// words, ignoring case, so "yes" agrees but the text "1" does not.
bool answerIsYes(const QVariant& value)
{
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString();
    return text.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  }
  // An integer must be the Yes or Ok button value; a plain 1 means no.
  if (value.typeId() == QMetaType::Int)
    return value.toInt() == QMessageBox::Yes || value.toInt() == QMessageBox::Ok;
  return value.toBool();
}

} // namespace

QString QVEXStoreFetcher::fetch(const Cache::Document& document, QVEXDovelLogger* logger, QWidget* parent)
{
  Q_UNUSED(parent);
  return fetchItem(document, {}, logger);
}

QString QVEXStoreFetcher::download(int type, const QString& name, const QString& title, const QString& link,
                                   const QString& version, const QString& identifier,
                                   const vex::brelk_rest_api::TemplateInfo& record, QVEXDovelLogger* logger,
                                   QWidget* parent)
{
  Q_UNUSED(type);
  Q_UNUSED(title);
  Q_UNUSED(version);
  Q_UNUSED(parent);
  Cache::Document found;
  QString key = identifier;
  // The link search runs only without an identifier. With one, found stays blank apart from the
  // name set next.
  if (key.isEmpty())
    key = findByLink(ExchangeState::get().allItems(), link, name, record.path, found);
  // Gives fetchItem a label for its messages, and lets findItem fall back to the name when a given
  // identifier is unknown. After a failed link search that fallback finds nothing either, as the
  // same texts were already compared with every name.
  if (found.name.isEmpty())
    found.name = name.isEmpty() ? link : name;
  if (key.isEmpty())
    key = QStringLiteral("\x01unknown"); // matches nothing: counted and reported as missing
  return fetchItem(found, key, logger);
}

bool QVEXStoreFetcher::showComponentInstallWarning(const Cache::Document& document, int kind, QWidget* parent)
{
  const QString title = QStringLiteral("Install Component");
  const QString text =
      QStringLiteral("You are about to install the %1 '%2'.").arg(kindWord(kind), document.name);
  const QString informative = QStringLiteral(
      "Components may run code on this computer. Install it only when you trust where it came from. "
      "Do you want to continue?");
  // A scripted run records what the box would have shown, with the same texts, buttons and
  // default, and takes its answer from the script without opening a window.
  if (platform::seams::DialogScript::isScripted()) {
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("installwarning");
    record.parentObjectName = parent ? parent->objectName() : QString();
    record.title = title;
    record.texts = QStringList{text, informative};
    record.buttons = int(QMessageBox::Yes | QMessageBox::No);
    // No is the default in both branches, so pressing Enter does not agree to the installation.
    record.defaultButton = int(QMessageBox::No);
    record.extra.insert(QStringLiteral("name"), document.name);
    record.extra.insert(QStringLiteral("kind"), kind);
    return answerIsYes(platform::seams::DialogScript::take(record, false).value);
  }
  // The name is the exchange's: the box shows it as written.
  return QMessageBox::question(parent, title,
                               ui::core::plainToolTip(text + QStringLiteral("\n\n") + informative),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
