/*
 * Gives the gallery one shared object through which it reaches the transformer catalogue, the
 * exchange client, installed packages, the open workspace and the help engine. Exchange and
 * workspace lookups return null or empty results when there is no client or no workspace. Help
 * pages follow one path: text from a record, a package or a definition is made into HTML,
 * registered under a keyword with QVEXHelpEngine and shown by that keyword in the main window.
 * Reloads and deletions of linked definitions are announced through QVEXTgNotifier after the
 * catalogue has changed.
 */
#include "qvextgutilities.h"

#include "customtransformerdeleteoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovinserttransformeraction.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"
#include "qvextgnotifier.h"

#include "compoundtransformercfg.h"
#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "pythonmodule.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "transformermgr.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/files.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSet>
#include <QSettings>
#include <QTextDocument>
#include <algorithm>

namespace {

// A missing definition or network gives an empty header, in which each lookup yields an empty
// string, so callers need no check of their own.
QHash<QString, QString> networkHeader(const CompoundTransformerCfg* definition)
{
  const CompoundTransformerNetwork* network = definition ? definition->getNetwork() : nullptr;
  return network ? network->header() : QHash<QString, QString>();
}

// Keeps the first occurrence of a name and the given order: B, A, B becomes B, A.
QStringList withoutDuplicates(const QStringList& names)
{
  QStringList result;
  QSet<QString> seen;
  for (const QString& name : names)
    if (!seen.contains(name)) {
      seen.insert(name);
      result << name;
    }
  return result;
}

// Names that differ only in case compare equal, and std::sort is not stable, so their order among
// themselves is not defined.
void sortCaseInsensitive(QStringList& names)
{
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

DovSuperDoc* editedDocument()
{
  // Only asked while a workspace is open; the start-up path has none yet.
  return DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
}

} // namespace

// Made on first use and not deleted, so the pointer stays valid until the program ends.
QVEXTgUtilities* QVEXTgUtilities::instance()
{
  static QVEXTgUtilities* utilities = new QVEXTgUtilities();
  return utilities;
}

TransformerCfg* QVEXTgUtilities::transformer(const QString& name, int version) const
{
  return DovApp::transformerManager()->getTransformer(name, version);
}

// Goes from alias to name and from name to definition. An unknown alias gives an empty name, and
// the second lookup is skipped.
TransformerCfg* QVEXTgUtilities::transformerByAlias(const QString& alias) const
{
  const QString name = DovApp::transformerManager()->getTransformerNameFromAlias(alias);
  return name.isEmpty() ? nullptr : transformer(name);
}

QString QVEXTgUtilities::localizedCategoryName(const QString& category) const
{
  return DovApp::transformerManager()->getLocalizedCategoryName(category);
}

QStringList QVEXTgUtilities::categoryTransformers(const QString& category) const
{
  return DovApp::transformerManager()->getCategoryTransformers(category);
}

// Uses the same comparison as the rows in createTransformerItems(), so categories and rows follow
// one order.
QStringList QVEXTgUtilities::transformerCategories() const
{
  QStringList categories = DovApp::transformerManager()->getCategories();
  std::sort(categories.begin(), categories.end(), ui::core::naturalStringCompare);
  return categories;
}

// A name that the catalogue reports more than once is kept once, at its first place.
QStringList QVEXTgUtilities::visibleTransformerNames() const
{
  return withoutDuplicates(DovApp::transformerManager()->getVisibleTransformers());
}

QList<DovSubDoc*> QVEXTgUtilities::subDocuments() const
{
  DovSuperDoc* superDoc = editedDocument();
  return superDoc ? superDoc->subDocuments() : QList<DovSubDoc*>();
}

// Null both when no workspace is open and when the workspace has no sub-document of this name.
DovSubDoc* QVEXTgUtilities::subDocument(const QString& name) const
{
  DovSuperDoc* superDoc = editedDocument();
  return superDoc ? superDoc->subDocument(name) : nullptr;
}

// Builds a definition for a sub-document so that code written for catalogue transformers, such as
// transformerActions(), can work with it. The caller owns the result. Kind 2 marks it as embedded,
// and its file path is that of the workspace that contains it.
TransformerCfg* QVEXTgUtilities::subDocumentTransformer(const QString& name) const
{
  DovSubDoc* subDoc = subDocument(name);
  if (!subDoc)
    return nullptr;
  auto* definition = new TransformerCfg;
  definition->setName(subDoc->title());
  definition->setKind(2);
  definition->setMayBeDeleted(true);
  // A catalogue entry of the same name passes on whether it came from the exchange; without one
  // the flag keeps its default.
  if (const TransformerCfg* catalogue = transformer(name))
    definition->setFromExchange(catalogue->fromExchange());
  if (DovSuperDoc* superDoc = subDoc->parent())
    definition->setFilePath(superDoc->filePath);
  const QHash<QString, QString> header = subDoc->metadataValues();
  // Category and description are set only when the header has them, so the definition gets no list
  // holding one empty string.
  const QString category = header.value(QStringLiteral("CATEGORY"));
  if (!category.isEmpty())
    definition->setCategories({category});
  const QString description = header.value(QStringLiteral("DESCRIPTION"));
  if (!description.isEmpty())
    definition->setDescriptionLines({description});
  return definition;
}

// Three things must hold: the current tab shows a document, the open workspace has the definition,
// and that document accepts it. A missing window or tab gives false.
bool QVEXTgUtilities::canInsertSubDocument(const QString& name) const
{
  DovMainWindow* window = DovApp::mainWindow();
  DovDoc* current = window && window->tabWidget() ? window->tabWidget()->currentDocument() : nullptr;
  DovSubDoc* definition = subDocument(name);
  return current && definition && current->canAddSubDocument(definition);
}

// An empty query finds nothing; it is not left to searchText() to decide whether it matches.
QList<DovSubDoc*> QVEXTgUtilities::searchSubDocuments(const QString& query) const
{
  QList<DovSubDoc*> found;
  if (query.isEmpty())
    return found;
  for (DovSubDoc* subDoc : subDocuments())
    if (subDoc->searchText(query))
      found << subDoc;
  return found;
}

bool QVEXTgUtilities::isBrelkAvailable() const
{
  return vex::brelk_rest_api::RemoteTransformerManager::instance() != nullptr;
}

void QVEXTgUtilities::refreshBrelk() const { refreshRemoteTransformers(); }

// Without an exchange client the request is dropped silently.
void QVEXTgUtilities::refreshRemoteTransformers()
{
  if (vex::brelk_rest_api::RemoteTransformerManager::instance())
    vex::brelk_rest_api::DocumentManager::instance()->refresh();
}

// Looks at the names in the cache without asking the client. With no cache the answer is false,
// and createTransformerItems() then leaves exchange definitions out.
bool QVEXTgUtilities::isCachedBrelkTransformer(const QString& name) const
{
  auto* cache = vex::brelk_rest_api::Cache::instance_;
  return cache && cache->transformerNames().contains(name);
}

QStringList QVEXTgUtilities::searchBrelkTransformers(const QString& query) const
{
  auto* cache = vex::brelk_rest_api::Cache::instance_;
  QStringList names = cache ? cache->searchTransformers(query) : QStringList();
  sortCaseInsensitive(names);
  return names;
}

QStringList QVEXTgUtilities::brelkTags() const
{
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  QStringList tags = client ? client->tags() : QStringList();
  sortCaseInsensitive(tags);
  return tags;
}

namespace {
// A local definition of the same name hides the exchange entry, unless it is
// a custom transformer (embedded or linked).
bool isListed(const QVEXTgUtilities* utilities, bool hidden, const QString& name)
{
  if (hidden)
    return false;
  const TransformerCfg* local = utilities->transformer(name);
  return !local || local->kind() == 2 || local->kind() == 3;
}
} // namespace

QStringList QVEXTgUtilities::brelkTagTransformers(const QString& tag) const
{
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  if (!client)
    return {};
  QStringList names;
  for (const QString& name : client->transformers(tag)) {
    vex::brelk_rest_api::Cache::Document record;
    // A name whose record cannot be read counts as not hidden, so it stays in the list unless a
    // local definition hides it.
    const bool known = client->transformer(name, vex::brelk_rest_api::kNewestVersion, record);
    if (isListed(this, known && record.hidden, name))
      names << name;
  }
  return withoutDuplicates(names);
}

QStringList QVEXTgUtilities::brelkTransformerNames() const
{
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  if (!client)
    return {};
  // The catalogue's records carry the hidden flag themselves, so no lookup by name is needed as in
  // brelkTagTransformers().
  QStringList names;
  for (const auto& record : client->catalogue())
    if (isListed(this, record.hidden, record.name))
      names << record.name;
  return withoutDuplicates(names);
}

// Groups the listed names by trust with two pairs merged: 1 and 2 end up under key 1, 3 and 4
// under key 3, and other values keep their own key. typeForQuality() groups the levels in the same
// way, so a change to one mapping has to be made in the other too.
QHash<qint8, QStringList> QVEXTgUtilities::brelkTransformersByQuality() const
{
  QHash<qint8, QStringList> byQuality;
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  if (!client)
    return byQuality;
  for (const auto& record : client->catalogue()) {
    if (!isListed(this, record.hidden, record.name))
      continue;
    qint8 level = record.trust;
    if (level == 2)
      level = 1;
    else if (level == 4)
      level = 3;
    byQuality[level] << record.name;
  }
  // Taken by reference so that the lists inside the hash are sorted in place. This order is
  // case-sensitive, unlike the one in searchBrelkTransformers().
  for (QStringList& names : byQuality)
    std::sort(names.begin(), names.end());
  return byQuality;
}

QStringList QVEXTgUtilities::recentTransformers() const
{
  // The settings object is deleted at the end of the function, so the group needs no closing.
  QScopedPointer<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  settings->beginGroup(QStringLiteral("Xform Recently Used"));
  QStringList names;
  // Reads recent0, recent1 and so on until a key is missing. With recent0, recent1 and recent3
  // stored the result has two names, because the gap at recent2 ends the loop; whoever writes the
  // list must number it without gaps.
  for (int i = 0;; ++i) {
    const QString key = QStringLiteral("recent%1").arg(i);
    if (!settings->contains(key))
      break;
    names << settings->value(key).toString();
  }
  return names;
}

// The manager reloads before the signal goes out, so a listener that asks for definitions gets
// them from the new catalogue.
void QVEXTgUtilities::reloadTransformers()
{
  QVEXScopedCursor wait(Qt::WaitCursor);
  DovApp::transformerManager()->reloadTransformers();
  // The listeners rebuild while the wait cursor still shows.
  emit QVEXTgNotifier::instance()->transformersReloaded();
}

// Deletes an embedded definition or a linked one (kind 3); for other kinds it returns before the
// user is asked. An embedded definition is left to a single workspace operation. A linked one
// takes several steps: its instances in the open workspace go first, then its file, then its
// catalogue entry. The notification comes last, so that listeners find the catalogue already
// changed.
void QVEXTgUtilities::deleteTransformerDefinition(const QString& name, bool embedded)
{
  DovSubDoc* subDoc = nullptr;
  QScopedPointer<TransformerCfg> copy;
  if (embedded) {
    subDoc = subDocument(name);
    if (!subDoc)
      return;
  } else {
    const TransformerCfg* definition = transformer(name);
    if (!definition || definition->kind() != 3)
      return;
    // The copy keeps the file path at hand for the removal below, whatever happens to the
    // catalogue's own object until then.
    copy.reset(DovApp::transformerManager()->getTransformerCopy(name, definition->version()));
  }
  // Nothing has been changed up to here, so a refusal leaves workspace, file and catalogue as they
  // were.
  if (!QVEXMessageBox::showQuestion(
          DovApp::dialogParent(),
          tr("Delete the definition and all instances of the custom transformer '%1'?").arg(name), QString(),
          DovApp::applicationDisplayName()))
    return;
  if (embedded) {
    auto* operation = new CustomTransformerDeleteOperation(subDoc);
    operation->execute(tr("Delete Custom Transformer Definition"), false);
    return;
  }
  DovSuperDoc* superDoc = editedDocument();
  if (superDoc) {
    // Instances may lie in several documents. The compound operation collects one delete per
    // affected document, so that they are executed together; documents without instances add
    // nothing.
    auto* compound = new DovSuperDocCompoundOperation(superDoc);
    int children = 0;
    for (DovDoc* doc : superDoc->documents()) {
      QList<DovObjectID> ids;
      for (DovTransformerNode* node : doc->transformerNodes())
        if (node->transformerTypeName() == name)
          ids << node->id();
      if (!ids.isEmpty()) {
        compound->addOperation(new ObjectDeleteOperation(doc, ids, false, true));
        ++children;
      }
    }
    // An empty compound is not executed and is deleted here. Once execute() has been called, this
    // function no longer touches it.
    if (children > 0)
      compound->execute(tr("Delete Transformer Definition"), false);
    else
      delete compound;
  }
  // The linked definition's file goes with it; the catalogue reload that
  // follows the notification forgets it.
  if (copy && !copy->filePath().isEmpty())
    QFile::remove(copy->filePath());
  DovApp::transformerManager()->removeDefinition(name);
  emit QVEXTgNotifier::instance()->transformerDefinitionDeleted(name);
}

// Inserts on the canvas of the current tab. Nothing happens without a window, a name or a canvas,
// or while the canvas is locked.
void QVEXTgUtilities::insertTransformer(const QString& name, int version, bool custom, QPointF position)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (!window || !window->tabWidget() || name.isEmpty())
    return;
  DovSuperDocView* view = window->tabWidget();
  // If the start page is showing, the workspace's primary document is made active first. The
  // canvas is read after this switch, so that it belongs to the document now in front.
  if (view->isStartPageCurrent())
    if (DovSuperDoc* superDoc = editedDocument())
      view->setActiveDocument(superDoc->primaryDocument());
  DovCanvas* canvas = view->currentCanvas();
  if (!canvas || canvas->isLocked())
    return;
  // The catalogue must know the requested version. A custom transformer skips this test, since its
  // definition may be embedded in the workspace.
  if (!custom && !transformer(name, version))
    return;
  DovInsertTransformerAction action(name, custom, canvas, version, position, nullptr);
  action.onTriggered();
}

void QVEXTgUtilities::insertCustomTransformer(const QString& name, QPointF position)
{
  insertTransformer(name, ITransformerMgr::NEWEST_VERSION, true, position);
}

void QVEXTgUtilities::insertTransformerVersion(const QString& name, int version, QPointF position)
{
  insertTransformer(name, version, false, position);
}

// Maps each name to the definition with its highest version. The catalogue itself keeps the
// position of the iteration, so it is rewound first, and the loop body must not start another one.
QHash<QString, TransformerCfg*> QVEXTgUtilities::newestTransformers() const
{
  QHash<QString, TransformerCfg*> newest;
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (!catalogue)
    return newest;
  catalogue->restartIteration();
  while (TransformerCfg* definition = catalogue->getNextTransformer()) {
    // The hash inserts a null pointer for a new name, and the reference lets the assignment below
    // store straight into it. Versions 3, 5 and 4 of one name leave 5; of two equal versions the
    // first stays.
    TransformerCfg*& kept = newest[definition->name()];
    if (!kept || definition->version() > kept->version())
      kept = definition;
  }
  return newest;
}

// Tests that the application object exists before asking for its window, so a call made too early
// yields null.
DovCanvas* QVEXTgUtilities::currentCanvas() const
{
  DovMainWindow* window = DovApp::instance() ? DovApp::mainWindow() : nullptr;
  return window ? window->currentCanvas() : nullptr;
}

DovDoc* QVEXTgUtilities::currentDocument() const
{
  DovCanvas* canvas = currentCanvas();
  return canvas ? canvas->document() : nullptr;
}

QString QVEXTgUtilities::markdownToHtml(const QString& markdown) const
{
  // The shared pointer keeps the module alive during the conversion below, which is given just the
  // raw pointer.
  std::shared_ptr<vex::internal::_v0::py::PythonModule> module = DovApp::createMarkdownParser();
  if (!module) {
    // Without the program's module the toolkit's own reader still renders
    // the common Markdown a description holds.
    ui::core::SafeTextDocument document;
    document.setMarkdown(markdown);
    return document.toHtml();
  }
  return vex::internal::_v0::py::PythonModule::markdownToHtml(module.get(), tmk::ex::UString<>(markdown))
      .toQString();
}

// Both values go into one arg() call, so a sequence such as %1F inside the address is not taken
// for a place marker. Neither is escaped here; the caller must pass text that is fit for HTML.
QString QVEXTgUtilities::linkParagraph(const QString& text, const QString& url)
{
  return QStringLiteral("<p><a href=\"%0\">%1</a></p>").arg(url, text);
}

// Gives anchors that have an href a title equal to their target, so that the address can show as a
// tip. Text between the anchors, and anchors without an href, are copied as they are.
QString QVEXTgUtilities::addLinkTitleAttributes(const QString& html, const QString& extra)
{
  static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*href=['\"]?([^\\s>'\"]+)['\"]?[^>]*>"));
  QString attribute = QStringLiteral(" title=\"%1\" ");
  if (!extra.isEmpty())
    attribute += QLatin1Char(' ') + extra;
  QString result;
  result.reserve(html.size());
  qsizetype pos = 0;
  QRegularExpressionMatchIterator it = anchor.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    // pos is the end of the input already handled; the stretch from there to the anchor is copied
    // before the anchor is rewritten.
    result += html.mid(pos, match.capturedStart() - pos);
    result += QStringLiteral("<a");
    // arg() returns a new string, so the pattern with its marker remains for the next anchor.
    result += attribute.arg(match.captured(1));
    // The first three characters, the opening of the tag and one blank, have been written already;
    // the anchor's old attributes follow.
    result += match.captured(0).mid(3);
    pos = match.capturedEnd();
  }
  result += html.mid(pos);
  return result;
}

// Maps the translated category name back to the internal one and makes a help keyword of it. The
// listed marks and blanks become underscores: the internal name "Data/Raster Tools" asks for
// vxttopic_Data_Raster_Tools.
void QVEXTgUtilities::showCategoryHelp(const QString& categoryDisplayName, bool syncAssistant) const
{
  if (!DovApp::mainWindow())
    return;
  QString category =
      DovApp::transformerManager()->getCategoryNameFromLocalizedCategoryName(categoryDisplayName);
  for (const QChar c : QStringLiteral(":.|@!-=\\/ "))
    category.replace(c, QLatin1Char('_'));
  showHelpKeyword(QStringLiteral("vxttopic_") + category, syncAssistant);
}

void QVEXTgUtilities::showHelpKeyword(const QString& keyword, bool syncAssistant)
{
  if (DovMainWindow* window = DovApp::mainWindow())
    window->showTransformerHelp(keyword, syncAssistant);
}

// Fills title and body into an HTML template. The title is escaped here, while the body goes in as
// HTML and must be ready for it. The template is kept after the first successful read; a file that
// cannot be opened gives an empty result and is tried again at the next call.
QString QVEXTgUtilities::descriptionPage(const QString& title, const QString& body)
{
  static QByteArray held;
  if (held.isEmpty()) {
    QFile file(ui::core::vexHome() + QStringLiteral("res/transformer_desc_template.htm"));
    if (!file.open(QIODevice::ReadOnly))
      return QString();
    held = file.readAll();
  }
  // The markers are replaced in a copy, so the kept template can serve the next page.
  QByteArray page = held;
  page.replace("__template_title__", title.toHtmlEscaped().toUtf8());
  page.replace("__template_body__", body.toUtf8());
  return QString::fromUtf8(page);
}

// Puts the sections in a fixed order. Apart from the history, the values go into the HTML as
// given, so plain text has to be escaped by the caller.
QString QVEXTgUtilities::descriptionBody(const QString& description, const QString& category,
                                         const QString& usage, const QString& history,
                                         const QString& lastSaveDate, const QString& lastSaveBuild,
                                         const QString& pythonCompatibility)
{
  const QStringList items = history.split(QLatin1Char(','));
  QString table = QStringLiteral("<table border=\"1\"><tr><th>") + tr("Date") + QStringLiteral("</th><th>") +
                  tr("User") + QStringLiteral("</th><th>") + tr("Comment") + QStringLiteral("</th></tr>");
  // The history is a flat list of date, user and comment in turn. Fields are decoded after the
  // split, so what the encoding hides cannot disturb the grouping. Seven items give two rows, for
  // k 0 and 1; k 2 would need index 8, so the seventh item is dropped.
  if (!history.isEmpty())
    for (int k = 0; 3 * k + 2 < items.size(); ++k)
      table += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                   .arg(ui::core::vexParsableTextDecode(items.at(3 * k)),
                        ui::core::vexParsableTextDecode(items.at(3 * k + 1)),
                        ui::core::vexParsableTextDecode(items.at(3 * k + 2)));
  table += QStringLiteral("</table>");
  auto heading = [](const QString& text) { return QStringLiteral("<h2>") + text + QStringLiteral("</h2>"); };
  QString body = description + heading(tr("Category")) + category + heading(tr("Usage")) + usage +
                 heading(tr("History")) + table + heading(tr("Last Save Date")) + lastSaveDate +
                 heading(tr("Last Save Build")) + lastSaveBuild;
  // Left out when unknown; the callers that work from exchange records pass an empty string.
  if (!pythonCompatibility.isEmpty())
    body += heading(tr("Python Compatibility")) + pythonCompatibility;
  return body;
}

// Empty for a null definition and for a transformer that belongs to no package, so callers can
// test the text alone.
QString QVEXTgUtilities::packageHelpMarkdown(const TransformerCfg* definition) const
{
  if (!definition)
    return QString();
  QVEXPackageManager* packages = QVEXPackageManager::instance();
  if (!packages->isPackageTransformer(definition->name()))
    return QString();
  return packages->markDownHelpText(definition->name(), 0, QString());
}

// Finds or makes the help page of a definition and returns the keyword to show it by. The sources
// are tried in turn: a page the help assistant already has, the exchange record, the installed
// package, and last the definition's own description or network header. If none has text, the
// keyword is returned without a page being registered. An empty result means that the definition
// is null or has no keyword.
QString QVEXTgUtilities::transformerHelpKeyword(const TransformerCfg* definition) const
{
  if (!definition || definition->helpKeywordEntries().isEmpty())
    return QString();
  const QString keyword = definition->helpKeywordEntries().first().first;
  QString title = definition->name();
  const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(definition);
  // Embedded custom transformers go by this one definition name, so the title comes from the
  // network header. They also skip the test for a known keyword, as a page found that way could
  // describe another of them.
  const bool embedded = compound && definition->name() == QStringLiteral("SubDocumentTransformer");
  if (embedded)
    title = networkHeader(compound).value(QStringLiteral("SUB_DOC_NAME"));
  else if (QVEXHelpAssistant::instance()->hasKeyword(keyword))
    return keyword;
  QVEXHelpEngine* engine = QVEXHelpEngine::instance();
  if (definition->fromExchange()) {
    vex::brelk_rest_api::Cache::Document record;
    auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
    if (client && client->transformer(definition->name(), vex::brelk_rest_api::kNewestVersion, record)) {
      if (!record.htmlDescription.isEmpty()) {
        const QString body =
            descriptionBody(record.htmlDescription, record.category, record.usage, record.history,
                            record.lastSaveDate, record.lastSaveBuild, QString());
        engine->addKeywordForHtml(
            keyword,
            descriptionPage(record.name + tr(" (version ") + QString::number(record.version) + ")", body));
        return keyword;
      }
      if (!record.packageName.isEmpty()) {
        QString html;
        // The installed package's help goes before the record's own Markdown. If both are empty,
        // control falls through to the definition's description below.
        const QString packageHelp = packageHelpMarkdown(definition);
        if (!packageHelp.isEmpty())
          html = markdownToHtml(packageHelp);
        else if (!record.markdownDescription.isEmpty())
          html = markdownToHtml(record.markdownDescription);
        if (!html.isEmpty()) {
          engine->addKeywordForHtml(keyword, html);
          return keyword;
        }
      }
    } else if (QVEXPackageManager::instance()->isPackageTransformer(definition->name())) {
      // There is no exchange record, but the installed package can still supply the text.
      const QString packageHelp = packageHelpMarkdown(definition);
      if (!packageHelp.isEmpty()) {
        engine->addKeywordForHtml(keyword, markdownToHtml(packageHelp));
        return keyword;
      }
    }
  }
  QString body;
  const QStringList lines = definition->descriptionLines();
  // An embedded definition passes over its description lines and takes the fuller set of sections
  // from the network header, as does a compound one without description lines.
  if (!embedded && !lines.isEmpty()) {
    body = lines.join(QStringLiteral("<br>")) + QStringLiteral("<br>");
    const QStringList categories = definition->categories();
    if (categories.size() == 1)
      body += QStringLiteral("<h2>") + tr("Category") + QStringLiteral("</h2>") + categories.first();
    else if (categories.size() > 1)
      body += QStringLiteral("<h2>") + tr("Categories") + QStringLiteral("</h2>") +
              categories.join(QLatin1Char(','));
  } else if (compound) {
    const QHash<QString, QString> header = networkHeader(compound);
    body = descriptionBody(header.value("DESCRIPTION"), header.value("CATEGORY"), header.value("USAGE"),
                           header.value("HISTORY"), header.value("LAST_SAVE_DATE"),
                           header.value("LAST_SAVE_BUILD"), header.value("PYTHON_COMPATIBILITY"));
  }
  if (body.isEmpty())
    return keyword;
  // Embedded definitions are marked as such in the title; the others show their version, as in
  // "Clipper (version 3)".
  title += embedded ? tr(" (embedded)") : tr(" (version ") + QString::number(definition->version()) + ")";
  engine->addKeywordForHtml(keyword, descriptionPage(title, body));
  return keyword;
}

void QVEXTgUtilities::showTransformerDescription(const TransformerCfg* definition, bool syncAssistant) const
{
  if (definition && DovApp::mainWindow())
    showHelpKeyword(transformerHelpKeyword(definition), syncAssistant);
}

QString QVEXTgUtilities::transformerDescriptionHtml(const TransformerCfg* definition) const
{
  // Goes through the same keyword as the display does, so the HTML returned is the registered
  // page; no main window is needed.
  const QString keyword = transformerHelpKeyword(definition);
  return keyword.isEmpty() ? QString() : QVEXHelpEngine::instance()->htmlForKeyword(keyword);
}

void QVEXTgUtilities::showTransformerHelp(const QString& name, bool syncAssistant) const
{
  if (const TransformerCfg* definition = transformer(name))
    showTransformerDescription(definition, syncAssistant);
}

// Shows the exchange's page for a transformer that need not be installed. Packaged ones have their
// own keyword prefix, and a page is made only if the help assistant does not know the keyword yet.
void QVEXTgUtilities::showBrelkTransformerHelp(const QString& name, bool syncAssistant) const
{
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  vex::brelk_rest_api::Cache::Document record;
  if (!DovApp::mainWindow() || !client ||
      !client->transformer(name, vex::brelk_rest_api::kNewestVersion, record))
    return;
  const bool packaged = !record.packageName.isEmpty();
  const QString keyword =
      (packaged ? QStringLiteral("vexpackage_vxt_") : QStringLiteral("vexbrelk_vxt_")) + name;
  if (!QVEXHelpAssistant::instance()->hasKeyword(keyword)) {
    // The description of a packaged transformer is Markdown and becomes the whole page; other
    // records bring HTML, which is set into the template with the usual sections.
    const QString html =
        packaged ? markdownToHtml(record.markdownDescription)
                 : descriptionPage(record.name + tr(" (version ") + QString::number(record.version) + ")",
                                   descriptionBody(record.htmlDescription, record.category, record.usage,
                                                   record.history, record.lastSaveDate, record.lastSaveBuild,
                                                   QString()));
    QVEXHelpEngine::instance()->addKeywordForHtml(keyword, html);
  }
  showHelpKeyword(keyword, syncAssistant);
}

void QVEXTgUtilities::showPackageTransformerHelp(const QString& name, bool syncAssistant) const
{
  if (!DovApp::mainWindow())
    return;
  // The same keyword that showBrelkTransformerHelp() uses for packaged transformers, so a page
  // registered there can be shown again here. Otherwise the text comes from the installed package,
  // which takes a local definition to look up.
  const QString keyword = QStringLiteral("vexpackage_vxt_") + name;
  if (QVEXHelpEngine::instance()->isKeywordForHtml(keyword)) {
    showHelpKeyword(keyword, syncAssistant);
    return;
  }
  const TransformerCfg* definition = transformer(name);
  if (!definition)
    return;
  const QString html = markdownToHtml(packageHelpMarkdown(definition));
  if (html.isEmpty())
    return;
  QVEXHelpEngine::instance()->addKeywordForHtml(keyword, html);
  showHelpKeyword(keyword, syncAssistant);
}
