/*
 * Shows the exchange's pages in a web view and installs what the user picks there. A click reaches
 * brelkBrowserLinkClicked, which shows exchange pages here, passes other addresses on and sorts
 * download links by the kind named in their path. The package, template, format and transformer
 * downloads look the link up in the cached index with chooseRecord, fetch the item and make it
 * known to the rest of the program. They report failures themselves and return false, so the click
 * handler announces success only.
 */
#include "qvexbrelkbrowserdialog.h"

#include "brelkbrowserurldelegator.h"
#include "dovapp.h"
#include "dovelcallback.h"
#include "qvextgnotifier.h"
#include "qvextgutilities.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexserverutil.h"
#include "transformercfg.h"
#include "ui/param/model/formatutil.h"
#include "ui/web/webpage.h"
#include "ui/web/webview.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/exchangepages.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vex_webservices/qvexwebservicemgr.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexuicore/files.h"
#include "vexuicore/names.h"
#include "vexuicore/services.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QKeySequence>
#include <QVBoxLayout>

#include <memory>

using vex::brelk_rest_api::Cache;

namespace {

// The limit is inclusive: a record that requires 24627 is taken, one that requires 24628 is passed
// over and its number kept for the message.
constexpr int kBuildNumber = 24627;
// The least level of a fetch's messages that reaches the log.
constexpr int kDownloadLogLevel = 3;

// Without a cache the list is empty, so no record is found and the user is told that the
// information could not be retrieved. Callers keep the list in a local variable because
// chooseRecord returns a pointer into it.
QList<Cache::Document> records(Cache::DocumentType type)
{
  return Cache::instance_ ? Cache::instance_->definition(type) : QList<Cache::Document>();
}

// A link in one spelling: the view hands a clicked link over decoded ("Roads
// to Zones"), the exchange's records percent-encode their names.
QString canonicalLink(const QString& link) { return QUrl(link).toString(QUrl::FullyEncoded); }

// The record a clicked download link means, by the rules of its kind; the
// minimum build of the last too-new record met is kept in tooNew.
const Cache::Document* chooseRecord(const QList<Cache::Document>& list, int type, const QString& link,
                                    int& tooNew)
{
  // Points into the caller's list and is valid only as long as that list is; null when no record
  // fits.
  const Cache::Document* chosen = nullptr;
  const QString wanted = canonicalLink(link);
  // A package is matched by its item link, so the trailing "/download" is cut first: a link ending
  // in "/vex_packages/a/download" becomes one ending in "/vex_packages/a". The other kinds must
  // equal their whole download link.
  QString linkStem = wanted;
  if (linkStem.endsWith(QLatin1String("/download")))
    linkStem.chop(int(qstrlen("/download")));
  for (const Cache::Document& record : list) {
    const bool matches =
        type == Cache::Packages
            ? canonicalLink(vex::brelk_rest_api::exchangeItemLink(record, type)).startsWith(linkStem)
            : canonicalLink(vex::brelk_rest_api::exchangeDownloadLink(record, type)) == wanted;
    if (!matches)
      continue;
    // Passing over a record does not drop one chosen earlier, so tooNew can be set although the
    // result is not null. Callers read it only when they get null.
    if (record.requiredBuild > kBuildNumber) {
      tooNew = record.requiredBuild;
      continue;
    }
    if (type == Cache::Packages)
      return &record;
    // Of several fitting transformers the highest version wins, and the later one on a tie:
    // versions 2, 5, 4 in list order give 5. For templates and formats the last fitting record
    // stays chosen, for packages the first.
    if (type == Cache::Transformers && chosen && record.version < chosen->version)
      continue;
    chosen = &record;
  }
  return chosen;
}

} // namespace

QVEXBrelkBrowserDialog::QVEXBrelkBrowserDialog(int contentType, QWidget* parent) : QVEXDialog(parent)
{
  setObjectName(QStringLiteral("QVEXBrelkBrowserDialog"));
  setWindowTitle(tr("Browse Brelk"));
  auto* layout = new QVBoxLayout(this);
  m_view = new ui::web::WebView(this, QString());
  // The exchange's pages are made here from its index: no page is fetched,
  // and the view keeps them in its history like pages it loaded.
  m_view->setPageSource([](const QUrl& url) {
    // The answer is empty for addresses outside the exchange and for downloads, which
    // brelkBrowserLinkClicked handles.
    const QString text = url.toString();
    if (!text.startsWith(ui::core::getBrelkUrl()) || text.endsWith(QLatin1String("download")))
      return QString();
    return vex::brelk_rest_api::exchangePageHtml(url);
  });
  // Comes after setPageSource, since the first page too is made by that function.
  pageUrl(contentType);
  layout->addWidget(m_view);
  m_view->setDelegateAllLinks(true);

  // Back and Forward of the page, also from the dialog's own keys.
  ui::web::WebPage* page = m_view->page();
  // Each action of the page gets a twin that copies its shortcut and forwards its trigger. Qt
  // obeys a shortcut only if its action belongs to a widget, hence the addAction on the view.
  for (QAction* pageAction : {page->backAction(), page->forwardAction()}) {
    auto* key = new QAction(this);
    key->setObjectName(pageAction == page->backAction() ? QStringLiteral("BrelkBack")
                                                        : QStringLiteral("BrelkForward"));
    key->setShortcut(pageAction->shortcut());
    connect(key, &QAction::triggered, pageAction, &QAction::triggered);
    m_view->addAction(key);
  }
  page->setUrlDelegator(new BrelkBrowserUrlDelegator(this));
  connect(page, &ui::web::WebPage::linkClicked, this, &QVEXBrelkBrowserDialog::brelkBrowserLinkClicked);
  setResizable(true);
  // The width stops at 1200 while the height takes all that is offered: a preferred 1800 by 1000
  // gives 1200 by 1000.
  const QSize preferred = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  resize(qMin(preferred.width(), 1200), preferred.height());
}

void QVEXBrelkBrowserDialog::pageUrl(int contentType)
{
  showPage(vex::brelk_rest_api::exchangePageUrl(contentType));
}

void QVEXBrelkBrowserDialog::showPage(const QUrl& url) { m_view->setUrl(url); }

QUrl QVEXBrelkBrowserDialog::currentPage() const { return m_view->url(); }

void QVEXBrelkBrowserDialog::loadSettings() { loadSizeSettings(QStringLiteral("VEXBrelkBrowser")); }

void QVEXBrelkBrowserDialog::saveSettings() { saveSizeSettings(QStringLiteral("VEXBrelkBrowser")); }

bool QVEXBrelkBrowserDialog::shouldDelegate(const QUrl& url)
{
  return BrelkBrowserUrlDelegator().shouldDelegate(url);
}

void QVEXBrelkBrowserDialog::onLoadFinished(bool ok)
{
  if (ok)
    return;
  // The text is escaped after the address is filled in, because setHtml would read markup
  // characters in either as HTML.
  m_view->setHtml(tr("Unable to load %1.  Check your network settings and try restarting dovel.")
                      .arg(ui::core::getBrelkUrl())
                      .toHtmlEscaped(),
                  QUrl());
}

void QVEXBrelkBrowserDialog::information(const QString& text, const QString& title)
{
  QVEXMessageBox::showInformation(this, text, QString(), title);
}

void QVEXBrelkBrowserDialog::brelkBrowserLinkClicked(const QUrl& url)
{
  const QString link = url.toString();
  if (!link.endsWith(QLatin1String("download"))) {
    // The exchange's own pages are shown here; any other address goes to
    // the system browser.
    if (link.startsWith(ui::core::getBrelkUrl()))
      showPage(url);
    else
      m_view->openUrl(url);
    return;
  }
  // What the fetch reports (a download's success as well as its failure)
  // reaches the translation log through the program's callback.
  std::unique_ptr<QVEXDovelLogger> logger;
  // Stays null when the program has no callback, and the downloads then get a null logger.
  // Otherwise it lives until this method returns.
  if (DovelCallback* callback = DovApp::dovelCallback())
    logger = std::make_unique<QVEXDovelLogger>(callback, kDownloadLogLevel, this);
  QString kind;
  QString name;
  bool ok = false;
  if (link.contains(QLatin1String("/transformers/"))) {
    kind = tr("transformer");
    // The application's download logs through a logger of its own.
    ok = downloadTransformer(link, name);
  } else if (link.contains(QLatin1String("/formats/"))) {
    kind = tr("format");
    ok = downloadFormat(link, name, logger.get());
  } else if (link.contains(QLatin1String("/templates/"))) {
    kind = tr("template");
    ok = downloadTemplate(link, name, logger.get());
  } else if (link.contains(QLatin1String("/web_connections/"))) {
    // The web-service import reports its own outcome.
    downloadWebConnection(link);
    return;
  } else if (link.contains(QLatin1String("/vex_packages/"))) {
    kind = tr("package");
    ok = downloadPackage(link, name, logger.get());
  } else {
    information(tr("Download of this item type not supported"), tr("Import Summary"));
    return;
  }
  // Nothing is said here on failure, since the user has already been told why.
  if (ok)
    information(tr("Successfully installed %0 '%1'").arg(kind, name), tr("Install Summary"));
}

// Works without the index: the name shown in the warning is made from the path segment after
// "web_connections", so ".../web_connections/my-maps/download" gives the key "my-maps". Without
// such a segment the key is empty and the method still goes on.
void QVEXBrelkBrowserDialog::downloadWebConnection(const QString& link)
{
  const QStringList parts = link.split(QLatin1Char('/'));
  const int at = int(parts.indexOf(QStringLiteral("web_connections")));
  const QString key = at >= 0 && at + 1 < parts.size() ? parts.at(at + 1) : QString();
  Cache::Document blank;
  blank.name = ui::core::camelCase(key, QStringLiteral("-"), QStringLiteral(" "));
  // Asked before anything is fetched; a refusal ends here without a message.
  if (!QVEXStoreFetcher::showComponentInstallWarning(blank, Cache::WebConnections, this))
    return;
  const QString temporary = ui::core::tempDir() + QStringLiteral("/brelk_temp_download_") +
                            QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".txt");
  if (!QVEXServerUtil::downloadFile(link, temporary, this)) {
    information(tr("Failed to download web service. Check log file for more details."), tr("Import Summary"));
    return;
  }
  // The import reads the temporary file, so the file is deleted only after this call, whether or
  // not the import succeeded.
  if (!QVEXWebServiceMgr::import(temporary, QString(), false, this, nullptr, QString()))
    information(tr("Failed to import web service. Check log file for more details."), tr("Import Summary"));
  if (QFile::exists(temporary))
    QFile::remove(temporary);
}

bool QVEXBrelkBrowserDialog::downloadPackage(const QString& link, QString& name, QVEXDovelLogger* logger)
{
  int tooNew = 0;
  const QList<Cache::Document> list = records(Cache::Packages);
  const Cache::Document* record = chooseRecord(list, Cache::Packages, link, tooNew);
  if (!record) {
    // A tooNew other than 0 means that the item is known but needs a newer build, which the
    // message names; 0 means that no record fits the link at all.
    information(
        tooNew ? tr("This package is not supported in this Edition of VEX Dovel.  Try Upgrading to build %0")
                     .arg(tooNew)
               : tr("Failed to retrieve package information.  Try restarting VEX Dovel"),
        tr("Import Summary"));
    return false;
  }
  name = record->identifier;
  // The fetch is given the record's item link, not the clicked download link, and goes by the
  // identifier. An empty path is its sign of failure.
  const QString file =
      QVEXStoreFetcher::download(Cache::Packages, record->identifier, record->identifier,
                                 vex::brelk_rest_api::exchangeItemLink(*record, Cache::Packages), QString(),
                                 record->packageDetail, {}, logger, this);
  if (file.isEmpty()) {
    QVEXMessageBox::showError(this, tr("The package %1 could not be downloaded.").arg(record->name),
                              tr("Nothing was installed."), tr("Download Failed"));
    return false;
  }
  QString error;
  // The installer writes nothing unless the whole package is sound, and
  // reports a refusal itself.
  if (!QVEXPackageInstaller::install(file, error, true, this))
    return false;
  // Even after a successful install error may hold text; it then takes the place of the name in
  // the summary.
  name = error.isEmpty() ? record->name : error;
  // Its transformers and formats show in the gallery and quick add at once.
  ui::param::model::FormatUtil::instance()->setReloadFormats(true);
  emit QVEXTgNotifier::instance()->transformerReloadRequested();
  return true;
}

bool QVEXBrelkBrowserDialog::downloadTemplate(const QString& link, QString& name, QVEXDovelLogger* logger)
{
  int tooNew = 0;
  const QList<Cache::Document> list = records(Cache::Templates);
  const Cache::Document* record = chooseRecord(list, Cache::Templates, link, tooNew);
  if (!record) {
    information(
        tooNew ? tr("This template is not supported in this Edition of VEX Dovel.  Try Upgrading to build %0")
                     .arg(tooNew)
               : tr("Failed to retrieve template information.  Try restarting VEX Dovel"),
        tr("Import Summary"));
    return false;
  }
  name = record->name;
  // Unlike a package, a template is fetched by the clicked link itself, and its detail goes in the
  // argument before the one that holds a package's detail.
  const QString file = QVEXStoreFetcher::download(Cache::Templates, record->name, record->name, link,
                                                  record->templateDetail, QString(), {}, logger, this);
  if (file.isEmpty()) {
    QVEXMessageBox::showError(this, tr("The template %1 could not be downloaded.").arg(name),
                              tr("Nothing was installed."), tr("Download Failed"));
    return false;
  }
  // Listed with the recent templates, so that the template browser offers it.
  DovApp::addRecentTemplate(file, name);
  DovApp::commitRecentTemplates();
  return true;
}

bool QVEXBrelkBrowserDialog::downloadFormat(const QString& link, QString& name, QVEXDovelLogger* logger)
{
  int tooNew = 0;
  const QList<Cache::Document> list = records(Cache::Formats);
  const Cache::Document* record = chooseRecord(list, Cache::Formats, link, tooNew);
  if (!record) {
    information(
        tooNew ? tr("This format is not supported in this Edition of VEX Dovel.  Try Upgrading to build %0")
                     .arg(tooNew)
               : tr("Failed to retrieve format information.  Try restarting VEX Dovel"),
        tr("Import Summary"));
    return false;
  }
  name = record->name;
  const QString file = QVEXStoreFetcher::download(Cache::Formats, record->name, record->name, link,
                                                  record->templateDetail, QString(), {}, logger, this);
  if (file.isEmpty()) {
    QVEXMessageBox::showError(this, tr("The format %1 could not be downloaded.").arg(name),
                              tr("Nothing was installed."), tr("Download Failed"));
    return false;
  }
  // Set only after a successful fetch; the returned path serves just to tell success from failure.
  ui::param::model::FormatUtil::instance()->setReloadFormats(true);
  return true;
}

bool QVEXBrelkBrowserDialog::downloadTransformer(const QString& link, QString& name)
{
  int tooNew = 0;
  const QList<Cache::Document> list = records(Cache::Transformers);
  const Cache::Document* record = chooseRecord(list, Cache::Transformers, link, tooNew);
  if (!record) {
    information(
        tooNew ? tr("This transformer is not supported in this Edition of VEX Dovel.  Try Upgrading to build "
                    "%0")
                     .arg(tooNew)
               : tr("Failed to retrieve transformer information.  Try restarting VEX Dovel"),
        tr("Import Summary"));
    return false;
  }
  // The exchange names its transformers by their package-qualified name.
  name = record->name;
  // A transformer of the same name that did not come from the exchange blocks the download, and
  // the message names its file. One that did come from there does not, so it can be fetched again.
  TransformerCfg* installed = QVEXTgUtilities::instance()->transformer(name);
  if (installed && !installed->fromExchange()) {
    QVEXMessageBox::showError(
        DovApp::dialogParent(), tr("Name Conflict"),
        tr("Transformer %0 already exists on your system.  You must rename the existing transformer before "
           "downloading the Brelk transformer.  Transformer is in file: %1")
            .arg(name, installed->filePath()),
        QString(), QString(), QString());
    return false;
  }
  // The version is that of the chosen record, the highest fitting one that this build can use.
  if (!DovApp::downloadTransformer(name, record->version, false)) {
    QVEXMessageBox::showError(this, tr("The transformer %1 could not be downloaded.").arg(name),
                              tr("Nothing was installed."), tr("Download Failed"));
    return false;
  }
  emit QVEXTgNotifier::instance()->brelkTransformerDownloaded(name);
  return true;
}
