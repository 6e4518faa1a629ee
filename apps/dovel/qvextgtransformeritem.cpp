/*
 * Turns names, catalogue definitions, embedded sub-documents and exchange records into gallery
 * rows, and carries out what a user does with a row. The builders resolve a name through
 * QVEXTgUtilities, work out type, source, tool tip and display name, and pass the finished row to
 * an optional category callback. A row keeps names, texts and flags but not the definition, so
 * triggering it or asking for its menu looks the definition up again. Sub-document rows also hold
 * a pointer to their sub-document and read its header at the time of the call.
 */
#include "qvextgtransformeritem.h"

#include "deletedefinitiontransformeraction.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdoc.h"
#include "dovtranslationcomponentitem.h"
#include "editdocumentpropertiesaction.h"
#include "edittransformeraction.h"
#include "inserttransformerversionaction.h"
#include "openworkspacefolderaction.h"
#include "qvextgbrelkdescription.h"
#include "qvextgutilities.h"
#include "showpackagechangesaction.h"
#include "transformergalleryhelpaction.h"
#include "upgradepackageaction.h"

#include "dovsubdoc.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopedPointer>
#include <QTextBrowser>
#include <algorithm>
#include <memory>

namespace {

// Free functions have no tr() of their own, so the translation context is named here.
QString trGallery(const char* text) { return QCoreApplication::translate("QVEXTransformerGallery", text); }

// Folds the trust level of an exchange record into three row types: 1 and 2 give community, 3 and
// 4 verified, 5 official. Other values, such as 0 or 6, give NoType, which isBrelkType() does not
// count as an exchange type.
int typeForQuality(int quality)
{
  if (quality == 1 || quality == 2)
    return QVEXTgItem::BrelkCommunityTransformer;
  if (quality == 3 || quality == 4)
    return QVEXTgItem::BrelkVerifiedTransformer;
  if (quality == 5)
    return QVEXTgItem::BrelkOfficialTransformer;
  return QVEXTgItem::NoType;
}

bool isBrelkType(int type)
{
  return type == QVEXTgItem::BrelkOfficialTransformer || type == QVEXTgItem::BrelkVerifiedTransformer ||
         type == QVEXTgItem::BrelkCommunityTransformer;
}

// Fetches the newest record of a name into the caller's variable. False means that there is no
// exchange client or that the lookup failed; the callers here read the record only after true.
bool brelkRecord(const QString& name, vex::brelk_rest_api::Cache::Document& record)
{
  auto* client = vex::brelk_rest_api::RemoteTransformerManager::instance();
  return client && client->transformer(name, vex::brelk_rest_api::kNewestVersion, record);
}

// Created without a parent, so whoever receives the action list has to delete it or give it a
// parent.
QAction* separator()
{
  auto* action = new QAction(nullptr);
  action->setSeparator(true);
  return action;
}

// The package a transformer comes from: the installed one, else the one the
// exchange names for it.
QString packageOf(const QString& name)
{
  const QString installed = QVEXPackageManager::instance()->packageName(name);
  if (!installed.isEmpty())
    return installed;
  vex::brelk_rest_api::Cache::Document record;
  return brelkRecord(name, record) ? record.packageName : QString();
}

DovDoc* activePrimaryDocument()
{
  DovSuperDoc* workspace = DovApp::activeDocument();
  return workspace ? workspace->primaryDocument() : nullptr;
}

// A description of a transformer whose package has a newer version starts
// with the link that upgrades it.
QTextBrowser* descriptionPane()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->descriptionBrowser() : nullptr;
}

// Must run after the description has been put in the pane: it reads the pane's HTML back and
// writes it again with the notice in front. An empty notice leaves the page untouched.
void addUpgradeNotice(const QString& name)
{
  QTextBrowser* browser = descriptionPane();
  if (!browser)
    return;
  const QStringList notice = packageUpdateNotice(packageOf(name));
  if (!notice.isEmpty())
    browser->setHtml(notice.join(QLatin1Char('\n')) + browser->toHtml());
}

} // namespace

// The name stays the key for lookups, while the shown text is replaced by a display name if one is
// given. The search text joins name, aliases and display name with blanks: "geo.tools.Clip" with
// alias "Cut" and display name "Clip" gives "geo.tools.Clip Cut Clip", so a search can hit any of
// the three.
QVEXTgTransformerItem::QVEXTgTransformerItem(const QString& name, int type, int source, bool enabled,
                                             const QString& toolTip, const QString& toolTipMarkdown,
                                             const QStringList& aliases, const QString& displayName)
    : m_name(name), m_text(name), m_type(type), m_source(source), m_enabled(enabled),
      m_searchText(name + QLatin1Char(' ') + aliases.join(QLatin1Char(' '))), m_toolTip(toolTip),
      m_toolTipMarkdown(toolTipMarkdown)
{
  if (!displayName.isEmpty()) {
    m_text = displayName;
    m_searchText += QLatin1Char(' ') + displayName;
  }
}

void QVEXTgTransformerItem::showDescription() const
{
  // A transformer without a description must not keep the previous one's
  // page (and its upgrade notice) in the pane.
  if (QTextBrowser* browser = descriptionPane())
    browser->clear();
  // The type alone does not decide: a row that carries markdown gets the exchange's page too,
  // whatever its type.
  if (isBrelkType(m_type) || !m_toolTipMarkdown.isEmpty())
    QVEXTgUtilities::instance()->showBrelkTransformerHelp(m_name, false);
  else
    QVEXTgUtilities::instance()->showTransformerHelp(m_name, false);
  addUpgradeNotice(m_name);
}

// Handles Insert and Delete; other actions are ignored. Delete passes embedded as false, and
// deleteTransformerDefinition() then accepts linked definitions alone and asks the user first.
void QVEXTgTransformerItem::trigger(Action action)
{
  if (action == Insert) {
    if (isBrelkType(m_type)) {
      // An exchange row may share its name with a definition that did not come from the exchange.
      // The user is then told which file holds the local one, and nothing is inserted. A local
      // definition that came from the exchange itself is no conflict.
      const TransformerCfg* local = QVEXTgUtilities::instance()->transformer(m_name);
      if (local && !local->fromExchange()) {
        QVEXMessageBox::showError(
            DovApp::dialogParent(), QCoreApplication::translate("QObject", "Name Conflict"),
            QCoreApplication::translate(
                "QObject",
                "Transformer %0 already exists on your system.  You must rename the existing "
                "transformer before downloading the Brelk transformer.  Transformer is in file: %1")
                .arg(m_name, local->filePath()),
            QString(), QString(), QString());
        return;
      }
    }
    // Runs the same action class with the same arguments as the short menu in actions(), so both
    // ways of inserting share one implementation.
    InsertTransformerVersionAction insert(m_name, ITransformerMgr::NEWEST_VERSION, true, nullptr);
    insert.onTriggered();
  } else if (action == Delete) {
    QVEXTgUtilities::instance()->deleteTransformerDefinition(m_name, false);
  }
}

QList<QAction*> QVEXTgTransformerItem::actions() const
{
  // A name without a local definition, such as an exchange transformer that is not installed, gets
  // the short menu of insert and help. The edit, delete and package entries need a definition to
  // work on.
  if (const TransformerCfg* definition = QVEXTgUtilities::instance()->transformer(m_name))
    return transformerActions(this, definition);
  return {new InsertTransformerVersionAction(m_name, ITransformerMgr::NEWEST_VERSION, true, nullptr),
          separator(), new TransformerGalleryHelpAction(m_name, m_type, nullptr)};
}

// The sub-document must not be null, since its title becomes the row's name. The base class is
// told that the row is enabled, but isEnabled() overrides that flag. A non-empty tool tip marks
// the row as described by the exchange.
QVEXTgSubDocumentItem::QVEXTgSubDocumentItem(DovSubDoc* subDocument, int type, const QString& toolTip,
                                             const QString& toolTipMarkdown)
    : QVEXTgTransformerItem(subDocument->title(), type, EmbeddedSource, true, toolTip, toolTipMarkdown, {},
                            QString()),
      m_subDocument(subDocument), m_hasBrelkToolTip(!toolTip.isEmpty())
{}

bool QVEXTgSubDocumentItem::isEnabled() const
{
  // Asked anew on each call, because the answer depends on the document in the current tab: one
  // document may accept the definition and another refuse it.
  return QVEXTgUtilities::instance()->canInsertSubDocument(m_name);
}

QString QVEXTgSubDocumentItem::toolTip() const
{
  if (m_hasBrelkToolTip)
    return m_toolTip;
  // Built from the header on each call, so edited metadata shows without making the row again. The
  // values are free text placed in HTML and are therefore escaped; empty ones are left out. With a
  // category and no description the result has two lines, the name and the category.
  const QHash<QString, QString> header = m_subDocument->metadataValues();
  QStringList lines{QStringLiteral("<b>%1</b>").arg(m_name.toHtmlEscaped())};
  const QString category = header.value(QStringLiteral("CATEGORY"));
  if (!category.isEmpty())
    lines << QStringLiteral("<b>Category:</b> %1").arg(category.toHtmlEscaped());
  const QString description = header.value(QStringLiteral("DESCRIPTION"));
  if (!description.isEmpty())
    lines << description.toHtmlEscaped();
  return lines.join(QStringLiteral("<br>"));
}

void QVEXTgSubDocumentItem::showDescription() const
{
  // A sub-document known to the exchange shows the exchange's page, found by name, and its own
  // header is not used.
  if (m_hasBrelkToolTip || !m_toolTipMarkdown.isEmpty()) {
    QVEXTgUtilities::instance()->showBrelkTransformerHelp(m_name, false);
    return;
  }
  // The page of an embedded custom transformer comes from its own header.
  DovMainWindow* window = DovApp::mainWindow();
  if (!window)
    return;
  const QHash<QString, QString> header = m_subDocument->metadataValues();
  const QString body = QVEXTgUtilities::descriptionBody(
      header.value("DESCRIPTION").toHtmlEscaped(), header.value("CATEGORY").toHtmlEscaped(),
      header.value("USAGE").toHtmlEscaped(), header.value("HISTORY"), header.value("LAST_SAVE_DATE"),
      header.value("LAST_SAVE_BUILD"), header.value("PYTHON_COMPATIBILITY"));
  // The prefix keeps this page apart from the exchange pages, which showBrelkTransformerHelp()
  // registers under other prefixes with the same name. There is no check for an existing keyword:
  // the page is made and registered at each call.
  const QString keyword = QStringLiteral("vexembedded_vxt_") + m_name;
  QString page = QVEXTgUtilities::descriptionPage(m_name + trGallery(" (embedded)"), body);
  // descriptionPage() returns nothing when its template file cannot be read; a plain heading above
  // the body then takes its place.
  if (page.isEmpty())
    page = QStringLiteral("<h2>%1</h2>").arg(m_name.toHtmlEscaped()) + body;
  QVEXHelpEngine::instance()->addKeywordForHtml(keyword, page);
  window->showTransformerHelp(keyword, false);
}

void QVEXTgSubDocumentItem::trigger(Action action)
{
  // A disabled row accepts no action, Delete included. Below, Delete passes embedded as true, so
  // the definition in the open workspace is removed and not a linked file.
  if (!isEnabled())
    return;
  if (action == Insert)
    QVEXTgUtilities::instance()->insertCustomTransformer(m_name);
  else if (action == Delete)
    QVEXTgUtilities::instance()->deleteTransformerDefinition(m_name, true);
  else
    QVEXTgTransformerItem::trigger(action);
}

QList<QAction*> QVEXTgSubDocumentItem::actions() const
{
  // Null when the open workspace holds no sub-document of this name; the menu is then empty.
  const std::unique_ptr<TransformerCfg> definition(
      QVEXTgUtilities::instance()->subDocumentTransformer(m_name));
  if (!definition)
    return {};
  QList<QAction*> actions = transformerActions(this, definition.get());
  auto* properties = new EditDocumentPropertiesAction(m_subDocument, nullptr);
  properties->setText(trGallery("&Properties..."));
  // transformerActions() starts with insert, separator and edit, so index 3 puts the properties
  // entry right behind edit and ahead of delete. qMin keeps the index within the list.
  actions.insert(qMin(3, int(actions.size())), properties);
  return actions;
}

// Makes rows for the names that resolve to a definition meant for the gallery; empty, unknown and
// unavailable names are dropped silently. The category callback runs while the rows are made, so
// it sees them in the order of the names and before any sorting.
QList<QVEXTgItem*> createTransformerItems(const QStringList& names, bool sort,
                                          const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  QList<QVEXTgItem*> rows;
  for (const QString& name : names) {
    if (name.isEmpty())
      continue;
    const TransformerCfg* definition = utilities->transformer(name);
    if (!definition || !definition->availableInGallery())
      continue;
    // A definition that came from the exchange gets a row only while the cache lists its name.
    if (definition->fromExchange() && !utilities->isCachedBrelkTransformer(name))
      continue;
    if (QVEXTgItem* row = createTransformerItem(definition, name, addToCategory))
      rows << row;
  }
  // Compares the displayed text and not the name, so a packaged transformer sorts by the part
  // after its package prefix.
  if (sort)
    std::sort(rows.begin(), rows.end(), [](const QVEXTgItem* a, const QVEXTgItem* b) {
      return ui::core::naturalStringCompare(a->text(), b->text());
    });
  return rows;
}

// The first case that applies decides the tool tip: embedded definitions leave for
// createSubDocumentItem(), then come unmet dependencies, exchange data and linked descriptions. An
// exchange transformer with unmet dependencies therefore gets the dependency message, a disabled
// row and no markdown.
QVEXTgItem* createTransformerItem(const TransformerCfg* definition, const QString& name,
                                  const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  QString displayName = name;
  const QString package = QVEXPackageManager::instance()->packageName(definition->name());
  bool prefixRemoved = false;
  // Skips the package name and the one character that separates it from the rest: with package
  // "geo.tools" (9 characters), mid(10) turns "geo.tools.Clip" into "Clip".
  if (!package.isEmpty() && name.startsWith(package)) {
    displayName = name.mid(package.size() + 1);
    prefixRemoved = true;
  }
  const int kind = definition->kind();
  // An embedded definition is represented by its sub-document, whose header the row reads later.
  // If the open workspace does not hold it, there is no row.
  if (kind == 2) {
    DovSubDoc* subDoc = QVEXTgUtilities::instance()->subDocument(definition->name());
    return subDoc ? createSubDocumentItem(subDoc, addToCategory) : nullptr;
  }
  int type = QVEXTgItem::NoType;
  int source = QVEXTgItem::NoSource;
  if (kind == 0 || kind == 1) {
    type = QVEXTgItem::Transformer;
    source = QVEXTgItem::NativeSource;
  } else if (kind == 3) {
    type = QVEXTgItem::LinkedTransformer;
    source = QVEXTgItem::LinkedSource;
  }
  // Names are text: a catalogue name holding markup must not become markup.
  QString toolTip = definition->name().toHtmlEscaped();
  QString markdown;
  bool enabled = true;
  if (!definition->dependenciesMet()) {
    toolTip = trGallery("'%1' has unmet dependencies.").arg(definition->name().toHtmlEscaped());
    enabled = false;
  } else if (definition->fromExchange()) {
    // The record's trust level sets the type, replacing the one chosen by kind. Without a client
    // or a record the row falls back to the community type.
    vex::brelk_rest_api::Cache::Document record;
    if (vex::brelk_rest_api::RemoteTransformerManager::instance() &&
        brelkRecord(definition->name(), record)) {
      describeBrelkTransformer(record, toolTip, markdown, true);
      type = typeForQuality(record.trust);
    } else {
      type = QVEXTgItem::BrelkCommunityTransformer;
      // An installed package can still supply the help text when the exchange has no record;
      // prefixRemoved tells that the transformer belongs to such a package.
      if (vex::brelk_rest_api::RemoteTransformerManager::instance() && prefixRemoved)
        markdown = headingHtml(definition->name().toHtmlEscaped()) + badgeRow(1, 0, true) +
                   QVEXTgUtilities::instance()->packageHelpMarkdown(definition);
    }
  } else if (kind == 3) {
    toolTip = QStringLiteral("<h3>%1</h3>").arg(displayName.toHtmlEscaped()) +
              definition->descriptionLines().join("");
  }
  // The row is keyed by the definition's own name, not by the name passed in. An empty display
  // name makes the constructor show the name itself.
  auto* row = new QVEXTgTransformerItem(definition->name(), type, source, enabled, toolTip, markdown,
                                        definition->aliases(),
                                        displayName == definition->name() ? QString() : displayName);
  addToCategories(addToCategory, definition, row);
  return row;
}

// The title ties the sub-document to a catalogue definition of the same name. If that one came
// from the exchange and its record is found, the exchange's texts are used and the row gets the
// community type. Otherwise both texts stay empty and the row builds its tool tip from the header.
// A title the catalogue does not know is put in no category, since addToCategories() ignores a
// null definition.
QVEXTgItem* createSubDocumentItem(DovSubDoc* subDocument, const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  const TransformerCfg* definition = QVEXTgUtilities::instance()->transformer(subDocument->title());
  int type = QVEXTgItem::EmbeddedTransformer;
  QString toolTip;
  QString markdown;
  vex::brelk_rest_api::Cache::Document record;
  if (definition && definition->fromExchange() && brelkRecord(subDocument->title(), record)) {
    describeBrelkTransformer(record, toolTip, markdown, true);
    type = QVEXTgItem::BrelkCommunityTransformer;
  }
  auto* row = new QVEXTgSubDocumentItem(subDocument, type, toolTip, markdown);
  addToCategories(addToCategory, definition, row);
  return row;
}

// Keeps the given order; nothing is filtered or sorted.
QList<QVEXTgItem*> createSubDocumentItems(const QList<DovSubDoc*>& subDocuments,
                                          const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  QList<QVEXTgItem*> rows;
  for (DovSubDoc* subDoc : subDocuments)
    rows << createSubDocumentItem(subDoc, addToCategory);
  return rows;
}

// Needs no local definition, because the row is made from the exchange record alone. Null means
// that no record was found.
QVEXTgItem* createBrelkTransformerItem(const QString& name, const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  vex::brelk_rest_api::Cache::Document record;
  if (!brelkRecord(name, record))
    return nullptr;
  const int type = typeForQuality(record.trust);
  int source = QVEXTgItem::RemoteSource;
  QString displayName = name;
  // A package name in the record marks the row as packaged and shortens its text; otherwise the
  // row counts as remote and shows its full name.
  if (!record.packageName.isEmpty()) {
    source = QVEXTgItem::PackagedSource;
    displayName = name.mid(record.packageName.size() + 1);
  }
  QString toolTip;
  QString markdown;
  // The last argument tells whether a local definition of this name exists.
  describeBrelkTransformer(record, toolTip, markdown,
                           QVEXTgUtilities::instance()->transformer(name) != nullptr);
  auto* row = new QVEXTgTransformerItem(name, type, source, true, toolTip, markdown, {},
                                        displayName == name ? QString() : displayName);
  // With no definition at hand, the single category of the record is reported instead of a
  // definition's list.
  if (addToCategory && !record.category.isEmpty())
    addToCategory(record.category, row);
  return row;
}

// Reports the same row once per category: a transformer in two categories reaches the callback
// twice with one pointer, so the receiver must not take each call for a new row.
void addToCategories(const QVEXTgItem::OptCatAddFunc& addToCategory, const TransformerCfg* definition,
                     QVEXTgItem* item)
{
  if (!definition || !addToCategory)
    return;
  for (const QString& category : definition->categories())
    addToCategory(category, item);
}

QList<QAction*> transformerActions(const QVEXTgItem* item, const TransformerCfg* definition)
{
  const QString name = item->name();
  const int kind = definition->kind();
  QList<QAction*> actions{new InsertTransformerVersionAction(name, definition->version(), true, nullptr),
                          separator(), new EditTransformerAction(definition, nullptr)};
  if (definition->mayBeDeleted())
    actions << new DeleteDefinitionTransformerAction(name, definition, nullptr);
  // The folder entry needs a file to point at, and definitions of kind 1 do not get it.
  if (kind != 1 && !definition->filePath().isEmpty())
    actions << new OpenWorkspaceFolderAction(definition->filePath(), nullptr);
  // The menu of an embedded definition ends here; QVEXTgSubDocumentItem::actions() adds its own
  // entry. The package and help entries below are for the other kinds.
  if (kind == 2)
    return actions;
  actions << separator() << new InsertTransformerVersionAction(name, definition->version(), false, nullptr);
  const QString package = QVEXPackageManager::instance()->packageName(name);
  // Both package entries depend on an installed package with an update waiting; for other
  // transformers the menu goes straight on to help.
  if (!package.isEmpty() && QVEXPackageManager::instance()->updateAvailable(package))
    actions << separator() << new ShowPackageChangesAction(activePrimaryDocument(), package, nullptr)
            << new UpgradePackageAction(activePrimaryDocument(), package, nullptr);
  actions << separator() << new TransformerGalleryHelpAction(name, item->type(), nullptr);
  return actions;
}
