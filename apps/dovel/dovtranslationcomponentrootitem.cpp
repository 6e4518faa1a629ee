/*
 * Builds the whole quick-add tree inside one constructor call. collectTransformerComponents
 * divides the transformers into installed, custom, embedded and exchange lists, sortFormats does
 * the same for readers and writers, and addLeaves turns a finished list into leaf items under its
 * group. Both sorters pass exchange trust codes through levelOf, so transformers and formats of
 * one trust band end up in matching groups. The lists live only as long as the constructor runs,
 * so a workspace or exchange change made later adds no leaf to an existing root.
 */
#include "dovtranslationcomponentrootitem.h"

#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponenttransformeritem.h"
#include "qvextgutilities.h"
#include "usertransformerfolderwatcher.h"

#include "dovdoc.h"
#include "dovsubdoc.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/formatutil.h"
#include "vex/brelk_rest_api/remoteformatmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"

#include <QMap>
#include <QScopeGuard>
#include <QSet>

#include <type_traits>

using Document = vex::brelk_rest_api::Cache::Document;
using Items = std::vector<std::unique_ptr<DovTranslationComponentItem>>;

namespace {
// Format-definition formats of the installation itself, although of type VDS.
const QSet<QString>& builtInDefinitionFormats()
{
  // Consulted only for formats of type VDS without an exchange URL. The lookup is case-sensitive,
  // so an entry must be spelt as formatNames() spells it: "WKT" of type VDS counts as official, an
  // unlisted VDS name as custom.
  static const QSet<QString> names{
      QStringLiteral("FALCONVIEW"), QStringLiteral("GEOHASH"),     QStringLiteral("LANDONLINE"),
      QStringLiteral("GEONET"),     QStringLiteral("OGEOSMS"),     QStringLiteral("WKB"),
      QStringLiteral("WKT"),        QStringLiteral("RDB_PROJECT"), QStringLiteral("SEG-P1")};
  return names;
}

// The extra arguments go in front of the source, so a reader leaf is built as Item(formats, name,
// group) and a transformer leaf as Item(source, group). The leaves are gathered first and handed
// to the group in one appendChildren call, which takes over their ownership.
template <typename Item, typename Source, typename... Extra>
void addLeaves(DovTranslationComponentItem* group, const QList<Source>& sources, Extra... extra)
{
  Items leaves;
  leaves.reserve(static_cast<size_t>(sources.size()));
  for (const Source& source : sources) {
    // Leaf constructors take a definition by reference, hence the dereference: the list must hold
    // no null TransformerCfg. DovDoc pointers, names and exchange documents are passed as they
    // are.
    if constexpr (std::is_same_v<Source, TransformerCfg*>)
      leaves.push_back(std::make_unique<Item>(extra..., *source, group));
    else
      leaves.push_back(std::make_unique<Item>(extra..., source, group));
  }
  group->appendChildren(std::move(leaves));
}

// A format that can both read and write is entered in a reader list and in a writer list, so it
// yields two leaves.
struct FormatLists
{
  QStringList officialReaders, officialWriters, customReaders, customWriters;
  // Indexed by the result of levelOf, once -1 has been ruled out.
  QList<Document> readers[3], writers[3]; // official, verified, community
};

// Maps a trust code to an array index: 5 gives 0, 4 gives 1, 2 gives 2. Codes outside 1 to 5 give
// -1, which callers must test before indexing. trustBit in the transformer item's source uses the
// same bands; change both together, or a leaf's filter bit will disagree with its group.
int levelOf(int trust)
{
  if (trust == 5)
    return 0;
  if (trust == 3 || trust == 4)
    return 1;
  if (trust == 1 || trust == 2)
    return 2;
  return -1;
}

FormatLists sortFormats(ui::param::model::FormatUtil* formats)
{
  FormatLists lists;
  if (!formats)
    return lists;
  // The names and properties read below come from the loaded formats, so loading has to come
  // first.
  if (!formats->loaded())
    formats->loadFormats();
  auto* exchange = vex::brelk_rest_api::RemoteFormatManager::instance();
  for (const QString& name : formats->formatNames()) {
    QHash<QString, QString> table = formats->properties(name);
    // A table may be filed under the upper-case name only, so that spelling is tried before giving
    // up.
    if (table.isEmpty())
      table = formats->properties(name.toUpper());
    const QString longName = table.value(QStringLiteral("FORMAT_LONG_NAME")).trimmed();
    // This also drops a format whose table was found under neither spelling, since its long name
    // is then empty.
    if (longName.isEmpty() || longName.startsWith(QLatin1String("<Guess")))
      continue;
    const bool reader = formats->isReader(name);
    const bool writer = formats->isWriter(name);
    // Formats with this key are placed by the trust of their exchange record alone and never reach
    // the custom test below. Without a manager there is no record to judge them by, so they are
    // left out.
    if (table.contains(QStringLiteral("BRELK_FORMAT_URL"))) {
      if (!exchange)
        continue;
      const Document document = exchange->format(name);
      const int level = levelOf(document.trust);
      if (level < 0)
        continue;
      if (reader)
        lists.readers[level] << document;
      if (writer)
        lists.writers[level] << document;
      continue;
    }
    const bool custom = table.value(QStringLiteral("FORMAT_TYPE")).toUpper() == QLatin1String("VDS") &&
                        !builtInDefinitionFormats().contains(name);
    if (reader)
      (custom ? lists.customReaders : lists.officialReaders) << name;
    if (writer)
      (custom ? lists.customWriters : lists.officialWriters) << name;
  }
  return lists;
}
} // namespace

// Fills the six lists in three passes whose order matters: workspace subdocuments, then visible
// installed names, then exchange candidates. The first pass records the titles it has dealt with
// so that the later ones don't list them again. The outputs are cleared before the null test, so
// null utilities yield empty lists rather than old contents. The pointers handed out are borrowed.
void collectTransformerComponents(QVEXTgUtilities* utilities, QList<TransformerCfg*>& officialDefinitions,
                                  QList<TransformerCfg*>& customDefinitions,
                                  QList<DovDoc*>& embeddedDocuments,
                                  QList<Document>& exchangeOfficialTransformers,
                                  QList<Document>& exchangeVerifiedTransformers,
                                  QList<Document>& exchangeCommunityTransformers)
{
  officialDefinitions.clear();
  customDefinitions.clear();
  embeddedDocuments.clear();
  exchangeOfficialTransformers.clear();
  exchangeVerifiedTransformers.clear();
  exchangeCommunityTransformers.clear();
  if (!utilities)
    return;

  QSet<QString> workspaceTitles;
  QMap<QString, TransformerCfg*> exchangeDefinitions;
  const QHash<QString, TransformerCfg*> newest = utilities->newestTransformers();
  DovDoc* current = utilities->currentDocument();
  for (DovDoc* sub : utilities->subDocuments()) {
    // The document being edited is not offered as a component of itself.
    if (sub == current)
      continue;
    const QString title = sub->title();
    workspaceTitles.insert(title);
    TransformerCfg* definition = newest.value(title);
    if (!definition) {
      embeddedDocuments << sub;
    } else if (definition->fromExchange()) {
      // The title is released again because the third pass skips workspace titles; if it stayed,
      // this exchange transformer would appear in no list.
      workspaceTitles.remove(title);
      exchangeDefinitions.insert(title, definition);
    } else {
      customDefinitions << definition;
    }
  }

  for (const QString& name : utilities->visibleTransformerNames()) {
    if (workspaceTitles.contains(name))
      continue;
    TransformerCfg* definition = newest.value(name);
    if (!definition)
      continue;
    // May meet a name the first pass already inserted; the map keeps one entry per name, so no
    // duplicate arises.
    if (definition->fromExchange())
      exchangeDefinitions.insert(name, definition);
    else if (definition->kind() == 0 && !UserTransformerFolderWatcher::holds(definition->filePath()))
      officialDefinitions << definition;
    else if (definition->kind() == 0)
      customDefinitions << definition; // the user's own, from the design program
    else if (definition->kind() >= 1 && definition->kind() <= 3)
      customDefinitions << definition;
  }

  // Names known only through an installed exchange definition are added, and duplicates removed,
  // so that each name is looked up once.
  QStringList candidates = utilities->brelkTransformerNames();
  candidates << exchangeDefinitions.keys();
  candidates.removeDuplicates();
  auto* exchange = vex::brelk_rest_api::RemoteTransformerManager::instance();
  for (const QString& name : candidates) {
    if (workspaceTitles.contains(name))
      continue;
    Document document;
    // A cached record wins over the installed definition. When the record's trust lies outside the
    // known bands the name is dropped, even if a definition is installed; the fallback to the
    // custom list applies only when the lookup fails.
    if (exchange && exchange->transformer(name, 0, document)) {
      switch (levelOf(document.trust)) {
      case 0:
        exchangeOfficialTransformers << document;
        break;
      case 1:
        exchangeVerifiedTransformers << document;
        break;
      case 2:
        exchangeCommunityTransformers << document;
        break;
      default:
        break;
      }
    } else if (exchangeDefinitions.contains(name)) {
      customDefinitions << exchangeDefinitions.value(name);
    }
  }
}

DovTranslationComponentRootItem::DovTranslationComponentRootItem(QVEXTgUtilities* utilities,
                                                                 ui::param::model::FormatUtil* formats)
    : DovTranslationComponentItem(nullptr)
{
  // The hold spans both the sorting and the building of leaves, because both call holds() for
  // definition files. The scope guard ends it on every way out, exceptions included.
  UserTransformerFolderWatcher::holdResolvedFolders(true);
  const auto release = qScopeGuard([] { UserTransformerFolderWatcher::holdResolvedFolders(false); });
  QList<TransformerCfg*> official, custom;
  QList<DovDoc*> embedded;
  QList<Document> exchangeTransformers[3];
  collectTransformerComponents(utilities, official, custom, embedded, exchangeTransformers[0],
                               exchangeTransformers[1], exchangeTransformers[2]);
  const FormatLists lists = sortFormats(formats);

  using TItem = DovTranslationComponentTransformerItem;
  using CItem = DovTranslationComponentCustomTransformerItem;
  using RItem = DovTranslationComponentReaderItem;
  using WItem = DovTranslationComponentWriterItem;

  // For every group the leaves are added before appendChild, since the move leaves the local
  // pointer null. The order of the appendChild calls is the order of the groups.
  auto officialTransformers = std::make_unique<DovTranslationComponentOfficialTransformersItem>(this);
  addLeaves<TItem>(officialTransformers.get(), official);
  addLeaves<TItem>(officialTransformers.get(), exchangeTransformers[0]);
  appendChild(std::move(officialTransformers));

  auto customGroup = std::make_unique<DovTranslationComponentCustomItem>(this);
  // Installed definitions and embedded subdocuments become the same leaf type through its two
  // constructors.
  addLeaves<CItem>(customGroup.get(), custom);
  addLeaves<CItem>(customGroup.get(), embedded);
  addLeaves<RItem>(customGroup.get(), lists.customReaders, formats);
  addLeaves<WItem>(customGroup.get(), lists.customWriters, formats);
  appendChild(std::move(customGroup));

  auto readers = std::make_unique<DovTranslationComponentOfficialReadersItem>(this);
  addLeaves<RItem>(readers.get(), lists.officialReaders, formats);
  addLeaves<RItem>(readers.get(), lists.readers[0], formats);
  appendChild(std::move(readers));

  auto writers = std::make_unique<DovTranslationComponentOfficialWritersItem>(this);
  addLeaves<WItem>(writers.get(), lists.officialWriters, formats);
  addLeaves<WItem>(writers.get(), lists.writers[0], formats);
  appendChild(std::move(writers));

  auto verified = std::make_unique<DovTranslationComponentVerifiedItem>(this);
  addLeaves<TItem>(verified.get(), exchangeTransformers[1]);
  addLeaves<RItem>(verified.get(), lists.readers[1], formats);
  addLeaves<WItem>(verified.get(), lists.writers[1], formats);
  appendChild(std::move(verified));

  auto community = std::make_unique<DovTranslationComponentCommunityItem>(this);
  addLeaves<TItem>(community.get(), exchangeTransformers[2]);
  addLeaves<RItem>(community.get(), lists.readers[2], formats);
  addLeaves<WItem>(community.get(), lists.writers[2], formats);
  appendChild(std::move(community));
}
