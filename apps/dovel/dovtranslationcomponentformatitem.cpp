/*
 * Presents one reader or writer format as an entry with name, description, icon, filter flags and
 * search text. There are two kinds of entry, told apart by whether m_exchange is set: the first
 * constructor takes a format by its name alone, the second one from a catalogue record.
 * displayName(), icon(), typeFlags() and errors() branch on that. Details of the format itself
 * come from FormatUtil through formatProperty(), which loads the formats on first use.
 */
#include "dovtranslationcomponentformatitem.h"

#include "dovtranslationcomponenttransformeritem.h"

#include "qvexres/qvexres.h"
#include "ui/param/model/formatutil.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
QString tr(const char* text)
{
  return QCoreApplication::translate("DovTranslationComponentFormatItem", text);
}
QIcon sharedIcon(qvexres::Icon key) { return quickAddSharedIcon(static_cast<int>(key)); }
} // namespace

// Looks the format up by the given name, then in upper case if that finds nothing. The second try
// depends on the whole table being empty, not on the one property missing. Null formats or an
// unknown property give an empty string.
QString DovTranslationComponentFormatItem::formatProperty(ui::param::model::FormatUtil* formats,
                                                          const QString& name, const QString& property)
{
  if (!formats)
    return QString();
  if (!formats->loaded())
    formats->loadFormats();
  QHash<QString, QString> table = formats->properties(name);
  if (table.isEmpty())
    table = formats->properties(name.toUpper());
  return table.value(property);
}

// Although formatProperty() accepts null, formats must not be null here, because the body calls it
// directly. The initializer has already made sure the formats are loaded.
DovTranslationComponentFormatItem::DovTranslationComponentFormatItem(ui::param::model::FormatUtil* formats,
                                                                     const QString& name, bool isWriter,
                                                                     DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_formats(formats), m_name(name),
      m_longName(formatProperty(formats, name, QStringLiteral("FORMAT_LONG_NAME")).trimmed()),
      m_isWriter(isWriter)
{
  m_categories = formats->formatCategories(name);
  // The second argument is true for a reader, the reverse of isWriter; errors() passes it the same
  // way.
  m_available = formats->formatDependenciesMet(name, !isWriter) && formats->isPlatformSupported(name);
  buildSearchText();
}

DovTranslationComponentFormatItem::DovTranslationComponentFormatItem(
    ui::param::model::FormatUtil* formats, const vex::brelk_rest_api::Cache::Document& record, bool isWriter,
    DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_formats(formats), m_name(record.name),
      m_longName(formatProperty(formats, record.name, QStringLiteral("FORMAT_LONG_NAME")).trimmed()),
      m_isWriter(isWriter)
{
  ExchangeRecord exchange;
  exchange.packageName = record.packageName;
  exchange.packageVersion = record.packageVersion;
  exchange.trustCode = static_cast<std::uint8_t>(record.trust);
  exchange.publisherName = record.publisherName;
  exchange.publisherLink = record.authorLink;
  exchange.pageLink = record.pageLink;
  exchange.downloadCount = record.downloadCount;
  // Setting this is what makes the entry count as an exchange item in the other methods.
  m_exchange = exchange;
  m_categories = formats->formatCategories(m_name);
  // A format FormatUtil has no categories for takes the single category of its record.
  if (m_categories.isEmpty())
    m_categories = {record.category};
  // Markdown is preferred; the HTML text is used only when there is no markdown.
  if (!record.markdownDescription.isEmpty())
    setDescriptionMarkdown(record.markdownDescription);
  else if (!record.htmlDescription.isEmpty())
    setDescriptionHtml(record.htmlDescription);
  m_installed = formats->formatInstalled(m_name);
  buildSearchText();
}

void DovTranslationComponentFormatItem::buildSearchText()
{
  m_searchText = QStringList{m_name,
                             m_longName,
                             formatProperty(m_formats, m_name, QStringLiteral("FORMAT_TYPE")),
                             formatProperty(m_formats, m_name, QStringLiteral("DATASET_TYPE")),
                             formatProperty(m_formats, m_name, QStringLiteral("FILE_EXTENSIONS")),
                             m_isWriter ? tr("Writer") : tr("Reader")}
                     .join(QLatin1Char(' '));
}

QString DovTranslationComponentFormatItem::displayName() const
{
  // Trust codes 1 to 4 get the direction added, as in "Abc [Reader]"; others show the bare long
  // name. The two-argument arg() replaces both markers in one pass, so a percent sign in the name
  // is left alone.
  if (m_exchange && m_exchange->trustCode >= 1 && m_exchange->trustCode <= 4)
    return QStringLiteral("%0 [%1]").arg(m_longName, m_isWriter ? tr("Writer") : tr("Reader"));
  return m_longName;
}

// A description that is already set wins. Otherwise a list of file extensions is built, stored
// through setDescriptionHtml() and read back from the base class.
QString DovTranslationComponentFormatItem::description()
{
  QString html = DovTranslationComponentItem::description();
  if (!html.isEmpty())
    return html;
  QStringList lines;
  for (const ExtensionGroup& group : fileExtensions()) {
    // A group is worth listing if at least one pattern is more specific than a wildcard for all
    // files; "*" alone is skipped, "*" with "*.map" is kept.
    bool listable = false;
    for (const QString& pattern : group.first)
      if (pattern != QLatin1String("*") && pattern != QLatin1String("*.*"))
        listable = true;
    if (listable)
      lines << QStringLiteral("<li>") + group.second.toHtmlEscaped() + QStringLiteral(" (") +
                   group.first.join(QLatin1Char(',')).toHtmlEscaped() + QStringLiteral(") </li>");
  }
  if (lines.isEmpty()) {
    setDescriptionHtml(QString());
  } else {
    QStringList parts{tr("Supported Extensions:"), QStringLiteral("<ul>")};
    parts << lines << QStringLiteral("</ul>");
    setDescriptionHtml(parts.join(QLatin1Char(' ')));
  }
  return DovTranslationComponentItem::description();
}

// Reads description and patterns in turn, separated by bars. "Map_Files_(*.map)|*.map;*.mpx" gives
// the patterns *.map and *.mpx with the description "Map Files". A last part without a partner is
// ignored, so an empty property gives no groups.
QList<DovTranslationComponentFormatItem::ExtensionGroup>
DovTranslationComponentFormatItem::parseFileExtensions(const QString& property)
{
  static const QRegularExpression remark(QStringLiteral("\\s*\\([^)]*\\)"));
  const QStringList parts = property.split(QLatin1Char('|'));
  QList<ExtensionGroup> groups;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    // Underscores must go first: the one before the bracket becomes a space, which the expression
    // then removes together with the bracketed remark.
    description.replace(QLatin1Char('_'), QLatin1Char(' '));
    description.remove(remark);
    QString patterns = parts[i + 1];
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    groups << ExtensionGroup(patterns.split(QLatin1Char(';')), description);
  }
  return groups;
}

QList<DovTranslationComponentFormatItem::ExtensionGroup>
DovTranslationComponentFormatItem::fileExtensions() const
{
  return parseFileExtensions(formatProperty(m_formats, m_name, QStringLiteral("FILE_EXTENSIONS")));
}

QString DovTranslationComponentFormatItem::datasetType() const
{
  return formatProperty(m_formats, m_name, QStringLiteral("DATASET_TYPE"));
}

QIcon DovTranslationComponentFormatItem::icon() const
{
  // Asks FormatUtil again instead of using m_installed, so an exchange format installed after this
  // entry was built changes to the plain icon.
  if (!m_exchange || m_formats->formatInstalled(m_name))
    return sharedIcon(m_isWriter ? qvexres::Icon::kWriterOrange : qvexres::Icon::kReaderOrange);
  const bool packaged = !m_exchange->packageName.isEmpty();
  if (m_exchange->trustCode == 5)
    return sharedIcon(
        m_isWriter
            ? (packaged ? qvexres::Icon::kWriterPackagedOfficial : qvexres::Icon::kWriterRemoteOfficial)
            : (packaged ? qvexres::Icon::kReaderPackagedOfficial : qvexres::Icon::kReaderRemoteOfficial));
  return sharedIcon(m_isWriter ? (packaged ? qvexres::Icon::kWriterPackaged : qvexres::Icon::kWriterRemote)
                               : (packaged ? qvexres::Icon::kReaderPackaged : qvexres::Icon::kReaderRemote));
}

int DovTranslationComponentFormatItem::typeFlags() const
{
  int trust = DovQuickAddFilters::Official;
  if (m_exchange) {
    const int code = m_exchange->trustCode;
    // Folds the trust codes into filter bits: 5 gives 1, 3 and 4 give 2, 1 and 2 give 4, and any
    // other code gives no trust bit. Code 3 on a writer thus returns 2 combined with the Writer
    // flag.
    trust = code == 5 ? 1 : (code == 3 || code == 4) ? 2 : (code == 1 || code == 2) ? 4 : 0;
  }
  return trust | (m_isWriter ? DovQuickAddFilters::Writer : DovQuickAddFilters::Reader);
}

QStringList DovTranslationComponentFormatItem::errors() const
{
  // Exchange entries report no errors here, whatever FormatUtil would say about them.
  if (m_exchange)
    return {};
  const QMap<int, QString> messages = m_formats->errorMessages(m_name, !m_isWriter);
  QStringList list;
  static const QString pattern = QStringLiteral("<p><b>%1</b></p><p>%2</p>");
  // Only the messages under keys 0 and 2 are shown. Their text is escaped because it is placed
  // inside HTML.
  if (messages.contains(0))
    list << pattern.arg(tr("Missing Dependencies"), messages.value(0).toHtmlEscaped());
  if (messages.contains(2))
    list << pattern.arg(tr("Platform Not Supported"), messages.value(2).toHtmlEscaped());
  return list;
}
