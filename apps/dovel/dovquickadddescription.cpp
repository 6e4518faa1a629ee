// The HTML of the quick-add description pane: header with badges, a table of
// properties, the description and, for a package's component, the package.
// Names, categories, publishers and package contents come from definition
// files and the exchange: they are escaped. Descriptions and messages are
// rich text already; the pane's document loads nothing from outside and its
// links are checked when clicked.

#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponentitem.h"
#include "qvexquicksearch.h"
#include "qvextgutilities.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/formatutil.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace {

// The free functions here have no class whose tr they could use, so their texts are looked up in
// the "QObject" translation context.
QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

// Takes the getter as a member pointer, so one function serves every theme colour used here. The
// result has the form "#rrggbb", without alpha, which fits both style text and a bgColor
// attribute.
QString themeColourName(ui::core::Colour<int> (QVEXThemeSettings::*getter)() const)
{
  return (QVEXThemeSettings::instance()->*getter)().toQColor().name();
}

const QString& captionColour()
{
  static const QString name = themeColourName(&QVEXThemeSettings::quickAddTableCaptionColor);
  return name;
}

// Returns a whole style attribute to be put inside a td tag, not just its value. Font size 9 and
// padding 8 give "font-size: 9pt; padding-right: 8px" and the fixed alignment.
QString descriptionCellStyle(int fontSize, int padding)
{
  return QStringLiteral("style=\"font-size: %0pt; padding-right: %1px; vertical-align: middle; text-align: "
                        "left;\"")
      .arg(fontSize)
      .arg(padding);
}

// Label and value go in as HTML, so callers escape plain text themselves; the Link row relies on
// this to pass an anchor.
void appendCaptionRow(QStringList& rows, const QString& label, const QString& value)
{
  // One arg call with three strings fills all places in a single pass. With chained calls, a value
  // that contains "%2" would have the colour put into it.
  rows << QStringLiteral(
              "<tr><td style=\"color:%2; vertical-align:middle; text-align:left; padding-top:2px; "
              "padding-bottom:2px; padding-right:16px;\">%0</td><td style=\"vertical-align:middle; "
              "text-align:left;\">%1</td></tr>")
              .arg(label, value, captionColour());
}

// Adds one row to the outer table, holding a nested table with a row per message. Messages are
// inserted as rich text, and their links take the block's text colour so that they stay readable
// on its background.
void appendMessageBlock(QStringList& rows, const QStringList& messages, const QString& background,
                        const QColor& textColour)
{
  rows << QStringLiteral("<tr bgColor=\"%0\"><td><table border=0>").arg(background);
  const QString linkStyle =
      QStringLiteral(" style=\"color:%0; text-decoration:underline; \" ").arg(textColour.name());
  for (const QString& message : messages)
    rows << QStringLiteral("<tr><td>") + QVEXTgUtilities::addLinkTitleAttributes(message, linkStyle) +
                QStringLiteral("</td></tr>");
  rows << QStringLiteral("</table></td></tr>");
}

// Each icon is drawn once per width for the life of the process.
// An icon drawn from the desktop theme has no file: `fallback` is drawn
// instead, cached under `cacheName`.
QString iconDataUrl(const QString& iconPath, const QSize& size, const QIcon& fallback = QIcon(),
                    const QString& cacheName = QString())
{
  static QHash<QString, QString> cache;
  // The key holds the width but not the height, which is enough because the callers pass square
  // sizes. An icon without a path is kept under its cache name, such as "package_16".
  const QString key =
      (iconPath.isEmpty() ? cacheName : iconPath) + QLatin1Char('_') + QString::number(size.width());
  auto found = cache.constFind(key);
  if (found != cache.constEnd())
    return *found;
  const QPixmap pixmap =
      QVEXResourceManager::getPixmapFromSVG(iconPath, size, QIcon::Normal, QIcon::Off, 1.0);
  // The picture is encoded as PNG in memory and put into the address itself as base64, so the pane
  // can show it without fetching a file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG", -1);
  const QString url = QStringLiteral("data:image/png;base64,%1").arg(QString::fromLatin1(bytes.toBase64()));
  cache.insert(key, url);
  return url;
}

// Makes two cells, icon and text, without the row around them. The label is inserted as it is and
// must arrive escaped; the tooltip and the image source are escaped here. With withWidth the icon
// cell keeps the icon's width and the text cell takes the rest of the row.
QString iconLabelCells(const QString& iconPath, const QSize& size, const QString& label, int fontSize,
                       const QString& tooltip, bool withWidth, const QIcon& fallback = QIcon(),
                       const QString& cacheName = QString())
{
  // A negative width or height means the path itself is used as the image source, with no drawing
  // and no cache.
  const QString source =
      size.width() < 0 || size.height() < 0 ? iconPath : iconDataUrl(iconPath, size, fallback, cacheName);
  // The padding is a quarter of the icon's width: 32 gives 8 pixels, 16 gives 4.
  return QStringLiteral("<td title=\"%3\" %5 %0><img src=\"%1\"></td><td %6 title=\"%3\" %0>%2</td>")
      .replace(QLatin1String("%0"), descriptionCellStyle(fontSize, size.width() / 4))
      .replace(QLatin1String("%1"), source.toHtmlEscaped())
      .replace(QLatin1String("%2"), label)
      .replace(QLatin1String("%3"), tooltip.toHtmlEscaped())
      .replace(QLatin1String("%5"),
               withWidth ? QStringLiteral("width=") + QString::number(size.width()) : QString())
      .replace(QLatin1String("%6"), withWidth ? QStringLiteral("width=100%") : QString());
}

QString publisherTable(int typeFlags, const QString& name, const QString& link, int fontSize)
{
  struct Badge
  {
    QString label, tooltip, icon;
  };
  // Built on the first call and kept, so the translated texts and icon paths are looked up once.
  static const Badge badges[] = {
      {tr("Official Publisher"), tr("Created and maintained by Tellmark"),
       QVEXResourceManager::getResource(qvexres::Icon::kOfficialChip)},
      {tr("Verified Publisher"), tr("Created and maintained by approved Brelk contributors"),
       QVEXResourceManager::getResource(qvexres::Icon::kVerifiedChip)},
      {tr("Community Publisher"), tr("Created and maintained by any Brelk contributor"),
       QVEXResourceManager::getResource(qvexres::Icon::kCommunityChip)}};
  // The order of the tests is the precedence: an item with both flags shows as official, and one
  // with neither shows as community.
  const Badge& badge = (typeFlags & DovQuickAddFilters::Official)   ? badges[0]
                       : (typeFlags & DovQuickAddFilters::Verified) ? badges[1]
                                                                    : badges[2];
  const QString cells =
      iconLabelCells(badge.icon, QSize(32, 32), badge.label.toHtmlEscaped(), fontSize, badge.tooltip, false);
  const QString publisher =
      link.isEmpty()
          ? name.toHtmlEscaped()
          : QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), name.toHtmlEscaped());
  // The publisher is put in last because its name is outside text: a name containing "%2" then
  // stays as written instead of being filled with the cell style. The padding of 8 equals the one
  // iconLabelCells derives from the 32 pixel badge.
  return QStringLiteral("<table border=0><tr>%0<td %2>-</td><td %2>%1</td></tr></table>")
      .replace(QLatin1String("%0"), cells)
      .replace(QLatin1String("%2"), descriptionCellStyle(fontSize, 8))
      .replace(QLatin1String("%1"), publisher);
}

// Loads the format list on first need, since the lookup of the long name reads from it.
QString formatLongName(const QString& name)
{
  ui::param::model::FormatUtil* formats = ui::param::model::FormatUtil::instance();
  if (!formats->loaded())
    formats->loadFormats();
  return DovTranslationComponentFormatItem::formatProperty(formats, name, QStringLiteral("FORMAT_LONG_NAME"))
      .trimmed();
}

// Appends a heading and a bullet list to html for one kind of content. A kind with no entries adds
// nothing, not even its heading.
void appendPackageContentSection(const QString& packageId,
                                 const vex::brelk_rest_api::Cache::Document& document, QString& html,
                                 const QString& title, int kind)
{
  const QStringList names = document.contents.value(kind);
  if (names.isEmpty())
    return;
  QString items;
  // Each name is a copy, so shortening it leaves the package document unchanged. In a package
  // "pkg.demo", the transformer "pkg.demo.Clipper" is listed as "Clipper"; a web service
  // "Maps.xml" is listed as "Maps". Formats show their long name, and kinds 2 and 4 are listed as
  // they are.
  for (QString name : names) {
    if (kind == 0)
      name.remove(packageId + QLatin1Char('.'));
    else if (kind == 1)
      name = formatLongName(name);
    else if (kind == 3)
      name.remove(QStringLiteral(".xml"));
    // Escaped after the shortening, so the prefix and suffix are compared with the raw name.
    items += QStringLiteral("<li>%1</li>").arg(name.toHtmlEscaped());
  }
  html += QStringLiteral("<p style=\"margin:5px;\">%1</p><ul style=\"margin-top:0px; margin-bottom:0px; "
                         "margin-right:0px; margin-left:25px; -qt-list-indent: 0;\">%2</ul>")
              .arg(title, items);
}

} // namespace

// Builds the page as a list of HTML pieces, joined at the end. Every block adds complete rows to
// one outer table, which lets the optional ones (messages, publisher, description, package) drop
// out without disturbing the rest. The package line uses descriptionPointSize and the publisher
// row resultsPointSize. A null item gives an empty string.
QString buildTranslationComponentDescription(DovTranslationComponentItem* item, const QString& helpLink,
                                             const QColor& textColour, int descriptionPointSize,
                                             int resultsPointSize)
{
  if (!item)
    return QString();
  QStringList html;
  html << QStringLiteral("<table border=0 cellspacing=\"8\">");

  // The id stays empty for an item that is not from the exchange, and that alone switches off both
  // package blocks below.
  QString packageId, packageVersion;
  vex::brelk_rest_api::Cache::Document package;
  if (item->isExchangeItem()) {
    item->packageInfo(packageId, packageVersion);
    if (!packageId.isEmpty())
      if (vex::brelk_rest_api::RemotePackageManager* packages =
              vex::brelk_rest_api::RemotePackageManager::instance())
        packages->package(packageId, packageVersion, package);
  }

  // Messages come before the title, warnings ahead of errors, each in its own block and only when
  // there are some.
  const QStringList warnings = item->warnings();
  const QStringList errors = item->errors();
  if (!warnings.isEmpty()) {
    static const QString background =
        themeColourName(&QVEXThemeSettings::messageBannerWarningBackgroundColor);
    appendMessageBlock(html, warnings, background, textColour);
  }
  if (!errors.isEmpty()) {
    static const QString background = themeColourName(&QVEXThemeSettings::messageBannerErrorBackgroundColor);
    appendMessageBlock(html, errors, background, textColour);
  }

  // This nested table is closed by the title row's text further down, so the package row between
  // them can be left out freely.
  html << QStringLiteral("<tr><td><table border=0>");
  if (!packageId.isEmpty()) {
    static const QString packageIcon = QVEXResourceManager::getResource(qvexres::Icon::kVexPackage);
    const QString label = QStringLiteral("%1 v%2").arg(package.displayName, packageVersion).toHtmlEscaped();
    html << QStringLiteral("<tr>") +
                iconLabelCells(packageIcon, QSize(16, 16), label, descriptionPointSize, QString(), true,
                               QVEXResourceManager::getResourceIcon(qvexres::Icon::kVexPackage),
                               QStringLiteral("package")) +
                QStringLiteral("</tr>");
  }
  // The title spans two columns because the package row above it has an icon cell and a text cell.
  html << QStringLiteral("<tr><td colspan=2><h1>%1</h1></td></tr></table></td></tr>")
              .arg(item->name().toHtmlEscaped());

  // Children of a custom item get no publisher row. An item without a parent does, since the cast
  // of null gives null.
  if (!dynamic_cast<DovTranslationComponentCustomItem*>(item->parent())) {
    QString publisherName, publisherLink;
    item->publisher(publisherName, publisherLink);
    html << QStringLiteral("<tr><td>") +
                publisherTable(item->typeFlags(), publisherName, publisherLink, resultsPointSize) +
                QStringLiteral("</td></tr>");
  }

  // Escaped because the pane would otherwise read "<not set>" as a tag and show nothing.
  const QString notSet = tr("<not set>").toHtmlEscaped();
  html << QStringLiteral("<tr><td><table border=0>");
  const QStringList categories = item->localizedCategories();
  appendCaptionRow(html, tr("Category"),
                   categories.isEmpty() ? notSet : categories.join(QStringLiteral(", ")).toHtmlEscaped());
  const int flags = item->typeFlags();
  // Rank or download count, and the install status, appear only when at least one flag of the
  // trust mask is set. Official items show a rank, the others their download count.
  if (flags & DovQuickAddFilters::TrustMask) {
    if (flags & DovQuickAddFilters::Official)
      appendCaptionRow(html, tr("Rank"),
                       QStringLiteral("%0%1").arg(QString::number(item->popularityRank()),
                                                  item->rank() ? QString() : QStringLiteral("+")));
    else
      appendCaptionRow(html, tr("Download Count"), QString::number(item->downloadCount()));
    if (item->isExchangeItem())
      appendCaptionRow(html, tr("Status"), item->installed() ? tr("Installed") : tr("Available To Install"));
  }
  // These rows exist only for formats; for other components the cast gives null and the table goes
  // on with the link.
  if (auto* format = dynamic_cast<DovTranslationComponentFormatItem*>(item)) {
    appendCaptionRow(html, tr("Short Name"), format->name().toHtmlEscaped());
    const QString type = format->datasetType();
    appendCaptionRow(
        html, tr("Type"),
        type.isEmpty()
            ? notSet
            : ui::param::model::FormatUtil::instance()->localizedDatasetType(type).toHtmlEscaped());
    // Several extension groups may share a pattern, and some may have none. Groups with "*.shp",
    // "*.shp" and an empty pattern leave a single "*.shp"; if nothing is left, the row shows
    // "n/a".
    QStringList patterns;
    for (const DovTranslationComponentFormatItem::ExtensionGroup& group : format->fileExtensions())
      patterns << group.first;
    patterns.removeDuplicates();
    patterns.removeAll(QString());
    appendCaptionRow(html, tr("File Extensions"),
                     patterns.isEmpty() ? tr("n/a") : patterns.join(QStringLiteral(", ")).toHtmlEscaped());
  }
  appendCaptionRow(
      html, tr("Link"),
      helpLink.isEmpty()
          ? tr("Help Not Available")
          : QStringLiteral("<p><a href=\"%0\">%1</a></p>").arg(helpLink.toHtmlEscaped(), tr("Help")));
  html << QStringLiteral("</table></td></tr>");

  QString description = item->description();
  if (!description.isEmpty()) {
    // A text that starts with a heading or bold tag is taken to bring its own title. "Reads
    // points." gets the "Description" heading in front, while "<h2>Usage</h2>" does not.
    if (!description.startsWith(QLatin1String("<h")) && !description.startsWith(QLatin1String("<b>")))
      description.prepend(QStringLiteral("<h3>%1</h3>").arg(tr("Description")));
    description = QVEXTgUtilities::addLinkTitleAttributes(description, QString());
    html << QStringLiteral("<tr><td style=\"padding-top: 8px;\">") + description +
                QStringLiteral("</td></tr>");
  }

  if (!packageId.isEmpty()) {
    html << QStringLiteral("<tr><td style=\"padding-top: 8px;\">%1</td></tr>")
                .arg(QStringLiteral("<h3>%1</h3>").arg(tr("Package Information")));
    html << QStringLiteral("<tr><td><table border=0>");
    appendCaptionRow(html, tr("Name"),
                     QStringLiteral("%1 (%2)").arg(package.displayName, packageId).toHtmlEscaped());
    // The empty value makes this row a caption for the lists that follow in a row of their own.
    appendCaptionRow(html, tr("Content"), QString());
    html << QStringLiteral("</table></td></tr>");
    // The sections append to this one string, so the div and its row are opened and closed around
    // all of them, however many turn out empty.
    QString content = QStringLiteral("<tr><td><div style=\"margin-left:5px;\">");
    // The last argument is the key into the package's contents. The calls set the order on the
    // page, which differs from the numbers: web services (3) come before Python packages (2).
    appendPackageContentSection(packageId, package, content, tr("Transformers"), 0);
    appendPackageContentSection(packageId, package, content, tr("Formats"), 1);
    appendPackageContentSection(packageId, package, content, tr("Web Services"), 3);
    appendPackageContentSection(packageId, package, content, tr("Python Packages"), 2);
    appendPackageContentSection(packageId, package, content, tr("Web Filesystems"), 4);
    html << content + QStringLiteral("</div></td></tr>");
  }
  html << QStringLiteral("</table>");
  return html.join(QLatin1Char('\n'));
}
