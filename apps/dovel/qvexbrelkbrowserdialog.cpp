#include "qvexbrelkbrowserdialog.h"

#include "dovapp.h"
#include "dovelcallback.h"
#include "qvextgnotifier.h"
#include "qvextgutilities.h"

#include "qvexext/qvexmessagebox.h"
#include "transformercfg.h"
#include "ui/param/model/formatutil.h"
#include "ui/web/webview.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/exchangepages.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexuicore/services.h"

#include <QAction>
#include <QKeySequence>
#include <QVBoxLayout>

#include <memory>

using vex::brelk_rest_api::Cache;

namespace {

constexpr int kBuildNumber = 24627;
// The least level of a fetch's messages that reaches the log.
constexpr int kDownloadLogLevel = 3;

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
  const Cache::Document* chosen = nullptr;
  const QString wanted = canonicalLink(link);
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
    if (record.requiredBuild > kBuildNumber) {
      tooNew = record.requiredBuild;
      continue;
    }
    if (type == Cache::Packages)
      return &record;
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
  m_view->setDelegateAllLinks(true);
  layout->addWidget(m_view);
  connect(m_view, &ui::web::WebView::linkClicked, this, &QVEXBrelkBrowserDialog::brelkBrowserLinkClicked);
  pageUrl(contentType);

  auto* back = new QAction(this);
  back->setShortcut(QKeySequence::Back);
  connect(back, &QAction::triggered, this, [this] {
    if (m_previousPage.isValid())
      showPage(m_previousPage);
  });
  m_view->addAction(back);
  setResizable(true);
  const QSize preferred = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  resize(qMin(preferred.width(), 1200), preferred.height());
}

void QVEXBrelkBrowserDialog::pageUrl(int contentType)
{
  showPage(vex::brelk_rest_api::exchangePageUrl(contentType));
}

void QVEXBrelkBrowserDialog::showPage(const QUrl& url)
{
  if (m_page.isValid() && m_page != url)
    m_previousPage = m_page;
  m_page = url;
  // The exchange's pages are made here from its index: no page is fetched.
  m_view->setHtml(vex::brelk_rest_api::exchangePageHtml(url), QUrl());
}

void QVEXBrelkBrowserDialog::loadSettings() { loadSizeSettings(QStringLiteral("VEXBrelkBrowser")); }

void QVEXBrelkBrowserDialog::saveSettings() { saveSizeSettings(QStringLiteral("VEXBrelkBrowser")); }

bool QVEXBrelkBrowserDialog::shouldDelegate(const QUrl& url)
{
  const QString text = url.toDisplayString();
  return text.startsWith(ui::core::getBrelkUrl()) && text.endsWith(QLatin1String("download"));
}

void QVEXBrelkBrowserDialog::onLoadFinished(bool ok)
{
  if (ok)
    return;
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
  } else if (link.contains(QLatin1String("/vex_packages/"))) {
    kind = tr("package");
    ok = downloadPackage(link, name, logger.get());
  } else {
    // Web connections need the web-service manager, which this build does
    // not carry; they are refused like any other unknown item.
    information(tr("Download of this item type not supported"), tr("Import Summary"));
    return;
  }
  if (ok)
    information(tr("Successfully installed %0 '%1'").arg(kind, name), tr("Install Summary"));
}

bool QVEXBrelkBrowserDialog::downloadPackage(const QString& link, QString& name, QVEXDovelLogger* logger)
{
  int tooNew = 0;
  const QList<Cache::Document> list = records(Cache::Packages);
  const Cache::Document* record = chooseRecord(list, Cache::Packages, link, tooNew);
  if (!record) {
    information(
        tooNew ? tr("This package is not supported in this Edition of VEX Dovel.  Try Upgrading to build %0")
                     .arg(tooNew)
               : tr("Failed to retrieve package information.  Try restarting VEX Dovel"),
        tr("Import Summary"));
    return false;
  }
  name = record->identifier;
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
  if (!DovApp::downloadTransformer(name, record->version, false)) {
    QVEXMessageBox::showError(this, tr("The transformer %1 could not be downloaded.").arg(name),
                              tr("Nothing was installed."), tr("Download Failed"));
    return false;
  }
  emit QVEXTgNotifier::instance()->brelkTransformerDownloaded(name);
  return true;
}
